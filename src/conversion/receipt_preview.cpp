/*
 * Builds a line-by-line preview of a cliche on one model. The text is split with splitClicheLines,
 * and layoutOutcome decides whether lines are centred. forEachToken gives each line's printed
 * characters and marks the ones the chart cannot code. withVisibleControls stands apart: it swaps
 * control characters for their visible pictures.
 */
#include "receipt_preview.h"

#include "conversion_run.h"
#include "model_registry.h"

namespace pelmark {
namespace {

PreviewLine previewLine(std::u16string_view typed, const Model &model, bool centre)
{
    PreviewLine line;
    line.length = typed.size();
    // With a width of 32, a 35-character line gets overflow 3, and a 20-character line gets 0.
    line.overflow = typed.size() > model.width ? typed.size() - model.width : 0;
    // Only a line that fits is indented, and only when centring is on; a line that overflows stays
    // as typed.
    line.indent = centre && line.overflow == 0 ? centringSpaces(typed.size(), model.width) : 0;
    std::u16string padded;
    padded.reserve(line.indent + typed.size());
    padded.append(line.indent, u' ');
    padded += typed;
    // Each character as the conversion codes it: the same upper-casing and lookup.
    line.text.reserve(padded.size());
    forEachToken(padded, model, [&line](TokenKind kind, char16_t character, std::u16string_view) {
        // The recorded index is this character's own position in `text`, taken before it is
        // appended, and it counts the centring spaces too.
        if (kind == TokenKind::Fallback)
            line.uncoded.push_back(line.text.size());
        line.text += character;
    });
    return line;
}

} // namespace

ReceiptPreview previewReceipt(std::u16string_view cliche, const Model &model)
{
    return previewReceipt(splitClicheLines(cliche), model);
}

ReceiptPreview previewReceipt(const ClicheLines &split, const Model &model)
{
    ReceiptPreview preview{layoutOutcome(split, model.width), model.width, {}};
    // Every outcome but Abandoned centres the lines that fit, so a Rejected preview still centres
    // its short lines.
    const bool centre = preview.outcome != LayoutOutcome::Abandoned;
    preview.lines.reserve(split.lines.size());
    for (const std::u16string &typed : split.lines)
        preview.lines.push_back(previewLine(typed, model, centre));
    return preview;
}

std::u16string withVisibleControls(std::u16string_view text)
{
    std::u16string shown(text);
    for (char16_t &c : shown) {
        // A tab, 0x09, becomes U+2409 and an escape, 0x1B, becomes U+241B.
        if (c < 0x20)
            c = char16_t(0x2400 + c); // the Control Pictures block follows the C0 codes' order
        else if (c == 0x7F)
            c = u'\u2421';
    }
    return shown;
}

} // namespace pelmark
