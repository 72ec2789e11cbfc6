/*
 * Turns a receipt preview into the problems that stop a cliche printing as typed, and words each
 * problem as a Russian message fragment. findProblems moves the preview's 0-based line indexes and
 * character positions to the 1-based numbers messages show, and keeps the layout outcome and width
 * alongside them. The describe functions build their wording piece by piece through joined, with
 * counts formatted by groupedNumber, and capitalized raises the first letter when a fragment opens
 * a line.
 */
#include "cliche_problems.h"

#include "simple_upper.h"

namespace pelmark {

std::u16string groupedNumber(std::size_t value)
{
    const std::string digits = std::to_string(value);
    std::u16string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes before each digit whose count of remaining digits is a multiple of three:
        // 1048570 has 7 digits, so spaces fall before index 1 (6 left) and index 4 (3 left),
        // giving «1 048 570».
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u' ';
        // to_string yields ASCII digits only, so widening each char to char16_t keeps its value.
        out += char16_t(digits[i]);
    }
    return out;
}

namespace {

// A character as a message shows it: a control character as its visible picture.
std::u16string shown(char16_t character)
{
    return withVisibleControls(std::u16string_view(&character, 1));
}

} // namespace

ClicheProblems findProblems(const ReceiptPreview &preview)
{
    ClicheProblems problems;
    problems.outcome = preview.outcome;
    problems.width = preview.width;
    for (std::size_t i = 0; i < preview.lines.size(); ++i) {
        const PreviewLine &line = preview.lines[i];
        // Only lines with a positive overflow are listed; both vectors keep the preview's line
        // order.
        if (line.overflow > 0)
            problems.overflows.push_back({i + 1, line.overflow});
        for (std::size_t position : line.uncoded)
            problems.missing.push_back({i + 1, position + 1, line.text[position]});
    }
    return problems;
}

// Joins the pieces of a message. (Written as one sum of a literal and strings, GCC 12 at -O3 warns
// of an overlapping copy that cannot happen.)
std::u16string joined(std::initializer_list<std::u16string_view> pieces)
{
    std::u16string out;
    for (std::u16string_view piece : pieces)
        out += piece;
    return out;
}

std::u16string describe(const LineOverflow &overflow, std::size_t width)
{
    return joined({u"строка ", groupedNumber(overflow.line), u" длиннее ширины ", groupedNumber(width),
                   u" на ", groupedNumber(overflow.by)});
}

std::u16string describe(const MissingCharacter &missing)
{
    // The character goes through shown, so a control character appears as its visible picture
    // inside the guillemets.
    return joined({u"«", shown(missing.character), u"» (строка ", groupedNumber(missing.line), u", позиция ",
                   groupedNumber(missing.column), u")"});
}

std::u16string describeCodedAsTyped()
{
    return joined({u"больше ", groupedNumber(kMaxLayoutLines),
                   u" строк: строки не проверены и не выровнены, коды даны для текста как есть"});
}

std::u16string describeMoreOverflows(std::size_t count)
{
    return joined({u"… и ещё ", groupedNumber(count), u" строк длиннее ширины"});
}

std::u16string describeMoreMissing(std::size_t count)
{
    return joined({u"… и ещё ", groupedNumber(count), u" символов нет в таблице кодов"});
}

std::u16string capitalized(std::u16string text)
{
    // Empty text comes back unchanged.
    if (!text.empty())
        text.front() = simpleUpper(text.front());
    return text;
}

} // namespace pelmark
