#pragma once

#include "code_table.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmark {

// A problem found in a model file, told as `file:line:column: what is wrong`.
struct ModelProblem {
    std::string file;
    std::size_t line = 0; // 1-based; 0 when the problem is the file as a whole
    std::size_t column = 0;
    std::string message;  // UTF-8, in Russian
    bool warning = false; // the file is still used

    std::string text() const;
};

// Whether any of `problems` is an error rather than a warning.
bool anyError(std::span<const ModelProblem> problems);
// A name as a problem quotes it: «name».
std::string quoted(std::string_view name);

struct SourcePosition {
    std::size_t line = 0;
    std::size_t column = 0;
};

// A model file as read, before its chart's base is looked up among the other files.
struct ModelDraft {
    std::string id;
    std::u16string caption;
    std::u16string group;
    std::u16string heading;
    std::size_t width = 0;
    std::u16string marker;
    bool upperCase = false;

    std::string chartName;
    std::string base;
    SourcePosition basePosition;
    std::u16string drop;
    std::vector<CodeRule> rules; // the file's own rules, in order, one per character

    SourcePosition idPosition;
    SourcePosition captionPosition;
    SourcePosition chartNamePosition;
};

// A file's model and everything wrong with it; no model when any problem is an error.
struct ModelFileReading {
    std::optional<ModelDraft> draft;
    std::vector<ModelProblem> problems;
};

// Reads one model file (TOML, format 1) from its bytes. `file` names it in the problems. Never
// throws for anything in the bytes.
ModelFileReading readModelFile(std::string_view bytes, std::string_view file);

// A chart's token format, as model files write it: text with `{code}` or `{code:0N}` in it.
class TokenFormat final {
public:
    // Nothing when `format` holds no `{code}` or a brace that is no placeholder.
    static std::optional<TokenFormat> parse(std::u16string_view format);
    std::u16string token(long long code) const;

private:
    struct Piece {
        std::u16string text; // literal text before the placeholder
        int digits = -1;     // the placeholder's zero-padded width; -1 after the last placeholder
    };
    std::vector<Piece> m_pieces;
};

} // namespace pelmark
