// The cliche input window: created on first use, counters, the prompt that a click clears.
#include "cliche_store.h"
#include "file_helpers.h"
#include "full_disk.h"
#include "killed_child.h"
#include "receipt_preview_window.h"
#include "workspace_fixture.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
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
    // A top-level window of its own, and a tool window of the main window.
    EXPECT_TRUE(input->isWindow());
    EXPECT_EQ(input->windowType(), Qt::Tool);
    EXPECT_EQ(input->parentWidget(), &main());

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

namespace {

QAction *findAction(QWidget &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

// Every header the input window held as it closed, and every header converted, comes back from
// «Недавние клише», across a restart, newest first, as one undoable step.
TEST_F(WorkspaceTest, ClosedAndConvertedHeadersComeBackFromTheRecentList)
{
    writeHelp();
    start();
    trigger("mnuOpenClish");
    ClicheInputWindow *input = main().existingClicheWindow();
    input->setText(QStringLiteral("ООО «Ромашка»\r\nИНН 7701234567"));
    findAction(*input, "mnuExit")->trigger(); // closing no longer loses it
    QApplication::processEvents();
    trigger("mnuOpenClish");
    main().clicheWindow().setText(QStringLiteral("МАГАЗИН"));
    trigger("mnuShtrihmK");
    m_window.reset();

    start();
    trigger("mnuOpenClish");
    input = main().existingClicheWindow();
    auto *recent = input->findChild<QMenu *>(QStringLiteral("mnuRecentCliches"));
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();
    const QList<QAction *> entries = recent->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0]->text().startsWith(QStringLiteral("МАГАЗИН — ")))
        << entries[0]->text().toStdString();
    EXPECT_TRUE(entries[0]->text().endsWith(QStringLiteral(" — Штрих-мини-К")))
        << entries[0]->text().toStdString();
    EXPECT_TRUE(entries[1]->text().startsWith(QStringLiteral("ООО «Ромашка» — ")));
    entries[1]->trigger();
    EXPECT_EQ(input->text(), QStringLiteral("ООО «Ромашка»\r\nИНН 7701234567"));
    input->textBox()->undo(); // the prompt it replaced
    EXPECT_EQ(input->text(), QStringLiteral("  Окно для ввода текста клише\r\n"));
}

// A cliche file opens by the converter's rules (here Windows-1251) as one undoable step, its name
// shows in the status bar, and Save writes it back as UTF-8 without asking again.
TEST_F(WorkspaceTest, ClicheFilesOpenAndSaveFromTheInputWindow)
{
    writeHelp();
    start();
    trigger("mnuOpenClish");
    ClicheInputWindow &input = *main().existingClicheWindow();
    writeAll(path("магазин.txt"), "\xCC\xC0\xC3\xC0\xC7\xC8\xCD\r\n\xD1\xEF\xE0\xF1\xE8\xE1\xEE!\r\n");
    m_dialog.fileAnswers = {path("магазин.txt")};
    findAction(input, "mnuClicheOpen")->trigger();
    EXPECT_EQ(input.text(), QStringLiteral("МАГАЗИН\r\nСпасибо!"));
    EXPECT_EQ(input.fileNameText(), QStringLiteral("магазин.txt"));
    EXPECT_EQ(input.lineCountText(), QStringLiteral(" 2"));

    input.setText(QStringLiteral("МАГАЗИН №1"));
    const int asked = m_dialog.count(QStringLiteral("save"));
    findAction(input, "mnuClicheSave")->trigger();
    EXPECT_EQ(m_dialog.count(QStringLiteral("save")), asked);
    EXPECT_EQ(readAll(path("магазин.txt")), QStringLiteral("МАГАЗИН №1").toUtf8());

    m_dialog.fileAnswers = {path("копия.txt")};
    findAction(input, "mnuClicheSaveAs")->trigger();
    EXPECT_EQ(readAll(path("копия.txt")), QStringLiteral("МАГАЗИН №1").toUtf8());
    EXPECT_EQ(input.fileNameText(), QStringLiteral("копия.txt"));
    EXPECT_TRUE(m_dialog.messages().isEmpty());
}

// Typing, then a kill: the next start offers the text back, once.
TEST_F(WorkspaceTest, TextTypedBeforeAKillIsOfferedBackOnce)
{
    const QByteArray childFolder = qgetenv("PELMARK_TYPE_AND_WAIT");
    if (!childFolder.isEmpty()) {
        // The child: types, lets the recovery copy reach the disk, says so, and waits to be killed.
        pelmark::workspace::WorkspaceContext context;
        context.settings = m_settings.get();
        context.dialog = &m_dialog;
        context.dataFolder = QString::fromUtf8(childFolder);
        m_window = pelmark::workspace::startPelmark(context);
        main().clicheWindow().setText(QStringLiteral("ИНН 7701234567\r\nг. Москва"));
        QTest::qWait(2500);
        sayReadyAndWait("typed", [] { QTest::qWait(1000); });
    }
#ifdef Q_OS_WIN
    GTEST_SKIP() << "SIGKILL is a POSIX signal";
#else
    ASSERT_TRUE(runAndKillChild("PELMARK_TYPE_AND_WAIT", m_dir.filePath(QStringLiteral("data")),
                                "WorkspaceTest.TextTypedBeforeAKillIsOfferedBackOnce", "typed"));

    writeHelp();
    m_dialog.questionAnswers = {true};
    start();
    QApplication::processEvents();
    ASSERT_EQ(m_dialog.count(QStringLiteral("question")), 1);
    EXPECT_EQ(m_dialog.shown.back().text, QStringLiteral("Восстановить клише, набранное до сбоя?"));
    ASSERT_NE(main().existingClicheWindow(), nullptr);
    EXPECT_EQ(main().existingClicheWindow()->text(), QStringLiteral("ИНН 7701234567\r\nг. Москва"));
    m_window.reset();
    start(); // offered once
    QApplication::processEvents();
    EXPECT_EQ(m_dialog.count(QStringLiteral("question")), 1);
#endif
}

} // namespace

namespace {

// On a full disk the recent list and the recovery copy stay as they were, nothing is left beside
// them, and the store says why.
TEST(ClicheStoreOnAFullDisk, KeepsWhatItHadAndSaysWhy)
{
    FullDisk disk;
    if (!disk.available())
        GTEST_SKIP() << "a tmpfs can be mounted only by the administrator";
    pelmark::workspace::ClicheStore store(disk.path(QString()));
    ASSERT_TRUE(store.remember(QStringLiteral("МАГАЗИН"), QStringLiteral("mnuShtrihmK")));
    ASSERT_TRUE(store.keepRecoveryCopy(QStringLiteral("набрано")));
    const QByteArray list = readAll(store.recentPath());
    disk.fill();
    QString error;
    EXPECT_FALSE(
        store.remember(QStringLiteral("ООО «Ромашка»\r\n") + QString(20000, QLatin1Char('x')), {}, &error));
    EXPECT_EQ(error, QStringLiteral("на диске не хватает места"));
    EXPECT_FALSE(store.keepRecoveryCopy(QStringLiteral("набрано больше"), &error));
    EXPECT_EQ(readAll(store.recentPath()), list);
    EXPECT_EQ(store.recoveryCopy(), QStringLiteral("набрано"));
    EXPECT_EQ(disk.files(),
              (QStringList{QStringLiteral("cliche-recovery.txt"), QStringLiteral("recent-cliches.json")}));
}

} // namespace

namespace {

// A recovery copy that is no text (damaged by the crash itself) is skipped with a note, once.
TEST_F(WorkspaceTest, ADamagedRecoveryCopyIsSkippedWithANote)
{
    writeHelp();
    QDir().mkpath(m_dir.filePath(QStringLiteral("data")));
    writeAll(m_dir.filePath(QStringLiteral("data/cliche-recovery.txt")),
             QByteArray("\xFF\xFE\0\x01garbage", 11));
    start();
    QApplication::processEvents();
    EXPECT_EQ(m_dialog.count(QStringLiteral("question")), 0);
    ASSERT_EQ(m_dialog.messages().size(), 1);
    const QString message = m_dialog.messages().front();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Копия клише, набранного до сбоя, повреждена и пропущена. "
                                                  "Она отложена в файл «")))
        << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("data/cliche-recovery.txt"))));
    // Put aside whole, where the message says.
    const QString aside = message.section(QStringLiteral("«"), 1).section(QStringLiteral("»"), 0, 0);
    EXPECT_EQ(readAll(aside), QByteArray("\xFF\xFE\0\x01garbage", 11));
    m_window.reset();
    start(); // told once
    QApplication::processEvents();
    EXPECT_EQ(m_dialog.messages().size(), 1);
}

} // namespace
