// «Предпросмотр чека»: the receipt follows the cliche as it is typed and the model as it is
// chosen, and changes nothing it shows.
#include "conversion_run.h"
#include "document_font.h"
#include "file_helpers.h"
#include "key_entry_sheet.h"
#include "model_registry.h"
#include "qt_text.h"
#include "receipt_preview_window.h"
#include "settings_names.h"
#include "string_host.h"
#include "workspace_fixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

using namespace pelmark::workspace;

namespace {

// Types `text` key by key, as a Russian keyboard does (QTest's key clicks know only ASCII).
void type(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class PreviewTest : public WorkspaceTest {
protected:
    ReceiptPreviewWindow &openPreview()
    {
        trigger("mnuPreview");
        ReceiptPreviewWindow *preview = main().existingPreviewWindow();
        EXPECT_NE(preview, nullptr);
        return *preview;
    }
    QComboBox &chooser()
    {
        return *main().existingPreviewWindow()->findChild<QComboBox *>(QStringLiteral("cboModel"));
    }
    void choose(const char *command)
    {
        QComboBox &box = chooser();
        const int index = box.findData(QLatin1String(command), Qt::UserRole + 1);
        ASSERT_GE(index, 0);
        box.setCurrentIndex(index);
        emit box.activated(index);
    }
};

TEST_F(PreviewTest, TypingUpdatesTheTapeAndChoosingAModelRecentresIt)
{
    writeHelp();
    start();
    trigger("mnuOpenClish");
    ReceiptPreviewWindow &preview = openPreview();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Предпросмотр чека"));
    EXPECT_EQ(preview.model().id, "mnuAMC100k"); // the menu's first before any choice

    auto *box = main().clicheWindow().findChild<QTextEdit *>(QStringLiteral("TxtClsh"));
    box->clear();
    type(box, QStringLiteral("Чек"));
    EXPECT_EQ(preview.tapeText(), QStringLiteral("       Чек        "));
    QTest::keyClick(box, Qt::Key_Return);
    type(box, QStringLiteral("Спасибо за покупку!"));
    EXPECT_EQ(preview.tapeText(), QStringLiteral("       Чек        \nСпасибо за покупку!"));
    EXPECT_EQ(preview.summary(),
              QStringLiteral("Строк: 2 из 100 · ширина 18 · строка 2 длиннее ширины 18 на 1"));

    choose("mnuOKAPK"); // 24 wide, capitals
    EXPECT_EQ(preview.tapeText(), QStringLiteral("          ЧЕК           \n  СПАСИБО ЗА ПОКУПКУ!   "));
    EXPECT_EQ(preview.summary(), QStringLiteral("Строк: 2 из 100 · ширина 24 · все строки помещаются"));
    // The preview changed nothing.
    EXPECT_EQ(main().clicheWindow().text(), QStringLiteral("Чек\r\nСпасибо за покупку!"));
}

TEST_F(PreviewTest, MarksCharactersTheChartLacksAndFollowsTheCopiedText)
{
    writeHelp();
    start();
    main().clicheWindow().setText(QStringLiteral("№ 1"));
    ReceiptPreviewWindow &preview = openPreview();
    EXPECT_EQ(preview.summary(),
              QStringLiteral("Строк: 1 из 100 · ширина 18 · все строки помещаются · "
                             "нет в таблице кодов, будет rus?_: «№» (строка 1, позиция 8)"));
    auto *tape = preview.findChild<QPlainTextEdit *>(QStringLiteral("txtTape"));
    ASSERT_NE(tape, nullptr);
    EXPECT_TRUE(tape->isReadOnly());
    const QList<QTextLayout::FormatRange> marks = tape->document()->firstBlock().layout()->formats();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(tape->document()->firstBlock().text().mid(marks.front().start, marks.front().length),
              QStringLiteral("№"));

    tape->selectAll();
    tape->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("       № 1        "));

    // A line grown too long turns red as a whole; the marks follow each edit.
    main().clicheWindow().setText(QStringLiteral("ok\r\n") + QString(20, QLatin1Char('x')));
    const QTextBlock second = tape->document()->findBlockByNumber(1);
    ASSERT_EQ(second.layout()->formats().size(), 1);
    EXPECT_EQ(second.layout()->formats().front().length, 20);
    EXPECT_EQ(second.layout()->formats().front().format.foreground().color().red(), 0xC6);
    EXPECT_TRUE(tape->document()->firstBlock().layout()->formats().isEmpty());
}

TEST_F(PreviewTest, TheChosenModelComesBackAfterARestartAndAConversionTakesOver)
{
    writeHelp();
    start();
    openPreview();
    choose("mnuSamsung4615");
    m_window.reset();
    m_settings->sync();
    m_settings->beginGroup(kSettingsGroup);
    EXPECT_EQ(m_settings->value(kPreviewModelKey).toString(), QStringLiteral("mnuSamsung4615"));
    m_settings->endGroup();

    start();
    ReceiptPreviewWindow &preview = openPreview();
    EXPECT_EQ(preview.model().id, "mnuSamsung4615");
    EXPECT_EQ(chooser().currentText().trimmed(), QStringLiteral("Самсунг 4615 Ф/К — 21"));

    // A conversion works as it always did, and the preview shows the model converted last.
    main().clicheWindow().setText(QStringLiteral("МАГАЗИН\r\nСпасибо!"));
    trigger("mnuAMC100k");
    EXPECT_EQ(activeBox().text(),
              QStringLiteral("Код для АМС100К\r\nМАГАЗИН\r\nСпасибо!\r\n"
                             "строка: 001_032_032_032_032_032_204_192_195_192_199_200_205_\r\n"
                             "строка: 001_032_032_032_032_032_209_239_224_241_232_225_238_033_\r\n"
                             "строка: 001_"));
    EXPECT_EQ(preview.model().id, "mnuAMC100k");
    // The tape shows the header as the listing codes it: laid out once, not centred again.
    EXPECT_EQ(preview.tapeText(), QStringLiteral("     МАГАЗИН      \n     Спасибо!     "));

    // The model converted last is the one the preview opens with after a restart.
    m_window.reset();
    start();
    EXPECT_EQ(openPreview().model().id, "mnuAMC100k");
}

// A tax number that fails its check is marked on the tape where it prints and named under it.
TEST_F(PreviewTest, AFailingTaxNumberIsMarkedAndNamed)
{
    writeHelp();
    start();
    main().clicheWindow().setText(QStringLiteral("МАГАЗИН\r\nИНН 7707083894"));
    ReceiptPreviewWindow &preview = openPreview();
    choose("mnuShtrihmK");
    EXPECT_TRUE(preview.summary().endsWith(
        QStringLiteral("строка 2, позиция 5: ИНН 7707083894: неверная контрольная цифра (ожидалась 3)")))
        << preview.summary().toStdString();
    auto *tape = preview.findChild<QPlainTextEdit *>();
    ASSERT_NE(tape, nullptr);
    const QTextBlock line = tape->document()->findBlockByNumber(1);
    const int number = int(line.text().indexOf(QStringLiteral("7707083894")));
    ASSERT_GE(number, 0);
    bool marked = false;
    for (const QTextLayout::FormatRange &range : line.layout()->formats())
        marked |= range.start == number && range.length == 10 &&
                  range.format.underlineStyle() == QTextCharFormat::WaveUnderline;
    EXPECT_TRUE(marked);
    main().clicheWindow().setText(QStringLiteral("МАГАЗИН\r\nИНН 7707083893"));
    EXPECT_FALSE(preview.summary().contains(QStringLiteral("ИНН"))) << preview.summary().toStdString();
}

// The input window's prompt is no header: while it shows, and once the window is closed, the
// tape is empty.
TEST_F(PreviewTest, ThePromptIsNoHeader)
{
    writeHelp();
    start();
    trigger("mnuOpenClish");
    ReceiptPreviewWindow &preview = openPreview();
    ASSERT_TRUE(main().existingClicheWindow()->showsPrompt());
    EXPECT_TRUE(preview.tapeText().trimmed().isEmpty()) << preview.tapeText().toStdString();
    main().clicheWindow().setText(QStringLiteral("A"));
    EXPECT_EQ(preview.tapeText(), QString(8, ' ') + "A" + QString(9, ' '));
    main().closeClicheWindow();
    EXPECT_TRUE(preview.tapeText().trimmed().isEmpty()) << preview.tapeText().toStdString();
}

} // namespace

namespace {

// The tape replaces only the lines that changed; whatever the edit, it ends up as a fresh tape.
TEST(ReceiptTape, EditsOfAnyShapeLeaveTheTapeAsAFreshOneWouldBe)
{
    const pelmark::Model &model = pelmark::modelCatalogue().front();
    ReceiptPreviewWindow preview(model);
    const QStringList steps = {
        QStringLiteral("a\r\nb\r\nc"),
        QStringLiteral("a\r\nb\r\nc\r\nd"),             // added at the end
        QStringLiteral("x\r\na\r\nb\r\nc\r\nd"),        // added at the top
        QStringLiteral("x\r\na\r\nnew\r\nb\r\nc\r\nd"), // added in the middle
        QStringLiteral("x\r\na\r\nnew\r\nc\r\nd"),      // removed in the middle
        QStringLiteral("a\r\nnew\r\nc\r\nd"),           // removed at the top
        QStringLiteral("a\r\nnew"),                     // removed at the end
        QStringLiteral("a\r\nNEW"),                     // changed
        QStringLiteral("a\r\na"),                       // same lines repeated
        QStringLiteral("a"),
        QStringLiteral(""),
        QStringLiteral("1\r\n2\r\n3\r\n4"),
        QStringLiteral("1\r\n3"),
    };
    for (const QString &cliche : steps) {
        SCOPED_TRACE(cliche.toStdString());
        preview.setCliche(cliche);
        ReceiptPreviewWindow fresh(model);
        fresh.setCliche(cliche);
        EXPECT_EQ(preview.tapeText(), fresh.tapeText());
    }
}

// "@" has a code on one chart of width 18 and none on the other: the same text, marked anew.
TEST(ReceiptTape, AnotherModelMarksTheSameTextAnew)
{
    ReceiptPreviewWindow preview(*pelmark::findModel(u"mnuAMC100k"));
    preview.setCliche(QStringLiteral("a@b"));
    const QTextBlock line = preview.findChild<QPlainTextEdit *>()->document()->firstBlock();
    EXPECT_TRUE(line.layout()->formats().isEmpty());
    preview.setModel(*pelmark::findModel(u"mnuAMC200F"));
    ASSERT_EQ(line.layout()->formats().size(), 1);
    EXPECT_EQ(line.text().at(line.layout()->formats().front().start), QLatin1Char('@'));
}

// «Карта ввода…» opens Qt's print preview of the sheet for the model shown; with a line too
// long there is no sheet, and the button says why.
TEST_F(PreviewTest, KeyEntrySheetButtonOpensThePrintPreviewOrSaysWhyNot)
{
    writeHelp();
    start();
    trigger("mnuOpenClish");
    ReceiptPreviewWindow &preview = openPreview();
    choose("mnuMicro103104K"); // 16 wide
    auto *button = preview.findChild<QPushButton *>(QStringLiteral("cmdKeyEntrySheet"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Карта ввода…"));

    auto *box = main().clicheWindow().findChild<QTextEdit *>(QStringLiteral("TxtClsh"));
    box->clear();
    type(box, QStringLiteral("Чек"));
    QTest::keyClick(box, Qt::Key_Return);
    type(box, QStringLiteral("12345678901234567"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), QStringLiteral("Карты ввода нет: строка 2 длиннее ширины 16 на 1"));

    QTest::keyClick(box, Qt::Key_Backspace);
    ASSERT_TRUE(button->isEnabled());
    m_dialog.configurePrinter = [this](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("sheet.pdf"));
    };
    button->click();
    ASSERT_EQ(m_dialog.count(QStringLiteral("printPreview")), 1);
    EXPECT_EQ(m_dialog.shown.back().text, QStringLiteral("Карта ввода клише — Микро 103-104К"));
    EXPECT_TRUE(readAll(path("sheet.pdf")).startsWith("%PDF"));
    // The sheet changed nothing either.
    EXPECT_EQ(main().clicheWindow().text(), QStringLiteral("Чек\r\n1234567890123456"));
}

// The summary names what the chart lacks and where, the first five; the chooser shows each
// model's width and lets no group caption be chosen; assistive technology sees a window.
TEST_F(PreviewTest, SummaryNamesMissingCharactersAndTheChooserShowsWidths)
{
    writeHelp();
    start();
    main().clicheWindow().setText(QStringLiteral("«Ёлка» №1\r\n@ ~ ^ {}"));
    ReceiptPreviewWindow &preview = openPreview();
    choose("mnuEKR2102");
    EXPECT_TRUE(preview.summary().endsWith(QStringLiteral(
        "нет в таблице кодов, будет rus?_: ««» (строка 1, позиция 4), «Ё» (строка 1, позиция 5), "
        "«»» (строка 1, позиция 9), «№» (строка 1, позиция 11), «@» (строка 2, позиция 5), "
        "«~» (строка 2, позиция 7), «^» (строка 2, позиция 9), «{» (строка 2, позиция 11), "
        "«}» (строка 2, позиция 12)")))
        << preview.summary().toStdString();

    QComboBox &box = chooser();
    QStringList shown;
    for (int i = 0; i < box.count(); ++i)
        shown << box.itemText(i).trimmed();
    EXPECT_TRUE(shown.contains(QStringLiteral("Меркурий К — 24")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Wab 04RK — 24")));
    const int heading = int(shown.indexOf(QStringLiteral("Меркурий")));
    ASSERT_GE(heading, 0);
    const auto *items = qobject_cast<const QStandardItemModel *>(box.model());
    ASSERT_NE(items, nullptr);
    EXPECT_FALSE(items->item(heading)->isEnabled());
    EXPECT_FALSE(items->item(heading)->isSelectable());
    // Keys step over a caption: down from the model before it lands on the model after it.
    box.setCurrentIndex(heading - 1);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.currentIndex(), heading + 1);
    // Typing a caption's first letters finds the model, in a group or not.
    for (const QString &typed : {QStringLiteral("Шт"), QStringLiteral("Ок"), QStringLiteral("W")}) {
        box.setCurrentIndex(0);
        QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search, not a longer one
        for (QChar c : typed) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&box, &press);
        }
        EXPECT_TRUE(box.currentText().startsWith(typed)) << box.currentText().toStdString();
        EXPECT_EQ(preview.model().caption.substr(0, std::size_t(typed.size())), pelmark::toU16String(typed));
    }

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&preview);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
}

// The codes of a listing, as a key-entry sheet lists them: each line's marker and tokens.
QString sheetCodes(const pelmark::KeyEntrySheet &sheet)
{
    QString codes;
    for (const pelmark::SheetLine &line : sheet.lines) {
        codes += pelmark::toQString(line.marker);
        for (const pelmark::SheetCell &cell : line.cells)
            codes += pelmark::toQString(cell.token);
        codes += QStringLiteral("\r\n");
    }
    return codes + pelmark::toQString(sheet.closingMarker);
}

// The listing the typed text gives for `command`, converted on plain strings.
QString listingOf(const QString &typed, const char *command)
{
    pelmark::StringConversionHost host;
    host.cliche = pelmark::toU16String(typed);
    pelmark::runConversion(*pelmark::findModel(pelmark::toU16String(QLatin1String(command))), host);
    return pelmark::toQString(host.document);
}

// After a conversion the input window holds the centred text, but a header is laid out once:
// the preview, the key-entry sheet and a conversion for another model start from the text as
// typed until the user changes it, and then from the changed text.
TEST_F(PreviewTest, AHeaderIsLaidOutOnceWhateverFollowsItsConversion)
{
    writeHelp();
    start();
    trigger("mnuOpenClish");
    const QString typed = QStringLiteral("ООО «Ромашка»\r\nпом. №3\r\nСпасибо!");
    main().clicheWindow().setText(typed);
    ReceiptPreviewWindow &preview = openPreview();
    choose("mnuShtrihmK");
    const QString tape = preview.tapeText();

    trigger("mnuShtrihmK");
    const QString first = activeBox().text();
    EXPECT_EQ(first, listingOf(typed, "mnuShtrihmK"));
    EXPECT_NE(main().clicheWindow().text(), typed); // the box shows the centred text
    EXPECT_EQ(preview.tapeText(), tape);
    const QString codes = first.mid(first.indexOf(QStringLiteral("строка: ")));
    EXPECT_EQ(sheetCodes(preview.keyEntrySheet()), codes);
    EXPECT_FALSE(preview.summary().contains(QStringLiteral("выровнен")));

    trigger("mnuMerquryK");
    EXPECT_EQ(activeBox().text(), listingOf(typed, "mnuMerquryK"));
    trigger("mnuShtrihmK");
    EXPECT_EQ(activeBox().text(), first);
    // Undo in the box gives the typed text back, not the centring of another model.
    auto *box = main().clicheWindow().findChild<QTextEdit *>(QStringLiteral("TxtClsh"));
    box->undo();
    EXPECT_EQ(main().clicheWindow().text(), typed);

    // A changed text is the cliche again, laid out as it now stands.
    trigger("mnuShtrihmK");
    QTextCursor end(box->document());
    end.movePosition(QTextCursor::End);
    box->setTextCursor(end);
    type(box, QStringLiteral("!"));
    const QString changed = main().clicheWindow().text();
    trigger("mnuShtrihmK");
    EXPECT_EQ(activeBox().text(), listingOf(changed, "mnuShtrihmK"));
    EXPECT_TRUE(m_dialog.messages().isEmpty());
}

// The tape lines up column by column whatever faces the system has: a family it lacks falls back
// to a fixed-pitch face, never a proportional one.
TEST_F(PreviewTest, TheTapeAndTheSheetUseAFixedPitchFace)
{
    const QStringList families = QFontDatabase::families();
    if (std::none_of(families.begin(), families.end(),
                     [](const QString &f) { return QFontDatabase::isFixedPitch(f); }))
        GTEST_SKIP() << "this system has no fixed-pitch face at all";
    writeHelp();
    start();
    ReceiptPreviewWindow &preview = openPreview();
    auto *tape = preview.findChild<QPlainTextEdit *>(QStringLiteral("txtTape"));
    ASSERT_NE(tape, nullptr);
    EXPECT_TRUE(QFontInfo(tape->font()).fixedPitch()) << QFontInfo(tape->font()).family().toStdString();
    for (const QString &family : {QStringLiteral("Courier New"), QStringLiteral("Нет такого шрифта Serif")}) {
        const QFont font = pelmark::richtext::fixedPitchFont(11, family);
        EXPECT_TRUE(QFontInfo(font).fixedPitch()) << family.toStdString();
        EXPECT_EQ(QFontMetricsF(font).horizontalAdvance(QStringLiteral("ШШШШ")),
                  QFontMetricsF(font).horizontalAdvance(QStringLiteral("iiii")));
    }
}

// Beside every model the chooser says whether the header fits it, the fitting ones listed first,
// and it keeps that current while the user types. «Заменить похожими» replaces what the model's
// chart lacks in one undoable step and says what it changed.
TEST_F(PreviewTest, TheChooserSaysWhichModelsFitAndLookalikesReplaceWhatTheChartLacks)
{
    writeHelp();
    start();
    trigger("mnuOpenClish");
    const QString typed = QStringLiteral("ООО «Ромашка»\r\nпом. №3");
    main().clicheWindow().setText(typed);
    ReceiptPreviewWindow &preview = openPreview();
    QComboBox &box = chooser();
    constexpr int kVerdictRole = Qt::UserRole + 3;
    const auto verdictOf = [&box](const char *command) {
        const int index = box.findData(QLatin1String(command), Qt::UserRole + 1);
        return box.itemData(index, kVerdictRole).toString();
    };
    EXPECT_EQ(verdictOf("mnuMerquryK"), QStringLiteral("нет знаков: « » №"));
    EXPECT_EQ(verdictOf("mnuAstra100F"), QStringLiteral("нет знаков: « »"));

    choose("mnuMerquryK");
    auto *replace = preview.findChild<QPushButton *>(QStringLiteral("cmdLookalikes"));
    ASSERT_NE(replace, nullptr);
    ASSERT_TRUE(replace->isEnabled());
    // Before the click the tooltip says what the button will do.
    EXPECT_TRUE(
        replace->toolTip().startsWith(QStringLiteral("Будет заменено: ««» → «\"» (строка 1, позиция 5)")))
        << replace->toolTip().toStdString();
    replace->click();
    EXPECT_EQ(main().clicheWindow().text(), QStringLiteral("ООО \"Ромашка\"\r\nпом. No3"));
    ASSERT_FALSE(m_dialog.messages().isEmpty());
    EXPECT_TRUE(
        m_dialog.messages().back().startsWith(QStringLiteral("Заменено: ««» → «\"» (строка 1, позиция 5)")))
        << m_dialog.messages().back().toStdString();
    // The header now fits: the chooser lists the model among the fitting ones, first.
    EXPECT_EQ(verdictOf("mnuMerquryK"), QStringLiteral("подходит"));
    EXPECT_EQ(box.itemText(0), QStringLiteral("Подходят этому клише"));
    EXPECT_EQ(box.itemData(1, kVerdictRole).toString(), QStringLiteral("подходит"));
    EXPECT_FALSE(replace->isEnabled());

    auto *input = main().clicheWindow().findChild<QTextEdit *>(QStringLiteral("TxtClsh"));
    input->undo();
    EXPECT_EQ(main().clicheWindow().text(), typed);
    EXPECT_EQ(verdictOf("mnuMerquryK"), QStringLiteral("нет знаков: « » №"));
}

// A line too long hides nothing: the tape and its window widen to show the characters past the
// paper's edge and the «+N» after them.
TEST_F(PreviewTest, TheTapeWidensToShowWhatDoesNotFit)
{
    writeHelp();
    start();
    main().clicheWindow().setText(QStringLiteral("ok"));
    ReceiptPreviewWindow &preview = openPreview();
    choose("mnuMicro103104K"); // 16 wide
    auto *tape = preview.findChild<QPlainTextEdit *>(QStringLiteral("txtTape"));
    ASSERT_NE(tape, nullptr);
    const int fitting = tape->width();
    const QString line = QStringLiteral("ПОЛНОЕ НАИМЕНОВАНИЕ МАГАЗИНА"); // 28: 12 too many
    main().clicheWindow().setText(line);
    const int needed = tape->fontMetrics().horizontalAdvance(line + QStringLiteral(" +12"));
    EXPECT_GT(tape->width(), fitting);
    EXPECT_GE(tape->viewport()->width(), needed);
    EXPECT_GE(preview.width(), tape->width());
    if (qEnvironmentVariableIsSet("PELMARK_PREVIEW_SHOT"))
        preview.grab().save(qEnvironmentVariable("PELMARK_PREVIEW_SHOT"));
}

// A million characters without a space, pasted into the input window with the preview open and
// then converted: laid out at word boundaries this took minutes. The text stays whole, the
// counters count it as the box wraps it, the tape shows it as too long and the listing echoes it.
TEST_F(PreviewTest, AMillionCharacterLineIsShownCountedAndConvertedWhole)
{
    writeHelp();
    start();
    trigger("mnuOpenClish");
    ReceiptPreviewWindow &preview = openPreview();
    const QString line(1'000'000, QLatin1Char('x'));
    QGuiApplication::clipboard()->setText(line);
    auto *box =
        main().clicheWindow().findChild<pelmark::richtext::WrapSafeTextEdit *>(QStringLiteral("TxtClsh"));
    ASSERT_NE(box, nullptr);
    box->clear();
    box->paste();
    QApplication::processEvents();

    EXPECT_EQ(main().clicheWindow().text(), line);
    const int lines = main().clicheWindow().lineCountText().trimmed().toInt();
    EXPECT_GT(lines, 1000); // wrapped in the box, not one endless line
    EXPECT_EQ(main().clicheWindow().characterCountText(), QString::number(1'000'000 - 2 * lines + 2));
    EXPECT_TRUE(preview.summary().contains(QStringLiteral("строка 1 длиннее ширины 18 на 999 982")))
        << preview.summary().toStdString();

    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Y);
    EXPECT_EQ(main().clicheWindow().text().size(), 1'000'001);

    trigger("mnuAMC100k");
    EXPECT_EQ(m_dialog.messages(), QStringList{QStringLiteral("Строка превышает допустимую длину!")});
    EXPECT_TRUE(activeBox().text().contains(line));
}

} // namespace
