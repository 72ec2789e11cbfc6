// Every rule of every chart, pinned: the live charts against the tables checked in under charts/.
#include "chart_list.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Token per code unit as the pinned table lists it; empty for a unit without a rule.
using PinnedChart = std::vector<std::string>;

std::optional<PinnedChart> readPinned(std::string_view name)
{
    std::ifstream in(std::string(PELMARK_CHART_PINS) + "/" + std::string(name) + ".tsv", std::ios::binary);
    if (!in)
        return std::nullopt;
    PinnedChart pinned(0x10000);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t first = line.find('\t');
        const std::size_t second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            return std::nullopt;
        pinned[std::stoul(line.substr(0, first), nullptr, 16)] = line.substr(second + 1);
    }
    return pinned;
}

std::string describe(char16_t unit)
{
    std::ostringstream out;
    out << "U+" << std::hex << std::uppercase << unsigned(unit);
    if (unit >= 0x20 && (unit < 0xD800 || unit >= 0xE000))
        out << " «" << pelmark::encoding::toUtf8(std::u16string_view(&unit, 1)) << "»";
    return out.str();
}

TEST(ChartPins, EveryRuleOfEveryChartIsAsPinned)
{
    for (const auto &[name, chart] : pelmark::test::builtInCharts()) {
        SCOPED_TRACE(name);
        const std::optional<PinnedChart> pinned = readPinned(name);
        ASSERT_TRUE(pinned) << "charts/" << name << ".tsv is missing or malformed";
        std::size_t rules = 0;
        for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
            const std::string live = pelmark::encoding::toUtf8(chart->table.lookup(char16_t(unit)));
            const std::string &expected = (*pinned)[unit];
            EXPECT_EQ(live, expected)
                << describe(char16_t(unit)) << ": pinned «" << expected << "», live «" << live << "»";
            rules += !live.empty();
        }
        EXPECT_GT(rules, 0u);
    }
}

// A pinned table whose chart has gone from the built-in models would otherwise pass unread.
TEST(ChartPins, EveryPinnedTableHasItsChart)
{
    const auto charts = pelmark::test::builtInCharts();
    for (const auto &file : std::filesystem::directory_iterator(PELMARK_CHART_PINS)) {
        if (file.path().extension() == ".tsv") {
            EXPECT_TRUE(charts.count(file.path().stem().string())) << file.path();
        }
    }
}

} // namespace
