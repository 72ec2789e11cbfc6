#pragma once

#include <optional>
#include <string>
#include <string_view>

// Byte-level text codecs. The core itself works on UTF-16 code units; both programs read every
// text file through decodeText, so a file reads alike in the converter and in the windows.
namespace pelmark::encoding {

// The encodings a cliche arrives in: what Windows editors save, and what the Russian Windows
// console writes into a pipe (code page 866).
enum class Encoding { Utf8, Utf16, Windows1251, Cp866 };

// "utf-8", "utf-16", "cp1251" or "cp866" (also "windows-1251", "ibm866"; case ignored).
std::optional<Encoding> encodingNamed(std::string_view name);

// Strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF), or nothing.
std::optional<std::u16string> decodeUtf8(std::string_view bytes);
std::u16string decodeWindows1251(std::string_view bytes);
std::u16string decodeCp866(std::string_view bytes);
// The text of a file as users' editors save it: UTF-8 or UTF-16 (little or big endian) after
// their byte-order mark, which is dropped; without one, strict UTF-8, else the single-byte
// `fallback` (Windows-1251 for files).
std::u16string decodeText(std::string_view bytes, Encoding fallback = Encoding::Windows1251);
// The text in exactly `encoding` (a byte-order mark dropped); UTF-8 that is not valid is read as
// far as it goes, each bad byte U+FFFD.
std::u16string decodeAs(std::string_view bytes, Encoding encoding);

// Lone surrogates become U+FFFD.
std::string toUtf8(std::u16string_view text);

// A text file's lines as the input window holds them: one line end at the very end dropped,
// every other LF, CR LF or lone CR made CR LF.
std::u16string toClicheLineEnds(std::u16string_view text);

} // namespace pelmark::encoding
