#include "layout.h"

#include "conversion_host.h"

#include <algorithm>
#include <string>

namespace pelmark {

ClicheLines splitClicheLines(std::u16string_view text, std::size_t keep)
{
    ClicheLines split;
    split.lines.reserve(std::min<std::size_t>(keep, kMaxLayoutLines + 1));
    split.lines.emplace_back();
    for (char16_t c : text) {
        if (c == u'\r') {
            if (++split.count <= keep)
                split.lines.emplace_back();
        } else if (c != u'\n') {
            if (split.count > keep) {
                split.textBeyondKept = true;
                break;
            }
            split.lines.back() += c;
        }
    }
    return split;
}

LaidOutCliche layOut(std::u16string_view cliche, std::size_t width)
{
    const ClicheLines split = splitClicheLines(cliche, kMaxLayoutLines);
    // Text on line 101 or later gives up at once, before any line is tested.
    if (split.textBeyondKept)
        return {LayoutOutcome::Abandoned, {}};
    const std::vector<std::u16string> &lines = split.lines;
    if (std::any_of(lines.begin(), lines.end(),
                    [width](const std::u16string &line) { return line.size() > width; }))
        return {LayoutOutcome::Rejected, {}};
    if (split.count > kMaxLayoutLines)
        return {LayoutOutcome::Abandoned, {}};

    LaidOutCliche laidOut;
    laidOut.text.reserve(lines.size() * (width + 2));
    for (const std::u16string &line : lines) {
        laidOut.text.append(centringSpaces(line.size(), width), u' ');
        laidOut.text += line;
        laidOut.text += u"\r\n";
    }
    return laidOut;
}

LayoutOutcome layOutCliche(ConversionHost &host, std::size_t width)
{
    LaidOutCliche laidOut = layOut(host.clicheText(), width);
    if (laidOut.outcome == LayoutOutcome::Rejected) {
        // The text stays as typed, so the user can mend the one long line.
        host.showMessage(kLineTooLongMessage);
    } else if (laidOut.outcome == LayoutOutcome::LaidOut) {
        host.setScratchText(laidOut.text);
        host.setClicheText(host.scratchText());
        host.setScratchText({});
    }
    return laidOut.outcome;
}

} // namespace pelmark
