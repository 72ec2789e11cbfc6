// Writes the pinned rule table of every code chart: one line per code unit that has a rule, with
// the token of its first rule. Run it only when a chart is meant to change, then read the diff.
//   chart_dump tests/conversion/charts
#include "chart_list.h"
#include "text_encoding.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The character as a reader sees it, or nothing for controls and lone surrogates.
std::string printable(char16_t unit)
{
    if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0) || (unit >= 0xD800 && unit < 0xE000))
        return {};
    return pelmark::encoding::toUtf8(std::u16string_view(&unit, 1));
}

bool writeChart(const std::string &name, const pelmark::CodeTable &table, const std::string &folder)
{
    std::ofstream out(folder + "/" + name + ".tsv", std::ios::binary);
    out << "# Pinned rules of the code chart " << name << ": every code unit with a rule and the\n"
        << "# token of its first rule. Written by tests/conversion/chart_dump.cpp from the charts as\n"
        << "# they were, then read over. Any change to a chart shows here.\n"
        << "# code unit\tcharacter\ttoken\n";
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const std::u16string_view token = table.lookup(char16_t(unit));
        if (token.empty())
            continue;
        char code[8];
        std::snprintf(code, sizeof code, "%04X", unsigned(unit));
        out << code << '\t' << printable(char16_t(unit)) << '\t' << pelmark::encoding::toUtf8(token) << '\n';
    }
    return bool(out);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: chart_dump FOLDER\n";
        return 2;
    }
    for (const auto &[name, chart] : pelmark::test::builtInCharts()) {
        if (!writeChart(name, chart->table, argv[1])) {
            std::cerr << "cannot write " << name << '\n';
            return 1;
        }
    }
    return 0;
}
