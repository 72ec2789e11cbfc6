#pragma once

#include "commands.h"

#include "cliche_store.h"
#include "model.h"
#include "rich_text_box.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QSettings;
class QWidget;

namespace pelmark::input {
class ClicheInputWindow;
}

namespace pelmark::workspace {

class LibraryWindow;

// Makes `window` a tool window that belongs to `owner`: a top-level window of its own, above
// `owner` and minimised with it.
void makeToolWindowOf(QWidget &window, QWidget &owner);
class ReceiptPreviewWindow;
class WorkKeeping;
class Workspace;

// The most lines of a cliche: its listing, the echo and a code line for each line, must fit a
// document window.
inline constexpr qsizetype kMaxClicheLines = (richtext::kMaxDocumentLines - 2) / 2;

// What the cliche tools need of the main window.
struct ClicheToolsContext {
    QWidget &main;                            // the windows open beside it and belong to it
    Workspace &workspace;                     // conversions write into its active document
    QSettings &settings;                      // where the preview's model is kept
    std::function<QAction *(Command)> action; // the main window's action of a command
    std::function<void()> settingsChanged;    // writes the settings out
    QString dataFolder;                       // where the recent headers live
    WorkKeeping &keeping;                     // keeps a copy of the header being typed
};

// The cliche input window, the receipt preview and its key-entry sheet, and the conversions that
// lay the cliche out between them: created on demand, placed beside the main window, and kept in
// step (the preview follows the text as typed and the model converted last).
class ClicheTools final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClicheTools)

public:
    explicit ClicheTools(ClicheToolsContext context);
    ~ClicheTools() override;

    // The input window, created hidden when it does not exist.
    input::ClicheInputWindow &clicheWindow();
    input::ClicheInputWindow *existingClicheWindow() const;
    ReceiptPreviewWindow *existingPreviewWindow() const;
    void showClicheWindow();
    void showPreviewWindow();
    void showLibrary();
    // The models were read again: the windows show the new list and keep their model by its id.
    void modelsChanged();
    LibraryWindow *existingLibraryWindow() const;
    void closeClicheWindow();
    void closePreviewWindow();
    void closeLibraryWindow();

    // Converts the cliche for `model` into the active document.
    void convert(const Model &model);

    // A header kept from a crash, put back into the input window as one undoable step and shown.
    void restoreCliche(const QString &text);
    // The input window's text worth keeping: nothing while it is closed or shows its prompt.
    std::optional<QString> typedCliche() const;
    const ClicheStore &store() const { return m_store; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void adopt(QWidget &window);
    void placeBeside(QWidget &window, const QWidget &anchor, const QList<QRect> &taken) const;
    QList<QRect> takenFrames(const QWidget *placed) const;
    // Gives the preview the cliche as a conversion would read it now.
    void updatePreview();
    // The model the preview opens with: the one converted last, else the stored choice, else the
    // menu's first.
    Model previewModel() const;
    void storePreviewModel(const Model &model);
    // Qt's print preview of the preview window's key-entry sheet.
    void showKeyEntrySheet();
    // Replaces in the input window what the preview's model lacks by look-alikes, and says what.
    void replaceLookalikes();
    // The input window's «Файл» menu: cliche files and the recent headers.
    void addFileCommands(input::ClicheInputWindow &window);
    void openClicheFile();
    bool saveClicheFile(bool askForName);
    void fillRecentMenu(QMenu &menu);
    // A header from the recent list or the library, as a new text of no file, shown.
    void putIntoInputWindow(const QString &text);
    // Keeps the text the input window holds as it closes, and drops its recovery copy.
    void keepClosingText();
    void storeInputSize();
    void restoreInputSize(QWidget &window) const;
    QString askForClicheFile(bool save);

    ClicheToolsContext m_context;
    QPointer<input::ClicheInputWindow> m_input;
    QPointer<ReceiptPreviewWindow> m_preview;
    QPointer<LibraryWindow> m_library;
    std::optional<Model> m_lastConverted;
    ClicheStore m_store;
    QString m_clicheFile; // the file the input window's text was opened from or saved to
};

} // namespace pelmark::workspace
