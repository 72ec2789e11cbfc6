/*
 * Reads a whole file, or standard input, into memory under a byte limit, turning each refusal into
 * a reason in Russian for the user. readInputFile opens through InputHandle and refuses failures,
 * folders, non-regular files and any file whose reported size passes the limit. It then reads in
 * 64 KiB chunks and checks the limit again before each append. readInputStream does the same for
 * an istream, capped at kMaxInputBytes.
 */
#include "input_file.h"

#include "file_system.h"

#include <istream>

namespace pelmark::files {
namespace {

std::string tooLarge(std::uintmax_t limit)
{
    // The limit in whole MiB, rounded down: kMaxInputBytes, 256 << 20, shows as 256.
    return "файл больше " + std::to_string(limit >> 20) + " МиБ, таких документов не бывает";
}

std::string reasonFor(FileFailure failure)
{
    switch (failure) {
    case FileFailure::NotFound: return "файл не найден";
    case FileFailure::NoPermission: return "нет прав на чтение";
    case FileFailure::Folder: return "это папка, а не файл";
    case FileFailure::InUse: return "файл занят другой программой";
    default: return "не удалось прочитать файл";
    }
}

} // namespace

std::optional<std::string> readInputFile(const std::string &path, std::string &reason, std::uintmax_t limit)
{
    InputHandle file(path);
    if (file.failure() != FileFailure::None) {
        reason = reasonFor(file.failure());
        return std::nullopt;
    }
    if (file.kind() == FileKind::Folder) {
        reason = reasonFor(FileFailure::Folder);
        return std::nullopt;
    }
    if (file.kind() != FileKind::Regular) {
        reason = "это не обычный файл, а устройство, канал или сокет";
        return std::nullopt;
    }
    if (file.size() > limit) {
        reason = tooLarge(limit);
        return std::nullopt;
    }
    // The size is only a hint (files in /proc say 0, a file may grow): the read itself is bounded.
    std::string bytes;
    bytes.reserve(std::size_t(file.size()));
    char buffer[65536];
    for (;;) {
        const std::ptrdiff_t got = file.read(buffer, sizeof buffer);
        if (got == 0)
            return bytes;
        if (got < 0) {
            reason = reasonFor(file.failure());
            return std::nullopt;
        }
        // Checked before appending, so the bytes never pass the limit: with a limit of 100 and 80
        // bytes held, a read of 30 is refused.
        if (bytes.size() + std::size_t(got) > limit) {
            reason = tooLarge(limit);
            return std::nullopt;
        }
        bytes.append(buffer, std::size_t(got));
    }
}

std::optional<std::string> readInputStream(std::istream &in, std::string &reason)
{
    if (standardInputIsFolder()) {
        reason = "на стандартном вводе папка, а не файл";
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    // A short last read fails the stream but still has gcount bytes, which are appended; the loop
    // ends on the first read that gets none.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (bytes.size() + std::size_t(in.gcount()) > kMaxInputBytes) {
            reason = "на стандартном вводе больше 256 МиБ, таких документов не бывает";
            return std::nullopt;
        }
        bytes.append(buffer, std::size_t(in.gcount()));
    }
    // Reaching the end also fails the stream; only badbit means the reading itself went wrong.
    if (in.bad()) {
        reason = "не удалось прочитать стандартный ввод";
        return std::nullopt;
    }
    return bytes;
}

} // namespace pelmark::files
