#include "convert_command.h"

#include "cliche_problems.h"
#include "conversion_run.h"
#include "file_system.h"
#include "input_file.h"
#include "key_entry_sheet.h"
#include "lookalikes.h"
#include "model_files.h"
#include "model_fit.h"
#include "model_folders.h"
#include "model_registry.h"
#include "receipt_preview.h"
#include "string_host.h"
#include "text_encoding.h"

#include "document_font.h"
#include "file_writing.h"
#include "qt_text.h"
#include "requisites.h"
#include "rtf_reader.h"
#include "rtf_writer.h"
#include "sheet_paper.h"
#include "sheet_text.h"

#include "pelmark_version.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>

#include <iostream>
#include <iterator>
#include <optional>

namespace pelmark::cli {
namespace {

constexpr const char *kUsage =
    "Использование:\n"
    "  pelmark-convert --list\n"
    "  pelmark-convert --model МОДЕЛЬ [--raw] [--cliche-out ФАЙЛ] [--output ФАЙЛ.rtf] [ВХОД]\n"
    "  pelmark-convert --text [--raw] [ВХОД]\n"
    "  pelmark-convert --preview --model МОДЕЛЬ [--raw] [ВХОД]\n"
    "  pelmark-convert --sheet --model МОДЕЛЬ [--raw] [--output ФАЙЛ] [ВХОД]\n"
    "  pelmark-convert --fit [ВХОД]\n"
    "  pelmark-convert --check-requisites [ВХОД]\n"
    "  pelmark-convert --check-models [ФАЙЛ|ПАПКА]...\n"
    "  pelmark-convert --export-model МОДЕЛЬ [--output ФАЙЛ]\n"
    "\n"
    "Переводит текст клише в коды для выбранной модели ККМ и печатает листинг.\n"
    "\n"
    "  --list              список моделей: id, название, ширина строки, откуда модель\n"
    "  --model МОДЕЛЬ      id (mnuAMC100k) или название модели (\"АМС-100К\"), регистр не важен\n"
    "  --text              только показать текст клише, как его прочтёт программа\n"
    "  --preview           показать чек, как его напечатает модель, и что в нём не так\n"
    "  --sheet             карта ввода: каждый символ над своим кодом, по строкам чека\n"
    "  --fit               каким моделям подходит клише: по строке на модель, подходящие первыми\n"
    "  --check-requisites  проверить ИНН, КПП, ОГРН и ОГРНИП клише по контрольным цифрам;\n"
    "                      код выхода 1, если что-то не так (--preview и --fit тоже говорят об этом)\n"
    "  --lookalikes        заменить знаки, которых нет в таблице модели, похожими (№ на No, Ё на Е…)\n"
    "  --raw               взять текст как есть, не меняя концы строк\n"
    "  --encoding ИМЯ      кодировка ввода: utf-8, utf-16, cp1251 или cp866\n"
    "  --cliche-out ФАЙЛ   записать текст клише после выравнивания (UTF-8)\n"
    "  --output ФАЙЛ       листинг: записать документом RTF; карта ввода: PDF, если имя\n"
    "                      кончается на .pdf, иначе текст UTF-8\n"
    "  --models ПАПКА      взять и модели из файлов *.toml этой папки (можно несколько раз)\n"
    "  --model-file ФАЙЛ   взять и модель из этого файла (можно несколько раз)\n"
    "  --check-models      проверить файлы моделей (без имён - папки моделей Pelmark) и\n"
    "                      напечатать каждую ошибку; код выхода 1, если ошибки есть\n"
    "  --export-model МОДЕЛЬ  записать файл модели как он есть (встроенной - как встроен);\n"
    "                      с --output - в файл\n"
    "  --help, --version\n"
    "\n"
    "ВХОД - файл с текстом клише (UTF-8 или Windows-1251); без него или \"-\" - стандартный ввод.\n"
    "Свои модели читаются из папок models в папках данных Pelmark (на Linux\n"
    "~/.local/share/Pelmark/Pelmark/models, на Windows %APPDATA%\\Pelmark\\Pelmark\\models).\n"
    "Коды выхода: 0 - готово, 1 - строка длиннее допустимой, 2 - ошибка вызова или ввода.\n";

struct Options {
    enum class Mode {
        Convert,
        Text,
        Preview,
        Sheet,
        Fit,
        CheckRequisites,
        List,
        CheckModels,
        ExportModel,
        Help,
        Version
    };
    Mode mode = Mode::Convert;
    std::optional<std::string> model;
    std::vector<std::string> modelFolders; // --models, in order
    std::vector<std::string> modelFiles;   // --model-file, in order
    std::vector<std::string> checked;      // the files and folders --check-models names
    std::optional<std::string> input;
    std::optional<std::string> clicheOut;
    std::optional<std::string> output;
    std::optional<encoding::Encoding> encoding; // stated by --encoding; otherwise recognised
    bool raw = false;
    bool lookalikes = false; // replace what the chart lacks by look-alikes before the layout
};

struct UsageError {
    std::string message;
};

std::optional<Options> parseOptions(const std::vector<std::string> &args, UsageError &error)
{
    Options options;
    int modes = 0;
    auto takeValue = [&](std::size_t &i, const std::string &name) -> std::optional<std::string> {
        const std::string &arg = args[i];
        if (arg.size() > name.size() && arg[name.size()] == '=')
            return arg.substr(name.size() + 1);
        if (i + 1 >= args.size()) {
            error.message = "у параметра " + name + " нет значения";
            return std::nullopt;
        }
        return args[++i];
    };
    auto is = [](const std::string &arg, const std::string &name) {
        return arg == name || (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
    };

    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (optionsEnded) {
            // After "--" every argument is a file, even one named like an option.
            if (options.input) {
                error.message = "можно указать только один входной файл";
                return std::nullopt;
            }
            options.input = arg;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            options.mode = Options::Mode::Help, ++modes;
        } else if (arg == "--version" || arg == "-V") {
            options.mode = Options::Mode::Version, ++modes;
        } else if (arg == "--list") {
            options.mode = Options::Mode::List, ++modes;
        } else if (arg == "--text") {
            options.mode = Options::Mode::Text, ++modes;
        } else if (arg == "--preview") {
            options.mode = Options::Mode::Preview, ++modes;
        } else if (arg == "--fit") {
            options.mode = Options::Mode::Fit, ++modes;
        } else if (arg == "--check-requisites") {
            options.mode = Options::Mode::CheckRequisites, ++modes;
        } else if (arg == "--check-models") {
            options.mode = Options::Mode::CheckModels, ++modes;
        } else if (is(arg, "--export-model")) {
            options.mode = Options::Mode::ExportModel, ++modes;
            if (!(options.model = takeValue(i, "--export-model")))
                return std::nullopt;
        } else if (is(arg, "--models")) {
            const std::optional<std::string> folder = takeValue(i, "--models");
            if (!folder)
                return std::nullopt;
            options.modelFolders.push_back(*folder);
        } else if (is(arg, "--model-file")) {
            const std::optional<std::string> file = takeValue(i, "--model-file");
            if (!file)
                return std::nullopt;
            options.modelFiles.push_back(*file);
        } else if (arg == "--lookalikes") {
            options.lookalikes = true;
        } else if (arg == "--sheet") {
            options.mode = Options::Mode::Sheet, ++modes;
        } else if (arg == "--raw") {
            options.raw = true;
        } else if (is(arg, "--model")) {
            if (!(options.model = takeValue(i, "--model")))
                return std::nullopt;
        } else if (is(arg, "--cliche-out")) {
            if (!(options.clicheOut = takeValue(i, "--cliche-out")))
                return std::nullopt;
        } else if (is(arg, "--output")) {
            if (!(options.output = takeValue(i, "--output")))
                return std::nullopt;
        } else if (is(arg, "--encoding")) {
            const std::optional<std::string> name = takeValue(i, "--encoding");
            if (!name)
                return std::nullopt;
            if (!(options.encoding = encoding::encodingNamed(*name))) {
                error.message = "неизвестная кодировка " + *name + " (utf-8, utf-16, cp1251, cp866)";
                return std::nullopt;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            error.message = "неизвестный параметр " + arg;
            return std::nullopt;
        } else if (options.mode == Options::Mode::CheckModels) {
            options.checked.push_back(arg);
        } else if (options.input) {
            error.message = "можно указать только один входной файл";
            return std::nullopt;
        } else {
            options.input = arg;
        }
    }
    // Arguments before --check-models are its files too.
    if (options.mode == Options::Mode::CheckModels && options.input) {
        options.checked.insert(options.checked.begin(), *options.input);
        options.input.reset();
    }

    if (modes > 1) {
        error.message =
            "параметры --list, --text, --preview, --sheet, --fit, --check-requisites, --check-models, "
            "--export-model, --help и --version не сочетаются";
        return std::nullopt;
    }
    const bool convert = options.mode == Options::Mode::Convert;
    const bool sheet = options.mode == Options::Mode::Sheet;
    const bool needsModel = convert || sheet || options.mode == Options::Mode::Preview;
    if (needsModel && !options.model) {
        error.message = "не указана модель (--model)";
        return std::nullopt;
    }
    const bool exporting = options.mode == Options::Mode::ExportModel;
    if (!needsModel && !exporting && options.model) {
        error.message = "--model нужен только для перевода, предпросмотра и карты ввода";
        return std::nullopt;
    }
    if (!convert && options.clicheOut) {
        error.message = "--cliche-out нужен только для перевода";
        return std::nullopt;
    }
    if (!convert && !sheet && !exporting && options.output) {
        error.message = "--output нужен только для перевода, карты ввода и --export-model";
        return std::nullopt;
    }
    if (options.lookalikes && !needsModel) {
        error.message = "--lookalikes нужен только для перевода, предпросмотра и карты ввода";
        return std::nullopt;
    }
    const bool aboutModels =
        options.mode == Options::Mode::List || exporting || options.mode == Options::Mode::CheckModels;
    if (aboutModels && (options.input || options.raw || options.encoding)) {
        error.message = "--list, --check-models и --export-model не читают клише";
        return std::nullopt;
    }
    return options;
}

std::optional<std::string> readInput(const std::optional<std::string> &path, std::istream &in,
                                     std::ostream &err)
{
    std::string reason;
    if (!path || *path == "-") {
        std::optional<std::string> bytes = files::readInputStream(in, reason);
        if (!bytes)
            err << "pelmark-convert: " << reason << "\n";
        return bytes;
    }
    std::optional<std::string> bytes = files::readInputFile(*path, reason);
    if (!bytes)
        err << "pelmark-convert: не удалось прочитать «" << *path << "»: " << reason << "\n";
    return bytes;
}

// Qt's text documents need a GUI application; the converter runs one without a display.
void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    // Qt's own notices (no runtime folder, no display) are not the converter's messages.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg || type == QtCriticalMsg)
            std::cerr << message.toStdString() << '\n';
    });
    static int argc = 3;
    static char arg0[] = "pelmark-convert", arg1[] = "-platform", arg2[] = "offscreen";
    static char *argv[] = {arg0, arg1, arg2, nullptr};
    static QGuiApplication app(argc, argv);
}

// How text without a byte-order mark that is not UTF-8 is read: as --encoding says; from standard
// input in a Windows console, in the console's code page, as `cmd` writes a pipe; otherwise as
// Windows-1251, as files are.
encoding::Encoding singleByteFallback(const Options &options)
{
    const bool fromStandardInput = !options.input || *options.input == "-";
    if (fromStandardInput && files::consoleInputCodePage() == 866)
        return encoding::Encoding::Cp866;
    return encoding::Encoding::Windows1251;
}

// The cliche the input holds: an RTF file's plain text, or the text in its encoding.
std::u16string clicheFromBytes(std::string_view bytes, const Options &options)
{
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    std::u16string text;
    if (richtext::looksLikeRtf(view)) {
        ensureGuiApplication();
        text = toU16String(richtext::RtfReader::plainText(view));
    } else if (options.encoding) {
        text = encoding::decodeAs(bytes, *options.encoding);
    } else {
        text = encoding::decodeText(bytes, singleByteFallback(options));
    }
    return options.raw ? text : encoding::toClicheLineEnds(text);
}

// Writes an output file as the windowed program saves a document: a failure leaves the old file whole.
bool writeFile(const std::string &path, const QByteArray &bytes, std::ostream &err)
{
    QString error;
    if (!richtext::writeFileSafely(fromCorePath(path), bytes, &error)) {
        err << "pelmark-convert: не удалось записать файл " << path << ": " << error.toStdString() << "\n";
        return false;
    }
    return true;
}

// The listing as an RTF document, in the documents' font.
QByteArray listingRtf(const std::u16string &listing)
{
    ensureGuiApplication();
    QTextDocument document;
    document.setDefaultFont(richtext::documentFont());
    QTextCursor(&document).insertText(toLfLineEnds(toQString(listing)));
    return richtext::RtfWriter::write(document);
}

const Model *chosenModel(const Options &options, std::ostream &err)
{
    const Model *model = findModel(encoding::decodeText(*options.model));
    if (!model)
        err << "pelmark-convert: неизвестная модель " << *options.model
            << "; список моделей: pelmark-convert --list\n";
    return model;
}

void printModels(std::ostream &out)
{
    for (const Model &model : modelCatalogue()) {
        out << model.id << '\t' << encoding::toUtf8(model.caption) << '\t' << model.width << '\t'
            << model.origin() << '\n';
    }
}

// The model files the converter reads: Pelmark's own folders, then what --models and
// --model-file add; for --check-models with names, only those.
files::FoundModelFiles modelFiles(const Options &options)
{
    files::FoundModelFiles found;
    const bool checkingNamed = options.mode == Options::Mode::CheckModels && !options.checked.empty();
    if (!checkingNamed) {
#ifdef _WIN32
        ensureGuiApplication(); // Qt knows the program's own folder only from an application
#endif
        QCoreApplication::setOrganizationName(QStringLiteral("Pelmark"));
        QCoreApplication::setApplicationName(QStringLiteral("Pelmark"));
        found = files::findModelFiles(files::standardModelFolders());
    }
    for (const std::string &folder : options.modelFolders)
        files::addModelPath(folder, found);
    for (const std::string &file : options.modelFiles)
        files::addModelFile(file, found);
    for (const std::string &named : options.checked)
        files::addModelPath(named, found);
    return found;
}

void printModelProblems(const ModelRegistry &registry, std::ostream &err)
{
    for (const ModelProblem &problem : registry.problems())
        err << "pelmark-convert: " << problem.text() << '\n';
}

int checkModels(const ModelRegistry &registry, std::ostream &out)
{
    for (const ModelProblem &problem : registry.problems())
        out << problem.text() << '\n';
    return registry.problems().empty() ? kExitOk : kExitRejected;
}

int exportModel(const Options &options, std::ostream &out, std::ostream &err)
{
    const Model *model = chosenModel(options, err);
    if (!model)
        return kExitUsage;
    const std::string &text = model->source->text;
    if (!options.output) {
        out << text;
        return kExitOk;
    }
    return writeFile(*options.output, QByteArray::fromStdString(text), err) ? kExitOk : kExitUsage;
}

// Each problem of the receipt on its own line of standard error, in the one wording Pelmark uses:
// a screenful of each kind, then how many more there are.
void printProblems(const ClicheProblems &problems, std::ostream &err)
{
    for (std::size_t i = 0; i < problems.overflows.size() && i < kNamedProblems; ++i)
        err << encoding::toUtf8(capitalized(describe(problems.overflows[i], problems.width))) << '\n';
    for (std::size_t i = 0; i < problems.missing.size() && i < kNamedProblems; ++i)
        err << encoding::toUtf8(describe(problems.missing[i])) << ": " << encoding::toUtf8(kMissingCharacters)
            << '\n';
    if (problems.overflows.size() > kNamedProblems)
        err << encoding::toUtf8(describeMoreOverflows(problems.overflows.size() - kNamedProblems)) << '\n';
    if (problems.missing.size() > kNamedProblems)
        err << encoding::toUtf8(describeMoreMissing(problems.missing.size() - kNamedProblems)) << '\n';
    if (problems.codedAsTyped())
        err << encoding::toUtf8(capitalized(describeCodedAsTyped())) << '\n';
}

// 1048570 as «1 048 570».
std::string groupedDigits(std::size_t value)
{
    return encoding::toUtf8(groupedNumber(value));
}

// The receipt between bars, one line a receipt line, then each problem on standard error.
int preview(const Model &model, const std::u16string &cliche, std::ostream &out, std::ostream &err)
{
    const ReceiptPreview receipt = previewReceipt(cliche, model);
    for (const PreviewLine &line : receipt.lines) {
        out << '|' << encoding::toUtf8(withVisibleControls(line.text))
            << std::string(model.width - std::min(line.text.size(), model.width), ' ') << '|';
        if (line.overflow > 0)
            out << " +" << line.overflow;
        out << '\n';
    }
    out.flush();
    printProblems(findProblems(receipt), err);
    return receipt.outcome == LayoutOutcome::Rejected ? kExitRejected : kExitOk;
}

bool endsWithPdf(const std::string &path)
{
    return QString::fromStdString(path).endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

QByteArray sheetPdf(const KeyEntrySheet &sheet, const Model &model, const QString &date)
{
    ensureGuiApplication();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Карта ввода клише"));
    writer.setCreator(QStringLiteral("Pelmark"));
    if (!sheet::printSheet(writer, sheet, model, date))
        return {};
    return buffer.data();
}

// The key-entry sheet: text on standard output or in a file, or a PDF file. None when a line
// is too long, with the lines on standard error.
int keyEntry(const Options &options, const Model &model, const std::u16string &cliche, std::ostream &out,
             std::ostream &err)
{
    const KeyEntrySheet sheet = keyEntrySheet(cliche, model);
    if (!sheet.available()) {
        ClicheProblems problems = findProblems(previewReceipt(cliche, model));
        problems.missing.clear(); // the sheet is refused for the lines alone
        printProblems(problems, err);
        err << "Карты ввода нет: строка длиннее ширины модели.\n";
        return kExitRejected;
    }
    const QString date = sheet::sheetDate();
    if (options.output && endsWithPdf(*options.output)) {
        const QByteArray pdf = sheetPdf(sheet, model, date);
        if (pdf.isEmpty()) {
            err << "pelmark-convert: не удалось построить PDF\n";
            return kExitUsage;
        }
        return writeFile(*options.output, pdf, err) ? kExitOk : kExitUsage;
    }
    const std::string text = sheet::sheetText(sheet, model, toU16String(date));
    if (options.output)
        return writeFile(*options.output, QByteArray::fromStdString(text), err) ? kExitOk : kExitUsage;
    out << text;
    out.flush();
    return kExitOk;
}

// Writes `text` as UTF-8 a piece at a time: a listing can be hundreds of megabytes, and a second
// whole copy of it in UTF-8 would double what the converter holds.
void writeUtf8(std::ostream &out, std::u16string_view text)
{
    constexpr std::size_t kPiece = 1 << 20;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.size(), at + kPiece);
        if (end < text.size() && text[end - 1] >= 0xD800 && text[end - 1] < 0xDC00)
            ++end; // a surrogate pair stays whole
        out << encoding::toUtf8(text.substr(at, end - at));
        at = end;
    }
}

// The most characters a listing written as an RTF document may have: as many as a document
// window opens, since a listing is written to be opened there.
constexpr std::size_t kMaxRtfListing = 4'000'000;

// The listing, made a piece at a time for `sink`: it can be far larger than its cliche, and the
// converter never holds it whole unless it must (as a document for --output).
template <typename Sink>
void makeListing(const Model &model, std::u16string_view echo, std::u16string_view laidOut,
                 LayoutOutcome outcome, Sink &&sink)
{
    sink(listingHead(model, echo));
    if (outcome == LayoutOutcome::Rejected)
        return;
    std::u16string piece;
    forEachToken(laidOut, model, [&](TokenKind, char16_t, std::u16string_view token) {
        piece += token;
        if (piece.size() >= (1u << 20)) {
            sink(piece);
            piece.clear();
        }
    });
    sink(piece);
}

int convert(const Options &options, const Model &model, std::u16string cliche, std::ostream &out,
            std::ostream &err)
{
    StringConversionHost host;
    host.cliche = std::move(cliche);
    host.hasDocument = false; // the conversion lays the text out; the listing is made below
    const std::u16string echo = host.cliche;
    const LayoutOutcome outcome = runConversion(model, host);

    for (const std::u16string &message : host.messages)
        err << encoding::toUtf8(message) << '\n';
    if (outcome == LayoutOutcome::Abandoned)
        err << encoding::toUtf8(capitalized(describeCodedAsTyped())) << '\n';
    if (options.clicheOut &&
        !writeFile(*options.clicheOut, QByteArray::fromStdString(encoding::toUtf8(host.cliche)), err))
        return kExitUsage;
    if (options.output) {
        std::size_t length = 0;
        makeListing(model, echo, host.cliche, outcome,
                    [&](std::u16string_view piece) { length += piece.size(); });
        if (length > kMaxRtfListing) {
            err << "pelmark-convert: листинг в " << groupedDigits(length)
                << " знаков не записать документом: "
                << "больше " << groupedDigits(kMaxRtfListing) << " знаков окно документа не откроет\n";
            return kExitUsage;
        }
        std::u16string listing;
        listing.reserve(length);
        makeListing(model, echo, host.cliche, outcome, [&](std::u16string_view piece) { listing += piece; });
        if (!writeFile(*options.output, listingRtf(listing), err))
            return kExitUsage;
    }
    makeListing(model, echo, host.cliche, outcome, [&](std::u16string_view piece) { writeUtf8(out, piece); });
    out.flush();
    return outcome == LayoutOutcome::Rejected ? kExitRejected : kExitOk;
}

// The most receipt lines each mode takes. Every line costs a mode its own bookkeeping: a preview
// line, a sheet line with a cell per character, a marker and a line end in the listing. Within
// these the converter needs at most about twenty times its input plus 100 MB; beyond them it
// refuses at once rather than be killed for want of memory.
constexpr std::size_t kNoLimit = std::size_t(-1);

struct ModeLimits {
    std::size_t lines;
    std::size_t characters;
};

ModeLimits limitsOf(Options::Mode mode)
{
    switch (mode) {
    case Options::Mode::Preview: return {100'000, kNoLimit};
    case Options::Mode::Sheet: return {10'000, 1'000'000}; // a cell of its own for every character
    default: return {1'000'000, kNoLimit};
    }
}

// Whether the cliche is within the mode's limits; otherwise says so.
bool withinLimits(const Options &options, std::u16string_view cliche, std::ostream &err)
{
    const ModeLimits limits = limitsOf(options.mode);
    if (cliche.size() > limits.characters) {
        err << "pelmark-convert: в тексте " << groupedDigits(cliche.size()) << " знаков, больше "
            << groupedDigits(limits.characters) << ": столько знаков этот режим не обработает\n";
        return false;
    }
    const std::size_t limit = limits.lines;
    std::size_t lines = 1;
    for (std::size_t i = 0; i < cliche.size(); ++i) {
        if (cliche[i] == u'\r' || (cliche[i] == u'\n' && (i == 0 || cliche[i - 1] != u'\r')))
            ++lines;
    }
    if (lines <= limit)
        return true;
    err << "pelmark-convert: в тексте " << groupedDigits(lines) << " строк, больше " << groupedDigits(limit)
        << ": столько строк этот режим не обработает\n";
    return false;
}

// One line per model, those the cliche fits first: id, caption, width and the verdict, which
// begins with «подходит» exactly when the cliche fits.
int printFits(std::u16string_view cliche, std::ostream &out)
{
    for (const ModelFit &fit : fitsOfEveryModel(cliche)) {
        out << fit.model->id << '\t' << encoding::toUtf8(fit.model->caption) << '\t' << fit.model->width
            << '\t' << encoding::toUtf8(fit.verdict()) << '\n';
    }
    return kExitOk;
}

int runMode(const Options &options, const Model *model, const std::string &bytes, std::ostream &out,
            std::ostream &err)
{
    std::u16string cliche = clicheFromBytes(bytes, options);
    if (options.mode == Options::Mode::Text) {
        out << encoding::toUtf8(cliche);
        return kExitOk;
    }
    if (!withinLimits(options, cliche, err))
        return kExitUsage;
    const std::vector<RequisiteProblem> requisites = checkRequisites(cliche);
    if (options.mode == Options::Mode::CheckRequisites) {
        for (const RequisiteProblem &problem : requisites)
            out << encoding::toUtf8(problem.described()) << '\n';
        return requisites.empty() ? kExitOk : kExitRejected;
    }
    // A slipped digit is told beside the verdicts and the preview; it never stops anything.
    if (options.mode == Options::Mode::Fit || options.mode == Options::Mode::Preview) {
        for (const RequisiteProblem &problem : requisites)
            err << encoding::toUtf8(problem.described()) << '\n';
    }
    if (options.mode == Options::Mode::Fit)
        return printFits(cliche, out);
    if (options.lookalikes) {
        LookalikeResult replaced = replaceLookalikes(cliche, *model);
        err << encoding::toUtf8(describeLookalikes(replaced)) << '\n';
        cliche = std::move(replaced.text);
    }
    switch (options.mode) {
    case Options::Mode::Preview: return preview(*model, cliche, out, err);
    case Options::Mode::Sheet: return keyEntry(options, *model, cliche, out, err);
    default: return convert(options, *model, std::move(cliche), out, err);
    }
}

int runCommand(const std::vector<std::string> &args, std::istream &in, std::ostream &out, std::ostream &err)
{
    UsageError error;
    const std::optional<Options> options = parseOptions(args, error);
    if (!options) {
        err << "pelmark-convert: " << error.message << "\n"
            << "Справка: pelmark-convert --help\n";
        return kExitUsage;
    }

    switch (options->mode) {
    case Options::Mode::Help: out << kUsage; return kExitOk;
    case Options::Mode::Version: out << "pelmark-convert " << PELMARK_VERSION << "\n"; return kExitOk;
    default: break;
    }
    if (options->mode != Options::Mode::Text) {
        installModelRegistry(files::registryOf(modelFiles(*options)));
        if (options->mode == Options::Mode::CheckModels)
            return checkModels(modelRegistry(), out);
        printModelProblems(modelRegistry(), err);
    }
    if (options->mode == Options::Mode::List) {
        printModels(out);
        return kExitOk;
    }
    if (options->mode == Options::Mode::ExportModel)
        return exportModel(*options, out, err);

    const Model *model = options->model ? chosenModel(*options, err) : nullptr;
    if (options->model && !model)
        return kExitUsage;
    const std::optional<std::string> bytes = readInput(options->input, in, err);
    if (!bytes)
        return kExitUsage;
    return runMode(*options, model, *bytes, out, err);
}

} // namespace

int runConvertCommand(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
                      std::ostream &err)
{
    const int status = runCommand(args, in, out, err);
    out.flush();
    // A full disk or a closed pipe behind standard output is a failure, never a success.
    if (!out) {
        err << "pelmark-convert: не удалось записать стандартный вывод\n";
        return kExitUsage;
    }
    return status;
}

} // namespace pelmark::cli
