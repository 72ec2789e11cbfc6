#pragma once

#include <QByteArray>
#include <QString>

namespace pelmark::richtext {

// Writes `bytes` to `path` so that a failure never leaves a truncated file: the file is replaced
// atomically and keeps its permissions. Only a regular file, or a new one in an existing folder,
// is written: a folder, a device or a pipe is refused at once, and so is a read-only file, even
// for the administrator. On failure returns false and says why, in Russian, in `error`.
bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *error);

} // namespace pelmark::richtext
