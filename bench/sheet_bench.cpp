// The key-entry sheet of a 100-line cliche: the core's content, the text form and the PDF.
#include "key_entry_sheet.h"
#include "model_registry.h"
#include "sheet_paper.h"
#include "sheet_text.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>

#include <string>

namespace {

// 100 receipt-like lines, each as wide as the model prints.
std::u16string hundredLines()
{
    // The four lines are taken in turn by i % 4, so the 100 lines are the set repeated 25 times,
    // each ended by CR LF, the last one included.
    static constexpr std::u16string_view lines[] = {u"ООО \"Ромашка-Плюс\" №1", u"г. Москва, ул. Ленина 15",
                                                    u"ИНН 7701234567 ККМ 0012", u"Спасибо за покупку! 24/7"};
    std::u16string text;
    for (int i = 0; i < 100; ++i)
        text.append(lines[i % 4]).append(u"\r\n");
    return text;
}

// Looked up by id on every call, so for BM_Content and BM_Text the lookup falls inside the timed
// loop.
const pelmark::Model &model()
{
    return *pelmark::findModel(u"mnuShtrihmK");
}

void BM_Content(benchmark::State &state)
{
    const std::u16string cliche = hundredLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(pelmark::keyEntrySheet(cliche, model()).lines.data());
}

void BM_Text(benchmark::State &state)
{
    // The sheet is built once, outside the loop, so only the text form of the same sheet with a
    // fixed date is timed.
    const pelmark::KeyEntrySheet sheet = pelmark::keyEntrySheet(hundredLines(), model());
    for (auto _ : state)
        benchmark::DoNotOptimize(pelmark::sheet::sheetText(sheet, model(), u"11.12.2026").data());
}

void BM_Pdf(benchmark::State &state)
{
    const pelmark::KeyEntrySheet sheet = pelmark::keyEntrySheet(hundredLines(), model());
    for (auto _ : state) {
        // A fresh buffer and writer each iteration: every PDF starts empty, and their setup is
        // timed too.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        pelmark::sheet::printSheet(writer, sheet, model(), QStringLiteral("11.12.2026"));
        benchmark::DoNotOptimize(buffer.data().size());
    }
}

} // namespace

BENCHMARK(BM_Content)->Name("Sheet/Content/100")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Text)->Name("Sheet/Text/100")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pdf)->Name("Sheet/Pdf/100")->Unit(benchmark::kMillisecond);

// Its own main rather than BENCHMARK_MAIN, so the application exists before any benchmark runs and
// outlives Shutdown.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // fonts for the PDF
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
