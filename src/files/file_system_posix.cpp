/*
 * Opens, inspects and reads input files through POSIX calls, turning errno into a FileFailure. The
 * InputHandle constructor opens the path, then fstat gives its kind and size; read pulls bytes and
 * the destructor closes the descriptor.
 */
#include "file_system.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmark::files {
namespace {

// ENOTDIR counts as not found, because a path through something that is not a folder names
// nothing; any errno not listed becomes Other.
FileFailure failureFor(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return FileFailure::NotFound;
    case EACCES:
    case EPERM: return FileFailure::NoPermission;
    case EISDIR: return FileFailure::Folder;
    default: return FileFailure::Other;
    }
}

} // namespace

InputHandle::InputHandle(const std::string &path)
{
    // Not blocking, so that opening a pipe nobody writes to does not hang before it is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_failure = failureFor(errno);
        return;
    }
    // Stored before fstat, so the destructor still closes the descriptor when fstat fails below.
    m_handle = fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        m_failure = failureFor(errno);
        return;
    }
    m_kind = S_ISREG(status.st_mode)   ? FileKind::Regular
             : S_ISDIR(status.st_mode) ? FileKind::Folder
                                       : FileKind::Other;
    m_size = std::uintmax_t(status.st_size);
}

bool standardInputIsFolder()
{
    struct stat status {};
    return ::fstat(STDIN_FILENO, &status) == 0 && S_ISDIR(status.st_mode);
}

unsigned consoleInputCodePage()
{
    return 0; // terminals here speak UTF-8
}

InputHandle::~InputHandle()
{
    if (m_handle >= 0)
        ::close(int(m_handle));
}

std::ptrdiff_t InputHandle::read(char *buffer, std::size_t capacity)
{
    for (;;) {
        const ssize_t got = ::read(int(m_handle), buffer, capacity);
        if (got >= 0)
            return got;
        // A read cut short by a signal is retried; any other error is recorded for the caller and
        // reported as -1.
        if (errno != EINTR) {
            m_failure = failureFor(errno);
            return -1;
        }
    }
}

} // namespace pelmark::files
