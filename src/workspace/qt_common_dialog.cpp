#include "qt_common_dialog.h"

#include "font_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace pelmark::workspace {
namespace {

// Qt's file dialog gives a name typed without an extension the default suffix it holds when the
// user accepts; the suffix is made the chosen filter's just then, since the filter may have
// changed since the dialog opened.
class SaveAwareFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    std::function<QString(const QString &)> suffixFor;

    void accept() override
    {
        if (suffixFor)
            setDefaultSuffix(suffixFor(selectedNameFilter()));
        QFileDialog::accept();
    }
};

// Qt's print preview can be printed only with the mouse: its toolbar buttons take no focus and
// its «Печать» has no key. Tab reaches every button here, and Ctrl+P prints as everywhere else.
void makeKeyboardFriendly(QPrintPreviewDialog &dialog)
{
    for (QToolButton *button : dialog.findChildren<QToolButton *>())
        button->setFocusPolicy(Qt::StrongFocus);
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction *action : dialog.findChildren<QAction *>()) {
        if (action->text() == print) {
            action->setShortcut(QKeySequence::Print);
            action->setShortcutContext(Qt::WindowShortcut);
            dialog.addAction(action);
            break;
        }
    }
}

} // namespace

QtCommonDialog::QtCommonDialog(QWidget *owner) : CommonDialog(owner), m_owner(owner) {}

QWidget *QtCommonDialog::owner() const
{
    // A dialog asked for from a tool window (the input window's «Открыть…», the library's
    // questions) opens over that window, which belongs to the main window.
    QWidget *active = QApplication::activeWindow();
    for (QWidget *window = active; window; window = window->parentWidget()) {
        if (window == m_owner)
            return active;
    }
    return m_owner;
}

QString QtCommonDialog::qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (") +
                           QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                           QLatin1Char(')');
        entries << description;
    }
    return entries.join(QStringLiteral(";;"));
}

bool QtCommonDialog::showFileDialog(bool save)
{
    SaveAwareFileDialog dialog(owner(), values.title);
    dialog.setNameFilter(qtFilter(values.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!values.folder.isEmpty())
        dialog.setDirectory(values.folder);
    if (!values.fileName.isEmpty())
        dialog.selectFile(QFileInfo(values.fileName).fileName());
    if (save) {
        // A name typed without an extension gets the one of the files the user chose to see.
        const QStringList entries = qtFilter(values.filter).split(QStringLiteral(";;"));
        dialog.suffixFor = [entries, filter = values.filter,
                            fallback = values.defaultExtension](const QString &entry) {
            return extensionFor(filter, int(entries.indexOf(entry)), fallback);
        };
        dialog.setDefaultSuffix(dialog.suffixFor(dialog.selectedNameFilter()));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        values.fileName.clear();
        return false;
    }
    values.fileName = dialog.selectedFiles().constFirst();
    return true;
}

bool QtCommonDialog::showOpen()
{
    return showFileDialog(false);
}
bool QtCommonDialog::showSave()
{
    return showFileDialog(true);
}

bool QtCommonDialog::showPrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, owner());
    dialog.setWindowTitle(values.title);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile;
    if (values.printSelection) {
        options |= QAbstractPrintDialog::PrintSelection;
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    }
    dialog.setOptions(options);
    return dialog.exec() == QDialog::Accepted;
}

void QtCommonDialog::showPrintPreview(const QString &title, const std::function<void(QPrinter &)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, owner());
    dialog.setWindowTitle(title);
    makeKeyboardFriendly(dialog);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
            [&paint](QPrinter *target) { paint(*target); });
    // Large enough to read a sheet: most of the screen, the page at its full width.
    const QScreen *screen =
        m_owner && m_owner->screen() ? m_owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        dialog.resize(std::min(area.width(), std::max(area.width() * 2 / 3, 900)), area.height() * 9 / 10);
    }
    if (auto *view = dialog.findChild<QPrintPreviewWidget *>())
        view->fitToWidth();
    dialog.exec();
}

bool QtCommonDialog::showPageSetup(QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, owner());
    dialog.setWindowTitle(values.title);
    return dialog.exec() == QDialog::Accepted;
}

bool QtCommonDialog::showFont()
{
    FontDialog dialog(owner());
    dialog.setChoice(values);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.takeChoice(values);
    return true;
}

void QtCommonDialog::message(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, owner());
    box.exec();
}

QString QtCommonDialog::prompt(const QString &text, const QString &defaultAnswer)
{
    bool accepted = false;
    const QString answer = QInputDialog::getText(owner(), QApplication::applicationName(), text,
                                                 QLineEdit::Normal, defaultAnswer, &accepted);
    return accepted ? answer : QString();
}

bool QtCommonDialog::ask(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No, owner());
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QString QtCommonDialog::chooseFolder(const QString &title, const QString &start)
{
    QFileDialog dialog(owner(), title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtCommonDialog::hasPrinter() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

} // namespace pelmark::workspace
