// What each register's chart gives for the characters users type.
#include "code_table.h"
#include "conversion_run.h"
#include "model_registry.h"
#include "simple_upper.h"
#include "text_encoding.h"
#include "token_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pelmark;

namespace {

// Appends the tokens into an empty string, so the result holds only what appendTokens gives for
// this text on this model.
std::u16string tokensFor(const Model &model, std::u16string_view text)
{
    std::u16string out;
    appendTokens(out, text, model);
    return out;
}

TEST(CodeTables, ExamplesGiveTheirTokens)
{
    // Each token case lists the model commands it holds for; the trace names both the case and the
    // command, so a failure shows which pair broke.
    for (const pelmark::test::TokenCase &c : pelmark::test::kTokenCases) {
        for (std::u16string_view command : c.models) {
            SCOPED_TRACE(std::string(c.what) + " on " + encoding::toUtf8(command));
            EXPECT_EQ(tokensFor(pelmark::test::model(command), c.input), c.expected);
        }
    }
}

// Walks every 16-bit code unit on every catalogued model; CR and LF are skipped, and every other
// unit must give a non-empty token.
TEST(CodeTables, EveryCodeUnitGivesATokenOnEveryModel)
{
    for (const Model &entry : modelCatalogue()) {
        SCOPED_TRACE(std::string(entry.id));
        for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
            const char16_t c = char16_t(unit);
            if (c == u'\r' || c == u'\n')
                continue;
            const std::u16string token = tokensFor(entry, std::u16string_view(&c, 1));
            ASSERT_FALSE(token.empty());
            // An upper-casing model looks up the simple upper case, so on such a model 'а' is
            // checked against the rule for 'А'.
            const char16_t looked = entry.upperCase ? simpleUpper(c) : c;
            // When the chart has no rule for the looked-up unit, the token must be exactly
            // "rus?_".
            if (entry.table().lookup(looked).empty()) {
                ASSERT_EQ(token, u"rus?_") << "unit " << unsigned(unit);
            }
        }
    }
}

// An upper-casing model only ever looks up simpleUpper results, so a rule for a small letter could
// never be reached; each rule's character must be its own upper case.
TEST(CodeTables, UpperCasingModelsHaveNoRulesForSmallLetters)
{
    for (const Model &entry : modelCatalogue()) {
        if (!entry.upperCase)
            continue;
        for (const CodeRule &rule : entry.table().rules())
            EXPECT_EQ(simpleUpper(rule.character), rule.character) << entry.id;
    }
}

// With two rules for 'a', lookup gives the first, "1_"; a unit without a rule, U+FFFF and an empty
// table all give an empty token.
TEST(CodeTable, FirstRuleForACharacterWins)
{
    const CodeTable table({{u'a', u"1_"}, {u'b', u"2_"}, {u'a', u"3_"}});
    EXPECT_EQ(table.lookup(u'a'), u"1_");
    EXPECT_EQ(table.lookup(u'b'), u"2_");
    EXPECT_TRUE(table.lookup(u'c').empty());
    EXPECT_TRUE(table.lookup(u'\uFFFF').empty());
    EXPECT_TRUE(CodeTable({}).lookup(u'a').empty());
}

// Single-unit Unicode mappings: ß has none and stays, titlecase ǅ maps to Ǆ, µ maps to Greek
// capital Mu, and a lone surrogate stays as it is.
TEST(SimpleUpper, FollowsUnicodeNotTheLocale)
{
    const std::pair<char16_t, char16_t> cases[] = {{u'а', u'А'},
                                                   {u'я', u'Я'},
                                                   {u'ё', u'Ё'},
                                                   {u'z', u'Z'},
                                                   {u'ÿ', u'Ÿ'},
                                                   {u'ß', u'ß'},
                                                   {u'ǆ', u'Ǆ'},
                                                   {u'ǅ', u'Ǆ'},
                                                   {u'µ', u'Μ'},
                                                   {u'ґ', u'Ґ'},
                                                   {u'1', u'1'},
                                                   {u'Я', u'Я'},
                                                   {char16_t(0xD801), char16_t(0xD801)}};
    for (auto [lower, upper] : cases)
        EXPECT_EQ(unsigned(simpleUpper(lower)), unsigned(upper)) << unsigned(lower);
}

// 26 models in menu order; findModel matches an id or a caption in any letter case, and gives
// nullptr for an id missing its last letter or an empty name.
TEST(Catalogue, MenuOrderAndLookupByIdOrCaptionInAnyCase)
{
    const auto catalogue = modelCatalogue();
    ASSERT_EQ(catalogue.size(), 26u);
    EXPECT_EQ(catalogue.front().id, "mnuAMC100k");
    EXPECT_EQ(catalogue.back().id, "mnuWab04RK");
    EXPECT_EQ(findModel(u"АМС-100К"), &catalogue.front());
    EXPECT_EQ(findModel(u"mnuWab04RK"), &catalogue.back());
    EXPECT_EQ(findModel(u"mnuamc100k"), &catalogue.front());
    EXPECT_EQ(findModel(u"штрих-мини-к"), findModel(u"Штрих-мини-К"));
    EXPECT_EQ(findModel(u"штрих-мини-к")->id, "mnuShtrihmK");
    EXPECT_EQ(findModel(u"mnuAMC100"), nullptr);
    EXPECT_EQ(findModel(u""), nullptr);
}

} // namespace
