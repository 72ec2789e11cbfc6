/*
 * Splits a cliche into lines at CRs, decides whether it is laid out, rejected or abandoned, and
 * builds the centred text. splitClicheLines feeds layoutOutcome; layOut joins both without a host;
 * layOutCliche applies the result to the host's cliche text or shows the message.
 */
#include "layout.h"

#include "conversion_host.h"

#include <algorithm>
#include <string>

namespace pelmark {

ClicheLines splitClicheLines(std::u16string_view text, std::size_t keep)
{
    ClicheLines split;
    // The cap keeps the default unlimited `keep` from reserving a huge vector.
    split.lines.reserve(std::min<std::size_t>(keep, kMaxLayoutLines + 1));
    split.lines.emplace_back();
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            // Only a CR starts a line and an LF is dropped: "A\r\nB" gives lines "A" and "B". Past
            // `keep`, lines are still counted but no longer stored.
            if (c == u'\r' && ++split.count <= keep)
                split.lines.emplace_back();
            ++i;
            continue;
        }
        // Line breaks alone past the kept lines never set this; only another character does.
        if (split.count > keep) {
            split.textBeyondKept = true;
            break;
        }
        // A run of the line's characters at once: a keystroke's preview splits the text often.
        std::size_t end = i;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        split.lines.back().append(text.substr(i, end - i));
        i = end;
    }
    return split;
}

LayoutOutcome layoutOutcome(const ClicheLines &split, std::size_t width)
{
    // Text on line 101 or later gives up at once, before any line is tested.
    const std::size_t kept = std::min(split.lines.size(), kMaxLayoutLines);
    if (split.textBeyondKept || std::any_of(split.lines.begin() + std::ptrdiff_t(kept), split.lines.end(),
                                            [](const std::u16string &line) { return !line.empty(); }))
        return LayoutOutcome::Abandoned;
    if (std::any_of(split.lines.begin(), split.lines.begin() + std::ptrdiff_t(kept),
                    [width](const std::u16string &line) { return line.size() > width; }))
        return LayoutOutcome::Rejected;
    // Blank lines past the 100th still abandon, but only after the width test passed.
    if (split.count > kMaxLayoutLines)
        return LayoutOutcome::Abandoned;
    return LayoutOutcome::LaidOut;
}

LaidOutCliche layOut(std::u16string_view cliche, std::size_t width)
{
    const ClicheLines split = splitClicheLines(cliche, kMaxLayoutLines);
    if (const LayoutOutcome outcome = layoutOutcome(split, width); outcome != LayoutOutcome::LaidOut)
        return {outcome, {}};
    const std::vector<std::u16string> &lines = split.lines;

    LaidOutCliche laidOut;
    // Each line needs at most `width` characters with its centring spaces, plus CR LF.
    laidOut.text.reserve(lines.size() * (width + 2));
    for (const std::u16string &line : lines) {
        // Width 16 and a 5-character line leave 11, so 5 spaces lead it.
        laidOut.text.append(centringSpaces(line.size(), width), u' ');
        laidOut.text += line;
        // The last line gets CR LF too, so the laid-out text always ends with one.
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
        // The laid-out text passes through the host's scratch text, which is emptied again once
        // the cliche text is set.
        host.setScratchText(laidOut.text);
        host.setClicheText(host.scratchText());
        host.setScratchText({});
    }
    // Abandoned leaves the host as it was, with no message.
    return laidOut.outcome;
}

} // namespace pelmark
