/*
 * Keeps the per-user settings in one QSettings object and writes them back on save(). On Windows
 * that object is the registry store; elsewhere it is an INI file in a private temporary folder,
 * filled at construction with accepted values from the user's file, and save() writes that file's
 * bytes over the user's path.
 */
#include "settings_store.h"

#include "file_writing.h"
#include "settings_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace pelmark::workspace {

bool isUsableSettingsFile(const QString &path)
{
    const QFileInfo file(path);
    // QFileInfo::exists follows links, so a dangling link counts as absent here and is then
    // refused by the isSymLink test.
    if (!file.exists())
        return !file.isSymLink(); // a dangling link could point anywhere once written through
    return file.isFile() && file.size() <= kMaxSettingsBytes;
}

QString userSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           kSettingsOrganization + QLatin1Char('/') + kSettingsApplication + QStringLiteral(".conf");
}

#ifdef Q_OS_WIN

// The path goes unused; a QSettings named by organization and application uses the registry.
UserSettings::UserSettings(const QString &)
    : m_settings(std::make_unique<QSettings>(kSettingsOrganization, kSettingsApplication))
{}

bool UserSettings::save(QString *error)
{
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError)
        return true;
    if (error)
        *error = QStringLiteral("не удалось записать настройки в реестр");
    return false;
}

#else

UserSettings::UserSettings(const QString &path) : m_scratch(std::make_unique<QTemporaryDir>())
{
    m_settings = std::make_unique<QSettings>(m_scratch->filePath(QStringLiteral("settings.conf")),
                                             QSettings::IniFormat);
    const QFileInfo file(path);
    const bool regular = file.isFile() && !file.isSymLink();
    // Traced: an absent path or a regular file of any size is taken on; a pipe, a device, a
    // dangling link or a link to an oversized file is not.
    if (!isUsableSettingsFile(path) && !regular)
        return; // no file: left alone, and the defaults used
    m_path = path;
    if (file.exists())
        readOwnValues(path);
}

void UserSettings::readOwnValues(const QString &path)
{
    bool usable = isUsableSettingsFile(path);
    if (usable) {
        const QSettings stored(path, QSettings::IniFormat);
        usable = stored.status() == QSettings::NoError;
        const QString prefix = kSettingsGroup + QLatin1Char('/');
        int kept = 0;
        for (const QString &key : stored.allKeys()) {
            // Only direct keys of the group: "Settings/PreviewModel" is kept, "Settings/a/b" and
            // "Other/x" are not.
            if (!key.startsWith(prefix) || key.indexOf(QLatin1Char('/'), prefix.size()) >= 0)
                continue;
            const QVariant value = stored.value(key);
            // ++kept runs only for a string of allowed length, so the 33rd such value and every
            // later one is dropped.
            if (value.typeId() != QMetaType::QString || value.toString().size() > kMaxSettingValueLength ||
                ++kept > kMaxSettingValues)
                continue;
            m_settings->setValue(key, value);
        }
    }
    if (!usable) {
        // Kept for whoever wants to look, once; the next save writes a fresh file.
        const QString aside = path + QStringLiteral(".bad");
        // QFile::rename does not overwrite, so an older .bad file is removed first.
        QFile::remove(aside);
        m_movedAside = QFile::rename(path, aside);
        if (!m_movedAside)
            m_path.clear(); // it cannot be moved: leave it and work on the defaults
    }
}

bool UserSettings::save(QString *error)
{
    if (m_path.isEmpty())
        return true;
    m_settings->sync();
    QFile scratch(m_settings->fileName());
    QByteArray bytes;
    if (m_settings->status() == QSettings::NoError && scratch.open(QIODevice::ReadOnly))
        bytes = scratch.readAll();
    // Empty bytes with keys present mean the scratch file could not be read; with no keys, an
    // empty file is written.
    if (bytes.isEmpty() && !m_settings->allKeys().isEmpty()) {
        if (error)
            *error = QStringLiteral("не удалось подготовить настройки к записи");
        return false;
    }
    QString reason;
    QDir().mkpath(QFileInfo(m_path).path()); // a first start: ~/.config/Pelmark may not exist yet
    if (richtext::writeFileSafely(m_path, bytes, &reason))
        return true;
    if (error)
        *error = reason;
    return false;
}

#endif

// Defined where both owned types are complete; m_settings, declared after m_scratch, is destroyed
// before the temporary folder goes.
UserSettings::~UserSettings() = default;

} // namespace pelmark::workspace
