#include "file_system.h"

#include <windows.h>

namespace pelmark::files {
namespace {

FileFailure failureFor(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE: return FileFailure::NotFound;
    case ERROR_ACCESS_DENIED: return FileFailure::NoPermission;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileFailure::InUse;
    default: return FileFailure::Other;
    }
}

std::wstring widePath(const std::string &utf8)
{
    if (utf8.empty())
        return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

HANDLE asHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

InputHandle::InputHandle(const std::string &path)
{
    const std::wstring wide = widePath(path);
    if (wide.empty()) {
        m_failure = FileFailure::NotFound;
        return;
    }
    // Shared for every use, so a file another program has open (an editor, Explorer) still reads;
    // backup semantics lets a folder open, so it is told as a folder, not as "no permission".
    const HANDLE handle =
        CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        m_failure = failureFor(GetLastError());
        return;
    }
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    // Devices (NUL, CON, COM1) and pipes are character or pipe files, never disk files.
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) {
        m_failure = failureFor(GetLastError());
        return;
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        m_kind = FileKind::Folder;
        return;
    }
    m_kind = FileKind::Regular;
    m_size = (std::uintmax_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

InputHandle::~InputHandle()
{
    if (m_handle != -1)
        CloseHandle(asHandle(m_handle));
}

std::ptrdiff_t InputHandle::read(char *buffer, std::size_t capacity)
{
    DWORD got = 0;
    if (!ReadFile(asHandle(m_handle), buffer, DWORD(capacity), &got, nullptr)) {
        m_failure = failureFor(GetLastError());
        return -1;
    }
    return std::ptrdiff_t(got);
}

unsigned consoleInputCodePage()
{
    // Run from a console, the program writes into it: one of its output handles is the console.
    // (A process started with every handle a file may still report a code page, but no console
    // wrote its input.)
    for (const DWORD stream : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        DWORD mode = 0;
        const HANDLE handle = GetStdHandle(stream);
        if (handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode))
            return GetConsoleCP();
    }
    return 0;
}

bool standardInputIsFolder()
{
    // cmd refuses to redirect a folder before the program starts.
    return false;
}

} // namespace pelmark::files
