#pragma once

#include <QString>

#include <memory>

class QSettings;
class QTemporaryDir;

namespace pelmark::workspace {

// Far above the few lines Pelmark keeps; a larger settings file is not Pelmark's.
inline constexpr qint64 kMaxSettingsBytes = 64 * 1024;
// What is kept of a file: the values of the settings group, each at most this long, and at most
// this many of them, so that what is written back is never larger than what may be read.
inline constexpr qsizetype kMaxSettingValueLength = 1024;
inline constexpr int kMaxSettingValues = 32;

// Whether the settings file at `path` may be read and written: absent, or a regular file (a link
// to one included) of at most kMaxSettingsBytes.
bool isUsableSettingsFile(const QString &path);

// Where the per-user settings store keeps its file on Linux: ~/.config/Pelmark/Pelmark.conf.
QString userSettingsPath();

// The per-user settings. On Windows they are the registry. On Linux Pelmark works on a copy of
// its file, of its own values only, and writes the file back whole, checked step by step and
// replaced atomically, so that a full disk, a crash or a hostile value never leaves it damaged or
// growing:
// - a file that is no file (a pipe, a device, a link to one) is left alone, never read or written;
// - a regular file Pelmark cannot use (too large, not a settings file) is moved aside to
//   "Pelmark.conf.bad" and a fresh one is written.
class UserSettings final {
public:
    explicit UserSettings(const QString &path = userSettingsPath());
    ~UserSettings();
    UserSettings(const UserSettings &) = delete;
    UserSettings &operator=(const UserSettings &) = delete;

    QSettings &settings() const { return *m_settings; }
    // Writes the settings to their file; false, with the reason in Russian, when it failed and
    // the file was left as it was.
    bool save(QString *error);

private:
    void readOwnValues(const QString &path);

    QString m_path; // empty: nothing is written back
    bool m_movedAside = false;
    std::unique_ptr<QTemporaryDir> m_scratch;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace pelmark::workspace
