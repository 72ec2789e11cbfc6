#pragma once

#include "layout.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pelmark {

struct Model;

// One character of a receipt line and the code the technician keys for it.
struct SheetCell {
    std::size_t position = 0; // 1-based place in the printed line
    char16_t character = 0;   // as the register prints it (capitals on models that print them)
    std::u16string token;     // exactly what the listing writes for it
    bool uncoded = false;     // the chart has no rule: the token is the fallback "rus?_"
};

// One code line of the listing: its marker, then one cell per character of the receipt line.
struct SheetLine {
    std::size_t number = 0; // 1-based receipt line
    std::u16string printed; // the line as the register prints it
    std::u16string marker;  // keyed first; empty only for odd line ends of a text coded as typed
    std::vector<SheetCell> cells;
};

// Everything a key-entry sheet shows, built from the conversion's own layout, upper-casing and
// lookup, so that each line's marker and tokens are exactly a code line of the listing.
struct KeyEntrySheet {
    LayoutOutcome outcome = LayoutOutcome::LaidOut; // Rejected: no listing, so no lines
    std::vector<SheetLine> lines;
    // The bare marker that ends the listing; no receipt line, no number. Empty when the listing
    // ends otherwise (a text coded as typed without a last line end).
    std::u16string closingMarker;

    bool available() const { return outcome != LayoutOutcome::Rejected; }
};

KeyEntrySheet keyEntrySheet(std::u16string_view cliche, const Model &model);

} // namespace pelmark
