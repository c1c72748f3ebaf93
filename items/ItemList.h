#pragma once
// The items of a panel in display order: the vector the sources fill and the panel list shows, with the
// sort order, the focused row and the selection marks. Row i of the view is item i.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/FileInfo.h"

namespace tp {

// Told about every change so that a view can follow; all calls come on the UI thread.
class ItemListObserver {
public:
    virtual ~ItemListObserver() = default;
    virtual void ItemsReset() = 0;  // the whole vector changed
    virtual void ItemInserted(int row) = 0;
    virtual void ItemAboutToBeRemoved(int row) = 0;
    virtual void ItemRemoved(int row) = 0;
    virtual void ItemChanged(int row, uint32_t what) = 0;  // column bits; kChangedIcon, kChangedState
    virtual void FocusChanged(int oldRow, int newRow) = 0;
};

// Extra change bits beside the column ids
constexpr uint32_t kChangedIcon = 0x100;
constexpr uint32_t kChangedState = 0x1000;

// How items are ordered.
struct SortOrder {
    int sort = 0;                // 0 source order, +column id ascending, -column id descending
    bool caseSensitive = false;  // names, extensions, paths and comments compare with case
    bool executablesFirst = false;
    bool archivesFirst = false;
};

// Name comparison by the view's case rule: bytes, or bytes with ASCII letters folded.
int CompareNames(std::string_view a, std::string_view b, bool caseSensitive);

class ItemList {
public:
    void SetObserver(ItemListObserver* observer) { observer_ = observer; }

    int Count() const { return static_cast<int>(items_.size()); }
    FileInfo* GetItem(int row) const;
    FileInfo* GetFocusedItem() const { return GetItem(focus_); }
    const std::vector<std::unique_ptr<FileInfo>>& Items() const { return items_; }

    void SetOrder(const SortOrder& order) { order_ = order; }
    const SortOrder& Order() const { return order_; }
    // Whether `a` comes before `b` in the current order.
    bool Before(const FileInfo& a, const FileInfo& b) const;
    // Sorts the vector (nothing when the sort value is 0); the view is told with FillList.
    void SortItems();

    // Deletes every item.
    void ClearItems();
    // Appends without telling the view: a source filling the list calls FillList (through the panel)
    // when done.
    void Append(std::unique_ptr<FileInfo> item);
    // Sorts and shows the vector again; the item marked focused keeps the focus (else the first row).
    void FillList();
    // For changes too many to make row by row: takes the whole vector out (the view is told the list is
    // empty), and puts a whole vector back in, shown as FillList shows it.
    std::vector<std::unique_ptr<FileInfo>> TakeItems();
    void SetItems(std::vector<std::unique_ptr<FileInfo>> items);
    // Inserts an item at its sorted place, after the items equal to it (the end when unsorted); returns its
    // row.
    int AddItem(std::unique_ptr<FileInfo> item);
    // Merges a batch of items, in any order, into the sorted list in one step (the end when unsorted); the
    // focused item keeps the focus. Equal items keep the order they arrived in.
    void AddItems(std::vector<std::unique_ptr<FileInfo>> items);
    // Removes a row and returns its item (null for a row outside the vector).
    std::unique_ptr<FileInfo> RemoveItem(int row);

    int FocusIndex() const { return focus_; }
    // Moves the focus to `row` (a row outside the list means row 0; then false).
    bool FocusItem(int row);
    // Focuses the first item called `name` (nullptr: keeps the current focus); row 0 when none is.
    int FocusItemByName(const std::string* name, bool caseSensitive);
    int FindItemByName(std::string_view name, bool caseSensitive) const;

    bool IsSelected(int row) const;
    // Sets or clears a row's selection mark; ".." is never selected. Returns the previous state.
    bool SetSelected(int row, bool select);
    // Kept on every change, so that command states and the selection line never count the rows.
    int SelectedCount() const { return selectedCount_; }
    // Sets or clears the mark of every row but ".." in one pass (the view is told of each row changed).
    // Returns the bytes of the files whose mark changed; the rows of the folders whose mark changed are
    // added to `folders`, as their bytes may have to be counted first.
    uint64_t SetAllSelected(bool select, std::vector<int>& folders);

    // Tells the view that an item's data changed (sources after a refresh, the panel after counting).
    void NotifyChanged(int row, uint32_t what);

    // The column ids the view shows (the sources fill type names only when the column is shown).
    uint32_t ShownColumns() const { return shownColumns_; }
    void SetShownColumns(uint32_t columns) { shownColumns_ = columns; }

private:
    bool Less(const FileInfo& a, const FileInfo& b) const;
    // Counts the marks of items coming in (+1) or going out (-1).
    void CountMarks(const FileInfo& item, int sign) { selectedCount_ += item.IsSelected() ? sign : 0; }
    void RecountMarks();

    std::vector<std::unique_ptr<FileInfo>> items_;
    SortOrder order_;
    int focus_ = -1;
    int selectedCount_ = 0;
    uint32_t shownColumns_ = 1;
    ItemListObserver* observer_ = nullptr;
};

}  // namespace tp
