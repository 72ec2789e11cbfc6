#pragma once

#include "cliche_problems.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelmark {

struct Model;

// Whether a cliche fits a model, from the conversion's own pieces: it fits exactly when the
// conversion lays it out and writes no "rus?_".
struct ModelFit {
    const Model *model = nullptr;
    ClicheProblems problems;
    std::size_t overflowCount = 0; // lines too long, also once `problems` keeps only the first

    // Keeps only what the verdict tells: the first line too long and each missing character
    // once. A verdict for every model then takes memory by models, not by models × input.
    void keepOnlyTheVerdict();

    bool fits() const { return problems.outcome == LayoutOutcome::LaidOut && problems.missing.empty(); }
    // «подходит», or what is wrong: «строка 2 длиннее на 3», «нет знаков: № « »», «больше 100 строк».
    // Begins with «подходит» exactly when the cliche fits.
    std::u16string verdict() const;
};

ModelFit fitOf(std::u16string_view cliche, const Model &model);

// Every model of the catalogue: those the cliche fits first, each part in menu order.
std::vector<ModelFit> fitsOfEveryModel(std::u16string_view cliche);

inline constexpr std::u16string_view kFits = u"подходит";

} // namespace pelmark
