#pragma once

#include "model_file.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QTreeWidget;

namespace pelmark::workspace {

class CommonDialog;

// What the models window needs of the rest of the program.
struct ModelsContext {
    CommonDialog &dialog;
    QStringList folders; // where model files are read from, in order; the first is the user's own
    std::function<void()> readModelsAgain;     // reads every folder again and updates the windows
    std::function<bool(const QUrl &)> openUrl; // shows a folder in the system's file manager
};

// «Модели ККМ»: every model Pelmark knows, where each comes from and what is wrong with the files
// that could not be used; a model file added, a model saved as a file to start a variant from, the
// models folder opened and the files read again.
class ModelsWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModelsWindow)

public:
    explicit ModelsWindow(ModelsContext context, QWidget *parent = nullptr);

    // Shows the models and problems of the registry as it is now.
    void refresh();

    void addModelFromFile();
    void openModelFolder();
    void saveSelectedModel();

private:
    QString selectedId() const;
    // Where a model added from a file is copied to.
    QString userFolder() const;
    std::vector<ModelProblem> problemsAsInstalled(const std::string &target, const std::string &bytes) const;
    void reportAdded(const QString &target, const std::vector<ModelProblem> &warnings);

    ModelsContext m_context;
    QTreeWidget *m_list;
    QPlainTextEdit *m_problems;
};

} // namespace pelmark::workspace
