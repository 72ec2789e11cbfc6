#include "cliche_tools.h"

#include "application.h"
#include "catalogue.h"
#include "cliche_input_window.h"
#include "common_dialog.h"
#include "conversion_run.h"
#include "geometry_settings.h"
#include "initial_cliche.h"
#include "lookalikes.h"
#include "qt_text.h"
#include "receipt_preview_window.h"
#include "rich_text_box.h"
#include "settings_names.h"
#include "workspace.h"
#include "workspace_host.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>

namespace pelmark::workspace {
namespace {

// The most lines of a cliche: its listing, the echo and a code line for each line, must fit a
// document window.
constexpr qsizetype kMaxClicheLines = (richtext::kMaxDocumentLines - 2) / 2;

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

} // namespace

ClicheTools::ClicheTools(ClicheToolsContext context) : m_context(std::move(context)) {}

ClicheTools::~ClicheTools()
{
    closeClicheWindow();
    closePreviewWindow();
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
    window.adjustSize();
    const QSize margins = window.frameGeometry().size() - window.geometry().size();
    const QSize frame = window.size() + margins;
    const QRect placed = placedBeside(anchor.frameGeometry(), frame, screen->availableGeometry(), taken);
    window.move(placed.topLeft());
    window.resize(placed.size() - margins);
    new FrameKeeper(window, placed, margins);
}

void ClicheTools::adopt(QWidget &window)
{
    // Owned by the main window, as tool windows are: the system keeps them above it, so a click
    // into a maximized main window no longer hides them.
    m_context.main.winId();
    window.winId();
    if (window.windowHandle() && m_context.main.windowHandle())
        window.windowHandle()->setTransientParent(m_context.main.windowHandle());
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
        // Closed, the text is gone: the next use starts from the initial text again.
        connect(m_input, &QObject::destroyed, this, [this] {
            if (m_preview)
                m_preview->setCliche(toQString(kInitialClicheText));
        });
    }
    return *m_input;
}

void ClicheTools::showClicheWindow()
{
    input::ClicheInputWindow &window = clicheWindow();
    if (!window.isVisible())
        placeBeside(window, m_context.main, {m_context.main.frameGeometry()});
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
        QList<QRect> taken{m_context.main.frameGeometry()};
        if (inputShown)
            taken << m_input->frameGeometry();
        placeBeside(*m_preview, inputShown ? static_cast<const QWidget &>(*m_input) : m_context.main, taken);
    }
    m_preview->show();
    m_preview->raise();
    m_preview->activateWindow();
}

void ClicheTools::convert(const ModelEntry &model)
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
    if (runConversion(model, host) == LayoutOutcome::LaidOut && m_input)
        m_input->markLaidOutFrom(typed);
    m_lastConverted = &model;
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
        m_preview->setCliche(m_input ? m_input->clicheToLayOut() : toQString(kInitialClicheText));
}

const ModelEntry &ClicheTools::previewModel() const
{
    if (m_lastConverted)
        return *m_lastConverted;
    m_context.settings.beginGroup(kSettingsGroup);
    const QString stored = m_context.settings.value(kPreviewModelKey).toString();
    m_context.settings.endGroup();
    const ModelEntry *model = stored.isEmpty() ? nullptr : findModel(toU16String(stored));
    return model ? *model : modelCatalogue().front();
}

void ClicheTools::storePreviewModel(const ModelEntry &model)
{
    m_context.settings.beginGroup(kSettingsGroup);
    m_context.settings.setValue(kPreviewModelKey,
                                QString::fromLatin1(model.command.data(), qsizetype(model.command.size())));
    m_context.settings.endGroup();
    m_context.settingsChanged();
}

input::ClicheInputWindow *ClicheTools::existingClicheWindow() const
{
    return m_input;
}

ReceiptPreviewWindow *ClicheTools::existingPreviewWindow() const
{
    return m_preview;
}

void ClicheTools::closePreviewWindow()
{
    if (m_preview)
        delete m_preview.data();
}

void ClicheTools::closeClicheWindow()
{
    if (m_input)
        delete m_input.data();
}

} // namespace pelmark::workspace
