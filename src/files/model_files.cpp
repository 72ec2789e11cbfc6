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

// The system's failure in the user's words.
std::string describeFailure(const std::error_code &error)
{
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return "нет прав на чтение";
    if (error == std::errc::no_such_file_or_directory)
        return "её нет";
    if (error == std::errc::not_a_directory)
        return "это не папка";
    if (error == std::errc::too_many_files_open || error == std::errc::too_many_files_open_in_system)
        return "открыто слишком много файлов";
    return "ошибка системы, код " + std::to_string(error.value());
}

// The same file named twice (a folder and --model-file, a link to it) is read once.
bool alreadyFound(const fs::path &path, FoundModelFiles &found)
{
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    return !error && !found.read.insert(fromPath(canonical)).second;
}

} // namespace

void addModelFile(const std::string &path, FoundModelFiles &found)
{
    if (alreadyFound(toPath(path), found))
        return;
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
    if (!fs::is_directory(root, error)) {
        // A folder that is not there holds no models; a file in its place is a mistake to tell.
        if (fs::exists(root, error))
            found.problems.push_back(
                {folder, 0, 0, "это файл, а не папка моделей: модели в нём не ищутся", false});
        return;
    }
    std::vector<fs::path> names;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".toml")
            names.push_back(it->path());
    }
    if (error) {
        found.problems.push_back({folder, 0, 0, "папка не прочитана: " + describeFailure(error), false});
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
