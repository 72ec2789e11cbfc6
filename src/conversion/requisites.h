#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelmark {

// A tax or registration number of the header that fails its check: where it stands and what is
// wrong, for the user.
struct RequisiteProblem {
    std::size_t line = 0;   // 1-based
    std::size_t column = 0; // 1-based, the number's first character (the label's when none follows)
    std::size_t length = 0; // the number's characters on that line
    std::u16string text; // «ИНН 7707083894: неверная контрольная цифра (ожидалась 3)»

    // «строка 2, позиция 5: ИНН …»
    std::u16string described() const;
};

// Finds every «ИНН», «КПП», «ОГРН» and «ОГРНИП» of a cliche (any case, with or without a colon,
// «№» or spaces before the number, the number on the next line when the label ends its line,
// and the pair «ИНН/КПП 7707083893/773601001») and checks the number that follows: its length,
// its characters and its check digits. A number that passes says nothing; a number without
// such a label is not looked at. Lines end with CR LF, LF or CR.
std::vector<RequisiteProblem> checkRequisites(std::u16string_view cliche);

} // namespace pelmark
