// Pelmark's RTF against real peers: what it writes, pandoc and LibreOffice read; what LibreOffice
// writes, Pelmark reads, text and formats alike.
#include "plain_text.h"
#include "rtf_reader.h"
#include "rtf_writer.h"

#include "file_helpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using pelmark::richtext::RtfReader;
using pelmark::richtext::RtfWriter;

namespace {

// Compares peers' output by Unicode word runs, so each tool's own spacing, line breaks and
// punctuation do not matter; the Unicode option makes \w match Cyrillic letters, and the static
// regex is compiled once.
QStringList words(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("\\w+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QStringList out;
    for (auto it = word.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    return out;
}

struct ToolRun {
    bool ok = false;   // found, finished in time and exited 0
    QByteArray output; // standard output
    QByteArray errors; // standard error
};

// Runs a peer once; a missing tool fails the test at once, as nothing else could stand in for it.
ToolRun tryTool(const QString &program, const QStringList &arguments, int timeoutMs = 180000)
{
    // An empty path means the program is not on the search path; the failure is recorded and a
    // default ToolRun, whose ok is false, comes back.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is not installed (tools/test installs it)";
        return {};
    }
    QProcess process;
    process.start(path, arguments);
    // The default timeout is 180000 ms, three minutes; a program still running then is killed, and
    // whatever it had written is still read below.
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished)
        process.kill();
    ToolRun run;
    // All three conditions must hold: a crash or a nonzero exit code counts as a failure just like
    // a timeout.
    run.ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    if (!finished)
        run.errors += "\n(did not finish)";
    return run;
}

// Runs a peer and returns its standard output; a failure fails the test with the peer's words.
QByteArray runTool(const QString &program, const QStringList &arguments)
{
    const ToolRun run = tryTool(program, arguments);
    EXPECT_TRUE(run.ok) << program.toStdString() << ": " << run.errors.toStdString();
    return run.output;
}

class Interop : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef Q_OS_WIN
        // Skipping in SetUp skips each test of the fixture on Windows before its body runs.
        GTEST_SKIP() << "pandoc and LibreOffice are Linux programs here; the Linux run checks the peers";
#endif
    }
    // One LibreOffice run converts all the files given, into `format`, in a throwaway profile.
    void libreOfficeConvert(const QStringList &files, const QString &format, const QString &inFilter = {})
    {
        // The profile lives inside the test's temporary folder, so each test starts LibreOffice
        // with a fresh profile kept apart from the user's own.
        QStringList arguments{QStringLiteral("-env:UserInstallation=file://") +
                                  m_dir.filePath(QStringLiteral("profile")),
                              QStringLiteral("--headless")};
        if (!inFilter.isEmpty())
            arguments << QStringLiteral("--infilter=") + inFilter;
        arguments << QStringLiteral("--convert-to") << format << QStringLiteral("--outdir") << out() << files;
        // LibreOffice sometimes dies while it sets up a fresh profile; one more start is fair, a
        // second failure is a failure.
        const auto convert = [&] {
            ToolRun run = tryTool(QStringLiteral("soffice"), arguments);
            // Only the part before the first colon is the extension: "txt:Text" expects .txt
            // files, while "rtf" expects .rtf.
            const QString extension = format.section(QLatin1Char(':'), 0, 0);
            for (const QString &file : files) {
                const QString converted = out() + QLatin1Char('/') + QFileInfo(file).completeBaseName() +
                                          QLatin1Char('.') + extension;
                // An exit code of 0 is not enough: every input must also have its converted file
                // in out(), named by its complete base name and the new extension.
                run.ok = run.ok && QFile::exists(converted);
            }
            return run;
        };
        // At most two attempts are made; the second result is the one reported.
        ToolRun run = convert();
        if (!run.ok)
            run = convert();
        EXPECT_TRUE(run.ok) << "soffice failed twice:\n"
                            << run.output.toStdString() << run.errors.toStdString();
    }
    QString out() const
    {
        return m_dir.filePath(QStringLiteral("out"));
    }
    QString path(const QString &name) const
    {
        return m_dir.filePath(name);
    }

    // QTemporaryDir deletes its folder when the fixture is destroyed, so the files, the profile
    // and the out folder of each test vanish with it.
    QTemporaryDir m_dir;
};

// A listing and a formatted letter, as Pelmark saves them.
QByteArray listingRtf()
{
    // Courier New at 12 points is the default font; the text mixes Cyrillic, «», Ё and № so that a
    // code-page slip in writing or reading would change the words.
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Courier New"), 12));
    QTextCursor(&document).insertText(QString::fromUtf8("Код для ОКА ПК\n     МАГАЗИН «Ёлка» №1\n"
                                                        "строка: С1/7_С2/7_00_C3/00_"));
    return RtfWriter::write(document);
}

QByteArray formattedRtf()
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Courier New"), 12));
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The block format is set before any text, so the first paragraph is centred; insertBlock
    // below starts the second paragraph right-aligned.
    cursor.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QString::fromUtf8("Жирный"), bold);
    // An empty character format makes " и " neither bold nor italic, so the words on either side
    // keep distinct formats to check.
    cursor.insertText(QString::fromUtf8(" и "), QTextCharFormat());
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.insertText(QString::fromUtf8("курсив"), italic);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    cursor.insertText(QString::fromUtf8("Справа"), QTextCharFormat());
    return RtfWriter::write(document);
}

void expectFormatted(const QTextDocument &document)
{
    // find returns a cursor selecting the first match, or a null cursor if the text is absent;
    // charFormat then gives the format of the last selected letter.
    const QTextCursor bold = document.find(QString::fromUtf8("Жирный"));
    ASSERT_FALSE(bold.isNull());
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(bold.charFormat().fontItalic());
    const QTextCursor italic = document.find(QString::fromUtf8("курсив"));
    ASSERT_FALSE(italic.isNull());
    EXPECT_TRUE(italic.charFormat().fontItalic());
    EXPECT_NE(italic.charFormat().fontWeight(), QFont::Bold);
    // Only the horizontal bits are compared, since a reader may add vertical alignment flags to
    // the block.
    EXPECT_EQ(bold.block().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCursor right = document.find(QString::fromUtf8("Справа"));
    ASSERT_FALSE(right.isNull());
    EXPECT_EQ(right.block().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(Interop, PeersReadWhatPelmarkWrites)
{
    // Both files go to one soffice run below, so only one profile start is paid for them.
    const std::pair<QString, QByteArray> files[] = {{QStringLiteral("listing.rtf"), listingRtf()},
                                                    {QStringLiteral("formatted.rtf"), formattedRtf()}};
    QStringList paths;
    for (const auto &[name, rtf] : files) {
        writeAll(path(name), rtf);
        paths << path(name);
    }
    libreOfficeConvert(paths, QStringLiteral("txt:Text"));
    for (const auto &[name, rtf] : files) {
        SCOPED_TRACE(name.toStdString());
        // The expected words come from Pelmark's own reader of the same RTF, and must not be
        // empty, or the comparisons below would pass with nothing in them.
        const QStringList expected = words(RtfReader::plainText(rtf));
        ASSERT_FALSE(expected.isEmpty());
        const QString pandoc = QString::fromUtf8(runTool(
            QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                                       QStringLiteral("plain"), QStringLiteral("--wrap=none"), path(name)}));
        // pandoc's plain writer upper-cases bold text; the letters are what count.
        EXPECT_EQ(words(pandoc.toCaseFolded()), words(RtfReader::plainText(rtf).toCaseFolded()));
        // LibreOffice names its output after the input's complete base name, as libreOfficeConvert
        // checks.
        const QString libreOffice = QString::fromUtf8(
            readAll(out() + QLatin1Char('/') + QFileInfo(name).completeBaseName() + ".txt"));
        EXPECT_EQ(words(libreOffice), expected);
    }
    // The exact characters too, where code-page bugs would show.
    EXPECT_TRUE(QString::fromUtf8(readAll(out() + "/listing.txt")).contains(QString::fromUtf8("«Ёлка» №1")));
}

TEST_F(Interop, FormatsSurviveALibreOfficeRoundTrip)
{
    writeAll(path("formatted.rtf"), formattedRtf());
    libreOfficeConvert({path("formatted.rtf")}, QStringLiteral("rtf"));
    QTextDocument back;
    RtfReader::load(readAll(out() + "/formatted.rtf"), back);
    // The words read back from LibreOffice's RTF must equal those Pelmark reads from the RTF it
    // wrote itself.
    EXPECT_EQ(words(pelmark::richtext::crLfText(back)), words(RtfReader::plainText(formattedRtf())));
    expectFormatted(back);
}

TEST_F(Interop, PelmarkReadsWhatLibreOfficeWrites)
{
    writeAll(path("letter.html"),
             "<html><head><meta charset=\"utf-8\"></head><body>"
             "<p align=\"center\"><b>Жирный</b> и <i>курсив</i></p>"
             "<p align=\"right\">Справа</p><p>Ещё строка: Ё, №, «кавычки».</p></body></html>");
    // The input filter is named so that LibreOffice reads the page with that HTML filter instead
    // of choosing one on its own.
    libreOfficeConvert({path("letter.html")}, QStringLiteral("rtf"), QStringLiteral("HTML (StarWriter)"));
    QTextDocument document;
    RtfReader::load(readAll(out() + "/letter.rtf"), document);
    const QString text = pelmark::richtext::crLfText(document);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Жирный и курсив\r\nСправа\r\nЕщё строка: Ё, №, «кавычки».")))
        << text.toStdString();
    expectFormatted(document);
}

} // namespace
