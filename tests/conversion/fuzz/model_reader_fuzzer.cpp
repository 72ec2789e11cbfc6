// libFuzzer target: any bytes at all, as a model file, must read without a crash, a hang or
// runaway memory, and whatever loads must code every character.
#include "model_registry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    // Twice under two names, so that the file can be the base of its own copy, and beside the
    // built-in models, whose names it may take.
    const std::vector<pelmark::ModelFileText> files{{"a.toml", bytes}, {"b.toml", bytes}};
    const pelmark::ModelRegistry registry(files);
    for (const pelmark::ModelProblem &problem : registry.problems())
        (void)problem.text();
    for (const pelmark::Model &model : registry.models()) {
        if (model.builtIn())
            continue;
        for (char32_t unit = 0; unit <= 0xFFFF; unit += 7)
            (void)model.table().lookup(char16_t(unit));
    }
    (void)pelmark::ModelRegistry::ofFilesAlone(files);
    return 0;
}
