// Conversions from the model menu into the active document.
#include "receipt_preview_window.h"
#include "workspace_fixture.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

using namespace pelmark::workspace;

namespace {

// One model of every chart family, with a cliche and the code line it gives.
struct FamilyCase {
    // Object name of the model's menu action, as passed to trigger().
    const char *command;
    QString cliche;
    // The whole expected document text after the command, with CRLF line ends.
    QString listing;
};

TEST_F(WorkspaceTest, ModelCommandsWriteTheListingIntoTheActiveDocument)
{
    writeHelp();
    start();
    // Each listing is "Код для" and the model name, then the cliche, then "строка:" lines.
    // repeated() builds runs of one code; for example, QString("32_").repeated(11) gives eleven
    // "32_" in a row.
    const FamilyCase cases[] = {
        {"mnuAMC100k", "МАГАЗИН\r\nСпасибо!",
         "Код для АМС100К\r\nМАГАЗИН\r\nСпасибо!\r\nстрока: "
         "001_032_032_032_032_032_204_192_195_192_199_200_205_\r\n"
         "строка: 001_032_032_032_032_032_209_239_224_241_232_225_238_033_\r\nстрока: 001_"},
        {"mnuMicro103104K", "КАССА 1",
         "Код для МИКРО 103-104К\r\nКАССА 1\r\nстрока: "
         "032_032_032_032_106_096_113_113_096_032_049_\r\nстрока: "},
        {"mnuAstra100F", "№5",
         "Код для ККМ Астра 100Ф\r\n№5\r\nстрока: " + QString("32_").repeated(11) + "36_53_\r\nстрока: "},
        {"mnuEKR3102", "Ф/К",
         "Код для ЭКР3102Ф/К\r\nФ/К\r\nстрока: " + QString("01_").repeated(6) + "82_16_72_\r\nстрока: "},
        {"mnuLadogaFK", "^",
         "Код для Ладога Ф/К\r\n^\r\nстрока: " + QString("32_").repeated(11) + "255_\r\nстрока: "},
        {"mnuOKAPK", "+А",
         "Код для ОКА ПК\r\n+А\r\nстрока: " + QString("00_").repeated(11) +
             "\u04211/3L\u04211/7_\r\nстрока: "},
        {"mnuSamsung4615", "ЯZ",
         "Код для САМСУНГ 4615\r\nЯZ\r\nстрока: " + QString("032_").repeated(9) + "006_090_\r\nстрока: "},
    };
    for (const FamilyCase &c : cases) {
        SCOPED_TRACE(c.command);
        // Every case converts into the same document, and each listing replaces the whole text
        // rather than adding to it.
        main().clicheWindow().setText(c.cliche);
        trigger(c.command);
        EXPECT_EQ(activeBox().text(), c.listing);
        // The listing goes into the document that is already active; no new document is opened, so
        // its caption stays.
        EXPECT_EQ(caption(main().activeDocument()), QStringLiteral("Ввод текста клише "));
    }
    // None of these cliches is too long, so no message box appears.
    EXPECT_TRUE(m_dialog.messages().isEmpty());
    // The input window is hidden once a conversion has run.
    EXPECT_FALSE(main().existingClicheWindow()->isVisible());
}

// What a conversion replaces comes back: in the document the whole listing is one undoable
// step, and in the input window the centring is, so the text as typed returns.
TEST_F(WorkspaceTest, ConversionIsOneUndoableStepInTheDocumentAndTheInputWindow)
{
    writeHelp();
    start();
    activeBox().setText(QStringLiteral("мой заголовок"));
    main().clicheWindow().setText(QStringLiteral("ООО \"Ромашка\""));
    trigger("mnuAMC100k");
    const QString listing = activeBox().text();
    EXPECT_TRUE(listing.startsWith(QStringLiteral("Код для АМС100К\r\n")));
    // The conversion also centres the text in the input window, adding two leading spaces and a
    // closing CRLF.
    EXPECT_EQ(main().clicheWindow().text(), QStringLiteral("  ООО \"Ромашка\"\r\n"));

    // A single undo brings back the document's text from before the conversion.
    activeBox().undo();
    EXPECT_EQ(activeBox().text(), QStringLiteral("мой заголовок"));
    activeBox().redo();
    EXPECT_EQ(activeBox().text(), listing);

    auto *input = main().clicheWindow().findChild<QTextEdit *>(QStringLiteral("TxtClsh"));
    ASSERT_NE(input, nullptr);
    // A single undo in the input window reverses the centring and returns the text as it was
    // typed.
    input->undo();
    EXPECT_EQ(main().clicheWindow().text(), QStringLiteral("ООО \"Ромашка\""));
}

// «Правка» → «Отменить», «Повторить», «Выделить всё» act on the text box that has the focus, and
// the input window takes their keys, and F5, as the main window does.
TEST_F(WorkspaceTest, EditCommandsActOnTheFocusedTextBox)
{
    writeHelp();
    start();
    activeBox().setText(QStringLiteral("документ"));
    trigger("mnuOpenClish");
    auto *input = main().clicheWindow().findChild<QTextEdit *>(QStringLiteral("TxtClsh"));
    ASSERT_NE(input, nullptr);
    // Two steps go onto the input box's undo stack, so undo has a distinct earlier text to return
    // to.
    main().clicheWindow().setText(QStringLiteral("набрано"));
    main().clicheWindow().setText(QStringLiteral("выровнено"));
    input->setFocus();
    // Makes the input window active, so that the focus lands in its box and the edit commands
    // follow that focus.
    QApplication::setActiveWindow(&main().clicheWindow());
    ASSERT_EQ(QApplication::focusWidget(), input);

    trigger("mnuEditUndo");
    EXPECT_EQ(main().clicheWindow().text(), QStringLiteral("набрано"));
    // The document is untouched, which shows that undo acted only on the focused box.
    EXPECT_EQ(activeBox().text(), QStringLiteral("документ"));
    trigger("mnuEditRedo");
    EXPECT_EQ(main().clicheWindow().text(), QStringLiteral("выровнено"));
    trigger("mnuEditSelectAll");
    EXPECT_EQ(input->textCursor().selectedText(), QStringLiteral("выровнено"));

    const QList<QAction *> keys = main().clicheWindow().actions();
    // The input window carries these actions itself, so their keys work while it, not the main
    // window, is active.
    for (const char *name : {"mnuEditUndo", "mnuEditRedo", "mnuEditSelectAll", "mnuPreview"}) {
        EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [&](QAction *a) {
            return a->objectName() == name;
        })) << name;
    }
    QTest::keyClick(input, Qt::Key_F5);
    ASSERT_NE(main().existingPreviewWindow(), nullptr);
    EXPECT_TRUE(main().existingPreviewWindow()->isVisible());
}

TEST_F(WorkspaceTest, ConversionBeforeTheInputWindowWasOpenedRejectsThePrompt)
{
    writeHelp();
    start();
    // The input window was never opened, so its default text is converted; that text is too long
    // for this model.
    trigger("mnuSamsung250");
    EXPECT_EQ(activeBox().text(),
              QStringLiteral("Код для САМСУНГ 250\r\n  Окно для ввода текста клише\r\n\r\nстрока: "));
    // A partial listing is still written, and exactly one message reports the overlong line.
    EXPECT_EQ(m_dialog.messages(), QStringList{QStringLiteral("Строка превышает допустимую длину!")});
    ASSERT_NE(main().existingClicheWindow(), nullptr);
    EXPECT_FALSE(main().existingClicheWindow()->isVisible());
    // The text stays as it was, for the user to mend.
    EXPECT_EQ(main().existingClicheWindow()->text(), QStringLiteral("  Окно для ввода текста клише\r\n"));
}

TEST_F(WorkspaceTest, ConversionWithTheInputWindowFocusedGoesToTheCurrentDocument)
{
    writeHelp();
    start();
    main().show();
    DocumentWindow *instructions = main().documents().front();
    // Makes the instructions the current document; the conversion must go there even while the
    // input window has the focus.
    main().mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(instructions->parentWidget()));
    trigger("mnuOpenClish");
    main().existingClicheWindow()->setText(QStringLiteral("AB"));
    main().existingClicheWindow()->activateWindow();
    QApplication::processEvents();
    trigger("mnuWab04RK");
    EXPECT_TRUE(instructions->textBox()->text().startsWith(QStringLiteral("Код для WAB 04RK\r\nAB\r\n")));
}

TEST_F(WorkspaceTest, ConversionWithNoDocumentOpensANumberedOne)
{
    start();
    // With every document closed, a conversion has nowhere to write and must open a document of
    // its own.
    main().mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    ASSERT_TRUE(main().documents().isEmpty());
    main().clicheWindow().setText(QStringLiteral("A"));
    trigger("mnuOka102K");
    // The new document is numbered and gets the caption "Document 1".
    EXPECT_EQ(captions(), QStringList{QStringLiteral("Document 1")});
    EXPECT_EQ(activeBox().text(),
              "Код для Ока 102К\r\nA\r\nстрока: " + QString("33_").repeated(8) + "41_\r\nстрока: ");
    // The status bar follows the listing.
    EXPECT_EQ(main().activeDocument()->panelText(4), " " + QString::number(activeBox().displayedLineCount()));
    EXPECT_GE(activeBox().displayedLineCount(), 4);
}

} // namespace
