// The menu bar and the toolbar as users see them.
#include "workspace_fixture.h"

#include "model_registry.h"
#include "toolbar_icons.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>

using namespace pelmark::workspace;

namespace {

// One menu's items: objectName, caption ("-" for a separator) and shortcut.
// A caption as the menu shows it: the mnemonic's marker is an underline, not a character.
QString shown(const QAction &action)
{
    // Drops every '&' so the caption compares as the menu draws it: "&Файл" becomes "Файл".
    return QString(action.text()).remove(QLatin1Char('&'));
}

// Gives one entry per action, "objectName|caption|shortcut", with "-" as a separator's caption and
// no third part when there is no shortcut; Save gives "mnuFileSave|Сохранить|Ctrl+S" and a
// separator gives "mnuFileBar0|-".
QStringList describe(const QMenu &menu)
{
    QStringList out;
    for (QAction *action : menu.actions()) {
        // An action that opens a submenu and has no name of its own is named by that submenu, so a
        // group in the model menu is listed under its submenu's objectName.
        QString text = action->objectName().isEmpty() && action->menu() ? action->menu()->objectName()
                                                                        : action->objectName();
        text += QLatin1Char('|') + (action->isSeparator() ? QStringLiteral("-") : shown(*action));
        if (!action->shortcut().isEmpty())
            text += QLatin1Char('|') + action->shortcut().toString();
        out << text;
    }
    return out;
}

// Checks the bar's menus in order, then every item of each menu in order with separators included,
// then the toolbar item's check state.
TEST_F(WorkspaceTest, MenuBarHoldsItsMenusAndItemsInOrder)
{
    start();
    QStringList menus;
    for (QAction *action : main().menuBar()->actions())
        menus << action->menu()->objectName() + QLatin1Char('|') + shown(*action);
    EXPECT_EQ(menus, (QStringList{"mnuFile|Файл", "mnuEdit|Правка", "mnuView|Вид", "mnuTools|Pelmark",
                                  "mnuWindow|Окна", "mnuHelp|Помощь"}));

    // The describe() output expected for each menu, keyed by the menu's objectName; separators
    // carry their own names, so a separator that moves fails the comparison.
    const std::pair<const char *, QStringList> expected[] = {
        {"mnuFile",
         {"mnuFileNew|Создать|Ctrl+N", "mnuFileOpen|Открыть|Ctrl+O", "mnuFileBar0|-",
          "mnuFileSave|Сохранить|Ctrl+S", "mnuFileSaveAs|Сохранить как|Ctrl+Shift+S", "mnuFileBar2|-",
          "mnuFilePageSetup|Параметры страницы", "mnuFont|Шрифт", "mnuFilePrint|Печать|Ctrl+P",
          "mnuFileBar3|-", "mnuFileExit|Выход"}},
        {"mnuEdit",
         {"mnuEditCut|Вырезать|Ctrl+X", "mnuEditCopy|Копировать|Ctrl+C", "mnuEditPaste|Вставить|Ctrl+V",
          "mnuEditBar0|-", "mnuEditUndo|Отменить|Ctrl+Z", "mnuEditRedo|Повторить|Ctrl+Y",
          "mnuEditSelectAll|Выделить всё|Ctrl+A"}},
        {"mnuView", {"mnuViewToolbar|Панель инструментов"}},
        {"mnuTools",
         {"mnuOpenClish|Открыть окно ввода клише|F2", "mnuKKMSelect|Выбор модели ККМ",
          "mnuPreview|Предпросмотр чека|F5", "mnuLibrary|Библиотека клише…|Ctrl+L", "mnuModels|Модели ККМ…"}},
        {"mnuWindow",
         {"mnuWindowNewWindow|Новое", "mnuWindowBar0|-", "mnuWindowCascade|Каскадом",
          "mnuWindowTileHorizontal|Горизонтально", "mnuWindowTileVertical|Вертикально"}},
        {"mnuHelp",
         {"mnuHelpContents|Открыть помощь|F1", "mnuFind|Найти|F3", "mnuFindNext|Найти следующее|F4",
          "mnuHelpBar0|-", "mnuHelpAbout|Описание"}},
    };
    for (const auto &[name, items] : expected) {
        SCOPED_TRACE(name);
        const QMenu *menu = main().findChild<QMenu *>(QLatin1String(name));
        ASSERT_NE(menu, nullptr);
        QStringList actual = describe(*menu);
        // mid(0, 5) returns the whole list when it has fewer than five entries, so a missing item
        // shows up as a plain mismatch.
        if (QLatin1String(name) == QLatin1String("mnuWindow"))
            actual = actual.mid(0, 5); // then the list of open windows
        EXPECT_EQ(actual, items);
    }
    // The toolbar is shown on start, so its View item begins checked.
    EXPECT_TRUE(action("mnuViewToolbar")->isChecked());
}

// The keyboard reaches every menu and item: each has a mnemonic no other in its menu has.
TEST_F(WorkspaceTest, MenusAndTheirItemsHaveDistinctMnemonics)
{
    start();
    // For each visible item other than a separator, the key is the lowercased character after the
    // first '&'; the keys within one list must all differ, so two captions both marked on "ф"
    // would fail.
    const auto mnemonics = [](const QList<QAction *> &actions) {
        QStringList keys;
        for (const QAction *action : actions) {
            // Hidden items cannot be reached from the keyboard and separators have no text, so
            // neither needs a key.
            if (action->isSeparator() || !action->isVisible())
                continue;
            const qsizetype marker = action->text().indexOf(QLatin1Char('&'));
            EXPECT_GE(marker, 0) << action->text().toStdString();
            if (marker >= 0)
                keys << action->text().mid(marker + 1, 1).toLower();
        }
        // Duplicate keys collapse in the set, so a set smaller than the list means two items share
        // a key; the message lists all the keys.
        EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size())
            << keys.join(',').toStdString();
    };
    mnemonics(main().menuBar()->actions());
    for (QAction *menu : main().menuBar()->actions()) {
        SCOPED_TRACE(menu->menu()->objectName().toStdString());
        mnemonics(menu->menu()->actions());
    }
}

// Checks the model menu's groups in order and two of the groups item by item, then that each
// catalogue model has an action.
TEST_F(WorkspaceTest, ModelMenuHoldsTheTwentySixModelsInTheirSubmenus)
{
    start();
    const QMenu *models = main().findChild<QMenu *>(QStringLiteral("mnuKKMSelect"));
    ASSERT_NE(models, nullptr);
    EXPECT_EQ(describe(*models),
              (QStringList{"mnuAMC|АМС", "mnuAstra|Астра", "mnuLadogaFK|Ладога Ф/К", "mnuMerqury|Меркурий",
                           "mnuMicro|Микро", "mnuMinica|Миника", "mnuOKA|Ока", "mnuOrion100k|Орион-100К",
                           "mnuSamsung|Самсунг", "mnuShtrih|Штрих", "mnuEKR|ЭКР", "mnuWab04RK|Wab 04RK"}));
    EXPECT_EQ(describe(*main().findChild<QMenu *>(QStringLiteral("mnuAMC"))),
              (QStringList{"mnuAMC100k|АМС-100К", "mnuAMC100Fv17|АМС-100Фв17", "mnuAMC100F|АМС-100Ф",
                           "mnuAMC200F|АМС-200Ф", "mnuAMC100MK|АМС-100МК", "mnuAMCmin100K|АМС-мини 100К"}));
    EXPECT_EQ(describe(*main().findChild<QMenu *>(QStringLiteral("mnuShtrih"))),
              (QStringList{"mnuShtrihmK|Штрих-мини-К", "mnuElvesmK|Эвес-микро-К"}));
    // Every model in the catalogue, grouped or not, must be found by the fixture's action lookup
    // under its id; the message names any model that is missing.
    for (const pelmark::Model &model : pelmark::modelCatalogue())
        EXPECT_NE(action(model.id.data()), nullptr) << model.id;
}

TEST_F(WorkspaceTest, ToolbarHasItsButtonsInOrderWithWordsForTooltips)
{
    start();
    QToolBar &toolBar = *main().toolBar();
    // A button is keyed by the objectName of the widget the toolbar made for it, because the
    // action itself carries the menu item's name.
    const auto keyOf = [&toolBar](QAction *action) { return toolBar.widgetForAction(action)->objectName(); };
    QStringList entries;
    for (QAction *action : toolBar.actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : keyOf(action) + "|" + action->toolTip());
    EXPECT_EQ(entries,
              (QStringList{"New|Создать", "Open|Открыть", "Save|Сохранить", "-", "Print|Печать", "-",
                           "Cut|Вырезать", "Copy|Копировать", "Paste|Вставить", "-", "Bold|Полужирный",
                           "Italic|Курсив", "Underline|Подчёркнутый", "-", "Align Left|По левому краю",
                           "Center|По центру", "Align Right|По правому краю"}));
    EXPECT_EQ(toolBar.objectName(), QStringLiteral("tbToolBar"));
    // A command on the menu and the toolbar is one action: the menu item's.
    EXPECT_EQ(button("New"), action("mnuFileNew"));
    EXPECT_EQ(button("Paste"), action("mnuEditPaste"));
    for (QAction *button : toolBar.actions()) {
        if (!button->isSeparator()) {
            const QString key = keyOf(button);
            // QIcon::actualSize returns at most the size asked for and an invalid size for a null
            // icon, so getting 16×16 back means the icon fills a toolbar-sized button.
            EXPECT_EQ(button->icon().actualSize(QSize(16, 16)), QSize(16, 16)) << key.toStdString();
            // Without an icon theme the button still needs a picture of its own.
            EXPECT_TRUE(pelmark::workspace::hasDrawnPicture(key.toLatin1().constData())) << key.toStdString();
        }
    }
    // The alignment buttons are one group: pressing one releases the others.
    QAction *left = button("Align Left");
    QAction *centre = button("Center");
    // This is an ASSERT because two null groups would otherwise compare equal and pass.
    ASSERT_NE(left->actionGroup(), nullptr);
    EXPECT_EQ(left->actionGroup(), centre->actionGroup());
    EXPECT_EQ(left->actionGroup(), button("Align Right")->actionGroup());
}

TEST_F(WorkspaceTest, ToolbarCommandShowsAndHidesTheToolbar)
{
    start();
    // isVisible stays false while the window is hidden, so the window is shown before the
    // toolbar's visibility is checked.
    main().show();
    // The first trigger unchecks the item and hides the toolbar; the second restores both.
    trigger("mnuViewToolbar");
    EXPECT_FALSE(action("mnuViewToolbar")->isChecked());
    EXPECT_FALSE(main().toolBar()->isVisible());
    trigger("mnuViewToolbar");
    EXPECT_TRUE(action("mnuViewToolbar")->isChecked());
    EXPECT_TRUE(main().toolBar()->isVisible());
}

} // namespace
