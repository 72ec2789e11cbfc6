#pragma once

#include <QPlainTextEdit>

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace pelmark {
struct ReceiptPreview;
struct RequisiteProblem;
} // namespace pelmark

namespace pelmark::workspace {

// The paper tape of the receipt preview: read-only monospaced text on a paper band exactly the
// model's width, one receipt line a line. Its text, what copying and assistive technology get, is
// the receipt lines padded with spaces to the width. A line too long is red, its characters past
// the paper's edge stand beside it, followed by "+N"; the tape widens to show them, up to the
// screen. A character the chart lacks is highlighted, and so is a tax number that fails its check.
class ReceiptTape final : public QPlainTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReceiptTape)

public:
    // What marks one line of the tape.
    struct LineMarks {
        int overflow = 0;                 // characters too many; 0 when it fits
        std::vector<std::size_t> uncoded; // positions the chart has no code for
        // Tax or registration numbers that fail their check: first position and length.
        std::vector<std::pair<std::size_t, std::size_t>> requisites;
        bool operator==(const LineMarks &) const = default;
    };

    explicit ReceiptTape(QWidget *parent = nullptr);

    void showReceipt(const ReceiptPreview &preview, std::span<const RequisiteProblem> requisites = {});
    // The marks of line `line` (from 0); none past the last line.
    const LineMarks &marksOf(int line) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Highlighter;
    // Replaces the lines that changed; returns the range of new lines it wrote.
    std::pair<int, int> setLines(const QStringList &lines);
    void fitWidth(std::size_t characters);
    int characterWidth() const;
    QString overflowLabel(int overflow) const { return QStringLiteral(" +%1").arg(overflow); }

    Highlighter *m_highlighter;
    std::vector<LineMarks> m_marks;
    std::size_t m_paperCharacters = 0; // the model's width
};

} // namespace pelmark::workspace
