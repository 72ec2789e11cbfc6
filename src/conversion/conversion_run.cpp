#include "conversion_run.h"

#include "conversion_host.h"
#include "model_registry.h"
#include "simple_upper.h"

namespace pelmark {

void appendTokens(std::u16string &out, std::u16string_view text, const Model &model)
{
    // Most tokens are a few characters long; reserving avoids regrowing a large listing.
    out.reserve(out.size() + text.size() * 5 + model.marker.size());
    forEachToken(text, model, [&out](TokenKind, char16_t, std::u16string_view token) { out += token; });
}

std::u16string listingHead(const Model &model, std::u16string_view echo)
{
    std::u16string head;
    head.reserve(model.heading.size() + echo.size() + model.marker.size() + 4);
    head.append(model.heading).append(u"\r\n").append(echo).append(u"\r\n").append(model.marker);
    return head;
}

LayoutOutcome runConversion(const Model &model, ConversionHost &host)
{
    const std::u16string echo = host.clicheText();
    const bool hasTarget = host.findTargetDocument();
    if (hasTarget)
        host.setDocumentText(listingHead(model, echo));

    const LayoutOutcome outcome = layOutCliche(host, model.width);
    if (outcome == LayoutOutcome::Rejected || !hasTarget)
        return outcome;

    // The tokens go in with one write, which leaves the document as a write per token would.
    std::u16string listing = host.documentText();
    appendTokens(listing, host.clicheText(), model);
    host.setDocumentText(listing);
    return outcome;
}

} // namespace pelmark
