/*
 * Lists every model in the catalogue and the registry's file problems, and lets the user add, save
 * and reread model files. The constructor builds the tree, the problem box and four buttons, then
 * calls refresh, which rebuilds both views from the registry as it is now. Adding a model checks
 * the file as if it were already in the user's folder, writes it there, and calls the context's
 * readModelsAgain before reporting, so the report can find the new model. The user's folder is
 * always the first entry of the context's folders.
 */
#include "models_window.h"

#include "window_accessibility.h"

#include "common_dialog.h"
#include "file_writing.h"
#include "input_file.h"
#include "model_folders.h"
#include "model_registry.h"
#include "qt_text.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmark::workspace {
namespace {

// Used by both the add and the save dialogs, so they show the same file types.
const QString kModelFilter = QStringLiteral("Модели ККМ (*.toml)|*.toml|Все файлы (*.*)|*.*");

QString chartOf(const Model &model)
{
    // A chart without a name is shown with a fixed label instead of an empty cell.
    return model.chart->name.empty() ? QStringLiteral("своя") : QString::fromStdString(model.chart->name);
}

QStringList problemLines(std::span<const ModelProblem> problems)
{
    QStringList lines;
    for (const ModelProblem &problem : problems)
        lines << QString::fromStdString(problem.text());
    return lines;
}

QPushButton *button(const QString &caption, const char *objectName, QWidget *parent)
{
    auto *push = new QPushButton(caption, parent);
    // The object name lets each button be found by name, as the other widgets here are.
    push->setObjectName(QLatin1String(objectName));
    return push;
}

} // namespace

ModelsWindow::ModelsWindow(ModelsContext context, QWidget *parent)
    : QWidget(parent, Qt::Window), m_context(std::move(context)), m_list(new QTreeWidget(this)),
      m_problems(new QPlainTextEdit(this))
{
    tellToolWindowsAsWindows();
    setObjectName(QStringLiteral("frmModels"));
    setWindowTitle(QStringLiteral("Модели ККМ"));
    // The window destroys itself when closed, so holders should keep it through a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    m_list->setObjectName(QStringLiteral("lstModels"));
    m_list->setAccessibleName(QStringLiteral("Модели ККМ"));
    m_list->setHeaderLabels({QStringLiteral("Модель"), QStringLiteral("id"), QStringLiteral("Ширина"),
                             QStringLiteral("Таблица"), QStringLiteral("Откуда")});
    m_list->setRootIsDecorated(false);
    m_problems->setObjectName(QStringLiteral("txtModelProblems"));
    m_problems->setAccessibleName(QStringLiteral("Ошибки в файлах моделей"));
    m_problems->setReadOnly(true);
    // Caps the problem box at 10000 lines, however many problems the registry reports.
    m_problems->setMaximumBlockCount(10000);

    auto *add = button(QStringLiteral("Добавить модель из файла…"), "cmdAddModel", this);
    auto *folder = button(QStringLiteral("Открыть папку моделей"), "cmdOpenModelFolder", this);
    auto *save = button(QStringLiteral("Сохранить модель как файл…"), "cmdSaveModel", this);
    auto *reread = button(QStringLiteral("Перечитать"), "cmdReadModels", this);
    connect(add, &QPushButton::clicked, this, &ModelsWindow::addModelFromFile);
    connect(folder, &QPushButton::clicked, this, &ModelsWindow::openModelFolder);
    connect(save, &QPushButton::clicked, this, &ModelsWindow::saveSelectedModel);
    connect(reread, &QPushButton::clicked, this, [this] { m_context.readModelsAgain(); });

    auto *buttons = new QHBoxLayout;
    for (QPushButton *push : {add, folder, save, reread})
        buttons->addWidget(push);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    // The list takes three parts of the height for each part the problem box takes.
    layout->addWidget(m_list, 3);
    layout->addWidget(new QLabel(QStringLiteral("Ошибки в файлах моделей:"), this));
    layout->addWidget(m_problems, 1);
    layout->addLayout(buttons);
    refresh();
    resize(760, 520);
}

void ModelsWindow::refresh()
{
    // The selection is read before clear() empties the tree, so the same model stays selected
    // after a reread.
    const QString selected = selectedId();
    m_list->clear();
    for (const Model &model : modelCatalogue()) {
        auto *item = new QTreeWidgetItem(m_list, {toQString(model.caption), QString::fromStdString(model.id),
                                                  QString::number(model.width), chartOf(model),
                                                  fromCorePath(model.origin())});
        if (QString::fromStdString(model.id) == selected)
            m_list->setCurrentItem(item);
    }
    // If the selected id is gone or nothing was selected, the first row becomes current; an empty
    // catalogue leaves no current item.
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // Every column except the last one, the origin path, is sized to its contents.
    for (int column = 0; column < m_list->columnCount() - 1; ++column)
        m_list->resizeColumnToContents(column);
    const QStringList problems = problemLines(modelRegistry().problems());
    // With no problems the box instead lists the folders searched, one per line.
    m_problems->setPlainText(problems.isEmpty()
                                 ? QStringLiteral("Ошибок нет. Свои модели читаются из папок:\n") +
                                       QDir::toNativeSeparators(m_context.folders.join(QLatin1Char('\n')))
                                 : problems.join(QLatin1Char('\n')));
}

QString ModelsWindow::userFolder() const
{
    // front() needs folders to hold at least one entry.
    return m_context.folders.front();
}

QString ModelsWindow::selectedId() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    // Column 1 holds the id; an empty string means no row is current.
    return item ? item->text(1) : QString();
}

// The problems `bytes` would have as the file `target` of the user's folder, among the models it
// will stand beside (the file it replaces, if any, left out).
std::vector<ModelProblem> ModelsWindow::problemsAsInstalled(const std::string &target,
                                                            const std::string &bytes) const
{
    // Starts from the files now in every folder, so clashes with models elsewhere are found too.
    files::FoundModelFiles found = files::findModelFiles(m_context.folders);
    // A file already at the target is dropped, since the new bytes will replace it.
    std::erase_if(found.files, [&](const ModelFileText &file) { return file.file == target; });
    found.files.push_back({target, bytes});
    const ModelRegistry trial = files::registryOf(std::move(found));
    std::vector<ModelProblem> own;
    // Only problems of the new file are kept; problems that other files already have are not
    // blamed on it.
    std::copy_if(trial.problems().begin(), trial.problems().end(), std::back_inserter(own),
                 [&](const ModelProblem &problem) { return problem.file == target; });
    return own;
}

void ModelsWindow::addModelFromFile()
{
    CommonDialog &dialog = m_context.dialog;
    dialog.values.title = QStringLiteral("Добавить модель из файла");
    dialog.values.filter = kModelFilter;
    dialog.values.defaultExtension = QStringLiteral("toml");
    // Cleared so the open dialog does not start from the last chosen name.
    dialog.values.fileName.clear();
    if (!dialog.showOpen() || dialog.values.fileName.isEmpty())
        return;
    const QString chosen = dialog.values.fileName;
    std::string reason;
    const std::optional<std::string> bytes =
        files::readInputFile(toCorePath(chosen), reason, kMaxModelFileBytes);
    if (!bytes) {
        dialog.message(
            QStringLiteral("Файл «%1» не прочитан: %2").arg(chosen, QString::fromStdString(reason)));
        return;
    }
    // The copy keeps the chosen file's name, so "D:/x/a.toml" becomes "a.toml" in the user's
    // folder.
    const QString target = QDir(userFolder()).filePath(QFileInfo(chosen).fileName());
    // Converted the same way reportAdded converts the target, so both compare against the same
    // path form.
    const std::string targetPath = toCorePath(QDir::toNativeSeparators(target));
    std::vector<ModelProblem> problems = problemsAsInstalled(targetPath, *bytes);
    for (ModelProblem &problem : problems)
        problem.file = toCorePath(QFileInfo(chosen).fileName()); // told as the user knows the file
    // Only errors stop the add; warnings are kept and shown after the file is written.
    if (anyError(problems)) {
        dialog.message(QStringLiteral("Модель не добавлена: в файле есть ошибки.\n\n") +
                       problemLines(problems).join(QLatin1Char('\n')));
        return;
    }
    if (QFileInfo::exists(target) &&
        !dialog.ask(QStringLiteral("В папке моделей уже есть файл «%1». Заменить его?")
                        .arg(QFileInfo(target).fileName())))
        return;
    QString error;
    // The user's folder is created first, since it may not exist yet.
    if (!QDir().mkpath(userFolder()) ||
        !richtext::writeFileSafely(target, QByteArray::fromStdString(*bytes), &error)) {
        dialog.message(QStringLiteral("Модель не добавлена: не удалось записать «%1». %2")
                           .arg(QDir::toNativeSeparators(target), error));
        return;
    }
    // Reread before reporting, so the catalogue already holds the new model when reportAdded looks
    // for it.
    m_context.readModelsAgain();
    reportAdded(target, problems);
}

void ModelsWindow::reportAdded(const QString &target, const std::vector<ModelProblem> &warnings)
{
    const std::string targetPath = toCorePath(QDir::toNativeSeparators(target));
    const auto models = modelCatalogue();
    // The new model is matched by its source file; if none is found, the message leaves out the
    // menu caption.
    const auto added = std::find_if(models.begin(), models.end(),
                                    [&](const Model &model) { return model.source->file == targetPath; });
    QString text =
        QStringLiteral("Модель добавлена в папку моделей:\n%1").arg(QDir::toNativeSeparators(target));
    if (added != models.end())
        text += QStringLiteral("\n\nОна в меню «Выбор модели ККМ»: «%1».").arg(toQString(added->caption));
    if (!warnings.empty())
        text += QStringLiteral("\n\n") + problemLines(warnings).join(QLatin1Char('\n'));
    m_context.dialog.message(text);
}

void ModelsWindow::openModelFolder()
{
    // Created first so there is always a folder to open; a failure here shows up as the open
    // failing.
    QDir().mkpath(userFolder());
    if (!m_context.openUrl(QUrl::fromLocalFile(userFolder())))
        m_context.dialog.message(QStringLiteral("Папку моделей не удалось открыть: %1")
                                     .arg(QDir::toNativeSeparators(userFolder())));
}

void ModelsWindow::saveSelectedModel()
{
    // Nothing happens when no row is current or the id is no longer in the registry.
    const Model *model = modelRegistry().findId(selectedId().toStdString());
    if (!model)
        return;
    CommonDialog &dialog = m_context.dialog;
    dialog.values.title = QStringLiteral("Сохранить модель как файл");
    dialog.values.filter = kModelFilter;
    dialog.values.defaultExtension = QStringLiteral("toml");
    // The id is suggested as the name, for example "x" becomes "x.toml".
    dialog.values.fileName = QString::fromStdString(model->id) + QStringLiteral(".toml");
    if (!dialog.showSave() || dialog.values.fileName.isEmpty())
        return;
    QString error;
    // The model's source text is written unchanged, so it can be edited and added back as a
    // variant.
    if (!richtext::writeFileSafely(dialog.values.fileName, QByteArray::fromStdString(model->source->text),
                                   &error))
        dialog.message(QStringLiteral("Модель не сохранена: %1").arg(error));
}

} // namespace pelmark::workspace
