#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace pelmark::workspace {

// One header of the library: a cliche file in the library's folder.
struct LibraryHeader {
    QString name; // the file's name without ".txt"
    QString path;
    QString text; // lines separated by CR LF
    QDateTime modified;

    QString firstLine() const;
};

// A folder of cliche files, one per header, that several technicians may share: read whole at
// each scan, written whole or not at all, and never a header saved over another without the
// user's word.
class HeaderLibrary final {
public:
    enum class SaveResult { Saved, Exists, Failed };

    explicit HeaderLibrary(QString folder);

    QString folder() const { return m_folder; }
    // Reads the folder: the headers by name, and how many files in it are not cliche files (a
    // folder, a device, a file too large or binary). False, with the reason, when the folder
    // itself cannot be read (missing, not a folder, gone with its network share).
    bool scan(QString *error = nullptr);
    const QList<LibraryHeader> &headers() const { return m_headers; }
    int skipped() const { return m_skipped; }
    // Of those, the files whose names are not UTF-8 and so cannot be opened by name.
    int badNames() const { return m_badNames; }

    // The headers whose name or text holds `query`, letters in any case.
    QList<const LibraryHeader *> filtered(const QString &query) const;

    // A name fit for a file on Windows and Linux: without < > : " / \ | ? * and control
    // characters, nor dots or spaces at its end, nor a device's name (CON, NUL, COM1…).
    static QString fileNameFor(const QString &name);
    // A name for a new header: its first line.
    static QString proposedName(const QString &text);

    // Saves `text` as the header `name`. A header of that name is replaced only with `replace`;
    // otherwise the answer is Exists, even when another program saves it at the same moment.
    SaveResult save(const QString &name, const QString &text, bool replace, QString *error = nullptr);
    bool rename(const LibraryHeader &header, const QString &newName, QString *error = nullptr);
    // To the system's trash.
    bool remove(const LibraryHeader &header, QString *error = nullptr);

private:
    QString pathFor(const QString &name) const;

    QString m_folder;
    QList<LibraryHeader> m_headers;
    int m_skipped = 0;
    int m_badNames = 0;
};

} // namespace pelmark::workspace
