#include "convert_command.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <streambuf>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

int runGuarded(const std::vector<std::string> &args)
{
    // Nothing may end the converter with an abort: what escapes is told and exits as an input
    // error, with whatever was written so far flushed.
    try {
        return pelmark::cli::runConvertCommand(args, std::cin, std::cout, std::cerr);
    } catch (const std::bad_alloc &) {
        std::cerr << "pelmark-convert: недостаточно памяти\n";
    } catch (const std::exception &error) {
        std::cerr << "pelmark-convert: " << error.what() << '\n';
    }
    return pelmark::cli::kExitUsage;
}

} // namespace

#ifdef _WIN32

namespace {

std::string toUtf8(const wchar_t *wide)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back(); // the terminating NUL
    return utf8;
}

// A stream that writes the converter's UTF-8 to a console as Unicode, with WriteConsoleW: a
// console given UTF-8 bytes in its code page 65001 showed two boxes for every Russian letter.
// A file or a pipe behind the stream keeps getting the UTF-8 bytes themselves.
class ConsoleBuffer final : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : m_console(console) {}
    ~ConsoleBuffer() override { sync(); }
    ConsoleBuffer(const ConsoleBuffer &) = delete;
    ConsoleBuffer &operator=(const ConsoleBuffer &) = delete;

    // The console behind `stream`'s handle, or null when it is a file or a pipe.
    static HANDLE consoleOf(DWORD stream)
    {
        const HANDLE handle = GetStdHandle(stream);
        DWORD mode = 0;
        return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
    }

protected:
    int_type overflow(int_type c) override
    {
        if (c != traits_type::eof())
            m_pending += char(c);
        if (c == '\n' || m_pending.size() >= 4096)
            sync();
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char *text, std::streamsize count) override
    {
        m_pending.append(text, std::size_t(count));
        if (m_pending.size() >= 4096 || m_pending.find('\n') != std::string::npos)
            sync();
        return count;
    }
    int sync() override
    {
        // A character split between two writes waits for its last bytes.
        std::size_t whole = m_pending.size();
        for (std::size_t back = 1; back <= 3 && back <= m_pending.size(); ++back) {
            const auto byte = static_cast<unsigned char>(m_pending[m_pending.size() - back]);
            if ((byte & 0xC0) == 0xC0) { // a lead byte: is its sequence complete?
                const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
                if (length > back)
                    whole = m_pending.size() - back;
                break;
            }
            if ((byte & 0xC0) != 0x80)
                break;
        }
        if (whole == 0)
            return 0;
        const int units = MultiByteToWideChar(CP_UTF8, 0, m_pending.data(), int(whole), nullptr, 0);
        std::wstring wide(std::size_t(units), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, m_pending.data(), int(whole), wide.data(), units);
        DWORD written = 0;
        const bool ok = WriteConsoleW(m_console, wide.data(), DWORD(wide.size()), &written, nullptr);
        m_pending.erase(0, whole);
        return ok ? 0 : -1;
    }

private:
    HANDLE m_console;
    std::string m_pending;
};

// Standard output and error speak Unicode to a console for as long as the converter runs.
class UnicodeConsole final {
public:
    UnicodeConsole()
    {
        install(std::cout, STD_OUTPUT_HANDLE, m_out, m_oldOut);
        install(std::cerr, STD_ERROR_HANDLE, m_err, m_oldErr);
    }
    ~UnicodeConsole()
    {
        std::cout.flush();
        std::cerr.flush();
        if (m_out)
            std::cout.rdbuf(m_oldOut);
        if (m_err)
            std::cerr.rdbuf(m_oldErr);
    }
    UnicodeConsole(const UnicodeConsole &) = delete;
    UnicodeConsole &operator=(const UnicodeConsole &) = delete;

private:
    static void install(std::ostream &stream, DWORD which, std::unique_ptr<ConsoleBuffer> &buffer,
                        std::streambuf *&old)
    {
        if (const HANDLE console = ConsoleBuffer::consoleOf(which)) {
            buffer = std::make_unique<ConsoleBuffer>(console);
            old = stream.rdbuf(buffer.get());
        }
    }

    std::unique_ptr<ConsoleBuffer> m_out;
    std::unique_ptr<ConsoleBuffer> m_err;
    std::streambuf *m_oldOut = nullptr;
    std::streambuf *m_oldErr = nullptr;
};

} // namespace

// Windows hands the arguments over wide, so Cyrillic file names arrive whole; the converter
// takes them as UTF-8. Its streams are binary: the listing's CR LF must not become CR CR LF.
int wmain(int argc, wchar_t **argv)
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const UnicodeConsole console;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(toUtf8(argv[i]));
    return runGuarded(args);
}

#else

int main(int argc, char **argv)
{
    // A reader that goes away (`| head`) is told as a failed write, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    return runGuarded(std::vector<std::string>(argv + 1, argv + argc));
}

#endif
