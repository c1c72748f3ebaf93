// The commands a panel answers, when they are enabled, and the ones that need more than a line.

#include <QApplication>
#include <QMenu>
#include <algorithm>

#include "app/AppCore.h"
#include "app/Paths.h"
#include "app/Printing.h"
#include "app/ui/FavoriteNameDialog.h"
#include "base/Columns.h"
#include "base/LocationKinds.h"
#include "base/PathRules.h"
#include "panels/ui/BrowseForFolder.h"
#include "panels/ui/CFilterDlg.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "panels/ui/CPanelSetupDlg.h"
#include "panels/ui/PanelFileCommands.h"
#include "panels/ui/PanelFrame.h"
#include "panels/ui/PanelMenus.h"
#include "platform/MountTable.h"
#include "res/ids.h"

namespace tp {
namespace {

// The item commands the network view has no use for.
constexpr unsigned kNotForNetwork[] = {
    ids::kCmdDelete,
    ids::kCmdCopy,
    ids::kCmdEdit,
    ids::kCmdView,
    ids::kCmdMove,
    ids::kCmdAttributes,
    ids::kCmdRename,
    ids::kCmdPack,
    ids::kCmdExtract,
    ids::kCmdPrint,
    ids::kCmdCopyHere,
    ids::kCmdNewFolder,
    ids::kCmdSetVolumeLabel,
    ids::kCmdInsertName,
    ids::kCmdFolderSize,
    ids::kCmdOpenInRight,
    ids::kCmdAddToFavorites,
    ids::kCmdOpenInLeft,
    ids::kCmdMakeFileList,
    ids::kCmdComparePanels,
    ids::kCmdDeletePermanently,
    ids::kCmdInsertPath,
    ids::kCmdSearch,
    ids::kCmdNamesToClipboard,
    ids::kCmdCloseResultView,
    ids::kCmdSaveResult,
    ids::kCmdEditNewFile,
    ids::kCmdOpenContainingFolder,
};

// Commands the panel answers besides column and file commands. Any command listed here that
// IsCommandEnabled does not handle by name is enabled through its default case.
constexpr unsigned kPanelCommands[] = {
    ids::kCmdOpen,
    ids::kCmdPrint,
    ids::kCmdView,
    ids::kCmdEdit,
    ids::kCmdRename,
    ids::kCmdReread,
    ids::kCmdDrive,
    ids::kCmdToggleItemInfo,
    ids::kCmdToggleSelectionInfo,
    ids::kCmdToggleDriveInfo,
    ids::kCmdChangeFolder,
    ids::kCmdGoBack,
    ids::kCmdInvertSelection,
    ids::kCmdInsertName,
    ids::kCmdPanelSetup,
    ids::kCmdGoRoot,
    ids::kCmdFolderSize,
    ids::kCmdOpenInRight,
    ids::kCmdAddToFavorites,
    ids::kCmdOpenInLeft,
    ids::kCmdSelectAll,
    ids::kCmdUnselectAll,
    ids::kCmdSelectSameType,
    ids::kCmdUnselectSameType,
    ids::kCmdSelectGroup,
    ids::kCmdUnselectGroup,
    ids::kCmdFolderHistory,
    ids::kCmdInsertPath,
    ids::kCmdGoUp,
    ids::kCmdStop,
    ids::kCmdNamesToClipboard,
    ids::kCmdCloseResultView,
    ids::kCmdOpenContainingFolder,
    ids::kCmdComparePanels,
    ids::kCmdSearch,
    ids::kCmdMakeFileList,
    ids::kCmdSaveResult,
};

// A command counts as a column command when it maps to a nonzero column bit.
bool IsColumnCommand(unsigned id) { return CPanelList::ColumnForCommand(id) != 0; }

// Zero means "not a line command", which callers test as false.
uint32_t LineForCommand(unsigned id) {
    switch (id) {
        case ids::kCmdToggleItemInfo: return kViewCurrentItemLine;
        case ids::kCmdToggleSelectionInfo: return kViewSelectionLine;
        case ids::kCmdToggleDriveInfo: return kViewDriveLine;
        default: return 0;
    }
}

}  // namespace

// A command belongs to the panel when it is in the table above, maps to a column or is a file
// command.
bool CPanel::IsPanelCommand(unsigned id) {
    return std::find(std::begin(kPanelCommands), std::end(kPanelCommands), id) != std::end(kPanelCommands) ||
           IsColumnCommand(id) || IsFileCommand(id);
}

// Order matters. No source or held rows disable everything, the network view drops its list, file
// commands ask the frame's handler, line and column commands ask the view's allowed masks, and
// only then come the per-command rules.
bool CPanel::IsCommandEnabled(unsigned id) const {
    if (!source_ || rowsHeld_) return false;
    if (source_->ServesKind(kLocationNetwork) &&
        std::find(std::begin(kNotForNetwork), std::end(kNotForNetwork), id) != std::end(kNotForNetwork))
        return false;
    if (IsFileCommand(id)) {
        const PanelFileCommands* handler = frame_ ? frame_->FileCommands() : nullptr;
        // With no frame or no handler, every file command is disabled.
        return handler && handler->IsEnabled(*this, id);
    }
    if (const uint32_t bit = LineForCommand(id)) return source_->View().allowedLines & bit;
    if (const uint32_t column = CPanelList::ColumnForCommand(id))
        return source_->View().allowedColumns & column;
    const FileInfo* focused = list_->GetFocusedItem();
    switch (id) {
        case ids::kCmdGoUp:
        case ids::kCmdGoRoot: return !source_->IsRoot();
        // Esc also ends a label edit.
        case ids::kCmdStop: return !source_->IsIdle() || list_->EditRow() >= 0;
        // The favorites list can grow only while it is below its maximum entry count.
        case ids::kCmdAddToFavorites: return TheApp().Favorites().Size() < CRecentFileListEx::kMaxEntries;
        case ids::kCmdComparePanels: return GetOtherPanel() != nullptr;
        case ids::kCmdOpenContainingFolder:
        case ids::kCmdCloseResultView: return IsResultView();
        // A search still running would leave out what it has not found yet.
        case ids::kCmdSaveResult: return IsResultView() && source_->IsIdle();
        case ids::kCmdMakeFileList: return list_->Items().Count() > 0;
        case ids::kCmdOpen:
        case ids::kCmdInsertName:
        case ids::kCmdInsertPath: return focused != nullptr;
        // On a folder F3 counts its size and F4 changes its attributes.
        case ids::kCmdView: return focused != nullptr;
        // Edit on a folder is enabled exactly when Attributes is, since RunCommand hands it to
        // that command.
        case ids::kCmdEdit: return focused && (!focused->IsFolder() || IsCommandEnabled(ids::kCmdAttributes));
        case ids::kCmdRename:
            // The parent entry cannot be renamed, and nothing can be on a volume flagged
            // read-only.
            return focused && !focused->IsParent() && !(source_->GetDriveFlags() & kDriveReadOnly);
        case ids::kCmdPrint: return focused && !focused->IsFolder() && PrinterAvailable();
        // The drive list is not there yet.
        case ids::kCmdDrive: return false;
        default: return IsPanelCommand(id);
    }
}

// A line command is checked when its line is shown. A column command is checked when the view
// holds the column (index >= 0).
bool CPanel::IsCommandChecked(unsigned id) const {
    if (!source_) return false;
    if (const uint32_t bit = LineForCommand(id)) return ShownLines() & bit;
    if (const uint32_t column = CPanelList::ColumnForCommand(id))
        return source_->View().ColumnIndex(column) >= 0;
    return false;
}

void CPanel::RunCommand(unsigned id) {
    // Running re-checks enabling, so a menu or key cannot run a disabled command. This also
    // guarantees frame_ and its handler below, and a focused item wherever enabling required one.
    if (!IsCommandEnabled(id)) return;
    if (IsFileCommand(id)) {
        frame_->FileCommands()->Run(*this, id);
        return;
    }
    if (const uint32_t bit = LineForCommand(id)) {
        ToggleLine(bit);
        return;
    }
    if (const uint32_t column = CPanelList::ColumnForCommand(id)) {
        list_->ToggleColumn(column);
        return;
    }
    switch (id) {
        case ids::kCmdOpen: OpenItem(list_->FocusIndex()); break;
        case ids::kCmdPrint: {
            const std::string file = list_->GetFocusedItem()->GetFullPath(path_);
            TheApp().RunCommand(PrintCommand(file), path_, file);
            break;
        }
        case ids::kCmdGoUp: GoUp(); break;
        case ids::kCmdGoRoot: GoRoot(); break;
        case ids::kCmdGoBack: GoBack(); break;
        case ids::kCmdOpenInLeft: OpenInPanel(0); break;
        case ids::kCmdOpenInRight: OpenInPanel(1); break;
        case ids::kCmdOpenContainingFolder: OpenContainingFolder(); break;
        case ids::kCmdCloseResultView: CloseResultView(); break;
        case ids::kCmdReread:
            // A folder that cannot be read any more falls back to its parents inside the source.
            source_->Refresh(true);
            UpdateInfoLines();
            break;
        case ids::kCmdChangeFolder: ChangeFolder(); break;
        case ids::kCmdStop:
            list_->EndEdit();
            StopReading();
            break;
        case ids::kCmdSelectAll:
        case ids::kCmdUnselectAll:
        case ids::kCmdInvertSelection: {
            // The counter is raised for the bulk change, and the selection line is shown once
            // afterwards.
            ++selectionBatch_;
            if (id == ids::kCmdInvertSelection)
                list_->InvertSelection();
            else
                list_->SelectAll(id == ids::kCmdSelectAll);
            --selectionBatch_;
            ShowSelectionLine();
            break;
        }
        case ids::kCmdSelectGroup: RunSelectGroup(true); break;
        case ids::kCmdUnselectGroup: RunSelectGroup(false); break;
        case ids::kCmdSelectSameType: RunSelectSameType(true); break;
        case ids::kCmdUnselectSameType: RunSelectSameType(false); break;
        case ids::kCmdFolderSize: CountFolderSizes(); break;
        case ids::kCmdView:
            // A folder gets its size counted; a file opens in the viewer.
            if (list_->GetFocusedItem()->IsFolder())
                CountFolderSizes();
            else
                ViewOrEditFocusedFile(false);
            break;
        case ids::kCmdInsertName: InsertFocusedName(false); break;
        case ids::kCmdInsertPath: InsertFocusedName(true); break;
        case ids::kCmdPanelSetup: RunPanelSetup(); break;
        case ids::kCmdAddToFavorites: AddToFavorites(); break;
        case ids::kCmdNamesToClipboard: CopyPathsToClipboard(); break;
        case ids::kCmdRename: list_->EditLabel(); break;
        case ids::kCmdEdit:
            if (list_->GetFocusedItem()->IsFolder())
                RunCommand(ids::kCmdAttributes);
            else
                ViewOrEditFocusedFile(true);
            break;
        case ids::kCmdFolderHistory:
            // The history menu opens at the panel's top-left corner in screen coordinates.
            if (frame_) frame_->ShowFolderHistoryMenu(mapToGlobal(QPoint(0, 0)), this);
            break;
        case ids::kCmdComparePanels:
            if (frame_) frame_->ComparePanels(*this);
            break;
        case ids::kCmdSearch:
            if (frame_) frame_->SearchFiles(*this);
            break;
        case ids::kCmdMakeFileList:
            if (frame_) frame_->MakeFileList(*this);
            break;
        case ids::kCmdSaveResult:
            if (frame_) frame_->SaveResult(*this);
            break;
        default: break;
    }
}

// A parent entry opens the parent of path_, a folder opens its full path with a trailing slash,
// and a file opens its own folder. No focus or an empty result falls back to path_.
void CPanel::OpenInPanel(int targetSide) {
    const FileInfo* item = list_->GetFocusedItem();
    std::string path;
    if (item && item->IsParent()) {
        std::string name;
        SplitPath(path_, path, name);
    } else if (item && item->IsFolder()) {
        path = WithTrailingSlash(item->GetFullPath(path_));
    } else if (item) {
        path = item->Folder();
    }
    if (path.empty()) path = path_;
    // A target side equal to this panel's side opens here; otherwise the other panel, if any,
    // opens it.
    CPanel* target = targetSide == side_ ? this : GetOtherPanel();
    if (target) target->OpenPath(path, kOpenQuiet | kOpenParentOnFailure);
}

void CPanel::OpenContainingFolder() {
    const FileInfo* item = list_->GetFocusedItem();
    if (!item) return;
    // The name is copied before OpenPath so that it is still at hand to refocus once the folder
    // has changed. Refocusing happens only when the open succeeds.
    const std::string name = item->name;
    if (OpenPath(item->Folder(), kOpenQuiet | kOpenParentOnFailure))
        list_->FocusItemByName(&name, CaseSensitiveNames());
}

void CPanel::CloseResultView() {
    // The edit and the reading are ended before the result view is left for the source's start
    // path.
    list_->EndEdit();
    StopReading();
    if (IsResultView()) OpenPath(source_->GetStartPath(), kOpenQuiet | kOpenParentOnFailure);
}

void CPanel::RunSelectGroup(bool select) {
    CFilterDlg dialog(this, select ? ids::kStrSelectFiles : ids::kStrUnselectFiles);
    if (dialog.exec() != QDialog::Accepted) return;
    SelectByMask(dialog.FoldersAlso(), dialog.CaseSensitive(), dialog.Mask(), select, dialog.Exclude());
}

void CPanel::RunSelectSameType(bool select) {
    const FileInfo* item = list_->GetFocusedItem();
    if (!item || item->IsFolder()) return;
    // Only files qualify. With Extension() giving "txt" the mask is "*.txt", matched
    // case-insensitively, without folders and without exclusion.
    SelectByMask(false, false, "*." + item->Extension(), select, false);
}

void CPanel::CountFolderSizes() {
    // The focused folder comes first, then every other selected folder; the focus is never listed
    // twice.
    const int focus = list_->FocusIndex();
    std::vector<int> rows;
    if (const FileInfo* f = list_->GetFocusedItem(); f && f->IsFolder()) rows.push_back(focus);
    for (int row = 0; row < list_->Items().Count(); ++row) {
        const FileInfo* item = list_->GetItem(row);
        if (row != focus && item->IsFolder() && item->IsSelected()) rows.push_back(row);
    }
    if (rows.empty()) return;
    // The counting runs synchronously, so the wait cursor is shown until all rows are done.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int row : rows) {
        FileInfo* item = list_->GetItem(row);
        // The parent entry counts the current folder itself.
        const std::string folder = item->IsParent() ? WithoutTrailingSlash(path_) : item->GetFullPath(path_);
        // An unknown old size counts as 0. Old and new sizes go to UpdateSelectionInfo so the
        // selection total changes by their difference.
        const uint64_t old = item->sizeKnown ? item->size : 0;
        item->SetSize(source_->CountFolderSize(folder));
        if (item->IsSelected()) UpdateSelectionInfo(item->size, old);
        list_->Items().NotifyChanged(row, kColumnSize);
    }
    QApplication::restoreOverrideCursor();
}

void CPanel::ViewOrEditFocusedFile(bool edit) {
    const FileInfo* item = list_->GetFocusedItem();
    // An item that carries its own folder uses it; otherwise the source's path is used.
    const std::string folder = item->Folder().empty() ? source_->GetPath() : item->Folder();
    const std::string path = item->GetFullPath(folder);
    if (edit)
        TheApp().Edit(path, folder, item->Extension());
    else
        TheApp().View(path, folder, item->Extension(), source_->GetViewerContext());
}

void CPanel::InsertFocusedName(bool fullPath) {
    const FileInfo* item = list_->GetFocusedItem();
    if (!item || !frame_) return;
    // The name, or the full path, is quoted for the shell before it goes into the command line.
    frame_->InsertCommandText(QuoteForShell(fullPath ? item->GetFullPath(path_) : item->name.str()));
}

void CPanel::CopyPathsToClipboard() {
    std::vector<FileInfo*> items;
    CollectItems(items, true, true, false);
    if (items.empty()) return;
    std::string text;
    for (const FileInfo* item : items) {
        text += item->GetFullPath(path_);
        // A lone path gets no newline; two items give "a\nb\n".
        if (items.size() > 1) text += '\n';
    }
    TheApp().CopyTextToClipboard(text);
}

void CPanel::AddToFavorites() {
    const bool exact = CaseSensitiveNames();
    // The lambdas supply the naming dialog and a path comparison that follows the panel's case
    // sensitivity.
    auto ask = [this](const std::string& proposed) { return AskFavoriteNameDialog(this, proposed); };
    auto same = [exact](std::string_view a, std::string_view b) { return SamePath(a, b, exact); };
    // The Favorites menu is rebuilt only when an entry was actually added.
    if (TheApp().AddToFavorites(path_, ask, same) && frame_) frame_->RebuildFavoritesMenu();
}

void CPanel::ChangeFolder() {
    std::string folder;
    // The chosen folder opens with no flags, so not quietly and without falling back to its
    // parent.
    if (BrowseForFolder(this, folder, path_)) OpenPath(folder, 0);
}

void CPanel::RunPanelSetup() {
    PanelView& view = source_->View();
    CPanelSetupDlg dialog(this, view, filter_);
    if (dialog.exec() != QDialog::Accepted) return;
    bool refill = false, reopen = false;
    // Columns count as changed only when the dialog reports a change and the list really differs.
    if (dialog.ColumnsChanged() && dialog.Columns() != view.columns) {
        view.columns = dialog.Columns();
        list_->RebuildColumns();
        refill = true;
    }
    if (dialog.Sort() != view.sort) {
        list_->SetSortColumn(dialog.Sort(), -1);
        refill = true;
        // Only a new reading gives the source's own order back.
        reopen = dialog.Sort() == 0;
    }
    if (dialog.Flags() != view.flags) {
        // New flags can show or hide lines, so the layout, minimum size and both info lines are
        // redone.
        view.SetFlags(dialog.Flags());
        LayOut();
        updateGeometry();
        UpdateInfoLines();
        UpdateSelectionInfo(0, 0);
    }
    if (dialog.Mask() != filter_) {
        filter_ = dialog.Mask();
        source_->SetFilter(filter_);
        UpdateCaption();
        // The refresh is skipped when a reopen will read the folder anyway.
        if (!reopen) source_->Refresh(true);
    }
    // A reopen reads the folder again and makes a refill unneeded.
    if (reopen)
        OpenPath({}, kOpenQuiet | kOpenParentOnFailure);
    else if (refill)
        list_->FillList();
}

void CPanel::ToggleLine(uint32_t bit) {
    PanelView& view = source_->View();
    // XOR flips only the toggled bit: flags 0b101 with bit 0b100 become 0b001.
    view.SetFlags(view.flags ^ bit);
    LayOut();
    updateGeometry();  // the least size follows the lines shown
    // The selection line has its own updater; the other lines go through UpdateInfoLines.
    if (bit == kViewSelectionLine)
        UpdateSelectionInfo(0, 0);
    else
        UpdateInfoLines();
}

// The menu holds one action per menu item, with the command id as its data. Line items are
// checkable, and RunCommand checks the chosen command's enabling again.
void CPanel::ShowPanelMenu(unsigned menu, QPoint globalPos) {
    if (!source_) return;
    QMenu popup(this);
    for (const PanelMenuItem& item : PanelMenuItems(menu)) {
        const uint32_t bit = LineForCommand(item.command);
        // A line the view does not allow has no item.
        if (bit && !(source_->View().allowedLines & bit)) continue;
        QAction* action = popup.addAction(QString::fromStdString(item.text));
        action->setData(item.command);
        action->setEnabled(IsCommandEnabled(item.command));
        if (bit) {
            action->setCheckable(true);
            action->setChecked(IsCommandChecked(item.command));
        }
    }
    // A menu left with no items is not shown at all.
    if (popup.isEmpty()) return;
    if (QAction* chosen = popup.exec(globalPos)) RunCommand(chosen->data().toUInt());
}

}  // namespace tp
