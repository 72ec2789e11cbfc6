// One description of what keeps a cliche from printing as typed, and its one wording.
#include "cliche_problems.h"
#include "model_registry.h"

#include <gtest/gtest.h>

namespace {

using pelmark::ClicheProblems;

ClicheProblems problemsOf(std::u16string_view cliche, std::string_view command)
{
    return pelmark::findProblems(
        pelmark::previewReceipt(cliche, *pelmark::findModel(std::u16string(command.begin(), command.end()))));
}

TEST(ClicheProblems, LinesTooLongAndMissingCharactersWhereTheyArePrinted)
{
    // Ekr 2102 codes capitals and lacks «№»; its width is 16. The column counts in the line as
    // printed, centring spaces included, as the key-entry sheet numbers its cells.
    const ClicheProblems problems = problemsOf(u"№ ёж\r\nПОЛНОЕ НАИМЕНОВАНИЕ\r\nок", "mnuEKR2102");
    ASSERT_EQ(problems.overflows.size(), 1u);
    EXPECT_EQ(pelmark::describe(problems.overflows[0], problems.width), u"строка 2 длиннее ширины 16 на 3");
    ASSERT_FALSE(problems.missing.empty());
    EXPECT_EQ(pelmark::describe(problems.missing[0]), u"«№» (строка 1, позиция 7)");
    EXPECT_FALSE(problems.codedAsTyped());

    const ClicheProblems fine = problemsOf(u"МАГАЗИН", "mnuShtrihmK");
    EXPECT_TRUE(fine.overflows.empty());
    EXPECT_TRUE(fine.missing.empty());

    std::u16string many;
    for (int i = 0; i < 101; ++i)
        many += u"А\r\n";
    EXPECT_TRUE(problemsOf(many, "mnuShtrihmK").codedAsTyped());
    EXPECT_EQ(pelmark::capitalized(pelmark::describeCodedAsTyped()).substr(0, 12), u"Больше 100 с");
    EXPECT_EQ(pelmark::describeMoreMissing(1234), u"… и ещё 1 234 символов нет в таблице кодов");
}

} // namespace
