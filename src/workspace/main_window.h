#pragma once

#include "commands.h"
#include "geometry_settings.h"
#include "workspace.h"
#include "workspace_commands.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QTextDocument;
class QPrinter;
class QSettings;
class QTimer;
class QToolBar;

namespace pelmark {
struct Model;
}

namespace pelmark::workspace {

class ClicheTools;
class CommonDialog;
class DocumentWindow;
class ModelsWindow;
class ReceiptPreviewWindow;
class UserSettings;
class WorkKeeping;

// Where the program finds its instruction file and stores its settings, and the dialog object
// it shows everything through. Tests give their own.
struct WorkspaceContext {
    QSettings *settings = nullptr;  // the per-user store when null
    CommonDialog *dialog = nullptr; // the platform's dialogs when null; not owned
    QStringList helpFolders;        // where "Help.rtf" is looked for, in order
    QString dataFolder; // the recent headers and recovery copies; the user's data folder when empty
    // Shows a folder in the file manager; the desktop's own when not set.
    std::function<bool(const QUrl &)> openUrl;
};

// The main window: the MDI area of the document windows, the menus and the toolbar made from the
// command table, the shared dialog object, the search word and the document counter.
class MainWindow final : public QMainWindow, public Workspace {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    explicit MainWindow(WorkspaceContext context = {});
    ~MainWindow() override;

    // Restores the geometry, opens the instruction and output windows; runs before the window
    // is first shown.
    void load();
    void convert(const Model &model);

    // The one action of a command, shared by its menu item and its toolbar button.
    QAction *commandAction(Command command) const { return m_actions[std::size_t(command)]; }

    QList<DocumentWindow *> documents() const;
    DocumentWindow *openInstructionWindow();
    DocumentWindow *openOutputWindow();
    int documentCounter() const { return m_documentCounter; }

    // The receipt preview, or null when it is not open.
    ReceiptPreviewWindow *existingPreviewWindow() const;
    ModelsWindow *existingModelsWindow() const;
    // Reads the model files again, and shows the models they now hold everywhere.
    void readModels();
    // The cliche input window, or null when it is not open.
    input::ClicheInputWindow *existingClicheWindow() const;
    WorkKeeping &keeping() const { return *m_keeping; }
    void closeClicheWindow();
    void closePreviewWindow();

    // Opens each file in a document window of its own, captioned with its path, as the open
    // command would; a file that cannot be read is told in a message and the others still open.
    void openFiles(const QStringList &paths);

    QMdiArea *mdiArea() const { return m_area; }
    QToolBar *toolBar() const { return m_toolBar; }

    // Workspace
    DocumentWindow *activeDocument() const override;
    DocumentWindow *newNumberedDocument() override;
    bool loadFile(DocumentWindow &document, const QString &path) override;
    bool loadHelp(DocumentWindow &document) override;
    std::unique_ptr<QTextDocument> readHelp() const;
    void arrangeAtStart();
    void tileAtStart();
    // Shows the instructions read at start; after the first paint, or at the latest after
    // kLatestHelpMs where nothing is painted.
    void showStartHelp();
    static constexpr int kLatestHelpMs = 100;
    // Whether the instructions read at start still wait for the first paint.
    bool startHelpPending() const { return m_startHelp.document != nullptr; }
    CommonDialog &dialog() const override { return *m_dialog; }
    QPrinter &printer() override;
    QString searchWord() const override { return m_searchWord; }
    void setSearchWord(const QString &word) override { m_searchWord = word; }
    bool isPressed(Command command) const override;
    void setPressed(Command command, bool pressed) override;
    void updateFormatButtons() override;
    input::ClicheInputWindow &clicheWindow() override;
    void showClicheWindow() override;
    void showPreviewWindow() override;
    void showLibrary() override;
    void showModels() override;
    QTextEdit *focusedTextBox() const override;
    const QMimeData *clipboardData() const override;
    void setClipboardData(QMimeData *mime) override;
    void arrange(Arrangement arrangement) override;
    void setToolBarVisible(bool visible) override;
    void exit() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createActions();
    void buildMenus();
    void buildModelMenu(QMenu &menu);
    void installModels();
    QStringList modelFolders() const;
    void buildToolBar();
    void rebuildWindowList();
    void runSafely(const std::function<void()> &work);
    DocumentWindow *openDocument(const QString &caption);
    QSize smallestDocumentFrame() const;
    void unload();
    // Writes the per-user settings to disk; a failure is told in a message.
    void saveSettings();

    WorkspaceContext m_context;
    std::unique_ptr<UserSettings> m_userSettings; // the per-user store, unless the context gives one
    QSettings *m_settings;
    std::unique_ptr<CommonDialog> m_ownDialog;
    CommonDialog *m_dialog;
    GeometrySettings m_geometry;
    std::unique_ptr<QPrinter> m_printer;
    WorkspaceCommands m_commands;
    std::array<QAction *, kCommandCount> m_actions{};
    QMdiArea *m_area;
    QToolBar *m_toolBar = nullptr;
    QMenu *m_windowMenu = nullptr;
    // The instructions read at start, shown once the window is tiled.
    struct StartHelp {
        QPointer<DocumentWindow> window;
        std::unique_ptr<QTextDocument> document;
    } m_startHelp;
    QMenu *m_modelMenu = nullptr;
    QPointer<ModelsWindow> m_modelsWindow;
    QList<QAction *> m_windowListActions;
    // Keeps the unsaved documents and the header being typed, and offers back what was left.
    std::unique_ptr<WorkKeeping> m_keeping;
    std::unique_ptr<ClicheTools> m_tools;
    QString m_searchWord;
    int m_documentCounter = 0;
    bool m_unloaded = false;
    bool m_firstShow = true;
    bool m_arrangeWhenShown = false;
    // The start-up tiles as laid out; while nobody moved them they follow the area's size, so
    // a window the window manager maximises after showing it is tiled to its final size.
    QList<std::pair<QPointer<QMdiSubWindow>, QRect>> m_startTiles;
};

} // namespace pelmark::workspace
