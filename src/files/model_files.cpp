#include "model_files.h"

#include "input_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace pelmark::files {
namespace {

namespace fs = std::filesystem;

// Paths travel as the file system layer takes them; on Windows that is UTF-8.
fs::path toPath(const std::string &path)
{
#ifdef _WIN32
    return fs::path(std::u8string(path.begin(), path.end()));
#else
    return fs::path(path);
#endif
}

std::string fromPath(const fs::path &path)
{
#ifdef _WIN32
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    return path.string();
#endif
}

} // namespace

void addModelFile(const std::string &path, FoundModelFiles &found)
{
    std::string reason;
    if (std::optional<std::string> bytes = readInputFile(path, reason, kMaxModelFileBytes))
        found.files.push_back({path, std::move(*bytes)});
    else
        found.problems.push_back({path, 0, 0, "файл не прочитан: " + reason, false});
}

void addModelFolder(const std::string &folder, FoundModelFiles &found)
{
    std::error_code error;
    const fs::path root = toPath(folder);
    if (!fs::is_directory(root, error))
        return;
    std::vector<fs::path> names;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".toml")
            names.push_back(it->path());
    }
    if (error) {
        found.problems.push_back({folder, 0, 0, "папка не прочитана: " + error.message(), false});
        return;
    }
    std::sort(names.begin(), names.end());
    for (const fs::path &name : names)
        addModelFile(fromPath(name), found);
}

void addModelPath(const std::string &path, FoundModelFiles &found)
{
    std::error_code error;
    if (fs::is_directory(toPath(path), error))
        addModelFolder(path, found);
    else
        addModelFile(path, found);
}

ModelRegistry registryOf(FoundModelFiles found)
{
    return ModelRegistry(found.files, std::move(found.problems));
}

} // namespace pelmark::files
