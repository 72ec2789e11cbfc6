// Document windows: captions and numbers, the status bar counts, the window menu.
#include "file_helpers.h"
#include "killed_child.h"
#include "workspace_fixture.h"

#include "twips.h"

#include <QMenu>
#include <QTest>

using namespace pelmark::workspace;

namespace {

TEST_F(WorkspaceTest, NumberedDocumentsNeverReuseANumber)
{
    writeHelp();
    start();
    trigger("mnuFileNew");
    trigger("mnuWindowNewWindow");
    EXPECT_EQ(captions().mid(2), (QStringList{"Document 1", "Document 2"}));
    main().activeDocument()->parentWidget()->close();
    QApplication::processEvents();
    button("New")->trigger();
    EXPECT_EQ(captions().mid(2), (QStringList{"Document 1", "Document 3"}));
    EXPECT_EQ(main().documentCounter(), 3);
}

TEST_F(WorkspaceTest, StatusBarCountsCharactersAndDisplayedLines)
{
    start();
    DocumentWindow &document = *main().activeDocument();
    EXPECT_EQ(document.panelText(1), QStringLiteral("Число символов"));
    EXPECT_EQ(document.panelText(3), QStringLiteral("Число строк"));
    EXPECT_EQ(document.panelText(2), QString()); // a fresh document counts nothing yet
    EXPECT_EQ(document.panelText(4), QString());
    EXPECT_FALSE(document.panelText(5).isEmpty()); // time
    EXPECT_FALSE(document.panelText(6).isEmpty()); // date

    document.textBox()->setText(QStringLiteral("AB\r\nC"));
    EXPECT_EQ(document.panelText(4), QStringLiteral(" 2"));
    EXPECT_EQ(document.panelText(2), QStringLiteral("3"));
    document.textBox()->selectAll();
    document.textBox()->textCursor().removeSelectedText();
    EXPECT_EQ(document.panelText(4), QStringLiteral(" 1"));
    EXPECT_EQ(document.panelText(2), QStringLiteral("0"));
}

TEST_F(WorkspaceTest, DocumentLayoutFollowsTheWindowSize)
{
    start();
    DocumentWindow &document = *main().activeDocument();
    document.parentWidget()->resize(600, 400);
    QApplication::processEvents();
    const QRect box = document.textBox()->geometry();
    const double dpi = document.logicalDpiX();
    EXPECT_EQ(box.topLeft(), QPoint(pelmark::twipsToPixels(100, dpi), pelmark::twipsToPixels(100, dpi)));
    EXPECT_EQ(box.width(), document.width() - pelmark::twipsToPixels(200, dpi));
    EXPECT_EQ(box.height(), document.height() - pelmark::twipsToPixels(400, dpi));
    EXPECT_EQ(document.textBox()->lineWrapColumnOrWidth(), box.width() - pelmark::twipsToPixels(400, dpi));
    // Too small for the margins: nothing breaks, the window simply keeps what fits.
    document.parentWidget()->resize(10, 10);
    QApplication::processEvents();
}

TEST_F(WorkspaceTest, TilingAndCascading)
{
    writeHelp();
    start();
    main().show();
    const QSize area = main().mdiArea()->viewport()->size();
    trigger("mnuWindowTileHorizontal");
    QRect a = main().documents()[0]->parentWidget()->geometry();
    QRect b = main().documents()[1]->parentWidget()->geometry();
    EXPECT_EQ(a.width(), area.width());
    EXPECT_EQ(b.width(), area.width());
    EXPECT_LE(a.bottom(), b.top());
    trigger("mnuWindowTileVertical");
    a = main().documents()[0]->parentWidget()->geometry();
    b = main().documents()[1]->parentWidget()->geometry();
    EXPECT_EQ(a.height(), area.height());
    EXPECT_EQ(b.height(), area.height());
    EXPECT_LE(a.right(), b.left());
    trigger("mnuWindowCascade");
    a = main().documents()[0]->parentWidget()->geometry();
    b = main().documents()[1]->parentWidget()->geometry();
    EXPECT_NE(a.topLeft(), b.topLeft());
}

TEST_F(WorkspaceTest, WindowMenuListsTheDocumentsWithTheActiveOneChecked)
{
    writeHelp();
    start();
    QMenu *menu = main().findChild<QMenu *>(QStringLiteral("mnuWindow"));
    emit menu->aboutToShow();
    QStringList listed;
    QAction *instructions = nullptr;
    for (QAction *action : menu->actions().mid(6)) {
        listed << action->text() + (action->isChecked() ? "*" : "");
        if (action->text() == QStringLiteral("Инструкции "))
            instructions = action;
    }
    EXPECT_EQ(listed, (QStringList{"Инструкции ", "Ввод текста клише *"}));
    ASSERT_NE(instructions, nullptr);
    instructions->trigger();
    EXPECT_EQ(caption(main().activeDocument()), QStringLiteral("Инструкции "));
}

} // namespace

namespace {

TEST_F(WorkspaceTest, FilesGivenAtStartOpenInOrderAndAnUnreadableOneIsTold)
{
    writeHelp();
    for (const char *name : {"first.txt", "second.rtf"}) {
        QFile file(path(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name == std::string_view("first.txt") ? "one" : "{\\rtf1 {\\b two}}");
    }
    start();
    main().openFiles({QStringLiteral("first.txt"), path("missing.rtf"), path("second.rtf")});
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Инструкции "), QStringLiteral("Ввод текста клише "),
                                       shownPath("first.txt"), shownPath("second.rtf")}));
    EXPECT_EQ(main().documents()[2]->textBox()->text(), QStringLiteral("one"));
    EXPECT_EQ(activeBox().text(), QStringLiteral("two"));
    ASSERT_EQ(m_dialog.messages().size(), 1);
    EXPECT_TRUE(m_dialog.messages().front().contains(QStringLiteral("missing.rtf")));
    EXPECT_EQ(main().documentCounter(), 0); // files take no document numbers
}

} // namespace

namespace {

// «Выход» still closes every document without a question, but a document changed since it was
// opened or saved is kept, with its formatting, caption and file, and the next start offers it
// back; a document saved or untouched is not.
TEST_F(WorkspaceTest, ChangedDocumentsComeBackAfterExit)
{
    writeHelp();
    start();
    trigger("mnuFileNew");
    activeBox().setText(QStringLiteral("черновик"));
    activeBox().selectAll();
    trigger("Bold");
    writeAll(path("файл.txt"), "сохранено");
    trigger("mnuFileNew");
    m_dialog.fileAnswers = {path("файл.txt")};
    trigger("mnuFileOpen"); // opened and untouched: nothing to keep
    trigger("mnuFileExit");
    EXPECT_EQ(m_dialog.count(QStringLiteral("question")), 0); // no question on the way out
    m_window.reset();

    m_dialog.questionAnswers = {true};
    start();
    QApplication::processEvents();
    ASSERT_EQ(m_dialog.count(QStringLiteral("question")), 1);
    const QStringList shown = captions();
    ASSERT_EQ(shown.size(), 3) << shown.join(',').toStdString();
    EXPECT_EQ(shown.back(), QStringLiteral("Document 1"));
    EXPECT_EQ(activeBox().text(), QStringLiteral("черновик"));
    activeBox().selectAll();
    EXPECT_EQ(activeBox().selBold(), true);

    // Back in a window and still unsaved, it is kept again from there: a program ended without
    // «Выход» offers it once more. Saying no drops the copies.
    m_window.reset();
    start();
    QApplication::processEvents();
    EXPECT_EQ(m_dialog.count(QStringLiteral("question")), 2);
    EXPECT_EQ(captions().size(), 2);
    m_window.reset();
    start();
    QApplication::processEvents();
    EXPECT_EQ(m_dialog.count(QStringLiteral("question")), 2);
}

} // namespace

namespace {

// The same copies, kept while the user works, bring a changed document back after a kill.
TEST_F(WorkspaceTest, ChangedDocumentsComeBackAfterAKill)
{
    const QByteArray childFolder = qgetenv("PELMARK_EDIT_AND_WAIT");
    if (!childFolder.isEmpty()) {
        // The child: edits a document, lets its copy reach the disk, says so, and waits to be killed.
        writeHelp();
        pelmark::workspace::WorkspaceContext context;
        context.settings = m_settings.get();
        context.dialog = &m_dialog;
        context.helpFolders = {m_dir.path()};
        context.dataFolder = QString::fromUtf8(childFolder);
        m_window = pelmark::workspace::startPelmark(context);
        trigger("mnuFileNew");
        activeBox().setText(QStringLiteral("листинг до сбоя"));
        QTest::qWait(4500);
        sayReadyAndWait("edited", [] { QTest::qWait(1000); });
    }
#ifdef Q_OS_WIN
    GTEST_SKIP() << "SIGKILL is a POSIX signal";
#else
    ASSERT_TRUE(runAndKillChild("PELMARK_EDIT_AND_WAIT", m_dir.filePath(QStringLiteral("data")),
                                "WorkspaceTest.ChangedDocumentsComeBackAfterAKill", "edited"));

    writeHelp();
    m_dialog.questionAnswers = {true};
    start();
    QApplication::processEvents();
    ASSERT_EQ(m_dialog.count(QStringLiteral("question")), 1);
    EXPECT_EQ(captions().back(), QStringLiteral("Document 1"));
    EXPECT_EQ(activeBox().text(), QStringLiteral("листинг до сбоя"));
#endif
}

} // namespace
