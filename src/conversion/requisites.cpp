/*
 * Scans a cliche for tax and registration labels and checks the number after each one. splitLines
 * cuts the text into views, and checkRequisites walks each line with labelAt. At each label,
 * Scanner::label finds the number, possibly on the next line, and passes it through fault, which
 * tests length, characters and check digits. Every failure becomes a RequisiteProblem with a
 * 1-based line and column.
 */
#include "requisites.h"

#include "cliche_problems.h"
#include "simple_upper.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace pelmark {
namespace {

enum class Kind { Inn, Kpp, Ogrn, Ogrnip };

struct Label {
    std::u16string_view name;
    Kind kind;
};

// The longer first, so «ОГРНИП» is not read as «ОГРН».
constexpr std::array<Label, 4> kLabels{{
    {u"ОГРНИП", Kind::Ogrnip},
    {u"ОГРН", Kind::Ogrn},
    {u"ИНН", Kind::Inn},
    {u"КПП", Kind::Kpp},
}};

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isLetter(char16_t c)
{
    // Covers ASCII Latin letters and the whole basic Cyrillic block U+0400–U+04FF.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0x0400 && c <= 0x04FF);
}

bool isSeparator(char16_t c)
{
    // Separators may stand between a label and its number, for example «ИНН: № 770…»; the set
    // includes the no-break space and the period.
    return c == u' ' || c == u'\t' || c == u':' || c == u'№' || c == 0x00A0 || c == u'.';
}

// A CR LF pair counts as one break. Text that ends with a break yields an empty last line, and
// empty text yields one empty line.
std::vector<std::u16string_view> splitLines(std::u16string_view text)
{
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The label that starts at `at` as a word of its own, if any.
std::optional<Label> labelAt(std::u16string_view line, std::size_t at)
{
    // A label must start a word, so the «ИНН» inside «ХИНН» or «5ИНН» is skipped.
    if (at > 0 && (isLetter(line[at - 1]) || isDigit(line[at - 1])))
        return std::nullopt;
    for (const Label &label : kLabels) {
        // `at` never exceeds the line's size here: the scan loop keeps it below, and the pair
        // check passes at most the size itself. The subtraction cannot wrap.
        if (line.size() - at < label.name.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < label.name.size() && same; ++i)
            same = simpleUpper(line[at + i]) == label.name[i];
        const std::size_t end = at + label.name.size();
        // Only a following letter disqualifies a match, so «ИНН7707083893» is still read as a
        // label.
        if (same && (end == line.size() || !isLetter(line[end])))
            return label;
    }
    return std::nullopt;
}

// «8 знаков», «1 знак», «3 знака».
std::u16string characters(std::size_t count)
{
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    // Russian plurals: 12 ends in 11–14, so it takes «знаков»; 21 ends in 1, so «знак»; 3 takes
    // «знака»; 0 or 5–9 take «знаков».
    const char16_t *word = (lastTwo >= 11 && lastTwo <= 14) || last == 0 || last >= 5 ? u" знаков"
                           : last == 1                                                ? u" знак"
                                                                                      : u" знака";
    return joined({groupedNumber(count), word});
}

int digitAt(std::u16string_view number, std::size_t i)
{
    // This assumes a decimal digit. fault reaches it only after confirming the number is all
    // digits.
    return number[i] - u'0';
}

// The check digit of the weighted sum of the first weights.size() digits, as the tax service
// computes it.
int weightedCheck(std::u16string_view number, std::span<const int> weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += weights[i] * digitAt(number, i);
    // A remainder of 10 becomes 0. For 7707083894 the sum is 267, 267 % 11 gives 3, so 3 is
    // expected rather than 4.
    return sum % 11 % 10;
}

// The check digit of a registration number: its leading digits modulo `modulus`, then modulo 10.
int remainderCheck(std::u16string_view number, int modulus)
{
    // At most 14 leading digits are read (ОГРНИП), so the value stays below 10^14 and fits easily
    // in 64 bits.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i + 1 < number.size(); ++i)
        value = value * 10 + std::uint64_t(digitAt(number, i));
    return int(value % std::uint64_t(modulus) % 10);
}

std::u16string wrongDigits(std::u16string expected)
{
    // One expected digit takes the singular wording; two take the plural.
    return expected.size() == 1 ? joined({u"неверная контрольная цифра (ожидалась ", expected, u")"})
                                : joined({u"неверные контрольные цифры (ожидались ", expected, u")"});
}

// What is wrong with `number` as a number of `kind`; empty when nothing is.
std::u16string fault(Kind kind, std::u16string_view number)
{
    const bool allDigits = std::all_of(number.begin(), number.end(), isDigit);
    if (kind == Kind::Kpp) {
        // КПП has no check digit. Only its length of 9 and its characters are tested, and the
        // fifth and sixth may be digits or capital Latin letters.
        if (number.size() != 9)
            return joined({characters(number.size()), u" вместо 9"});
        const auto reasonOrDigit = [](char16_t c) { return isDigit(c) || (c >= u'A' && c <= u'Z'); };
        for (std::size_t i = 0; i < 9; ++i) {
            if (i == 4 || i == 5 ? !reasonOrDigit(number[i]) : !isDigit(number[i]))
                return u"нужны 4 цифры, 2 цифры или заглавные латинские буквы и 3 цифры";
        }
        return {};
    }
    // The 10 for ИНН goes unused, because ИНН accepts 10 or 12 and is checked separately below.
    const std::size_t wanted = kind == Kind::Ogrn ? 13 : kind == Kind::Ogrnip ? 15 : 10;
    if (!allDigits) {
        // A non-digit must exist because allDigits is false. Tokens hold only digits and letters,
        // so it is the first letter.
        const auto letter =
            std::find_if(number.begin(), number.end(), [](char16_t c) { return !isDigit(c); });
        return joined({u"в номере буква «", std::u16string_view(&*letter, 1), u"»"});
    }
    if (kind == Kind::Inn && number.size() != 10 && number.size() != 12)
        return joined({characters(number.size()), u" вместо 10 или 12"});
    if (kind != Kind::Inn && number.size() != wanted)
        return joined({characters(number.size()), u" вместо ", groupedNumber(wanted)});
    const auto digit = [](int d) { return std::u16string(1, char16_t(u'0' + d)); };
    const auto digits = [](int first, int second) {
        return std::u16string{char16_t(u'0' + first), char16_t(u'0' + second)};
    };
    if (kind == Kind::Ogrn || kind == Kind::Ogrnip) {
        // ОГРН takes its first 12 digits modulo 11; ОГРНИП takes its first 14 modulo 13.
        const int expected = remainderCheck(number, kind == Kind::Ogrn ? 11 : 13);
        return expected == digitAt(number, number.size() - 1) ? std::u16string()
                                                              : wrongDigits(digit(expected));
    }
    if (number.size() == 10) {
        static constexpr std::array<int, 9> kWeights{2, 4, 10, 3, 5, 9, 4, 6, 8};
        const int expected = weightedCheck(number, kWeights);
        return expected == digitAt(number, 9) ? std::u16string() : wrongDigits(digit(expected));
    }
    // A 12-digit ИНН has two check digits, at positions 10 and 11.
    static constexpr std::array<int, 10> kFirst{7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    static constexpr std::array<int, 11> kSecond{3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    const int first = weightedCheck(number, kFirst);
    std::u16string corrected(number);
    // The second digit is computed as if the first were right. A wrong first digit therefore
    // reports both expected digits, which gives the user a consistent pair.
    corrected[10] = char16_t(u'0' + first);
    const int second = weightedCheck(corrected, kSecond);
    if (first != digitAt(number, 10))
        return wrongDigits(digits(first, second));
    return second == digitAt(number, 11) ? std::u16string() : wrongDigits(digit(second));
}

// Holds the cliche's lines and collects problems as the labels are visited in order.
struct Scanner {
    std::vector<std::u16string_view> lines;
    std::vector<RequisiteProblem> problems;

    // The number at or after (line, at): skips separators, and from a label that ends its line
    // to the start of the next. Returns its line and its first column (0-based), or nothing.
    std::optional<std::pair<std::size_t, std::size_t>> numberAfter(std::size_t line, std::size_t at) const
    {
        // The number may cross one line break, and only when nothing but separators follows the
        // label. A character such as «-» or «/» before the number ends the search.
        const auto skip = [this](std::size_t l, std::size_t i) {
            while (i < lines[l].size() && isSeparator(lines[l][i]))
                ++i;
            return i;
        };
        std::size_t i = skip(line, at);
        if (i == lines[line].size()) {
            if (line + 1 == lines.size())
                return std::nullopt;
            ++line;
            i = skip(line, 0);
        }
        // Letters are accepted so that «ИНН ООО» reaches check, which ignores it, while «77О7…» is
        // reported as holding a letter.
        if (i == lines[line].size() || !(isDigit(lines[line][i]) || isLetter(lines[line][i])))
            return std::nullopt;
        return std::pair{line, i};
    }

    static std::size_t tokenEnd(std::u16string_view line, std::size_t at)
    {
        while (at < line.size() && (isDigit(line[at]) || isLetter(line[at])))
            ++at;
        return at;
    }

    void check(Kind kind, std::u16string_view name, std::size_t line, std::size_t at, std::size_t end)
    {
        const std::u16string_view number = lines[line].substr(at, end - at);
        // A word after the label is no number: only what holds a digit is checked.
        if (std::none_of(number.begin(), number.end(), isDigit))
            return;
        const std::u16string what = fault(kind, number);
        if (what.empty())
            return;
        // Length messages leave out the number, as in «ИНН: 8 знаков вместо 10 или 12». Other
        // messages quote it, as in «ИНН 7707083894: …».
        const bool lengthOnly = what.find(u" вместо ") != std::u16string::npos;
        problems.push_back({line + 1, at + 1, end - at,
                            joined({name, lengthOnly ? u"" : u" ", lengthOnly ? u"" : number, u": ", what})});
    }

    // Checks what follows the label at (line, at); returns where scanning goes on in that line.
    std::size_t label(const Label &found, std::size_t line, std::size_t at)
    {
        std::size_t after = at + found.name.size();
        std::optional<Label> second;
        // The pair is taken only when «/» directly follows ИНН and a КПП label follows the slash.
        // Any other label there, as in «ИНН/ОГРН», is dropped from the pair and found later as a
        // label of its own.
        if (found.kind == Kind::Inn && after < lines[line].size() && lines[line][after] == u'/')
            second = labelAt(lines[line], after + 1);
        if (second && second->kind == Kind::Kpp)
            after += 1 + second->name.size();
        else
            second.reset();
        const auto number = numberAfter(line, after);
        if (!number)
            return after;
        const auto [numberLine, start] = *number;
        const std::u16string_view text = lines[numberLine];
        std::size_t end = tokenEnd(text, start);
        check(found.kind, found.name, numberLine, start, end);
        // The КПП number is read only when «/» directly follows the ИНН number. An empty or
        // letter-only token after it is ignored by check.
        if (second && end < text.size() && text[end] == u'/') {
            const std::size_t kppEnd = tokenEnd(text, end + 1);
            check(Kind::Kpp, second->name, numberLine, end + 1, kppEnd);
            end = kppEnd;
        }
        // When the number was on the next line, the rest of this line is skipped. The outer loop
        // still scans the number's line from its start.
        return numberLine == line ? end : lines[line].size();
    }
};

} // namespace

std::u16string RequisiteProblem::described() const
{
    return joined({u"строка ", groupedNumber(line), u", позиция ", groupedNumber(column), u": ", text});
}

std::vector<RequisiteProblem> checkRequisites(std::u16string_view cliche)
{
    Scanner scanner{splitLines(cliche), {}};
    for (std::size_t line = 0; line < scanner.lines.size(); ++line) {
        // Each step moves forward: label() returns at least the position past the label, so the
        // loop always ends.
        for (std::size_t at = 0; at < scanner.lines[line].size();) {
            if (const std::optional<Label> found = labelAt(scanner.lines[line], at))
                at = scanner.label(*found, line, at);
            else
                ++at;
        }
    }
    return std::move(scanner.problems);
}

} // namespace pelmark
