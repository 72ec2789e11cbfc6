#include "wrap_safe_text_edit.h"

#include <QLocale>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

namespace pelmark::richtext {
namespace {

// Marks a document that has held a long run, for as long as the document lives.
constexpr char kWrapsAnywhere[] = "pelmarkWrapsAnywhere";

bool isBreak(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

bool isMarked(const QTextDocument &document)
{
    return document.property(kWrapsAnywhere).toBool();
}

bool blocksHoldALongRun(const QTextBlock &first, const QTextBlock &last)
{
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (block.length() > kLongestRunWrappedAtWords && hasLongUnbreakableRun(block.text()))
            return true;
        if (block == last)
            break;
    }
    return false;
}

} // namespace

bool hasLongUnbreakableRun(QStringView text)
{
    qsizetype run = 0;
    for (QChar c : text) {
        run = isBreak(c) ? 0 : run + 1;
        if (run > kLongestRunWrappedAtWords)
            return true;
    }
    return false;
}

QString refusedInsertion(qsizetype maxParagraphs)
{
    return QStringLiteral("В окне было бы больше %1 строк, столько оно не покажет: текст не вставлен.")
        .arg(QLocale(QLocale::Russian).toString(maxParagraphs));
}

qsizetype paragraphCount(QStringView text)
{
    qsizetype count = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator ||
            (c == QLatin1Char('\r') && (i + 1 == text.size() || text[i + 1] != QLatin1Char('\n'))))
            ++count;
    }
    return count;
}

WrapSafeTextEdit::WrapSafeTextEdit(QWidget *parent) : QTextEdit(parent)
{
    watch(*document());
}

bool WrapSafeTextEdit::wrapsAnywhere() const
{
    return wordWrapMode() == QTextOption::WrapAnywhere;
}

void WrapSafeTextEdit::expectInsertion(QStringView text)
{
    if (!wrapsAnywhere() && hasLongUnbreakableRun(text))
        wrapAnywhere();
}

void WrapSafeTextEdit::showDocument(QTextDocument *shown)
{
    // The box lays the document out as it takes it: wrap anywhere before that when it needs it,
    // and go back to word boundaries only once the cheap layout is done.
    if (isMarked(*shown) || blocksHoldALongRun(shown->firstBlock(), shown->lastBlock())) {
        shown->setProperty(kWrapsAnywhere, true);
        setWordWrapMode(QTextOption::WrapAnywhere);
        setDocument(shown);
    } else {
        // The mode first: the box lays the document out once, as it takes it.
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setDocument(shown);
    }
    watch(*shown);
}

bool WrapSafeTextEdit::admitsInsertion(QStringView text)
{
    if (m_maxParagraphs <= 0)
        return true;
    const qsizetype replaced = paragraphCount(textCursor().selectedText()) - 1;
    const qsizetype after = document()->blockCount() - replaced + paragraphCount(text) - 1;
    if (after <= m_maxParagraphs)
        return true;
    emit insertionRefused(m_maxParagraphs);
    return false;
}

void WrapSafeTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText() && !admitsInsertion(source->text()))
        return;
    if (source->hasText())
        expectInsertion(source->text());
    QTextEdit::insertFromMimeData(source);
}

void WrapSafeTextEdit::watch(QTextDocument &document)
{
    // A run can also grow by typing, or come in on a path that did not announce it: its layout
    // then was the last one at word boundaries.
    connect(&document, &QTextDocument::contentsChange, this, &WrapSafeTextEdit::checkChange,
            Qt::UniqueConnection);
}

void WrapSafeTextEdit::checkChange(int position, int /*removed*/, int added)
{
    QTextDocument &changed = *document();
    if (sender() != &changed || wrapsAnywhere())
        return;
    if (blocksHoldALongRun(changed.findBlock(position), changed.findBlock(position + added)))
        wrapAnywhere();
}

void WrapSafeTextEdit::wrapAnywhere()
{
    document()->setProperty(kWrapsAnywhere, true);
    setWordWrapMode(QTextOption::WrapAnywhere);
}

} // namespace pelmark::richtext
