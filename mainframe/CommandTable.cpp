/*
 * Holds the main window's command table as a compile-time array of CommandInfo entries, one per
 * fixed command, plus the id ranges for favorites and history entries. FindCommand binary-searches
 * the fixed entries by id and falls back to the ranges, which always route to the frame. The
 * helpers below build the entries, so each line of the table reads as a target plus an id, with
 * flags added by wrapping.
 */
#include "mainframe/CommandTable.h"

#include <algorithm>
#include <array>

#include "res/ids.h"

namespace tp {
namespace {

using namespace ids;
using T = CommandTarget;

// Frame and Active commands pass their own id on as the command to run; Left and Right give the
// active-panel command the chosen panel runs instead, as in Left(kCmdLeftReread, kCmdReread).
constexpr CommandInfo Frame(unsigned id) { return {id, T::Frame, id, false, false}; }
constexpr CommandInfo Active(unsigned id) { return {id, T::Active, id, false, false}; }
constexpr CommandInfo Left(unsigned id, unsigned as) { return {id, T::Left, as, false, false}; }
constexpr CommandInfo Right(unsigned id, unsigned as) { return {id, T::Right, as, false, false}; }
// The flag helpers take an entry and return a changed copy, so they nest:
// NotAvailable(EditFirst(Active(id))) sets both flags.
constexpr CommandInfo EditFirst(CommandInfo c) {
    c.editFieldFirst = true;
    return c;
}
constexpr CommandInfo NotAvailable(CommandInfo c) {
    c.notAvailable = true;
    return c;
}

// Not in this version: the drive list, the about box, network drives, the printer setup
// and the panels' clipboard (the text fields' Copy, Cut and Paste work).
constexpr std::array kCommands = {
    Frame(kCmdCommandBar),
    Active(kCmdOpen),
    Active(kCmdDelete),
    Active(kCmdCopy),
    Active(kCmdEdit),
    Active(kCmdView),
    Active(kCmdMove),
    Active(kCmdAttributes),
    Active(kCmdRename),
    Active(kCmdPack),
    Active(kCmdExtract),
    Active(kCmdPrint),
    Active(kCmdCopyHere),
    Active(kCmdNewFolder),
    Active(kCmdReread),
    NotAvailable(Active(kCmdDrive)),
    Active(kCmdChangeFolder),
    Active(kCmdGoBack),
    Active(kCmdSetVolumeLabel),
    Active(kCmdInvertSelection),
    Active(kCmdInsertName),
    Active(kCmdPanelSetup),
    Right(kCmdRightPanelSetup, kCmdPanelSetup),
    Active(kCmdGoRoot),
    Active(kCmdFolderSize),
    Frame(kCmdOptions),
    Active(kCmdOpenInRight),
    Active(kCmdAddToFavorites),
    Frame(kCmdEditFavorites),
    Active(kCmdOpenInLeft),
    Active(kCmdMakeFileList),
    Left(kCmdLeftGoRoot, kCmdGoRoot),
    Left(kCmdLeftPanelSetup, kCmdPanelSetup),
    Left(kCmdLeftChangeFolder, kCmdChangeFolder),
    NotAvailable(Left(kCmdLeftDrive, kCmdDrive)),
    Left(kCmdLeftSelectAll, kCmdSelectAll),
    Left(kCmdLeftUnselectAll, kCmdUnselectAll),
    Left(kCmdLeftInvertSelection, kCmdInvertSelection),
    Left(kCmdLeftUnselectGroup, kCmdUnselectGroup),
    Left(kCmdLeftReread, kCmdReread),
    Left(kCmdLeftSelectGroup, kCmdSelectGroup),
    Left(kCmdLeftSelectSameType, kCmdSelectSameType),
    Left(kCmdLeftUnselectSameType, kCmdUnselectSameType),
    Left(kCmdLeftFolderHistory, kCmdFolderHistory),
    Right(kCmdRightGoRoot, kCmdGoRoot),
    Right(kCmdRightChangeFolder, kCmdChangeFolder),
    NotAvailable(Right(kCmdRightDrive, kCmdDrive)),
    Right(kCmdRightInvertSelection, kCmdInvertSelection),
    Right(kCmdRightSelectAll, kCmdSelectAll),
    Right(kCmdRightUnselectAll, kCmdUnselectAll),
    Right(kCmdRightFolderHistory, kCmdFolderHistory),
    Right(kCmdRightReread, kCmdReread),
    Right(kCmdRightUnselectGroup, kCmdUnselectGroup),
    Right(kCmdRightSelectGroup, kCmdSelectGroup),
    Right(kCmdRightUnselectSameType, kCmdUnselectSameType),
    Right(kCmdRightSelectSameType, kCmdSelectSameType),
    Frame(kCmdInsertLeftPath),
    Frame(kCmdInsertRightPath),
    EditFirst(Active(kCmdSelectAll)),
    Active(kCmdUnselectAll),
    Active(kCmdSelectSameType),
    Active(kCmdUnselectSameType),
    Active(kCmdSelectGroup),
    Active(kCmdUnselectGroup),
    Active(kCmdFolderHistory),
    Active(kCmdComparePanels),
    Frame(kCmdOlderCommand),
    Frame(kCmdNewerCommand),
    Frame(kCmdCommandHistory),
    Active(kCmdDeletePermanently),
    Active(kCmdInsertPath),
    Frame(kCmdToggleCommandLineFocus),
    Active(kCmdGoUp),
    Frame(kCmdSwapPanels),
    Active(kCmdSearch),
    Active(kCmdStop),
    Frame(kCmdCommandPrompt),
    NotAvailable(Frame(kCmdMapNetworkDrive)),
    NotAvailable(Frame(kCmdDisconnectNetworkDrive)),
    Active(kCmdNamesToClipboard),
    Frame(kCmdRightPathToClipboard),
    Frame(kCmdLeftPathToClipboard),
    Frame(kCmdHelpKeyboard),
    Active(kCmdCloseResultView),
    Active(kCmdEditNewFile),
    Active(kCmdOpenContainingFolder),
    Frame(kCmdUnusedCtrlB),
    Frame(kCmdWebSite),
    Frame(kCmdButtonBar),
    Active(kCmdUnusedCtrlDelete),
    NotAvailable(CommandInfo{kCmdPrintSetup, T::App, kCmdPrintSetup, false, false}),
    NotAvailable(EditFirst(Active(kCmdClipboardCopy))),
    NotAvailable(EditFirst(Active(kCmdClipboardCut))),
    NotAvailable(EditFirst(Active(kCmdClipboardPaste))),
    // Undo has no meaning outside a text field.
    EditFirst(Frame(kCmdUndo)),
    NotAvailable(CommandInfo{kCmdAbout, T::App, kCmdAbout, false, false}),
    Frame(kCmdExit),
    Frame(kCmdHelpContents),
    Frame(kCmdNextPane),
    Frame(kCmdToolBar),
    Frame(kCmdStatusBar),
    Frame(kCmdMinimize),
};

// Ranges are searched in this order and the first one holding an id wins, so they must not overlap
// if each id is to belong to one list.
constexpr std::array kRanges = {
    DynamicRange{DynamicList::Favorites, kCmdFavoriteFirst, kCmdFavoriteLast},
    DynamicRange{DynamicList::FolderHistory, kCmdFolderHistoryFirst, kCmdFolderHistoryLast},
    DynamicRange{DynamicList::EditHistory, kCmdEditHistoryFirst, kCmdEditHistoryLast},
    DynamicRange{DynamicList::ViewHistory, kCmdViewHistoryFirst, kCmdViewHistoryLast},
};

}  // namespace

// The span shows the fixed table in its stored order, and FindCommand relies on that order being
// ascending by id, so a new entry goes where its id falls, not at the end.
std::span<const CommandInfo> Commands() { return kCommands; }

std::span<const DynamicRange> DynamicRanges() { return kRanges; }

// A linear scan with inclusive bounds: an id equal to a range's first or last belongs to it.
std::optional<DynamicRange> FindDynamicRange(unsigned id) {
    for (const DynamicRange& r : kRanges)
        if (id >= r.first && id <= r.last) return r;
    return std::nullopt;
}

std::optional<CommandInfo> FindCommand(unsigned id) {
    // std::lower_bound finds the first entry whose id is not below the one sought; the equality
    // check then rejects an id that falls between two entries.
    auto it = std::lower_bound(kCommands.begin(), kCommands.end(), id,
                               [](const CommandInfo& c, unsigned v) { return c.id < v; });
    if (it != kCommands.end() && it->id == id) return *it;
    // An id with no fixed entry but inside a dynamic range gets a built entry: it is routed to the
    // frame, passes its own id, and has neither flag set.
    if (FindDynamicRange(id)) return CommandInfo{id, CommandTarget::Frame, id, false, false};
    // An id in neither place gives no entry.
    return std::nullopt;
}

}  // namespace tp
