#pragma once

#include "wrap_safe_text_edit.h"

#include <QMainWindow>

namespace pelmark::input {

class StatusPanels;

// The window the cliche is typed in: one receipt line per line, with the counts of lines and
// characters below. It is a top-level window of its own; the text lives as long as the window.
class ClicheInputWindow final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClicheInputWindow)

public:
    explicit ClicheInputWindow(QWidget *parent = nullptr);

    // The cliche, lines separated by CR LF. Setting it updates the counters like typing does.
    QString text() const;
    void setText(const QString &text);

    // A conversion centres the text in the box; laying out that centred text again would centre
    // it twice. Until the user changes it, the box holds a layout of `typed`, and everything that
    // lays out a cliche starts from `typed` instead.
    void markLaidOutFrom(const QString &typed);
    bool holdsLayout() const { return m_holdsLayout; }
    // The text a layout starts from: the text as typed while the box holds a layout of it, else
    // the box's text.
    QString clicheToLayOut() const { return m_holdsLayout ? m_typedBeforeLayout : text(); }
    // Puts the text as typed back into the box when it holds a layout (undoing the centring), so
    // that a new conversion echoes and centres what the user typed.
    void restoreTypedText();

    // Whether the box still shows the initial prompt, untouched.
    bool showsPrompt() const { return m_showsPrompt; }

    // The layout's work string; never shown.
    QString scratchText() const { return m_scratch; }
    void setScratchText(const QString &text) { m_scratch = text; }

    richtext::WrapSafeTextEdit *textBox() const { return m_text; }
    // The «Файл» menu; its last item is «Закрыть окно».
    QMenu *fileMenu() const { return m_fileMenu; }
    // Shows the cliche file's name after the four panels of the status bar; empty hides it.
    void setFileName(const QString &path);
    QString fileNameText() const;
    QString characterCountText() const;
    QString lineCountText() const;

signals:
    // The cliche changed: typed, pasted, cleared or laid out.
    void textChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateCounters();
    // The first click or key into the untouched prompt clears it.
    void clearPrompt();

    richtext::WrapSafeTextEdit *m_text;
    QString m_scratch;
    StatusPanels *m_panels;
    QMenu *m_fileMenu;
    QString m_typedBeforeLayout;
    bool m_holdsLayout = false;
    bool m_showsPrompt = true;
};

} // namespace pelmark::input
