#pragma once

#include "wrap_safe_text_edit.h"

#include <QPointer>

#include <memory>
#include <optional>

class QPagedPaintDevice;

namespace pelmark::richtext {

// The largest file a document window opens, and the most characters it shows: a listing or a
// cliche is kilobytes, and a document of four million characters already takes seconds to lay
// out. Beyond them an open is refused and the document stays as it was.
inline constexpr qint64 kMaxDocumentFileBytes = qint64(64) << 20;
inline constexpr qsizetype kMaxDocumentCharacters = 4'000'000;
// The most paragraphs a document window shows. Qt lays a document out as one column of pixels:
// laying out a paragraph costs microseconds, and a column of a few million lines runs past what
// its fixed-point positions hold, where the layout never ends. 200 000 lines open in about two
// seconds and stand far below that height even in a font twice as large.
inline constexpr qsizetype kMaxDocumentLines = 200'000;
// The characters that whole-text replacements (conversions) may keep in a document's undo
// history: a few dozen conversions of a real cliche, some tens of megabytes at most.
inline constexpr qsizetype kUndoHistoryCharacters = 2'000'000;

// The rich-text box of a document window: a QTextEdit that speaks in the terms the workspace
// uses. Positions count characters from 0, a paragraph break being one; text() joins paragraphs
// with CR LF. Formatting getters give no value for a selection that mixes values.
class RichTextBox final : public WrapSafeTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RichTextBox)

public:
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    explicit RichTextBox(QWidget *parent = nullptr);

    QString text() const;
    // The length of text() without building it: every paragraph and line break counts two.
    int textLength() const;
    // Replaces the whole text as one undoable step; `joinPreviousStep` makes it part of the step
    // before, so that a command that writes twice is undone at once.
    void setText(const QString &text, bool joinPreviousStep = false);

    int selStart() const;
    void setSelStart(int position);
    int selLength() const;
    QString selText() const;
    void setSelText(const QString &text);
    QByteArray selRtf() const;
    // Markup is read as rich text, anything else goes in as plain text.
    void setSelRtf(const QByteArray &markup);

    std::optional<bool> selBold() const;
    std::optional<bool> selItalic() const;
    std::optional<bool> selUnderline() const;
    std::optional<bool> selStrikeThrough() const;
    std::optional<int> selAlignment() const;
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelStrikeThrough(bool on);
    void setSelFontName(const QString &family);
    void setSelFontSize(double points);
    void setSelColor(const QColor &color);
    void setSelAlignment(int alignment);

    // Case-insensitive search, also inside words, that selects the first match in the range and
    // returns its position, or -1 leaving everything as it was. Without a range it searches the
    // selection, or the whole text when nothing is selected; with only an end, from the caret.
    int findWord(const QString &word, std::optional<int> start = std::nullopt,
                 std::optional<int> end = std::nullopt);

    // Replace the whole content with the file's; RTF is read as rich text, other files as plain
    // text. On failure the box is unchanged and `error` says why.
    bool loadFile(const QString &path, QString *error = nullptr);
    // loadFile in two steps: the file read into a document of its own (nothing when it cannot
    // be, and `error` says why), and that document shown, laid out at the box's width then.
    static std::unique_ptr<QTextDocument> readFile(const QString &path, QString *error = nullptr);
    void showReadFile(std::unique_ptr<QTextDocument> loaded);
    // Writes the whole content as RTF, atomically: a failed write leaves an existing file intact.
    bool saveFile(const QString &path, QString *error = nullptr) const;
    // Prints the selection, or everything when nothing is selected, with its formatting.
    void printSelection(QPagedPaintDevice &device) const;

    // The selection for the clipboard: as RTF, so it keeps its formatting in Pelmark and word
    // processors, and as plain text for every other program.
    QMimeData *selectionAsMimeData() const;
    // Rich text where the data has it; plain text that is RTF markup is still read as markup.
    void pasteMimeData(const QMimeData &mime);

    // Lines as displayed: a wrapped paragraph counts once per line; an empty box counts 1.
    int displayedLineCount() const;
    // Where lines wrap, in pixels from the box's left edge; a width of 0 or less is ignored.
    void setRightMargin(int pixels);

    // Undo and redo, the loads included: a load replaces the whole document, and the one it
    // replaced comes back with an undo once the loaded one has nothing left to undo.
    void undo();
    void redo();

signals:
    // A load replaced the document (an undo of it may follow).
    void documentReplaced();
    // An undo or redo swapped a loaded document and the one it replaced.
    void replacementSwapped();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    std::optional<bool> commonCharProperty(bool (*read)(const QTextCharFormat &)) const;
    void mergeFormat(const QTextCharFormat &format);
    void takeAndShow(QTextDocument *shown);
    void swapReplacement();
    void forgetReplacement();

    // The other side of the last load: the document it replaced, or, once that load is undone,
    // the loaded one. Owned by the box; forgotten as soon as the shown document is edited.
    QPointer<QTextDocument> m_replaced;
    qsizetype m_historyCharacters = 0; // what the whole-text steps in the undo history hold
    bool m_replacementUndone = false;
};

} // namespace pelmark::richtext
