#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace pelmark::workspace {

// The one dialog object every command shows its dialogs, messages and prompts through. The
// values a command sets, and those a dialog returns, stay until they are set again, so the next
// command starts from them. The program uses the Qt implementation; tests use a scripted one.
class CommonDialog : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommonDialog)

public:
    struct Values {
        QString title;
        QString filter; // "Description|*.ext|Description|*.ext"
        QString defaultExtension = QStringLiteral("txt");
        bool cancelError = false;    // a cancelled dialog counts as a failure of the command
        bool printSelection = false; // the print dialog offers the selection and preselects it
        QString fileName;
        QString folder; // where a file dialog starts
        QString fontName = QStringLiteral("Courier New");
        double fontSize = 12;
        bool fontBold = false;
        bool fontItalic = false;
        bool fontStrikethru = false;
        bool fontUnderline = false;
        QColor color = Qt::black;
    };

    explicit CommonDialog(QObject *parent = nullptr);

    // The extension a name typed without one gets when entry `index` of a "Description|*.ext|…"
    // filter is chosen: that entry's, or `fallback` for an entry of all files.
    static QString extensionFor(const QString &filter, int index, const QString &fallback);

    Values values;

    // Each returns false when the user cancelled. The file dialogs leave the chosen path in
    // values.fileName, empty on cancel; the font dialog leaves its choice in the font values.
    virtual bool showOpen() = 0;
    virtual bool showSave() = 0;
    virtual bool showPrinter(QPrinter &printer) = 0;
    virtual bool showPageSetup(QPrinter &printer) = 0;
    virtual bool showFont() = 0;
    // Qt's print preview of what `paint` draws on the printer it is given; from there the user
    // prints it, or saves it as PDF by choosing the PDF printer.
    virtual void showPrintPreview(const QString &title, const std::function<void(QPrinter &)> &paint) = 0;
    // A modal message with an OK button and no title of its own.
    virtual void message(const QString &text) = 0;
    // A prompt with a default answer; empty on cancel.
    virtual QString prompt(const QString &text, const QString &defaultAnswer) = 0;
    // A folder chosen, starting at `start`; empty on cancel.
    virtual QString chooseFolder(const QString &title, const QString &start) = 0;
    // A question answered yes or no.
    virtual bool ask(const QString &text) = 0;
    // Whether the system has a printer to print on.
    virtual bool hasPrinter() const = 0;
};

} // namespace pelmark::workspace
