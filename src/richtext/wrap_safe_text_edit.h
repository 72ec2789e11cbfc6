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

protected:
    // Shows `document` in the box, wrapped as its content needs.
    void showDocument(QTextDocument *document);

    void insertFromMimeData(const QMimeData *source) override;

private:
    void watch(QTextDocument &document);
    void checkChange(int position, int removed, int added);
    // Marks the shown document and wraps it anywhere from now on.
    void wrapAnywhere();
};

} // namespace pelmark::richtext
