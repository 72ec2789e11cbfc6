/*
 * Main MDI window holding the document windows in a QMdiArea. Its actions come from commandTable,
 * and its menus and toolbar come from layout tables. The model menu is built from the model
 * registry and rebuilt whenever the models are read again. Settings and the dialog are taken from
 * the WorkspaceContext when it supplies them, and are owned here otherwise. ClicheTools handles
 * the cliche, preview and library windows and the conversions, with MainWindow forwarding to it;
 * WorkKeeping keeps copies of the documents and typed text. Starting runs load, then the first
 * show tiles the windows and lays out the help after the first paint. unload tears things down
 * once. Each triggered command runs inside runSafely.
 */
#include "main_window.h"

#include "application.h"
#include "cliche_input_window.h"
#include "cliche_tools.h"
#include "command_table.h"
#include "common_dialog.h"
#include "document_font.h"
#include "document_window.h"
#include "geometry_settings.h"
#include "model_folders.h"
#include "model_registry.h"
#include "models_window.h"
#include "qt_common_dialog.h"
#include "qt_text.h"
#include "rich_text_box.h"
#include "settings_store.h"
#include "toolbar_icons.h"
#include "twips.h"
#include "work_keeping.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QResizeEvent>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace pelmark::workspace {

namespace {

// The help file is looked for under this name in each help folder in turn.
const QString kHelpFile = QStringLiteral("Help.rtf");

// Gives every action of `actions` a mnemonic for Alt and a key: the first letter of a word that
// no other action there has, else any such letter. The captions stay as they read; only the
// underline is added.
void assignMnemonics(const QList<QAction *> &actions)
{
    // Holds the lowercased letters already given as mnemonics within this one list of actions.
    QSet<QChar> taken;
    for (QAction *action : actions) {
        const QString caption = action->text();
        if (action->isSeparator() || caption.isEmpty() || caption.contains(QLatin1Char('&')))
            continue;
        qsizetype chosen = -1;
        // Pass 0 accepts only letters that start a word; pass 1 accepts any letter. Example: once
        // "Save" has S, "Select all" finds S taken and gets "Select &all".
        for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
            for (qsizetype i = 0; i < caption.size(); ++i) {
                const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
                if (caption[i].isLetterOrNumber() && (pass == 1 || wordStart) &&
                    !taken.contains(caption[i].toLower())) {
                    chosen = i;
                    break;
                }
            }
        }
        // When every letter of the caption is taken, the action is left without a mnemonic.
        if (chosen < 0)
            continue;
        taken.insert(caption[chosen].toLower());
        action->setText(caption.left(chosen) + QLatin1Char('&') + caption.mid(chosen));
    }
}

QLatin1String latin1(std::string_view text)
{
    // Views the bytes without copying them, so the result is usable only while the storage behind
    // text lives.
    return QLatin1String(text.data(), qsizetype(text.size()));
}

// A caption shown as it is written: an ampersand in a model's caption is no mnemonic.
QString menuText(QString caption)
{
    // Doubling each ampersand makes it show as written: "A&B" becomes "A&&B", which Qt displays as
    // "A&B".
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The built-in groups' submenus keep the names they have always had; a user's group is named
// after its caption.
QString groupObjectName(const std::u16string &group)
{
    // Groups are matched by exact caption. Any other group gets "mnuGroup " followed by its
    // caption as its object name.
    static const std::array<std::pair<std::u16string_view, const char *>, 9> kBuiltInGroups{{
        {u"АМС", "mnuAMC"},
        {u"Астра", "mnuAstra"},
        {u"Меркурий", "mnuMerqury"},
        {u"Микро", "mnuMicro"},
        {u"Миника", "mnuMinica"},
        {u"Ока", "mnuOKA"},
        {u"Самсунг", "mnuSamsung"},
        {u"Штрих", "mnuShtrih"},
        {u"ЭКР", "mnuEKR"},
    }};
    for (const auto &[caption, objectName] : kBuiltInGroups) {
        if (caption == group)
            return QLatin1String(objectName);
    }
    return QStringLiteral("mnuGroup ") + toQString(group);
}

} // namespace

// An owned UserSettings or QtCommonDialog is created only when the context supplies none.
// m_settings and m_dialog point to whichever applies, and m_geometry reads *m_settings.
MainWindow::MainWindow(WorkspaceContext context)
    : m_context(std::move(context)),
      m_userSettings(m_context.settings ? nullptr : std::make_unique<UserSettings>()),
      m_settings(m_context.settings ? m_context.settings : &m_userSettings->settings()),
      m_ownDialog(m_context.dialog ? nullptr : std::make_unique<QtCommonDialog>(this)),
      m_dialog(m_context.dialog ? m_context.dialog : m_ownDialog.get()), m_geometry(*m_settings),
      m_commands(*this), m_area(new QMdiArea(this))
{
    // With no data folder given, the platform's per-user application data location is used.
    const QString dataFolder = m_context.dataFolder.isEmpty()
                                   ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                   : m_context.dataFolder;
    // These callbacks dereference m_tools, which is created on the next statement, so none of them
    // may run before that.
    m_keeping = std::make_unique<WorkKeeping>(
        dataFolder,
        KeepingHost{[this]() -> CommonDialog & { return *m_dialog; }, [this] { return documents(); },
                    [this](const QString &caption) { return openDocument(caption); },
                    [this] { return m_tools->typedCliche(); },
                    [this](const QString &text) { m_tools->restoreCliche(text); }});
    m_tools = std::make_unique<ClicheTools>(ClicheToolsContext{
        *this, *this, *m_settings, [this](Command command) { return commandAction(command); },
        [this] { saveSettings(); }, m_context.dataFolder, *m_keeping});
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Pelmark"));
    setAcceptDrops(true);
    m_area->setObjectName(QStringLiteral("MDIArea"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    // The filter watches the area's resizes so the start-up tiling can be redone; see eventFilter.
    m_area->installEventFilter(this);
    // The registry is installed before buildMenus, because the model menu reads it.
    installModels();
    createActions();
    buildMenus();
    buildToolBar();
    connect(m_area, &QMdiArea::subWindowActivated, this, &MainWindow::updateFormatButtons);
}

MainWindow::~MainWindow()
{
    closeClicheWindow();
    closePreviewWindow();
    // The area and its documents signal while they are torn down; by the time QWidget's own
    // destructor deletes them this is no longer a MainWindow, so they go first, unheard.
    for (DocumentWindow *document : documents())
        disconnect(document, nullptr, this, nullptr);
    disconnect(m_area, nullptr, this, nullptr);
    m_area->removeEventFilter(this);
    // m_area is set to null after deletion; showStartHelp checks it for null before touching the
    // viewport.
    delete m_area;
    m_area = nullptr;
}

void MainWindow::createActions()
{
    auto *alignment = new QActionGroup(this);
    // ExclusiveOptional allows all three alignment buttons to be up at once, as for a selection
    // with mixed alignment.
    alignment->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const CommandSpec &row : commandTable()) {
        // A button without a menu item is read out by its tooltip's words, in Russian.
        auto *action = new QAction(row.caption ? toQString(row.caption) : toQString(row.tooltip), this);
        action->setObjectName(QLatin1String(row.objectName));
        if (row.shortcut)
            action->setShortcut(QKeySequence(QLatin1String(row.shortcut)));
        if (row.toolKey) {
            action->setIcon(toolbarIcon(row.toolKey, row.themeIcon));
            action->setToolTip(toQString(row.tooltip));
        }
        action->setCheckable(row.checkable);
        action->setChecked(row.checkedAtStart);
        if (row.group == ButtonGroup::Alignment)
            alignment->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, handler = row.handler] { runSafely([this, handler] { (m_commands.*handler)(); }); });
        // Actions are stored by the command's enum value; commandAction looks them up there.
        m_actions[std::size_t(row.command)] = action;
    }
}

void MainWindow::buildMenus()
{
    for (const MenuLayout &layout : menuBarLayout()) {
        QMenu *menu = menuBar()->addMenu(toQString(layout.caption));
        menu->setObjectName(QLatin1String(layout.objectName));
        for (const MenuEntry &entry : layout.entries) {
            switch (entry.kind) {
            case MenuEntry::Kind::Action: menu->addAction(commandAction(entry.command)); break;
            case MenuEntry::Kind::Separator:
                menu->addSeparator()->setObjectName(QLatin1String(entry.objectName));
                break;
            case MenuEntry::Kind::ModelMenu: {
                // The submenu is kept so readModels can rebuild it in place.
                m_modelMenu = menu->addMenu(toQString(entry.caption));
                m_modelMenu->setObjectName(QLatin1String(entry.objectName));
                buildModelMenu(*m_modelMenu);
                break;
            }
            }
        }
        if (layout.listsWindows) {
            m_windowMenu = menu;
            // The window list is rebuilt each time the menu opens, so it always names the current
            // sub-windows.
            connect(menu, &QMenu::aboutToShow, this, &MainWindow::rebuildWindowList);
        }
        // Mnemonics are assigned within each menu, then once more across the menu-bar titles.
        assignMnemonics(menu->actions());
    }
    assignMnemonics(menuBar()->actions());
}

// The model commands in menu order, each group a submenu; the user's own models after a separator.
// Built again whenever the models are read again.
void MainWindow::buildModelMenu(QMenu &menu)
{
    // clear() removes the submenus' actions, but not the submenus themselves, which are child
    // objects of this menu; so they are deleted first.
    qDeleteAll(menu.findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
    menu.clear();
    bool ownSection = false;
    for (const ModelMenuEntry &entry : modelMenu(modelCatalogue())) {
        // Puts the separator only before the first of the user's own entries.
        if (entry.own && !ownSection) {
            menu.addSeparator()->setObjectName(QStringLiteral("mnuOwnModelsBar"));
            ownSection = true;
        }
        QMenu *target = &menu;
        if (!entry.group.empty()) {
            target = menu.addMenu(menuText(toQString(entry.group)));
            target->setObjectName(groupObjectName(entry.group));
        }
        for (const Model *model : entry.models) {
            QAction *action = target->addAction(menuText(toQString(model->caption)));
            action->setObjectName(latin1(model->id));
            // The lambda captures the id, not the Model pointer, and looks the id up again when
            // triggered, because readModels can replace the registry. The inner lambda's reference
            // to id points at the outer lambda's copy, which lives through the call.
            connect(action, &QAction::triggered, this, [this, id = model->id] {
                runSafely([this, &id] {
                    if (const Model *chosen = modelRegistry().findId(id))
                        convert(*chosen);
                });
            });
        }
    }
    // A file that could not be read is told where the user looks for its model, never in a box.
    if (modelRegistry().hasErrors()) {
        menu.addSeparator();
        QAction *problems = menu.addAction(QStringLiteral("Ошибки в файлах моделей…"));
        problems->setObjectName(QStringLiteral("mnuModelProblems"));
        connect(problems, &QAction::triggered, this, &MainWindow::showModels);
    }
}

// `models` in the data folder given, else in each of the system's data locations; the user's own,
// where a model added from a file goes, comes first.
QStringList MainWindow::modelFolders() const
{
    if (!m_context.dataFolder.isEmpty())
        return {QDir(m_context.dataFolder).filePath(QStringLiteral("models"))};
    return files::standardModelFolders();
}

void MainWindow::installModels()
{
    installModelRegistry(files::registryOf(files::findModelFiles(modelFolders())));
}

void MainWindow::readModels()
{
    installModels();
    // Refreshes in this order: registry, model menu, ClicheTools, then the models window if it is
    // open.
    if (m_modelMenu)
        buildModelMenu(*m_modelMenu);
    m_tools->modelsChanged();
    if (m_modelsWindow)
        m_modelsWindow->refresh();
}

ModelsWindow *MainWindow::existingModelsWindow() const
{
    return m_modelsWindow;
}

void MainWindow::showModels()
{
    // Created once and parented to this window; later calls only show it and bring it forward.
    if (!m_modelsWindow) {
        auto openUrl = m_context.openUrl ? m_context.openUrl
                                         : [](const QUrl &url) { return QDesktopServices::openUrl(url); };
        m_modelsWindow =
            new ModelsWindow({*m_dialog, modelFolders(), [this] { readModels(); }, openUrl}, this);
        makeToolWindowOf(*m_modelsWindow, *this);
        // Adding the Models action to that window lets its shortcut work while that window is
        // active.
        m_modelsWindow->addAction(commandAction(Command::Models));
    }
    m_modelsWindow->show();
    m_modelsWindow->raise();
    m_modelsWindow->activateWindow();
}

void MainWindow::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Панель инструментов"));
    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolBar->setAccessibleName(QStringLiteral("Панель инструментов"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->toggleViewAction()->setVisible(false); // "Панель инструментов" alone shows and hides it
    for (const std::optional<Command> &entry : toolBarLayout()) {
        if (!entry) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction *action = commandAction(*entry);
        m_toolBar->addAction(action);
        // The button carries its key as its name, so it is found as "Bold" or "New".
        QWidget *button = m_toolBar->widgetForAction(action);
        button->setObjectName(QLatin1String(commandSpec(*entry).toolKey));
        button->setAccessibleName(toQString(commandSpec(*entry).tooltip));
    }
}

void MainWindow::runSafely(const std::function<void()> &work)
{
    // A command that fails for want of memory, or on anything else that throws, stops there;
    // every document stays open and the program goes on.
    try {
        work();
    } catch (...) {
        // Runs inside the catch block, where the exception being handled is the current one.
        m_dialog->message(describeCurrentFailure());
    }
}

bool MainWindow::isPressed(Command command) const
{
    return commandAction(command)->isChecked();
}

void MainWindow::setPressed(Command command, bool pressed)
{
    commandAction(command)->setChecked(pressed);
}

void MainWindow::load()
{
    m_geometry.restore(*this);
    DocumentWindow *instructions = openInstructionWindow();
    std::unique_ptr<QTextDocument> help = readHelp();
    // Without the help file, the message is shown and start-up stops. The instruction window stays
    // empty, the input window is not opened, and nothing is tiled.
    if (!help) {
        m_dialog->message(QStringLiteral("Не могу найти Help.rtf"));
        return;
    }
    openOutputWindow();
    // The area has its size only once the window is shown; the side-by-side tiling waits for it,
    // and the instructions are laid out once, at the width tiling gives them.
    m_startHelp = {instructions, std::move(help)};
    m_arrangeWhenShown = true;
    // When the window is not yet visible, showEvent calls arrangeAtStart instead.
    if (isVisible())
        arrangeAtStart();
}

void MainWindow::arrangeAtStart()
{
    m_arrangeWhenShown = false;
    tileAtStart();
    // The window stands and is painted first; the instructions, the larger part of starting,
    // are laid out right after that first paint, at the width tiling gave them.
    if (m_startHelp.window)
        m_area->viewport()->installEventFilter(this);
    // This timer makes sure the help is laid out even if no paint reaches the viewport.
    // showStartHelp clears m_startHelp, so a second call does nothing.
    QTimer::singleShot(kLatestHelpMs, this, &MainWindow::showStartHelp);
}

void MainWindow::showStartHelp()
{
    if (m_area)
        m_area->viewport()->removeEventFilter(this);
    if (m_startHelp.window && m_startHelp.document)
        m_startHelp.window->textBox()->showReadFile(std::move(m_startHelp.document));
    m_startHelp = {};
}

void MainWindow::tileAtStart()
{
    arrange(Arrangement::TileVertical);
    // Records where each window was tiled. Later resizes of the area retile only while the windows
    // are still exactly there.
    m_startTiles.clear();
    for (QMdiSubWindow *window : m_area->subWindowList())
        m_startTiles.append({window, window->geometry()});
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area->viewport() && event->type() == QEvent::Paint && m_startHelp.document) {
        m_area->viewport()->removeEventFilter(this);
        // Deferred by one turn of the event loop, so the paint finishes before the help is laid
        // out.
        QTimer::singleShot(0, this, &MainWindow::showStartHelp);
    }
    if (watched == m_area && event->type() == QEvent::Resize && !m_startTiles.isEmpty()) {
        // A window that is gone counts as moved. Example: after the user drags one window, its
        // geometry no longer matches, m_startTiles is cleared, and later resizes leave the layout
        // alone.
        const bool untouched = m_startTiles.size() == m_area->subWindowList().size() &&
                               std::all_of(m_startTiles.begin(), m_startTiles.end(), [](const auto &tile) {
                                   return tile.first && tile.first->geometry() == tile.second;
                               });
        if (untouched)
            QTimer::singleShot(0, this, [this] {
                // Checked again, because the list may have been cleared before the deferred call
                // runs.
                if (!m_startTiles.isEmpty())
                    tileAtStart();
            });
        else
            m_startTiles.clear();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    // The base class handles the event first; then geometry tracking is told the frame may have
    // changed.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        m_geometry.frameMayHaveChanged(*this);
    return handled;
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_firstShow) {
        m_firstShow = false;
        // The frame's margins are known only now: the stored size is the outer size.
        m_geometry.applyFrame(*this);
        // What was being typed when the program last ended without closing is offered back,
        // once the main window stands.
        QTimer::singleShot(0, this,
                           [this] { runSafely([this] { m_keeping->offerLeftBehind(kMaxClicheLines); }); });
    }
    if (m_arrangeWhenShown) {
        m_area->resize(m_area->size()); // lays out the area before it is tiled
        // Sends a resize event, so the area's own resize handling runs before tiling reads the
        // viewport's size.
        QResizeEvent resize(m_area->size(), m_area->size());
        QApplication::sendEvent(m_area, &resize);
        arrangeAtStart();
    }
}

std::unique_ptr<QTextDocument> MainWindow::readHelp() const
{
    QStringList folders = m_context.helpFolders;
    // With no help folders given, only the current working directory is searched.
    if (folders.isEmpty())
        folders << QDir::currentPath();
    for (const QString &folder : folders) {
        if (std::unique_ptr<QTextDocument> help =
                richtext::RichTextBox::readFile(QDir(folder).filePath(kHelpFile)))
            return help;
    }
    return nullptr;
}

bool MainWindow::loadHelp(DocumentWindow &document)
{
    std::unique_ptr<QTextDocument> help = readHelp();
    if (!help)
        return false;
    document.textBox()->showReadFile(std::move(help));
    return true;
}

bool MainWindow::loadFile(DocumentWindow &document, const QString &path)
{
    QString error;
    try {
        // Only bad_alloc is caught here, to give a specific message. Any other exception goes on
        // to runSafely.
        if (document.textBox()->loadFile(path, &error))
            return true;
    } catch (const std::bad_alloc &) {
        error = QStringLiteral("не хватило памяти");
    }
    m_dialog->message(
        QStringLiteral("Не удалось открыть файл «%1»: %2").arg(QDir::toNativeSeparators(path), error));
    return false;
}

void MainWindow::openFiles(const QStringList &paths)
{
    for (const QString &path : paths) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        // The caption shows the absolute path with the platform's separators.
        DocumentWindow *document = openDocument(QDir::toNativeSeparators(absolute));
        if (loadFile(*document, absolute))
            document->showFile(absolute);
        else
            document->parentWidget()->close();
    }
}

void MainWindow::exit()
{
    closeClicheWindow();
    closePreviewWindow();
    close();
}

void MainWindow::setToolBarVisible(bool visible)
{
    m_toolBar->setVisible(visible);
}

DocumentWindow *MainWindow::activeDocument() const
{
    QMdiSubWindow *current = m_area->currentSubWindow();
    return current ? qobject_cast<DocumentWindow *>(current->widget()) : nullptr;
}

QList<DocumentWindow *> MainWindow::documents() const
{
    QList<DocumentWindow *> out;
    for (QMdiSubWindow *window : m_area->subWindowList()) {
        if (auto *document = qobject_cast<DocumentWindow *>(window->widget()))
            out << document;
    }
    return out;
}

DocumentWindow *MainWindow::openDocument(const QString &caption)
{
    auto *document = new DocumentWindow;
    document->textBox()->setMaxParagraphs(richtext::kMaxDocumentLines);
    connect(document->textBox(), &richtext::WrapSafeTextEdit::insertionRefused, this,
            [this](qsizetype limit) { m_dialog->message(richtext::refusedInsertion(limit)); });
    QMdiSubWindow *window = m_area->addSubWindow(document);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(caption);
    // Any change of text tells WorkKeeping that the documents changed.
    connect(document->textBox(), &QTextEdit::textChanged, m_keeping.get(), &WorkKeeping::documentsChanged);
    connect(document, &DocumentWindow::selectionChanged, this, [this, document] {
        // Only the active document's selection changes update the format buttons.
        if (activeDocument() == document)
            updateFormatButtons();
    });
    window->show();
    // Where the area has room, a new window shows some of its text, not only its title bar.
    if (m_area->viewport()->width() > 0)
        window->setGeometry(
            fittedInArea(window->geometry(), m_area->viewport()->rect(), smallestDocumentFrame()));
    m_area->setActiveSubWindow(window);
    return document;
}

DocumentWindow *MainWindow::openInstructionWindow()
{
    return openDocument(QStringLiteral("Инструкции "));
}
DocumentWindow *MainWindow::openOutputWindow()
{
    return openDocument(QStringLiteral("Ввод текста клише "));
}

DocumentWindow *MainWindow::newNumberedDocument()
{
    // The counter only grows, so closed numbers are not reused: after Document 1 and 2, with 2
    // closed, the next is Document 3.
    ++m_documentCounter;
    return openDocument(QStringLiteral("Document ") + QString::number(m_documentCounter));
}

// The least of a document window worth showing: its title bar, a few lines of text and its
// status bar.
QSize MainWindow::smallestDocumentFrame() const
{
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_area);
    const int lines = QFontMetrics(richtext::documentFont()).lineSpacing() * 4;
    // At 96 dpi and 1440 twips to the inch, the 3000-twip width is 200 pixels.
    const int margins = twipsToPixels(400 + 300, logicalDpiY()); // around the box, and the status bar
    return {twipsToPixels(3000, logicalDpiX()), titleBar + lines + margins};
}

void MainWindow::arrange(Arrangement arrangement)
{
    QList<QMdiSubWindow *> windows;
    // Cascading uses stacking order and raises each window in turn, so the window last in that
    // order ends up on top. Tiling uses creation order.
    for (QMdiSubWindow *window : m_area->subWindowList(
             arrangement == Arrangement::Cascade ? QMdiArea::StackingOrder : QMdiArea::CreationOrder)) {
        // Minimized and hidden windows keep their place and are not arranged.
        if (!window->isMinimized() && window->isVisible())
            windows << window;
    }
    if (windows.isEmpty())
        return;
    const QRect area = m_area->viewport()->rect();
    const int count = int(windows.size());
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_area);
    const QList<QRect> frames = arrangement == Arrangement::Cascade
                                    ? cascadedFrames(area, count, step, smallestDocumentFrame())
                                    : tiledFrames(area, count, arrangement == Arrangement::TileVertical);
    for (int i = 0; i < count; ++i) {
        // showNormal un-maximizes the window first, so the new geometry is applied to a normal
        // window.
        windows[i]->showNormal();
        windows[i]->setGeometry(frames[i]);
        if (arrangement == Arrangement::Cascade)
            windows[i]->raise();
    }
}

QTextEdit *MainWindow::focusedTextBox() const
{
    // Null when the focused widget is not a QTextEdit.
    return qobject_cast<QTextEdit *>(QApplication::focusWidget());
}

const QMimeData *MainWindow::clipboardData() const
{
    return QApplication::clipboard()->mimeData();
}

void MainWindow::setClipboardData(QMimeData *mime)
{
    QApplication::clipboard()->setMimeData(mime);
}

void MainWindow::rebuildWindowList()
{
    for (QAction *action : std::as_const(m_windowListActions)) {
        m_windowMenu->removeAction(action);
        // deleteLater is used because this runs while the menu is about to show. The separator is
        // tracked with the actions, so it is removed too.
        action->deleteLater();
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow *> windows = m_area->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowListActions << m_windowMenu->addSeparator();
    for (QMdiSubWindow *window : windows) {
        QAction *action = m_windowMenu->addAction(window->windowTitle());
        action->setCheckable(true);
        action->setChecked(window == m_area->currentSubWindow());
        // The QPointer becomes null if the window closes while the menu is open; the action then
        // does nothing.
        connect(action, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (window)
                m_area->setActiveSubWindow(window);
        });
        m_windowListActions << action;
    }
}

input::ClicheInputWindow &MainWindow::clicheWindow()
{
    return m_tools->clicheWindow();
}
input::ClicheInputWindow *MainWindow::existingClicheWindow() const
{
    return m_tools->existingClicheWindow();
}
ReceiptPreviewWindow *MainWindow::existingPreviewWindow() const
{
    return m_tools->existingPreviewWindow();
}
void MainWindow::showClicheWindow()
{
    m_tools->showClicheWindow();
}
void MainWindow::showPreviewWindow()
{
    m_tools->showPreviewWindow();
}
void MainWindow::showLibrary()
{
    m_tools->showLibrary();
}
void MainWindow::closeClicheWindow()
{
    m_tools->closeClicheWindow();
}
void MainWindow::closePreviewWindow()
{
    m_tools->closePreviewWindow();
}
void MainWindow::convert(const Model &model)
{
    m_tools->convert(model);
}

void MainWindow::saveSettings()
{
    QString error;
    // Saved only when the settings are owned here; settings supplied by the context are left to
    // their supplier.
    if (m_userSettings && !m_userSettings->save(&error))
        m_dialog->message(QStringLiteral("Не удалось сохранить настройки: %1").arg(error));
}

QPrinter &MainWindow::printer()
{
    // Made on first use and then kept, so the same printer object is reused across calls.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void MainWindow::updateFormatButtons()
{
    DocumentWindow *document = activeDocument();
    if (!document)
        return;
    const richtext::RichTextBox &box = *document->textBox();
    // A button is pressed only when the value compares equal to true.
    setPressed(Command::Bold, box.selBold() == true);
    setPressed(Command::Italic, box.selItalic() == true);
    setPressed(Command::Underline, box.selUnderline() == true);
    const std::optional<int> alignment = box.selAlignment();
    // With no single alignment, alignment is empty, so all three buttons are left up; the
    // ExclusiveOptional group allows that.
    setPressed(Command::AlignLeft, alignment == richtext::RichTextBox::AlignLeft);
    setPressed(Command::AlignCenter, alignment == richtext::RichTextBox::AlignCenter);
    setPressed(Command::AlignRight, alignment == richtext::RichTextBox::AlignRight);
}

void MainWindow::unload()
{
    // The flag makes the teardown run only once, whether it comes from exit or from repeated close
    // events.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Geometry is stored and settings saved before any window closes.
    m_geometry.store(*this);
    saveSettings();
    m_keeping->close();
    m_tools->closeLibraryWindow();
    if (m_modelsWindow)
        m_modelsWindow->close();
    closeClicheWindow();
    closePreviewWindow();
    m_area->closeAllSubWindows();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    unload();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        // URLs that are not local files are dropped without notice.
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    event->acceptProposedAction();
    // Opening runs inside runSafely, so an exception thrown while loading is shown as a message.
    runSafely([this, &paths] { openFiles(paths); });
}

} // namespace pelmark::workspace
