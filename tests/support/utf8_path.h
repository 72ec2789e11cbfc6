#pragma once

#include <filesystem>
#include <string>

// A path as both programs take it on a command line and in their file functions: UTF-8,
// Cyrillic names included (on Windows the file layer turns it into a wide name).
inline std::string utf8Path(const std::filesystem::path &path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}
