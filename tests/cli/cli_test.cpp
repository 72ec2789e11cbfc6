// The command-line converter, run as users run it: the real binary, real files, real pipes.
#include "conversion_run.h"
#include "converter_path.h"
#include "example_models.h"
#include "full_disk.h"
#include "input_file.h"
#include "key_entry_sheet.h"
#include "model_registry.h"
#include "text_encoding.h"
#include "token_cases.h"
#include "utf8_path.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

// Passes the path through UTF-8 so Cyrillic folder and file names reach QProcess intact on every
// platform.
QString qtPath(const fs::path &path)
{
    return QString::fromStdString(utf8Path(path));
}

// status holds the exit code, or -1 when the process did not finish or did not exit normally, so a
// crash or timeout never passes for 0, 1 or 2; out and err are the raw bytes of the two streams.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Each test runs the real converter binary in a folder of its own, which SetUp creates and
// TearDown removes with everything in it.
class ConvertCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name in the folder name keep separate test processes and
        // separate tests from sharing files.
        m_dir = fs::temp_directory_path() /
                ("pelmark-cli-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        // The error_code overload keeps a file still held open, or a folder that cannot be
        // removed, from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    // Binary mode writes the bytes exactly as given, with no line-end translation on Windows; an
    // existing file is overwritten.
    fs::path write(const std::string &name, const std::string &bytes)
    {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Reads the whole file as bytes; a missing file reads as an empty string, so assertions on it
    // fail by comparison rather than by exception.
    static std::string read(const fs::path &path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    // Runs the converter with `args`, feeding `stdinBytes` to its standard input.
    Result run(const std::vector<std::string> &args, const std::string &stdinBytes = {})
    {
        // The stdin file takes number m_runs + 1, the number runFrom is about to give the run's
        // output files; with no bytes given it is empty.
        return runFrom(args, write("stdin" + std::to_string(m_runs + 1), stdinBytes));
    }

    // Runs the converter with `args` and the file `in` as its standard input; its output goes to
    // files, so every byte arrives as it was written.
    Result runFrom(const std::vector<std::string> &args, const fs::path &in)
    {
        // Arguments arrive as UTF-8 and are handed to QProcess as QString.
        QStringList arguments;
        for (const std::string &arg : args)
            arguments << QString::fromStdString(arg);
        // Files of its own for each run: Windows may hold the last run's open a moment longer.
        const std::string number = std::to_string(++m_runs);
        const fs::path out = m_dir / ("stdout" + number);
        const fs::path err = m_dir / ("stderr" + number);
        QProcess process;
        // The user's and the system's model folders are the test's own (XDG on Linux).
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The user's and system model folders point inside the test folder; tests that need user
        // models create them there, and nothing from the machine running the tests is loaded.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), qtPath(m_dir / "home"));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), qtPath(m_dir / "system"));
        process.setProcessEnvironment(environment);
        // Standard input comes from a file rather than the pipe, so a large or odd input never
        // blocks on a full pipe.
        process.setStandardInputFile(qtPath(in));
        process.setStandardOutputFile(qtPath(out));
        process.setStandardErrorFile(qtPath(err));
        process.start(converterPath(), arguments);
        // Two minutes at most; a timeout is recorded as a failure but the run still returns, with
        // status -1.
        const bool finished = process.waitForFinished(120000);
        EXPECT_TRUE(finished) << process.errorString().toStdString();
        const bool exited = finished && process.exitStatus() == QProcess::NormalExit;
        // Both output files are read even after a failed run, so assertions can show what the
        // converter printed.
        return {exited ? process.exitCode() : -1, read(out), read(err)};
    }

    fs::path m_dir;
    // Counts runs within one test; each run's stdin, stdout and stderr files carry its number.
    int m_runs = 0;
};

// --list prints one tab-separated row per model: id, caption, width and where the model comes
// from, in menu order.
TEST_F(ConvertCli, ListsTheModelsInMenuOrder)
{
    const Result r = run({"--list"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.empty());
    std::istringstream lines(r.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    // ASSERT rather than EXPECT, so the indexing below never runs past the rows.
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(rows.front(), "mnuAMC100k\tАМС-100К\t18\tвстроенная");
    EXPECT_EQ(rows[2], "mnuAMC100F\tАМС-100Ф\t17\tвстроенная");
    EXPECT_EQ(rows[19], "mnuSamsung250\tСамсунг 250Ф/К\t26\tвстроенная");
    EXPECT_EQ(rows.back(), "mnuWab04RK\tWab 04RK\t24\tвстроенная");
    // The list ends with a line end and uses LF alone, unlike the listing, which uses CRLF.
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
}

TEST_F(ConvertCli, WorkedExampleByteForByte)
{
    // Width 18 centres the 7-letter first line with (18 − 7) / 2 = 5 spaces and the 8-character
    // second with (18 − 8) / 2 = 5, hence five 032 codes after 001 on each coded line; the last
    // line holds the marker alone, with no line end.
    const std::string expected = "Код для АМС100К\r\nМАГАЗИН\r\nСпасибо!\r\n"
                                 "строка: 001_032_032_032_032_032_204_192_195_192_199_200_205_\r\n"
                                 "строка: 001_032_032_032_032_032_209_239_224_241_232_225_238_033_\r\n"
                                 "строка: 001_";
    // A text file with LF line ends and a final line end, given by caption, command, file or pipe.
    const std::string file = "МАГАЗИН\nСпасибо!\n";
    const fs::path input = write("cliche.txt", file);
    const fs::path clicheOut = m_dir / "cliche-out.txt";
    // The same text by file path with the caption, then by id from standard input ("-"), must give
    // identical output.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--model", "АМС-100К", utf8Path(input)},
          {"--model=mnuAMC100k", "--cliche-out", utf8Path(clicheOut), "-"}}) {
        const Result r = run(args, file);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, expected);
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
    // --cliche-out holds the centred lines with CRLF ends; the right-hand padding is not written.
    EXPECT_EQ(read(clicheOut), "     МАГАЗИН\r\n     Спасибо!\r\n");
}

TEST_F(ConvertCli, ReadsWindows1251AndBom)
{
    // The literal is split so the hex escape ends before the following digit, which would
    // otherwise be read as part of it; these bytes are not valid UTF-8, so they are read as
    // Windows-1251, and the final line end is dropped.
    const Result cp1251 = run({"--text", "-"}, "\xCA\xE0\xF1\xF1\xE0 \xB9"
                                               "1\r\n");
    EXPECT_EQ(cp1251.status, 0);
    EXPECT_EQ(cp1251.out, "Касса №1");
    // Split for the same reason, since 'a' is a hex digit; the byte order mark is dropped, LF, CR
    // and CRLF all become CRLF, and one final line end goes.
    const Result bom = run({"--text"}, "\xEF\xBB\xBF"
                                       "a\nb\rc\r\n\r\n");
    EXPECT_EQ(bom.out, "a\r\nb\r\nc\r\n");
    // --raw gives the input back byte for byte, line ends included.
    const Result raw = run({"--text", "--raw"}, "a\nb\r");
    EXPECT_EQ(raw.out, "a\nb\r");
}

// Each chart example from the shared cases, on each model it names, must come out of the binary
// exactly as the table states.
TEST_F(ConvertCli, EveryChartExampleComesOutOfTheConverter)
{
    using pelmark::encoding::toUtf8;
    for (const pelmark::test::TokenCase &c : pelmark::test::kTokenCases) {
        for (std::u16string_view command : c.models) {
            const pelmark::Model &model = pelmark::test::model(command);
            SCOPED_TRACE(std::string(c.what) + " on " + std::string(model.id));
            // One short line: centred by spaces, then coded, then the closing marker line.
            std::u16string spaces;
            // The centring is built as the converter builds it: (width − input length) / 2 spaces,
            // coded by the same token routine; on width 18 a 3-character input gets 7.
            pelmark::appendTokens(spaces, std::u16string((model.width - c.input.size()) / 2, u' '), model);
            const std::u16string expected = std::u16string(model.heading) + u"\r\n" +
                                            std::u16string(c.input) + u"\r\n" + std::u16string(model.marker) +
                                            spaces + std::u16string(c.expected) + u"\r\n" +
                                            std::u16string(model.marker);
            // The input goes in with an LF line end and the model is named by caption, so lookup
            // by caption is exercised as well.
            const Result r = run({"--model", toUtf8(model.caption)}, toUtf8(c.input) + "\n");
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, toUtf8(expected));
        }
    }
}

TEST_F(ConvertCli, RejectedTextExitsOneWithTheMessage)
{
    // The 25-character second line is over the model's width, so the conversion is refused with
    // status 1, the status for rejected text as against 2 for usage and file errors.
    const Result r = run({"--model", "mnuOKAPK"}, "short\n" + std::string(25, 'x') + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Строка превышает допустимую длину!\n");
    // What was produced before the rejected line is still printed: the heading, the echo and the
    // marker that would start its coding.
    EXPECT_EQ(r.out, "Код для ОКА ПК\r\nshort\r\n" + std::string(25, 'x') + "\r\nстрока: ");
}

TEST_F(ConvertCli, MoreThanHundredLinesGetANotice)
{
    std::string text;
    for (int i = 0; i < 101; ++i)
        text += "1\n";
    // With 101 lines the text is still converted and exits 0; standard error carries a one-line
    // notice naming 100.
    const Result r = run({"--model", "mnuEKR2102"}, text);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("100"), std::string::npos);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    EXPECT_TRUE(r.out.ends_with("1_\r\nстрока: 1_"));
}

TEST_F(ConvertCli, ErrorsExitTwoWithNothingOnStandardOutput)
{
    // Unknown model, missing option value, no arguments, unknown option, two modes at once, a
    // missing file, a folder, two inputs and an output in a missing folder each exit 2.
    const std::vector<std::vector<std::string>> calls = {
        {"--model", "НетТакой"},
        {"--model"},
        {},
        {"--frobnicate"},
        {"--list", "--text"},
        {"--model", "mnuAMC100k", utf8Path(m_dir / "missing.txt")},
        {"--model", "mnuAMC100k", utf8Path(m_dir)},
        {"--model", "mnuAMC100k", "a", "b"},
        {"--model", "mnuAMC100k", "--cliche-out", utf8Path(m_dir / "no" / "such" / "dir")},
    };
    for (const auto &args : calls) {
        const Result r = run(args, "abc");
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args.front());
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_FALSE(r.err.empty());
    }
    // The unknown-model message points the user at --list.
    EXPECT_NE(run({"--model", "НетТакой"}).err.find("--list"), std::string::npos);
}

// A device, a pipe or a huge file would be read until memory ran out: each is refused first.
TEST_F(ConvertCli, RefusesInputThatIsNoDocument)
{
    const fs::path huge = write("huge.txt", "");
    // One byte over the input limit, so the size check is hit exactly at its edge.
    fs::resize_file(huge, pelmark::files::kMaxInputBytes + 1); // sparse: takes no disk
    std::vector<std::pair<fs::path, const char *>> cases = {
        {m_dir, "это папка"},
        {huge, "больше 256 МиБ"},
        {m_dir / "missing.txt", "не найден"},
    };
#ifdef _WIN32
    // Windows' devices answer to their names in every folder.
    cases.push_back({"NUL", "не обычный файл"});
    cases.push_back({"CON", "не обычный файл"});
#else
    const fs::path fifo = m_dir / "fifo";
    // A read open on a FIFO with no writer blocks, so this case times out unless the converter
    // checks the file type before opening.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({"/dev/zero", "не обычный файл"});
    cases.push_back({fifo, "не обычный файл"});
#endif
    for (const auto &[path, reason] : cases) {
        SCOPED_TRACE(utf8Path(path));
        // Both the text and the preview paths must refuse; preview needs a model, so one is put in
        // front.
        for (const char *mode : {"--text", "--preview"}) {
            std::vector<std::string> args{mode, utf8Path(path)};
            if (std::string_view(mode) == "--preview")
                args.insert(args.begin(), {"--model", "mnuAMC100k"});
            const Result r = run(args);
            EXPECT_EQ(r.status, 2);
            EXPECT_TRUE(r.out.empty());
            // The message must name the path as given and say why it was refused.
            EXPECT_NE(r.err.find(utf8Path(path)), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
        }
    }
    // The same size limit holds when the huge file is standard input, where no path can be named.
    const Result overStdin = runFrom({"--model", "mnuAMC100k"}, huge);
    EXPECT_EQ(overStdin.status, 2);
    EXPECT_TRUE(overStdin.out.empty());
    EXPECT_NE(overStdin.err.find("256 МиБ"), std::string::npos) << overStdin.err;
}

TEST_F(ConvertCli, WritesTheListingAsRtfAndReadsRtfInput)
{
    const fs::path rtf = m_dir / "listing.rtf";
    const Result converted = run({"--model", "mnuAMC100k", "--output", utf8Path(rtf)}, "МАГАЗИН\n");
    ASSERT_EQ(converted.status, 0);
    EXPECT_TRUE(converted.err.empty()) << converted.err;
    const std::string saved = read(rtf);
    // The RTF declares code page 1251 and uses Courier New.
    EXPECT_TRUE(saved.starts_with("{\\rtf1\\ansi\\ansicpg1251"));
    EXPECT_NE(saved.find("Courier New;"), std::string::npos);

    // What Pelmark reads back from its own file is the listing, line for line.
    const Result readBack = run({"--text", utf8Path(rtf)});
    EXPECT_EQ(readBack.status, 0);
    EXPECT_EQ(readBack.out, converted.out);
    EXPECT_TRUE(readBack.err.empty()) << readBack.err;

    // An RTF cliche from a word processor: its paragraphs are the receipt lines.
    const fs::path cliche =
        write("cliche.rtf", "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 Arial;}}"
                            "\\f0\\qc \\'cc\\'c0\\'c3\\par {\\b ABC}\\par}");
    const Result fromRtf = run({"--model", "mnuAMC100k", utf8Path(cliche)});
    EXPECT_EQ(fromRtf.status, 0);
    EXPECT_TRUE(fromRtf.out.starts_with("Код для АМС100К\r\nМАГ\r\nABC\r\nстрока: 001_"));

    const Result unwritable =
        run({"--model", "mnuAMC100k", "--output", utf8Path(m_dir / "no" / "such.rtf")}, "A");
    // An --output that cannot be written exits 2 and prints nothing on standard output either.
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_TRUE(unwritable.out.empty());
}

// Cyrillic folder and file names, in and out, as users name their files.
TEST_F(ConvertCli, CyrillicFileNamesReadAndWrite)
{
    // u8 literals make fs::path take the names as UTF-8 on every platform instead of the Windows
    // ANSI code page.
    const fs::path folder = m_dir / u8"Клише";
    fs::create_directories(folder);
    const fs::path input = folder / u8"Ромашка.txt";
    std::ofstream(input, std::ios::binary) << "МАГАЗИН\n";
    const fs::path centred = folder / u8"выровнено.txt";
    const fs::path listing = folder / u8"листинг.rtf";
    const Result r = run({"--model", "mnuAMC100k", "--cliche-out", utf8Path(centred), "--output",
                          utf8Path(listing), utf8Path(input)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("Код для АМС100К\r\nМАГАЗИН\r\n")) << r.out;
    // Five spaces, as in the worked example, since this model is the same width-18 one.
    EXPECT_EQ(read(centred), "     МАГАЗИН\r\n");
    EXPECT_TRUE(read(listing).starts_with("{\\rtf1"));

    const fs::path missing = folder / u8"Нет такого.txt";
    // The message must quote the Cyrillic path as given.
    const Result notFound = run({"--text", utf8Path(missing)});
    EXPECT_EQ(notFound.status, 2);
    EXPECT_NE(notFound.err.find(utf8Path(missing)), std::string::npos) << notFound.err;
}

#ifdef _WIN32
// A file another program holds open without sharing cannot be read: the reason says so.
TEST_F(ConvertCli, FileHeldByAnotherProgramIsRefusedWithTheReason)
{
    const fs::path held = write("held.txt", "МАГАЗИН\n");
    // Share mode 0 allows no other open while the handle lives, so the converter's own open fails
    // with a sharing violation.
    const HANDLE handle =
        CreateFileW(held.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    const Result r = run({"--text", utf8Path(held)});
    // Closed before the assertions so that a failing one does not leave the file locked for
    // TearDown.
    CloseHandle(handle);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("занят другой программой"), std::string::npos) << r.err;
}
#endif

// args follow --preview; status, out and err are compared exactly.
struct PreviewCliCase {
    const char *what;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
    std::string err;
};

TEST_F(ConvertCli, PreviewPrintsTheReceiptBetweenBars)
{
    const PreviewCliCase cases[] = {
        {"centred lines, a closing line end dropped",
         {"--model", "АМС-100К"},
         "МАГАЗИН\nСпасибо!\n",
         0,
         "|     МАГАЗИН      |\n|     Спасибо!     |\n",
         ""},
        {"capitals on an upper-casing model, a missing character",
         {"--model", "mnuEKR2102"},
         "чек № 5",
         0,
         "|    ЧЕК № 5     |\n",
         "«№» (строка 1, позиция 9): нет в таблице кодов, будет rus?_\n"},
        {"a line too long is printed whole",
         {"--model", "mnuMicro103104K"},
         "ok\n12345678901234567",
         1,
         "|       OK       |\n|12345678901234567| +1\n",
         "Строка 2 длиннее ширины 16 на 1\n"},
        {"raw keeps the last line end as an empty line",
         {"--model", "mnuSamsung4615", "--raw"},
         "A\r\n",
         0,
         "|          A          |\n|                     |\n",
         ""},
    };
    for (const PreviewCliCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"--preview"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = run(args, c.input);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
    // Preview without a model is a usage error.
    const Result noModel = run({"--preview"}, "x");
    EXPECT_EQ(noModel.status, 2);
    EXPECT_TRUE(noModel.out.empty());
}

TEST_F(ConvertCli, KeyEntrySheetAsTextOrPdf)
{
    const std::string cliche = "ООО \"Ромашка\"\nг. Москва, ул. Ленина\nЧек №5\n";
    const Result onScreen = run({"--sheet", "--model", "mnuShtrihmK"}, cliche);
    EXPECT_EQ(onScreen.status, 0);
    EXPECT_TRUE(onScreen.err.empty()) << onScreen.err;
    EXPECT_TRUE(onScreen.out.starts_with("Карта ввода клише\n")) << onScreen.out;

    const fs::path textFile = m_dir / "sheet.txt";
    // The two --output runs differ only in the file extension, and give the on-screen text and a
    // PDF respectively.
    const Result toText = run({"--sheet", "--model", "mnuShtrihmK", "--output", utf8Path(textFile)}, cliche);
    EXPECT_EQ(toText.status, 0);
    EXPECT_TRUE(toText.out.empty());
    // The text file holds exactly what standard output showed, and nothing is printed when a file
    // is named.
    EXPECT_EQ(read(textFile), onScreen.out);

    const fs::path pdf = m_dir / "sheet.pdf";
    const Result toPdf = run({"--sheet", "--model", "mnuShtrihmK", "--output", utf8Path(pdf)}, cliche);
    EXPECT_EQ(toPdf.status, 0) << toPdf.err;
    ASSERT_TRUE(read(pdf).starts_with("%PDF"));
#ifndef _WIN32
    // Read back as poppler reads it: the title, every line's number and every token of every line.
    QProcess pdftotext;
    // pdftotext from poppler must be installed; -raw keeps content order and "-" writes to
    // standard output.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), qtPath(pdf), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const std::string shown = pdftotext.readAllStandardOutput().toStdString();
    EXPECT_NE(shown.find("Карта ввода клише"), std::string::npos) << shown;
    const pelmark::Model &model = pelmark::test::model(u"mnuShtrihmK");
    // The sheet is rebuilt in-process from the same text, through the same decoding and line-end
    // steps, to know which tokens to look for.
    const pelmark::KeyEntrySheet sheet = pelmark::keyEntrySheet(
        pelmark::encoding::toClicheLineEnds(pelmark::encoding::decodeText(cliche)), model);
    ASSERT_EQ(sheet.lines.size(), 3u);
    std::size_t from = 0;
    for (const pelmark::SheetLine &line : sheet.lines) {
        const std::string heading = "Строка " + std::to_string(line.number) + " из 3";
        // The search position only moves forward, so each heading and token must appear in order
        // after the one before.
        from = shown.find(heading, from);
        ASSERT_NE(from, std::string::npos) << heading;
        for (const pelmark::SheetCell &cell : line.cells) {
            const std::string token = pelmark::encoding::toUtf8(cell.token);
            from = shown.find(token, from);
            ASSERT_NE(from, std::string::npos) << heading << ", position " << cell.position << ": " << token;
        }
    }
    // The sheet's closing word must follow the last token.
    EXPECT_NE(shown.find("конец", from), std::string::npos);
#endif
}

TEST_F(ConvertCli, KeyEntrySheetExitCodes)
{
    const fs::path pdf = m_dir / "none.pdf";
    const Result tooLong =
        run({"--sheet", "--model", "mnuMicro103104K", "--output", utf8Path(pdf)}, "ok\n12345678901234567\n");
    EXPECT_EQ(tooLong.status, 1);
    EXPECT_TRUE(tooLong.out.empty());
    EXPECT_NE(tooLong.err.find("Строка 2 длиннее ширины 16 на 1"), std::string::npos) << tooLong.err;
    EXPECT_FALSE(fs::exists(pdf));

    // Sheet without a model, with --cliche-out, with --preview, and into a missing folder are each
    // usage or output errors.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--sheet"},
          {"--sheet", "--model", "mnuAMC100k", "--cliche-out", utf8Path(m_dir / "c.txt")},
          {"--sheet", "--preview", "--model", "mnuAMC100k"},
          {"--sheet", "--model", "mnuAMC100k", "--output", utf8Path(m_dir / "no" / "such.pdf")}}) {
        const Result r = run(args, "abc");
        EXPECT_EQ(r.status, 2) << args.size();
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(r.err.empty());
    }
}

// "--" ends the options; a screenful of problems per kind, then a count; outputs that are no
// regular file, or read-only, are refused and left as they were.
TEST_F(ConvertCli, OptionsEndProblemsAreCountedAndOutputsAreSafe)
{
    // A file whose name starts with "-" would be taken for an option; after "--" it is an input
    // file.
    write("-x.txt", "МАГАЗИН");
    QProcess fromHere;
    // QProcess is used directly so the converter runs in the test folder and opens the relative
    // name there.
    fromHere.setWorkingDirectory(qtPath(m_dir));
    fromHere.start(converterPath(),
                   {QStringLiteral("--text"), QStringLiteral("--"), QStringLiteral("-x.txt")});
    ASSERT_TRUE(fromHere.waitForFinished(60000));
    EXPECT_EQ(fromHere.exitCode(), 0) << fromHere.readAllStandardError().toStdString();
    // The input has no line end, so none is printed.
    EXPECT_EQ(fromHere.readAllStandardOutput().toStdString(), "МАГАЗИН");

    // 100 characters missing from the chart: ten are told one by one, then one line counts the
    // other 90, and one more line reports the line as too long: 12 lines.
    const Result many = run({"--preview", "--model", "mnuEKR2102", "--raw"}, std::string(100, '~'));
    EXPECT_EQ(std::count(many.err.begin(), many.err.end(), '\n'), 10 + 1 + 1)
        << many.err; // 10, the count, the long line
    EXPECT_NE(many.err.find("… и ещё 90 символов нет в таблице кодов"), std::string::npos) << many.err;

    const fs::path kept = write("kept.txt", "old");
    // Read-only for the owner; on Windows this sets the read-only attribute.
    fs::permissions(kept, fs::perms::owner_read);
    const Result readOnly = run({"--model", "mnuAMC100k", "--cliche-out", utf8Path(kept)}, "A");
    EXPECT_EQ(readOnly.status, 2);
    EXPECT_NE(readOnly.err.find("только для чтения"), std::string::npos) << readOnly.err;
    // Write permission is restored so the file can be read and TearDown can remove it.
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read(kept), "old");
#ifndef _WIN32
    const fs::path fifo = m_dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const char *option : {"--output", "--cliche-out"}) {
        // A FIFO opened for writing with no reader blocks, so the type has to be checked first for
        // both output options.
        const Result r = run({"--model", "mnuAMC100k", option, utf8Path(fifo)}, "A"); // would hang if opened
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("не обычный файл"), std::string::npos) << r.err;
    }
    // A full disk behind standard output is a failure.
    QProcess full;
    full.setStandardInputFile(qtPath(write("a.txt", "A")));
    // Every write to /dev/full fails with no space left; run() is bypassed because it sends
    // standard output to a file.
    full.setStandardOutputFile(QStringLiteral("/dev/full"));
    full.start(converterPath(), {QStringLiteral("--model"), QStringLiteral("mnuAMC100k")});
    ASSERT_TRUE(full.waitForFinished(60000));
    EXPECT_EQ(full.exitCode(), 2);
    EXPECT_NE(full.readAllStandardError().toStdString().find("стандартный вывод"), std::string::npos);
#endif
}

// On a full disk every output is refused with the reason and exit status 2, and the file it would
// have replaced stays as it was, with nothing left beside it: small outputs, which Qt buffers,
// and outputs over its 16 KiB buffer alike.
TEST_F(ConvertCli, AFullDiskKeepsTheOldFileAndSaysSo)
{
    FullDisk disk;
    if (!disk.available())
        GTEST_SKIP() << "a tmpfs can be mounted only by the administrator";
    std::string manyLines; // 400 lines: coded as typed, a listing and a cliche far over 16 KiB
    for (int i = 0; i < 400; ++i)
        manyLines += "ПОЛНОЕ НАИМЕНОВАНИЕ\n";
    std::string hundredLines; // the longest text that still has a key-entry sheet
    for (int i = 0; i < 100; ++i)
        hundredLines += "ПОЛНОЕ НАИМЕНОВАНИЕ\n";
    struct WriterCase {
        const char *what;
        std::vector<std::string> options;
        std::string cliche;
    };
    const WriterCase cases[] = {
        {"listing, small", {"--model", "mnuShtrihmK", "--output"}, "МАГАЗИН"},
        {"listing, large", {"--model", "mnuShtrihmK", "--output"}, manyLines},
        {"centred cliche, small", {"--model", "mnuShtrihmK", "--cliche-out"}, "МАГАЗИН"},
        {"centred cliche, large", {"--model", "mnuShtrihmK", "--raw", "--cliche-out"}, manyLines},
        {"sheet, small", {"--sheet", "--model", "mnuShtrihmK", "--output"}, "МАГАЗИН"},
        {"sheet, large", {"--sheet", "--model", "mnuShtrihmK", "--output"}, hundredLines},
    };
    // Each case puts this content back, fills the disk, then checks it is still byte for byte the
    // same.
    const QByteArray old = "{\\rtf1 old}";
    for (const WriterCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("keep.txt");
        ASSERT_TRUE(disk.put(name, old));
        disk.fill();
        std::vector<std::string> args = c.options;
        args.push_back(disk.path(name).toStdString());
        const Result r = run(args, c.cliche);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("на диске не хватает места"), std::string::npos) << r.err;
        EXPECT_EQ(read(fs::path(disk.path(name).toStdString())), old.toStdString());
        // What disk.files() reports must be the kept file alone, so any partial or temporary
        // output left beside it fails.
        EXPECT_EQ(disk.files(), QStringList{name});
        // The filler is removed so the next case can put its file.
        QFile::remove(disk.path(QStringLiteral(".filler")));
    }
}

// Each refusal gives its own reason, and a control character never reaches a terminal raw.
TEST_F(ConvertCli, EveryRefusalHasItsReasonAndControlsAreShown)
{
    const fs::path cliche = write("c.txt", "МАГАЗИН");
    struct RefusalCase {
        const char *what;
        std::vector<std::string> args;
        const char *reason;
        // Empty by default; only the size-limit cases feed input.
        std::string input = {};
    };
    std::string manyLines;
    // 10 001 lines, one more than the sheet's limit as the expected message gives it.
    for (int i = 0; i < 10'001; ++i)
        manyLines += "A\n";
    const RefusalCase cases[] = {
        {"an empty output name",
         {"--model", "mnuShtrihmK", "--output", "", utf8Path(cliche)},
         "не указано имя файла"},
        {"a name of 300 characters",
         {"--model", "mnuShtrihmK", "--cliche-out", utf8Path(m_dir / std::string(300, 'x')),
          utf8Path(cliche)},
         "слишком длинное имя файла"},
        // Memory follows the input: past its limits a mode refuses at once.
        {"a sheet of too many lines", {"--sheet", "--model", "mnuShtrihmK"}, "больше 10 000", manyLines},
        {"a sheet of too many characters",
         {"--sheet", "--model", "mnuShtrihmK"},
         "столько знаков",
         std::string(1'000'001, 'A')},
        {"a listing too large for a document",
         {"--model", "mnuShtrihmK", "--output", utf8Path(m_dir / "big.rtf")},
         "больше 4 000 000 знаков",
         std::string(101, '\n') + std::string(1'100'000, 'A')}, // over 100 lines: coded as typed
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = run(c.args, c.input);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
        // None of these refusals may be misreported as a file held by another program.
        EXPECT_EQ(r.err.find("файл занят"), std::string::npos) << r.err;
    }
#ifndef _WIN32
    // A folder given as standard input is told as a folder.
    const Result folder = runFrom({"--text"}, m_dir);
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find("папка"), std::string::npos) << folder.err;
#endif

    // The length is given so the embedded NUL stays in the string, which a plain literal would end
    // at.
    const Result shown = run({"--preview", "--model", "mnuShtrihmK"}, std::string("A\tB\0C\x1b", 6));
    // Tab, NUL and escape are shown as Unicode control pictures, centred like any character, so no
    // control byte reaches the terminal.
    EXPECT_EQ(shown.out, "|         A␉B␀C␛         |\n");
    EXPECT_EQ(shown.out.find('\0'), std::string::npos);
    EXPECT_EQ(shown.err.find('\0'), std::string::npos);
    // The missing-character message names the NUL by its picture too.
    EXPECT_NE(shown.err.find("«␀»"), std::string::npos) << shown.err;
}

// --encoding states how any input is read; a console's pipe in code page 866 reads right with it.
TEST_F(ConvertCli, EncodingOptionReadsTheNamedEncoding)
{
    struct EncodingCase {
        const char *name;
        std::string bytes;
    };
    const EncodingCase cases[] = {
        {"cp866", "\x8C\x80\x83\x80\x87\x88\x8D \xFC"
                  "1"},
        {"CP1251", "\xCC\xC0\xC3\xC0\xC7\xC8\xCD \xB9"
                   "1"},
        {"utf-8", "МАГАЗИН №1"},
        {"utf-16",
         std::string("\xFF\xFE\x1C\x04\x10\x04\x13\x04\x10\x04\x17\x04\x18\x04\x1D\x04 \0\x16!1\0", 22)},
    };
    for (const EncodingCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = run({"--text", "--encoding", c.name}, c.bytes);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "МАГАЗИН №1");
    }
    const Result unknown = run({"--text", "--encoding", "koi8-r"}, "x");
    EXPECT_EQ(unknown.status, 2);
    // The unknown name is echoed in the message and the run exits 2.
    EXPECT_NE(unknown.err.find("неизвестная кодировка koi8-r"), std::string::npos) << unknown.err;
    // Without the option, bytes that are not UTF-8 are Windows-1251, as before.
    EXPECT_EQ(run({"--text"}, "\xCC\xC0\xC3\xC0\xC7\xC8\xCD").out, "МАГАЗИН");
}

// --fit: a line per model, those the header fits first; the verdict begins with «подходит»
// exactly when the model fits, for scripts.
TEST_F(ConvertCli, FitListsEveryModelFittingOnesFirst)
{
    const Result plain = run({"--fit"}, "МАГАЗИН\nСпасибо!\n");
    EXPECT_EQ(plain.status, 0) << plain.err;
    // One line per model, 26, with the first model fitting this short text.
    EXPECT_EQ(std::count(plain.out.begin(), plain.out.end(), '\n'), 26);
    EXPECT_EQ(plain.out.substr(0, plain.out.find('\n')), "mnuAMC100k\tАМС-100К\t18\tподходит");

    const Result wide = run({"--fit", "-"}, "ПОЛНОЕ НАИМЕНОВАНИЕ №1\n");
    EXPECT_EQ(wide.status, 0) << wide.err;
    std::istringstream lines(wide.out);
    std::map<std::string, std::string> verdicts;
    // Stays true only while every line so far fits; a fitting line after a non-fitting one fails.
    bool fittingPart = true;
    for (std::string line; std::getline(lines, line);) {
        // The verdict is everything after the last tab.
        const std::string verdict = line.substr(line.rfind('\t') + 1);
        const bool fits = verdict.starts_with("подходит");
        fittingPart = fittingPart && fits;
        EXPECT_FALSE(fits && !fittingPart) << line; // fitting models first
        verdicts[line.substr(0, line.find('\t'))] = verdict;
    }
    // The input is 22 characters and this model is 16 wide: 22 − 16 = 6 over, and "№" is not in
    // its chart.
    EXPECT_EQ(verdicts["mnuMicro103104K"], "строка 1 длиннее на 6; нет знаков: №");
    EXPECT_EQ(verdicts["mnuAstra100F"], "подходит");
}

// --lookalikes replaces what the chart lacks before the conversion: the echo shows the replaced
// text, and each replacement is told on standard error.
TEST_F(ConvertCli, LookalikesReplaceBeforeTheConversion)
{
    const Result r = run({"--lookalikes", "--model", "mnuMerquryK"}, "ООО «Ромашка»\nпом. №3\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Guillemets become straight quotes and "№" becomes "No" in the echoed text, and no
    // placeholder for a missing character remains.
    EXPECT_NE(r.out.find("ООО \"Ромашка\"\r\nпом. No3\r\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("rus?_"), std::string::npos) << r.out;
    // "№" is the sixth character of "пом. №3", counting from 1.
    EXPECT_NE(r.err.find("«№» → «No» (строка 2, позиция 6)"), std::string::npos) << r.err;
    // --lookalikes has nothing to act on in --text mode and is a usage error.
    EXPECT_EQ(run({"--lookalikes", "--text"}, "x").status, 2);
}

TEST_F(ConvertCli, HelpAndVersion)
{
    const Result version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "pelmark-convert 1.0.0\n");
    const Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--model"), std::string::npos);
}

// Read once when the test binary starts and shared by the tests below.
const std::string kExampleModel = exampleModel("example-er230.toml");

// Splits on LF only; a CR stays in its row, and a final line end adds no empty row.
std::vector<std::string> lines(const std::string &text)
{
    std::istringstream in(text);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
        rows.push_back(line);
    return rows;
}

// A register that is not among the built-in ones, from a folder, a file or the user's own folder:
// listed with where it comes from, and converted, previewed, keyed and fitted like any other.
TEST_F(ConvertCli, AnOwnModelWorksInEveryMode)
{
    // A Cyrillic folder name with a space, as users name folders.
    const fs::path folder = m_dir / u8"мои модели";
    fs::create_directories(folder);
    const fs::path file = folder / u8"пример.toml";
    std::ofstream(file, std::ios::binary) << kExampleModel;
    std::string codes;
    for (int i = 0; i < 13; ++i)
        codes += "032_";
    const std::string listing =
        "Код для Пример ER-230\r\nЧек №1\r\nстрока: " + codes + "151_133_138_032_078_079_049_\r\nстрока: ";
    // The model comes from a folder, then from a single file given in the --option=value form.
    const std::vector<std::vector<std::string>> sources{{"--models", utf8Path(folder)},
                                                        {"--model-file=" + utf8Path(file)}};
    for (const std::vector<std::string> &source : sources) {
        SCOPED_TRACE(source.front());
        auto with = [&source](std::vector<std::string> args) {
            args.insert(args.begin(), source.begin(), source.end());
            return args;
        };
        const Result list = run(with({"--list"}));
        EXPECT_EQ(list.status, 0);
        // An own model is listed last, with its file's path where built-ins show their origin.
        EXPECT_EQ(lines(list.out).back(), "example-er230\tПример ER-230\t32\t" + utf8Path(file));
        // Captions and ids match regardless of case: a lower-case caption here, an upper-case id
        // below.
        const Result converted = run(with({"--model", "пример er-230"}), "Чек №1");
        EXPECT_EQ(converted.status, 0) << converted.err;
        EXPECT_EQ(converted.out, listing);
        const Result preview = run(with({"--preview", "--model", "EXAMPLE-ER230"}), "Чек №1");
        EXPECT_EQ(preview.status, 0) << preview.err;
        EXPECT_NE(preview.out.find("             ЧЕК №1"), std::string::npos) << preview.out;
        const Result sheet = run(with({"--sheet", "--model", "example-er230"}), "Чек №1");
        EXPECT_EQ(sheet.status, 0) << sheet.err;
        EXPECT_NE(sheet.out.find("151"), std::string::npos) << sheet.out;
        const Result fit = run(with({"--fit"}), "Чек №1");
        EXPECT_NE(fit.out.find("example-er230\tПример ER-230\t32\tподходит"), std::string::npos) << fit.out;
    }
#ifndef _WIN32
    // Without an option, from the user's own folder.
    fs::create_directories(m_dir / "home/Pelmark/Pelmark/models");
    write("home/Pelmark/Pelmark/models/er230.toml", kExampleModel);
    const Result own = run({"--model", "example-er230"}, "Чек №1");
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.out, listing);
    // The same file named once more is the same model, read once.
    const Result twice = run({"--model-file", utf8Path(m_dir / "home/Pelmark/Pelmark/models/er230.toml"),
                              "--model", "example-er230"},
                             "Чек №1");
    EXPECT_EQ(twice.status, 0) << twice.err;
    // Naming the user-folder file again must give no duplicate warning and the same listing.
    EXPECT_EQ(twice.err, "");
    EXPECT_EQ(twice.out, listing);
#endif
}

TEST_F(ConvertCli, CheckModelsTellsEveryProblemAndExitsByThem)
{
    fs::create_directories(m_dir / "good");
    fs::create_directories(m_dir / "bad");
    write("good/er230.toml", kExampleModel);
    // As a folder lists them: in the system's own spelling of paths.
    const fs::path unknownKey =
        write("bad/1.toml", "format = 1\nid = \"x\"\ncaption = \"X\"\nwidth = 20\ncolour = 1\n")
            .make_preferred();
    const fs::path wide =
        write("bad/2.toml", "format = 1\nid = \"y\"\ncaption = \"Y\"\nwidth = 200\n").make_preferred();
    // Files that are not .toml in a checked folder are passed over silently.
    write("bad/notes.txt", "not a model");

    const Result good = run({"--check-models", utf8Path(m_dir / "good")});
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "");

    const Result bad = run({"--check-models", utf8Path(m_dir / "bad"), utf8Path(m_dir / "good/er230.toml")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(lines(bad.out),
              (std::vector<std::string>{utf8Path(unknownKey) + ":5:1: неизвестный ключ «colour»",
                                        utf8Path(wide) + ":4:9: «width» — целое число от 8 до 80"}));

    // A missing file is a problem of the check, status 1, not a usage error.
    const Result missing = run({"--check-models", utf8Path(m_dir / "nothing.toml")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("nothing.toml: файл не прочитан"), std::string::npos) << missing.out;
}

// A broken file of the user's is told and left out; the conversion goes on.
TEST_F(ConvertCli, ABrokenModelFileNeverStopsAConversion)
{
    const fs::path broken = write("broken.toml", "format = 1\nid = \"b\"\n[chart\n");
    const Result r = run({"--model-file", utf8Path(broken), "--model", "mnuAMC100k"}, "A");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("Код для АМС100К\r\n")) << r.out;
    // The problem is reported with the program name and the file's line, then the built-in model
    // converts as usual.
    EXPECT_TRUE(r.err.starts_with("pelmark-convert: " + utf8Path(broken) + ":3:")) << r.err;
}

// With a chart that has no rule for the space, the centring spaces are told at their places in
// the line as printed, counted from 1, as the key-entry sheet numbers them.
TEST_F(ConvertCli, PositionsCountInTheLineAsPrinted)
{
    const fs::path file = write("nospace.toml", "format = 1\nid = \"nospace\"\ncaption = \"Без пробела\"\n"
                                                "width = 8\n[chart]\nbase = \"tblWin1251\"\ndrop = \" \"\n");
    const Result preview = run({"--model-file", utf8Path(file), "--preview", "--model", "nospace"}, "АА");
    EXPECT_EQ(preview.status, 0) << preview.err;
    // "АА" is centred with (8 − 2) / 2 = 3 spaces, so positions 1, 2 and 3 must each be reported.
    EXPECT_EQ(preview.out, "|   АА   |\n");
    for (const char *position : {"позиция 1)", "позиция 2)", "позиция 3)"})
        EXPECT_NE(preview.err.find(position), std::string::npos) << position << "\n" << preview.err;
    EXPECT_EQ(preview.err.find("позиция 0"), std::string::npos) << preview.err;
    // Neither position 0 nor a number beginning like 2^64 may appear, either of which would mean
    // the counting went below 1.
    EXPECT_EQ(preview.err.find("18 446"), std::string::npos) << preview.err;
    const Result sheet = run({"--model-file", utf8Path(file), "--sheet", "--model", "nospace"}, "АА");
    EXPECT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_NE(sheet.out.find("(позиция 1)"), std::string::npos) << sheet.out;
}

// The header's tax numbers: --check-requisites prints each slip alone, --preview and --fit tell
// them on standard error and go on as before.
TEST_F(ConvertCli, RequisitesAreCheckedAndNeverStopAnything)
{
    // The good text passes; the slipped one has a wrong last digit in the tax number and a code
    // one digit short.
    const std::string good = "ООО «Ромашка»\nИНН/КПП 7707083893/773601001\n";
    const std::string slipped = "ООО «Ромашка»\nИНН 7707083894\nКПП 77360100\n";
    const Result clean = run({"--check-requisites"}, good);
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "");
    const Result found = run({"--check-requisites"}, slipped);
    EXPECT_EQ(found.status, 1);
    // Position 5 is the first digit after the four characters of "ИНН " and of "КПП ".
    EXPECT_EQ(found.out, "строка 2, позиция 5: ИНН 7707083894: неверная контрольная цифра (ожидалась 3)\n"
                         "строка 3, позиция 5: КПП: 8 знаков вместо 9\n");
    for (const char *mode : {"--preview", "--fit"}) {
        SCOPED_TRACE(mode);
        std::vector<std::string> args{mode};
        if (std::string(mode) == "--preview")
            args.insert(args.end(), {"--model", "mnuShtrihmK"});
        const Result r = run(args, slipped);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("ИНН 7707083894: неверная контрольная цифра (ожидалась 3)"), std::string::npos)
            << r.err;
        EXPECT_FALSE(r.out.empty());
    }
    // --check-requisites with a model is a usage error.
    EXPECT_EQ(run({"--check-requisites", "--model", "mnuShtrihmK"}, good).status, 2);
}

// A variant begins as an export with its id changed; it loads beside the built-ins and converts
// exactly as the model it came from.
TEST_F(ConvertCli, AnExportedModelWithItsIdChangedConverts)
{
    for (const char *id : {"mnuAMC100k", "mnuOKAPK", "mnuSamsung4615"}) {
        SCOPED_TRACE(id);
        const Result exported = run({"--export-model", id});
        ASSERT_EQ(exported.status, 0) << exported.err;
        std::string text = exported.out;
        const std::string idLine = std::string("id = \"") + id + "\"";
        ASSERT_NE(text.find(idLine), std::string::npos);
        // Only the id line changes, so the copy's content is otherwise the export.
        text.replace(text.find(idLine), idLine.size(), "id = \"variant\"");
        const fs::path file = write("variant.toml", text);
        const std::string cliche = "МАГАЗИН №1\nСпасибо!\n";
        const Result original = run({"--model", id}, cliche);
        const Result copy = run({"--model-file", utf8Path(file), "--model", "variant"}, cliche);
        EXPECT_EQ(copy.status, 0) << copy.err;
        EXPECT_EQ(copy.out, original.out);
        EXPECT_EQ(copy.err.find("ошибка"), std::string::npos) << copy.err;
    }
}

TEST_F(ConvertCli, ExportWritesEveryBuiltInFileByteForByte)
{
    const pelmark::ModelRegistry registry;
    // Registry index i is matched with built-in file i, so both lists must keep the same order.
    for (std::size_t i = 0; i < registry.models().size(); ++i) {
        const pelmark::Model &model = registry.models()[i];
        SCOPED_TRACE(model.id);
        const fs::path out = m_dir / (model.id + ".toml");
        const Result r = run({"--export-model", model.id, "--output", utf8Path(out)});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(read(out), pelmark::builtInModelFiles()[i].bytes);
    }
    // Export also finds a model by caption regardless of case.
    const Result byCaption = run({"--export-model", "штрих-мини-к"});
    EXPECT_EQ(byCaption.status, 0);
    EXPECT_NE(byCaption.out.find("id = \"mnuShtrihmK\""), std::string::npos);
    const Result unknown = run({"--export-model", "ER-230"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("неизвестная модель"), std::string::npos);
}

} // namespace
