#pragma once

#include <QStringView>
#include <QTextEdit>

class QTextDocument;

namespace pelmark::richtext {

// The longest run of characters without a place to break a line that a text box still wraps at
// word boundaries. No word of a real text comes near it.
inline constexpr qsizetype kLongestRunWrappedAtWords = 500;

// Whether `text` has more than kLongestRunWrappedAtWords characters in a row without a space,
// a tab or a line end.
bool hasLongUnbreakableRun(QStringView text);

// Why a paste or a drop was refused, for the user.
QString refusedInsertion(qsizetype maxParagraphs);

// The paragraphs that `text` makes in a document: a line end (LF, CR, CR LF or the paragraph
// separator) starts a new one.
qsizetype paragraphCount(QStringView text);

// A text box that never spends minutes wrapping. Qt wraps a paragraph at word boundaries by
// looking, for each displayed line, for the next place to break it; in a run without one it
// looks to the run's end every time, so a run of n characters takes time in n² to lay out
// (a million characters: minutes). While its document holds such a run the box wraps anywhere,
// in time linear in n; a document that once held one keeps wrapping anywhere, because an undo
// could bring the run back in one step. Everything else wraps at word boundaries as before.
class WrapSafeTextEdit : public QTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WrapSafeTextEdit)

public:
    explicit WrapSafeTextEdit(QWidget *parent = nullptr);

    // Whether the box now wraps anywhere.
    bool wrapsAnywhere() const;
    // Call before `text` goes into the document in one step, so its layout is already cheap.
    void expectInsertion(QStringView text);

    // The most paragraphs a paste or a drop may leave in the box; 0 for no limit.
    void setMaxParagraphs(qsizetype paragraphs) { m_maxParagraphs = paragraphs; }
    // Whether `text` in place of the selection keeps the box within that limit; when it would
    // not, says so with insertionRefused().
    bool admitsInsertion(QStringView text);

signals:
    // A paste or drop was refused: the box would have held more than `maxParagraphs` paragraphs.
    void insertionRefused(qsizetype maxParagraphs);

protected:
    // Shows `document` in the box, wrapped as its content needs.
    void showDocument(QTextDocument *document);

    void insertFromMimeData(const QMimeData *source) override;

private:
    void watch(QTextDocument &document);
    void checkChange(int position, int removed, int added);
    // Marks the shown document and wraps it anywhere from now on.
    void wrapAnywhere();

    qsizetype m_maxParagraphs = 0;
};

} // namespace pelmark::richtext
