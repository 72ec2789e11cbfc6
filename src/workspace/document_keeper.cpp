/*
 * Writes each changed document window's text as an RTF copy into a "documents" subfolder, and
 * writes a JSON index naming each copy's caption and file. keep replaces the whole set each time;
 * kept reads the index back, and forget rewrites it without the given copies. drop deletes the
 * subfolder, which keep and forget also do when nothing is left.
 */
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

#include <algorithm>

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
        // The folder is created only once a changed document is found, so a keep with none changed
        // never creates it.
        if (!QDir().mkpath(folder())) {
            if (error)
                *error =
                    QStringLiteral("не удалось создать папку «%1»").arg(QDir::toNativeSeparators(folder()));
            return false;
        }
        // Names follow the position among changed documents, so the first is document-1.rtf on
        // every keep, overwriting the previous copy of that name.
        const QString name = QStringLiteral("document-%1.rtf").arg(index.size() + 1);
        if (!richtext::writeFileSafely(QDir(folder()).filePath(name),
                                       richtext::RtfWriter::write(*document->textBox()->document()), error))
            return false;
        written << name;
        index.append(QJsonObject{{QLatin1String("caption"), document->caption()},
                                 {QLatin1String("file"), document->filePath()},
                                 {QLatin1String("copy"), name}});
    }
    // With no changed document, drop removes the folder, index included, so kept() then finds
    // nothing.
    if (index.isEmpty()) {
        drop();
        return true;
    }
    // The index is written only after every copy, so it names only copies that were written in
    // full.
    if (!richtext::writeFileSafely(indexPath(), QJsonDocument(index).toJson(), error))
        return false;
    // Copies of documents no longer kept go.
    for (const QString &old : QDir(folder()).entryList({QStringLiteral("document-*.rtf")}, QDir::Files)) {
        // If the last keep wrote three copies and this one writes two, document-3.rtf is removed
        // here.
        if (!written.contains(old))
            QFile::remove(QDir(folder()).filePath(old));
    }
    return true;
}

QString DocumentKeeper::Kept::shownCaption() const
{
    return file.isEmpty() ? caption : QDir::toNativeSeparators(file);
}

bool DocumentKeeper::Kept::isOwnCopy() const
{
    const QFileInfo info(rtfPath);
    // The file and the folder holding it must both be non-links.
    return info.isFile() && !info.isSymLink() && !QFileInfo(info.absolutePath()).isSymLink();
}

namespace {

QJsonArray readIndex(const QString &path)
{
    QFile file(path);
    // An index that is not a file, exceeds 1 << 20 bytes (1 MiB) or cannot be opened reads as
    // empty, and so does JSON that is not an array.
    if (!QFileInfo(file).isFile() || QFileInfo(file).size() > (1 << 20) || !file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

} // namespace

QList<DocumentKeeper::Kept> DocumentKeeper::kept() const
{
    QList<Kept> out;
    for (const QJsonValue &value : readIndex(indexPath())) {
        const QJsonObject entry = value.toObject();
        // Only a name in the keeper's own folder: an index never points anywhere else.
        const QString copy = QFileInfo(entry.value(QLatin1String("copy")).toString()).fileName();
        // Entries whose copy file has gone are skipped rather than offered.
        if (copy.isEmpty() || !QFileInfo::exists(QDir(folder()).filePath(copy)))
            continue;
        out.append({entry.value(QLatin1String("caption")).toString(),
                    entry.value(QLatin1String("file")).toString(), QDir(folder()).filePath(copy)});
    }
    return out;
}

void DocumentKeeper::forget(const QList<Kept> &copies)
{
    QJsonArray left;
    for (const QJsonValue &value : readIndex(indexPath())) {
        const QString copy = QFileInfo(value.toObject().value(QLatin1String("copy")).toString()).fileName();
        const bool forgotten = std::any_of(copies.begin(), copies.end(), [&](const Kept &kept) {
            return QFileInfo(kept.rtfPath).fileName() == copy;
        });
        // An entry stays only if none of `copies` has its file name and its copy still exists, so
        // stale entries drop out too.
        if (!forgotten && QFileInfo::exists(QDir(folder()).filePath(copy)))
            left.append(value);
    }
    if (left.isEmpty()) {
        drop();
        return;
    }
    // On a failed write, nothing is deleted, so the old index and its copies stay consistent.
    if (!richtext::writeFileSafely(indexPath(), QJsonDocument(left).toJson(), nullptr))
        return; // the copies stay as the old index names them
    for (const Kept &kept : copies) {
        // A copy is deleted only when it lies directly in the keeper's folder, whatever path
        // `copies` holds.
        if (QFileInfo(kept.rtfPath).absolutePath() == QFileInfo(folder()).absoluteFilePath())
            QFile::remove(kept.rtfPath);
    }
}

void DocumentKeeper::drop()
{
    QDir(folder()).removeRecursively();
}

} // namespace pelmark::workspace
