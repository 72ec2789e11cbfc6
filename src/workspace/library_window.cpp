/*
 * Shows the headers of one folder, held by a HeaderLibrary, in a list narrowed by the search
 * field, with a preview of the current header, a verdict on whether it fits the chosen model, and
 * any problems with its tax numbers. setFolder replaces the library and calls reload. reload scans
 * the folder, watches it, and rebuilds the list through showFiltered. Each list item carries its
 * header's path, and showSelected looks that path up again among the scanned headers to fill the
 * preview and labels. Every button action goes through the LibraryContext's dialog and callbacks,
 * then calls reload so the list matches the folder. Folder-watcher signals restart a 300 ms
 * single-shot timer, so a burst of changes ends in one reload.
 */
#include "library_window.h"

#include "requisites.h"
#include "window_accessibility.h"

#include "common_dialog.h"
#include "model_fit.h"
#include "model_registry.h"
#include "qt_text.h"
#include "requisites.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelmark::workspace {
namespace {

// Column 0 of each item stores its header's file path under this role. The selection is found
// again by path, because every scan rebuilds both the items and the headers.
constexpr int kPathRole = Qt::UserRole + 1;

// The parent owns the button. The object name lets the button be found by name.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *made = new QPushButton(caption, parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

} // namespace

LibraryWindow::LibraryWindow(LibraryContext context, const QString &folder, QWidget *parent)
    : QWidget(parent, Qt::Window), m_context(std::move(context)), m_library(folder),
      m_search(new QLineEdit(this)), m_list(new QTreeWidget(this)), m_text(new QPlainTextEdit(this)),
      m_status(new QLabel(this)), m_model(new QComboBox(this)), m_fit(new QLabel(this)),
      m_requisites(new QLabel(this))
{
    tellToolWindowsAsWindows();
    m_requisites->setObjectName(QStringLiteral("lblRequisites"));
    m_requisites->setWordWrap(true);
    m_model->setObjectName(QStringLiteral("cboLibraryModel"));
    m_model->setAccessibleName(QStringLiteral("Модель ККМ"));
    // At this point the list is still empty, so the showSelected call inside fillModels finds no
    // header and clears the preview and labels.
    fillModels();
    m_fit->setObjectName(QStringLiteral("lblFit"));
    // Choosing another model re-checks the fit of the same header; the list is not rebuilt.
    connect(m_model, &QComboBox::currentIndexChanged, this, &LibraryWindow::showSelected);
    setObjectName(QStringLiteral("frmLibrary"));
    setWindowTitle(QStringLiteral("Библиотека клише"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_search->setObjectName(QStringLiteral("txtSearch"));
    m_search->setAccessibleName(QStringLiteral("Поиск клише"));
    m_search->setPlaceholderText(QStringLiteral("Поиск: название, ИНН, улица, телефон…"));
    m_search->setClearButtonEnabled(true);
    m_list->setObjectName(QStringLiteral("lstHeaders"));
    m_list->setHeaderLabels(
        {QStringLiteral("Клише"), QStringLiteral("Первая строка"), QStringLiteral("Изменено")});
    m_list->setRootIsDecorated(false);
    // The list keeps the order that filtered() returns, and shownNames reports that order.
    m_list->setSortingEnabled(false);
    m_list->setAccessibleName(QStringLiteral("Клише библиотеки"));
    m_text->setObjectName(QStringLiteral("txtHeader"));
    m_text->setAccessibleName(QStringLiteral("Текст клише"));
    m_text->setReadOnly(true);
    m_status->setObjectName(QStringLiteral("lblLibraryStatus"));
    m_status->setWordWrap(true);

    QPushButton *open = button(this, "cmdOpenHeader", QStringLiteral("&Открыть в окне ввода"));
    QPushButton *save = button(this, "cmdSaveHeader", QStringLiteral("&Сохранить текущее клише…"));
    QPushButton *rename = button(this, "cmdRenameHeader", QStringLiteral("&Переименовать…"));
    QPushButton *remove = button(this, "cmdDeleteHeader", QStringLiteral("&Удалить"));
    QPushButton *chooseFolder = button(this, "cmdLibraryFolder", QStringLiteral("Папка &библиотеки…"));
    connect(open, &QPushButton::clicked, this, &LibraryWindow::openSelected);
    connect(save, &QPushButton::clicked, this, &LibraryWindow::saveCurrent);
    connect(rename, &QPushButton::clicked, this, &LibraryWindow::renameSelected);
    connect(remove, &QPushButton::clicked, this, &LibraryWindow::removeSelected);
    connect(chooseFolder, &QPushButton::clicked, this, &LibraryWindow::chooseFolder);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {open, save, rename, remove, chooseFolder})
        buttons->addWidget(b);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_list);
    splitter->addWidget(m_text);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(splitter, 1);
    auto *fit = new QHBoxLayout;
    fit->addWidget(m_model);
    fit->addWidget(m_fit, 1);
    layout->addLayout(fit);
    layout->addWidget(m_requisites);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    connect(m_search, &QLineEdit::textChanged, this, &LibraryWindow::showFiltered);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &LibraryWindow::showSelected);
    connect(m_list, &QTreeWidget::itemActivated, this, &LibraryWindow::openSelected);
    // Enter in the search field opens the header found first.
    connect(m_search, &QLineEdit::returnPressed, this, &LibraryWindow::openSelected);
    // Headers others add, change or delete in a shared folder show up, read once they settle.
    m_rescan.setSingleShot(true);
    // Each directory or file signal restarts the timer. A burst of changes therefore ends in one
    // reload, 300 ms after the last signal. qOverload picks the start() that takes no argument, so
    // the interval set here is kept.
    m_rescan.setInterval(300);
    connect(&m_rescan, &QTimer::timeout, this, &LibraryWindow::reload);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_rescan, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_rescan, qOverload<>(&QTimer::start));
    resize(760, 460);
    // The first scan and the watching of the folder both happen here.
    setFolder(folder);
}

void LibraryWindow::setFolder(const QString &folder)
{
    // Stops watching the previous folder, if any, before the library is replaced.
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_library = HeaderLibrary(folder);
    // Failure of mkpath is not reported here; the scan that follows shows whatever it finds.
    QDir().mkpath(folder); // the default folder is made at first use; a chosen one exists
    reload();
}

void LibraryWindow::reload()
{
    // The current path is read before scanning, because the scan replaces the headers that
    // selected() points into.
    const QString current = selected() ? selected()->path : QString();
    m_scanError.clear();
    // After a failed scan nothing is watched, and the status line shows the error. Watching
    // resumes at the next successful reload, which comes from a button action or setFolder.
    if (!m_library.scan(&m_scanError)) {
        m_watcher.removePaths(m_watcher.directories());
    } else if (!m_watcher.directories().contains(m_library.folder())) {
        m_watcher.addPath(m_library.folder());
    }
    showFiltered();
    // Selects the previous header again if it is still listed. If it is gone, for example deleted
    // by another program, the first item chosen by showFiltered stays current.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (m_list->topLevelItem(i)->data(0, kPathRole).toString() == current)
            m_list->setCurrentItem(m_list->topLevelItem(i));
    }
}

namespace {

// The header's failing tax and registration numbers, one a line.
QString requisiteProblems(const QString &text)
{
    // Converts the text to UTF-16 for checkRequisites and joins the description of each problem.
    // The empty result serves both as the flag for no problems and as the text to show.
    QStringList out;
    for (const RequisiteProblem &problem : checkRequisites(toU16String(text)))
        out << toQString(problem.described());
    return out.join(QLatin1Char('\n'));
}

} // namespace

void LibraryWindow::showFiltered()
{
    // Rebuilds the list from scratch. The items are collected first and added in one call.
    const QList<const LibraryHeader *> shown = m_library.filtered(m_search->text());
    m_list->clear();
    // Dates are formatted in the Russian short form, whatever the system locale.
    const QLocale russian(QLocale::Russian);
    QList<QTreeWidgetItem *> items;
    items.reserve(shown.size());
    for (const LibraryHeader *header : shown) {
        auto *item = new QTreeWidgetItem(
            {header->name, header->firstLine(), russian.toString(header->modified, QLocale::ShortFormat)});
        item->setData(0, kPathRole, header->path);
        // A header whose tax numbers fail their check is marked, so the slip is seen before it
        // is keyed into another register.
        if (const QString problems = requisiteProblems(header->text); !problems.isEmpty()) {
            item->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
            // The same problem text goes on all three columns, so hovering anywhere on the row
            // shows it. It is also set as the accessible description.
            for (int column = 0; column < 3; ++column)
                item->setToolTip(column, problems);
            item->setData(0, Qt::AccessibleDescriptionRole, problems);
        }
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    // Making the first match current fires currentItemChanged, and that refreshes the preview.
    if (!items.isEmpty())
        m_list->setCurrentItem(items.front());
    // Shows counts of shown versus all headers: with 10 headers and 3 matching the search, it
    // reads "Клише: 3 из 10". A scan error replaces this part entirely.
    QString status = m_scanError.isEmpty() ? QStringLiteral("Клише: %1 из %2 · папка %3")
                                                 .arg(shown.size())
                                                 .arg(m_library.headers().size())
                                                 .arg(QDir::toNativeSeparators(m_library.folder()))
                                           : QStringLiteral("Библиотека недоступна: %1").arg(m_scanError);
    if (m_library.skipped() > 0)
        status += QStringLiteral(" · пропущено файлов, не похожих на клише: %1").arg(m_library.skipped());
    if (m_library.badNames() > 0)
        status +=
            QStringLiteral(" (из них с именем не в UTF-8, которое не открыть: %1)").arg(m_library.badNames());
    m_status->setText(status);
    // Called directly as well, so the preview, fit and requisites labels are cleared even when no
    // item becomes current.
    showSelected();
}

// Returns a pointer into m_library.headers(), valid only until the next scan or setFolder. It is
// null when nothing is current or when the current path is no longer among the headers.
const LibraryHeader *LibraryWindow::selected() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    if (!item)
        return nullptr;
    const QString path = item->data(0, kPathRole).toString();
    for (const LibraryHeader &header : m_library.headers()) {
        if (header.path == path)
            return &header;
    }
    return nullptr;
}

void LibraryWindow::fillModels()
{
    // The model is remembered by id, because the combo box is refilled from the current catalogue.
    const QString chosen = m_model->currentData().toString();
    // Blocking signals keeps clear() and each addItem from calling showSelected; it runs once, at
    // the end.
    const QSignalBlocker quiet(m_model);
    m_model->clear();
    for (const Model &model : modelCatalogue())
        m_model->addItem(QStringLiteral("%1 — %2").arg(toQString(model.caption)).arg(model.width),
                         QString::fromStdString(model.id));
    // When the remembered id is gone, findData gives -1 and the first model is chosen. The same
    // happens on the first fill, when nothing was chosen yet.
    m_model->setCurrentIndex(std::max(0, m_model->findData(chosen)));
    showSelected();
}

void LibraryWindow::showSelected()
{
    const LibraryHeader *header = selected();
    // Only the preview turns CRLF into LF. The fit check and the requisites check read the header
    // text unchanged.
    m_text->setPlainText(header ? QString(header->text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                : QString());
    // The model is looked up by id in the registry. If the id is not found, the fit label stays
    // empty.
    const Model *model = modelRegistry().findId(m_model->currentData().toString().toStdString());
    m_fit->setText(header && model ? toQString(fitOf(toU16String(header->text), *model).verdict())
                                   : QString());
    const QString problems = header ? requisiteProblems(header->text) : QString();
    m_requisites->setText(problems);
    // Hiding the label when there are no problems keeps it from taking space in the layout.
    m_requisites->setVisible(!problems.isEmpty());
}

QString LibraryWindow::requisitesText() const
{
    return m_requisites->text();
}

QString LibraryWindow::fitText() const
{
    return m_fit->text();
}

QStringList LibraryWindow::shownNames() const
{
    QStringList names;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        names << m_list->topLevelItem(i)->text(0);
    return names;
}

QString LibraryWindow::statusText() const
{
    return m_status->text();
}

void LibraryWindow::openSelected()
{
    // Does nothing when nothing is selected, for example when Enter is pressed in the search field
    // and nothing matches.
    if (const LibraryHeader *header = selected())
        m_context.openInInput(header->text);
}

void LibraryWindow::saveCurrent()
{
    const QString text = m_context.currentCliche();
    // Text made only of whitespace counts as empty and is not saved.
    if (text.trimmed().isEmpty()) {
        m_context.dialog.message(QStringLiteral("В окне ввода нет клише, сохранять нечего."));
        return;
    }
    const QString name = m_context.dialog.prompt(QStringLiteral("Название клише в библиотеке:"),
                                                 HeaderLibrary::proposedName(text));
    if (name.trimmed().isEmpty())
        return;
    QString error;
    // The first save never overwrites. If the user declines replacement, result stays Exists, so
    // no error is shown.
    HeaderLibrary::SaveResult result = m_library.save(name, text, false, &error);
    if (result == HeaderLibrary::SaveResult::Exists &&
        m_context.dialog.ask(QStringLiteral("Клише «%1» уже есть в библиотеке. Заменить его?")
                                 .arg(HeaderLibrary::fileNameFor(name))))
        result = m_library.save(name, text, true, &error);
    if (result == HeaderLibrary::SaveResult::Failed)
        m_context.dialog.message(QStringLiteral("Не удалось сохранить клише: %1").arg(error));
    reload();
}

void LibraryWindow::renameSelected()
{
    const LibraryHeader *header = selected();
    if (!header)
        return;
    const QString name = m_context.dialog.prompt(QStringLiteral("Новое название клише:"), header->name);
    QString error;
    // A blank name or an unchanged name skips the rename. The header pointer is used before
    // reload, which would invalidate it.
    if (!name.trimmed().isEmpty() && name != header->name && !m_library.rename(*header, name, &error))
        m_context.dialog.message(QStringLiteral("Не удалось переименовать: %1").arg(error));
    reload();
}

void LibraryWindow::removeSelected()
{
    const LibraryHeader *header = selected();
    if (!header ||
        !m_context.dialog.ask(QStringLiteral("Переместить клише «%1» в корзину?").arg(header->name)))
        return;
    QString error;
    if (!m_library.remove(*header, &error))
        m_context.dialog.message(QStringLiteral("Не удалось удалить клише: %1").arg(error));
    reload();
}

void LibraryWindow::chooseFolder()
{
    const QString folder =
        m_context.dialog.chooseFolder(QStringLiteral("Папка библиотеки клише"), m_library.folder());
    // An empty result means the choice was cancelled.
    if (folder.isEmpty())
        return;
    // The context keeps the new folder first; then the window switches to it and scans it.
    m_context.folderChosen(folder);
    setFolder(folder);
}

} // namespace pelmark::workspace
