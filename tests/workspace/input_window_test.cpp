// The cliche input window: created on first use, counters, the prompt that a click clears.
#include "receipt_preview_window.h"
#include "workspace_fixture.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

using namespace pelmark::workspace;
using pelmark::input::ClicheInputWindow;

namespace {

struct CounterCase {
    const char *what;
    QString text;
    QString lines;
    QString characters;
};

TEST_F(WorkspaceTest, InputWindowCountsLinesAndCharacters)
{
    start();
    ClicheInputWindow &input = main().clicheWindow();
    EXPECT_EQ(input.lineCountText(), QString()); // nothing counted before the first change
    EXPECT_EQ(input.characterCountText(), QString());
    const CounterCase cases[] = {
        {"empty", QString(), " 1", "0"},
        {"one line", QStringLiteral("АБВ"), " 1", "3"},
        {"two lines", QStringLiteral("АБВ\r\nГД"), " 2", "5"},
        {"closing line end", QStringLiteral("АБВ\r\n"), " 2", "3"},
    };
    for (const CounterCase &c : cases) {
        SCOPED_TRACE(c.what);
        input.setText(c.text);
        EXPECT_EQ(input.text(), c.text);
        EXPECT_EQ(input.lineCountText(), c.lines);
        EXPECT_EQ(input.characterCountText(), c.characters);
    }
    // A line the box wraps counts once per displayed line.
    input.show();
    input.setText(QString(200, QLatin1Char('x')));
    const int lines = input.lineCountText().trimmed().toInt();
    EXPECT_GT(lines, 1);
    EXPECT_EQ(input.characterCountText(), QString::number(200 - 2 * lines + 2));
}

TEST_F(WorkspaceTest, InputWindowIsOneHiddenWindowUntilShownAndClosingDiscardsIt)
{
    start();
    EXPECT_EQ(main().existingClicheWindow(), nullptr);
    ClicheInputWindow *input = &main().clicheWindow();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->isVisible());
    EXPECT_EQ(input->windowTitle(), QStringLiteral("ВВод клише"));
    EXPECT_EQ(input->text(), QStringLiteral("  Окно для ввода текста клише\r\n"));
    EXPECT_EQ(input->findChild<QTextEdit *>(QStringLiteral("TxtClsh")), input->textBox());
    EXPECT_EQ(input->textBox()->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(input->textBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    input->setText(QStringLiteral("typed"));
    trigger("mnuOpenClish");
    EXPECT_EQ(&main().clicheWindow(), input);
    EXPECT_TRUE(input->isVisible());
    EXPECT_EQ(input->text(), QStringLiteral("typed"));
    EXPECT_FALSE(input->parentWidget()); // a top-level window of its own

    input->findChild<QAction *>(QStringLiteral("mnuExit"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(main().existingClicheWindow(), nullptr);
    trigger("mnuOpenClish");
    EXPECT_EQ(main().existingClicheWindow()->text(), QStringLiteral("  Окно для ввода текста клише\r\n"));
    EXPECT_EQ(main().existingClicheWindow()->lineCountText(), QString());
}

TEST_F(WorkspaceTest, ClickClearsOnlyTheUntouchedPromptAndLeavesTheClipboard)
{
    start();
    QApplication::clipboard()->setText(QStringLiteral("keep"));
    for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        main().closeClicheWindow();
        trigger("mnuOpenClish");
        ClicheInputWindow &input = *main().existingClicheWindow();
        ASSERT_TRUE(input.showsPrompt());
        QTest::mousePress(input.textBox()->viewport(), button, {}, QPoint(5, 5));
        QTest::mouseRelease(input.textBox()->viewport(), button, {}, QPoint(5, 5));
        EXPECT_EQ(input.text(), QString());
        EXPECT_EQ(input.lineCountText(), QStringLiteral(" 1"));
        EXPECT_EQ(input.characterCountText(), QStringLiteral("0"));
    }
    ClicheInputWindow &input = *main().existingClicheWindow();
    // Text the user typed, the prompt's own words included, is never wiped by a click.
    for (const QString &typed :
         {QStringLiteral("МАГАЗИН"), QStringLiteral("  Окно для ввода текста клише\r\n")}) {
        input.setText(typed);
        QTest::mouseClick(input.textBox()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(input.text(), typed);
    }
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("keep"));
}

// The keyboard alone replaces the prompt: the first key that types, a line end or a paste clears
// it, while keys that only move or select leave it.
TEST_F(WorkspaceTest, FirstKeyTypedIntoThePromptReplacesIt)
{
    start();
    QApplication::clipboard()->setText(QStringLiteral("вставка"));
    struct KeyCase {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString expected;
    };
    const QString prompt = QStringLiteral("  Окно для ввода текста клише\r\n");
    const KeyCase cases[] = {
        {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("М"), QStringLiteral("М")},
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), QStringLiteral("\r\n")},
        {Qt::Key_V, Qt::ControlModifier, QString(), QStringLiteral("вставка")},
        {Qt::Key_Down, Qt::NoModifier, QString(), prompt},
        {Qt::Key_A, Qt::ControlModifier, QString(), prompt},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        main().closeClicheWindow();
        trigger("mnuOpenClish");
        ClicheInputWindow &input = *main().existingClicheWindow();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
        QApplication::sendEvent(input.textBox(), &press);
        EXPECT_EQ(input.text(), c.expected);
        EXPECT_EQ(input.showsPrompt(), c.expected == prompt);
    }
}

} // namespace

namespace {

// F2 and F5 bring their window to the front from every Pelmark window, and the two tool windows
// belong to the main window, which keeps them above it.
TEST_F(WorkspaceTest, F2AndF5WorkFromEveryWindowAndToolWindowsStayAboveTheMain)
{
    writeHelp();
    start();
    main().show();
    trigger("mnuPreview");
    QWidget *preview = static_cast<QWidget *>(main().existingPreviewWindow());
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(main().existingClicheWindow(), nullptr);
    QTest::keyClick(preview, Qt::Key_F2);
    ClicheInputWindow *input = main().existingClicheWindow();
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->isVisible());
    preview->close();
    QApplication::processEvents();
    QTest::keyClick(input, Qt::Key_F5);
    ASSERT_NE(main().existingPreviewWindow(), nullptr);
    for (QWidget *tool :
         {static_cast<QWidget *>(input), static_cast<QWidget *>(main().existingPreviewWindow())}) {
        ASSERT_NE(tool->windowHandle(), nullptr);
        EXPECT_EQ(tool->windowHandle()->transientParent(), main().windowHandle());
    }
}

} // namespace
