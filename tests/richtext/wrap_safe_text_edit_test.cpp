// Text boxes that hold a run of characters with no place to break it. Wrapped at word
// boundaries such a run takes time in the square of its length to lay out, minutes for a
// million characters: without the switch to wrapping anywhere these tests do not finish.
#include "rich_text_box.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using pelmark::richtext::hasLongUnbreakableRun;
using pelmark::richtext::kLongestRunWrappedAtWords;
using pelmark::richtext::RichTextBox;
using pelmark::richtext::WrapSafeTextEdit;

namespace {

constexpr int kHuge = 1'000'000;

QString run(qsizetype length)
{
    return QString(length, QLatin1Char('x'));
}

// A text file of one huge line.
QString hugeLineFile(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(run(kHuge).toLatin1());
    return path;
}

// A box as narrow as the input window's, shown, so that it wraps.
void showNarrow(QTextEdit &box)
{
    box.resize(225, 150);
    box.show();
}

TEST(LongRuns, OnlyARunWithoutSpacesTabsOrLineEndsIsLong)
{
    const qsizetype limit = kLongestRunWrappedAtWords;
    const struct {
        const char *what;
        QString text;
        bool isLong;
    } cases[] = {
        {"empty", QString(), false},
        {"at the limit", run(limit), false},
        {"one past it", run(limit + 1), true},
        {"split by a space", run(limit) + QLatin1Char(' ') + run(limit), false},
        {"split by a tab", run(limit) + QLatin1Char('\t') + run(limit), false},
        {"split by a line end", run(limit) + QStringLiteral("\r\n") + run(limit), false},
        {"a no-break space breaks nothing", run(limit) + QChar(0x00A0) + run(limit), true},
        {"words of a huge text", QStringLiteral("Ромашка ").repeated(kHuge / 8), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hasLongUnbreakableRun(c.text), c.isLong);
    }
}

TEST(LongRuns, AHugeLineWrapsAnywhereAndKeepsItsText)
{
    RichTextBox box;
    showNarrow(box);
    box.setText(QStringLiteral("Касса №1 Ромашка"));
    EXPECT_FALSE(box.wrapsAnywhere()); // words still break at spaces

    box.setText(run(kHuge));
    EXPECT_TRUE(box.wrapsAnywhere());
    EXPECT_EQ(box.textLength(), kHuge);
    EXPECT_GT(box.displayedLineCount(), kHuge / 100); // wrapped, not one endless line
}

TEST(LongRuns, EveryWayARunComesInIsCaught)
{
    QTemporaryDir dir;
    const QString file = hugeLineFile(dir);
    const struct {
        const char *what;
        void (*bringIn)(RichTextBox &, const QString &file);
    } ways[] = {
        {"set as the text", [](RichTextBox &box, const QString &) { box.setText(run(kHuge)); }},
        {"pasted",
         [](RichTextBox &box, const QString &) {
             QGuiApplication::clipboard()->setText(run(kHuge));
             box.paste();
         }},
        {"opened", [](RichTextBox &box, const QString &path) { ASSERT_TRUE(box.loadFile(path)); }},
        {"typed one past the limit",
         [](RichTextBox &box, const QString &) {
             box.setText(run(kLongestRunWrappedAtWords));
             box.moveCursor(QTextCursor::End);
             QTest::keyClick(&box, Qt::Key_X);
         }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.what);
        RichTextBox box;
        showNarrow(box);
        way.bringIn(box, file);
        EXPECT_TRUE(box.wrapsAnywhere());
    }

    // The plain box of the input window takes a paste the same way.
    WrapSafeTextEdit plain;
    showNarrow(plain);
    QGuiApplication::clipboard()->setText(run(kHuge));
    plain.paste();
    EXPECT_TRUE(plain.wrapsAnywhere());
    EXPECT_EQ(plain.toPlainText().size(), kHuge);
}

// An undo can bring a run back in one step, so a document that held one keeps wrapping
// anywhere; a document that never held one, shown again by undoing an open, wraps at words.
TEST(LongRuns, UndoNeverBringsARunBackIntoWordWrapping)
{
    QTemporaryDir dir;
    const QString file = hugeLineFile(dir);
    RichTextBox box;
    showNarrow(box);
    box.setText(QStringLiteral("Касса №1"));
    ASSERT_TRUE(box.loadFile(file));
    EXPECT_TRUE(box.wrapsAnywhere());
    box.undo(); // the short document again
    EXPECT_EQ(box.text(), QStringLiteral("Касса №1"));
    EXPECT_FALSE(box.wrapsAnywhere());
    box.redo();
    EXPECT_EQ(box.textLength(), kHuge);
    EXPECT_TRUE(box.wrapsAnywhere());

    box.setText(QStringLiteral("short again"));
    EXPECT_TRUE(box.wrapsAnywhere());
    box.undo();
    EXPECT_EQ(box.textLength(), kHuge);
}

} // namespace
