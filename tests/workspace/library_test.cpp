// «Библиотека клише»: headers kept in a folder, found by any word, opened, saved, renamed and
// deleted; a shared folder that others change, and two programs saving at once.
#include "file_helpers.h"
#include "header_library.h"
#include "library_window.h"
#include "settings_names.h"
#include "workspace_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <cstdlib>

using namespace pelmark::workspace;

namespace {

TEST(HeaderLibrary, NamesHoldOnlyWhatWindowsAllows)
{
    const struct {
        QString given;
        QString file;
    } cases[] = {
        {QStringLiteral("ООО «Ромашка»"), QStringLiteral("ООО «Ромашка»")},
        {QStringLiteral("a<b>c:d\"e/f\\g|h?i*j"), QStringLiteral("a b c d e f g h i j")},
        {QStringLiteral("магазин. "), QStringLiteral("магазин")},
        {QStringLiteral("con"), QStringLiteral("_con")},
        {QStringLiteral("COM1.txt"), QStringLiteral("_COM1.txt")},
        {QStringLiteral("\t\r\n"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HeaderLibrary::fileNameFor(c.given), c.file) << c.given.toStdString();
    EXPECT_EQ(HeaderLibrary::proposedName(QStringLiteral("  ИП Иванов\r\nИНН 7701234567")),
              QStringLiteral("ИП Иванов"));
}

// A search finds a header whatever case and whichever of ё and е either side is written with.
TEST(HeaderLibrary, SearchTakesYoForYe)
{
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("Ёлка.txt")), "ООО «Ёлочная игрушка»\nул. Зелёная, 3");
    writeAll(dir.filePath(QStringLiteral("Берёза.txt")), "ИП Березин");
    HeaderLibrary library(dir.path());
    ASSERT_TRUE(library.scan());
    const auto names = [&library](const QString &query) {
        QStringList out;
        for (const LibraryHeader *header : library.filtered(query))
            out << header->name;
        return out;
    };
    const struct {
        QString query;
        QStringList found;
    } cases[] = {
        {QStringLiteral("елочная"), {QStringLiteral("Ёлка")}},
        {QStringLiteral("ЁЛОЧНАЯ"), {QStringLiteral("Ёлка")}},
        {QStringLiteral("зеленая"), {QStringLiteral("Ёлка")}},
        {QStringLiteral("березин"), {QStringLiteral("Берёза")}},
        {QStringLiteral("берёзин"), {QStringLiteral("Берёза")}},
        {QStringLiteral("береза"), {QStringLiteral("Берёза")}}, // the name
        {QStringLiteral("ёж"), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(names(c.query), c.found) << c.query.toStdString();
}

#ifndef Q_OS_WIN
// A file whose name is not UTF-8 (written by an old program in Windows-1251, say) cannot be
// opened by its name: it is counted among the files passed over, never lost from the count.
TEST(HeaderLibrary, NamesThatAreNotUtf8AreCounted)
{
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("Ромашка.txt")), "ООО «Ромашка»");
    const QByteArray name = QFile::encodeName(dir.path()) + "/\xCC\xE0\xE3\xE0\xE7\xE8\xED.txt";
    FILE *file = std::fopen(name.constData(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("МАГАЗИН", file);
    std::fclose(file);
    HeaderLibrary library(dir.path());
    ASSERT_TRUE(library.scan());
    ASSERT_EQ(library.headers().size(), 1);
    EXPECT_EQ(library.skipped(), 1);
    EXPECT_EQ(library.badNames(), 1);
}
#endif

class LibraryTest : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        QDir().mkpath(library());
        m_settings->setValue(QStringLiteral("Settings/") + kLibraryFolderKey, library());
        writeHelp();
        start();
    }
    QString library() const { return m_dir.filePath(QStringLiteral("Клише сервиса")); }
    LibraryWindow &open()
    {
        trigger("mnuLibrary");
        auto *window = QApplication::topLevelWidgets().isEmpty() ? nullptr : [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *library = qobject_cast<LibraryWindow *>(w))
                    return library;
            return static_cast<LibraryWindow *>(nullptr);
        }();
        EXPECT_NE(window, nullptr);
        return *window;
    }
};

TEST_F(LibraryTest, SearchOpenAndSaveOverAnExistingName)
{
    writeAll(library() + QStringLiteral("/Ромашка.txt"), "ООО \"Ромашка\"\nИНН 7701234567\nул. Ленина, 5");
    writeAll(library() + QStringLiteral("/Лютик.txt"), "ИП Лютиков\nИНН 5001112223\nтел. 555-12-34");
    writeAll(library() + QStringLiteral("/картинка.txt"), QByteArray("PNG\0\0\x01", 6)); // binary
    QDir(library()).mkdir(QStringLiteral("папка.txt"));
    LibraryWindow &window = open();
    EXPECT_EQ(window.shownNames(), (QStringList{QStringLiteral("Лютик"), QStringLiteral("Ромашка")}));
    EXPECT_TRUE(window.statusText().contains(QStringLiteral("пропущено файлов, не похожих на клише: 2")))
        << window.statusText().toStdString();

    // The selected header says whether it fits the model chosen there, as the preview does.
    auto *model = window.findChild<QComboBox *>(QStringLiteral("cboLibraryModel"));
    ASSERT_NE(model, nullptr);
    model->setCurrentIndex(model->findText(QStringLiteral("Микро 103-104К — 16")));
    EXPECT_EQ(window.fitText(), QStringLiteral("подходит")); // «Лютик», the first
    model->setCurrentIndex(model->findText(QStringLiteral("ЭКР 2102Ф/К — 16")));
    EXPECT_EQ(window.fitText(), QStringLiteral("подходит"));

    // Both tax numbers here have a slipped digit: the selected header says so.
    EXPECT_EQ(
        window.requisitesText(),
        QStringLiteral("строка 2, позиция 5: ИНН 5001112223: неверная контрольная цифра (ожидалась 8)"));

    auto *search = window.findChild<QLineEdit *>(QStringLiteral("txtSearch"));
    search->setText(QStringLiteral("7701234567")); // a tax number, in the text
    EXPECT_EQ(window.shownNames(), QStringList{QStringLiteral("Ромашка")});
    search->setText(QStringLiteral("ЛЮТИК")); // a name, letters in any case
    EXPECT_EQ(window.shownNames(), QStringList{QStringLiteral("Лютик")});
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_NE(main().existingClicheWindow(), nullptr);
    EXPECT_EQ(main().clicheWindow().text(), QStringLiteral("ИП Лютиков\r\nИНН 5001112223\r\nтел. 555-12-34"));

    // Saving the input window's text under a taken name asks first; no keeps the old header.
    main().clicheWindow().setText(QStringLiteral("ИП Лютиков\r\nновый адрес"));
    m_dialog.promptAnswers = {QStringLiteral("Лютик")};
    m_dialog.questionAnswers = {false};
    window.saveCurrent();
    EXPECT_EQ(m_dialog.shown.back().kind, QStringLiteral("question"));
    EXPECT_EQ(readAll(library() + QStringLiteral("/Лютик.txt")),
              QByteArray("ИП Лютиков\nИНН 5001112223\nтел. 555-12-34"));
    m_dialog.promptAnswers = {QStringLiteral("Лютик")};
    m_dialog.questionAnswers = {true};
    window.saveCurrent();
    EXPECT_EQ(readAll(library() + QStringLiteral("/Лютик.txt")),
              QStringLiteral("ИП Лютиков\r\nновый адрес").toUtf8());
    m_dialog.promptAnswers = {std::nullopt}; // the name proposed is the first line; cancelled here
    window.saveCurrent();
    EXPECT_TRUE(m_dialog.shown.back().text.endsWith(QStringLiteral("|ИП Лютиков")));
    EXPECT_TRUE(m_dialog.messages().isEmpty());
}

TEST_F(LibraryTest, RenameAndDeleteToTheTrash)
{
    writeAll(library() + QStringLiteral("/Старое.txt"), "МАГАЗИН");
    LibraryWindow &window = open();
    m_dialog.promptAnswers = {QStringLiteral("Новое имя")};
    window.renameSelected();
    EXPECT_EQ(window.shownNames(), QStringList{QStringLiteral("Новое имя")});
    m_dialog.questionAnswers = {true};
    window.removeSelected();
    // Gone from the folder into the trash, or, where the system has no trash for it, still there
    // with the reason said.
    const bool gone = !QFileInfo::exists(library() + QStringLiteral("/Новое имя.txt"));
    EXPECT_EQ(gone, m_dialog.messages().isEmpty());
    EXPECT_EQ(window.shownNames().isEmpty(), gone);
}

TEST_F(LibraryTest, HeadersOthersAddShowUpWithoutARestart)
{
    LibraryWindow &window = open();
    EXPECT_TRUE(window.shownNames().isEmpty());
    writeAll(library() + QStringLiteral("/Новый.txt"), "МАГАЗИН");
    for (int i = 0; i < 50 && window.shownNames().isEmpty(); ++i)
        QTest::qWait(100);
    EXPECT_EQ(window.shownNames(), QStringList{QStringLiteral("Новый")});
    QFile::remove(library() + QStringLiteral("/Новый.txt"));
    for (int i = 0; i < 50 && !window.shownNames().isEmpty(); ++i)
        QTest::qWait(100);
    EXPECT_TRUE(window.shownNames().isEmpty());
}

TEST_F(LibraryTest, AMissingFolderIsSaidAndLosesNothing)
{
    main().clicheWindow().setText(QStringLiteral("МАГАЗИН"));
    LibraryWindow &window = open();
    // A folder that cannot be reached, as a network share unplugged: here, one under a file (a
    // watched folder cannot be removed on Windows).
    writeAll(path(QStringLiteral("файл")), "x");
    window.setFolder(path(QStringLiteral("файл/Клише")));
    EXPECT_TRUE(window.statusText().startsWith(QStringLiteral("Библиотека недоступна: папки")))
        << window.statusText().toStdString();
    m_dialog.promptAnswers = {QStringLiteral("МАГАЗИН")};
    window.saveCurrent();
    ASSERT_EQ(m_dialog.messages().size(), 1);
    EXPECT_TRUE(m_dialog.messages().front().startsWith(QStringLiteral("Не удалось сохранить клише")));
    EXPECT_EQ(main().clicheWindow().text(), QStringLiteral("МАГАЗИН"));
}

// Two programs saving the same new name at the same moment: one saves, the other is told the
// name is taken; neither text is lost.
TEST(HeaderLibraryShared, TwoProgramsSavingAtOnceLoseNeitherText)
{
    // Read as a string: on Windows the bytes of the environment are not UTF-8.
    const QString child = qEnvironmentVariable("PELMARK_LIBRARY_SAVE");
    if (!child.isEmpty()) {
        const QStringList parts = child.split(QLatin1Char('|'));
        HeaderLibrary library(parts[0]);
        const auto result = library.save(QStringLiteral("Общий"), parts[1], false);
        std::fputs(result == HeaderLibrary::SaveResult::Saved    ? "saved\n"
                   : result == HeaderLibrary::SaveResult::Exists ? "exists\n"
                                                                 : "failed\n",
                   stdout);
        std::fflush(stdout);
        std::_Exit(0);
    }
    QTemporaryDir folder;
    for (int round = 0; round < 5; ++round) {
        QFile::remove(folder.filePath(QStringLiteral("Общий.txt")));
        QProcess first, second;
        for (auto [process, text] : {std::pair{&first, "первый"}, std::pair{&second, "второй"}}) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("PELMARK_LIBRARY_SAVE"),
                               folder.path() + QLatin1Char('|') + QString::fromUtf8(text));
            process->setProcessEnvironment(environment);
            process->start(QCoreApplication::applicationFilePath(),
                           {QStringLiteral(
                               "--gtest_filter=HeaderLibraryShared.TwoProgramsSavingAtOnceLoseNeitherText")});
        }
        ASSERT_TRUE(first.waitForFinished(60000) && second.waitForFinished(60000));
        // The last line each child says (gtest says its own before).
        const auto said = [](QProcess &process) {
            return QString::fromUtf8(process.readAllStandardOutput())
                .trimmed()
                .split(QLatin1Char('\n'))
                .constLast();
        };
        QStringList results{said(first), said(second)};
        results.sort();
        EXPECT_EQ(results, (QStringList{QStringLiteral("exists"), QStringLiteral("saved")}));
        const QByteArray saved = readAll(folder.filePath(QStringLiteral("Общий.txt")));
        EXPECT_TRUE(saved == QByteArray("первый") || saved == QByteArray("второй")) << saved.toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // nothing left beside
    }
}

} // namespace
