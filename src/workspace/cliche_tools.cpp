#include "cliche_tools.h"

#include "application.h"
#include "cliche_input_window.h"
#include "common_dialog.h"
#include "conversion_run.h"
#include "file_writing.h"
#include "geometry_settings.h"
#include "input_file.h"
#include "library_window.h"
#include "lookalikes.h"
#include "model_registry.h"
#include "qt_text.h"
#include "receipt_preview_window.h"
#include "rich_text_box.h"
#include "rtf_reader.h"
#include "settings_names.h"
#include "text_encoding.h"
#include "twips.h"
#include "work_keeping.h"
#include "workspace.h"
#include "workspace_host.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

namespace pelmark::workspace {
namespace {

// Lets `window` be as small as `size` where its layout would keep it larger.
void fitMinimumSize(QWidget &window, QSize size)
{
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    if (least.width() > size.width() || least.height() > size.height())
        window.setMinimumSize(least.boundedTo(size));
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
                fitMinimumSize(m_window, m_frame.size() - margins);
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

} // namespace

ClicheTools::ClicheTools(ClicheToolsContext context)
    : m_context(std::move(context)),
      m_store(m_context.dataFolder.isEmpty()
                  ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                  : m_context.dataFolder)
{}

ClicheTools::~ClicheTools()
{
    closeLibraryWindow();
    closeClicheWindow();
    closePreviewWindow();
}

bool ClicheTools::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: while the window is torn down its pointer must not be looked at.
    if (event->type() == QEvent::Close && watched == m_input) {
        keepClosingText();
        storeInputSize();
    }
    return QObject::eventFilter(watched, event);
}

// The input window opens at the size the user last gave it.
void ClicheTools::storeInputSize()
{
    if (!m_input || !m_input->isVisible())
        return;
    const QSize size = m_input->size();
    m_context.settings.beginGroup(kSettingsGroup);
    m_context.settings.setValue(kInputWidthKey,
                                QString::number(qRound(pixelsToTwips(size.width(), m_input->logicalDpiX()))));
    m_context.settings.setValue(
        kInputHeightKey, QString::number(qRound(pixelsToTwips(size.height(), m_input->logicalDpiY()))));
    m_context.settings.endGroup();
    m_context.settingsChanged();
}

void ClicheTools::restoreInputSize(QWidget &window) const
{
    m_context.settings.beginGroup(kSettingsGroup);
    bool wide = false, high = false;
    const int width = m_context.settings.value(kInputWidthKey).toString().toInt(&wide);
    const int height = m_context.settings.value(kInputHeightKey).toString().toInt(&high);
    m_context.settings.endGroup();
    if (!wide || !high)
        return;
    const QSize size(twipsToPixels(width, window.logicalDpiX()), twipsToPixels(height, window.logicalDpiY()));
    window.resize(size.expandedTo(window.minimumSize()));
}

void ClicheTools::keepClosingText()
{
    if (const std::optional<QString> text = typedCliche())
        m_store.remember(*text, QString());
    m_context.keeping.clicheClosed();
}

std::optional<QString> ClicheTools::typedCliche() const
{
    if (!m_input || m_input->showsPrompt())
        return std::nullopt;
    return m_input->clicheToLayOut();
}

void ClicheTools::restoreCliche(const QString &text)
{
    clicheWindow().setText(text);
    showClicheWindow();
}

QString ClicheTools::askForClicheFile(bool save)
{
    CommonDialog &dialog = m_context.workspace.dialog();
    dialog.values.title = save ? QStringLiteral("Сохранить клише") : QStringLiteral("Открыть клише");
    dialog.values.cancelError = false;
    dialog.values.filter = QStringLiteral("Текстовые файлы|*.txt|Все файлы|*.*");
    if (!m_clicheFile.isEmpty())
        dialog.values.folder = QFileInfo(m_clicheFile).absolutePath();
    else if (dialog.values.folder.isEmpty())
        dialog.values.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    save ? dialog.showSave() : dialog.showOpen();
    return dialog.values.fileName;
}

void ClicheTools::openClicheFile()
{
    const QString path = askForClicheFile(false);
    if (path.isEmpty())
        return;
    std::string reason;
    const std::optional<std::string> bytes = files::readInputFile(toCorePath(path), reason);
    if (!bytes) {
        m_context.workspace.dialog().message(
            QStringLiteral("Не удалось открыть файл «%1»: %2")
                .arg(QDir::toNativeSeparators(path), QString::fromStdString(reason)));
        return;
    }
    // Read as the converter reads its input: RTF as its plain text, UTF-16 after its mark,
    // UTF-8, else Windows-1251.
    const QByteArrayView view(bytes->data(), qsizetype(bytes->size()));
    const std::u16string text = richtext::looksLikeRtf(view)
                                    ? toU16String(richtext::RtfReader::plainText(view))
                                    : encoding::decodeText(*bytes);
    input::ClicheInputWindow &input = clicheWindow();
    input.setText(toQString(encoding::toClicheLineEnds(text))); // one undoable step
    m_clicheFile = path;
    input.setFileName(path);
}

bool ClicheTools::saveClicheFile(bool askForName)
{
    input::ClicheInputWindow &input = clicheWindow();
    QString path = m_clicheFile;
    if (askForName || path.isEmpty())
        path = askForClicheFile(true);
    if (path.isEmpty())
        return false;
    QString error;
    if (!richtext::writeFileSafely(path, input.clicheToLayOut().toUtf8(), &error)) {
        m_context.workspace.dialog().message(
            QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    m_clicheFile = path;
    input.setFileName(path);
    return true;
}

void ClicheTools::putIntoInputWindow(const QString &text)
{
    input::ClicheInputWindow &input = clicheWindow();
    input.setText(text); // one undoable step
    m_clicheFile.clear();
    input.setFileName(QString());
    showClicheWindow();
}

namespace {

QString modelCaption(const QString &id)
{
    const Model *model = id.isEmpty() ? nullptr : modelRegistry().findId(id.toStdString());
    return model ? toQString(model->caption) : QString();
}

} // namespace

void ClicheTools::fillRecentMenu(QMenu &menu)
{
    menu.clear();
    const QList<RecentCliche> recent = m_store.recent();
    const QStringList setAside = m_store.setAsideLists();
    if (m_store.damaged())
        menu.addAction(
                QStringLiteral("Список недавних клише не прочитан; он будет отложен, а не перезаписан"))
            ->setEnabled(false);
    else if (!setAside.isEmpty())
        menu.addAction(QStringLiteral("Повреждённый список недавних клише отложен в «%1»")
                           .arg(QDir::toNativeSeparators(setAside.front())))
            ->setEnabled(false);
    if (recent.isEmpty() && !m_store.damaged())
        menu.addAction(QStringLiteral("Недавних клише нет"))->setEnabled(false);
    const QLocale russian(QLocale::Russian);
    for (const RecentCliche &entry : recent) {
        QString title = entry.text.section(QStringLiteral("\r\n"), 0, 0).trimmed();
        if (title.size() > 40)
            title = title.left(39) + QChar(0x2026);
        QString label = title + QStringLiteral(" — ") + russian.toString(entry.time, QLocale::ShortFormat);
        if (const QString model = modelCaption(entry.model); !model.isEmpty())
            label += QStringLiteral(" — ") + model;
        if (const QString failed = modelCaption(entry.failedModel); !failed.isEmpty())
            label += QStringLiteral(" (не подошло для ") + failed + QLatin1Char(')');
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *action = menu.addAction(label);
        connect(action, &QAction::triggered, this, [this, text = entry.text] { putIntoInputWindow(text); });
    }
}

void ClicheTools::addFileCommands(input::ClicheInputWindow &window)
{
    QMenu &file = *window.fileMenu();
    QAction *close = file.actions().constLast();
    const auto command = [&](const char *name, const QString &caption, const QKeySequence &keys,
                             auto &&work) {
        auto *action = new QAction(caption, &file);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, work);
        file.insertAction(close, action);
    };
    command("mnuClicheOpen", QStringLiteral("&Открыть…"), QKeySequence::Open, [this] { openClicheFile(); });
    command("mnuClicheSave", QStringLiteral("&Сохранить"), QKeySequence::Save,
            [this] { saveClicheFile(false); });
    command("mnuClicheSaveAs", QStringLiteral("Сохранить &как…"), QKeySequence(),
            [this] { saveClicheFile(true); });
    auto *recent = new QMenu(QStringLiteral("&Недавние клише"), &file);
    recent->setObjectName(QStringLiteral("mnuRecentCliches"));
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecentMenu(*recent); });
    file.insertMenu(close, recent);
    file.insertSeparator(close);
}

// A window opening for the first time goes beside `anchor`, on the main window's screen, clear
// of the windows in `taken` where the screen has room.
void ClicheTools::placeBeside(QWidget &window, const QWidget &anchor, const QList<QRect> &taken) const
{
    const QScreen *screen =
        m_context.main.screen() ? m_context.main.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Measured as it will be shown: polished by its style, and with its native window, whose
    // frame the system knows only once the window exists.
    window.ensurePolished();
    window.winId();
    if (!window.testAttribute(Qt::WA_Resized)) // a size of its own, given or kept, stays
        window.adjustSize();
    const QSize margins = window.frameGeometry().size() - window.geometry().size();
    const QRect area = screen->availableGeometry();
    // Larger than the screen (a large scale on a small screen), it is made to fit: its contents
    // squeeze rather than its frame leave the screen.
    const QSize frame = (window.size() + margins).boundedTo(area.size());
    fitMinimumSize(window, frame - margins);
    const QRect placed = placedBeside(anchor.frameGeometry(), frame, area, taken);
    window.move(placed.topLeft());
    window.resize(placed.size() - margins);
    new FrameKeeper(window, placed, margins);
}

void makeToolWindowOf(QWidget &window, QWidget &owner)
{
    const bool deleteOnClose = window.testAttribute(Qt::WA_DeleteOnClose);
    window.setParent(&owner, Qt::Tool);
    window.setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
}

// The main window's frame first, then those of the tool windows already shown: a new one goes
// clear of them all where the screen has room, else clear of the tool windows at least.
QList<QRect> ClicheTools::takenFrames(const QWidget *placed) const
{
    QList<QRect> taken{m_context.main.frameGeometry()};
    for (const QWidget *window : m_context.main.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (window != placed && window->isWindow() && window->isVisible())
            taken << window->frameGeometry();
    }
    return taken;
}

void ClicheTools::adopt(QWidget &window)
{
    // A tool window of the main window: the window manager keeps it above the main window and its
    // documents (never above other programs), minimises and restores it with the main window,
    // and a click into a maximised main window no longer hides it.
    makeToolWindowOf(window, m_context.main);
    // F2 and F5 bring their window to the front from here too.
    for (Command command : {Command::OpenCliche, Command::Preview})
        window.addAction(m_context.action(command));
}

input::ClicheInputWindow &ClicheTools::clicheWindow()
{
    if (!m_input) {
        m_input = new input::ClicheInputWindow; // a top-level window of its own, deleted when closed
        m_input->textBox()->setMaxParagraphs(kMaxClicheLines);
        connect(m_input->textBox(), &richtext::WrapSafeTextEdit::insertionRefused, this,
                [this](qsizetype limit) {
                    m_context.workspace.dialog().message(richtext::refusedInsertion(limit));
                });
        connect(m_input, &input::ClicheInputWindow::textChanged, this, &ClicheTools::updatePreview);
        // Its keys for undo, redo and select all work there as in the main window.
        for (Command command : {Command::EditUndo, Command::EditRedo, Command::EditSelectAll})
            m_input->addAction(m_context.action(command));
        adopt(*m_input);
        addFileCommands(*m_input);
        restoreInputSize(*m_input);
        m_input->installEventFilter(this);
        m_clicheFile.clear();
        connect(m_input, &input::ClicheInputWindow::textChanged, this, [this] {
            if (m_input && !m_input->showsPrompt())
                m_context.keeping.clicheChanged();
        });
        // Closed, the text is gone: the next use starts from the initial text again.
        connect(m_input, &QObject::destroyed, this, [this] {
            if (m_preview)
                m_preview->setCliche(QString());
        });
    }
    return *m_input;
}

void ClicheTools::showClicheWindow()
{
    input::ClicheInputWindow &window = clicheWindow();
    if (!window.isVisible())
        placeBeside(window, m_context.main, takenFrames(&window));
    window.show();
    window.raise();
    window.activateWindow();
}

void ClicheTools::showPreviewWindow()
{
    if (!m_preview) {
        m_preview = new ReceiptPreviewWindow(previewModel()); // top-level, deleted when closed
        m_preview->setAttribute(Qt::WA_DeleteOnClose);
        adopt(*m_preview);
        connect(m_preview, &ReceiptPreviewWindow::modelChosen, this, &ClicheTools::storePreviewModel);
        connect(m_preview, &ReceiptPreviewWindow::keyEntrySheetRequested, this,
                &ClicheTools::showKeyEntrySheet);
        connect(m_preview, &ReceiptPreviewWindow::lookalikesRequested, this, &ClicheTools::replaceLookalikes);
        updatePreview();
        const bool inputShown = m_input && m_input->isVisible();
        placeBeside(*m_preview, inputShown ? static_cast<const QWidget &>(*m_input) : m_context.main,
                    takenFrames(m_preview));
    }
    m_preview->show();
    m_preview->raise();
    m_preview->activateWindow();
}

void ClicheTools::convert(const Model &model)
{
    // A header is laid out once: a conversion right after another starts from the typed text,
    // not from the centred text the first one left, so every model gets the same lines.
    input::ClicheInputWindow &input = clicheWindow();
    input.restoreTypedText();
    const QString typed = input.text();
    if (richtext::paragraphCount(typed) > kMaxClicheLines) {
        m_context.workspace.dialog().message(
            QStringLiteral("В клише больше %1 строк: его листинг не поместится в окно документа.")
                .arg(QLocale(QLocale::Russian).toString(kMaxClicheLines)));
        return;
    }
    WorkspaceHost host(m_context.workspace);
    const LayoutOutcome outcome = runConversion(model, host);
    if (outcome == LayoutOutcome::LaidOut && m_input)
        m_input->markLaidOutFrom(typed);
    // The recent list keeps the model the header last worked for, and says when a later one did not.
    const QString id = QString::fromStdString(model.id);
    if (!input.showsPrompt())
        outcome == LayoutOutcome::Rejected ? m_store.remember(typed, QString(), nullptr, id)
                                           : m_store.remember(typed, id);
    m_lastConverted = model;
    storePreviewModel(model); // the preview opens with it after a restart too
    if (m_preview)
        m_preview->setModel(model);
    updatePreview();
    m_context.workspace.updateFormatButtons();
}

void ClicheTools::showKeyEntrySheet()
{
    // What fails here (memory, the printer) is told; the program goes on.
    try {
        if (!m_preview)
            return;
        const QPointer<ReceiptPreviewWindow> preview = m_preview;
        m_context.workspace.dialog().showPrintPreview(QStringLiteral("Карта ввода клише — ") +
                                                          toQString(preview->model().caption),
                                                      [preview](QPrinter &printer) {
                                                          if (preview)
                                                              preview->printKeyEntrySheet(printer);
                                                      });
    } catch (...) {
        m_context.workspace.dialog().message(describeCurrentFailure());
    }
}

void ClicheTools::replaceLookalikes()
{
    if (!m_preview)
        return;
    input::ClicheInputWindow &input = clicheWindow();
    input.restoreTypedText();
    const LookalikeResult result = pelmark::replaceLookalikes(toU16String(input.text()), m_preview->model());
    // One undoable step in the input window: Ctrl+Z there brings the original back.
    if (!result.made.empty())
        input.setText(toQString(result.text));
    m_context.workspace.dialog().message(toQString(describeLookalikes(result)));
}

void ClicheTools::updatePreview()
{
    if (m_preview)
        m_preview->setCliche(typedCliche().value_or(QString())); // the prompt is no header
}

void ClicheTools::modelsChanged()
{
    if (m_lastConverted) {
        const Model *same = modelRegistry().findId(m_lastConverted->id);
        m_lastConverted = same ? std::optional<Model>(*same) : std::nullopt;
    }
    if (m_preview) {
        const Model *same = modelRegistry().findId(m_preview->model().id);
        m_preview->modelsChanged(same ? *same : previewModel());
    }
    if (m_library)
        m_library->fillModels();
}

Model ClicheTools::previewModel() const
{
    if (m_lastConverted)
        return *m_lastConverted;
    m_context.settings.beginGroup(kSettingsGroup);
    const QString stored = m_context.settings.value(kPreviewModelKey).toString();
    m_context.settings.endGroup();
    const Model *model = stored.isEmpty() ? nullptr : modelRegistry().findId(stored.toStdString());
    return model ? *model : modelCatalogue().front();
}

void ClicheTools::storePreviewModel(const Model &model)
{
    m_context.settings.beginGroup(kSettingsGroup);
    m_context.settings.setValue(kPreviewModelKey, QString::fromStdString(model.id));
    m_context.settings.endGroup();
    m_context.settingsChanged();
}

LibraryWindow *ClicheTools::existingLibraryWindow() const
{
    return m_library;
}

void ClicheTools::showLibrary()
{
    if (!m_library) {
        m_context.settings.beginGroup(kSettingsGroup);
        QString folder = m_context.settings.value(kLibraryFolderKey).toString();
        m_context.settings.endGroup();
        if (folder.isEmpty())
            folder = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                         .filePath(QStringLiteral("Клише Pelmark"));
        LibraryContext context{
            m_context.workspace.dialog(),
            [this] { return m_input && !m_input->showsPrompt() ? m_input->clicheToLayOut() : QString(); },
            [this](const QString &text) { putIntoInputWindow(text); },
            [this](const QString &chosen) {
                m_context.settings.beginGroup(kSettingsGroup);
                m_context.settings.setValue(kLibraryFolderKey, chosen);
                m_context.settings.endGroup();
                m_context.settingsChanged();
            }};
        m_library = new LibraryWindow(std::move(context), folder); // top-level, deleted when closed
        adopt(*m_library);
        m_library->addAction(m_context.action(Command::Library));
        placeBeside(*m_library, m_context.main, takenFrames(m_library));
    }
    m_library->show();
    m_library->raise();
    m_library->activateWindow();
}

input::ClicheInputWindow *ClicheTools::existingClicheWindow() const
{
    return m_input;
}

ReceiptPreviewWindow *ClicheTools::existingPreviewWindow() const
{
    return m_preview;
}

void ClicheTools::closeLibraryWindow()
{
    if (m_library)
        delete m_library.data();
}

void ClicheTools::closePreviewWindow()
{
    if (m_preview)
        delete m_preview.data();
}

void ClicheTools::closeClicheWindow()
{
    if (m_input) {
        keepClosingText();
        delete m_input.data();
    }
}

} // namespace pelmark::workspace
