#pragma once

// A small file system that the test fills to the last byte, to see what every writer does when
// the disk is full. It needs a tmpfs mount, which only the administrator may make; elsewhere (and
// on Windows) `available()` is false and the test skips.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/mount.h>
#include <unistd.h>
#endif

class FullDisk {
public:
    FullDisk()
    {
#ifndef _WIN32
        if (geteuid() != 0 || !m_mountPoint.isValid())
            return;
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_mountPoint.path()).constData(), "tmpfs", 0,
                            "size=256k,mode=0777") == 0;
#endif
    }
    ~FullDisk()
    {
#ifndef _WIN32
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
#endif
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool available() const
    {
        return m_mounted;
    }
    QString path(const QString &name) const
    {
        return QDir(m_mountPoint.path()).filePath(name);
    }

    // Writes `bytes` as the file `name` while there is room.
    bool put(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    }

    // Takes every byte that is left.
    void fill() const
    {
        QFile filler(path(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        // The last partial block, byte by byte, so that not even a small write fits.
        filler.unsetError();
        while (filler.write("x", 1) == 1 && filler.flush()) {
        }
    }

    // The names in the folder besides the filler: what a failed write must not leave behind.
    QStringList files() const
    {
        QStringList names =
            QDir(m_mountPoint.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral(".filler"));
        return names;
    }

private:
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;
};
