/*
 * Adapts QTextEdit to the workspace's terms: text and positions are read and set through CR LF
 * text, selection offsets and tri-state formatting queries, with files and the clipboard going
 * through RtfReader, RtfWriter and plain-text decoding. A file load builds a separate
 * QTextDocument in readFile, which showReadFile swaps in while keeping the previous document in
 * m_replaced; undo and redo then swap the two once the shown document's own history is exhausted,
 * and any edit of the shown document drops the other side. Whole-text replacements in setText are
 * tallied in m_historyCharacters so the undo history can be cut back.
 */
#include "rich_text_box.h"

#include "displayed_lines.h"
#include "document_font.h"
#include "file_writing.h"
#include "input_file.h"
#include "plain_text.h"
#include "plain_text_import.h"
#include "qt_text.h"
#include "rtf_reader.h"
#include "rtf_writer.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <cctype>
#include <memory>

namespace pelmark::richtext {

RichTextBox::RichTextBox(QWidget *parent) : WrapSafeTextEdit(parent)
{
    setAcceptRichText(true);
    // Both the document default and the typing format are set, so text typed into an empty box
    // also starts in documentFont().
    document()->setDefaultFont(documentFont());
    setCurrentFont(documentFont());
}

QString RichTextBox::text() const
{
    return crLfText(*document());
}

int RichTextBox::textLength() const
{
    // Counts in CR LF terms: each paragraph or line separator or '\n' adds 2 and object
    // replacement characters add nothing, so "ab", a paragraph break and "c" give 2 + 2 + 1 = 5.
    const QString raw = document()->toRawText();
    qsizetype length = 0;
    for (QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n'))
            length += 2;
        else if (c != QChar::ObjectReplacementCharacter)
            length += 1;
    }
    return int(length);
}

void RichTextBox::setText(const QString &text, bool joinPreviousStep)
{
    // Qt's undo history has no limit, and a whole-text step keeps both texts (with their layout
    // data, some 40 bytes a character): past a budget, the history before this step goes, so
    // that a day of conversions into one window does not grow memory without end.
    const qsizetype step = textLength() + text.size();
    // With 1 999 000 already counted, that 1 500-character step exceeds 2 000 000, so the stacks
    // are emptied and the count restarts at 1 500. A joined step never clears, since that would
    // drop the step it joins.
    if (!joinPreviousStep && m_historyCharacters + step > kUndoHistoryCharacters) {
        document()->clearUndoRedoStacks();
        m_historyCharacters = 0;
    }
    m_historyCharacters += step;
    // Not QTextEdit::setText, which guesses whether the text is HTML.
    QTextCursor cursor(document());
    if (joinPreviousStep)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    expectInsertion(text);
    // The empty QTextCharFormat gives the new text the default format rather than whatever
    // formatting the replaced selection had.
    cursor.insertText(toLfLineEnds(text), QTextCharFormat());
    cursor.endEditBlock();
}

int RichTextBox::selStart() const
{
    return textCursor().selectionStart();
}

void RichTextBox::setSelStart(int position)
{
    QTextCursor cursor = textCursor();
    // characterCount() includes the final paragraph separator, so "abc" has 4 and a request for 10
    // lands on 3; negatives land on 0.
    cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    setTextCursor(cursor);
}

int RichTextBox::selLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

QString RichTextBox::selText() const
{
    return crLfText(textCursor().selectedText());
}

void RichTextBox::setSelText(const QString &text)
{
    QTextCursor cursor = textCursor();
    expectInsertion(text);
    cursor.insertText(toLfLineEnds(text));
    setTextCursor(cursor);
}

QByteArray RichTextBox::selRtf() const
{
    const QTextCursor cursor = textCursor();
    return RtfWriter::write(*document(), cursor.selectionStart(), cursor.selectionEnd());
}

void RichTextBox::setSelRtf(const QByteArray &markup)
{
    QTextCursor cursor = textCursor();
    // Markup not recognised as RTF is decoded as plain text and replaces the selection like typed
    // text.
    if (looksLikeRtf(markup)) {
        RtfReader::insert(markup, cursor);
    } else {
        const QString text = decodePlainText(markup);
        expectInsertion(text);
        cursor.insertText(text);
    }
    setTextCursor(cursor);
}

std::optional<bool> RichTextBox::commonCharProperty(bool (*read)(const QTextCharFormat &)) const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return read(cursor.charFormat());
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    std::optional<bool> common;
    // Visits each block from the one holding the selection start while it begins before the end,
    // then each fragment in it.
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment ending at or before the start, or starting at or after the end, lies
            // outside the selection.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            const bool value = read(fragment.charFormat());
            if (common && *common != value)
                return std::nullopt;
            common = value;
        }
    }
    // When no fragment overlapped, the cursor's own format gives the answer.
    return common ? common : read(cursor.charFormat());
}

std::optional<bool> RichTextBox::selBold() const
{
    // Any weight from QFont::Bold up counts as bold.
    return commonCharProperty([](const QTextCharFormat &f) { return f.fontWeight() >= QFont::Bold; });
}

std::optional<bool> RichTextBox::selItalic() const
{
    return commonCharProperty([](const QTextCharFormat &f) { return f.fontItalic(); });
}

std::optional<bool> RichTextBox::selUnderline() const
{
    return commonCharProperty([](const QTextCharFormat &f) { return f.fontUnderline(); });
}

std::optional<bool> RichTextBox::selStrikeThrough() const
{
    return commonCharProperty([](const QTextCharFormat &f) { return f.fontStrikeOut(); });
}

std::optional<int> RichTextBox::selAlignment() const
{
    const QTextCursor cursor = textCursor();
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    std::optional<int> common;
    // Walks the blocks from the one holding the selection start to the one holding its end; with
    // no selection that is a single block.
    for (QTextBlock block = document()->findBlock(cursor.selectionStart()); block.isValid();
         block = block.next()) {
        const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // Centre is tested before right; any other alignment, justified included, reads as
        // AlignLeft.
        const int value = alignment & Qt::AlignHCenter ? AlignCenter
                          : alignment & Qt::AlignRight ? AlignRight
                                                       : AlignLeft;
        if (common && *common != value)
            return std::nullopt;
        common = value;
        if (block == last)
            break;
    }
    return common;
}

void RichTextBox::mergeFormat(const QTextCharFormat &format)
{
    // Merging sets only the properties present in the format, so setting bold keeps the
    // selection's italic, colour and size.
    mergeCurrentCharFormat(format);
}

void RichTextBox::setSelBold(bool on)
{
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(format);
}

void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    mergeFormat(format);
}

void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    mergeFormat(format);
}

void RichTextBox::setSelStrikeThrough(bool on)
{
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    mergeFormat(format);
}

void RichTextBox::setSelFontName(const QString &family)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    mergeFormat(format);
}

void RichTextBox::setSelFontSize(double points)
{
    // A size of zero or below is ignored rather than applied.
    if (points <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeFormat(format);
}

void RichTextBox::setSelColor(const QColor &color)
{
    QTextCharFormat format;
    format.setForeground(color);
    mergeFormat(format);
}

void RichTextBox::setSelAlignment(int alignment)
{
    // Any value other than AlignCenter or AlignRight becomes left alignment.
    setAlignment(alignment == AlignCenter  ? Qt::AlignHCenter
                 : alignment == AlignRight ? Qt::AlignRight
                                           : Qt::AlignLeft);
}

int RichTextBox::findWord(const QString &word, std::optional<int> start, std::optional<int> end)
{
    if (word.isEmpty())
        return -1;
    const QString text = document()->toPlainText();
    const qsizetype length = text.size();
    const QTextCursor cursor = textCursor();
    qsizetype from = 0;
    qsizetype to = length;
    // An explicit range wins: a missing start means the caret, a missing end means the end of the
    // text.
    if (start || end) {
        from = start ? *start : cursor.position();
        to = end ? *end : length;
    } else if (cursor.hasSelection()) {
        from = cursor.selectionStart();
        to = cursor.selectionEnd();
    }
    from = std::clamp<qsizetype>(from, 0, length);
    // After clamping, from 30 in a 20-character text becomes 20 and the range is empty, so the
    // search returns -1.
    to = std::clamp<qsizetype>(to, from, length);
    // toPlainText writes each paragraph break as one '\n', so an offset in this string is also a
    // document position for the cursor below.
    const qsizetype found = QStringView(text).mid(from, to - from).indexOf(word, 0, Qt::CaseInsensitive);
    if (found < 0)
        return -1;
    QTextCursor match(document());
    match.setPosition(int(from + found));
    match.setPosition(int(from + found + word.size()), QTextCursor::KeepAnchor);
    setTextCursor(match);
    return int(from + found);
}

namespace {

// The "\par" control words in an RTF file: one more paragraph each, at most.
qsizetype rtfParagraphMarks(QByteArrayView rtf)
{
    qsizetype count = 0;
    const QByteArrayView mark("\\par");
    for (qsizetype at = rtf.indexOf(mark); at >= 0; at = rtf.indexOf(mark, at + mark.size())) {
        const qsizetype next = at + mark.size();
        // A letter after "\par" makes a longer control word such as \pard, which is not counted;
        // "\pard\par " counts 1.
        if (next == rtf.size() || !std::isalpha(static_cast<unsigned char>(rtf[next])))
            ++count;
    }
    return count;
}

} // namespace

bool RichTextBox::loadFile(const QString &path, QString *error)
{
    std::unique_ptr<QTextDocument> loaded = readFile(path, error);
    if (!loaded)
        return false;
    showReadFile(std::move(loaded));
    return true;
}

std::unique_ptr<QTextDocument> RichTextBox::readFile(const QString &path, QString *error)
{
    std::string reason;
    // The byte limit is handed to the reader, which fails with a reason for a larger file.
    const std::optional<std::string> bytes =
        files::readInputFile(toCorePath(path), reason, std::uintmax_t(kMaxDocumentFileBytes));
    if (!bytes) {
        if (error)
            *error = QString::fromStdString(reason);
        return nullptr;
    }
    // The file is read into a document of its own, which replaces the shown one only when it is
    // whole: a load that fails half-way leaves the box as it was.
    auto loaded = std::make_unique<QTextDocument>();
    loaded->setDefaultFont(documentFont());
    const QByteArrayView view(bytes->data(), qsizetype(bytes->size()));
    qsizetype characters = 0;
    qsizetype lines = 0;
    if (looksLikeRtf(view)) {
        // Millions of paragraph marks take seconds to read before they could be counted.
        lines = rtfParagraphMarks(view);
        if (lines <= kMaxDocumentLines) {
            RtfReader::load(view, *loaded);
            // Subtracting one leaves out the final paragraph separator that every document has.
            characters = loaded->characterCount() - 1;
            lines = loaded->blockCount();
        }
    } else {
        // Plain text is measured before it goes into the document, so an oversized text is never
        // laid out.
        const QString text = decodePlainText(view);
        characters = text.size();
        lines = paragraphCount(text);
        if (characters <= kMaxDocumentCharacters && lines <= kMaxDocumentLines)
            loaded->setPlainText(text);
    }
    const auto refuse = [error](const char *what, qsizetype limit) {
        if (error)
            *error = QStringLiteral("в файле больше %1 %2, столько окно документа не покажет")
                         .arg(QLocale(QLocale::Russian).toString(limit), QString::fromUtf8(what));
        return std::unique_ptr<QTextDocument>();
    };
    if (characters > kMaxDocumentCharacters)
        return refuse("знаков", kMaxDocumentCharacters);
    if (lines > kMaxDocumentLines)
        return refuse("строк", kMaxDocumentLines);
    loaded->clearUndoRedoStacks(); // the load itself is one step, not one per paragraph
    loaded->setModified(false);    // the document is what its file holds
    return loaded;
}

void RichTextBox::showReadFile(std::unique_ptr<QTextDocument> loaded)
{
    // The document it replaces is kept, so that an undo brings it back; an older one goes.
    forgetReplacement();
    QTextDocument *previous = document();
    previous->setParent(this); // the editor would delete its own first document otherwise
    m_replaced = previous;
    // The newly loaded document is the one shown, so the first undo past its history brings back
    // the previous one.
    m_replacementUndone = false;
    // Ownership passes to the box through setParent in takeAndShow.
    takeAndShow(loaded.release());
    emit documentReplaced();
    moveCursor(QTextCursor::Start);
}

// The UniqueConnection keeps a document that is shown again after a swap from being connected
// twice.
void RichTextBox::takeAndShow(QTextDocument *shown)
{
    // The shown document has its own undo history, so the whole-text tally restarts.
    m_historyCharacters = 0;
    shown->setParent(this);
    showDocument(shown);
    // An edit of the shown document starts a new history: the other side is gone for good.
    connect(shown, &QTextDocument::undoCommandAdded, this, &RichTextBox::forgetReplacement,
            Qt::UniqueConnection);
}

void RichTextBox::forgetReplacement()
{
    // The shown document is never deleted here; the QPointer is already null if the other document
    // was destroyed elsewhere.
    if (m_replaced && m_replaced != document())
        delete m_replaced.data();
    m_replaced = nullptr;
}

void RichTextBox::swapReplacement()
{
    QTextDocument *other = m_replaced;
    // The shown document becomes the other side, so a second swap brings it back.
    m_replaced = document();
    takeAndShow(other);
    // The flag decides direction: undo swaps only while it is false and redo only while it is
    // true.
    m_replacementUndone = !m_replacementUndone;
    moveCursor(QTextCursor::Start);
    emit replacementSwapped();
}

void RichTextBox::undo()
{
    // The swap happens only when the shown document has nothing left to undo, a replacement exists
    // and the load has not been undone yet; otherwise the document's own undo runs.
    if (!document()->isUndoAvailable() && m_replaced && !m_replacementUndone)
        swapReplacement();
    else
        QTextEdit::undo();
}

void RichTextBox::redo()
{
    if (!document()->isRedoAvailable() && m_replaced && m_replacementUndone)
        swapReplacement();
    else
        QTextEdit::redo();
}

void RichTextBox::keyPressEvent(QKeyEvent *event)
{
    // The undo and redo keys are routed to this class's methods, which can swap documents, instead
    // of to QTextEdit's own handling.
    if (event->matches(QKeySequence::Undo)) {
        undo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        redo();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool RichTextBox::saveFile(const QString &path, QString *error) const
{
    // Only a successful write clears the modified flag; after a failure the document stays marked
    // as changed.
    if (!writeFileSafely(path, RtfWriter::write(*document()), error))
        return false;
    document()->setModified(false); // what the file holds now: nothing to keep for the user
    return true;
}

void RichTextBox::printSelection(QPagedPaintDevice &device) const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        document()->print(&device);
        return;
    }
    // A document on the stack receives a copy of the selection with the same default font, so the
    // print keeps its formatting, and it is destroyed after printing.
    QTextDocument selection;
    selection.setDefaultFont(document()->defaultFont());
    QTextCursor(&selection).insertFragment(cursor.selection());
    selection.print(&device);
}

namespace {
const QString kRtfMime = QStringLiteral("text/rtf");
const QString kRtfMimeAlias = QStringLiteral("application/rtf");
} // namespace

QMimeData *RichTextBox::selectionAsMimeData() const
{
    // The caller owns the returned object, as Qt expects of createMimeDataFromSelection.
    auto *mime = new QMimeData;
    const QByteArray rtf = selRtf();
    mime->setData(kRtfMime, rtf);
    // The same RTF bytes go under both names, so readers that know only one of them find it.
    mime->setData(kRtfMimeAlias, rtf);
    mime->setText(selText());
    return mime;
}

void RichTextBox::pasteMimeData(const QMimeData &mime)
{
    // text/rtf is preferred when both RTF names are present.
    const QString rtf = mime.hasFormat(kRtfMime)        ? kRtfMime
                        : mime.hasFormat(kRtfMimeAlias) ? kRtfMimeAlias
                                                        : QString();
    // When admitsInsertion rejects the plain text, nothing is pasted, not even the RTF.
    if (mime.hasText() && !admitsInsertion(mime.text()))
        return;
    if (!rtf.isEmpty()) {
        // RTF on the clipboard comes with its plain text, which shows a long run in no time;
        // plain text alone is checked where setSelRtf decodes it.
        if (mime.hasText())
            expectInsertion(mime.text());
        setSelRtf(mime.data(rtf));
    } else if (mime.hasText()) {
        // Plain text goes through setSelRtf as UTF-8, so text that is RTF markup is read as markup
        // and anything else through decodePlainText.
        setSelRtf(mime.text().toUtf8());
    }
    ensureCursorVisible();
}

QMimeData *RichTextBox::createMimeDataFromSelection() const
{
    return selectionAsMimeData();
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    // Accepts the same formats pasteMimeData reads.
    return source->hasFormat(kRtfMime) || source->hasFormat(kRtfMimeAlias) || source->hasText();
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    pasteMimeData(*source);
}

int RichTextBox::displayedLineCount() const
{
    return pelmark::displayedLineCount(*document());
}

void RichTextBox::setRightMargin(int pixels)
{
    // Each change lays the whole document out again; a window resized to the same margin keeps it.
    if (pixels <= 0 || (lineWrapMode() == QTextEdit::FixedPixelWidth && lineWrapColumnOrWidth() == pixels))
        return;
    // Wrapping switches to a fixed pixel width, leaving any wrap-at-widget-width mode.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(pixels);
}

} // namespace pelmark::richtext
