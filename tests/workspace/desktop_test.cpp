// What a user of a Russian desktop sees: Qt's own dialogs in Russian, status bars whose panels
// fit, and every text file read alike by the windows and by pelmark-convert.
#include "application.h"
#include "converter_path.h"
#include "file_helpers.h"
#include "font_dialog.h"
#include "qt_common_dialog.h"
#include "qt_text.h"
#include "text_encoding.h"
#include "workspace_fixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace pelmark::workspace;

namespace {

TEST(RussianDesktop, SaveDialogButtonsAndDatesAreRussian)
{
    // Installs the Russian translations into the running application; the default locale is set
    // back to C at the end so that later tests do not inherit it.
    ASSERT_TRUE(installRussian(*QCoreApplication::instance()));
    QtCommonDialog dialog(nullptr);
    QStringList buttons;
    // showSave blocks in a modal loop, so this zero-delay timer runs inside that loop, reads the
    // buttons and closes the dialog, which lets showSave return.
    QTimer::singleShot(0, [&buttons] {
        auto *box = QApplication::activeModalWidget()->findChild<QDialogButtonBox *>();
        ASSERT_NE(box, nullptr);
        for (QAbstractButton *button : box->buttons())
            buttons << button->text().remove(QLatin1Char('&'));
        QApplication::activeModalWidget()->close();
    });
    dialog.showSave();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Сохранить"))) << buttons.join(',').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Отмена"))) << buttons.join(',').toStdString();
    QLocale::setDefault(QLocale::c());
}

// A name typed without an extension gets the extension of the filter chosen in the save dialog;
// the dialog starts in the folder it is given.
TEST(SaveDialog, TheChosenFilterGivesItsExtensionAndTheDialogStartsInItsFolder)
{
    QTemporaryDir dir;
    QtCommonDialog dialog(nullptr);
    // The filter is pairs of description|pattern, so index 0 is the text files and index 1 is the
    // formatted files.
    dialog.values.filter = QStringLiteral("Текстовые файлы|*.txt|Форматированные файлы|*.rtf");
    dialog.values.folder = dir.path();
    struct Case {
        int filterIndex;
        const char *expectedName;
    };
    for (const Case &c : {Case{1, "листинг.rtf"}, Case{0, "листинг.txt"}}) {
        QString startedIn;
        QTimer::singleShot(0, [&] {
            auto *file = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(file, nullptr);
            startedIn = file->directory().absolutePath();
            auto *types = file->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            types->setCurrentIndex(c.filterIndex);
            // setCurrentIndex does not emit activated, which QComboBox sends only for a user's
            // choice, so the signal is emitted by hand.
            emit types->activated(c.filterIndex);
            file->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("листинг"));
            QMetaObject::invokeMethod(file, "accept");
        });
        ASSERT_TRUE(dialog.showSave());
        EXPECT_EQ(startedIn, QDir(dir.path()).absolutePath());
        // The name "листинг" was typed bare, so the rtf filter (index 1) must give "листинг.rtf"
        // inside the starting folder.
        EXPECT_EQ(dialog.values.fileName.toStdString(),
                  QDir(dir.path()).filePath(QString::fromUtf8(c.expectedName)).toStdString());
    }
    // A "*.*" pattern has no extension to give, so the default passed in, "txt", is used.
    EXPECT_EQ(CommonDialog::extensionFor(QStringLiteral("All Files (*.*)|*.*"), 0, QStringLiteral("txt")),
              QStringLiteral("txt"));
}

// The key-entry sheet's print preview opens large enough to read, the page at its full width.
TEST(PrintPreview, OpensAtThePagesWidthInALargeWindow)
{
    QtCommonDialog dialog(nullptr);
    // Starts at CustomZoom, so if no QPrintPreviewWidget is found the zoom check fails.
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    QSize size;
    QTimer::singleShot(0, [&] {
        QWidget *preview = QApplication::activeModalWidget();
        ASSERT_NE(preview, nullptr);
        if (auto *view = preview->findChild<QPrintPreviewWidget *>())
            zoom = view->zoomMode();
        size = preview->size();
        preview->close();
    });
    dialog.showPrintPreview(QStringLiteral("Карта ввода клише"), [](QPrinter &) {});
    EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // At least 900 wide, or the whole available width on a narrower screen. The height must be at
    // least 80 % of the available height; for example, an area of 1920×1040 needs a width of 900
    // and a height of 832.
    EXPECT_GE(size.width(), std::min(area.width(), 900));
    EXPECT_GE(size.height(), area.height() * 8 / 10);
}

// The key-entry sheet's print preview works from the keyboard: Tab reaches its buttons, and
// Ctrl+P prints.
TEST(PrintPreview, TabReachesTheButtonsAndCtrlPPrints)
{
    QtCommonDialog dialog(nullptr);
    bool focusable = false;
    QString printDialog;
    QTimer::singleShot(0, [&] {
        QWidget *preview = QApplication::activeModalWidget();
        ASSERT_NE(preview, nullptr);
        const QList<QToolButton *> buttons = preview->findChildren<QToolButton *>();
        // An empty button list counts as a failure, not as all buttons being reachable.
        focusable = !buttons.isEmpty() &&
                    std::all_of(buttons.begin(), buttons.end(),
                                [](const QToolButton *b) { return b->focusPolicy() & Qt::TabFocus; });
        // This timer is queued before Ctrl+P, so it runs inside the loop of whatever dialog the
        // key opens. It records that dialog's class and closes it.
        QTimer::singleShot(0, [&printDialog, preview] {
            QWidget *shown = QApplication::activeModalWidget();
            if (shown && shown != preview) {
                printDialog = QString::fromLatin1(shown->metaObject()->className());
                shown->close();
            }
            // The preview is closed on a further turn of the event loop, after the print dialog's
            // loop has returned.
            QTimer::singleShot(0, preview, &QWidget::close);
        });
        QApplication::setActiveWindow(preview);
        QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
    });
    dialog.showPrintPreview(QStringLiteral("Карта ввода клише"), [](QPrinter &) {});
    EXPECT_TRUE(focusable);
    // Without a printer Qt asks for a PDF file to print to instead.
    EXPECT_TRUE(printDialog == QStringLiteral("QPrintDialog") || printDialog == QStringLiteral("QFileDialog"))
        << printDialog.toStdString();
}

// Every panel is as wide as its text at least, none overlaps the next, and none pokes out.
void expectPanelsFit(const QStatusBar &bar)
{
    // Starts at -1 so that a first panel at x = 0 passes the strict comparison.
    int previousRight = -1;
    // Only direct children are taken, so labels nested inside other widgets are not counted.
    for (const QLabel *panel : bar.findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        // Hidden panels are skipped, because a narrow bar drops some of them.
        if (!panel->isVisible())
            continue;
        SCOPED_TRACE(panel->text().toStdString());
        EXPECT_GE(panel->width(), panel->fontMetrics().horizontalAdvance(panel->text()));
        EXPECT_GT(panel->x(), previousRight);
        // geometry().right() is x + width - 1, so a panel ending on the bar's last pixel still
        // passes.
        EXPECT_LE(panel->geometry().right(), bar.width());
        previousRight = panel->geometry().right();
    }
}

QStringList shownPanels(const QStatusBar &bar)
{
    QStringList names;
    for (const QLabel *panel : bar.findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (panel->isVisible())
            names << panel->objectName();
    }
    return names;
}

TEST_F(WorkspaceTest, StatusPanelsFitTheirTextsAndLeaveOutTheDateFirst)
{
    writeHelp();
    start();
    main().show();
    main().clicheWindow().show();
    main().clicheWindow().setText(QStringLiteral("Магазин\r\nСпасибо за покупку"));
    QApplication::processEvents();
    const QStatusBar &inputBar = *main().clicheWindow().statusBar();
    expectPanelsFit(inputBar);
    // The input window's bar has exactly four panels, and all of them are shown.
    EXPECT_EQ(inputBar.findChildren<QLabel *>(Qt::FindDirectChildrenOnly).size(), 4);
    for (const QLabel *panel : inputBar.findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(panel->isVisible()) << panel->text().toStdString();

    QMdiSubWindow *window = main().mdiArea()->currentSubWindow();
    const QStatusBar &bar = *main().activeDocument()->statusBar();
    const QStringList all{"Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "Panel6"};
    window->resize(900, 300);
    QApplication::processEvents();
    EXPECT_EQ(shownPanels(bar), all);
    expectPanelsFit(bar);
    // At every width the shown panels must be a leading run of Panel1..Panel6, so panels are
    // dropped from the right end, the date in Panel6 first.
    for (int width : {700, 500, 300, 216, 120}) {
        window->resize(width, 300);
        QApplication::processEvents();
        SCOPED_TRACE(width);
        expectPanelsFit(bar);
        const QStringList shown = shownPanels(bar);
        EXPECT_EQ(shown, all.mid(0, shown.size())); // left out from the right
    }
    // Returning to a narrow width hides panels again, and widening back to 900 must bring all six
    // back.
    window->resize(216, 300);
    QApplication::processEvents();
    EXPECT_LT(shownPanels(bar).size(), 6);
    window->resize(900, 300);
    QApplication::processEvents();
    EXPECT_EQ(shownPanels(bar), all);
    // Panel 6 must hold a date as dd.mm.yyyy: two digits, two digits and four digits, separated by
    // dots.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"))
                    .match(main().activeDocument()->panelText(6))
                    .hasMatch())
        << main().activeDocument()->panelText(6).toStdString();
}

// The font dialog's colour button shows the colour, not a code such as «#c80000».
TEST(RussianDesktop, FontDialogColourButtonShowsTheColour)
{
    FontDialog dialog;
    CommonDialog::Values values;
    values.color = QColor(200, 0, 0);
    dialog.setChoice(values);
    auto *button = dialog.findChild<QPushButton *>(QStringLiteral("cmdColor"));
    ASSERT_NE(button, nullptr);
    // The button carries no text; it is named for screen readers and shows the colour as an icon.
    EXPECT_TRUE(button->text().isEmpty()) << button->text().toStdString();
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Цвет"));
    // The pixel at the centre of the icon must be exactly the chosen colour.
    const QImage swatch = button->icon().pixmap(button->iconSize()).toImage();
    EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(200, 0, 0));
}

// `what` labels the case in the trace, and `bytes` is the file's raw content.
struct EncodingCase {
    const char *what;
    QByteArray bytes;
};

// The windows' open and pelmark-convert --text read each file to the same text.
TEST_F(WorkspaceTest, BothProgramsReadEveryTextFileAlike)
{
    writeHelp();
    start();
    // The cases cover UTF-8 with and without a BOM, UTF-16 in both byte orders, a single-byte code
    // page and malformed bytes. The UTF-16 cases pass their length of 12, because their zero bytes
    // would end a C string early.
    const EncodingCase cases[] = {
        {"UTF-8", "Касса №1\r\nСпасибо"},
        {"UTF-8 with a BOM", "\xEF\xBB\xBFКасса\r\nЁж"},
        {"UTF-16 LE with a BOM", QByteArray("\xFF\xFE\x1A\x04\x30\x04\x0D\x00\x0A\x00\x41\x00", 12)},
        {"UTF-16 BE with a BOM", QByteArray("\xFE\xFF\x04\x1A\x04\x30\x00\x0D\x00\x0A\x00\x41", 12)},
        {"Windows-1251", "\xCA\xE0\xF1\xF1\xE0 \xB9\x31\r\n\xA8\xB8"},
        {"invalid UTF-8", "\xC3\x28 \xE2\x82"},
    };
    for (const EncodingCase &c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(path("cliche.txt"), c.bytes);
        QProcess convert;
        // --text makes the converter print the text it decoded; that output is read as UTF-8.
        convert.start(converterPath(), {QStringLiteral("--text"), path("cliche.txt")});
        ASSERT_TRUE(convert.waitForFinished());
        ASSERT_EQ(convert.exitCode(), 0);
        const QString fromCli = QString::fromUtf8(convert.readAllStandardOutput());

        // The scripted dialog answers the Open dialog with this path.
        m_dialog.fileAnswers = {path("cliche.txt")};
        trigger("mnuFileOpen");
        EXPECT_EQ(activeBox().text(), fromCli);
        // The text must also equal decodeText followed by toClicheLineEnds, run here in-process.
        EXPECT_EQ(fromCli,
                  pelmark::toQString(pelmark::encoding::toClicheLineEnds(
                      pelmark::encoding::decodeText(std::string_view(c.bytes.data(), c.bytes.size())))));
    }
}

} // namespace
