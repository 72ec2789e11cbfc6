#pragma once

#include <QString>

#include <memory>

class QSettings;
class QTemporaryDir;

namespace pelmark::workspace {

// Far above the few lines Pelmark keeps; a larger settings file is not Pelmark's.
inline constexpr qint64 kMaxSettingsBytes = 64 * 1024;

// Whether the settings file at `path` may be read and written: absent, or a regular file (a link
// to one included) of at most kMaxSettingsBytes.
bool isUsableSettingsFile(const QString &path);

// Where the per-user settings store keeps its file on Linux: ~/.config/Pelmark/Pelmark.conf.
QString userSettingsPath();

// The per-user settings store. When its file is anything else (a pipe, a device, a link to one,
// a huge file), it is left alone: the store is a scratch file in a folder made for it in
// `scratch`, so the defaults are used and nothing reaches that file.
std::unique_ptr<QSettings> openUserSettings(std::unique_ptr<QTemporaryDir> &scratch);

} // namespace pelmark::workspace
