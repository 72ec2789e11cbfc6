// Which models a header fits, and look-alikes for what a chart lacks: both from the conversion's
// own pieces, so they never disagree with a conversion.
#include "conversion_run.h"
#include "lookalikes.h"
#include "model_fit.h"
#include "model_registry.h"
#include "string_host.h"

#include <gtest/gtest.h>

namespace {

using namespace pelmark;

const std::u16string_view kHeaders[] = {
    u"МАГАЗИН\r\nСпасибо!",          u"ООО «Ромашка»\r\nИНН 7701234567\r\nпом. №3",
    u"ПОЛНОЕ НАИМЕНОВАНИЕ МАГАЗИНА", u"Ёлка — ёлочные игрушки…",
    u"abc xyz {}[] @ ^ ~",           u"",
};

std::string utf8(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? char(c) : '?';
    return out;
}

// A header fits a model exactly when the conversion lays it out and writes no "rus?_".
TEST(ModelFit, EveryVerdictAgreesWithTheConversion)
{
    for (std::u16string_view header : kHeaders) {
        for (const Model &model : modelCatalogue()) {
            SCOPED_TRACE(std::string(model.id) + " " + utf8(header));
            StringConversionHost host;
            host.cliche = header;
            const bool laidOut = runConversion(model, host) == LayoutOutcome::LaidOut;
            const bool coded = host.document.find(kFallbackToken) == std::u16string::npos;
            const ModelFit fit = fitOf(header, model);
            EXPECT_EQ(fit.fits(), laidOut && coded);
            EXPECT_EQ(fit.verdict().starts_with(kFits), fit.fits());
        }
        const std::vector<ModelFit> all = fitsOfEveryModel(header);
        ASSERT_EQ(all.size(), modelCatalogue().size());
        EXPECT_TRUE(std::is_partitioned(all.begin(), all.end(), [](const ModelFit &f) { return f.fits(); }));
    }
}

TEST(ModelFit, VerdictsSayWhatIsWrong)
{
    const struct {
        std::u16string_view header;
        std::string_view command;
        std::u16string_view verdict;
    } cases[] = {
        {u"МАГАЗИН", "mnuShtrihmK", u"подходит"},
        {u"ПОЛНОЕ НАИМЕНОВАНИЕ", "mnuMicro103104K", u"строка 1 длиннее на 3"},
        {u"№1 «А»", "mnuEKR2102", u"нет знаков: № « »"},
        {u"ПОЛНОЕ НАИМЕНОВАНИЕ\r\nОК\r\nПОЛНОЕ НАИМЕНОВАНИЕ ООО", "mnuMicro103104K",
         u"строка 1 длиннее на 3 (и ещё 1)"},
        {u"ПОЛНОЕ НАИМЕНОВАНИЕ\r\nПОЛНОЕ НАИМЕНОВАНИЕ\r\nПОЛНОЕ НАИМЕНОВАНИЕ", "mnuMicro103104K",
         u"строка 1 длиннее на 3 (и ещё 2)"},
    };
    for (const auto &c : cases) {
        const Model &model = *findModel(std::u16string(c.command.begin(), c.command.end()));
        EXPECT_EQ(fitOf(c.header, model).verdict(), c.verdict) << c.command;
    }
}

// On one model of every chart family: what the chart lacks is replaced by look-alikes it has,
// nothing it has is touched, no line grows past the width, and the replaced text then codes
// those characters.
TEST(Lookalikes, ReplaceOnlyWhatTheChartLacksAndKeepLinesWithinTheWidth)
{
    const std::u16string_view header = u"«Ёлка» №1\r\nДом — сад…";
    for (std::string_view command :
         {"mnuAMC100k", "mnuMicro103104K", "mnuAstra100F", "mnuEKR3102", "mnuLadogaFK", "mnuOKAPK",
          "mnuSamsung4615", "mnuShtrihmK", "mnuEKR2102"}) {
        SCOPED_TRACE(command);
        const Model &model = *findModel(std::u16string(command.begin(), command.end()));
        const LookalikeResult result = replaceLookalikes(header, model);
        const ClicheProblems before = fitOf(header, model).problems;
        const ClicheProblems after = fitOf(result.text, model).problems;
        EXPECT_EQ(before.missing.size(),
                  result.made.size() + result.wouldNotFit.size() + result.noLookalike.size());
        EXPECT_EQ(after.missing.size(), result.wouldNotFit.size() + result.noLookalike.size());
        EXPECT_TRUE(after.overflows.empty());
        if (before.missing.empty()) {
            EXPECT_EQ(result.text, header);
        }
    }
}

TEST(Lookalikes, AReplacementThatWouldMakeTheLineTooLongIsLeft)
{
    const Model &model = *findModel(u"mnuMicro103104K"); // 16 wide
    // "No" where the line has room, "N" where it has not.
    EXPECT_EQ(replaceLookalikes(u"Касса №1", model).text.find(u"No"), 6u);
    const LookalikeResult full = replaceLookalikes(u"Касса номер №123", model);
    EXPECT_NE(full.text.find(u"N1"), std::u16string::npos);
    // "…" has no shorter look-alike: on a full line it stays, and the result says why.
    const LookalikeResult ellipsis = replaceLookalikes(u"Спасибо за все …", model);
    if (!fitOf(u"…", model).fits()) {
        ASSERT_EQ(ellipsis.wouldNotFit.size(), 1u);
        EXPECT_EQ(ellipsis.text, u"Спасибо за все …");
        EXPECT_NE(describeLookalikes(ellipsis).find(
                      u"Оставлено, строка стала бы длиннее ширины: «…» (строка 1, позиция 16)"),
                  std::u16string::npos);
    }
}

} // namespace
