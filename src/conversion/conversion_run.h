#pragma once

#include "layout.h"

#include <string>
#include <string_view>

namespace pelmark {

class ConversionHost;
struct Model;

// Written for a character that the model's chart has no rule for.
inline constexpr std::u16string_view kFallbackToken = u"rus?_";

// Converts the cliche text into the listing for `model` in the host's target document: the
// heading, the text as typed and, after the layout, one token per character. Returns how the
// layout ended; after a rejection no token is written.
LayoutOutcome runConversion(const Model &model, ConversionHost &host);

// The listing's opening: the heading, the cliche as typed and the first line's marker; the
// tokens of the laid-out cliche follow it.
std::u16string listingHead(const Model &model, std::u16string_view echo);

// What the listing writes for each character of a coded text, in order.
enum class TokenKind {
    LineEnd, // a CR: the listing's line ends (CR LF)
    Marker,  // an LF: the model's line marker
    Code,    // the chart's token for the character
    Fallback // the chart has no rule for the character: kFallbackToken
};

// Calls `emit(kind, character, token)` for every character of `text`, with the character as the
// chart looks it up (upper-cased on models that code capitals) and what the listing writes for it.
template <typename Emit> void forEachToken(std::u16string_view text, const Model &model, Emit &&emit);

// Appends to `out` the tokens of every character of `text`: CR LF for a CR, the marker for an
// LF, otherwise the chart's token or the fallback.
void appendTokens(std::u16string &out, std::u16string_view text, const Model &model);

} // namespace pelmark

#include "model.h"
#include "simple_upper.h"

template <typename Emit> void pelmark::forEachToken(std::u16string_view text, const Model &model, Emit &&emit)
{
    const CodeTable &table = model.table();
    for (char16_t c : text) {
        if (model.upperCase)
            c = simpleUpper(c);
        if (c == u'\r') {
            emit(TokenKind::LineEnd, c, std::u16string_view(u"\r\n"));
        } else if (c == u'\n') {
            emit(TokenKind::Marker, c, model.marker);
        } else {
            const std::u16string_view token = table.lookup(c);
            if (token.empty())
                emit(TokenKind::Fallback, c, kFallbackToken);
            else
                emit(TokenKind::Code, c, token);
        }
    }
}
