/*
 * Keeps the recent-header list as a JSON array file and the recovery copy as plain UTF-8, both in
 * one folder. `read` parses the list and sets the mutable `m_damaged` when the file is not a
 * regular file, is too large, cannot be opened or is not a JSON array. `remember` takes a lock
 * file, reads, and renames a damaged file aside when that flag is set. It then moves or inserts
 * the entry at the front, trims to `kMaxRecent` and saves through `write`, which caps the bytes.
 * Both files are written through `writeFileSafely`.
 */
#include "cliche_store.h"

#include "file_writing.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStringDecoder>

namespace pelmark::workspace {
namespace {

bool ensureFolder(const QString &folder, QString *error)
{
    // `mkpath` also returns true when the folder already exists.
    if (QDir().mkpath(folder))
        return true;
    if (error)
        *error = QStringLiteral("не удалось создать папку «%1»").arg(QDir::toNativeSeparators(folder));
    return false;
}

// Waits for another Pelmark's read and write of the list to end. Windows refuses to create the
// lock for a moment while the other one's is being deleted, as for a missing right: that is
// tried again too. A lock that cannot be made at all (a full disk) leaves the write to tell why;
// false only when another program holds the lock throughout.
bool takeLock(QLockFile &lock)
{
    // Two deadlines: ten seconds while another process holds the lock, one second for any other
    // refusal.
    QDeadlineTimer busy(10000);
    QDeadlineTimer refused(1000);
    // Each round waits up to 50 ms, and the error of the latest round picks which deadline
    // applies.
    while (!lock.tryLock(50)) {
        if (lock.error() == QLockFile::LockFailedError ? busy.hasExpired() : refused.hasExpired())
            return lock.error() != QLockFile::LockFailedError;
    }
    return true;
}

} // namespace

ClicheStore::ClicheStore(QString folder) : m_folder(std::move(folder)) {}

QString ClicheStore::recentPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("recent-cliches.json"));
}

QString ClicheStore::recoveryPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("cliche-recovery.txt"));
}

QList<RecentCliche> ClicheStore::read() const
{
    // Reset on every read, so a damage seen earlier does not linger once the file is readable or
    // gone.
    m_damaged = false;
    QFile file(recentPath());
    // A missing file is an empty list, not damage.
    if (!file.exists())
        return {};
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > kMaxListBytes || !file.open(QIODevice::ReadOnly)) {
        m_damaged = true;
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray()) {
        m_damaged = true;
        return {};
    }
    QList<RecentCliche> list;
    // An element that is not an object, or has no text, is skipped without marking the list
    // damaged. An unreadable time gives an invalid QDateTime.
    for (const QJsonValue &value : document.array()) {
        const QJsonObject entry = value.toObject();
        const QString text = entry.value(QLatin1String("text")).toString();
        if (text.isEmpty())
            continue;
        list.append({text, QDateTime::fromString(entry.value(QLatin1String("time")).toString(), Qt::ISODate),
                     entry.value(QLatin1String("model")).toString(),
                     entry.value(QLatin1String("failedModel")).toString()});
        // Stops at `kMaxRecent`, so a longer list reads as its first 50 entries.
        if (list.size() == kMaxRecent)
            break;
    }
    return list;
}

QList<RecentCliche> ClicheStore::recent() const
{
    return read();
}

namespace {

QJsonObject toJson(const RecentCliche &entry)
{
    QJsonObject object{{QLatin1String("text"), entry.text},
                       {QLatin1String("time"), entry.time.toString(Qt::ISODate)},
                       {QLatin1String("model"), entry.model}};
    // Left out when empty; reading a missing key gives an empty string again.
    if (!entry.failedModel.isEmpty())
        object.insert(QLatin1String("failedModel"), entry.failedModel);
    return object;
}

} // namespace

bool ClicheStore::write(const QList<RecentCliche> &list, QString *error)
{
    // Never larger than the reader takes: the oldest go first.
    QList<QByteArray> entries;
    qint64 size = 2;
    for (const RecentCliche &entry : list) {
        QByteArray json = QJsonDocument(toJson(entry)).toJson(QJsonDocument::Compact);
        // A break rather than a skip, so what is written is always a newest-first prefix of
        // `list`.
        if (size + json.size() + 2 > kMaxListBytes)
            break;
        size += json.size() + 2;
        entries.append(std::move(json));
    }
    QByteArray bytes = "[\n";
    for (qsizetype i = 0; i < entries.size(); ++i)
        bytes += entries[i] + (i + 1 < entries.size() ? ",\n" : "\n");
    bytes += "]\n";
    return ensureFolder(m_folder, error) && richtext::writeFileSafely(recentPath(), bytes, error);
}

QStringList ClicheStore::setAsideLists() const
{
    QStringList out;
    // The timestamp in the names sorts by time, so reversed name order is newest first.
    for (const QFileInfo &file : QDir(m_folder).entryInfoList(
             {QStringLiteral("recent-cliches-damaged-*.json")}, QDir::Files, QDir::Name | QDir::Reversed))
        out << file.absoluteFilePath();
    return out;
}

bool ClicheStore::remember(const QString &text, const QString &model, QString *error,
                           const QString &failedModel)
{
    if (text.trimmed().isEmpty())
        return true;
    if (!ensureFolder(m_folder, error))
        return false;
    // Read, change and write as one step against another Pelmark doing the same.
    QLockFile lock(recentPath() + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!takeLock(lock)) {
        if (error)
            *error = QStringLiteral("список недавних клише занят другой программой");
        return false;
    }
    // Read under the lock, so entries another program has just written are kept.
    QList<RecentCliche> list = read();
    if (m_damaged) {
        const QString aside = QDir(m_folder).filePath(
            QStringLiteral("recent-cliches-damaged-%1.json")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
        // When the rename fails, nothing is written, so the unreadable file stays in place.
        if (!QFile::rename(recentPath(), aside)) {
            if (error)
                *error = QStringLiteral("список недавних клише не прочитан, и его не удалось отложить");
            return false;
        }
        m_damaged = false;
    }
    RecentCliche entry{text, QDateTime::currentDateTime(), model, failedModel};
    // Matches on exact text. For an old entry with model A and failed model B: remember(text, "")
    // keeps A and B; remember(text, "", failed C) gives A and C; remember(text, D) gives D and no
    // failed model.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].text == text) {
            if (entry.model.isEmpty())
                entry.model = list[i].model;
            if (model.isEmpty() && failedModel.isEmpty())
                entry.failedModel = list[i].failedModel;
            list.removeAt(i);
            break;
        }
    }
    // The 4 bytes cover the brackets and separators around a lone entry. Returning here also
    // leaves the matched old entry in the file, since nothing is written.
    if (QJsonDocument(toJson(entry)).toJson(QJsonDocument::Compact).size() + 4 > kMaxListBytes)
        return true; // no header of a register; the list stays as it is
    list.prepend(entry);
    // `list` holds at most 50 after `read`, so at most one entry goes.
    while (list.size() > kMaxRecent)
        list.removeLast();
    return write(list, error);
}

bool ClicheStore::keepRecoveryCopy(const QString &text, QString *error)
{
    return ensureFolder(m_folder, error) && richtext::writeFileSafely(recoveryPath(), text.toUtf8(), error);
}

QString ClicheStore::recoveryCopy(bool *damaged) const
{
    if (damaged)
        *damaged = false;
    QFile file(recoveryPath());
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    const auto refuse = [damaged] {
        if (damaged)
            *damaged = true;
        return QString();
    };
    if (!info.isFile() || info.size() > kMaxListBytes || !file.open(QIODevice::ReadOnly))
        return refuse();
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // The NUL check is needed because NUL is valid UTF-8 and passes the decoder.
    if (utf8.hasError() || bytes.contains('\0'))
        return refuse();
    return text;
}

void ClicheStore::dropRecoveryCopy()
{
    // Its result is ignored: a copy that is already gone needs nothing.
    QFile::remove(recoveryPath());
}

} // namespace pelmark::workspace
