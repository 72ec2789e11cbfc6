// The windowed program: a conversion from the model menu, start-up, and typing in a large document.
#include "cliche_input_window.h"
#include "document_window.h"
#include "library_window.h"
#include "main_window.h"
#include "model_registry.h"
#include "receipt_preview_window.h"
#include "rich_text_box.h"
#include "scripted_dialog.h"
#include "side_by_side.h"
#include "startup.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <optional>
#include <vector>

namespace {

struct Workspace {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    ScriptedDialog dialog;
    std::unique_ptr<pelmark::workspace::MainWindow> window;

    explicit Workspace(const QStringList &helpFolders = {})
    {
        pelmark::workspace::WorkspaceContext context;
        context.settings = &settings;
        context.dialog = &dialog;
        context.helpFolders = helpFolders.isEmpty() ? QStringList{dir.path()} : helpFolders;
        context.dataFolder = dir.filePath(QStringLiteral("data"));
        window = pelmark::workspace::startPelmark(context);
        QApplication::processEvents();
    }
};

QString receiptText(int length)
{
    const QString line = QStringLiteral("ООО \"Ромашка\" г. Москва\r\n");
    QString text;
    while (text.size() < length)
        text += line;
    text.truncate(length);
    return text;
}

void BM_ModelCommandOnALongCliche(benchmark::State &state)
{
    Workspace workspace;
    QAction *command = workspace.window->findChild<QAction *>(QStringLiteral("mnuAstra100F"));
    const QString cliche = receiptText(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        workspace.window->clicheWindow().setText(cliche);
        workspace.window->activeDocument()->textBox()->setText(QString());
        state.ResumeTiming();
        command->trigger();
        QApplication::processEvents();
        benchmark::DoNotOptimize(workspace.window->activeDocument()->panelText(2));
    }
}

QString helpFolder()
{
    return QStringLiteral(PELMARK_SOURCE_DATA);
}

void BM_StartUp(benchmark::State &state)
{
    for (auto _ : state) {
        Workspace workspace({helpFolder()});
        benchmark::DoNotOptimize(workspace.window->isVisible());
        state.PauseTiming();
        workspace.window.reset();
        state.ResumeTiming();
    }
}

// What Qt itself needs to show a main window with one text box: the floor for start-up.
void BM_StartUpBareMainWindow(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        window->setCentralWidget(new QTextEdit);
        window->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->isVisible());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// Seconds from exec to the probe's "shown", or nothing when it failed; the exit is not timed.
std::optional<double> timedStart(bool bare)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(PELMARK_STARTUP_PROBE),
                  bare ? QStringList{QStringLiteral("bare")} : QStringList{});
    while (!process.canReadLine() && process.waitForReadyRead(30000)) {
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const bool shown = process.readLine() == "shown\n";
    process.waitForFinished(30000);
    return shown ? std::optional(seconds) : std::nullopt;
}

// From exec to the shown main window, as a process: Pelmark with Help.rtf against a bare
// QMainWindow with one QTextEdit started the same way. The two start in turns, so that a busy
// moment of the machine weighs on both alike; the iteration time is Pelmark's.
void BM_ProcessStartUp(benchmark::State &state)
{
    std::vector<double> bare;
    std::vector<double> pelmark;
    for (auto _ : state) {
        const std::optional<double> floor = timedStart(true);
        const std::optional<double> ours = timedStart(false);
        if (!floor || !ours) {
            state.SkipWithError("the start-up probe failed");
            return;
        }
        bare.push_back(*floor);
        pelmark.push_back(*ours);
        state.SetIterationTime(*ours);
    }
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["pelmark_ms"] = median(pelmark) * 1e3;
    state.counters["ratio"] = medianRatio(pelmark, bare);
}

void BM_TypeInAMegabyteDocument(benchmark::State &state)
{
    Workspace workspace;
    workspace.window->show();
    pelmark::workspace::DocumentWindow &document = *workspace.window->activeDocument();
    document.textBox()->setText(receiptText(1000000));
    document.textBox()->moveCursor(QTextCursor::End);
    QApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(document.textBox(), Qt::Key_A);
        benchmark::DoNotOptimize(document.panelText(2));
    }
}

} // namespace

// A keystroke in a 100-line cliche: the preview's own update (reading the receipt and filling
// the tape), not the paint that follows.
QString hundredLineCliche()
{
    QString cliche;
    for (int i = 0; i < 100; ++i)
        cliche +=
            (i ? QStringLiteral("\r\n") : QString()) +
            (i % 7 ? QStringLiteral("Магазин № %1").arg(i) : QStringLiteral("Строка длиннее ширины ленты"));
    return cliche;
}

void BM_PreviewKeystrokeInAHundredLines(benchmark::State &state)
{
    const pelmark::Model &model = pelmark::modelCatalogue().front();
    pelmark::workspace::ReceiptPreviewWindow preview(model);
    preview.show();
    QString cliche = hundredLineCliche();
    preview.setCliche(cliche);
    QApplication::processEvents();
    int keystroke = 0;
    for (auto _ : state) {
        cliche += QChar(u'а' + keystroke++ % 32);
        preview.setCliche(cliche);
        benchmark::DoNotOptimize(preview.summary());
        if (keystroke % 16 == 0)
            cliche.chop(16);
    }
}

// Enter in the middle of a 100-line cliche, then Backspace: every line below moves.
void BM_PreviewNewLineInAHundredLines(benchmark::State &state)
{
    pelmark::workspace::ReceiptPreviewWindow preview(pelmark::modelCatalogue().front());
    preview.show();
    const QString cliche = hundredLineCliche();
    const qsizetype middle = cliche.size() / 2;
    const QString split = QString(cliche).insert(middle, QStringLiteral("\r\n"));
    preview.setCliche(cliche);
    QApplication::processEvents();
    bool splitNow = true;
    for (auto _ : state) {
        preview.setCliche(splitNow ? split : cliche);
        splitNow = !splitNow;
        benchmark::DoNotOptimize(preview.summary());
    }
}

// One long line without a space, as a paste puts it into the shown input window with the
// preview open: the box wraps it, the counters count its displayed lines and the tape shows it.
// Wrapped at word boundaries, Qt would take time in the square of its length.
struct HugeLine {
    Workspace workspace;
    QString line;

    explicit HugeLine(int length) : line(length, QLatin1Char('x'))
    {
        workspace.window->findChild<QAction *>(QStringLiteral("mnuOpenClish"))->trigger();
        workspace.window->findChild<QAction *>(QStringLiteral("mnuPreview"))->trigger();
        QApplication::processEvents();
    }
    pelmark::input::ClicheInputWindow &input() { return workspace.window->clicheWindow(); }
};

void BM_HugeLineIntoTheInputWindow(benchmark::State &state)
{
    HugeLine huge(int(state.range(0)));
    for (auto _ : state) {
        huge.input().setText(huge.line);
        QApplication::processEvents();
        benchmark::DoNotOptimize(huge.input().lineCountText());
    }
}

void BM_KeystrokeAfterAHugeLine(benchmark::State &state)
{
    HugeLine huge(int(state.range(0)));
    huge.input().setText(huge.line);
    QApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(huge.input().textBox(), Qt::Key_Y);
        QApplication::processEvents();
        benchmark::DoNotOptimize(huge.input().lineCountText());
    }
}

// The conversion rejects the line and its listing echoes it into the document.
void BM_ConversionOfAHugeLine(benchmark::State &state)
{
    HugeLine huge(int(state.range(0)));
    QAction *command = huge.workspace.window->findChild<QAction *>(QStringLiteral("mnuAstra100F"));
    for (auto _ : state) {
        state.PauseTiming();
        huge.input().setText(huge.line);
        QApplication::processEvents();
        state.ResumeTiming();
        command->trigger();
        QApplication::processEvents();
        benchmark::DoNotOptimize(huge.workspace.window->activeDocument()->panelText(2));
    }
}

// Opens a file of `bytes` into the shown main window's active document, once an iteration, with
// its counters; the lines the document then shows are a counter.
void openIntoAShownDocument(benchmark::State &state, const QByteArray &bytes)
{
    Workspace workspace;
    workspace.window->show();
    const QString path = workspace.dir.filePath(QStringLiteral("opened.txt"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    pelmark::workspace::DocumentWindow &document = *workspace.window->activeDocument();
    for (auto _ : state) {
        if (!document.textBox()->loadFile(path)) {
            state.SkipWithError("the document window refused the file");
            return;
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(document.panelText(4));
    }
    state.counters["lines"] = document.panelText(4).trimmed().toDouble();
}

// Opening a text file of receipt lines into a shown document: a million characters, and as many
// as a document window takes.
void BM_OpenALargeTextFile(benchmark::State &state)
{
    openIntoAShownDocument(state, receiptText(int(state.range(0))).toUtf8());
}

// The shapes a file within the document window's limits may have: as many characters as it takes
// on one line or on lines of 30, and as many lines as it takes, of one letter or empty. Every one
// opens in a few seconds, counters and all.
enum class Shape { OneLine, LinesOf30, OneLetterLines, LineEnds };

QByteArray shapedText(Shape shape, qsizetype characters)
{
    switch (shape) {
    case Shape::OneLine: return QByteArray(characters, 'x');
    case Shape::LinesOf30: return QByteArray("Строка чека из тридцати знаков\n").repeated(characters / 31);
    case Shape::OneLetterLines: return QByteArray("a\n").repeated(characters / 2);
    case Shape::LineEnds: return QByteArray(characters, '\n');
    }
    return {};
}

void BM_OpenAShapedFile(benchmark::State &state)
{
    openIntoAShownDocument(state, shapedText(Shape(state.range(0)), state.range(1)));
}

// A library of 10,000 headers: its window lists them (bound 0.5 s), and a keystroke in its search
// field filters them (bound 30 ms).
struct LargeLibrary {
    QTemporaryDir dir;
    LargeLibrary()
    {
        for (int i = 0; i < 10'000; ++i) {
            QFile file(dir.filePath(QStringLiteral("Клиент %1.txt").arg(i)));
            file.open(QIODevice::WriteOnly);
            file.write(QStringLiteral("ООО «Клиент %1»\nИНН 77%2\nг. Москва, ул. Ленина, %3\nтел. 555-%4")
                           .arg(i)
                           .arg(i * 7919 % 100000000, 8, 10, QLatin1Char('0'))
                           .arg(i % 300)
                           .arg(i % 10000, 4, 10, QLatin1Char('0'))
                           .toUtf8());
        }
    }
};

pelmark::workspace::LibraryContext libraryContext(ScriptedDialog &dialog)
{
    return {dialog, [] { return QString(); }, [](const QString &) {}, [](const QString &) {}};
}

void BM_LibraryListsTenThousandHeaders(benchmark::State &state)
{
    static LargeLibrary library;
    ScriptedDialog dialog;
    for (auto _ : state) {
        pelmark::workspace::LibraryWindow window(libraryContext(dialog), library.dir.path());
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.shownNames().size());
    }
}

void BM_LibrarySearchKeystroke(benchmark::State &state)
{
    static LargeLibrary library;
    ScriptedDialog dialog;
    pelmark::workspace::LibraryWindow window(libraryContext(dialog), library.dir.path());
    window.show();
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("txtSearch"));
    const QString typed = QStringLiteral("Ленина, 12");
    int at = 0;
    for (auto _ : state) {
        search->setText(typed.left(at % typed.size() + 1));
        ++at;
        QApplication::processEvents();
    }
}

// A keystroke in the input window with the recovery copy on: the copy is written at most once a
// second, so a keystroke costs what it did (bound 2 ms).
void BM_KeystrokeWithTheRecoveryCopy(benchmark::State &state)
{
    Workspace workspace;
    auto &input = workspace.window->clicheWindow();
    input.show();
    input.setText(receiptText(600));
    auto *box = input.textBox();
    box->moveCursor(QTextCursor::End);
    for (auto _ : state) {
        QTest::keyClick(box, Qt::Key_A);
        QApplication::processEvents();
    }
}

BENCHMARK(BM_LibraryListsTenThousandHeaders)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibrarySearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeWithTheRecoveryCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAShapedFile)
    ->ArgNames({"shape", "chars"})
    ->Args({int(Shape::OneLine), pelmark::richtext::kMaxDocumentCharacters})
    ->Args({int(Shape::LinesOf30), pelmark::richtext::kMaxDocumentCharacters})
    ->Args({int(Shape::OneLetterLines), 2 * (pelmark::richtext::kMaxDocumentLines - 1)})
    ->Args({int(Shape::LineEnds), pelmark::richtext::kMaxDocumentLines - 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ModelCommandOnALongCliche)->Arg(32766)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeLineIntoTheInputWindow)
    ->Arg(32766)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_KeystrokeAfterAHugeLine)->Arg(32766)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ConversionOfAHugeLine)->Arg(32766)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenALargeTextFile)
    ->Arg(1'000'000)
    ->Arg(pelmark::richtext::kMaxDocumentCharacters)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpBareMainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessStartUp)->Unit(benchmark::kMillisecond)->MinTime(5)->UseManualTime();
BENCHMARK(BM_TypeInAMegabyteDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewKeystrokeInAHundredLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewNewLineInAHundredLines)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
