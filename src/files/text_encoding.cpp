/*
 * Turns file bytes into UTF-16 code units and back. decodeText picks the encoding from a
 * byte-order mark, then tries strict UTF-8 and falls back to a single-byte code page. decodeAs
 * decodes in one named encoding and repairs broken UTF-8 byte by byte. The single-byte decoders
 * keep ASCII as it is, map contiguous ranges by arithmetic and take the rest from fixed tables.
 */
#include "text_encoding.h"

#include "utf8.h"

#include <array>
#include <cstdint>

namespace pelmark::encoding {
namespace {

// Windows-1251, bytes 0x80..0xFF. 0x98 is unassigned; like Windows we pass it through as U+0098.
constexpr std::array<char16_t, 64> kWindows1251High = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',
};

// Code page 866, bytes 0xB0..0xDF (box drawing) and 0xF0..0xFF; 0x80..0xAF and 0xE0..0xEF are
// the Cyrillic alphabet in order.
constexpr std::array<char16_t, 48> kCp866Box = {
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
};
constexpr std::array<char16_t, 16> kCp866Last = {
    u'\u0401', u'\u0451', u'\u0404', u'\u0454', u'\u0407', u'\u0457', u'\u040E', u'\u045E',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u2116', u'\u00A4', u'\u25A0', u'\u00A0',
};

// Code units as they stand, lone surrogates included; an odd last byte is U+FFFD.
std::u16string decodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::u16string out;
    // Half the byte count, plus one for a possible U+FFFD.
    out.reserve(bytes.size() / 2 + 1);
    // The test i + 1 < size stops before an odd trailing byte: 5 bytes give two code units, then
    // U+FFFD.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // Bytes 0x12 0x34 give 0x1234 big endian and 0x3412 little endian.
        out += bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
    if (bytes.size() % 2 != 0)
        out += u'\uFFFD';
    return out;
}

} // namespace

std::optional<std::u16string> decodeUtf8(std::string_view bytes)
{
    return utf8::decode(bytes);
}

std::u16string decodeWindows1251(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        // Below 0x80 the byte is ASCII; 0xC0..0xFF is a contiguous run from U+0410, so 0xC5 gives
        // U+0415; 0x80..0xBF is looked up in the table at b - 0x80.
        if (b < 0x80)
            out += char16_t(b);
        else if (b >= 0xC0)
            out += char16_t(0x0410 + (b - 0xC0));
        else
            out += kWindows1251High[b - 0x80];
    }
    return out;
}

std::u16string decodeCp866(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        // Two ranges are contiguous runs, 0x80..0xAF from U+0410 and 0xE0..0xEF from U+0440, so
        // 0xE3 gives U+0443; the other two index their tables by offset, so 0xF2 reads
        // kCp866Last[2].
        if (b < 0x80)
            out += char16_t(b);
        else if (b < 0xB0)
            out += char16_t(0x0410 + (b - 0x80));
        else if (b < 0xE0)
            out += kCp866Box[b - 0xB0];
        else if (b < 0xF0)
            out += char16_t(0x0440 + (b - 0xE0));
        else
            out += kCp866Last[b - 0xF0];
    }
    return out;
}

std::optional<Encoding> encodingNamed(std::string_view name)
{
    // Only ASCII letters are lowered, so "UTF-8" and "Utf8" match as well.
    std::string lower(name);
    for (char &c : lower)
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    if (lower == "utf-8" || lower == "utf8")
        return Encoding::Utf8;
    if (lower == "utf-16" || lower == "utf16")
        return Encoding::Utf16;
    if (lower == "cp1251" || lower == "windows-1251")
        return Encoding::Windows1251;
    if (lower == "cp866" || lower == "ibm866")
        return Encoding::Cp866;
    return std::nullopt;
}

std::u16string decodeAs(std::string_view bytes, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf16:
        // A big-endian mark picks big endian; anything else is read as little endian, with a
        // little-endian mark dropped, so UTF-16 without a mark is taken as little endian.
        if (bytes.starts_with("\xFE\xFF"))
            return decodeUtf16(bytes.substr(2), true);
        return decodeUtf16(bytes.starts_with("\xFF\xFE") ? bytes.substr(2) : bytes, false);
    case Encoding::Windows1251: return decodeWindows1251(bytes);
    case Encoding::Cp866: return decodeCp866(bytes);
    case Encoding::Utf8: break;
    }
    // Reached only for Encoding::Utf8.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (std::optional<std::u16string> text = decodeUtf8(bytes))
        return std::move(*text);
    // Valid UTF-8 as far as it goes: each byte that breaks it stands for one U+FFFD.
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The length is judged from the lead byte alone; a continuation byte as lead gets 2 and
        // then fails to decode, so it becomes one U+FFFD and the next byte is tried.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // substr stops at the end, so a sequence cut short there fails and each of its bytes gives
        // U+FFFD: a three-byte lead followed by one byte at the end gives two.
        if (std::optional<std::u16string> one = decodeUtf8(bytes.substr(i, length));
            one && i + length <= bytes.size()) {
            out += *one;
            i += length;
        } else {
            out += u'\uFFFD';
            ++i;
        }
    }
    return out;
}

std::u16string decodeText(std::string_view bytes, Encoding fallback)
{
    constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";
    constexpr std::string_view utf16LeBom = "\xFF\xFE";
    constexpr std::string_view utf16BeBom = "\xFE\xFF";
    // UTF-16 is chosen only by its mark; without one the bytes go to UTF-8 or the fallback.
    if (bytes.starts_with(utf16LeBom))
        return decodeUtf16(bytes.substr(utf16LeBom.size()), false);
    if (bytes.starts_with(utf16BeBom))
        return decodeUtf16(bytes.substr(utf16BeBom.size()), true);
    if (bytes.starts_with(utf8Bom))
        bytes.remove_prefix(utf8Bom.size());
    if (std::optional<std::u16string> text = decodeUtf8(bytes))
        return std::move(*text);
    // Any fallback but Cp866, Utf8 and Utf16 included, decodes as Windows-1251.
    return fallback == Encoding::Cp866 ? decodeCp866(bytes) : decodeWindows1251(bytes);
}

std::string toUtf8(std::u16string_view text)
{
    return utf8::encode(text);
}

std::u16string toClicheLineEnds(std::u16string_view text)
{
    // One final line end is dropped: text ending in two LFs keeps one, which becomes CR LF.
    if (text.ends_with(u"\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with(u'\n') || text.ends_with(u'\r'))
        text.remove_suffix(1);

    std::u16string out;
    // Room for about one added CR per eight code units.
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r') {
            // CR LF is written once, not as two line ends: the LF after the CR is skipped.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += u"\r\n";
        } else if (c == u'\n') {
            out += u"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace pelmark::encoding
