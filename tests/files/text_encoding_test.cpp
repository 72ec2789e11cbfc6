/*
 * Checks the text decoding and encoding helpers against byte sequences: strict UTF-8 decoding,
 * detection of BOM-marked UTF-8 and UTF-16 with a Windows-1251 fallback, code page 866, decoding
 * in a named encoding, UTF-8 output with replaced lone surrogates, and normalising line ends to CR
 * LF. Each test feeds literal bytes or strings and compares the exact result.
 */
#include "text_encoding.h"

#include <gtest/gtest.h>

using namespace pelmark::encoding;

namespace {

TEST(TextEncoding, Utf8IsStrict)
{
    EXPECT_EQ(decodeUtf8("Ок \xF0\x9F\x93\x9E"), std::u16string(u"Ок \U0001F4DE"));
    // Each sequence is malformed UTF-8 (an overlong form, an encoded surrogate, a value past
    // U+10FFFF, a cut-off sequence, a stray continuation byte, a byte UTF-8 never uses), and
    // strict decoding must give no value at all rather than replacement characters.
    const char *invalid[] = {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80", "\xFF"};
    for (const char *bytes : invalid)
        EXPECT_FALSE(decodeUtf8(bytes).has_value()) << bytes;
}

struct DecodeCase {
    const char *what;
    std::string bytes;
    std::u16string text;
};

TEST(TextEncoding, DecodesWhatEditorsSaveAndDropsTheBom)
{
    using namespace std::string_literals;
    // The "s" suffix keeps the embedded zero bytes of the UTF-16 cases; a plain literal would end
    // the string at the first zero.
    const DecodeCase cases[] = {
        {"UTF-8", "\xD0\x90 b", u"А b"},
        {"UTF-8 with a BOM", "\xEF\xBB\xBF\xD0\x90", u"А"},
        {"UTF-16 LE with a BOM", "\xFF\xFE\x41\x00\x10\x04\x0D\x00\x0A\x00"s, u"AА\r\n"},
        {"UTF-16 BE with a BOM", "\xFE\xFF\x00\x41\x04\x10"s, u"AА"},
        {"UTF-16 with an odd last byte", "\xFF\xFE\x41\x00\x42"s, u"A\uFFFD"},
        {"UTF-16 BOM alone", "\xFF\xFE", u""},
        {"Windows-1251", "\xCA\xE0\xF1\xF1\xE0 \xB9\x31 \xA8\xB8", u"Касса №1 Ёё"},
        {"invalid UTF-8 after a UTF-8 BOM", "\xEF\xBB\xBF\xCA\xE0", u"Ка"},
        {"empty", "", u""},
    };
    for (const DecodeCase &c : cases)
        EXPECT_EQ(decodeText(c.bytes), c.text) << c.what;
    // Decoding byte by byte maps every byte, even one a code page table may leave undefined, to
    // some character, so decodeWindows1251 never fails.
    EXPECT_EQ(decodeWindows1251("\x80\x98\xFF"), u"Ђ\u0098я");
}

// Code page 866, the Russian console's, byte for byte; and text read in exactly the encoding named.
TEST(TextEncoding, Cp866AndNamedEncodings)
{
    std::string high;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        high += char(byte);
    EXPECT_EQ(toUtf8(decodeCp866(high)), "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬"
                                         "├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■ ");
    EXPECT_EQ(decodeText("\x8C\x80\x83", Encoding::Cp866), std::u16string(u"МАГ"));
    // Without a named encoding the same three bytes decode as Windows-1251, not code page 866, so
    // a file is never guessed to be in the console's code page.
    EXPECT_EQ(decodeText("\x8C\x80\x83"), std::u16string(u"\u040A\u0402\u0453")); // files: Windows-1251
    // Unlike decodeUtf8, decodeAs is lenient: an invalid byte becomes U+FFFD and decoding goes on.
    EXPECT_EQ(decodeAs("A\xFF\xD0\x96", Encoding::Utf8), std::u16string(u"A\uFFFDЖ"));
    EXPECT_EQ(decodeAs("\xFE\xFF\x04\x16", Encoding::Utf16), std::u16string(u"Ж"));
    EXPECT_EQ(encodingNamed("IBM866"), Encoding::Cp866);
    EXPECT_EQ(encodingNamed("windows-1251"), Encoding::Windows1251);
    EXPECT_FALSE(encodingNamed("koi8-r").has_value());
}

TEST(TextEncoding, Utf8OutReplacesLoneSurrogates)
{
    EXPECT_EQ(toUtf8(u"я\U0001F4DE"), "я\xF0\x9F\x93\x9E");
    // 0xD800 with no low half after it and 0xDC00 with no high half before it are both lone
    // surrogates; each must turn into U+FFFD in the output.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    EXPECT_EQ(toUtf8(lone), "a\xEF\xBF\xBD"
                            "b\xEF\xBF\xBD");
}

TEST(TextEncoding, LineEndsBecomeCrLfAndTheLastOneIsDropped)
{
    // LF, CR LF and a lone CR each end a line, and LF followed by CR counts as two ends; each end
    // becomes CR LF, and only one final end is dropped, so "a\n\n" keeps its empty second line.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"a\nb\n", u"a\r\nb"},
        {u"a\r\nb\r\n", u"a\r\nb"},
        {u"a\rb\r", u"a\r\nb"},
        {u"a\n\n", u"a\r\n"},
        {u"\n", u""},
        {u"", u""},
        {u"a\r\n\nb", u"a\r\n\r\nb"},
        {u"a\n\rb", u"a\r\n\r\nb"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(toClicheLineEnds(in), out) << toUtf8(in);
}

} // namespace
