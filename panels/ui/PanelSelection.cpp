// Selection marks, the selection total and its line, and the items commands act on.

#include <algorithm>

#include "app/AppCore.h"
#include "app/OptionIds.h"
#include "app/SizeText.h"
#include "base/Columns.h"
#include "base/MaskMatcher.h"
#include "options/ui/CColorStatic.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "panels/ui/PanelFileCommands.h"
#include "panels/ui/PanelFrame.h"
#include "panels/ui/PanelListModel.h"
#include "res/ids.h"

namespace tp {

// Selection marks live in the list, so the result is whatever the list reports for this change.
bool CPanel::SetItemSelected(int row, bool select) { return list_->SetItemSelected(row, select); }

// `added` and `removed` are the byte sizes that the change brings into the total and takes out of
// it. A negative row means there is no item, so only the total is updated.
void CPanel::SelectionChanged(int row, uint64_t added, uint64_t removed) {
    FileInfo* item = row >= 0 ? list_->GetItem(row) : nullptr;
    // A folder that becomes selected may have its size counted first, so that the total means something.
    if (item && item->IsSelected() && item->IsFolder() && !item->IsParent() && source_ &&
        (source_->View().allowedLines & kViewSelectionLine) &&
        TheApp().Options().IsSet(opt::kCountFolderSizeOnSelect)) {
        SetBusy(true);
        // The folder is counted synchronously while the panel shows busy, and the size column of
        // that row is redrawn with the result.
        item->SetSize(source_->CountFolderSize(item->GetFullPath(path_)));
        list_->Items().NotifyChanged(row, kColumnSize);
        source_->StopReading();
        SetBusy(false);
        // The caller's size for the folder is replaced by the counted size, so the total includes
        // the folder's contents.
        added = item->size;
    }
    UpdateSelectionInfo(added, removed);
}

void CPanel::SelectByMask(bool foldersAlso, bool caseSensitive, const std::string& masks, bool select,
                          bool exclude) {
    // While selectionBatch_ is above zero, UpdateSelectionInfo still adds to the total but does
    // not redraw, so the line is drawn once at the end instead of once per row.
    ++selectionBatch_;
    list_->Model()->BeginBatch();
    const CompiledMaskList compiled(masks, caseSensitive);
    for (int row = list_->Items().Count() - 1; row >= 0; --row) {
        const FileInfo* item = list_->GetItem(row);
        // Folders keep their marks unless foldersAlso is set.
        if (item->IsFolder() && !foldersAlso) continue;
        // With exclude false, rows whose name matches are set to `select`; with exclude true, rows
        // that do not match are. For masks that match "a.txt" but not "b.log", exclude true
        // changes only "b.log".
        if (compiled.Match(item->name) != exclude) list_->SetItemSelected(row, select);
    }
    list_->Model()->EndBatch();
    --selectionBatch_;
    ShowSelectionLine();
}

// Each character of `marks` stands for one row, counting from the top: '0' unselects and any other
// character selects. With marks "101" and five rows, rows 0 and 2 are selected, row 1 is
// unselected, and rows 3 and 4 keep their state.
void CPanel::ApplySelectionMarks(std::string_view marks) {
    ++selectionBatch_;
    list_->Model()->BeginBatch();
    const int rows = std::min(list_->Items().Count(), static_cast<int>(marks.size()));
    for (int row = 0; row < rows; ++row) list_->SetItemSelected(row, marks[static_cast<size_t>(row)] != '0');
    list_->Model()->EndBatch();
    --selectionBatch_;
    ShowSelectionLine();
}

void CPanel::UpdateSelectionInfo(uint64_t added, uint64_t removed) {
    // The total is kept even while the line is hidden, so that showing it shows the truth.
    selectionTotal_ = selectionTotal_ + added - removed;
    if (selectionBatch_ == 0) ShowSelectionLine();
}

void CPanel::ShowSelectionLine() {
    const Texts& texts = TheApp().Strings();
    const int count = list_->Items().SelectedCount();
    // An empty selection resets the total to zero, so the next selection starts from nothing
    // whatever the earlier sizes added up to.
    if (count == 0) {
        selectionTotal_ = 0;
        const QString none = QString::fromStdString(texts.Get(ids::kStrNoSelection));
        selectionLine_->setText(none);
        selectionLine_->setToolTip(none);
        return;
    }
    // The text and the tooltip fill the same numbered format with the size and the item count.
    // They differ only in FormatSize's second argument, 6 for the text and 0 for the tooltip.
    const std::string format = texts.LoadText(ids::kStrSelectionTotal, "12");
    const std::string byteUnit = texts.Get(ids::kStrByteUnit);
    const std::string items = std::to_string(count);
    selectionLine_->setText(QString::fromStdString(
        FormatNumbered(format, {FormatSize(selectionTotal_, 6, true, byteUnit), items})));
    selectionLine_->setToolTip(QString::fromStdString(
        FormatNumbered(format, {FormatSize(selectionTotal_, 0, true, byteUnit), items})));
}

// Gathers the selected items in row order. With nothing selected, the focused row stands in, and
// the parent entry is dropped unless includeParent is set. Example: with rows 0 (parent), 2 and 5
// selected and no includeParent, rows 2 and 5 are gathered, and row 0 keeps its mark even when
// unselect is set. Returns the number of items gathered.
int CPanel::CollectItems(std::vector<FileInfo*>& out, bool unselect, bool selectFocusedIfNone,
                         bool includeParent) {
    out.clear();
    const ItemList& items = list_->Items();
    std::vector<int> rows;
    for (int row = 0; row < items.Count(); ++row)
        if (items.IsSelected(row)) rows.push_back(row);
    const bool noneSelected = rows.empty();
    if (noneSelected && items.FocusIndex() >= 0) rows.push_back(items.FocusIndex());
    std::vector<int> collected;
    for (int row : rows) {
        FileInfo* item = items.GetItem(row);
        if (item->IsParent() && !includeParent) continue;
        out.push_back(item);
        collected.push_back(row);
    }
    if (unselect) {
        ++selectionBatch_;
        for (int row : collected) list_->SetItemSelected(row, false);
        --selectionBatch_;
        ShowSelectionLine();
    } else if (selectFocusedIfNone && noneSelected && !collected.empty()) {
        list_->SetItemSelected(collected.front(), true);
    }
    return int(out.size());
}

bool CPanel::RenameItem(int row, const std::string& newName) {
    FileInfo* item = list_->GetItem(row);
    // With no item at that row or no source, this returns false and changes nothing.
    if (!item || !source_) return false;
    // The file operations rename with their checks and questions; without them the source renames
    // itself, never over an existing name.
    if (PanelFileCommands* files = frame_ ? frame_->FileCommands() : nullptr)
        return files->Rename(*this, *item, newName) == Step::Done;
    // The source fills `error`, which the panel then shows, and the item keeps its old name.
    SourceError error;
    if (source_->RenameItem(*item, newName, error) == Step::Done) return true;
    ShowSourceError(error);
    return false;
}

void CPanel::FillTypeName(FileInfo& item) {
    if (source_) source_->FillTypeName(item);
}

// Dragging and the item menus come with the drag-and-drop and shell-menu support; until then a drag does
// nothing and the list has no item menu.
void CPanel::StartDrag() {}

void CPanel::ShowContextMenu(int, QPoint) {}

void CPanel::TypeText(const std::string& text) {
    // Text goes into the frame's command line; without a frame it is dropped.
    if (frame_) frame_->InsertCommandText(text);
}

}  // namespace tp
