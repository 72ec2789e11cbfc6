#include "instance_folders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace pelmark::workspace {
namespace {

const QString kLockSuffix = QStringLiteral(".lock");

QString lockPathOf(const QString &folder)
{
    return folder + kLockSuffix;
}

// A lock held only while its program runs: one left by a program that died is taken over, however
// new it is, and one of a running program never is.
std::unique_ptr<QLockFile> tryLock(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(lockPathOf(folder));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

QString newFolderName(const QString &prefix)
{
    return prefix + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-")) +
           QUuid::createUuid().toString(QUuid::Id128).left(8);
}

} // namespace

LockedFolder::LockedFolder(QString path, std::unique_ptr<QLockFile> lock)
    : m_path(std::move(path)), m_lock(std::move(lock))
{}

LockedFolder::~LockedFolder() = default;
LockedFolder::LockedFolder(LockedFolder &&) noexcept = default;
LockedFolder &LockedFolder::operator=(LockedFolder &&) noexcept = default;

void LockedFolder::removeIfEmpty() const
{
    QDir folder(m_path);
    if (folder.exists() &&
        folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        folder.removeRecursively();
}

InstanceFolders::InstanceFolders(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

QString InstanceFolders::root() const
{
    return QDir(m_dataFolder).filePath(QStringLiteral("instances"));
}

QString InstanceFolders::own()
{
    if (m_own)
        return m_own->path();
    if (!QDir().mkpath(root()))
        return {};
    // The lock comes first: no copy of this program's is ever in a folder another could claim.
    const QString path = QDir(root()).filePath(newFolderName(QStringLiteral("pelmark-")));
    std::unique_ptr<QLockFile> lock = tryLock(path);
    if (!lock || !QDir().mkpath(path))
        return {};
    m_own = std::make_unique<LockedFolder>(path, std::move(lock));
    return path;
}

QString InstanceFolders::ownIfAny() const
{
    return m_own ? m_own->path() : QString();
}

void InstanceFolders::release()
{
    if (!m_own)
        return;
    m_own->removeIfEmpty();
    m_own.reset();
}

// Copies kept in the data folder itself by an earlier Pelmark move into a folder of their own,
// which no program holds.
void InstanceFolders::adoptEarlierCopies()
{
    const QDir data(m_dataFolder);
    const QStringList earlier{QStringLiteral("documents"), QStringLiteral("cliche-recovery.txt")};
    if (std::none_of(earlier.begin(), earlier.end(),
                     [&data](const QString &name) { return QFileInfo::exists(data.filePath(name)); }))
        return;
    const QString target = QDir(root()).filePath(newFolderName(QStringLiteral("earlier-")));
    if (!QDir().mkpath(target))
        return;
    for (const QString &name : earlier)
        QDir().rename(data.filePath(name), QDir(target).filePath(name)); // another start may have won
    LockedFolder(target, nullptr).removeIfEmpty();
}

std::vector<LockedFolder> InstanceFolders::claimLeftBehind()
{
    adoptEarlierCopies();
    QFileInfoList folders =
        QDir(root()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    std::sort(folders.begin(), folders.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() < b.lastModified(); });
    std::vector<LockedFolder> claimed;
    for (const QFileInfo &folder : folders) {
        const QString path = folder.absoluteFilePath();
        if (m_own && QFileInfo(m_own->path()).absoluteFilePath() == path)
            continue;
        if (std::unique_ptr<QLockFile> lock = tryLock(path))
            claimed.emplace_back(path, std::move(lock));
    }
    return claimed;
}

} // namespace pelmark::workspace
