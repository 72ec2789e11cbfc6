#include "cliche_store.h"

#include "file_writing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace pelmark::workspace {
namespace {

// Far above 50 headers; a larger file is not the list.
constexpr qint64 kMaxListBytes = 16 << 20;

bool ensureFolder(const QString &folder, QString *error)
{
    if (QDir().mkpath(folder))
        return true;
    if (error)
        *error = QStringLiteral("не удалось создать папку «%1»").arg(QDir::toNativeSeparators(folder));
    return false;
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
    m_damaged = false;
    QFile file(recentPath());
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
    for (const QJsonValue &value : document.array()) {
        const QJsonObject entry = value.toObject();
        const QString text = entry.value(QLatin1String("text")).toString();
        if (text.isEmpty())
            continue;
        list.append({text, QDateTime::fromString(entry.value(QLatin1String("time")).toString(), Qt::ISODate),
                     entry.value(QLatin1String("model")).toString()});
        if (list.size() == kMaxRecent)
            break;
    }
    return list;
}

QList<RecentCliche> ClicheStore::recent() const
{
    return read();
}

bool ClicheStore::write(const QList<RecentCliche> &list, QString *error)
{
    QJsonArray array;
    for (const RecentCliche &entry : list) {
        array.append(QJsonObject{{QLatin1String("text"), entry.text},
                                 {QLatin1String("time"), entry.time.toString(Qt::ISODate)},
                                 {QLatin1String("model"), entry.model}});
    }
    return ensureFolder(m_folder, error) &&
           richtext::writeFileSafely(recentPath(), QJsonDocument(array).toJson(QJsonDocument::Indented),
                                     error);
}

bool ClicheStore::remember(const QString &text, const QString &model, QString *error)
{
    if (text.trimmed().isEmpty())
        return true;
    QList<RecentCliche> list = read();
    QString lastModel = model;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].text == text) {
            if (lastModel.isEmpty())
                lastModel = list[i].model;
            list.removeAt(i);
            break;
        }
    }
    list.prepend({text, QDateTime::currentDateTime(), lastModel});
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
    if (utf8.hasError() || bytes.contains('\0'))
        return refuse();
    return text;
}

void ClicheStore::dropRecoveryCopy()
{
    QFile::remove(recoveryPath());
}

} // namespace pelmark::workspace
