// The key-entry sheet as text, byte for byte against fixtures read over by hand.
#include "key_entry_sheet.h"
#include "model_registry.h"
#include "sheet_text.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace pelmark;

namespace {

std::string fixture(const std::string &name)
{
    std::ifstream file(std::string(PELMARK_SHEET_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::size_t columns(std::string_view utf8Line)
{
    return encoding::decodeText(std::string(utf8Line)).size();
}

TEST(SheetText, MatchesItsFixturesByteForByte)
{
    const struct {
        const char *model;
        std::u16string cliche;
        const char *fixture;
    } cases[] = {
        // 16 wide, capitals: small letters print and code as capitals.
        {"mnuEKR2102", u"Магазин\r\n\"Ёлочка\"\r\nспасибо!", "ekr2102-capitals.txt"},
        // 24 wide, a character the chart lacks.
        {"mnuShtrihmK", u"ООО \"Ромашка\"\r\nЧек №5", "shtrih-uncoded.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        const Model &model = *findModel(encoding::decodeText(c.model));
        const std::string text = sheet::sheetText(keyEntrySheet(c.cliche, model), model, u"11.12.2026");
        EXPECT_EQ(text, fixture(c.fixture));
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(columns(line), 80u) << line;
    }
}

TEST(SheetText, WrapsLongLinesWithinEightyColumns)
{
    // More than a hundred lines are coded as typed, so one line may be long and its cells wrap.
    std::u16string cliche(300, u'Ж');
    for (int i = 0; i < 100; ++i)
        cliche += u"\r\nx";
    const Model &model = *findModel(u"mnuOKAPK");
    const std::string text = sheet::sheetText(keyEntrySheet(cliche, model), model, u"11.12.2026");
    std::istringstream lines(text);
    std::size_t rows = 0;
    for (std::string line; std::getline(lines, line); ++rows)
        ASSERT_LE(columns(line), 80u) << line;
    EXPECT_GT(rows, 300u);
    EXPECT_NE(text.find("С3/8_"), std::string::npos); // Ж
    EXPECT_NE(text.find("Текст длиннее 100 строк"), std::string::npos);
}

} // namespace
