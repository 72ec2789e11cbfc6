#include "key_entry_sheet.h"

#include "conversion_run.h"
#include "model_registry.h"

namespace pelmark {

KeyEntrySheet keyEntrySheet(std::u16string_view cliche, const Model &model)
{
    // The layout itself: what it leaves is the text a conversion codes; over 100 lines, the text
    // as typed.
    const LaidOutCliche laidOut = layOut(cliche, model.width);
    KeyEntrySheet sheet;
    sheet.outcome = laidOut.outcome;
    if (!sheet.available())
        return sheet;
    const std::u16string_view coded =
        laidOut.outcome == LayoutOutcome::LaidOut ? std::u16string_view(laidOut.text) : cliche;

    // The listing's first code line opens with the marker that ends its heading.
    sheet.lines.emplace_back();
    sheet.lines.back().marker = model.marker;
    forEachToken(coded, model, [&](TokenKind kind, char16_t character, std::u16string_view token) {
        SheetLine &line = sheet.lines.back();
        switch (kind) {
        case TokenKind::LineEnd: sheet.lines.emplace_back(); break;
        case TokenKind::Marker:
            // A line end's LF opens the next code line; an LF inside a line is keyed where it stands.
            if (line.cells.empty() && line.marker.empty()) {
                line.marker = token;
                break;
            }
            [[fallthrough]];
        case TokenKind::Code:
        case TokenKind::Fallback:
            line.printed += character == u'\n' ? u' ' : character;
            line.cells.push_back(
                {line.cells.size() + 1, character, std::u16string(token), kind == TokenKind::Fallback});
            break;
        }
    });

    // The last code line, a bare marker after the last line end, closes the listing.
    const SheetLine &last = sheet.lines.back();
    if (sheet.lines.size() > 1 && last.cells.empty() && !last.marker.empty()) {
        sheet.closingMarker = last.marker;
        sheet.lines.pop_back();
    }
    for (std::size_t i = 0; i < sheet.lines.size(); ++i)
        sheet.lines[i].number = i + 1;
    return sheet;
}

} // namespace pelmark
