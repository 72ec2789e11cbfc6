#pragma once

// The code charts of the built-in models, by name: what the pinned rule tables are keyed by.
#include "model_registry.h"

#include <map>
#include <memory>
#include <string>

namespace pelmark::test {

// Every named chart of the built-in models, each once, from the registry itself.
inline std::map<std::string, std::shared_ptr<const Chart>> builtInCharts()
{
    std::map<std::string, std::shared_ptr<const Chart>> charts;
    const ModelRegistry registry;
    for (const Model &model : registry.models()) {
        if (!model.chart->name.empty())
            charts.emplace(model.chart->name, model.chart);
    }
    return charts;
}

} // namespace pelmark::test
