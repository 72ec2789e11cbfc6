// The listing a conversion writes, from heading to last token.
#include "conversion_run.h"
#include "initial_cliche.h"
#include "model_registry.h"
#include "string_host.h"

#include <gtest/gtest.h>

using namespace pelmark;

namespace {

// The built-in model with the menu id mnuAMC100k; every test here that uses it expects the lookup
// to succeed.
const Model &amc100k()
{
    return *findModel(u"mnuAMC100k");
}

// Joins n copies of s, so n = 0 gives an empty string; the tests use it to spell out runs of the
// same token, such as 032_.
std::u16string repeat(std::u16string_view s, std::size_t n)
{
    std::u16string out;
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// The run replaces the document with the heading, the cliche echoed as typed, one code line per
// printed line and a closing marker. It then rewrites the cliche itself centred, with each line
// ending in CR LF.
TEST(runConversion, WorkedExample)
{
    StringConversionHost host;
    host.cliche = u"МАГАЗИН\r\nСпасибо!";
    // The document holds old text so that the test shows the listing replaces it rather than
    // appending to it.
    host.document = u"an earlier listing";
    EXPECT_EQ(runConversion(amc100k(), host), LayoutOutcome::LaidOut);
    EXPECT_EQ(host.document, u"Код для АМС100К\r\n"
                             u"МАГАЗИН\r\n"
                             u"Спасибо!\r\n"
                             u"строка: 001_032_032_032_032_032_204_192_195_192_199_200_205_\r\n"
                             u"строка: 001_032_032_032_032_032_209_239_224_241_232_225_238_033_\r\n"
                             u"строка: 001_");
    // Both the 7-letter line and the 8-character line get five leading spaces. Every space count
    // this model gives in this file fits floor((18 − length) / 2): (18 − 7) / 2 = 5, (18 − 8) / 2
    // = 5, (18 − 3) / 2 = 7.
    EXPECT_EQ(host.cliche, u"     МАГАЗИН\r\n     Спасибо!\r\n");
    EXPECT_TRUE(host.messages.empty());
}

// An empty cliche still yields one printed line of nine spaces, the same count as (18 − 0) / 2 =
// 9.
TEST(runConversion, EmptyClicheIsOneLineOfSpaces)
{
    StringConversionHost host;
    runConversion(amc100k(), host);
    EXPECT_EQ(host.document,
              u"Код для АМС100К\r\n\r\nстрока: 001_" + repeat(u"032_", 9) + u"\r\nстрока: 001_");
}

// The first run leaves "     МАГАЗИН\r\n" in the cliche. The second run centres that 12-character
// line again, adding 3 spaces for 8 in all. The trailing CR LF now gives a second, empty line,
// which is coded as nine spaces.
TEST(runConversion, SecondRunEchoesTheCentredText)
{
    StringConversionHost host;
    host.cliche = u"МАГАЗИН";
    runConversion(amc100k(), host);
    runConversion(amc100k(), host);
    EXPECT_EQ(host.document, u"Код для АМС100К\r\n     МАГАЗИН\r\n\r\nстрока: 001_" + repeat(u"032_", 8) +
                                 u"204_192_195_192_199_200_205_\r\nстрока: 001_" + repeat(u"032_", 9) +
                                 u"\r\nстрока: 001_");
}

// A line too long for the model stops the layout. The listing keeps its heading, its echo and one
// bare marker, the cliche stays as it was, and exactly one message is raised.
TEST(runConversion, RejectedTextKeepsTheClicheAndWritesNoToken)
{
    StringConversionHost host;
    host.cliche = std::u16string(kInitialClicheText);
    EXPECT_EQ(runConversion(*findModel(u"mnuOKAPK"), host), LayoutOutcome::Rejected);
    EXPECT_EQ(host.document, u"Код для ОКА ПК\r\n  Окно для ввода текста клише\r\n\r\nстрока: ");
    EXPECT_EQ(host.cliche, kInitialClicheText);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages.front(), kLineTooLongMessage);
}

// With hasDocument false the document is never written, yet the cliche is still centred in place
// and a rejection still raises its message.
TEST(runConversion, WithoutADocumentStillLaysOut)
{
    StringConversionHost host;
    host.hasDocument = false;
    host.cliche = u"ABC";
    runConversion(amc100k(), host);
    EXPECT_TRUE(host.document.empty());
    EXPECT_EQ(host.cliche, u"       ABC\r\n");

    // Thirty characters do not fit this model's line, so the layout is rejected.
    host.cliche = std::u16string(30, u'x');
    EXPECT_EQ(runConversion(amc100k(), host), LayoutOutcome::Rejected);
    EXPECT_TRUE(host.document.empty());
    EXPECT_EQ(host.messages.size(), 1u);
}

// More than 100 lines make the run Abandoned. There is no centring and no width check, so the
// 30-character line passes, and every typed character is coded in place. This model's marker
// carries no 001_.
TEST(runConversion, MoreThanHundredLinesAreCodedAsTyped)
{
    // A long line, a lone LF and a closing CR LF: each CR gives CR LF, each LF a marker.
    std::u16string text = std::u16string(30, u'x') + u"\r\n";
    for (int i = 0; i < 100; ++i)
        text += u"a\r\n";
    text += u"b\nc";
    StringConversionHost host;
    host.cliche = text;
    EXPECT_EQ(runConversion(*findModel(u"mnuWab04RK"), host), LayoutOutcome::Abandoned);
    std::u16string expected =
        u"Код для WAB 04RK\r\n" + text + u"\r\nстрока: " + repeat(u"120_", 30) + u"\r\nстрока: ";
    for (int i = 0; i < 100; ++i)
        expected += u"097_\r\nстрока: ";
    // The LF between b and c gives a bare marker with no CR LF before it. Nothing follows c's
    // token, because c ends the text and no closing marker is added.
    expected += u"098_строка: 099_";
    EXPECT_EQ(host.document, expected);
    // Abandoning leaves the cliche untouched and raises no message.
    EXPECT_EQ(host.cliche, text);
    EXPECT_TRUE(host.messages.empty());
}

// This model codes "касса" with the tokens of the capitals, while the echo and the rewritten
// cliche keep the small letters. Its tokens have no leading zeros, and nine spaces before 5
// letters show a wider line than the model above.
TEST(runConversion, UpperCasingModelsCodeSmallLettersAsCapitals)
{
    StringConversionHost small, capital;
    small.cliche = u"касса";
    capital.cliche = u"КАССА";
    const Model &ladoga = *findModel(u"Ладога Ф/К");
    runConversion(ladoga, small);
    runConversion(ladoga, capital);
    EXPECT_NE(small.document, capital.document); // the echo shows what was typed
    EXPECT_EQ(small.cliche, u"         касса\r\n");
    EXPECT_NE(small.document.find(u"строка: 32_32_32_32_32_32_32_32_32_138_128_145_145_128_\r\n"),
              std::u16string::npos);
}

} // namespace
