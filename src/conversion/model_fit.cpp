/*
 * Judges whether a cliche fits a model by running the preview layout and collecting its problems,
 * and turns the result into a short Russian verdict. fitsOfEveryModel splits the cliche once and
 * judges only one model per distinct chart, width and upper-casing. It copies that fit for the
 * other models with the same key, then puts the fitting models first.
 */
#include "model_fit.h"

#include "model_registry.h"
#include "receipt_preview.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace pelmark {

std::u16string ModelFit::verdict() const
{
    if (fits())
        return std::u16string(kFits);
    std::u16string out;
    const auto add = [&out](const std::u16string &part) {
        if (!out.empty())
            out += u"; ";
        out += part;
    };
    if (problems.codedAsTyped())
        add(joined({u"больше ", groupedNumber(kMaxLayoutLines), u" строк"}));
    if (!problems.overflows.empty()) {
        const LineOverflow &first = problems.overflows.front();
        std::u16string part =
            joined({u"строка ", groupedNumber(first.line), u" длиннее на ", groupedNumber(first.by)});
        if (overflowCount > 1)
            part += joined({u" (и ещё ", groupedNumber(overflowCount - 1), u")"});
        add(part);
    }
    if (!problems.missing.empty()) {
        std::u16string seen;
        std::u16string part = u"нет знаков:";
        // Duplicates are skipped by searching the string of characters already named, which keeps
        // the order in which they were first seen.
        for (const MissingCharacter &m : problems.missing) {
            if (seen.find(m.character) != std::u16string::npos)
                continue;
            seen += m.character;
            part += u' ';
            part += withVisibleControls(std::u16string_view(&m.character, 1));
        }
        add(part);
    }
    return out;
}

namespace {

ModelFit fitOfLines(const ClicheLines &split, const Model &model)
{
    // overflowCount is taken before any trimming, so verdict can still count every long line after
    // keepOnlyTheVerdict.
    ModelFit fit{&model, findProblems(previewReceipt(split, model))};
    fit.overflowCount = fit.problems.overflows.size();
    return fit;
}

} // namespace

ModelFit fitOf(std::u16string_view cliche, const Model &model)
{
    return fitOfLines(splitClicheLines(cliche), model);
}

void ModelFit::keepOnlyTheVerdict()
{
    if (problems.overflows.size() > 1)
        problems.overflows.resize(1);
    // One flag per UTF-16 unit; erase_if keeps the first occurrence of each missing character,
    // drops later ones and preserves their order.
    std::vector<bool> seen(0x10000);
    std::erase_if(problems.missing, [&seen](const MissingCharacter &m) {
        if (seen[m.character])
            return true;
        seen[m.character] = true;
        return false;
    });
    problems.overflows.shrink_to_fit();
    problems.missing.shrink_to_fit();
}

std::vector<ModelFit> fitsOfEveryModel(std::u16string_view cliche)
{
    // A verdict depends on the chart, the width and the upper-casing alone: models that share all
    // three (variants of one register, the built-ins of one family) are judged once.
    std::map<std::tuple<const Chart *, std::size_t, bool>, std::size_t> judged;
    const ClicheLines split = splitClicheLines(cliche); // once, for every model
    std::vector<ModelFit> fits;
    for (const Model &model : modelCatalogue()) {
        // The key uses the chart's address, so models share a verdict only when they hold the very
        // same Chart object, as models built on an unchanged base do.
        const auto [same, isNew] =
            judged.emplace(std::tuple(model.chart.get(), model.width, model.upperCase), fits.size());
        if (isNew) {
            fits.push_back(fitOfLines(split, model));
            fits.back().keepOnlyTheVerdict();
        } else {
            // The stored fit is already trimmed, so each copy is small; only its model pointer
            // changes.
            ModelFit alike = fits[same->second];
            alike.model = &model;
            fits.push_back(std::move(alike));
        }
    }
    // stable_partition keeps catalogue order inside both the fitting and the non-fitting parts.
    std::stable_partition(fits.begin(), fits.end(), [](const ModelFit &fit) { return fit.fits(); });
    return fits;
}

} // namespace pelmark
