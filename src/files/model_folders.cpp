/*
 * Builds the list of folders searched for model files, a models folder under each of Qt's
 * application data locations with duplicates dropped. It then gathers their files through
 * addModelFolder, folder by folder in the given order.
 */
#include "model_folders.h"

#include "qt_text.h"

#include <QDir>
#include <QStandardPaths>

namespace pelmark::files {
namespace {

const QString kModels = QStringLiteral("models");

} // namespace

QStringList standardModelFolders()
{
    QStringList folders;
    for (const QString &location : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation)) {
        const QString folder = QDir(location).filePath(kModels);
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

FoundModelFiles findModelFiles(const QStringList &folders)
{
    FoundModelFiles found;
    for (const QString &folder : folders)
        addModelFolder(toCorePath(QDir::toNativeSeparators(folder)), found);
    return found;
}

} // namespace pelmark::files
