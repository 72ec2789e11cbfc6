/*
 * Holds the constant tables every command, menu and toolbar is built from. There is one
 * CommandSpec row per Command, in enum order, and a compile-time check rejects the build when that
 * order or a row's required texts are off. The menus are arrays of MenuEntry, which name commands
 * rather than repeat their rows; the menu bar lists those menus, and the toolbar is a list of
 * commands with empty entries as separators. The four accessors at the end hand out spans over
 * these static arrays, and commandSpec finds a row by the enum's number alone.
 */
#include "command_table.h"

#include "workspace_commands.h"

#include <algorithm>
#include <array>

namespace pelmark::workspace {
namespace {

using C = Command;
using W = WorkspaceCommands;
// Short aliases keep the group column of the table narrow; only the three alignment rows use
// kAlign, so only they form a group.
constexpr ButtonGroup kNone = ButtonGroup::None;
constexpr ButtonGroup kAlign = ButtonGroup::Alignment;

// clang-format off
constexpr auto kCommands = std::to_array<CommandSpec>({
//   command                   objectName                 caption                      shortcut  toolKey        tooltip  theme icon               check  on     group   handler
    {C::FileNew,              "mnuFileNew",              u"Создать",                  "Ctrl+N", "New",         u"Создать", "document-new",          false, false, kNone,  &W::newDocument},
    {C::FileOpen,             "mnuFileOpen",             u"Открыть",                  "Ctrl+O", "Open",        u"Открыть", "document-open",         false, false, kNone,  &W::open},
    {C::FileSave,             "mnuFileSave",             u"Сохранить",                "Ctrl+S", "Save",        u"Сохранить", "document-save",         false, false, kNone,  &W::save},
    {C::FileSaveAs,           "mnuFileSaveAs",           u"Сохранить как",            "Ctrl+Shift+S", nullptr,       nullptr, nullptr,                false, false, kNone,  &W::saveAs},
    {C::FilePageSetup,        "mnuFilePageSetup",        u"Параметры страницы",       nullptr,  nullptr,       nullptr, nullptr,                false, false, kNone,  &W::pageSetup},
    {C::Font,                 "mnuFont",                 u"Шрифт",                    nullptr,  nullptr,       nullptr, nullptr,                false, false, kNone,  &W::font},
    {C::FilePrint,            "mnuFilePrint",            u"Печать",                   "Ctrl+P", "Print",       u"Печать", "document-print",        false, false, kNone,  &W::print},
    {C::FileExit,             "mnuFileExit",             u"Выход",                    nullptr,  nullptr,       nullptr, nullptr,                false, false, kNone,  &W::exit},
    {C::EditCut,              "mnuEditCut",              u"Вырезать",                 "Ctrl+X", "Cut",         u"Вырезать", "edit-cut",              false, false, kNone,  &W::cut},
    {C::EditCopy,             "mnuEditCopy",             u"Копировать",               "Ctrl+C", "Copy",        u"Копировать", "edit-copy",             false, false, kNone,  &W::copy},
    {C::EditPaste,            "mnuEditPaste",            u"Вставить",                 "Ctrl+V", "Paste",       u"Вставить", "edit-paste",            false, false, kNone,  &W::paste},
    {C::EditUndo,             "mnuEditUndo",             u"Отменить",                 "Ctrl+Z", nullptr,       nullptr, nullptr,                false, false, kNone,  &W::undo},
    {C::EditRedo,             "mnuEditRedo",             u"Повторить",                "Ctrl+Y", nullptr,       nullptr, nullptr,                false, false, kNone,  &W::redo},
    {C::EditSelectAll,        "mnuEditSelectAll",        u"Выделить всё",             "Ctrl+A", nullptr,       nullptr, nullptr,                false, false, kNone,  &W::selectAll},
    {C::ViewToolbar,          "mnuViewToolbar",          u"Панель инструментов",      nullptr,  nullptr,       nullptr, nullptr,                true,  true,  kNone,  &W::showOrHideToolBar},
    {C::OpenCliche,           "mnuOpenClish",            u"Открыть окно ввода клише", "F2",     nullptr,       nullptr, nullptr,                false, false, kNone,  &W::showClicheWindow},
    {C::Preview,              "mnuPreview",              u"Предпросмотр чека",        "F5",     nullptr,       nullptr, nullptr,                false, false, kNone,  &W::showPreviewWindow},
    {C::Library,              "mnuLibrary",              u"Библиотека клише…",        "Ctrl+L", nullptr,       nullptr, nullptr,                false, false, kNone,  &W::showLibrary},
    {C::Models,               "mnuModels",               u"Модели ККМ…",              nullptr,  nullptr,       nullptr, nullptr,                false, false, kNone,  &W::showModels},
    {C::WindowNew,            "mnuWindowNewWindow",      u"Новое",                    nullptr,  nullptr,       nullptr, nullptr,                false, false, kNone,  &W::newDocument},
    {C::WindowCascade,        "mnuWindowCascade",        u"Каскадом",                 nullptr,  nullptr,       nullptr, nullptr,                false, false, kNone,  &W::cascade},
    {C::WindowTileHorizontal, "mnuWindowTileHorizontal", u"Горизонтально",            nullptr,  nullptr,       nullptr, nullptr,                false, false, kNone,  &W::tileHorizontally},
    {C::WindowTileVertical,   "mnuWindowTileVertical",   u"Вертикально",              nullptr,  nullptr,       nullptr, nullptr,                false, false, kNone,  &W::tileVertically},
    {C::HelpContents,         "mnuHelpContents",         u"Открыть помощь",           "F1",     nullptr,       nullptr, nullptr,                false, false, kNone,  &W::helpContents},
    {C::Find,                 "mnuFind",                 u"Найти",                    "F3",     nullptr,       nullptr, nullptr,                false, false, kNone,  &W::find},
    {C::FindNext,             "mnuFindNext",             u"Найти следующее",          "F4",     nullptr,       nullptr, nullptr,                false, false, kNone,  &W::findNext},
    {C::HelpAbout,            "mnuHelpAbout",            u"Описание",                 nullptr,  nullptr,       nullptr, nullptr,                false, false, kNone,  &W::about},
    {C::Bold,                 "Bold",                    nullptr,                     "Ctrl+B", "Bold",        u"Полужирный", "format-text-bold",      true,  false, kNone,  &W::bold},
    {C::Italic,               "Italic",                  nullptr,                     "Ctrl+I", "Italic",      u"Курсив", "format-text-italic",    true,  false, kNone,  &W::italic},
    {C::Underline,            "Underline",               nullptr,                     "Ctrl+U", "Underline",   u"Подчёркнутый", "format-text-underline", true,  false, kNone,  &W::underline},
    {C::AlignLeft,            "Align Left",              nullptr,                     nullptr,  "Align Left",  u"По левому краю", "format-justify-left",   true,  false, kAlign, &W::alignLeft},
    {C::AlignCenter,          "Center",                  nullptr,                     nullptr,  "Center",      u"По центру", "format-justify-center", true,  false, kAlign, &W::alignCenter},
    {C::AlignRight,           "Align Right",             nullptr,                     nullptr,  "Align Right", u"По правому краю", "format-justify-right",  true,  false, kAlign, &W::alignRight},
});
// clang-format on

// Row i is the row of command i, so a command without a row, or a row out of place, does not
// build. (Whether a handler is set is a test's to check: sanitizing compilers do not take a
// member pointer's comparison as a constant.)
constexpr bool rowsFollowTheCommands()
{
    // A Command added to the enum without a row makes the sizes differ, and the static_assert
    // below stops the build.
    if (kCommands.size() != kCommandCount)
        return false;
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        const CommandSpec &row = kCommands[i];
        // A row fails when its command is not its index, when it has no objectName, when it has
        // neither a caption nor a toolKey, or when it has a toolKey without a tooltip and a theme
        // icon. Bold passes with no caption because its toolKey is "Bold"; FileSaveAs passes with
        // no toolKey because it has a caption.
        if (row.command != Command(i) || !row.objectName || (!row.caption && !row.toolKey) ||
            (row.toolKey && (!row.tooltip || !row.themeIcon)))
            return false;
    }
    return true;
}
// Checked while compiling, so a reordered or incomplete table never reaches commandSpec's plain
// indexing.
static_assert(rowsFollowTheCommands());

// A menu entry for a command carries only the command: its objectName, caption and shortcut come
// from the command's row.
constexpr MenuEntry action(Command command)
{
    return {MenuEntry::Kind::Action, command, nullptr, nullptr};
}
// Command{} only fills the field, which the header reserves for Kind::Action; the separator is
// known by its objectName.
constexpr MenuEntry separator(const char *objectName)
{
    return {MenuEntry::Kind::Separator, Command{}, objectName, nullptr};
}

constexpr auto kFileMenu = std::to_array<MenuEntry>({
    action(C::FileNew),
    action(C::FileOpen),
    separator("mnuFileBar0"),
    action(C::FileSave),
    action(C::FileSaveAs),
    separator("mnuFileBar2"),
    action(C::FilePageSetup),
    action(C::Font),
    action(C::FilePrint),
    separator("mnuFileBar3"),
    action(C::FileExit),
});
constexpr auto kEditMenu = std::to_array<MenuEntry>({
    action(C::EditCut),
    action(C::EditCopy),
    action(C::EditPaste),
    separator("mnuEditBar0"),
    action(C::EditUndo),
    action(C::EditRedo),
    action(C::EditSelectAll),
});
constexpr auto kViewMenu = std::to_array<MenuEntry>({action(C::ViewToolbar)});
// The model submenu is written out in full because, unlike an action, it carries its own
// objectName and caption rather than a command's row.
constexpr auto kToolsMenu = std::to_array<MenuEntry>({
    action(C::OpenCliche),
    {MenuEntry::Kind::ModelMenu, Command{}, "mnuKKMSelect", u"Выбор модели ККМ"},
    action(C::Preview),
    action(C::Library),
    action(C::Models),
});
constexpr auto kWindowMenu = std::to_array<MenuEntry>({
    action(C::WindowNew),
    separator("mnuWindowBar0"),
    action(C::WindowCascade),
    action(C::WindowTileHorizontal),
    action(C::WindowTileVertical),
});
constexpr auto kHelpMenu = std::to_array<MenuEntry>({
    action(C::HelpContents),
    action(C::Find),
    action(C::FindNext),
    separator("mnuHelpBar0"),
    action(C::HelpAbout),
});

// Each layout keeps a span over one of the menu arrays above, which are static, so the spans stay
// valid. Only the «Окна» menu has listsWindows set, so only it is followed by the open documents.
const auto kMenuBar = std::to_array<MenuLayout>({
    {"mnuFile", u"Файл", kFileMenu, false},
    {"mnuEdit", u"Правка", kEditMenu, false},
    {"mnuView", u"Вид", kViewMenu, false},
    {"mnuTools", u"Pelmark", kToolsMenu, false},
    {"mnuWindow", u"Окна", kWindowMenu, true},
    {"mnuHelp", u"Помощь", kHelpMenu, false},
});

// An empty optional is the toolbar's separator, as toolBarLayout's comment in the header states.
constexpr std::optional<Command> kSeparator;
// Every command listed here has a toolKey in its row, which the check above ties to a tooltip and
// theme icon. Bold, Italic, Underline and the three alignments appear in no menu, so this toolbar
// is their only place.
constexpr auto kToolBar = std::to_array<std::optional<Command>>({
    C::FileNew,
    C::FileOpen,
    C::FileSave,
    kSeparator,
    C::FilePrint,
    kSeparator,
    C::EditCut,
    C::EditCopy,
    C::EditPaste,
    kSeparator,
    C::Bold,
    C::Italic,
    C::Underline,
    kSeparator,
    C::AlignLeft,
    C::AlignCenter,
    C::AlignRight,
});

} // namespace

// Precondition: `command` is one of the enumerators. Indexing by its number works because the
// static_assert proves row i holds command i; for example, Command::Preview is 16, and
// kCommands[16] is the «Предпросмотр чека» row.
const CommandSpec &commandSpec(Command command)
{
    return kCommands[std::size_t(command)];
}

// The span views the static array, so it stays valid for the whole run.
std::span<const CommandSpec> commandTable()
{
    return kCommands;
}

std::span<const MenuLayout> menuBarLayout()
{
    return kMenuBar;
}

// Entries come in left-to-right order; an entry without a value is a separator.
std::span<const std::optional<Command>> toolBarLayout()
{
    return kToolBar;
}

} // namespace pelmark::workspace
