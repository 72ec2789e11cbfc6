/*
 * Carries out the menu commands on a Workspace. Those that edit text act on activeDocument() and
 * return quietly when there is none; undo, redo and select all prefer the box with the keyboard.
 * The shared CommonDialog is used through its values: each command sets the title, cancelError and
 * the rest before showing it, and reads the results from the same struct. askForFile records the
 * folder of each file chosen, and startFolder offers it next. Print falls back to writing a PDF
 * when no printer is installed, shaped by the same shared printer that Page Setup changes.
 */
#include "workspace_commands.h"

#include "common_dialog.h"
#include "document_window.h"
#include "file_writing.h"
#include "rich_text_box.h"

#include "pelmark_version.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPdfWriter>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextEdit>

namespace pelmark::workspace {
namespace {

// Alternating descriptions and patterns, separated by '|'.
const QString kTwoEntryFilter = QStringLiteral("Текстовые файлы|*.txt|Форматированные файлы|*.rtf");
const QString kAllFilesFilter = QStringLiteral("All Files (*.*)|*.*");

} // namespace

bool WorkspaceCommands::saveTo(DocumentWindow &document, const QString &path)
{
    QString error;
    // A failure is told with the native path and returns false, so saveAs renames the caption only
    // on success.
    if (document.textBox()->saveFile(path, &error))
        return true;
    m_workspace.dialog().message(
        QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(QDir::toNativeSeparators(path), error));
    return false;
}

QString WorkspaceCommands::askForFile(bool save, const QString &title, const QString &filter)
{
    CommonDialog &dialog = m_workspace.dialog();
    dialog.values.title = title;
    dialog.values.cancelError = false;
    dialog.values.filter = filter;
    dialog.values.folder = startFolder();
    save ? dialog.showSave() : dialog.showOpen();
    // An empty fileName counts as no choice and changes nothing; otherwise its folder is
    // remembered for the next dialog.
    if (!dialog.values.fileName.isEmpty())
        m_lastFolder = QFileInfo(dialog.values.fileName).absolutePath();
    return dialog.values.fileName;
}

// Where a file dialog starts: the active document's folder, else the one used last, else the
// user's documents, never the folder the program happens to run in.
QString WorkspaceCommands::startFolder() const
{
    const DocumentWindow *document = m_workspace.activeDocument();
    // A document with a file wins even over a folder chosen more recently.
    if (document && !document->filePath().isEmpty())
        return QFileInfo(document->filePath()).absolutePath();
    // A remembered folder that has since gone is skipped in favour of the documents folder.
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void WorkspaceCommands::newDocument()
{
    m_workspace.newNumberedDocument();
}

void WorkspaceCommands::open()
{
    // Opening with no document makes one first, so the file has a window to go into.
    if (!m_workspace.activeDocument())
        m_workspace.newNumberedDocument();
    const QString path = askForFile(false, QStringLiteral("Open"), kTwoEntryFilter);
    DocumentWindow *document = m_workspace.activeDocument();
    if (path.isEmpty() || !document)
        return;
    // The caption names the file only after it has loaded.
    if (m_workspace.loadFile(*document, path))
        document->showFile(path);
}

void WorkspaceCommands::save()
{
    DocumentWindow *document = m_workspace.activeDocument();
    if (!document)
        return;
    QString path = document->filePath();
    if (path.isEmpty()) {
        // A window that was never opened from or saved as a file (a numbered document, or the
        // instruction or output window) asks for one and keeps its caption, rather than writing a
        // file named after its caption into whatever folder the program runs in.
        path = askForFile(true, QStringLiteral("Save"), kAllFilesFilter);
        if (path.isEmpty())
            return;
    }
    // A known path is rewritten in place and the caption stays.
    saveTo(*document, path);
}

void WorkspaceCommands::saveAs()
{
    DocumentWindow *document = m_workspace.activeDocument();
    if (!document)
        return;
    const QString path = askForFile(true, QStringLiteral("Save As"), kTwoEntryFilter);
    if (path.isEmpty())
        return;
    // The caption names the new file only once it has been written.
    if (saveTo(*document, path))
        document->showFile(path);
}

// Returns true when it has dealt with the print itself, whatever came of it; false only when a
// printer exists and print() should go on.
bool WorkspaceCommands::offerPdfForWantOfAPrinter()
{
    CommonDialog &dialog = m_workspace.dialog();
    if (dialog.hasPrinter())
        return false;
    DocumentWindow *document = m_workspace.activeDocument();
    if (!document) {
        // With no document there is nothing to offer, so the missing printer is all there is to
        // tell.
        dialog.message(QStringLiteral("Принтер не установлен."));
        return true;
    }
    // What a printer would get: the selection when there is one, as the printer dialog
    // preselects it.
    const richtext::RichTextBox &box = *document->textBox();
    const bool selection = box.selLength() != 0;
    if (!dialog.ask(selection ? QStringLiteral("Принтер не установлен. Сохранить выделенный текст в PDF?")
                              : QStringLiteral("Принтер не установлен. Сохранить документ в PDF?")))
        return true;
    const QString path = askForFile(true, QStringLiteral("Сохранить в PDF"), QStringLiteral("PDF|*.pdf"));
    if (path.isEmpty())
        return true;
    // The PDF is built in memory, so the file is written in one call once the writer is done; the
    // braces end the writer before pdf.data() is read.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        // The page layout comes from the shared printer, so Page Setup's choices shape the PDF
        // too.
        writer.setPageLayout(m_workspace.printer().pageLayout());
        writer.setCreator(QStringLiteral("Pelmark"));
        if (selection)
            box.printSelection(writer);
        else
            box.document()->print(&writer);
    }
    QString error;
    if (!richtext::writeFileSafely(path, pdf.data(), &error))
        dialog.message(
            QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(QDir::toNativeSeparators(path), error));
    // Even a failed write returns true: the print was handled, and the reason was shown.
    return true;
}

void WorkspaceCommands::pageSetup()
{
    CommonDialog &dialog = m_workspace.dialog();
    // Without a printer the page settings shape the PDF that «Печать» offers instead; nothing is
    // saved from here.
    if (!dialog.hasPrinter())
        dialog.message(QStringLiteral("Принтер не установлен. Параметры страницы будут применены к PDF, "
                                      "который «Печать» предложит сохранить вместо печати."));
    dialog.values.title = QStringLiteral("Page Setup");
    dialog.values.cancelError = true;
    dialog.showPageSetup(m_workspace.printer()); // kept on the shared printer for the next print
}

void WorkspaceCommands::print()
{
    DocumentWindow *document = m_workspace.activeDocument();
    if (!document)
        return;
    // With no printer, the PDF offer replaces the printer dialog entirely.
    if (offerPdfForWantOfAPrinter())
        return;
    CommonDialog &dialog = m_workspace.dialog();
    dialog.values.title = QStringLiteral("Print");
    dialog.values.cancelError = true;
    richtext::RichTextBox &box = *document->textBox();
    QPrinter &printer = m_workspace.printer();
    // With text selected the dialog offers the selection and preselects it; what the user leaves
    // chosen there, the selection or everything, is what prints.
    const bool hasSelection = box.selLength() != 0;
    dialog.values.printSelection = hasSelection;
    // The range is set before the dialog so that it opens with the selection chosen, and it is
    // read back after it.
    printer.setPrintRange(hasSelection ? QPrinter::Selection : QPrinter::AllPages);
    if (!dialog.showPrinter(printer))
        return;
    // Selection printing needs both a selection and the user leaving that range chosen; anything
    // else prints the whole document.
    if (hasSelection && printer.printRange() == QPrinter::Selection)
        box.printSelection(printer);
    else
        box.document()->print(&printer);
}

void WorkspaceCommands::copy()
{
    // Copy, cut and paste use the active document even when another box has the keyboard.
    if (DocumentWindow *document = m_workspace.activeDocument())
        m_workspace.setClipboardData(document->textBox()->selectionAsMimeData());
}

QTextEdit *WorkspaceCommands::focusedTextBox() const
{
    // The focused box comes first, so the input window's text can be undone; else the active
    // document's.
    if (QTextEdit *focused = m_workspace.focusedTextBox())
        return focused;
    DocumentWindow *document = m_workspace.activeDocument();
    return document ? document->textBox() : nullptr;
}

void WorkspaceCommands::undo()
{
    // QTextEdit::undo is not virtual, so the call goes through a RichTextBox pointer to reach that
    // class's own.
    QTextEdit *box = focusedTextBox();
    // A document's box undoes its loads too.
    if (auto *document = qobject_cast<richtext::RichTextBox *>(box))
        document->undo();
    else if (box)
        box->undo();
}

void WorkspaceCommands::redo()
{
    QTextEdit *box = focusedTextBox();
    if (auto *document = qobject_cast<richtext::RichTextBox *>(box))
        document->redo();
    else if (box)
        box->redo();
}

void WorkspaceCommands::selectAll()
{
    if (QTextEdit *box = focusedTextBox())
        box->selectAll();
}

void WorkspaceCommands::exit()
{
    m_workspace.exit();
}

void WorkspaceCommands::cut()
{
    DocumentWindow *document = m_workspace.activeDocument();
    if (!document)
        return;
    // The selection is on the clipboard before it is removed from the text.
    copy();
    document->textBox()->setSelText(QString());
}

void WorkspaceCommands::paste()
{
    if (DocumentWindow *document = m_workspace.activeDocument()) {
        if (const QMimeData *data = m_workspace.clipboardData())
            document->textBox()->pasteMimeData(*data);
    }
}

void WorkspaceCommands::showOrHideToolBar()
{
    // The toolbar follows the pressed state that ViewToolbar has when this runs, and does not flip
    // on its own.
    m_workspace.setToolBarVisible(m_workspace.isPressed(Command::ViewToolbar));
}

void WorkspaceCommands::showClicheWindow()
{
    m_workspace.showClicheWindow();
}

void WorkspaceCommands::showPreviewWindow()
{
    m_workspace.showPreviewWindow();
}

void WorkspaceCommands::showLibrary()
{
    m_workspace.showLibrary();
}

void WorkspaceCommands::showModels()
{
    m_workspace.showModels();
}

void WorkspaceCommands::cascade()
{
    m_workspace.arrange(Workspace::Arrangement::Cascade);
}
void WorkspaceCommands::tileHorizontally()
{
    m_workspace.arrange(Workspace::Arrangement::TileHorizontal);
}
void WorkspaceCommands::tileVertically()
{
    m_workspace.arrange(Workspace::Arrangement::TileVertical);
}

void WorkspaceCommands::find()
{
    // The prompt's answer replaces the search word whatever it is, and findWord then looks for it
    // in the active document.
    m_workspace.setSearchWord(
        m_workspace.dialog().prompt(QStringLiteral("Какое слово искать?"), m_workspace.searchWord()));
    if (DocumentWindow *document = m_workspace.activeDocument())
        document->textBox()->findWord(m_workspace.searchWord());
}

void WorkspaceCommands::findNext()
{
    DocumentWindow *document = m_workspace.activeDocument();
    if (!document)
        return;
    richtext::RichTextBox &box = *document->textBox();
    // Straight after the current match, so that a match that follows at once is found too.
    box.setSelStart(box.selStart() + box.selLength());
    box.findWord(m_workspace.searchWord(), std::nullopt, box.textLength());
}

void WorkspaceCommands::font()
{
    CommonDialog &dialog = m_workspace.dialog();
    // The dialog shows even with no document open; the font is then chosen but not applied.
    if (!dialog.showFont())
        return; // a cancelled dialog leaves the selection as it was
    DocumentWindow *document = m_workspace.activeDocument();
    if (!document)
        return;
    richtext::RichTextBox &box = *document->textBox();
    const CommonDialog::Values &v = dialog.values;
    // Every font value is set, so the whole selection gets the dialog's font, size, styles and
    // color.
    box.setSelFontName(v.fontName);
    box.setSelFontSize(v.fontSize);
    box.setSelBold(v.fontBold);
    box.setSelItalic(v.fontItalic);
    box.setSelStrikeThrough(v.fontStrikethru);
    box.setSelUnderline(v.fontUnderline);
    box.setSelColor(v.color);
}

void WorkspaceCommands::toggle(Command command)
{
    DocumentWindow *document = m_workspace.activeDocument();
    if (!document) {
        // With no document the button springs back, since nothing took the format.
        m_workspace.setPressed(command, false);
        return;
    }
    richtext::RichTextBox &box = *document->textBox();
    // A mixed selection has no single value; toggling it sets the property for all of it.
    switch (command) {
    // A mixed selection reads as nullopt, taken as false: Bold on half-bold text makes it all
    // bold.
    case Command::Bold: box.setSelBold(!box.selBold().value_or(false)); break;
    case Command::Italic: box.setSelItalic(!box.selItalic().value_or(false)); break;
    // Underline and any other command land here.
    default: box.setSelUnderline(!box.selUnderline().value_or(false)); break;
    }
    m_workspace.updateFormatButtons();
}

void WorkspaceCommands::align(Command command)
{
    DocumentWindow *document = m_workspace.activeDocument();
    if (!document) {
        // All three go unpressed, since no document holds an alignment.
        for (Command button : {Command::AlignLeft, Command::AlignCenter, Command::AlignRight})
            m_workspace.setPressed(button, false);
        return;
    }
    // AlignLeft and any other command give left alignment.
    document->textBox()->setSelAlignment(command == Command::AlignCenter  ? richtext::RichTextBox::AlignCenter
                                         : command == Command::AlignRight ? richtext::RichTextBox::AlignRight
                                                                          : richtext::RichTextBox::AlignLeft);
    // The buttons are refreshed from the box, so their pressed states match what was set.
    m_workspace.updateFormatButtons();
}

void WorkspaceCommands::bold()
{
    toggle(Command::Bold);
}
void WorkspaceCommands::italic()
{
    toggle(Command::Italic);
}
void WorkspaceCommands::underline()
{
    toggle(Command::Underline);
}
void WorkspaceCommands::alignLeft()
{
    align(Command::AlignLeft);
}
void WorkspaceCommands::alignCenter()
{
    align(Command::AlignCenter);
}
void WorkspaceCommands::alignRight()
{
    align(Command::AlignRight);
}

void WorkspaceCommands::helpContents()
{
    // The help gets a fresh numbered window; if Help.rtf cannot be loaded, that window stays open.
    DocumentWindow *document = m_workspace.newNumberedDocument();
    if (!m_workspace.loadHelp(*document))
        m_workspace.dialog().message(QStringLiteral("Не могу найти Help.rtf"));
}

void WorkspaceCommands::about()
{
    // The line break is "\r\n", and the version numbers come from pelmark_version.h.
    m_workspace.dialog().message(QStringLiteral("        Version %1.%2.%3\r\nПрограмма Pelmark.")
                                     .arg(PELMARK_VERSION_MAJOR)
                                     .arg(PELMARK_VERSION_MINOR)
                                     .arg(PELMARK_VERSION_PATCH));
}

} // namespace pelmark::workspace
