#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The little of the file system that reading an input needs, once per system: opening a file for
// reading without waiting on it, what kind of file it is, its size and its bytes. Paths are the
// ones users give: the system's own bytes on Linux, UTF-8 on Windows.
namespace pelmark::files {

enum class FileKind { Regular, Folder, Other };

// Why opening or reading failed, as users are told it.
enum class FileFailure { None, NotFound, NoPermission, Folder, InUse, Other };

// Whether the program's standard input is a folder: a shell lets `< folder` through, and reading it
// gives no bytes and no error through the standard streams.
bool standardInputIsFolder();

// The code page of the console the program runs in, whose commands write it into a pipe (866 on
// a Russian Windows); 0 without a console, and on systems whose consoles speak UTF-8.
unsigned consoleInputCodePage();

class InputHandle final {
public:
    // Opens `path` for reading. A pipe nobody writes to, or a device, does not block the open.
    explicit InputHandle(const std::string &path);
    ~InputHandle();
    InputHandle(const InputHandle &) = delete;
    InputHandle &operator=(const InputHandle &) = delete;

    // None while the handle is usable.
    FileFailure failure() const { return m_failure; }
    FileKind kind() const { return m_kind; }
    std::uintmax_t size() const { return m_size; }
    // Reads up to `capacity` bytes, in binary; 0 at the end, -1 on a failure (then see failure()).
    std::ptrdiff_t read(char *buffer, std::size_t capacity);

private:
    std::intptr_t m_handle = -1; // a descriptor or a Windows HANDLE
    FileFailure m_failure = FileFailure::None;
    FileKind m_kind = FileKind::Other;
    std::uintmax_t m_size = 0;
};

} // namespace pelmark::files
