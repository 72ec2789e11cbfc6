#pragma once

#include "model.h"

#include <QMainWindow>

#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QPagedPaintDevice;
class QPushButton;

namespace pelmark {
struct KeyEntrySheet;
} // namespace pelmark

namespace pelmark::workspace {

class ReceiptTape;

// «Предпросмотр чека»: the cliche as the chosen model will print it, updated as it is typed.
// It shows; it never changes the cliche, a document or a conversion.
// A main window of its own, as the input window is, so that assistive technology sees a window.
class ReceiptPreviewWindow final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReceiptPreviewWindow)

public:
    explicit ReceiptPreviewWindow(const Model &model, QWidget *parent = nullptr);

    // The cliche as a conversion would lay it out now.
    void setCliche(const QString &cliche);
    void setModel(const Model &model);
    // The models were read again: lists them anew and shows `model`.
    void modelsChanged(const Model &model);
    const Model &model() const { return m_model; }

    // What the tape holds: the receipt lines, padded to the model's width, without marks.
    QString tapeText() const;
    // The line under the tape that sums the receipt up.
    QString summary() const;

    // The key-entry sheet of what the tape shows.
    KeyEntrySheet keyEntrySheet() const;
    // The key-entry sheet of what the tape shows, on paper; false when there is none (a line is
    // too long) or the device cannot be painted on.
    bool printKeyEntrySheet(QPagedPaintDevice &device) const;

signals:
    // The user picked a model in the chooser.
    void modelChosen(const pelmark::Model &model);
    // The user asked for the key-entry sheet («Карта ввода…»).
    void keyEntrySheetRequested();
    // The user asked to replace what the model's chart lacks by look-alikes.
    void lookalikesRequested();

private:
    // Lists the models with their verdicts; when no verdict changed since the list was last
    // filled (most keystrokes), it stays as it is, unless `always`.
    void fillChooser(bool always = false);
    void updateVerdicts(const std::vector<std::pair<std::string, std::u16string>> &verdicts);
    void refresh();

    Model m_model;
    QString m_cliche;
    QComboBox *m_chooser;
    ReceiptTape *m_tape;
    QLabel *m_summary;
    QPushButton *m_sheetButton;
    QPushButton *m_lookalikesButton;
    std::vector<std::pair<std::string, std::u16string>> m_shownVerdicts; // model id, verdict, as listed
};

} // namespace pelmark::workspace
