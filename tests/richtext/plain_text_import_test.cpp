// Text files that are not RTF: one decoder for both programs, held against the system's converter.
#include "code_pages.h"
#include "plain_text_import.h"
#include "qt_text.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

namespace {

// The core's own table against the system's converter: ICU's on Linux, Windows' own on Windows.
TEST(PlainTextImport, Windows1251AgreesWithTheSystemForEveryByte)
{
    pelmark::richtext::SystemCodePage system(1251);
    ASSERT_TRUE(system.isValid());
    for (int byte = 0; byte < 256; ++byte) {
        const char c = char(byte);
        const QString expected = system.decode(QByteArrayView(&c, 1));
        EXPECT_EQ(pelmark::toQString(pelmark::encoding::decodeWindows1251(std::string_view(&c, 1))), expected)
            << "byte " << byte;
    }
}

TEST(PlainTextImport, LineEndsBecomeParagraphBreaks)
{
    EXPECT_EQ(pelmark::richtext::decodePlainText("a\r\nb\rc\nd"), QStringLiteral("a\nb\nc\nd"));
    EXPECT_EQ(pelmark::richtext::decodePlainText(QByteArray("\xFF\xFE\x41\x00\x0D\x00\x0A\x00", 8)),
              QStringLiteral("A\n"));
}

} // namespace
