// The tax and registration numbers of a header, checked before they are keyed.
#include "requisites.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

namespace {

using pelmark::checkRequisites;
using pelmark::RequisiteProblem;

std::string told(const std::vector<RequisiteProblem> &problems)
{
    std::string out;
    for (const RequisiteProblem &problem : problems)
        out += pelmark::encoding::toUtf8(problem.described()) + "\n";
    return out;
}

// Real public numbers pass; each with one digit changed fails, and so do wrong lengths and
// letters among the digits.
TEST(Requisites, EachNumberIsCheckedByItsRules)
{
    const struct {
        std::u16string_view cliche;
        std::string problems; // as told, one a line
    } cases[] = {
        {u"ИНН 7707083893", ""},
        {u"ИНН 500100732259", ""},
        {u"ОГРН 1027700132195", ""},
        {u"ОГРНИП 304500116000157", ""},
        {u"КПП 773601001", ""},
        {u"КПП 7736AB001", ""},
        {u"ИНН 7707083894",
         "строка 1, позиция 5: ИНН 7707083894: неверная контрольная цифра (ожидалась 3)\n"},
        {u"ИНН 500100732258",
         "строка 1, позиция 5: ИНН 500100732258: неверная контрольная цифра (ожидалась 9)\n"},
        {u"ИНН 500100732249",
         "строка 1, позиция 5: ИНН 500100732249: неверные контрольные цифры (ожидались 59)\n"},
        {u"ОГРН 1027700132196",
         "строка 1, позиция 6: ОГРН 1027700132196: неверная контрольная цифра (ожидалась 5)\n"},
        {u"ОГРНИП 304500116000158",
         "строка 1, позиция 8: ОГРНИП 304500116000158: неверная контрольная цифра (ожидалась 7)\n"},
        {u"КПП 77360100", "строка 1, позиция 5: КПП: 8 знаков вместо 9\n"},
        {u"ИНН 770708389", "строка 1, позиция 5: ИНН: 9 знаков вместо 10 или 12\n"},
        {u"ОГРН 10277001321", "строка 1, позиция 6: ОГРН: 11 знаков вместо 13\n"},
        {u"ИНН 77О7083893", "строка 1, позиция 5: ИНН 77О7083893: в номере буква «О»\n"},
        {u"КПП 7736ab001", "строка 1, позиция 5: КПП 7736ab001: нужны 4 цифры, 2 цифры или заглавные "
                           "латинские буквы и 3 цифры\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(told(checkRequisites(c.cliche)), c.problems) << pelmark::encoding::toUtf8(c.cliche);
}

// Labels in any case, with a colon, «№» or nothing before the number; the number on the next
// line; the pair «ИНН/КПП»; two numbers on a line; a number with no label is not looked at.
TEST(Requisites, NumbersAreFoundWhereverHeadersPutThem)
{
    const struct {
        std::u16string_view cliche;
        std::string problems;
    } cases[] = {
        {u"инн: 7707083893", ""},
        {u"Инн №7707083893", ""},
        {u"ИНН7707083894", "строка 1, позиция 4: ИНН 7707083894: неверная контрольная цифра (ожидалась 3)\n"},
        {u"ООО «Ромашка» ИНН\r\n7707083894",
         "строка 2, позиция 1: ИНН 7707083894: неверная контрольная цифра (ожидалась 3)\n"},
        {u"ИНН/КПП 7707083893/773601001", ""},
        {u"ИНН/КПП 7707083894/77360100",
         "строка 1, позиция 9: ИНН 7707083894: неверная контрольная цифра (ожидалась 3)\n"
         "строка 1, позиция 20: КПП: 8 знаков вместо 9\n"},
        {u"ИНН 7707083894 КПП 77360100",
         "строка 1, позиция 5: ИНН 7707083894: неверная контрольная цифра (ожидалась 3)\n"
         "строка 1, позиция 20: КПП: 8 знаков вместо 9\n"},
        {u"Дом 7707083894", ""},
        {u"МАГАЗИНН 7707083894", ""},
        {u"ИННА 7707083894", ""},
        {u"ОГРН 1027700132195\nИНН 7707083893\rКПП 773601001", ""},
        {u"Ваш ИНН проверен", ""},
        {u"ИНН", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(told(checkRequisites(c.cliche)), c.problems) << pelmark::encoding::toUtf8(c.cliche);
    const std::vector<RequisiteProblem> found = checkRequisites(u"ИНН 7707083894");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].length, 10u); // what the preview marks
}

} // namespace
