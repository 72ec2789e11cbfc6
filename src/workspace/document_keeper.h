#pragma once

#include <QList>
#include <QString>

namespace pelmark::workspace {

class DocumentWindow;

// Keeps the documents whose text changed since they were last opened or saved, so that closing
// the program without a question (as it always has) loses none of them: their text with its
// formatting, their caption and their file. Kept at «Выход» and, while the user works, every few
// seconds, so that the copies survive a crash too. Each copy is written whole or not at all.
class DocumentKeeper final {
public:
    struct Kept {
        QString caption;
        QString file;    // the document's file; empty for a window that never had one
        QString rtfPath; // the kept copy

        // What the document's window is captioned when it comes back: the file it will save to.
        QString shownCaption() const;
        // Whether the copy is a regular file of the keeper's own, not a link to somewhere else.
        bool isOwnCopy() const;
    };

    // Keeps the copies in `documents` of `folder`.
    explicit DocumentKeeper(QString folder);

    // Keeps exactly the changed ones of `documents`, replacing what was kept before; with none
    // changed, nothing is kept. False, with the reason, when a copy could not be written.
    bool keep(const QList<DocumentWindow *> &documents, QString *error = nullptr);
    QList<Kept> kept() const;
    // Lets go of `copies` (back in a window and kept again elsewhere, or declined); the others stay.
    void forget(const QList<Kept> &copies);
    void drop();

private:
    QString folder() const;
    QString indexPath() const;

    QString m_folder;
};

} // namespace pelmark::workspace
