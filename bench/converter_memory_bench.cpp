// The converter's peak memory on large inputs, in every mode: each finishes within about twenty
// times its input plus 100 MB, or refuses at once. Runs the real program and reads its peak
// resident size from the system.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

enum class Input { LineEnds, LettersIn101Lines, Header20MB };

fs::path inputFile(Input input)
{
    static const char *names[] = {"pelmark-bench-ends.txt", "pelmark-bench-letters.txt",
                                  "pelmark-bench-header.txt"};
    const fs::path path = fs::temp_directory_path() / names[int(input)];
    if (!fs::exists(path)) {
        std::ofstream file(path, std::ios::binary);
        if (input == Input::LineEnds) {
            file << std::string(20'000'000, '\n');
        } else if (input == Input::Header20MB) {
            // A price list pasted as a header: 20 MB of ordinary lines, Cyrillic and digits.
            const std::string line = "ООО «Ромашка» ИНН 7707083893 ул. Ленина, 5\n";
            for (std::size_t size = 0; size + line.size() <= 20'000'000; size += line.size())
                file << line;
        } else {
            for (int line = 0; line < 101; ++line)
                file << std::string(198'000, 'a') << '\n';
        }
    }
    return path;
}

// Runs the converter on `input` and returns its peak resident size in bytes and its exit status.
std::pair<long, int> runConverter(const std::vector<std::string> &args, const fs::path &input)
{
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(input.c_str(), O_RDONLY);
        const int null = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char *> argv{const_cast<char *>(PELMARK_CONVERT)};
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(PELMARK_CONVERT, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {usage.ru_maxrss * 1024L, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Runs the converter with `args` on `input` and reports its peak against the budget: twenty
// times the input plus 100 MB.
void measurePeak(benchmark::State &state, const std::vector<std::string> &args, const fs::path &input)
{
    std::pair<long, int> result;
    for (auto _ : state)
        result = runConverter(args, input);
    const double inputBytes = double(fs::file_size(input));
    state.counters["peak_MB"] = double(result.first) / 1e6;
    state.counters["budget_MB"] = (20 * inputBytes + 100e6) / 1e6;
    state.counters["exit"] = result.second;
    if (double(result.first) > 20 * inputBytes + 100e6)
        state.SkipWithError("over twenty times the input plus 100 MB");
}

void BM_ConverterPeakMemory(benchmark::State &state)
{
    static const std::vector<std::vector<std::string>> modes = {
        {"--model", "mnuOKAPK"}, {"--preview", "--model", "mnuOKAPK"}, {"--sheet", "--model", "mnuOKAPK"}};
    const fs::path input = inputFile(Input(state.range(0)));
    measurePeak(state, modes[std::size_t(state.range(1))], input);
}

// A folder of 1 000 of the user's models, variants of one register as a service centre has them.
fs::path ownModels()
{
    const fs::path folder = fs::temp_directory_path() / "pelmark-bench-models";
    if (!fs::exists(folder / "own-999.toml")) {
        fs::create_directories(folder);
        for (int i = 0; i < 1000; ++i) {
            std::ofstream(folder / ("own-" + std::to_string(i) + ".toml"), std::ios::binary)
                << "format = 1\nid = \"own-" << i << "\"\ncaption = \"Своя " << i
                << "\"\nwidth = " << (i % 2 ? 24 : 32) << "\n[chart]\nbase = \"tblWin1251\"\n";
        }
    }
    return folder;
}

// --fit on a 20 MB header, with the built-in models and with 1 000 own ones, beside the listing
// of the same header: one verdict per model, never one layout per model.
void BM_FitPeakMemory(benchmark::State &state)
{
    const std::vector<std::vector<std::string>> modes = {
        {"--model", "mnuOKAPK"}, {"--fit"}, {"--fit", "--models", ownModels().string()}};
    const fs::path input = inputFile(Input::Header20MB);
    measurePeak(state, modes[std::size_t(state.range(0))], input);
}

BENCHMARK(BM_FitPeakMemory)
    ->ArgName("listing_fit_fit1000")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_ConverterPeakMemory)
    ->ArgNames({"input", "mode"})
    ->ArgsProduct({{int(Input::LineEnds), int(Input::LettersIn101Lines)}, {0, 1, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
