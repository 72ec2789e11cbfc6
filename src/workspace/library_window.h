#pragma once

#include "header_library.h"

#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace pelmark::workspace {

class CommonDialog;

// What the library window needs of the rest of the program.
struct LibraryContext {
    CommonDialog &dialog;
    std::function<QString()> currentCliche;            // the input window's text as typed
    std::function<void(const QString &)> openInInput;  // puts a header into the input window
    std::function<void(const QString &)> folderChosen; // keeps a newly chosen folder
};

// «Библиотека клише»: the headers of a folder, found by any word of their names or texts, opened
// into the input window, saved from it, renamed and deleted. Changes others make in a shared
// folder show up as they happen.
class LibraryWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LibraryWindow)

public:
    LibraryWindow(LibraryContext context, const QString &folder, QWidget *parent = nullptr);

    void setFolder(const QString &folder);
    QString folder() const { return m_library.folder(); }
    // Reads the folder again and shows what it holds, the search applied.
    void reload();
    // The names the list shows now, in order.
    QStringList shownNames() const;
    QString statusText() const;
    // Whether the selected header fits the model chosen in the window, as the preview says it.
    QString fitText() const;
    // What is wrong with the selected header's tax and registration numbers; empty when nothing.
    QString requisitesText() const;

    void openSelected();
    void saveCurrent();
    void renameSelected();
    void removeSelected();
    void chooseFolder();
    // Lists the models to check a header against anew, keeping the one chosen.
    void fillModels();

private:
    void showFiltered();
    void showSelected();
    const LibraryHeader *selected() const;

    LibraryContext m_context;
    HeaderLibrary m_library;
    QFileSystemWatcher m_watcher;
    QTimer m_rescan;
    QLineEdit *m_search;
    QTreeWidget *m_list;
    QPlainTextEdit *m_text;
    QLabel *m_status;
    QComboBox *m_model;
    QLabel *m_fit;
    QLabel *m_requisites; // what is wrong with the selected header's tax numbers
    QString m_scanError;
};

} // namespace pelmark::workspace
