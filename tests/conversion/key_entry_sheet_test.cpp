// The key-entry sheet against the listing: for every model and text, the sheet's lines are the
// listing's code lines, marker and tokens, one cell per printed character.
#include "conversion_run.h"
#include "key_entry_sheet.h"
#include "model_registry.h"
#include "string_host.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace pelmark;

namespace {

// Appends CR LF after every copy, so the text always ends in CR LF and 101 copies give 101 line
// ends.
std::u16string lines(int count, std::u16string_view line)
{
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text.append(line).append(u"\r\n");
    return text;
}

// The listing's code lines as the sheet gives them, joined as the listing joins them.
std::u16string codeLinesOf(const KeyEntrySheet &sheet)
{
    // Rebuilds only the code part of the listing from the sheet, so that it can be compared byte
    // for byte with a real run.
    std::u16string out;
    for (const SheetLine &line : sheet.lines) {
        // Lines are numbered from 1, so CR LF goes before every line but the first, as the listing
        // separates its code lines.
        if (line.number > 1)
            out += u"\r\n";
        out += line.marker;
        for (const SheetCell &cell : line.cells)
            out += cell.token;
    }
    // A model with no closing marker adds nothing after the last line.
    if (!sheet.closingMarker.empty())
        out.append(u"\r\n").append(sheet.closingMarker);
    return out;
}

// For every catalogue model and each text, the sheet must report the same outcome as a real run.
// When the sheet is available, the opening plus codeLinesOf must rebuild the listing exactly.
TEST(KeyEntrySheet, EveryLineIsACodeLineOfTheListingOnEveryModel)
{
    const struct {
        const char *what;
        std::u16string text;
    } texts[] = {
        {"two lines that fit", u"МАГАЗИН\r\nСпасибо!"},
        {"empty lines", u"\r\nA\r\n\r\nB\r\n"},
        {"nothing at all", u""},
        {"small letters", u"чек и сдача"},
        {"characters some charts lack", u"№ «Ёлка» @ & ~"},
        {"a line too long for every model", std::u16string(27, u'Ж')},
        {"more than 100 lines, coded as typed", lines(101, u"ёж")},
        {"coded as typed with odd line ends", lines(101, u"x") + u"a\nb\rc"},
    };
    for (const Model &model : modelCatalogue()) {
        for (const auto &t : texts) {
            SCOPED_TRACE(std::string(model.id) + ": " + t.what);
            StringConversionHost host;
            host.cliche = t.text;
            const LayoutOutcome outcome = runConversion(model, host);
            const KeyEntrySheet sheet = keyEntrySheet(t.text, model);
            EXPECT_EQ(sheet.outcome, outcome);
            // In every case here the listing opens with the heading, CR LF, the text exactly as
            // typed and another CR LF, whatever the outcome.
            const std::u16string opening = std::u16string(model.heading) + u"\r\n" + t.text + u"\r\n";
            // An unavailable sheet has no lines, and the listing then ends on the model's bare
            // marker right after the echo.
            if (!sheet.available()) {
                EXPECT_TRUE(sheet.lines.empty());
                EXPECT_EQ(host.document, opening + std::u16string(model.marker));
                continue;
            }
            // Both sides are turned into UTF-8 so that a mismatch prints readable text.
            EXPECT_EQ(encoding::toUtf8(opening + codeLinesOf(sheet)), encoding::toUtf8(host.document));
            for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
                const SheetLine &line = sheet.lines[i];
                // Line numbers and cell positions both count from 1. Each line has one cell per
                // printed character, and a cell is uncoded exactly when its token is the fallback
                // token.
                EXPECT_EQ(line.number, i + 1);
                ASSERT_EQ(line.printed.size(), line.cells.size());
                for (std::size_t c = 0; c < line.cells.size(); ++c) {
                    const SheetCell &cell = line.cells[c];
                    EXPECT_EQ(cell.position, c + 1);
                    EXPECT_EQ(cell.uncoded, cell.token == kFallbackToken);
                    // A lone LF inside a line coded as typed gets a cell of its own, but its
                    // character is not compared with the printed text.
                    if (cell.character != u'\n') {
                        EXPECT_EQ(line.printed[c], cell.character);
                    }
                }
            }
        }
    }
}

TEST(KeyEntrySheet, ShowsTheReceiptAsPrintedWithItsClosingMarker)
{
    // This model upper-cases, so "чек №1" prints as six characters after five spaces, 11 cells in
    // all. Index 5 holds the first letter, and № at index 9, position 10, has no token in this
    // chart.
    const KeyEntrySheet sheet = keyEntrySheet(u"чек №1", *findModel(u"mnuEKR2102"));
    ASSERT_EQ(sheet.lines.size(), 1u);
    const SheetLine &line = sheet.lines.front();
    EXPECT_EQ(line.printed, u"     ЧЕК №1"); // centred by leading spaces alone
    EXPECT_EQ(line.marker, u"строка: ");
    ASSERT_EQ(line.cells.size(), 11u);
    EXPECT_EQ(line.cells[5].character, u'Ч');
    EXPECT_FALSE(line.cells[5].uncoded);
    EXPECT_EQ(line.cells[9].character, u'№');
    EXPECT_TRUE(line.cells[9].uncoded);
    EXPECT_EQ(line.cells[9].position, 10u);
    EXPECT_EQ(sheet.closingMarker, u"строка: ");

    // Two short lines give two sheet lines. The closing marker keeps this model's 001_, as the
    // last line of its listing shows.
    const KeyEntrySheet amc = keyEntrySheet(u"A\r\nB", *findModel(u"mnuAMC100k"));
    EXPECT_EQ(amc.lines.size(), 2u);
    EXPECT_EQ(amc.closingMarker, u"строка: 001_");
}

} // namespace
