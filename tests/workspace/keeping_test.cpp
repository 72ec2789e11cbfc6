// Nothing typed is lost: the copies of unsaved documents and of the header being typed survive a
// slow answer, a kill while a question is open, a second Pelmark on the same data folder, a copy
// that cannot be read and a copy too large for the input window.
#include "cliche_store.h"
#include "file_helpers.h"
#include "killed_child.h"
#include "work_keeping.h"
#include "workspace_fixture.h"

#include <QDirIterator>
#include <QMap>
#include <QMenu>
#include <QProcess>
#include <QTest>

using pelmark::workspace::fitForInputWindow;
using pelmark::workspace::RestoredCliche;
using pelmark::workspace::WorkKeeping;

namespace {

// Longer than every timer of the program.
[[maybe_unused]] constexpr int kSlowAnswerMs = 2 * WorkKeeping::kDocumentsDelayMs;

// Every file under `folder` with its bytes; lock files, which say only who holds a folder, aside.
[[maybe_unused]] QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String(".lock")) && !path.endsWith(QLatin1String(".rmlock")))
            files.insert(QDir(folder).relativeFilePath(path), readAll(path));
    }
    return files;
}

[[maybe_unused]] QStringList instanceFolders(const QString &data)
{
    return QDir(QDir(data).filePath(QStringLiteral("instances")))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

TEST(KeptHeader, ComesBackAsMuchAsTheInputWindowHolds)
{
    const QString pair = QString::fromUtf16(u"\U0001F600");
    const struct {
        const char *what;
        QString copy;
        qsizetype maxLines, maxCharacters;
        QString text;
        qsizetype linesLeftOut, charactersLeftOut;
    } cases[] = {
        {"whole", QStringLiteral("МАГАЗИН\r\nСпасибо!"), 5, 100, QStringLiteral("МАГАЗИН\r\nСпасибо!"), 0, 0},
        {"too many lines", QStringLiteral("a\r\nb\r\nc\r\nd"), 2, 100, QStringLiteral("a\r\nb"), 2, 6},
        {"one long line", QStringLiteral("abcdef"), 5, 4, QStringLiteral("abcd"), 1, 2},
        {"cut at a line end", QStringLiteral("ab\r\ncd"), 5, 3, QStringLiteral("ab"), 1, 4},
        {"never half a character", QStringLiteral("ab") + pair, 5, 3, QStringLiteral("ab"), 1, 2},
        {"the second line cut", QStringLiteral("ab\r\ncdef\r\ng"), 5, 6, QStringLiteral("ab\r\ncd"), 2, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const RestoredCliche fit = fitForInputWindow(c.copy, c.maxLines, c.maxCharacters);
        EXPECT_EQ(fit.text, c.text);
        EXPECT_EQ(fit.linesLeftOut, c.linesLeftOut);
        EXPECT_EQ(fit.charactersLeftOut, c.charactersLeftOut);
    }
}

class KeepingTest : public WorkspaceTest {
protected:
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }

    // The child's side: Pelmark on the data folder named by `variable`, or false in the parent.
    bool startAsChild(const char *variable)
    {
        const QByteArray folder = qgetenv(variable);
        if (folder.isEmpty())
            return false;
        writeHelp();
        pelmark::workspace::WorkspaceContext context;
        context.settings = m_settings.get();
        context.dialog = &m_dialog;
        context.helpFolders = {m_dir.path()};
        context.dataFolder = QString::fromUtf8(folder);
        m_window = pelmark::workspace::startPelmark(context);
        QApplication::processEvents();
        return true;
    }

    // Types a header and changes a document, and waits until both reached the disk.
    void leaveWork(const QString &header, const QString &listing)
    {
        main().clicheWindow().setText(header);
        trigger("mnuFileNew");
        activeBox().setText(listing);
        QTest::qWait(WorkKeeping::kDocumentsDelayMs + 1500);
    }

    void start(const QString &folder)
    {
        writeHelp();
        pelmark::workspace::WorkspaceContext context;
        context.settings = m_settings.get();
        context.dialog = &m_dialog;
        context.helpFolders = {m_dir.path()};
        context.dataFolder = folder;
        m_window = pelmark::workspace::startPelmark(context);
        QApplication::processEvents();
    }
    QStringList questions() const
    {
        QStringList out;
        for (const ScriptedDialog::Shown &shown : m_dialog.shown) {
            if (shown.kind == QLatin1String("question"))
                out << shown.text;
        }
        return out;
    }
};

// After a crash with a header typed and a document changed, a start offers both; however long
// the questions stay open, nothing on disk changes before they are answered, and a kill while
// one is open loses nothing.
TEST_F(KeepingTest, BothQuestionsAfterACrashWhateverTheUserTakesToAnswer)
{
    if (startAsChild("PELMARK_LEAVE_WORK")) {
        leaveWork(QStringLiteral("ООО «Ромашка»\r\nИНН 7707083893"), QStringLiteral("листинг до сбоя"));
        sayReadyAndWait("left", [] { QTest::qWait(1000); });
    }
    m_dialog.whileAsking = [](const QString &) {
        if (!qgetenv("PELMARK_ASK_AND_WAIT").isEmpty())
            sayReadyAndWait("asking", [] { QTest::qWait(1000); });
    };
    if (startAsChild("PELMARK_ASK_AND_WAIT"))
        FAIL() << "no question was asked";
#ifdef Q_OS_WIN
    GTEST_SKIP() << "SIGKILL is a POSIX signal";
#else
    const char *self = "KeepingTest.BothQuestionsAfterACrashWhateverTheUserTakesToAnswer";
    ASSERT_TRUE(runAndKillChild("PELMARK_LEAVE_WORK", data(), self, "left"));
    const QMap<QString, QByteArray> left = snapshot(data());
    ASSERT_TRUE(runAndKillChild("PELMARK_ASK_AND_WAIT", data(), self, "asking"));
    {
        const QMap<QString, QByteArray> now = snapshot(data());
        EXPECT_EQ(now.keys(), left.keys()) << "killed while asking";
        for (auto it = left.begin(); it != left.end(); ++it)
            EXPECT_EQ(now.value(it.key()), it.value()) << it.key().toStdString() << " killed while asking";
    }

    // Before the first answer the disk is as the crash left it; no question sees it change.
    m_dialog.whileAsking = [this, &left](const QString &question) {
        const QMap<QString, QByteArray> asked = snapshot(data());
        if (question.startsWith(QStringLiteral("Восстановить"))) {
            EXPECT_EQ(asked, left);
        }
        QTest::qWait(kSlowAnswerMs);
        EXPECT_EQ(snapshot(data()), asked) << question.toStdString();
    };
    m_dialog.questionAnswers = {true, true};
    start(data());
    m_dialog.whileAsking = nullptr;
    EXPECT_EQ(questions(), (QStringList{QStringLiteral("Восстановить клише, набранное до сбоя?"),
                                        QStringLiteral("Вернуть документы, изменённые и не сохранённые в "
                                                       "прошлый раз (1)?")}));
    ASSERT_NE(main().existingClicheWindow(), nullptr);
    EXPECT_EQ(main().existingClicheWindow()->text(), QStringLiteral("ООО «Ромашка»\r\nИНН 7707083893"));
    EXPECT_EQ(captions().back(), QStringLiteral("Document 1"));
    EXPECT_EQ(activeBox().text(), QStringLiteral("листинг до сбоя"));
    EXPECT_TRUE(m_dialog.messages().isEmpty()) << m_dialog.messages().join('\n').toStdString();
    // Kept again from this program's own folder; the one left behind is gone.
    EXPECT_EQ(instanceFolders(data()), QStringList{QFileInfo(main().keeping().ownFolder()).fileName()});
#endif
}

// Two Pelmarks on one data folder: neither touches the other's copies nor offers them while the
// other runs; once it is killed, the next start offers them.
TEST_F(KeepingTest, ASecondPelmarkLeavesTheFirstOnesCopiesAlone)
{
    if (startAsChild("PELMARK_RUN_BESIDE")) {
        leaveWork(QStringLiteral("МАГАЗИН №1"), QStringLiteral("листинг первой"));
        sayReadyAndWait("running", [] { QTest::qWait(1000); });
    }
#ifdef Q_OS_WIN
    GTEST_SKIP() << "SIGKILL is a POSIX signal";
#else
    ASSERT_TRUE(
        runAndKillChild("PELMARK_RUN_BESIDE", data(),
                        "KeepingTest.ASecondPelmarkLeavesTheFirstOnesCopiesAlone", "running", [this] {
                            const QMap<QString, QByteArray> first = snapshot(data());
                            ASSERT_FALSE(first.isEmpty());
                            start(data());
                            EXPECT_TRUE(questions().isEmpty()) << questions().join('\n').toStdString();
                            trigger("mnuFileNew");
                            activeBox().setText(QStringLiteral("листинг второй"));
                            QTest::qWait(WorkKeeping::kDocumentsDelayMs + 1500); // the second keeps its own
                            const QMap<QString, QByteArray> both = snapshot(data());
                            for (auto it = first.begin(); it != first.end(); ++it)
                                EXPECT_EQ(both.value(it.key()), it.value()) << it.key().toStdString();
                            EXPECT_GT(both.size(), first.size());
                            m_window.reset(); // ends without «Выход»: its changed document stays kept
                        }));

    m_dialog.questionAnswers = {true, true};
    start(data());
    EXPECT_EQ(questions(), (QStringList{QStringLiteral("Восстановить клише, набранное до сбоя?"),
                                        QStringLiteral("Вернуть документы, изменённые и не сохранённые в "
                                                       "прошлый раз (2)?")}));
    EXPECT_EQ(main().existingClicheWindow()->text(), QStringLiteral("МАГАЗИН №1"));
    QStringList texts;
    for (const auto *document : main().documents())
        texts << document->textBox()->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("листинг первой")));
    EXPECT_TRUE(texts.contains(QStringLiteral("листинг второй")));
#endif
}

// A copy that cannot be read is named and stays on disk; the index points nowhere outside its
// folder; a document comes back captioned with the file it will save to.
TEST_F(KeepingTest, AnUnreadableCopyIsNamedAndStays)
{
    const QString folder = data() + QStringLiteral("/instances/earlier-test/documents");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeAll(folder + QStringLiteral("/document-1.rtf"), "сохранённый листинг");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/document-2.rtf"))); // a folder, no copy
    writeAll(path("outside.rtf"), "{\\rtf1\\ansi outside}");
    const QString target = path("листинг.rtf");
    const QByteArray index = QStringLiteral(R"([
        {"caption": "Document 3", "file": "%1", "copy": "document-1.rtf"},
        {"caption": "Document 7", "file": "", "copy": "document-2.rtf"},
        {"caption": "Чужой", "file": "", "copy": "../../../../outside.rtf"}
    ])")
                                 .arg(QString(target).replace(QLatin1Char('\\'), QStringLiteral("\\\\")))
                                 .toUtf8();
    writeAll(folder + QStringLiteral("/documents.json"), index);
#ifndef Q_OS_WIN
    ASSERT_TRUE(QFile::link(path("outside.rtf"), folder + QStringLiteral("/document-3.rtf")));
    writeAll(folder + QStringLiteral("/documents.json"),
             index.chopped(index.size() - index.lastIndexOf(']')) +
                 ", {\"caption\": \"Ссылка\", \"file\": \"\", \"copy\": \"document-3.rtf\"}]");
#endif
    m_dialog.questionAnswers = {true};
    start(data());
    const QStringList messages = m_dialog.messages();
#ifndef Q_OS_WIN
    ASSERT_EQ(messages.size(), 2) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Не удалось вернуть документ «Ссылка»")));
#else
    ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
#endif
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Не удалось вернуть документ «Document 7»")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(folder)))
        << messages[0].toStdString() << " / " << folder.toStdString();
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/document-2.rtf")).isDir());
    EXPECT_EQ(captions().back(), QDir::toNativeSeparators(target));
    EXPECT_EQ(activeBox().text(), QStringLiteral("сохранённый листинг"));
    EXPECT_FALSE(captions().contains(QStringLiteral("Чужой")));
    trigger("mnuFileSave");
    EXPECT_TRUE(readAll(target).contains("\\rtf1"));

    // What could not be read is offered again at the next start.
    m_window.reset();
    m_dialog.shown.clear();
    m_dialog.questionAnswers = {true};
    start(data());
    ASSERT_FALSE(questions().isEmpty());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/document-2.rtf")).isDir());
    m_window.reset();
    start(data()); // saying no lets it go
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/document-2.rtf")));
}

// A header copy larger than the input window holds comes back as far as it fits, says what was
// left out and keeps the whole copy aside.
TEST_F(KeepingTest, AHugeHeaderCopyComesBackAsFarAsItFits)
{
    const struct {
        const char *what;
        QString copy;
        QString told;
    } cases[] = {
        {"one line", QString(1'500'000, QChar(0x0416)),
         QStringLiteral("Не вошло строк: 1, знаков: 500 000.")},
        {"line ends", QStringLiteral("a\r\n").repeated(150'000), QStringLiteral("Не вошло строк: 50 002")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(data()).removeRecursively();
        QDir().mkpath(data());
        writeAll(data() + QStringLiteral("/cliche-recovery.txt"),
                 c.copy.toUtf8()); // as an earlier Pelmark kept it
        m_dialog.shown.clear();
        m_dialog.questionAnswers = {true};
        start(data());
        ASSERT_EQ(m_dialog.messages().size(), 1);
        const QString message = m_dialog.messages().front().replace(QChar(0x00A0), QLatin1Char(' '));
        EXPECT_TRUE(message.contains(c.told)) << message.toStdString();
        const QString aside = message.section(QStringLiteral("«"), 1).section(QStringLiteral("»"), 0, 0);
        EXPECT_EQ(readAll(aside), c.copy.toUtf8());
        const QString restored = main().existingClicheWindow()->text();
        EXPECT_TRUE(c.copy.startsWith(restored));
        EXPECT_LE(restored.size(), pelmark::workspace::kMaxRestoredClicheCharacters);
        m_window.reset();
    }
}

// The recent list keeps exactly the last 50 headers, never grows past what it can read back,
// puts a list it cannot read aside instead of writing over it, and keeps the model a header last
// worked for when a later conversion fails.
TEST(RecentCliches, KeepsWhatItCanReadBack)
{
    QTemporaryDir dir;
    pelmark::workspace::ClicheStore store(dir.path());
    for (int i = 1; i <= 51; ++i)
        ASSERT_TRUE(store.remember(QStringLiteral("КЛИШЕ %1").arg(i), {}));
    QList<pelmark::workspace::RecentCliche> recent = store.recent();
    ASSERT_EQ(recent.size(), 50);
    EXPECT_EQ(recent.front().text, QStringLiteral("КЛИШЕ 51"));
    EXPECT_EQ(recent.back().text, QStringLiteral("КЛИШЕ 2"));

    // Large headers: the oldest go so that the list still reads.
    const QString large(700'000, QChar(0x0416));
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(store.remember(large + QString::number(i), {}));
    EXPECT_LE(QFileInfo(store.recentPath()).size(), pelmark::workspace::ClicheStore::kMaxListBytes);
    recent = store.recent();
    EXPECT_FALSE(store.damaged());
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_EQ(recent.front().text, large + QLatin1Char('7'));
    const QByteArray before = readAll(store.recentPath());
    ASSERT_TRUE(store.remember(QString(9'000'000, QChar(0x0416)), {})); // no header of a register
    EXPECT_EQ(readAll(store.recentPath()), before);

    // The model of the last success stays; the failure is told beside it.
    ASSERT_TRUE(store.remember(QStringLiteral("МАГАЗИН"), QStringLiteral("mnuShtrihmK")));
    ASSERT_TRUE(store.remember(QStringLiteral("МАГАЗИН"), {}, nullptr, QStringLiteral("mnuOKAPK")));
    EXPECT_EQ(store.recent().front().model, QStringLiteral("mnuShtrihmK"));
    EXPECT_EQ(store.recent().front().failedModel, QStringLiteral("mnuOKAPK"));
    ASSERT_TRUE(store.remember(QStringLiteral("МАГАЗИН"), {})); // closed: both stay
    EXPECT_EQ(store.recent().front().failedModel, QStringLiteral("mnuOKAPK"));
    ASSERT_TRUE(store.remember(QStringLiteral("МАГАЗИН"), QStringLiteral("mnuOKAPK")));
    EXPECT_EQ(store.recent().front().model, QStringLiteral("mnuOKAPK"));
    EXPECT_TRUE(store.recent().front().failedModel.isEmpty());

    // A list that cannot be read is put aside whole and a new one begun.
    writeAll(store.recentPath(), "[{\"text\": \"не дописано");
    EXPECT_TRUE(store.recent().isEmpty());
    EXPECT_TRUE(store.damaged());
    ASSERT_TRUE(store.remember(QStringLiteral("НОВОЕ"), {}));
    ASSERT_EQ(store.setAsideLists().size(), 1);
    EXPECT_EQ(readAll(store.setAsideLists().front()), QByteArray("[{\"text\": \"не дописано"));
    ASSERT_EQ(store.recent().size(), 1);
}

// «Недавние клише» names the model a header last worked for, and a later one it did not fit.
TEST_F(KeepingTest, TheRecentListKeepsTheModelThatWorked)
{
    start(data());
    main().clicheWindow().setText(QStringLiteral("ПОЛНОЕ НАИМЕНОВАНИЕ"));
    trigger("mnuShtrihmK");
    trigger("mnuMicro103104K"); // a line too long
    auto *recent = main().clicheWindow().findChild<QMenu *>(QStringLiteral("mnuRecentCliches"));
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_TRUE(recent->actions().front()->text().endsWith(
        QStringLiteral(" — Штрих-мини-К (не подошло для Микро 103-104К)")))
        << recent->actions().front()->text().toStdString();
}

// Two programs keeping headers at once keep every one of them.
TEST(RecentCliches, TwoProgramsKeepBothEntries)
{
    const QByteArray childFolder = qgetenv("PELMARK_REMEMBER");
    if (!childFolder.isEmpty()) {
        pelmark::workspace::ClicheStore store(QString::fromUtf8(childFolder));
        const QByteArray name = qgetenv("PELMARK_REMEMBER_AS");
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(store.remember(QStringLiteral("%1 %2").arg(QString::fromUtf8(name)).arg(i), {}));
        return;
    }
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> children;
    // ASCII names: Wine passes no other environment through as it was.
    for (const char *name : {"first", "second"}) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PELMARK_REMEMBER"), dir.path());
        environment.insert(QStringLiteral("PELMARK_REMEMBER_AS"), QString::fromUtf8(name));
        child->setProcessEnvironment(environment);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=RecentCliches.TwoProgramsKeepBothEntries")});
        children.push_back(std::move(child));
    }
    for (auto &child : children) {
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    }
    const QList<pelmark::workspace::RecentCliche> recent =
        pelmark::workspace::ClicheStore(dir.path()).recent();
    EXPECT_EQ(recent.size(), 40);
}

} // namespace
