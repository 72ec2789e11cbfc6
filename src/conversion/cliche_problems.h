#pragma once

#include "receipt_preview.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace pelmark {

struct Model;

// A receipt line wider than the model prints: 1-based line, characters too many.
struct LineOverflow {
    std::size_t line = 0;
    std::size_t by = 0;
};

// A character the model's chart has no rule for, coded "rus?_": where it stands as typed.
struct MissingCharacter {
    std::size_t line = 0; // 1-based
    std::size_t column =
        0; // 1-based, in the line as printed (centring spaces count), as the sheet numbers it
    char16_t character = 0; // as the chart looks it up (capitals on models that code capitals)
};

// What keeps a cliche from printing as typed on a model, from the conversion's own layout and
// token walk: the window, the sheet and the converter describe these and nothing else.
struct ClicheProblems {
    LayoutOutcome outcome = LayoutOutcome::LaidOut;
    std::size_t width = 0;
    std::vector<LineOverflow> overflows;
    std::vector<MissingCharacter> missing;

    // More than 100 lines: the conversion codes the text as typed, neither checked nor centred.
    bool codedAsTyped() const { return outcome == LayoutOutcome::Abandoned; }
};

ClicheProblems findProblems(const ReceiptPreview &preview);

// How many problems of a kind are named before the rest are only counted.
inline constexpr std::size_t kNamedProblems = 10;

// The one Russian wording of each problem, lower-case as it stands inside a sentence.
std::u16string describe(const LineOverflow &overflow, std::size_t width); // строка 2 длиннее ширины 16 на 1
std::u16string describe(const MissingCharacter &missing); // «№» (строка 1, позиция 5)
inline constexpr std::u16string_view kMissingCharacters = u"нет в таблице кодов, будет rus?_";
std::u16string describeCodedAsTyped();
// "… и ещё 90 строк длиннее ширины" / "… и ещё 90 символов нет в таблице кодов".
std::u16string describeMoreOverflows(std::size_t count);
std::u16string describeMoreMissing(std::size_t count);
// The pieces of a message, one after another.
std::u16string joined(std::initializer_list<std::u16string_view> pieces);
// 1048570 as «1 048 570».
std::u16string groupedNumber(std::size_t value);
// `text` with its first letter a capital, to open a line.
std::u16string capitalized(std::u16string text);

} // namespace pelmark
