#include "main_window.h"

#include "application.h"
#include "catalogue.h"
#include "cliche_input_window.h"
#include "command_table.h"
#include "common_dialog.h"
#include "conversion_run.h"
#include "document_window.h"
#include "geometry_settings.h"
#include "initial_cliche.h"
#include "qt_common_dialog.h"
#include "qt_text.h"
#include "receipt_preview_window.h"
#include "rich_text_box.h"
#include "settings_names.h"
#include "settings_store.h"

#include "document_font.h"
#include "toolbar_icons.h"
#include "twips.h"
#include "workspace_host.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStyle>
#include <QToolBar>
#include <QWindow>

namespace pelmark::workspace {

namespace {

const QString kHelpFile = QStringLiteral("Help.rtf");

// The most lines of a cliche: its listing, the echo and a code line for each line, must fit a
// document window.
constexpr qsizetype kMaxClicheLines = (richtext::kMaxDocumentLines - 2) / 2;

QString tooManyLines(qsizetype limit)
{
    return QStringLiteral("В окне было бы больше %1 строк, столько оно не покажет: текст не вставлен.")
        .arg(QLocale(QLocale::Russian).toString(limit));
}

// Keeps a newly placed window's frame where it was placed: a window manager frames a window only
// after it is shown, and a frame measured before that left the title bar above the screen. The
// first move or resize that shows other frame margins than those placed with puts the frame back
// at its place, once.
class FrameKeeper final : public QObject {
public:
    FrameKeeper(QWidget &window, const QRect &frame, QSize margins)
        : QObject(&window), m_window(window), m_frame(frame), m_margins(margins)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            const QSize margins = m_window.frameGeometry().size() - m_window.geometry().size();
            if (margins != m_margins) {
                m_window.removeEventFilter(this);
                m_window.move(m_frame.topLeft());
                m_window.resize(m_frame.size() - margins);
                deleteLater();
            }
        }
        return false;
    }

private:
    QWidget &m_window;
    QRect m_frame;
    QSize m_margins;
};

// Gives every action of `actions` a mnemonic for Alt and a key: the first letter of a word that
// no other action there has, else any such letter. The captions stay as they read; only the
// underline is added.
void assignMnemonics(const QList<QAction *> &actions)
{
    QSet<QChar> taken;
    for (QAction *action : actions) {
        const QString caption = action->text();
        if (action->isSeparator() || caption.isEmpty() || caption.contains(QLatin1Char('&')))
            continue;
        qsizetype chosen = -1;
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
        if (chosen < 0)
            continue;
        taken.insert(caption[chosen].toLower());
        action->setText(caption.left(chosen) + QLatin1Char('&') + caption.mid(chosen));
    }
}

QLatin1String latin1(std::string_view text)
{
    return QLatin1String(text.data(), qsizetype(text.size()));
}

} // namespace

MainWindow::MainWindow(WorkspaceContext context)
    : m_context(std::move(context)),
      m_userSettings(m_context.settings ? nullptr : std::make_unique<UserSettings>()),
      m_settings(m_context.settings ? m_context.settings : &m_userSettings->settings()),
      m_ownDialog(m_context.dialog ? nullptr : std::make_unique<QtCommonDialog>(this)),
      m_dialog(m_context.dialog ? m_context.dialog : m_ownDialog.get()), m_geometry(*m_settings),
      m_commands(*this), m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Pelmark"));
    setAcceptDrops(true);
    m_area->setObjectName(QStringLiteral("MDIArea"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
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
    delete m_area;
    m_area = nullptr;
}

void MainWindow::createActions()
{
    auto *alignment = new QActionGroup(this);
    alignment->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const CommandSpec &row : commandTable()) {
        auto *action = new QAction(row.caption ? toQString(row.caption) : QLatin1String(row.toolKey), this);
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
                QMenu *models = menu->addMenu(toQString(entry.caption));
                models->setObjectName(QLatin1String(entry.objectName));
                buildModelMenu(*models);
                break;
            }
            }
        }
        if (layout.listsWindows) {
            m_windowMenu = menu;
            connect(menu, &QMenu::aboutToShow, this, &MainWindow::rebuildWindowList);
        }
        assignMnemonics(menu->actions());
    }
    assignMnemonics(menuBar()->actions());
}

// The 26 model commands, in catalogue order, each in the submenu of its group.
void MainWindow::buildModelMenu(QMenu &menu)
{
    std::array<QMenu *, kModelGroupCount> groups{};
    for (const ModelEntry &model : modelCatalogue()) {
        QMenu *target = &menu;
        if (model.group != ModelGroup::None) {
            QMenu *&submenu = groups[std::size_t(model.group)];
            if (!submenu) {
                const ModelGroupInfo &group = modelGroupInfo(model.group);
                submenu = menu.addMenu(toQString(group.caption));
                submenu->setObjectName(latin1(group.objectName));
            }
            target = submenu;
        }
        QAction *action = target->addAction(toQString(model.caption));
        action->setObjectName(latin1(model.command));
        connect(action, &QAction::triggered, this,
                [this, &model] { runSafely([this, &model] { convert(model); }); });
    }
}

void MainWindow::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("tbToolBar"));
    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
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
        m_toolBar->widgetForAction(action)->setObjectName(QLatin1String(commandSpec(*entry).toolKey));
    }
}

void MainWindow::runSafely(const std::function<void()> &work)
{
    // A command that fails for want of memory, or on anything else that throws, stops there;
    // every document stays open and the program goes on.
    try {
        work();
    } catch (...) {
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
    if (!loadHelp(*instructions)) {
        m_dialog->message(QStringLiteral("Не могу найти Help.rtf"));
        return;
    }
    openOutputWindow();
    // The area has its size only once the window is shown; the side-by-side tiling waits for it.
    m_arrangeWhenShown = true;
    if (isVisible())
        arrange(Arrangement::TileVertical);
}

bool MainWindow::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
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
    }
    if (m_arrangeWhenShown) {
        m_arrangeWhenShown = false;
        m_area->resize(m_area->size()); // lays out the area before it is tiled
        QResizeEvent resize(m_area->size(), m_area->size());
        QApplication::sendEvent(m_area, &resize);
        arrange(Arrangement::TileVertical);
    }
}

bool MainWindow::loadHelp(DocumentWindow &document)
{
    QStringList folders = m_context.helpFolders;
    if (folders.isEmpty())
        folders << QDir::currentPath();
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(kHelpFile);
        if (document.textBox()->loadFile(path))
            return true;
    }
    return false;
}

bool MainWindow::loadFile(DocumentWindow &document, const QString &path)
{
    QString error;
    try {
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

// A window opening for the first time goes beside `anchor`, on the main window's screen, clear
// of the windows in `taken` where the screen has room.
void MainWindow::placeBeside(QWidget &window, const QWidget &anchor, const QList<QRect> &taken) const
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Measured as it will be shown: polished by its style, and with its native window, whose
    // frame the system knows only once the window exists.
    window.ensurePolished();
    window.winId();
    window.adjustSize();
    const QSize margins = window.frameGeometry().size() - window.geometry().size();
    const QSize frame = window.size() + margins;
    const QRect placed = placedBeside(anchor.frameGeometry(), frame, screen->availableGeometry(), taken);
    window.move(placed.topLeft());
    window.resize(placed.size() - margins);
    new FrameKeeper(window, placed, margins);
}

void MainWindow::adoptToolWindow(QWidget &window)
{
    // Owned by the main window, as tool windows are: the system keeps them above it, so a click
    // into a maximized main window no longer hides them.
    winId();
    window.winId();
    if (window.windowHandle() && windowHandle())
        window.windowHandle()->setTransientParent(windowHandle());
    // F2 and F5 bring their window to the front from here too.
    for (Command command : {Command::OpenCliche, Command::Preview})
        window.addAction(commandAction(command));
}

void MainWindow::showClicheWindow()
{
    input::ClicheInputWindow &window = clicheWindow();
    if (!window.isVisible())
        placeBeside(window, *this, {frameGeometry()});
    window.show();
    window.raise();
    window.activateWindow();
}

void MainWindow::convert(const ModelEntry &model)
{
    // A header is laid out once: a conversion right after another starts from the typed text,
    // not from the centred text the first one left, so every model gets the same lines.
    input::ClicheInputWindow &input = clicheWindow();
    input.restoreTypedText();
    const QString typed = input.text();
    if (richtext::paragraphCount(typed) > kMaxClicheLines) {
        m_dialog->message(
            QStringLiteral("В клише больше %1 строк: его листинг не поместится в окно документа.")
                .arg(QLocale(QLocale::Russian).toString(kMaxClicheLines)));
        return;
    }
    WorkspaceHost host(*this);
    if (runConversion(model, host) == LayoutOutcome::LaidOut && m_input)
        m_input->markLaidOutFrom(typed);
    m_lastConverted = &model;
    if (m_preview)
        m_preview->setModel(model);
    updatePreview();
    updateFormatButtons();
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
            [this](qsizetype limit) { m_dialog->message(tooManyLines(limit)); });
    QMdiSubWindow *window = m_area->addSubWindow(document);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(caption);
    connect(document, &DocumentWindow::selectionChanged, this, [this, document] {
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
    ++m_documentCounter;
    return openDocument(QStringLiteral("Document ") + QString::number(m_documentCounter));
}

// The least of a document window worth showing: its title bar, a few lines of text and its
// status bar.
QSize MainWindow::smallestDocumentFrame() const
{
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_area);
    const int lines = QFontMetrics(richtext::documentFont()).lineSpacing() * 4;
    const int margins = twipsToPixels(400 + 300, logicalDpiY()); // around the box, and the status bar
    return {twipsToPixels(3000, logicalDpiX()), titleBar + lines + margins};
}

void MainWindow::arrange(Arrangement arrangement)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_area->subWindowList(
             arrangement == Arrangement::Cascade ? QMdiArea::StackingOrder : QMdiArea::CreationOrder)) {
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
        windows[i]->showNormal();
        windows[i]->setGeometry(frames[i]);
        if (arrangement == Arrangement::Cascade)
            windows[i]->raise();
    }
}

QTextEdit *MainWindow::focusedTextBox() const
{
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
        connect(action, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (window)
                m_area->setActiveSubWindow(window);
        });
        m_windowListActions << action;
    }
}

input::ClicheInputWindow &MainWindow::clicheWindow()
{
    if (!m_input) {
        m_input = new input::ClicheInputWindow; // a top-level window of its own, deleted when closed
        m_input->textBox()->setMaxParagraphs(kMaxClicheLines);
        connect(m_input->textBox(), &richtext::WrapSafeTextEdit::insertionRefused, this,
                [this](qsizetype limit) { m_dialog->message(tooManyLines(limit)); });
        connect(m_input, &input::ClicheInputWindow::textChanged, this, &MainWindow::updatePreview);
        // Its keys for undo, redo and select all work there as in the main window.
        for (Command command : {Command::EditUndo, Command::EditRedo, Command::EditSelectAll})
            m_input->addAction(commandAction(command));
        adoptToolWindow(*m_input);
        // Closed, the text is gone: the next use starts from the initial text again.
        connect(m_input, &QObject::destroyed, this, [this] {
            if (m_preview)
                m_preview->setCliche(toQString(kInitialClicheText));
        });
    }
    return *m_input;
}

void MainWindow::showKeyEntrySheet()
{
    runSafely([this] {
        if (!m_preview)
            return;
        const QPointer<ReceiptPreviewWindow> preview = m_preview;
        dialog().showPrintPreview(QStringLiteral("Карта ввода клише — ") +
                                      toQString(preview->model().caption),
                                  [preview](QPrinter &printer) {
                                      if (preview)
                                          preview->printKeyEntrySheet(printer);
                                  });
    });
}

ReceiptPreviewWindow *MainWindow::existingPreviewWindow() const
{
    return m_preview;
}

void MainWindow::showPreviewWindow()
{
    if (!m_preview) {
        m_preview = new ReceiptPreviewWindow(previewModel()); // top-level, deleted when closed
        m_preview->setAttribute(Qt::WA_DeleteOnClose);
        adoptToolWindow(*m_preview);
        connect(m_preview, &ReceiptPreviewWindow::modelChosen, this, &MainWindow::storePreviewModel);
        connect(m_preview, &ReceiptPreviewWindow::keyEntrySheetRequested, this,
                &MainWindow::showKeyEntrySheet);
        updatePreview();
        const bool inputShown = m_input && m_input->isVisible();
        QList<QRect> taken{frameGeometry()};
        if (inputShown)
            taken << m_input->frameGeometry();
        placeBeside(*m_preview, inputShown ? static_cast<const QWidget &>(*m_input) : *this, taken);
    }
    m_preview->show();
    m_preview->raise();
    m_preview->activateWindow();
}

void MainWindow::updatePreview()
{
    if (!m_preview)
        return;
    m_preview->setCliche(m_input ? m_input->clicheToLayOut() : toQString(kInitialClicheText));
}

const ModelEntry &MainWindow::previewModel() const
{
    if (m_lastConverted)
        return *m_lastConverted;
    m_settings->beginGroup(kSettingsGroup);
    const QString stored = m_settings->value(kPreviewModelKey).toString();
    m_settings->endGroup();
    const ModelEntry *model = stored.isEmpty() ? nullptr : findModel(toU16String(stored));
    return model ? *model : modelCatalogue().front();
}

void MainWindow::storePreviewModel(const ModelEntry &model)
{
    m_settings->beginGroup(kSettingsGroup);
    m_settings->setValue(kPreviewModelKey, latin1(model.command));
    m_settings->endGroup();
    saveSettings();
}

void MainWindow::saveSettings()
{
    QString error;
    if (m_userSettings && !m_userSettings->save(&error))
        m_dialog->message(QStringLiteral("Не удалось сохранить настройки: %1").arg(error));
}

input::ClicheInputWindow *MainWindow::existingClicheWindow() const
{
    return m_input;
}

void MainWindow::closePreviewWindow()
{
    if (m_preview)
        delete m_preview.data();
}

void MainWindow::closeClicheWindow()
{
    if (m_input)
        delete m_input.data();
}

QPrinter &MainWindow::printer()
{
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
    setPressed(Command::Bold, box.selBold() == true);
    setPressed(Command::Italic, box.selItalic() == true);
    setPressed(Command::Underline, box.selUnderline() == true);
    const std::optional<int> alignment = box.selAlignment();
    setPressed(Command::AlignLeft, alignment == richtext::RichTextBox::AlignLeft);
    setPressed(Command::AlignCenter, alignment == richtext::RichTextBox::AlignCenter);
    setPressed(Command::AlignRight, alignment == richtext::RichTextBox::AlignRight);
}

void MainWindow::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_geometry.store(*this);
    saveSettings();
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
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    event->acceptProposedAction();
    runSafely([this, &paths] { openFiles(paths); });
}

} // namespace pelmark::workspace
