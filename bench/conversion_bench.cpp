// The conversion core on cliche texts from a real receipt header up to two million characters.
#include "conversion_run.h"
#include "lookalikes.h"
#include "model_fit.h"
#include "model_registry.h"
#include "string_host.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Receipt-like lines of 24 characters, Cyrillic and Latin, digits and signs, each ended by CR LF,
// cut to exactly `length` characters.
std::u16string receiptText(std::size_t length)
{
    static constexpr std::u16string_view lines[] = {u"  ООО \"Ромашка-Плюс\" №1 ",
                                                    u"г. Москва, ул. Ленина, 15", u"ИНН 7701234567 ККМ 00123",
                                                    u"Спасибо за покупку! 24/7"};
    std::u16string text;
    text.reserve(length + 32);
    for (std::size_t i = 0; text.size() < length; ++i)
        text.append(lines[i % 4].substr(0, 24)).append(u"\r\n");
    text.resize(length);
    return text;
}

void convert(benchmark::State &state, std::u16string text, const pelmark::Model &model)
{
    for (auto _ : state) {
        pelmark::StringConversionHost host;
        host.cliche = text;
        pelmark::runConversion(model, host);
        benchmark::DoNotOptimize(host.document.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(text.size()));
}

void BM_HundredLinesOf24(benchmark::State &state)
{
    std::u16string text = receiptText(100 * 26);
    text.resize(text.size() - 2); // 100 lines, 99 line ends: laid out in full
    convert(state, std::move(text), *pelmark::findModel(u"mnuAstra100F"));
}

void BM_Characters(benchmark::State &state)
{
    convert(state, receiptText(std::size_t(state.range(0))), *pelmark::findModel(u"mnuAstra100F"));
}

// The same register written as a user's file, its chart spelled out rule by rule: a conversion
// with it costs what one with the built-in model costs.
void BM_CharactersWithAnOwnModel(benchmark::State &state)
{
    std::string file = pelmark::findModel(u"mnuAstra100F")->source->text;
    file.replace(file.find("mnuAstra100F"), 12, "own-astra");
    file.replace(file.find("tblAstra"), 8, "tblOwnAstra");
    const pelmark::ModelRegistry registry(std::vector<pelmark::ModelFileText>{{"own-astra.toml", file}});
    convert(state, receiptText(std::size_t(state.range(0))), *registry.findId("own-astra"));
}

// The coding loop alone, into a buffer that keeps its memory: what the run costs beyond the
// kernel's handing out of fresh pages, which varies from machine to machine.
void BM_Tokens(benchmark::State &state)
{
    const std::u16string text = receiptText(std::size_t(state.range(0)));
    const pelmark::Model &model = *pelmark::findModel(u"mnuAstra100F");
    std::u16string listing;
    for (auto _ : state) {
        listing.clear();
        pelmark::appendTokens(listing, text, model);
        benchmark::DoNotOptimize(listing.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(text.size()));
}

} // namespace

// What the preview's chooser recomputes at every keystroke: whether a 20-line header fits each of
// the 26 models, and the look-alikes for the chosen one. Bound: 2 ms.
void BM_FitsOfEveryModel(benchmark::State &state)
{
    std::u16string header;
    for (int i = 0; i < 20; ++i)
        header += u"ООО «Ромашка» №3\r\n";
    for (auto _ : state) {
        benchmark::DoNotOptimize(pelmark::fitsOfEveryModel(header));
        benchmark::DoNotOptimize(pelmark::replaceLookalikes(header, pelmark::modelCatalogue().front()));
    }
}

BENCHMARK(BM_FitsOfEveryModel)->Name("Conversion/FitsOfEveryModel/20")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tokens)->Name("Conversion/Tokens")->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredLinesOf24)->Name("Conversion/HundredLinesOf24/100")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CharactersWithAnOwnModel)
    ->Name("Conversion/CharactersWithAnOwnModel")
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Characters)
    ->Name("Conversion/Characters")
    ->Arg(32766)
    ->Arg(1000000)
    ->Arg(2000000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
