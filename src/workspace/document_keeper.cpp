#include "document_keeper.h"

#include "document_window.h"
#include "file_writing.h"
#include "rich_text_box.h"
#include "rtf_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace pelmark::workspace {

DocumentKeeper::DocumentKeeper(QString folder) : m_folder(std::move(folder)) {}

QString DocumentKeeper::folder() const
{
    return QDir(m_folder).filePath(QStringLiteral("documents"));
}

QString DocumentKeeper::indexPath() const
{
    return QDir(folder()).filePath(QStringLiteral("documents.json"));
}

bool DocumentKeeper::keep(const QList<DocumentWindow *> &documents, QString *error)
{
    QJsonArray index;
    QStringList written;
    for (DocumentWindow *document : documents) {
        if (!document->textBox()->document()->isModified())
            continue;
        if (!QDir().mkpath(folder())) {
            if (error)
                *error =
                    QStringLiteral("не удалось создать папку «%1»").arg(QDir::toNativeSeparators(folder()));
            return false;
        }
        const QString name = QStringLiteral("document-%1.rtf").arg(index.size() + 1);
        if (!richtext::writeFileSafely(QDir(folder()).filePath(name),
                                       richtext::RtfWriter::write(*document->textBox()->document()), error))
            return false;
        written << name;
        index.append(QJsonObject{{QLatin1String("caption"), document->caption()},
                                 {QLatin1String("file"), document->filePath()},
                                 {QLatin1String("copy"), name}});
    }
    if (index.isEmpty()) {
        drop();
        return true;
    }
    if (!richtext::writeFileSafely(indexPath(), QJsonDocument(index).toJson(), error))
        return false;
    // Copies of documents no longer kept go.
    for (const QString &old : QDir(folder()).entryList({QStringLiteral("document-*.rtf")}, QDir::Files)) {
        if (!written.contains(old))
            QFile::remove(QDir(folder()).filePath(old));
    }
    return true;
}

QList<DocumentKeeper::Kept> DocumentKeeper::kept() const
{
    QFile file(indexPath());
    if (!QFileInfo(file).isFile() || QFileInfo(file).size() > (1 << 20) || !file.open(QIODevice::ReadOnly))
        return {};
    QList<Kept> out;
    for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject entry = value.toObject();
        const QString copy = QFileInfo(entry.value(QLatin1String("copy")).toString()).fileName();
        const QString path = QDir(folder()).filePath(copy);
        if (copy.isEmpty() || !QFileInfo(path).isFile())
            continue;
        out.append({entry.value(QLatin1String("caption")).toString(),
                    entry.value(QLatin1String("file")).toString(), path});
    }
    return out;
}

void DocumentKeeper::drop()
{
    QDir(folder()).removeRecursively();
}

} // namespace pelmark::workspace
