#include "file_writing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pelmark::richtext {
namespace {

// The file's own write bits: the "user" bits say what this process may do, and the administrator
// may do anything, but a file its owner made read-only is meant to stay as it is.
constexpr QFile::Permissions kModeWriteBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

// Why a write failed, in the words of the program rather than the system's English.
QString reasonFor(const QFileDevice &file)
{
    switch (file.error()) {
    case QFileDevice::ResourceError: return QStringLiteral("на диске не хватает места");
    case QFileDevice::PermissionsError:
    case QFileDevice::OpenError: return QStringLiteral("нет прав на запись в эту папку");
    case QFileDevice::RenameError: return QStringLiteral("файл занят или защищён, заменить его не удалось");
    default: return QStringLiteral("не удалось записать файл");
    }
}

// Why `target` must not be written, or nothing when it may be.
QString refusalFor(const QString &path, const QFileInfo &target)
{
    if (path.isEmpty())
        return QStringLiteral("не указано имя файла");
        // The systems' own limit on a name, in UTF-16 units on Windows and in bytes elsewhere.
#ifdef Q_OS_WIN
    const qsizetype nameLength = target.fileName().size();
#else
    const qsizetype nameLength = QFile::encodeName(target.fileName()).size();
#endif
    if (nameLength > 255)
        return QStringLiteral("слишком длинное имя файла: больше 255 знаков");
    if (target.isDir())
        return QStringLiteral("это папка, а не файл");
    if (target.exists() && !target.isFile())
        return QStringLiteral("это не обычный файл, а устройство, канал или сокет");
    if (target.exists() && (!target.isWritable() || !(target.permissions() & kModeWriteBits)))
        return QStringLiteral("файл только для чтения");
    if (!target.exists() && !target.isSymLink() && !target.dir().exists())
        return QStringLiteral("такой папки нет");
    if (target.isSymLink() && !target.exists())
        return QStringLiteral("ссылка ведёт в никуда");
    return {};
}

} // namespace

bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QFileInfo target(path);
    if (const QString refusal = refusalFor(path, target); !refusal.isEmpty())
        return fail(refusal);
    const QFile::Permissions kept = target.exists() ? target.permissions() : QFile::Permissions();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(reasonFor(file));
    // QSaveFile buffers small writes and renames the temporary file over the old one even when
    // flushing that buffer failed (a full disk), so the flush is checked here, before commit().
    // A file not committed is removed; the old one stays as it was.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = reasonFor(file);
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(reasonFor(file));
    if (kept)
        QFile::setPermissions(path, kept);
    return true;
}

} // namespace pelmark::richtext
