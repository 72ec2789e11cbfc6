#include "model_fit.h"

#include "model_registry.h"
#include "receipt_preview.h"

#include <algorithm>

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
        if (problems.overflows.size() > 1)
            part += joined({u" (и ещё ", groupedNumber(problems.overflows.size() - 1), u")"});
        add(part);
    }
    if (!problems.missing.empty()) {
        std::u16string seen;
        std::u16string part = u"нет знаков:";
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

ModelFit fitOf(std::u16string_view cliche, const Model &model)
{
    return {&model, findProblems(previewReceipt(cliche, model))};
}

std::vector<ModelFit> fitsOfEveryModel(std::u16string_view cliche)
{
    std::vector<ModelFit> fits;
    for (const Model &model : modelCatalogue())
        fits.push_back(fitOf(cliche, model));
    std::stable_partition(fits.begin(), fits.end(), [](const ModelFit &fit) { return fit.fits(); });
    return fits;
}

} // namespace pelmark
