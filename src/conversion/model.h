#pragma once

#include "code_table.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace pelmark {

// A code chart as models share it: its name (empty for a model's own unnamed chart) and rules.
struct Chart {
    std::string name;
    CodeTable table;
};

// Where a model was read from, and the file's bytes as they were read, so it can be written back.
struct ModelSource {
    bool builtIn = false;
    std::string file; // the path users see, UTF-8; a built-in's file name in the source tree
    std::string text;
};

// One register model: one command of the model menu and everything its listing needs. A value:
// the strings are its own, the chart and the source are shared with the registry it came from.
struct Model {
    std::string id;         // unique; a built-in's id is the objectName of its menu command
    std::u16string caption; // caption of the menu command
    std::u16string group;   // the submenu's caption; empty when it sits in the model menu itself
    std::u16string heading; // first line of the listing
    std::size_t width = 0;  // line width of the layout
    std::u16string marker;  // opens every code line of the listing
    bool upperCase = false; // upper-case each character before the chart lookup
    std::shared_ptr<const Chart> chart;
    std::shared_ptr<const ModelSource> source;

    const CodeTable &table() const noexcept { return chart->table; }
    bool builtIn() const noexcept { return source->builtIn; }
    // Where it comes from, as users are told: «встроенная», or the file it was read from.
    std::string origin() const { return builtIn() ? "встроенная" : source->file; }
};

inline constexpr std::size_t kMinModelWidth = 8;
inline constexpr std::size_t kMaxModelWidth = 80;
// Larger files are not read: a model is a few kilobytes, and a mistaken folder may hold anything.
inline constexpr std::size_t kMaxModelFileBytes = 1024 * 1024;
// What a model may write, as no register holds more: a token (or its format), the marker that
// opens a code line, and the heading and caption.
inline constexpr std::size_t kMaxTokenLength = 32;
inline constexpr std::size_t kMaxMarkerLength = 64;
inline constexpr std::size_t kMaxHeadingLength = 200;

} // namespace pelmark
