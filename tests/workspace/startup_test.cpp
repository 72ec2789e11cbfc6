// Start-up, settings and shutdown of the whole program.
#include "file_helpers.h"
#include "full_disk.h"
#include "geometry_settings.h"
#include "receipt_preview_window.h"
#include "settings_names.h"
#include "settings_store.h"
#include "workspace_fixture.h"

#include "twips.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace pelmark::workspace;

namespace {

int px(double twips)
{
    return pelmark::twipsToPixels(twips, QGuiApplication::primaryScreen()->logicalDotsPerInchX());
}

TEST_F(WorkspaceTest, FirstStartWithHelpOpensBothWindowsSideBySide)
{
    writeHelp();
    MainWindow &window = start();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pelmark"));
    EXPECT_TRUE(m_dialog.messages().isEmpty());
    ASSERT_EQ(captions(), (QStringList{QStringLiteral("Инструкции "), QStringLiteral("Ввод текста клише ")}));
    EXPECT_EQ(caption(window.activeDocument()), QStringLiteral("Ввод текста клише "));
    EXPECT_EQ(window.documents()[0]->textBox()->text(), QStringLiteral("Помощь"));
    EXPECT_EQ(window.documents()[1]->textBox()->text(), QString());

    const QRect first = window.documents()[0]->parentWidget()->geometry();
    const QRect second = window.documents()[1]->parentWidget()->geometry();
    EXPECT_EQ(first.top(), second.top());
    EXPECT_EQ(first.height(), window.mdiArea()->viewport()->height());
    EXPECT_LE(first.right(), second.left());

    const QRect frame = window.frameGeometry();
    EXPECT_EQ(frame.topLeft(), QPoint(px(1000), px(1000)));
    EXPECT_EQ(frame.size(), QSize(px(6500), px(6500)));
}

// A window manager maximises the window after it is shown: the start-up tiles follow to the area
// the documents really get, so no bottom or scroll bar is cut off. Once the user moved a
// document, a resize leaves them where they are.
TEST_F(WorkspaceTest, TheStartUpTilesFitTheFinalArea)
{
    writeHelp();
    MainWindow &window = start();
    window.resize(window.size() + QSize(300, 200)); // as the window manager's maximising does
    QApplication::processEvents();
    QApplication::processEvents();
    const QRect area = window.mdiArea()->viewport()->rect();
    const QRect first = window.documents()[0]->parentWidget()->geometry();
    const QRect second = window.documents()[1]->parentWidget()->geometry();
    EXPECT_EQ(first.height(), area.height());
    EXPECT_EQ(second.height(), area.height());
    EXPECT_EQ(first.left(), area.left());
    EXPECT_EQ(second.right(), area.right());

    window.documents()[0]->parentWidget()->move(20, 20);
    const QRect moved = window.documents()[0]->parentWidget()->geometry();
    window.resize(window.size() - QSize(100, 100));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(window.documents()[0]->parentWidget()->geometry(), moved);
}

TEST_F(WorkspaceTest, StartWithoutHelpShowsTheMessageAndOneEmptyWindow)
{
    start();
    EXPECT_EQ(m_dialog.messages(), QStringList{QStringLiteral("Не могу найти Help.rtf")});
    EXPECT_EQ(captions(), QStringList{QStringLiteral("Инструкции ")});
    EXPECT_EQ(activeBox().text(), QString());
}

struct StoredGeometry {
    const char *what;
    QString left, top, width, height;
    QRect expectedTwips;
};

TEST_F(WorkspaceTest, StoredGeometryIsRestoredWithDefaultsForBadValues)
{
    const StoredGeometry cases[] = {
        {"stored values", "1500", "750", "9000", "7500", {1500, 750, 9000, 7500}},
        {"not numbers take the defaults", "left", "", "1e400", "7500", {1000, 1000, 6500, 7500}},
    };
    for (const StoredGeometry &c : cases) {
        SCOPED_TRACE(c.what);
        m_settings->beginGroup(QStringLiteral("Settings"));
        m_settings->setValue(QStringLiteral("MainLeft"), c.left);
        m_settings->setValue(QStringLiteral("MainTop"), c.top);
        m_settings->setValue(QStringLiteral("MainWidth"), c.width);
        m_settings->setValue(QStringLiteral("MainHeight"), c.height);
        m_settings->endGroup();
        MainWindow &window = start();
        const QRect t = c.expectedTwips;
        EXPECT_EQ(window.frameGeometry(), QRect(px(t.left()), px(t.top()), px(t.width()), px(t.height())));
        m_window.reset();
        m_dialog.shown.clear();
    }
}

TEST_F(WorkspaceTest, WindowOutsideEveryScreenComesBackOntoThePrimary)
{
    m_settings->setValue(QStringLiteral("Settings/MainLeft"), QStringLiteral("-900000"));
    m_settings->setValue(QStringLiteral("Settings/MainTop"), QStringLiteral("900000"));
    m_settings->setValue(QStringLiteral("Settings/MainWidth"), QStringLiteral("600000"));
    MainWindow &window = start();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.frameGeometry())) << window.frameGeometry().width();
    // What was brought onto the screen is what the next start finds.
    trigger("mnuFileExit");
    EXPECT_EQ(px(m_settings->value(QStringLiteral("Settings/MainWidth")).toString().toDouble()),
              area.width());
    EXPECT_EQ(px(m_settings->value(QStringLiteral("Settings/MainTop")).toString().toDouble()),
              area.bottom() + 1 - window.frameGeometry().height());
}

// Stored geometry on the screens of the next start: kept where it fits, else brought whole onto
// the nearest screen.
TEST(ScreenPlacement, WindowsComeWhollyOntoTheNearestScreen)
{
    const QRect laptop(0, 0, 1366, 728); // 1366×768 less a 40-pixel panel
    const QRect fullHd(0, 0, 1920, 1040);
    const QRect right(1920, 0, 1280, 984); // a second monitor to the right
    const struct {
        const char *what;
        QRect frame;
        QList<QRect> areas;
        QRect expected;
    } cases[] = {
        {"fits: exactly where it was", {67, 67, 433, 433}, {laptop}, {67, 67, 433, 433}},
        {"stored maximised, a frame larger than the screen",
         {-1, -3, 1368, 774},
         {laptop},
         {0, 0, 1366, 728}},
        {"from a monitor no longer there", {2200, 100, 800, 600}, {fullHd}, {1120, 100, 800, 600}},
        {"on the second monitor", {2200, 100, 800, 600}, {fullHd, right}, {2200, 100, 800, 600}},
        {"across two monitors goes onto the one it covers most",
         {1700, 50, 600, 400},
         {fullHd, right},
         {1920, 50, 600, 400}},
        {"mostly on the first monitor", {1500, 50, 600, 400}, {fullHd, right}, {1320, 50, 600, 400}},
        {"nonsense: huge and far away", {-900000, 900000, 40000, 40000}, {laptop}, {0, 0, 1366, 728}},
        {"off the bottom edge", {100, 600, 500, 400}, {laptop}, {100, 328, 500, 400}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed = placedOnScreens(c.frame, c.areas);
        EXPECT_EQ(placed, c.expected);
    }
}

// The input and preview windows open beside the main window and each other, on its screen,
// wherever the screen has room.
// Cascaded or new, a document window shows at least its title bar and a few lines of text
// wherever the area has room for that, and lies within the area.
TEST(ScreenPlacement, DocumentWindowsKeepRoomForTheirText)
{
    const QSize minimum(200, 150);
    const struct {
        const char *what;
        QRect area;
        int count;
        bool roomToStep;
    } cases[] = {
        {"a default main window", {0, 0, 425, 330}, 8, true},
        {"a large area", {0, 0, 1300, 900}, 30, true},
        {"an area smaller than the minimum", {0, 0, 150, 100}, 3, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<QRect> frames = cascadedFrames(c.area, c.count, 22, minimum);
        ASSERT_EQ(frames.size(), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_TRUE(c.area.contains(frames[i])) << i;
            EXPECT_GE(frames[i].height(), std::min(minimum.height(), c.area.height())) << i;
            EXPECT_GE(frames[i].width(), std::min(minimum.width(), c.area.width())) << i;
        }
        EXPECT_EQ(frames[0].topLeft() != frames[1].topLeft(), c.roomToStep);
        const QRect fitted =
            fittedInArea({c.area.width() - 50, c.area.height() - 20, 400, 267}, c.area, minimum);
        EXPECT_TRUE(c.area.contains(fitted));
        EXPECT_GE(fitted.height(), std::min(minimum.height(), c.area.height()));
    }
    const QList<QRect> tiles = tiledFrames({0, 0, 300, 200}, 3, true);
    EXPECT_EQ(tiles, (QList<QRect>{{0, 0, 100, 200}, {100, 0, 100, 200}, {200, 0, 100, 200}}));
}

TEST(ScreenPlacement, NewWindowsOpenBesideTheMainWindowWithoutCoveringIt)
{
    const QRect main(67, 67, 433, 433);
    const QSize input(340, 300);
    const QSize preview(300, 420);
    const struct {
        const char *what;
        QRect area;
        QRect anchor;
        QSize size;
        QList<QRect> taken;
        QRect expected;
    } cases[] = {
        {"input right of the main window", {0, 0, 1920, 1040}, main, input, {main}, {500, 67, 340, 300}},
        {"preview right of the input window",
         {0, 0, 1920, 1040},
         {500, 67, 340, 300},
         preview,
         {main, {500, 67, 340, 300}},
         {840, 67, 300, 420}},
        {"no room to the right: left of it",
         {0, 0, 1366, 728},
         {900, 100, 433, 433},
         input,
         {{900, 100, 433, 433}},
         {560, 100, 340, 300}},
        {"a small screen has room below", {0, 0, 800, 1000}, main, input, {main}, {67, 500, 340, 300}},
        {"no room anywhere: as near as the screen allows",
         {0, 0, 800, 600},
         main,
         input,
         {main},
         {460, 67, 340, 300}},
        {"on the second monitor",
         {1920, 0, 1280, 984},
         {2000, 100, 433, 433},
         input,
         {{2000, 100, 433, 433}},
         {2433, 100, 340, 300}},
        // A maximized main window covers the screen: the input window goes to its top right
        // corner, wholly on the screen, and the preview beside it, never over it.
        {"input over a maximized main window",
         {0, 0, 1366, 728},
         {0, 0, 1366, 728},
         input,
         {{0, 0, 1366, 728}},
         {1026, 0, 340, 300}},
        {"preview beside the input over a maximized main window",
         {0, 0, 1366, 728},
         {1026, 0, 340, 300},
         preview,
         {{0, 0, 1366, 728}, {1026, 0, 340, 300}},
         {726, 0, 300, 420}},
        // The library, large, after both: no corner is clear of them, so it goes where it covers
        // least of them and neither wholly.
        {"the library beside both over a maximized main window",
         {0, 0, 1366, 728},
         {0, 0, 1366, 728},
         {760, 460},
         {{0, 0, 1366, 728}, {1043, 0, 323, 217}, {743, 0, 300, 420}},
         {0, 268, 760, 460}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placedBeside(c.anchor, c.size, c.area, c.taken), c.expected);
    }
}

TEST_F(WorkspaceTest, InputAndPreviewWindowsOpenOnTheMainWindowsScreen)
{
    writeHelp();
    MainWindow &window = start();
    trigger("mnuOpenClish");
    trigger("mnuPreview");
    const QRect area = window.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.clicheWindow().frameGeometry()));
    ASSERT_NE(window.existingPreviewWindow(), nullptr);
    EXPECT_TRUE(area.contains(window.existingPreviewWindow()->frameGeometry()));
}

// Over a maximized main window the two windows open wholly on the screen, side by side.
TEST_F(WorkspaceTest, OverAMaximizedMainWindowTheToolWindowsDoNotCoverEachOther)
{
    writeHelp();
    MainWindow &window = start();
    window.showMaximized();
    QApplication::processEvents();
    trigger("mnuOpenClish");
    trigger("mnuPreview");
    const QRect area = window.screen()->availableGeometry();
    const QRect input = window.clicheWindow().frameGeometry();
    ASSERT_NE(window.existingPreviewWindow(), nullptr);
    const QRect preview = window.existingPreviewWindow()->frameGeometry();
    EXPECT_TRUE(area.contains(input));
    EXPECT_TRUE(area.contains(preview));
    // Where the screen has room for both (not on the offscreen screen at QT_SCALE_FACTOR=2).
    const bool room =
        input.width() + preview.width() <= area.width() || input.height() + preview.height() <= area.height();
    EXPECT_EQ(input.intersects(preview), !room);
}

#ifndef Q_OS_WIN
// A settings file that is no file is left alone: not read (a pipe would hang the start), not
// written (a link to a device would have it replaced), and the defaults are used. A regular file
// Pelmark cannot use is moved aside and a fresh one written; what is written back holds only
// Pelmark's own values and never outgrows what is read.
TEST(UserSettings, OnlyASmallRegularFileIsReadOrWritten)
{
    QTemporaryDir home;
    const QString path = userSettingsPath(); // the tests' own configuration folder
    const QString aside = path + QStringLiteral(".bad");
    QDir(QFileInfo(path).path()).removeRecursively(); // a first start makes the folder
    {
        UserSettings first(path);
        first.settings().setValue(QStringLiteral("Settings/MainTop"), QStringLiteral("750"));
        QString error;
        EXPECT_TRUE(first.save(&error)) << error.toStdString();
        EXPECT_TRUE(QFileInfo(path).isFile());
    }
    QFile::remove(path);
    {
        QSettings real(kSettingsOrganization, kSettingsApplication);
        EXPECT_EQ(real.fileName(), path); // the path checked is the one Qt uses
    }
    QByteArray noise(60 * 1024, 0);
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    enum class Then { LeftAlone, Written, MovedAsideAndWritten };
    const struct {
        const char *what;
        std::function<void()> make;
        Then then;
        QString keptLeft; // MainLeft read from the file
    } cases[] = {
        {"absent", [] {}, Then::Written, {}},
        {"a small file", [&] { writeAll(path, "[Settings]\nMainLeft=1500\n"); }, Then::Written, "1500"},
        {"a pipe",
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         Then::LeftAlone,
         {}},
        {"a link to a device",
         [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); },
         Then::LeftAlone,
         {}},
        {"a dangling link",
         [&] { ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("gone")), path)); },
         Then::LeftAlone,
         {}},
        {"too large",
         [&] {
             writeAll(path, "[Settings]\nMainLeft=1500\n");
             ASSERT_TRUE(QFile::resize(path, kMaxSettingsBytes + 1));
         },
         Then::MovedAsideAndWritten,
         {}},
        {"random bytes", [&] { writeAll(path, noise); }, Then::Written, {}},
        {"a huge value and others' keys",
         [&] {
             writeAll(path, "[Settings]\nMainLeft=1500\nPreviewModel=" + QByteArray(40000, 'x') +
                                "\n[Other]\nkey=" + QByteArray(20000, 'y') + "\n");
         },
         Then::Written, "1500"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        QFile::remove(aside);
        c.make();
        const QFileInfo before(path);
        const QByteArray original = before.isFile() && !before.isSymLink() ? readAll(path) : QByteArray();
        {
            UserSettings store(path);
            EXPECT_EQ(store.settings().value(QStringLiteral("Settings/MainLeft")).toString(), c.keptLeft);
            store.settings().setValue(QStringLiteral("Settings/MainTop"), QStringLiteral("750"));
            QString error;
            EXPECT_TRUE(store.save(&error)) << error.toStdString();
        }
        const QFileInfo after(path);
        if (c.then == Then::LeftAlone) {
            EXPECT_EQ(after.isSymLink(), before.isSymLink());
            EXPECT_EQ(after.size(), before.size());
            continue;
        }
        EXPECT_EQ(QFileInfo::exists(aside), c.then == Then::MovedAsideAndWritten);
        if (c.then == Then::MovedAsideAndWritten) {
            EXPECT_EQ(readAll(aside), original);
        }
        EXPECT_TRUE(after.isFile());
        EXPECT_LE(after.size(), 1024);
        const QSettings written(path, QSettings::IniFormat);
        EXPECT_EQ(written.value(QStringLiteral("Settings/MainTop")).toString(), QStringLiteral("750"));
        EXPECT_EQ(written.value(QStringLiteral("Settings/MainLeft")).toString(), c.keptLeft);
    }
    QFile::remove(path);
    QFile::remove(aside);
}

// On a full disk the settings file stays as it was and the save says why.
TEST(UserSettings, AFullDiskKeepsTheOldFile)
{
    FullDisk disk;
    if (!disk.available())
        GTEST_SKIP() << "a tmpfs can be mounted only by the administrator";
    const QByteArray old = "[Settings]\nMainLeft=1500\n";
    ASSERT_TRUE(disk.put(QStringLiteral("Pelmark.conf"), old));
    UserSettings store(disk.path(QStringLiteral("Pelmark.conf")));
    store.settings().setValue(QStringLiteral("Settings/MainTop"), QStringLiteral("750"));
    disk.fill();
    QString error;
    EXPECT_FALSE(store.save(&error));
    EXPECT_EQ(error, QStringLiteral("на диске не хватает места"));
    EXPECT_EQ(readAll(disk.path(QStringLiteral("Pelmark.conf"))), old);
    EXPECT_EQ(disk.files(), QStringList{QStringLiteral("Pelmark.conf")});
}
#endif

TEST_F(WorkspaceTest, ClosingStoresTheGeometryButNotWhenMinimized)
{
    MainWindow &window = start();
    window.move(px(2000), px(3000));
    window.resize(QSize(px(7000), px(5000)) - (window.frameGeometry().size() - window.size()));
    trigger("mnuOpenClish");
    trigger("mnuFileExit");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.existingClicheWindow(), nullptr);
    EXPECT_TRUE(window.documents().isEmpty());
    // Stored in twips as the window reports them, which is whole pixels.
    const auto stored = [this](const char *key) {
        return px(m_settings->value(QStringLiteral("Settings/") + QLatin1String(key)).toString().toDouble());
    };
    EXPECT_EQ(stored("MainLeft"), px(2000));
    EXPECT_EQ(stored("MainTop"), px(3000));
    EXPECT_EQ(stored("MainWidth"), px(7000));
    EXPECT_EQ(stored("MainHeight"), px(5000));
    m_window.reset();

    MainWindow &again = start();
    EXPECT_EQ(again.frameGeometry().topLeft(), QPoint(px(2000), px(3000)));
    again.move(px(100), px(100));
    again.showMinimized();
    again.close();
    EXPECT_EQ(stored("MainLeft"), px(2000));
}

} // namespace

namespace {

TEST(CommandLine, FilesAreThePositionalArgumentsAndDoubleDashEndsTheOptions)
{
    QCommandLineParser parser;
    pelmark::workspace::describeCommandLine(parser);
    ASSERT_TRUE(parser.parse({QStringLiteral("pelmark"), QStringLiteral("a.rtf"), QStringLiteral("--"),
                              QStringLiteral("--help"), QStringLiteral("-v")}));
    EXPECT_EQ(parser.positionalArguments(),
              (QStringList{QStringLiteral("a.rtf"), QStringLiteral("--help"), QStringLiteral("-v")}));
    EXPECT_FALSE(parser.isSet(QStringLiteral("help")));

    QCommandLineParser asked;
    pelmark::workspace::describeCommandLine(asked);
    ASSERT_TRUE(asked.parse({QStringLiteral("pelmark"), QStringLiteral("--version")}));
    EXPECT_TRUE(asked.isSet(QStringLiteral("version")));
    EXPECT_TRUE(asked.positionalArguments().isEmpty());
}

} // namespace
