#pragma once

#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

namespace pelmark::workspace {

// A folder of copies that one Pelmark holds with a lock file beside it. Released, the folder is
// left for the next start to offer back.
class LockedFolder final {
public:
    LockedFolder(QString path, std::unique_ptr<QLockFile> lock);
    ~LockedFolder();
    LockedFolder(LockedFolder &&) noexcept;
    LockedFolder &operator=(LockedFolder &&) noexcept;

    const QString &path() const { return m_path; }
    // Removes the folder when nothing is left in it.
    void removeIfEmpty() const;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// Where each running Pelmark keeps its copies of the user's unsaved work: a folder of its own in
// `instances` of the data folder, so that two programs on one data folder never touch each other's
// copies. A program that ended without tidying up (a crash, a kill, a power cut, or changed
// documents left at «Выход») leaves its folder behind, unlocked: the next start claims it and
// offers its copies back.
class InstanceFolders final {
public:
    explicit InstanceFolders(QString dataFolder);

    // This program's folder, created and locked on first use; empty when it cannot be created.
    QString own();
    // This program's folder if it was created; empty before.
    QString ownIfAny() const;
    // Removes this program's folder when nothing is kept in it, and lets it go.
    void release();

    // The folders of programs no longer running, oldest first, each locked by this program until
    // it is let go. Copies from before folders were kept per program are among them.
    std::vector<LockedFolder> claimLeftBehind();

    QString root() const;

private:
    void adoptEarlierCopies();

    QString m_dataFolder;
    std::unique_ptr<LockedFolder> m_own;
};

} // namespace pelmark::workspace
