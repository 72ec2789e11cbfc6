// Reading model files: the built-in ones at every start, and a service centre's thousand.
#include "model_files.h"
#include "model_registry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A register's own file: half of them a chart of their own, half a variant of a built-in chart.
std::string ownModel(int number)
{
    const std::string id = "model-" + std::to_string(number);
    std::string text = "format = 1\nid = \"" + id + "\"\ncaption = \"Модель " + std::to_string(number) +
                       "\"\ngroup = \"Свои\"\nwidth = 32\nupper_case = true\n[chart]\n";
    if (number % 2 == 0)
        return text + "base = \"tblWin1251\"\nrules = [ { chars = \"№Ёё\", tokens = [\"185_\", \"168_\", "
                      "\"184_\"] } ]\n";
    return text +
           "rules = [\n"
           "  { chars = \" !\\\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ\", code = 32 },\n"
           "  { chars = \"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ\", code = 128 },\n"
           "  { chars = \"№\", token = \"078_079_\" },\n]\n";
}

std::vector<pelmark::ModelFileText> ownModels(int count)
{
    std::vector<pelmark::ModelFileText> files;
    for (int i = 0; i < count; ++i)
        files.push_back({"model-" + std::to_string(i) + ".toml", ownModel(i)});
    return files;
}

} // namespace

// What every start of either program reads: the 26 built-in files parsed and their charts
// built. Bound: 5 ms.
void BM_BuiltInModels(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(pelmark::ModelRegistry::ofFilesAlone(pelmark::builtInModelFiles()));
}

// Reading the models again («Перечитать», a new registry in the same process): the built-in files
// are parsed once per process.
void BM_BuiltInModelsAgain(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(pelmark::ModelRegistry());
}

// A thousand files of the user's, already in memory, beside the built-in ones.
void BM_OwnModelFiles(benchmark::State &state)
{
    const std::vector<pelmark::ModelFileText> files = ownModels(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(pelmark::ModelRegistry(files));
}

// The same thousand read from a folder on disk, as the windows do at start and on «Перечитать».
// Bound: 1 s.
void BM_OwnModelFolder(benchmark::State &state)
{
    const fs::path folder = fs::temp_directory_path() / "pelmark-model-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const pelmark::ModelFileText &file : ownModels(int(state.range(0))))
        std::ofstream(folder / file.file, std::ios::binary) << file.bytes;
    for (auto _ : state) {
        pelmark::files::FoundModelFiles found;
        pelmark::files::addModelFolder(folder.string(), found);
        benchmark::DoNotOptimize(pelmark::files::registryOf(std::move(found)));
    }
    fs::remove_all(folder);
}

BENCHMARK(BM_BuiltInModels)->Name("Models/BuiltIn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuiltInModelsAgain)->Name("Models/BuiltInAgain")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnModelFiles)->Name("Models/OwnFiles")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnModelFolder)->Name("Models/OwnFolder")->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
