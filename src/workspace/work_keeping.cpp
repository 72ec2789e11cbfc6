/*
 * Runs the crash copies of unsaved work through four states. Changes start single-shot timers
 * that, in Keeping only, write the documents through DocumentKeeper and the typed header through
 * ClicheStore into this program's folder from InstanceFolders; in Starting or Offering they are
 * only noted, and enter(Keeping) replays them. offerLeftBehind moves Starting to Offering and then
 * Keeping: it claims the folders of programs no longer running and offers back their header and
 * documents through the host's dialog.
 */
#include "work_keeping.h"

#include "cliche_store.h"
#include "common_dialog.h"
#include "document_keeper.h"
#include "document_window.h"
#include "rich_text_box.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace pelmark::workspace {
namespace {

// Digits grouped as the Russian locale writes them, for the numbers in messages.
QString grouped(qsizetype number)
{
    return QLocale(QLocale::Russian).toString(number);
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

RestoredCliche fitForInputWindow(const QString &copy, qsizetype maxLines, qsizetype maxCharacters)
{
    // Traced with "ab\ncd\nef" and maxLines 2: the second '\n', at i = 5, lifts lines to 3, so end
    // = 5 and the text kept is "ab\ncd".
    qsizetype end = std::min(copy.size(), maxCharacters);
    qsizetype lines = 1;
    for (qsizetype i = 0; i < end; ++i) {
        if (copy[i] == QLatin1Char('\n') && ++lines > maxLines) {
            // A "\r\n" end is cut before its '\r', so no lone '\r' ends the text.
            end = i > 0 && copy[i - 1] == QLatin1Char('\r') ? i - 1 : i; // before the line end
            break;
        }
    }
    // The character limit can split a pair: on "ab\r\ncd" with maxCharacters 3, end falls between
    // '\r' and '\n' and moves back to 2.
    if (end < copy.size() && end > 0 &&
        (copy[end - 1].isHighSurrogate() ||
         (copy[end - 1] == QLatin1Char('\r') && copy[end] == QLatin1Char('\n'))))
        --end; // never half a character or half a line end
    RestoredCliche out{copy.left(end), 0, copy.size() - end};
    if (out.charactersLeftOut > 0) {
        // A line cut short counts among those left out.
        const bool cutInALine = copy[end] != QLatin1Char('\r') && copy[end] != QLatin1Char('\n');
        // Continuing "ab\ncd\nef": charactersLeftOut is 3, copy[5] is '\n', whole = 1 + 1 = 2, so
        // linesLeftOut = 3 - 2 = 1; "abcdef" cut at 4 instead gives whole 0 and one line left out.
        const qsizetype whole = out.text.count(QLatin1Char('\n')) + (cutInALine ? 0 : 1);
        out.linesLeftOut = copy.count(QLatin1Char('\n')) + 1 - whole;
    }
    return out;
}

// m_folders is built from m_dataFolder, which is declared before it and so already holds the moved
// string.
WorkKeeping::WorkKeeping(QString dataFolder, KeepingHost host, QObject *parent)
    : QObject(parent), m_dataFolder(std::move(dataFolder)), m_host(std::move(host)), m_folders(m_dataFolder)
{
    m_documentsTimer.setSingleShot(true);
    m_documentsTimer.setInterval(kDocumentsDelayMs);
    connect(&m_documentsTimer, &QTimer::timeout, this, [this] {
        if (m_state == State::Keeping)
            keepDocuments();
    });
    m_clicheTimer.setSingleShot(true);
    m_clicheTimer.setInterval(kClicheDelayMs);
    connect(&m_clicheTimer, &QTimer::timeout, this, [this] {
        if (m_state == State::Keeping)
            keepCliche();
    });
}

WorkKeeping::~WorkKeeping()
{
    m_folders.release();
}

void WorkKeeping::enter(State state)
{
    m_state = state;
    if (state == State::Keeping) {
        // What changed while the questions were open is kept now, as it would have been.
        if (std::exchange(m_documentsPending, false))
            m_documentsTimer.start();
        if (std::exchange(m_clichePending, false))
            m_clicheTimer.start();
    } else {
        // Leaving Keeping stops both timers, so nothing is written while questions are open or
        // after close.
        m_documentsTimer.stop();
        m_clicheTimer.stop();
    }
}

void WorkKeeping::documentsChanged()
{
    // In Starting or Offering the change is noted; in Closed it is forgotten. A running timer is
    // not restarted, so steady typing still gets a copy kDocumentsDelayMs after the first change
    // instead of waiting for a pause.
    if (m_state != State::Keeping)
        m_documentsPending = m_state != State::Closed;
    else if (!m_documentsTimer.isActive())
        m_documentsTimer.start();
}

void WorkKeeping::clicheChanged()
{
    if (m_state != State::Keeping)
        m_clichePending = m_state != State::Closed;
    else if (!m_clicheTimer.isActive())
        m_clicheTimer.start();
}

void WorkKeeping::clicheClosed()
{
    m_clicheTimer.stop();
    m_clichePending = false;
    if (const QString own = m_folders.ownIfAny(); !own.isEmpty())
        ClicheStore(own).dropRecoveryCopy();
}

bool WorkKeeping::keepDocuments()
{
    const QList<DocumentWindow *> documents = m_host.documents();
    const bool anyChanged = std::any_of(documents.begin(), documents.end(), [](DocumentWindow *document) {
        return document->textBox()->document()->isModified();
    });
    // With nothing modified the old copy goes rather than staying stale, and the folder is looked
    // up without being created.
    if (!anyChanged) {
        if (const QString own = m_folders.ownIfAny(); !own.isEmpty())
            DocumentKeeper(own).drop();
        return true;
    }
    QString error;
    const QString folder = m_folders.own();
    if (folder.isEmpty())
        error = QStringLiteral("не удалось создать папку в «%1»").arg(nativePath(m_folders.root()));
    else if (DocumentKeeper(folder).keep(documents, &error))
        return true;
    m_host.dialog().message(
        QStringLiteral("Не удалось сохранить копию изменённых документов: %1").arg(error));
    return false;
}

bool WorkKeeping::keepCliche()
{
    const std::optional<QString> text = m_host.typedCliche();
    if (!text)
        return true;
    const QString folder = m_folders.own();
    return !folder.isEmpty() && ClicheStore(folder).keepRecoveryCopy(*text);
}

void WorkKeeping::close()
{
    if (m_state == State::Closed)
        return;
    // Closed comes first, so the timers stop and later change calls leave nothing pending; only
    // the documents are kept here, not the header.
    enter(State::Closed);
    keepDocuments();
}

void WorkKeeping::offerLeftBehind(qsizetype maxClicheLines)
{
    // Runs once: a second call, or one after close(), does nothing.
    if (m_state != State::Starting)
        return;
    enter(State::Offering);
    std::vector<LockedFolder> left = m_folders.claimLeftBehind();
    offerCliche(left, maxClicheLines);
    offerDocuments(left);
    for (const LockedFolder &folder : left)
        folder.removeIfEmpty();
    // If close() ran while a question was open, the state is Closed and stays so.
    if (m_state == State::Offering)
        enter(State::Keeping);
}

// Where a copy that did not come back whole goes, so that nothing of it is lost.
QString WorkKeeping::setAside(const QString &path) const
{
    const QString folder = QDir(m_dataFolder).filePath(QStringLiteral("set-aside"));
    QDir().mkpath(folder);
    const QString target =
        QDir(folder).filePath(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz-")) +
                              QFileInfo(path).fileName());
    // An empty result, on a failed rename, makes callers leave the new place out of their message.
    return QFile::rename(path, target) ? target : QString();
}

void WorkKeeping::offerCliche(std::vector<LockedFolder> &left, qsizetype maxClicheLines)
{
    CommonDialog &dialog = m_host.dialog();
    // The newest first; the input window takes one header, and the others wait for the next start.
    for (auto it = left.rbegin(); it != left.rend(); ++it) {
        ClicheStore copy(it->path());
        bool damaged = false;
        const QString text = copy.recoveryCopy(&damaged);
        // A damaged copy is moved out of the claimed folder and the next older one is tried.
        if (damaged) {
            const QString aside = setAside(copy.recoveryPath());
            dialog.message(QStringLiteral("Копия клише, набранного до сбоя, повреждена и пропущена.") +
                           (aside.isEmpty()
                                ? QString()
                                : QStringLiteral(" Она отложена в файл «%1».").arg(nativePath(aside))));
            continue;
        }
        if (text.isEmpty())
            continue;
        // Declining drops this copy and goes on to offer the next older one.
        if (!dialog.ask(QStringLiteral("Восстановить клише, набранное до сбоя?"))) {
            copy.dropRecoveryCopy();
            continue;
        }
        const RestoredCliche restored = fitForInputWindow(text, maxClicheLines);
        m_host.restoreCliche(restored.text);
        // The trimmed text is written to this program's folder before the old copy may go, so a
        // crash at this point loses nothing.
        const bool keptAgain =
            !m_folders.own().isEmpty() && ClicheStore(m_folders.own()).keepRecoveryCopy(restored.text);
        // When cut short, the whole original is moved aside instead of dropped; when not cut and
        // not kept again, it stays where it was.
        if (restored.charactersLeftOut > 0) {
            const QString aside = setAside(copy.recoveryPath());
            dialog.message(
                QStringLiteral("Клише восстановлено не целиком: окно ввода вмещает %1 строк и %2 знаков. "
                               "Не вошло строк: %3, знаков: %4.%5")
                    .arg(grouped(maxClicheLines), grouped(kMaxRestoredClicheCharacters),
                         grouped(restored.linesLeftOut), grouped(restored.charactersLeftOut),
                         aside.isEmpty()
                             ? QString()
                             : QStringLiteral(" Вся копия сохранена в файле «%1».").arg(nativePath(aside))));
        } else if (keptAgain) {
            copy.dropRecoveryCopy();
        }
        return;
    }
}

void WorkKeeping::offerDocuments(std::vector<LockedFolder> &left)
{
    struct Found {
        DocumentKeeper keeper;
        QList<DocumentKeeper::Kept> copies;
    };
    std::vector<Found> found;
    qsizetype count = 0;
    for (const LockedFolder &folder : left) {
        DocumentKeeper keeper(folder.path());
        QList<DocumentKeeper::Kept> copies = keeper.kept();
        count += copies.size();
        // Folders without copies are left out; count totals all folders, so one question covers
        // them.
        if (!copies.isEmpty())
            found.push_back({std::move(keeper), std::move(copies)});
    }
    if (count == 0)
        return;
    CommonDialog &dialog = m_host.dialog();
    if (!dialog.ask(QStringLiteral("Вернуть документы, изменённые и не сохранённые в прошлый раз (%1)?")
                        .arg(count))) {
        for (Found &each : found)
            each.keeper.drop();
        return;
    }
    std::vector<QList<DocumentKeeper::Kept>> restored(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (const DocumentKeeper::Kept &copy : std::as_const(found[i].copies)) {
            QString error;
            DocumentWindow *document = nullptr;
            if (copy.isOwnCopy()) {
                document = m_host.openDocument(copy.shownCaption());
                if (!document->textBox()->loadFile(copy.rtfPath, &error)) {
                    // The failed window is closed through its parent frame, and its copy stays in
                    // its folder.
                    document->parentWidget()->close();
                    document = nullptr;
                }
            } else {
                error = QStringLiteral("это не файл копии");
            }
            if (!document) {
                dialog.message(
                    QStringLiteral("Не удалось вернуть документ «%1»%2: %3. Его копия осталась в папке «%4».")
                        .arg(copy.caption,
                             copy.file.isEmpty() ? QString()
                                                 : QStringLiteral(" (файл «%1»)").arg(nativePath(copy.file)),
                             error, nativePath(QFileInfo(copy.rtfPath).absolutePath())));
                continue;
            }
            // The window takes the original's path, empty when it had none, so Save writes there.
            document->setFilePath(copy.file);
            document->textBox()->document()->setModified(true); // still not saved
            restored[i].append(copy);
        }
    }
    // Back in windows: kept again from there before the copies left behind go.
    if (!keepDocuments())
        return;
    // Only copies that came back are forgotten; the failed ones, and all of them when
    // keepDocuments failed, stay for a later start.
    for (std::size_t i = 0; i < found.size(); ++i)
        found[i].keeper.forget(restored[i]);
}

} // namespace pelmark::workspace
