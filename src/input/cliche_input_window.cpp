#include "cliche_input_window.h"

#include "displayed_lines.h"
#include "initial_cliche.h"
#include "qt_text.h"
#include "status_panels.h"
#include "twips.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pelmark::input {
namespace {

// Panels of the status bar, from 0.
enum Panel { CharacterLabel, CharacterCount, LineLabel, LineCount };

QString initialText()
{
    return toQString(kInitialClicheText);
}

} // namespace

ClicheInputWindow::ClicheInputWindow(QWidget *parent)
    : QMainWindow(parent), m_text(new richtext::WrapSafeTextEdit(this))
{
    const double dpi = logicalDpiX();
    const auto px = [dpi](int twips) { return twipsToPixels(twips, dpi); };
    setObjectName(QStringLiteral("FrmInputCl"));
    setWindowTitle(QStringLiteral("ВВод клише"));
    setAttribute(Qt::WA_DeleteOnClose);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("mnuFile"));
    m_fileMenu = file;
    QAction *close = file->addAction(QStringLiteral("&Закрыть окно"), this, &QWidget::close);
    close->setObjectName(QStringLiteral("mnuExit"));

    auto *central = new QWidget(this);
    setCentralWidget(central);
    m_text->setObjectName(QStringLiteral("TxtClsh"));
    m_text->setAccessibleName(QStringLiteral("Текст клише"));
    m_text->setParent(central);
    m_text->setAcceptRichText(false);
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setPlainText(toLfLineEnds(initialText()));
    m_text->viewport()->installEventFilter(this);
    m_text->installEventFilter(this);
    setFocusProxy(m_text);

    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    m_panels = new StatusPanels(*bar);
    // A count panel holds any count a cliche can reach.
    const int countWidth = std::max(px(440), bar->fontMetrics().horizontalAdvance(QStringLiteral("-000000")));
    m_panels->add(QStringLiteral("Число символов"), px(1440));
    m_panels->add(QString(), countWidth);
    m_panels->add(QStringLiteral("Число строк"), px(1440));
    m_panels->add(QString(), countWidth);

    // It opens at 3885 × 2970 twips, the box 3375 × 2295 of it, wider only where the desktop's
    // font makes the four status panels need more; resized, the box follows, so a long header
    // can be read whole.
    const int width = std::max(px(3885), m_panels->requiredWidth());
    const int centralHeight = px(2970) - bar->sizeHint().height();
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(px(240), px(120), width - px(240) - px(3375),
                               std::max(0, centralHeight - px(120) - px(2295)));
    layout->addWidget(m_text);
    bar->setSizeGripEnabled(false); // the frame resizes it; a grip would crowd the panels
    setMinimumSize(m_panels->requiredWidth(), px(1500) + menuBar()->sizeHint().height());
    resize(width, px(2970) + menuBar()->sizeHint().height());
    // Created with its initial text the counters stay empty until the text first changes.
    connect(m_text, &QTextEdit::textChanged, this, [this] {
        // Any change, typed, pasted, undone or set, ends the prompt and any layout the box held.
        m_showsPrompt = false;
        m_holdsLayout = false;
        updateCounters();
    });
    connect(m_text, &QTextEdit::textChanged, this, &ClicheInputWindow::textChanged);
}

QString ClicheInputWindow::text() const
{
    return toCrLfLineEnds(m_text->toPlainText());
}

void ClicheInputWindow::setText(const QString &text)
{
    // One undoable step: after a conversion has centred the text, Ctrl+Z brings back the text as
    // it was typed.
    QTextCursor cursor(m_text->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    m_text->expectInsertion(text);
    cursor.insertText(toLfLineEnds(text));
    cursor.endEditBlock();
    m_text->moveCursor(QTextCursor::End);
}

void ClicheInputWindow::markLaidOutFrom(const QString &typed)
{
    m_typedBeforeLayout = typed;
    m_holdsLayout = true;
}

void ClicheInputWindow::restoreTypedText()
{
    if (!m_holdsLayout)
        return;
    const QString typed = m_typedBeforeLayout;
    // The centring was the last step in the box, so undoing it gives the typed text back and keeps
    // the undo history as short as one conversion leaves it.
    m_text->document()->undo();
    if (text() != typed)
        setText(typed);
}

void ClicheInputWindow::setFileName(const QString &path)
{
    const QString name = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    if (m_panels->count() == 4) {
        if (name.isEmpty())
            return;
        m_panels->add(QString(), 0)->setObjectName(QStringLiteral("lblClicheFile"));
    }
    m_panels->setText(4, name);
    m_panels->panel(4)->setToolTip(QDir::toNativeSeparators(path));
    // The window keeps its size, but grows to show the name beside the counters.
    if (const int needed = m_panels->requiredWidth(); needed > width())
        setFixedWidth(needed);
}

QString ClicheInputWindow::fileNameText() const
{
    return m_panels->count() > 4 ? m_panels->panel(4)->text() : QString();
}

QString ClicheInputWindow::characterCountText() const
{
    return m_panels->panel(CharacterCount)->text();
}
QString ClicheInputWindow::lineCountText() const
{
    return m_panels->panel(LineCount)->text();
}

void ClicheInputWindow::updateCounters()
{
    const int lines = displayedLineCount(*m_text->document());
    m_panels->setText(LineCount, QLatin1Char(' ') + QString::number(lines));
    m_panels->setText(CharacterCount, QString::number(statusCharacterCount(text().size(), lines)));
}

void ClicheInputWindow::clearPrompt()
{
    if (m_showsPrompt)
        setText(QString());
}

namespace {

// Whether a key press puts text into the box: a printable character, a line end or a paste.
bool insertsText(const QKeyEvent &key)
{
    if (key.matches(QKeySequence::Paste))
        return true;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return true;
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

bool ClicheInputWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The initial text is a prompt: the first press of a mouse button in the box, or the first key
    // that types into it, clears it. Text the user typed, even the prompt's own words, is never
    // wiped.
    if (m_showsPrompt) {
        if (watched == m_text->viewport() && event->type() == QEvent::MouseButtonPress)
            clearPrompt();
        else if (watched == m_text && event->type() == QEvent::KeyPress &&
                 insertsText(*static_cast<QKeyEvent *>(event)))
            clearPrompt();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace pelmark::input
