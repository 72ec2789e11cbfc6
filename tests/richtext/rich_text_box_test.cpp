// The rich-text box as the document windows use it.
#include "rich_text_box.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <vector>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using pelmark::richtext::RichTextBox;

namespace {

// Sets the anchor at start, then moves to start + length with KeepAnchor, so a length of 0 leaves
// a bare caret; the cursor is handed back through setTextCursor because textCursor gives a copy.
void select(RichTextBox &box, int start, int length)
{
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
}

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison in the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts a short write as failure: true only when the file opened and every byte of the array went
// out.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(RichTextBox, StartsEmptyInCourierNew12)
{
    RichTextBox box;
    EXPECT_EQ(box.text(), QString());
    EXPECT_EQ(box.document()->defaultFont().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(box.document()->defaultFont().pointSize(), 12);
    // An empty document still has one block, so even with no text the box reports one displayed
    // line.
    EXPECT_EQ(box.displayedLineCount(), 1);
}

TEST(RichTextBox, TextJoinsParagraphsWithCrLf)
{
    RichTextBox box;
    box.setText(QStringLiteral("AB\r\nC"));
    EXPECT_EQ(box.text(), QStringLiteral("AB\r\nC"));
    EXPECT_EQ(box.document()->blockCount(), 2);
    EXPECT_EQ(box.displayedLineCount(), 2);
    // Positions count the paragraph break as one character: in "AB" + break + "C", 1..4 covers B,
    // the break and C, so selLength is 3 while selText spells the break as CR LF and has four
    // characters.
    select(box, 1, 3);
    EXPECT_EQ(box.selStart(), 1);
    EXPECT_EQ(box.selLength(), 3);
    EXPECT_EQ(box.selText(), QStringLiteral("B\r\nC"));
    box.setSelText(QStringLiteral("x"));
    EXPECT_EQ(box.text(), QStringLiteral("Ax"));
    // A start past the end is clamped: "Ax" is 2 long, so the caret lands at 2 with an empty
    // selection.
    box.setSelStart(99);
    EXPECT_EQ(box.selStart(), 2);
    EXPECT_EQ(box.selLength(), 0);
}

TEST(RichTextBox, WrappedLinesCountOncePerDisplayedLine)
{
    RichTextBox box;
    box.resize(600, 300);
    box.show();
    // With a 600-wide box and a 120 right margin, 60 x's cannot fit on two lines.
    box.setRightMargin(120);
    box.setText(QString(60, QLatin1Char('x')));
    EXPECT_GT(box.displayedLineCount(), 2);
    box.setRightMargin(-5); // ignored, as a too small window gives
    EXPECT_GT(box.displayedLineCount(), 2);
}

// selectionStart and selectionLength set the selection before the search; start and end are the
// optional bounds given to findWord, and with no start the search begins at the caret or at the
// start of the selection.
struct FindCase {
    const char *what;
    QString text;
    int selectionStart, selectionLength;
    QString word;
    std::optional<int> start, end;
    int found; // -1: nothing, selection unchanged
};

// Conversion after conversion into one window: the undo history stays bounded, the oldest steps
// go, and the last ones are still undone one at a time.
TEST(RichTextBox, UndoHistoryOfWholeTextStepsIsBounded)
{
    pelmark::richtext::RichTextBox box;
    box.setText(QStringLiteral("typed"));
    // Each listing begins with its own number, so the text after an undo shows which step it came
    // back to.
    const auto listing = [](int i) { return QString::number(i) + QString(200'000, QLatin1Char('x')); };
    for (int i = 0; i < 50; ++i)
        box.setText(listing(i));
    // 50 whole-text replacements leave fewer than 20 steps to undo.
    EXPECT_LT(box.document()->availableUndoSteps(), 20);
    // A single undo goes back exactly one setText: from listing 49 to listing 48.
    box.undo();
    EXPECT_EQ(box.text(), listing(48));
    box.redo();
    EXPECT_EQ(box.text(), listing(49));
}

TEST(RichTextBox, FindIgnoresCaseSearchesInsideWordsAndNeverWraps)
{
    // In the paragraph-break case "b" is found at 2 because the CR LF counts as one position; the
    // caret cases show that end bounds the search and that no match is looked for before the
    // caret.
    const FindCase cases[] = {
        {"Cyrillic without regard to case",
         QString::fromUtf8("МИРНЫЙ"),
         0,
         0,
         QString::fromUtf8("мир"),
         {},
         {},
         0},
        {"inside a word", QStringLiteral("abcdef"), 0, 0, QStringLiteral("CD"), {}, {}, 2},
        {"first match", QStringLiteral("abab"), 0, 0, QStringLiteral("ab"), {}, {}, 0},
        {"within the selection only", QStringLiteral("ab xx ab"), 3, 5, QStringLiteral("ab"), {}, {}, 6},
        {"not outside the selection", QStringLiteral("ab xx"), 2, 3, QStringLiteral("ab"), {}, {}, -1},
        {"from the caret to the end", QStringLiteral("abab"), 1, 0, QStringLiteral("ab"), {}, 4, 2},
        {"no wrap around", QStringLiteral("abab"), 3, 0, QStringLiteral("ab"), {}, 4, -1},
        {"end beyond the text is clamped", QStringLiteral("ab"), 0, 0, QStringLiteral("b"), {}, 99, 1},
        {"empty word does nothing", QStringLiteral("ab"), 0, 0, QString(), {}, {}, -1},
        {"across a paragraph break", QStringLiteral("a\r\nb"), 0, 0, QStringLiteral("b"), {}, {}, 2},
    };
    for (const FindCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh box for each case, so no selection or text is left over from the case before.
        RichTextBox box;
        box.setText(c.text);
        select(box, c.selectionStart, c.selectionLength);
        EXPECT_EQ(box.findWord(c.word, c.start, c.end), c.found);
        // A hit selects the word where it was found, with the word's length; a miss leaves the
        // selection exactly as it was set.
        if (c.found >= 0) {
            EXPECT_EQ(box.selStart(), c.found);
            EXPECT_EQ(box.selLength(), c.word.size());
        } else {
            EXPECT_EQ(box.selStart(), c.selectionStart);
            EXPECT_EQ(box.selLength(), c.selectionLength);
        }
    }
}

TEST(RichTextBox, SelectionFormatsHaveNoSingleValueWhenMixed)
{
    RichTextBox box;
    box.setText(QStringLiteral("plain bold\r\ncentre"));
    select(box, 6, 4);
    box.setSelBold(true);
    EXPECT_EQ(box.selBold(), true);
    // 0..10 spans plain "plain " and bold "bold", so bold has no single value; italic was never
    // set, so it is uniformly false.
    select(box, 0, 10);
    EXPECT_EQ(box.selBold(), std::nullopt);
    EXPECT_EQ(box.selItalic(), false);
    box.setSelItalic(true);
    box.setSelUnderline(true);
    box.setSelStrikeThrough(true);
    EXPECT_EQ(box.selItalic(), true);
    EXPECT_EQ(box.selUnderline(), true);
    EXPECT_EQ(box.selStrikeThrough(), true);

    // "plain bold" fills positions 0 to 9 and the break is 10, so 12 lies inside "centre", the
    // second paragraph.
    select(box, 12, 0);
    box.setSelAlignment(RichTextBox::AlignCenter);
    EXPECT_EQ(box.selAlignment(), RichTextBox::AlignCenter);
    select(box, 0, 0);
    EXPECT_EQ(box.selAlignment(), RichTextBox::AlignLeft);
    // 2..14 reaches into both paragraphs, one left and one centred, so there is no single
    // alignment; setting right then applies to both.
    select(box, 2, 12);
    EXPECT_EQ(box.selAlignment(), std::nullopt);
    box.setSelAlignment(RichTextBox::AlignRight);
    EXPECT_EQ(box.selAlignment(), RichTextBox::AlignRight);

    select(box, 0, 5);
    box.setSelFontName(QStringLiteral("Arial"));
    box.setSelFontSize(20);
    box.setSelColor(Qt::red);
    // The first fragment of the first block is "plain", the five characters just formatted.
    const QTextCharFormat format = box.document()->begin().begin().fragment().charFormat();
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(format.fontPointSize(), 20.0);
    EXPECT_EQ(format.foreground().color(), QColor(Qt::red));
}

TEST(RichTextBox, SelectionAsMarkupCarriesItsFormatting)
{
    RichTextBox from;
    from.setText(QStringLiteral("a bold word"));
    select(from, 2, 4);
    from.setSelBold(true);
    // selRtf gives the selection as RTF markup, beginning with the RTF header.
    const QByteArray markup = from.selRtf();
    EXPECT_TRUE(markup.startsWith("{\\rtf1"));

    RichTextBox to;
    to.setText(QStringLiteral("[]"));
    select(to, 1, 0);
    // With an empty selection the markup is inserted at the caret, between the brackets, and
    // carries its bold.
    to.setSelRtf(markup);
    EXPECT_EQ(to.text(), QStringLiteral("[bold]"));
    select(to, 1, 4);
    EXPECT_EQ(to.selBold(), true);

    select(to, 0, 6);
    // Input that is not RTF goes in as plain text and replaces the selection.
    to.setSelRtf("not {markup}");
    EXPECT_EQ(to.text(), QStringLiteral("not {markup}"));
}

// A centred line pasted on its own takes its centring into an empty paragraph, but leaves the
// alignment of a paragraph that already has text alone.
TEST(RichTextBox, PastedCentredLineCentresOnlyAnEmptyParagraph)
{
    RichTextBox from;
    from.setText(QStringLiteral("по центру"));
    from.selectAll();
    from.setSelAlignment(RichTextBox::AlignCenter);
    const QByteArray markup = from.selRtf();

    RichTextBox empty;
    empty.setSelRtf(markup);
    EXPECT_EQ(empty.text(), QStringLiteral("по центру"));
    // Only the horizontal bits are compared, since the alignment value can carry other flags.
    EXPECT_EQ(empty.document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);

    RichTextBox filled;
    filled.setText(QStringLiteral("слева: "));
    // The caret sits at 7, the end of "слева: ", so the paste joins a paragraph that already has
    // text.
    select(filled, 7, 0);
    filled.setSelRtf(markup);
    EXPECT_EQ(filled.text(), QStringLiteral("слева: по центру"));
    EXPECT_EQ(filled.document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

// Each test gets its own temporary folder, removed with the fixture, and path names a file inside
// it.
class RichTextBoxFiles : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

TEST_F(RichTextBoxFiles, LoadsRtfAndPlainTextInEveryEncoding)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        QString text;
    };
    // The file is always named "in", with no extension, so the format has to be told from the
    // bytes: bare LFs in UTF-8 come back as CR LF, and bytes with no BOM or RTF header decode as
    // Windows-1251.
    const Case cases[] = {
        {"RTF", R"({\rtf1\ansi\ansicpg1251 \'cc\'e8\'f0\par x})", QString::fromUtf8("Мир\r\nx")},
        {"UTF-8", "Мир\nx\n", QString::fromUtf8("Мир\r\nx\r\n")},
        {"UTF-8 with BOM", "\xEF\xBB\xBFМир", QString::fromUtf8("Мир")},
        {"UTF-16 with BOM", QByteArray("\xFF\xFE\x1C\x04\x38\x04\x40\x04\r\0\n\0x\0", 14),
         QString::fromUtf8("Мир\r\nx")},
        {"Windows-1251", "\xCC\xE8\xF0\r\nx", QString::fromUtf8("Мир\r\nx")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeAll(path("in"), c.bytes));
        RichTextBox box;
        // The text set beforehand shows that a load replaces the document.
        box.setText(QStringLiteral("old"));
        QString error;
        ASSERT_TRUE(box.loadFile(path("in"), &error)) << error.toStdString();
        EXPECT_EQ(box.text(), c.text);
    }
}

// Ctrl+Z after a load brings back the document it replaced; an edit after that ends the way back.
TEST_F(RichTextBoxFiles, UndoKeyBringsBackWhatALoadReplaced)
{
    RichTextBox box;
    box.setText(QStringLiteral("before"));
    ASSERT_TRUE(writeAll(path("in.txt"), "loaded"));
    ASSERT_TRUE(box.loadFile(path("in.txt")));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("before"));
    box.redo();
    EXPECT_EQ(box.text(), QStringLiteral("loaded"));
    // After an undo, a new edit clears the redo step, so redo leaves "edited".
    box.undo();
    box.setText(QStringLiteral("edited"));
    box.redo();
    EXPECT_EQ(box.text(), QStringLiteral("edited"));
}

TEST_F(RichTextBoxFiles, SavesRtfWhateverTheName)
{
    RichTextBox box;
    box.setText(QString::fromUtf8("Касса №1"));
    // The .txt name does not change the format: the file is written as RTF with code page 1251,
    // and "№" survives the reload.
    ASSERT_TRUE(box.saveFile(path("listing.txt")));
    EXPECT_TRUE(readAll(path("listing.txt")).startsWith("{\\rtf1\\ansi\\ansicpg1251"));
    RichTextBox back;
    ASSERT_TRUE(back.loadFile(path("listing.txt")));
    EXPECT_EQ(back.text(), QString::fromUtf8("Касса №1"));
}

TEST_F(RichTextBoxFiles, FailuresSayWhyAndChangeNothing)
{
    RichTextBox box;
    box.setText(QStringLiteral("keep me"));
    QString error;
    EXPECT_FALSE(box.loadFile(path("missing.rtf"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A folder cannot be loaded either; after both failures the text is unchanged.
    EXPECT_FALSE(box.loadFile(m_dir.path(), &error));
    EXPECT_EQ(box.text(), QStringLiteral("keep me"));

    struct Target {
        const char *what;
        QString path;
    };
    std::vector<Target> targets = {
        {"missing folder", path("no/such/folder/x.rtf")},
        {"a folder", m_dir.path()},
    };
#ifndef Q_OS_WIN
    // On Linux /dev/full opens for writing, but every write fails for lack of space, so this
    // target fails during the write itself.
    targets.push_back({"full disk", QStringLiteral("/dev/full")});
#endif
    for (const auto &target : targets) {
        SCOPED_TRACE(target.what);
        error.clear();
        EXPECT_FALSE(box.saveFile(target.path, &error));
        EXPECT_FALSE(error.isEmpty());
    }
#ifndef Q_OS_WIN
    // After the failed save a device is still there, not a regular file put in its place.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile()); // still the device
#endif
}

// A save replaces only a writable regular file, keeps its permissions, and says in Russian why
// it would not; a pipe is refused at once instead of hanging the program.
TEST_F(RichTextBoxFiles, SavesOnlyOverWritableRegularFilesAndKeepsTheirPermissions)
{
    RichTextBox box;
    box.setText(QStringLiteral("new"));
    ASSERT_TRUE(writeAll(path("private.rtf"), "old"));
    const QFile::Permissions privateOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(path("private.rtf"), privateOnly));
    ASSERT_TRUE(box.saveFile(path("private.rtf")));
#ifdef Q_OS_WIN
    // Windows has no owner, group and others: only the read-only attribute, which stays off.
    EXPECT_TRUE(QFile::permissions(path("private.rtf")) & QFile::WriteUser);
#else
    // The permissions after the save must be a subset of the owner-only ones, so no bit for group
    // or others was added.
    EXPECT_EQ(QFile::permissions(path("private.rtf")), QFile::permissions(path("private.rtf")) & privateOnly);
#endif
    EXPECT_TRUE(readAll(path("private.rtf")).startsWith("{\\rtf1"));

    ASSERT_TRUE(writeAll(path("read-only.rtf"), "precious"));
    ASSERT_TRUE(QFile::setPermissions(path("read-only.rtf"), QFile::ReadOwner | QFile::ReadUser));
    struct Case {
        const char *what;
        QString path;
        QString reason;
    };
    std::vector<Case> cases = {
        {"read-only file", path("read-only.rtf"), QStringLiteral("только для чтения")},
        {"missing folder", path("no/such/x.rtf"), QStringLiteral("такой папки нет")},
        {"folder", m_dir.path(), QStringLiteral("папка")},
    };
#ifndef Q_OS_WIN
    const QString fifo = path("fifo");
    // mkfifo makes a named pipe, and opening one for writing waits until a reader appears.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    cases.push_back({"pipe", fifo, QStringLiteral("не обычный файл")});
    cases.push_back({"device", QStringLiteral("/dev/null"), QStringLiteral("не обычный файл")});
#endif
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(box.saveFile(c.path, &error));
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        // The reason must hold no Latin letters, so untranslated system error text fails this
        // check.
        EXPECT_FALSE(error.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << error.toStdString();
    }
    // The failed save left the read-only file's bytes as they were.
    EXPECT_EQ(readAll(path("read-only.rtf")), QByteArray("precious"));
    QFile::setPermissions(path("read-only.rtf"), QFile::ReadOwner | QFile::WriteOwner);
}

#ifdef Q_OS_WIN
// Windows keeps a read-only file from being replaced, whoever asks.
TEST_F(RichTextBoxFiles, FailedSaveOverAReadOnlyFileKeepsIt)
{
    ASSERT_TRUE(writeAll(path("existing.rtf"), "precious"));
    QFile::setPermissions(path("existing.rtf"), QFile::ReadOwner);
    RichTextBox box;
    QString error;
    EXPECT_FALSE(box.saveFile(path("existing.rtf"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Write permission comes back before the read so the temporary folder can remove the file
    // afterwards.
    QFile::setPermissions(path("existing.rtf"), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(readAll(path("existing.rtf")), QByteArray("precious"));
}
#else
TEST_F(RichTextBoxFiles, FailedSaveInAReadOnlyFolderKeepsTheOldFile)
{
    // Root is not held back by permission bits, so the save would succeed and the test would mean
    // nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    ASSERT_TRUE(writeAll(path("existing.rtf"), "precious"));
    // existing.rtf itself stays writable; only the folder loses write permission, so the expected
    // failure means the save has to create an entry in the folder and cannot only write over the
    // file.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    RichTextBox box;
    QString error;
    EXPECT_FALSE(box.saveFile(path("existing.rtf"), &error));
    EXPECT_FALSE(error.isEmpty());
    // The folder's write permission comes back before the check so the temporary folder can be
    // removed afterwards.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readAll(path("existing.rtf")), QByteArray("precious"));
}
#endif

} // namespace
