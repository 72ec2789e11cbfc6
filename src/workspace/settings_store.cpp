#include "settings_store.h"

#include "settings_names.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace pelmark::workspace {

bool isUsableSettingsFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return !file.isSymLink(); // a dangling link could point anywhere once written through
    return file.isFile() && file.size() <= kMaxSettingsBytes;
}

QString userSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           kSettingsOrganization + QLatin1Char('/') + kSettingsApplication + QStringLiteral(".conf");
}

std::unique_ptr<QSettings> openUserSettings(std::unique_ptr<QTemporaryDir> &scratch)
{
#ifndef Q_OS_WIN
    // Checked before QSettings is made, since making it reads the file.
    if (!isUsableSettingsFile(userSettingsPath())) {
        scratch = std::make_unique<QTemporaryDir>();
        return std::make_unique<QSettings>(scratch->filePath(QStringLiteral("settings.conf")),
                                           QSettings::IniFormat);
    }
#else
    Q_UNUSED(scratch) // the registry is no file
#endif
    return std::make_unique<QSettings>(kSettingsOrganization, kSettingsApplication);
}

} // namespace pelmark::workspace
