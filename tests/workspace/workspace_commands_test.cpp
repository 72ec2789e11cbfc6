// The command handlers and the command table on their own, against a small workspace of real
// document windows, without the main window.
#include "cliche_input_window.h"
#include "command_table.h"
#include "document_window.h"
#include "rich_text_box.h"
#include "scripted_dialog.h"
#include "workspace.h"
#include "workspace_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPrinter>
#include <QTextCursor>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

using namespace pelmark::workspace;

namespace {

// A Workspace kept in a plain vector of document windows, where the newest one counts as active.
// Showing windows does nothing, and arranging, the toolbar and exit are only recorded in public
// fields, so the tests can check what the command handlers asked for.
class SmallWorkspace final : public Workspace {
public:
    DocumentWindow *activeDocument() const override
    {
        // With no document this gives null, and the command handlers have to cope with that; the
        // formatting test starts out this way.
        return m_documents.empty() ? nullptr : m_documents.back().get();
    }
    DocumentWindow *newNumberedDocument() override
    {
        m_documents.push_back(std::make_unique<DocumentWindow>());
        return m_documents.back().get();
    }
    bool loadFile(DocumentWindow &document, const QString &path) override
    {
        return document.textBox()->loadFile(path);
    }
    bool loadHelp(DocumentWindow &) override { return false; }
    CommonDialog &dialog() const override { return m_dialog; }
    QPrinter &printer() override { return m_printer; }
    QString searchWord() const override { return m_searchWord; }
    void setSearchWord(const QString &word) override { m_searchWord = word; }
    bool isPressed(Command command) const override
    {
        // The count check keeps at() from throwing for a command that was never set, so such a
        // command reads as not pressed.
        return m_pressed.count(command) && m_pressed.at(command);
    }
    void setPressed(Command command, bool pressed) override { m_pressed[command] = pressed; }
    void updateFormatButtons() override
    {
        // selBold gives an optional that is empty for a mixed selection; comparing it with true
        // releases the button both for plain text and for a mixed selection.
        setPressed(Command::Bold, activeDocument()->textBox()->selBold() == true);
    }
    pelmark::input::ClicheInputWindow &clicheWindow() override { return m_cliche; }
    void showClicheWindow() override {}
    void showPreviewWindow() override {}
    void showLibrary() override {}
    void showModels() override {}
    QTextEdit *focusedTextBox() const override { return nullptr; }
    // Both clipboard methods use the real application clipboard, so tests that use them share it
    // with anything else in the process.
    const QMimeData *clipboardData() const override { return QApplication::clipboard()->mimeData(); }
    void setClipboardData(QMimeData *mime) override { QApplication::clipboard()->setMimeData(mime); }
    // Each request is appended in order, so a test can compare the whole sequence of arrangements.
    void arrange(Arrangement arrangement) override { arrangements.push_back(arrangement); }
    void setToolBarVisible(bool visible) override { toolBarVisible = visible; }
    void exit() override { exited = true; }

    std::vector<Arrangement> arrangements;
    bool toolBarVisible = true;
    bool exited = false;
    // It is mutable because dialog() is const but returns a non-const reference; answers queued in
    // promptAnswers are handed out to the handler's prompts.
    mutable ScriptedDialog m_dialog;

private:
    std::vector<std::unique_ptr<DocumentWindow>> m_documents;
    QPrinter m_printer;
    QString m_searchWord;
    std::map<Command, bool> m_pressed;
    pelmark::input::ClicheInputWindow m_cliche;
};

// The word is stored as typed, "МИР", yet it matches the lowercase and mixed-case words. In "мир
// Мир мир" find selects the match at 0, and each findNext starts after the current match: 4, then
// 8, each 3 characters long.
TEST(WorkspaceCommands, FindStoresTheWordAndFindNextMovesOnFromTheMatch)
{
    SmallWorkspace workspace;
    WorkspaceCommands commands(workspace);
    workspace.newNumberedDocument()->textBox()->setText(QStringLiteral("мир Мир мир"));
    workspace.m_dialog.promptAnswers.push_back(QStringLiteral("МИР"));
    commands.find();
    EXPECT_EQ(workspace.searchWord(), QStringLiteral("МИР"));
    pelmark::richtext::RichTextBox &box = *workspace.activeDocument()->textBox();
    EXPECT_EQ(box.selStart(), 0);
    commands.findNext();
    EXPECT_EQ(box.selStart(), 4);
    commands.findNext();
    EXPECT_EQ(box.selStart(), 8);
    EXPECT_EQ(box.selLength(), 3);
}

// With no document at all, bold and alignCenter still release all four buttons, not only the ones
// they would set.
TEST(WorkspaceCommands, FormattingWithoutADocumentReleasesItsButtons)
{
    SmallWorkspace workspace;
    WorkspaceCommands commands(workspace);
    for (Command command : {Command::Bold, Command::AlignLeft, Command::AlignCenter, Command::AlignRight})
        workspace.setPressed(command, true);
    commands.bold();
    commands.alignCenter();
    for (Command command : {Command::Bold, Command::AlignLeft, Command::AlignCenter, Command::AlignRight})
        EXPECT_FALSE(workspace.isPressed(command)) << int(command);

    workspace.newNumberedDocument()->textBox()->setText(QStringLiteral("жирный"));
    workspace.activeDocument()->textBox()->selectAll();
    commands.bold();
    EXPECT_EQ(workspace.activeDocument()->textBox()->selBold(), true);
    EXPECT_TRUE(workspace.isPressed(Command::Bold));
}

// A half-formatted selection has no single state; its button sets the format for all of it, as
// word processors do, and a second press clears it again.
TEST(WorkspaceCommands, FormatButtonsOnAMixedSelectionSetItForAll)
{
    using Box = pelmark::richtext::RichTextBox;
    // The command to press, the box's setter, and its getter as member pointers. The getter gives
    // nullopt when the selection is mixed.
    struct Case {
        const char *name;
        void (WorkspaceCommands::*press)();
        void (Box::*set)(bool);
        std::optional<bool> (Box::*get)() const;
    };
    const Case cases[] = {
        {"bold", &WorkspaceCommands::bold, &Box::setSelBold, &Box::selBold},
        {"italic", &WorkspaceCommands::italic, &Box::setSelItalic, &Box::selItalic},
        {"underline", &WorkspaceCommands::underline, &Box::setSelUnderline, &Box::selUnderline},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SmallWorkspace workspace;
        WorkspaceCommands commands(workspace);
        Box &box = *workspace.newNumberedDocument()->textBox();
        box.setText(QStringLiteral("половина целого"));
        box.setSelStart(0);
        QTextCursor half = box.textCursor();
        // Only the first 8 characters, "половина", get the format, so selecting everything
        // afterwards reads as mixed.
        half.setPosition(8, QTextCursor::KeepAnchor);
        box.setTextCursor(half);
        (box.*c.set)(true);
        box.selectAll();
        ASSERT_EQ((box.*c.get)(), std::nullopt);
        (commands.*c.press)();
        EXPECT_EQ((box.*c.get)(), true);
        (commands.*c.press)();
        EXPECT_EQ((box.*c.get)(), false);
    }
}

TEST(WorkspaceCommands, WindowCommandsReachTheWorkspace)
{
    SmallWorkspace workspace;
    WorkspaceCommands commands(workspace);
    commands.tileVertically();
    commands.cascade();
    EXPECT_EQ(workspace.arrangements,
              (std::vector{Workspace::Arrangement::TileVertical, Workspace::Arrangement::Cascade}));
    // The toolbar follows the button's state, so releasing the button first means
    // showOrHideToolBar should hide the toolbar.
    workspace.setPressed(Command::ViewToolbar, false);
    commands.showOrHideToolBar();
    EXPECT_FALSE(workspace.toolBarVisible);
    commands.exit();
    EXPECT_TRUE(workspace.exited);
}

// Every command has a place to be chosen from, and no two actions or buttons share a name.
TEST(CommandTable, EveryCommandIsPlacedAndNamedOnce)
{
    // placed holds every command that can be reached from a menu or the toolbar. names is shared
    // by menu, entry and command object names, so a clash between any two of them makes insert
    // fail.
    std::set<Command> placed;
    std::set<std::string> names;
    for (const MenuLayout &menu : menuBarLayout()) {
        EXPECT_TRUE(names.insert(menu.objectName).second) << menu.objectName;
        for (const MenuEntry &entry : menu.entries) {
            // An action may appear in only one menu. Other entry kinds carry their own object name
            // instead of a command.
            if (entry.kind == MenuEntry::Kind::Action)
                EXPECT_TRUE(placed.insert(entry.command).second) << commandSpec(entry.command).objectName;
            else
                EXPECT_TRUE(names.insert(entry.objectName).second) << entry.objectName;
        }
    }
    for (const std::optional<Command> &entry : toolBarLayout()) {
        // Empty toolbar entries are skipped. A command may sit both on the toolbar and in a menu,
        // so the insert result is not checked here, but every toolbar command needs a toolKey.
        if (entry) {
            placed.insert(*entry);
            EXPECT_NE(commandSpec(*entry).toolKey, nullptr) << commandSpec(*entry).objectName;
        }
    }
    // Each row of the table must be placed somewhere, have a handler, and have an object name that
    // no menu or entry already uses.
    for (const CommandSpec &row : commandTable()) {
        EXPECT_TRUE(placed.count(row.command)) << row.objectName;
        EXPECT_NE(row.handler, nullptr) << row.objectName;
        EXPECT_TRUE(names.insert(row.objectName).second) << row.objectName;
    }
}

} // namespace
