#pragma once

// The code charts by the name of their accessor: what the pinned rule tables are keyed by.
#include "code_tables.h"

#include <array>
#include <string_view>

namespace pelmark::test {

struct NamedChart {
    std::string_view name; // also the file name of its pinned table: charts/<name>.tsv
    const CodeTable &(&table)();
};

inline constexpr std::array<NamedChart, 13> kCharts{{
    {"win1251", tables::win1251},
    {"win1251NoAt", tables::win1251NoAt},
    {"amc100F", tables::amc100F},
    {"micro", tables::micro},
    {"astra", tables::astra},
    {"minica1102K1", tables::minica1102K1},
    {"ekr2102", tables::ekr2102},
    {"ekr3102", tables::ekr3102},
    {"ladoga", tables::ladoga},
    {"oka102K", tables::oka102K},
    {"okaPK", tables::okaPK},
    {"samsung250", tables::samsung250},
    {"samsung4615", tables::samsung4615},
}};

} // namespace pelmark::test
