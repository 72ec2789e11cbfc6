#include "lookalikes.h"

#include "model_registry.h"
#include "simple_upper.h"

#include <algorithm>
#include <array>

namespace pelmark {
namespace {

// The look-alikes, as data: a character, then what stands in for it, best first. Each keeps a
// header readable where the register cannot print the original (as character-set tools'
// transliteration tables do: «№» as "No", «Ё» as "Е", typographic quotes and dashes as plain ones).
// "No" needs one place more than «№»; where the line has none, "N" stands in.
constexpr std::array<Lookalike, 24> kLookalikes{{
    {u'№', u"No", u"N"},   {u'Ё', u"Е", {}},  {u'ё', u"е", {}},  {u'«', u"\"", {}},
    {u'»', u"\"", {}},     {u'„', u"\"", {}}, {u'“', u"\"", {}}, {u'”', u"\"", {}},
    {u'″', u"\"", {}},     {u'‘', u"'", {}},  {u'’', u"'", {}},  {u'‚', u",", {}},
    {u'′', u"'", {}},      {u'‹', u"<", {}},  {u'›', u">", {}},  {u'—', u"-", {}},
    {u'–', u"-", {}},      {u'‒', u"-", {}},  {u'−', u"-", {}},  {u'\u00A0', u" ", {}}, // no-break space
    {u'\u202F', u" ", {}}, // narrow no-break space
    {u'…', u"...", {}},    {u'×', u"x", {}},  {u'·', u".", {}},
}};

bool coded(char16_t c, const Model &model)
{
    return !model.table().lookup(model.upperCase ? simpleUpper(c) : c).empty();
}

bool allCoded(std::u16string_view text, const Model &model)
{
    return std::all_of(text.begin(), text.end(), [&model](char16_t c) { return coded(c, model); });
}

const Lookalike *lookalikeOf(char16_t c)
{
    const auto found = std::find_if(kLookalikes.begin(), kLookalikes.end(),
                                    [c](const Lookalike &entry) { return entry.character == c; });
    return found == kLookalikes.end() ? nullptr : &*found;
}

// The length of each line as the layout counts it (between CRs, LFs left out).
std::vector<std::size_t> lineLengths(std::u16string_view cliche)
{
    std::vector<std::size_t> lengths(1, 0);
    for (char16_t c : cliche) {
        if (c == u'\r')
            lengths.push_back(0);
        else if (c != u'\n')
            ++lengths.back();
    }
    return lengths;
}

} // namespace

std::span<const Lookalike> lookalikeTable()
{
    return kLookalikes;
}

LookalikeResult replaceLookalikes(std::u16string_view cliche, const Model &model)
{
    LookalikeResult result;
    result.text.reserve(cliche.size());
    std::vector<std::size_t> lengths = lineLengths(cliche);
    std::size_t line = 0;
    std::size_t column = 0;
    for (char16_t c : cliche) {
        if (c == u'\r') {
            ++line;
            column = 0;
            result.text += c;
            continue;
        }
        if (c == u'\n' || coded(c, model)) {
            column += c == u'\n' ? 0 : 1;
            result.text += c;
            continue;
        }
        ++column;
        const MissingCharacter where{line + 1, column, model.upperCase ? simpleUpper(c) : c};
        const Lookalike *lookalike = lookalikeOf(c);
        std::u16string_view chosen;
        bool tooLong = false;
        for (std::u16string_view candidate : {lookalike ? lookalike->first : std::u16string_view(),
                                              lookalike ? lookalike->second : std::u16string_view()}) {
            if (candidate.empty() || !allCoded(candidate, model))
                continue;
            // Never longer than the width, and a line already too long grows no longer.
            const std::size_t after = lengths[line] + candidate.size() - 1;
            if (candidate.size() > 1 && after > std::max(model.width, lengths[line])) {
                tooLong = true;
                continue;
            }
            chosen = candidate;
            break;
        }
        if (chosen.empty()) {
            (tooLong ? result.wouldNotFit : result.noLookalike).push_back(where);
            result.text += c;
            continue;
        }
        lengths[line] += chosen.size() - 1;
        result.text += chosen;
        result.made.push_back({where, std::u16string(chosen)});
    }
    return result;
}

std::u16string describe(const Replacement &replacement)
{
    std::u16string text = describe(replacement.where);
    const std::size_t bracket = text.find(u" (");
    return joined({std::u16string_view(text).substr(0, bracket), u" → «", replacement.by, u"»",
                   std::u16string_view(text).substr(bracket)});
}

std::u16string describeLookalikes(const LookalikeResult &result, bool planned)
{
    std::u16string text;
    const auto list = [&text](std::u16string_view heading, const auto &items, auto &&describeOne) {
        if (items.empty())
            return;
        if (!text.empty())
            text += u"\n";
        text += heading;
        for (std::size_t i = 0; i < items.size(); ++i)
            text += (i ? u", " : u" ") + describeOne(items[i]);
    };
    const auto missing = [](const MissingCharacter &m) { return describe(m); };
    list(planned ? u"Будет заменено:" : u"Заменено:", result.made,
         [](const Replacement &r) { return describe(r); });
    list(planned ? u"Останется, строка стала бы длиннее ширины:"
                 : u"Оставлено, строка стала бы длиннее ширины:",
         result.wouldNotFit, missing);
    list(u"Нет похожих в таблице кодов:", result.noLookalike, missing);
    if (text.empty())
        text = u"Заменять нечего: все знаки есть в таблице кодов.";
    return text;
}

} // namespace pelmark
