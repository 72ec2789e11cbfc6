#include "convert_command.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <new>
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

// The console shows the converter's UTF-8 as UTF-8 while it runs, and as it was afterwards.
class Utf8Console final {
public:
    Utf8Console() : m_codePage(GetConsoleOutputCP()) { SetConsoleOutputCP(CP_UTF8); }
    ~Utf8Console() { SetConsoleOutputCP(m_codePage); }
    Utf8Console(const Utf8Console &) = delete;
    Utf8Console &operator=(const Utf8Console &) = delete;

private:
    UINT m_codePage;
};

} // namespace

// Windows hands the arguments over wide, so Cyrillic file names arrive whole; the converter
// takes them as UTF-8. Its streams are binary: the listing's CR LF must not become CR CR LF.
int wmain(int argc, wchar_t **argv)
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const Utf8Console console;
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
