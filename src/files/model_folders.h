#pragma once

#include "model_files.h"

#include <QString>
#include <QStringList>

// Where Pelmark looks for the user's model files: a folder `models` in each of the application's
// data locations, so a service centre can put its models beside the program or in a user's profile.
namespace pelmark::files {

// The folders in the order they are read: the user's own first (the writable one, where a model
// added from a file goes), then the system's (on Windows also the program's own folder). Needs the
// application's organization and name set.
QStringList standardModelFolders();

// Every model file of `folders`, in order, with the problems met finding them.
FoundModelFiles findModelFiles(const QStringList &folders);

} // namespace pelmark::files
