#pragma once

#include "key_entry_sheet.h"

#include <string>
#include <string_view>

namespace pelmark {

struct Model;

namespace sheet {

// Labels both renderings share.
inline constexpr std::u16string_view kTitle = u"Карта ввода клише";
inline constexpr std::u16string_view kEnd = u"конец";
inline constexpr char16_t kShownSpace = u'␣';
inline constexpr char16_t kShownLineFeed = u'¶';

// How a cell's character is shown: a space as «␣», so that it can be counted.
char16_t shownCharacter(char16_t character);

// The sheet as UTF-8 text for Notepad or e-mail: a title, then each receipt line with its cells
// in aligned columns, at most 80 characters a line, and the closing marker. `date` as printed.
std::string sheetText(const KeyEntrySheet &sheet, const Model &model, std::u16string_view date);

} // namespace sheet
} // namespace pelmark
