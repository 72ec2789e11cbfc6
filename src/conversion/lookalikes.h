#pragma once

#include "cliche_problems.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmark {

struct Model;

// A character charts often lack, and what may stand in for it, best first: the typographic
// marks text pasted from a word processor brings, «№» and «Ё».
struct Lookalike {
    char16_t character;
    std::u16string_view first;
    std::u16string_view second; // empty when there is one replacement only
};
std::span<const Lookalike> lookalikeTable();

// A character replaced, where it stood as typed.
struct Replacement {
    MissingCharacter where;
    std::u16string by;
};

// A cliche with every character the model's chart lacks replaced by a look-alike the chart has.
// A character the chart has is never replaced, and no line is made longer than the model's width.
struct LookalikeResult {
    std::u16string text;
    std::vector<Replacement> made;
    std::vector<MissingCharacter> wouldNotFit; // its look-alike would make its line too long
    std::vector<MissingCharacter> noLookalike; // no look-alike the chart has
};
LookalikeResult replaceLookalikes(std::u16string_view cliche, const Model &model);

// «№» → «No» (строка 1, позиция 5)
std::u16string describe(const Replacement &replacement);
// The whole result, a line a kind, for a message or standard error.
// Told before the replacement (`planned`: what it would do) or after it (what it did).
std::u16string describeLookalikes(const LookalikeResult &result, bool planned = false);

} // namespace pelmark
