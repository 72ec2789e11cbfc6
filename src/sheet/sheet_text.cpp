/*
 * Builds a plain-text version of the key-entry sheet in UTF-8. It holds a header with model and
 * date, then for each receipt line its number, the printed line framed to the model's width, an
 * optional marker, and aligned rows of position, character and code. A list of uncoded characters
 * follows each line. All text is assembled as UTF-16 and converted once at the end.
 */
#include "sheet_text.h"

#include "cliche_problems.h"
#include "model_registry.h"
#include "text_encoding.h"

#include <algorithm>

namespace pelmark::sheet {
namespace {

constexpr std::size_t kPageWidth = 80;
constexpr std::u16string_view kIndent = u"  ";
constexpr std::size_t kLabelWidth = 6; // "поз.", "знак", "код" and a space or two

std::u16string number(std::size_t value)
{
    const std::string digits = std::to_string(value);
    // The decimal digits are ASCII, so widening each char gives the same digits in UTF-16.
    return std::u16string(digits.begin(), digits.end());
}

std::u16string padded(std::u16string text, std::size_t width)
{
    // Only pads: text already at or past the width is returned unchanged, not cut.
    if (text.size() < width)
        text.append(width - text.size(), u' ');
    return text;
}

void trimRight(std::u16string &line)
{
    // For an all-space row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row
    // is erased.
    line.erase(line.find_last_not_of(u' ') + 1);
}

// The cells of one receipt line in rows of columns that fit the page: position, character, code.
void appendCells(std::u16string &out, const SheetLine &line)
{
    std::size_t column = 1;
    for (const SheetCell &cell : line.cells)
        column = std::max({column, cell.token.size(), number(cell.position).size()});
    column += 1;
    // The width left after the two-space indent and the six-character labels is 72: with a
    // 4-character column, 18 cells fit per row. At least one cell per row, even when a token is
    // wider than the page.
    const std::size_t perRow = std::max<std::size_t>(1, (kPageWidth - kIndent.size() - kLabelWidth) / column);
    for (std::size_t first = 0; first < line.cells.size(); first += perRow) {
        const std::size_t last = std::min(line.cells.size(), first + perRow);
        // Each chunk of cells gets its own three labelled rows: position, character, code.
        std::u16string rows[3] = {padded(u"поз.", kLabelWidth), padded(u"знак", kLabelWidth),
                                  padded(u"код", kLabelWidth)};
        for (std::size_t i = first; i < last; ++i) {
            const SheetCell &cell = line.cells[i];
            rows[0] += padded(number(cell.position), column);
            rows[1] += padded(std::u16string(1, shownCharacter(cell.character)), column);
            rows[2] += padded(cell.token, column);
        }
        for (std::u16string &row : rows) {
            trimRight(row);
            out.append(kIndent).append(row).append(u"\n");
        }
    }
}

void appendUncoded(std::u16string &out, const SheetLine &line)
{
    std::u16string list;
    for (const SheetCell &cell : line.cells) {
        if (!cell.uncoded)
            continue;
        // In the words the preview and the converter use, placed in the printed line.
        list.append(list.empty() ? u"" : u", ").append(u"«").append(1, cell.character).append(u"» (позиция ");
        list.append(number(cell.position)).append(u")");
    }
    if (!list.empty())
        out.append(kIndent).append(kMissingCharacters).append(u": ").append(list).append(u"\n");
}

} // namespace

char16_t shownCharacter(char16_t character)
{
    return character == u' ' ? kShownSpace : character == u'\n' ? kShownLineFeed : character;
}

std::string sheetText(const KeyEntrySheet &sheet, const Model &model, std::u16string_view date)
{
    std::u16string out;
    out.append(kTitle).append(u"\n");
    out.append(u"Модель: ").append(model.caption).append(u", ширина строки ").append(number(model.width));
    out.append(u", маркер «").append(model.marker).append(u"»\n");
    out.append(u"Дата: ").append(date).append(u"\n");
    if (sheet.outcome == LayoutOutcome::Abandoned)
        out.append(u"Текст длиннее 100 строк: строки не выровнены, коды даны для текста как есть.\n");
    const std::u16string total = number(sheet.lines.size());
    for (const SheetLine &line : sheet.lines) {
        out.append(u"\nСтрока ").append(number(line.number)).append(u" из ").append(total).append(u"  |");
        // A line longer than the tape (only in a text coded as typed) shows as far as the tape goes.
        out.append(padded(line.printed.substr(0, model.width), model.width)).append(u"|");
        // An ellipsis after the closing bar marks a printed line cut to the model's width.
        out.append(line.printed.size() > model.width ? u"…\n" : u"\n");
        if (!line.marker.empty())
            out.append(kIndent).append(u"маркер: ").append(line.marker).append(u"\n");
        appendCells(out, line);
        appendUncoded(out, line);
    }
    if (!sheet.closingMarker.empty())
        out.append(u"\n").append(kEnd).append(u": ").append(sheet.closingMarker).append(u"\n");
    // The output is converted once, from the whole UTF-16 text to UTF-8.
    return encoding::toUtf8(out);
}

} // namespace pelmark::sheet
