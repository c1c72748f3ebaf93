/*
 * Describes the main window's menu bar as nested compile-time arrays of MenuEntry. Each pop-up
 * entry holds a span over the array of its own entries, so the whole tree is static data with no
 * allocation. The Item, Separator and Popup helpers fill the entries. FindIn walks the tree
 * depth-first, and FindPopup and FindMenuItem search it from the bar down. The pointers and spans
 * they hand out point into these arrays, which live for the whole program.
 */
#include "mainframe/MainMenu.h"

#include <array>

#include "res/ids.h"

namespace tp {
namespace {

using namespace ids;
using K = MenuEntry::Kind;

// Commands carry no items. A separator has id 0 and no text, and since searches also match on
// kind, neither lookup ever finds one.
constexpr MenuEntry Item(unsigned id, std::string_view text) { return {K::Command, id, text, {}}; }
constexpr MenuEntry Separator() { return {K::Separator, 0, {}, {}}; }
// The items span refers to a separate array, which must be defined before the pop-up that uses it,
// as kNew is before kFile.
constexpr MenuEntry Popup(unsigned id, std::string_view text, std::span<const MenuEntry> items) {
    return {K::Popup, id, text, items};
}

constexpr std::array kNew = {
    Item(kCmdNewFolder, "&Folder\tF7"),
    Item(kCmdEditNewFile, "&Edit new file\tShift + F4"),
};

constexpr std::array kClipboard = {
    Item(kCmdClipboardCopy, "&Copy\tCtrl+C"),
    Item(kCmdClipboardPaste, "&Paste\tCtrl+V"),
};

constexpr std::array kFile = {
    Item(kCmdOpen, "&Open\tEnter"),
    Item(kCmdView, "&View\tF3"),
    Item(kCmdEdit, "&Edit\tF4"),
    Item(kCmdCopy, "&Copy...\tF5"),
    Item(kCmdMove, "&Move...\tF6"),
    Item(kCmdRename, "&Rename\tShift + F6"),
    Item(kCmdDelete, "&Delete\tF8"),
    Popup(kPopupNew, "&New", kNew),
    Separator(),
    Item(kCmdAttributes, "&Attributes...\tAlt + ENTER"),
    Item(kCmdPack, "&Pack...\tShift + F1"),
    Item(kCmdExtract, "Ex&tract...\tShift + F2"),
    Separator(),
    Popup(kPopupClipboard, "C&lipboard", kClipboard),
    Separator(),
    Item(kCmdPrint, "Pr&int\tCtrl + P"),
    Item(kCmdPrintSetup, "Print &Setup..."),
    Separator(),
    Item(kCmdExit, "E&xit\tAlt+X"),
};

constexpr std::array kCommandsMenu = {
    Item(kCmdGoBack, "&Go Back\tAlt + Left"),
    Item(kCmdFolderSize, "&Folder size\tCtrl + G"),
    Separator(),
    Item(kCmdSearch, "&Search...\tAlt + F7"),
    Item(kCmdComparePanels, "C&ompare panels...\tCtrl + H"),
    Item(kCmdMakeFileList, "&Make file list...\tCtrl + L"),
    Separator(),
    Item(kCmdSwapPanels, "Swap &panels\tCtrl + U"),
    Item(kCmdSetVolumeLabel, "Set &volume label..."),
    Item(kCmdCommandPrompt, "&Command prompt"),
    Separator(),
    Item(kCmdMapNetworkDrive, "Map &network drive..."),
    Item(kCmdDisconnectNetworkDrive, "&Disconnect network drive..."),
};

// The history pop-ups are filled when they open: they have no fixed entries.
constexpr std::span<const MenuEntry> kFilledOnOpen{};

// The View and Edit history pop-ups get the empty span, so until they are filled a search finds
// the pop-ups themselves but no items in them.
constexpr std::array kShow = {
    Item(kCmdToolBar, "&Tool bar"),
    Item(kCmdStatusBar, "&Status bar"),
    Item(kCmdButtonBar, "&Button bar"),
    Item(kCmdCommandBar, "&Command line"),
    Separator(),
    Item(kCmdCommandHistory, "Command &history\tAlt + F8"),
    Popup(kPopupViewHistory, "&View history", kFilledOnOpen),
    Popup(kPopupEditHistory, "&Edit history", kFilledOnOpen),
    Separator(),
    Item(kCmdOptions, "&Options...\tCtrl + O"),
};

// The leading separator divides these fixed entries from the favorites placed before them.
constexpr std::array kFavorites = {
    Separator(),
    Item(kCmdAddToFavorites, "&Add to Favorites..."),
    Item(kCmdEditFavorites, "&Edit Favorites..."),
};

// The Left and Right pop-ups list the same items in the same order with per-panel commands, which
// the command table maps back onto shared active-panel commands.
constexpr std::array kLeft = {
    Item(kCmdLeftDrive, "&Change drive...\tAlt + F1"),
    Item(kCmdLeftChangeFolder, "Change &folder...\tCtrl + T"),
    Item(kCmdLeftGoRoot, "&Goto root\tCtrl + Home"),
    Item(kCmdLeftFolderHistory, "Folder &history...\tAlt + BkSp"),
    Item(kCmdLeftReread, "&Refresh\tCtrl + R"),
    Separator(),
    Item(kCmdLeftSelectGroup, "&Select group...\tNum +"),
    Item(kCmdLeftUnselectGroup, "U&nselect group...\tNum -"),
    Item(kCmdLeftSelectAll, "Select &all\tCtrl + Num+"),
    Item(kCmdLeftUnselectAll, "&Unselect all\tCtrl + Num-"),
    Item(kCmdLeftInvertSelection, "&Invert selection\tNum *"),
    Item(kCmdLeftSelectSameType, "Select same type\tAlt + Num+"),
    Item(kCmdLeftUnselectSameType, "Unselect same type\tAlt + Num-"),
    Separator(),
    Item(kCmdLeftPanelSetup, "Setup &panel...\tCtrl + S"),
};

constexpr std::array kRight = {
    Item(kCmdRightDrive, "&Change drive...\tAlt + F2"),
    Item(kCmdRightChangeFolder, "Change &folder...\tCtrl + T"),
    Item(kCmdRightGoRoot, "&Goto root\tCtrl + Home"),
    Item(kCmdRightFolderHistory, "Folder &history...\tAlt + BkSp"),
    Item(kCmdRightReread, "&Refresh\tCtrl + R"),
    Separator(),
    Item(kCmdRightSelectGroup, "&Select group...\tNum +"),
    Item(kCmdRightUnselectGroup, "U&nselect group...\tNum -"),
    Item(kCmdRightSelectAll, "Select &all\tCtrl + Num+"),
    Item(kCmdRightUnselectAll, "&Unselect all\tCtrl + Num-"),
    Item(kCmdRightInvertSelection, "&Invert selection\tNum *"),
    Item(kCmdRightSelectSameType, "Select same type\tAlt + Num+"),
    Item(kCmdRightUnselectSameType, "Unselect same type\tAlt + Num-"),
    Separator(),
    Item(kCmdRightPanelSetup, "Setup &panel...\tCtrl + S"),
};

constexpr std::array kHelp = {
    Item(kCmdHelpContents, "&Contents\tF1"),
    Item(kCmdHelpKeyboard, "&Keyboard"),
    Separator(),
    Item(kCmdWebSite, "&WEB Site"),
    Separator(),
    Item(kCmdAbout, "&About ..."),
};

// Searches start from this array, so an entry array not reachable from here through pop-ups cannot
// be found by FindPopup or FindMenuItem.
constexpr std::array kMenuBar = {
    Popup(kPopupFile, "&File", kFile), Popup(kPopupCommands, "&Commands", kCommandsMenu),
    Popup(kPopupShow, "&Show", kShow), Popup(kPopupFavorites, "F&avorites", kFavorites),
    Popup(kPopupLeft, "&Left", kLeft), Popup(kPopupRight, "&Right", kRight),
    Popup(kPopupHelp, "&Help", kHelp),
};

// Depth-first in stored order: an entry is checked before the items under it, and the first match
// anywhere wins, so a command listed twice is found at its first place.
const MenuEntry* FindIn(std::span<const MenuEntry> entries, K kind, unsigned id) {
    for (const MenuEntry& e : entries) {
        if (e.kind == kind && e.id == id) return &e;
        // Only pop-ups are descended into; commands and separators have empty item spans.
        if (e.kind != K::Popup) continue;
        // A null result from a pop-up means scanning goes on with its siblings rather than
        // stopping.
        if (const MenuEntry* inner = FindIn(e.items, kind, id)) return inner;
    }
    return nullptr;
}

}  // namespace

std::span<const MenuEntry> MainMenu() { return kMenuBar; }

// A pop-up number equal to some command id does not collide, because the kind is matched too.
const MenuEntry* FindPopup(unsigned popupId) { return FindIn(kMenuBar, K::Popup, popupId); }

const MenuEntry* FindMenuItem(unsigned command) { return FindIn(kMenuBar, K::Command, command); }

}  // namespace tp
