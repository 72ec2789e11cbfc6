#pragma once

#include "instance_folders.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace pelmark::workspace {

class CommonDialog;
class DocumentWindow;

// What the keeping needs of the windows: the documents to keep and where they come back, the
// cliche being typed and where it comes back, and the dialogs to ask and tell through.
struct KeepingHost {
    std::function<CommonDialog &()> dialog;
    std::function<QList<DocumentWindow *>()> documents;
    // A new document window with this caption, shown.
    std::function<DocumentWindow *(const QString &caption)> openDocument;
    // The text of the input window worth keeping: nothing while it is closed or shows its prompt.
    std::function<std::optional<QString>()> typedCliche;
    // Puts a header back into the input window and shows it.
    std::function<void(const QString &text)> restoreCliche;
};

// The most of a header that comes back into the input window from a crash copy: what the window
// holds and lays out in a moment.
inline constexpr qsizetype kMaxRestoredClicheCharacters = 1'000'000;

// A header brought back, cut to what the input window holds.
struct RestoredCliche {
    QString text;
    qsizetype linesLeftOut = 0;
    qsizetype charactersLeftOut = 0;
};
RestoredCliche fitForInputWindow(const QString &copy, qsizetype maxLines,
                                 qsizetype maxCharacters = kMaxRestoredClicheCharacters);

// Keeps the user's unsaved work on disk so that nothing typed is lost: the changed documents
// within a few seconds of a change and at exit, the header being typed within two seconds; and at
// start offers back what programs no longer running left behind.
//
// The copies are written only in the Keeping state. While the questions at start are open
// (Offering), changes are noted and no timer runs, so nothing on disk changes however long the
// user takes to answer; a copy left behind goes only once its text is back in a window and kept
// again from there, or once the user has said no.
class WorkKeeping final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorkKeeping)

public:
    enum class State { Starting, Offering, Keeping, Closed };

    static constexpr int kDocumentsDelayMs = 3000;
    static constexpr int kClicheDelayMs = 1000;

    WorkKeeping(QString dataFolder, KeepingHost host, QObject *parent = nullptr);
    ~WorkKeeping() override;

    State state() const { return m_state; }

    // A document's text changed: its copy reaches the disk within a few seconds.
    void documentsChanged();
    // The header changed: its copy reaches the disk within two seconds.
    void clicheChanged();
    // The input window closes, its text kept elsewhere: its copy goes.
    void clicheClosed();

    // Asks about what programs no longer running left behind, then starts keeping.
    void offerLeftBehind(qsizetype maxClicheLines);
    // At exit: keeps the changed documents once more and keeps nothing after.
    void close();

    // This program's folder of copies; empty until something was kept.
    QString ownFolder() const { return m_folders.ownIfAny(); }

private:
    void enter(State state);
    bool keepDocuments();
    bool keepCliche();
    void offerCliche(std::vector<LockedFolder> &left, qsizetype maxClicheLines);
    void offerDocuments(std::vector<LockedFolder> &left);
    QString setAside(const QString &path) const;

    QString m_dataFolder;
    KeepingHost m_host;
    InstanceFolders m_folders;
    State m_state = State::Starting;
    QTimer m_documentsTimer;
    QTimer m_clicheTimer;
    bool m_documentsPending = false;
    bool m_clichePending = false;
};

} // namespace pelmark::workspace
