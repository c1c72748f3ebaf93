#include "items/ItemList.h"

#include <algorithm>
#include <iterator>

#include "base/Ascii.h"
#include "base/Columns.h"

namespace tp {
namespace {

int CompareTimes(const FileTime& a, const FileTime& b) {
    if (a.valid != b.valid) return a.valid ? 1 : -1;  // an invalid time is the earliest
    if (!a.valid || a.ns == b.ns) return 0;
    return a.ns < b.ns ? -1 : 1;
}

}  // namespace

int CompareNames(std::string_view a, std::string_view b, bool caseSensitive) {
    if (!caseSensitive) return CompareNames(a, b);
    const int c = a.compare(b);  // bytes as unsigned values
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

FileInfo* ItemList::GetItem(int row) const {
    if (row < 0 || row >= Count()) return nullptr;
    return items_[static_cast<size_t>(row)].get();
}

bool ItemList::Less(const FileInfo& a, const FileInfo& b) const {
    const uint32_t id = static_cast<uint32_t>(order_.sort < 0 ? -order_.sort : order_.sort);
    const bool cs = order_.caseSensitive;
    if (id == kColumnName || id == kColumnExt || id == kColumnFileType) {
        if (a.IsFolder() && b.IsFolder()) return CompareNames(a.name, b.name, cs) < 0;
        if (order_.executablesFirst && a.IsExecutable() != b.IsExecutable()) return a.IsExecutable();
        if (order_.archivesFirst && a.IsArchive() != b.IsArchive()) return a.IsArchive();
    }
    int c = 0;
    switch (id) {
        case kColumnExt: c = CompareNames(a.WrittenExtension(), b.WrittenExtension(), cs); break;
        case kColumnSize: c = a.size == b.size ? 0 : (a.size < b.size ? -1 : 1); break;
        case kColumnFileType: c = CompareNames(a.typeName, b.typeName, true); break;
        case kColumnModified: c = CompareTimes(a.writeTime, b.writeTime); break;
        case kColumnAccessed: c = CompareTimes(a.accessTime, b.accessTime); break;
        case kColumnCreated: c = CompareTimes(a.creationTime, b.creationTime); break;
        case kColumnPath: c = CompareNames(a.folder, b.folder, cs); break;
        case kColumnComment: c = CompareNames(a.comment, b.comment, cs); break;
        default: break;
    }
    if (c != 0) return c < 0;
    return CompareNames(a.name, b.name, cs) < 0;
}

bool ItemList::Before(const FileInfo& a, const FileInfo& b) const {
    const bool aUp = a.IsFolder() && a.IsParent(), bUp = b.IsFolder() && b.IsParent();
    if (aUp != bUp) return aUp;
    if (aUp) return false;
    if (a.IsFolder() != b.IsFolder()) return a.IsFolder();
    // Descending compares the other way round, so equal keys still give a valid order.
    return order_.sort >= 0 ? Less(a, b) : Less(b, a);
}

void ItemList::SortItems() {
    if (order_.sort == 0) return;
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const std::unique_ptr<FileInfo>& a, const std::unique_ptr<FileInfo>& b) {
                         return Before(*a, *b);
                     });
}

void ItemList::ClearItems() {
    items_.clear();
    focus_ = -1;
    selectedCount_ = 0;
    if (observer_) observer_->ItemsReset();
}

void ItemList::Append(std::unique_ptr<FileInfo> item) {
    CountMarks(*item, 1);
    items_.push_back(std::move(item));
}

void ItemList::RecountMarks() {
    selectedCount_ = static_cast<int>(std::count_if(
        items_.begin(), items_.end(), [](const std::unique_ptr<FileInfo>& f) { return f->IsSelected(); }));
}

void ItemList::FillList() {
    SortItems();
    focus_ = -1;
    for (int i = 0; i < Count(); ++i) {
        if (items_[static_cast<size_t>(i)]->listState & kStateFocused) {
            if (focus_ < 0)
                focus_ = i;
            else
                items_[static_cast<size_t>(i)]->listState &= ~kStateFocused;
        }
    }
    if (focus_ < 0 && !items_.empty()) {
        focus_ = 0;
        items_[0]->listState |= kStateFocused;
    }
    if (observer_) observer_->ItemsReset();
}

std::vector<std::unique_ptr<FileInfo>> ItemList::TakeItems() {
    std::vector<std::unique_ptr<FileInfo>> items;
    items.swap(items_);
    focus_ = -1;
    selectedCount_ = 0;
    if (observer_) observer_->ItemsReset();
    return items;
}

void ItemList::SetItems(std::vector<std::unique_ptr<FileInfo>> items) {
    items_ = std::move(items);
    RecountMarks();
    FillList();
}

int ItemList::AddItem(std::unique_ptr<FileInfo> item) {
    auto pos = items_.end();
    if (order_.sort != 0) {
        pos = std::partition_point(items_.begin(), items_.end(),
                                   [&](const std::unique_ptr<FileInfo>& x) { return Before(*x, *item); });
    }
    // An item arriving focused takes the focus; the list keeps one focused row.
    const bool focused = (item->listState & kStateFocused) != 0;
    int row = static_cast<int>(pos - items_.begin());
    CountMarks(*item, 1);
    items_.insert(pos, std::move(item));
    if (focus_ >= row) ++focus_;
    if (observer_) observer_->ItemInserted(row);
    if (focused) {
        items_[static_cast<size_t>(row)]->listState &= ~kStateFocused;
        FocusItem(row);
    }
    return row;
}

void ItemList::AddItems(std::vector<std::unique_ptr<FileInfo>> items) {
    // A few rows are inserted where they go (the view keeps its place); many are merged at once.
    constexpr size_t kRowByRow = 256;
    if (items.size() <= kRowByRow) {
        for (auto& item : items) AddItem(std::move(item));
        return;
    }
    auto before = [this](const std::unique_ptr<FileInfo>& a, const std::unique_ptr<FileInfo>& b) {
        return Before(*a, *b);
    };
    for (const auto& item : items) CountMarks(*item, 1);
    std::vector<std::unique_ptr<FileInfo>> merged;
    merged.reserve(items_.size() + items.size());
    if (order_.sort == 0) {
        std::move(items_.begin(), items_.end(), std::back_inserter(merged));
        std::move(items.begin(), items.end(), std::back_inserter(merged));
    } else {
        std::stable_sort(items.begin(), items.end(), before);
        std::merge(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()),
                   std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()),
                   std::back_inserter(merged), before);
    }
    items_.swap(merged);
    focus_ = -1;
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)]->listState & kStateFocused) {
            if (focus_ < 0)
                focus_ = i;
            else
                items_[static_cast<size_t>(i)]->listState &= ~kStateFocused;
        }
    if (observer_) observer_->ItemsReset();
}

std::unique_ptr<FileInfo> ItemList::RemoveItem(int row) {
    if (row < 0 || row >= Count()) return nullptr;
    if (observer_) observer_->ItemAboutToBeRemoved(row);
    auto item = std::move(items_[static_cast<size_t>(row)]);
    items_.erase(items_.begin() + row);
    CountMarks(*item, -1);
    if (focus_ == row) {
        focus_ = -1;
    } else if (focus_ > row) {
        --focus_;
    }
    if (observer_) observer_->ItemRemoved(row);
    return item;
}

bool ItemList::FocusItem(int row) {
    if (items_.empty()) {
        focus_ = -1;
        return false;
    }
    bool inside = row >= 0 && row < Count();
    if (!inside) row = 0;
    if (row == focus_) return inside;
    int old = focus_;
    if (FileInfo* o = GetItem(old)) o->listState &= ~kStateFocused;
    items_[static_cast<size_t>(row)]->listState |= kStateFocused;
    focus_ = row;
    if (observer_) observer_->FocusChanged(old, row);
    return inside;
}

int ItemList::FocusItemByName(const std::string* name, bool caseSensitive) {
    if (items_.empty()) return -1;
    int row = name ? FindItemByName(*name, caseSensitive) : focus_;
    if (row < 0) row = 0;
    FocusItem(row);
    return row;
}

int ItemList::FindItemByName(std::string_view name, bool caseSensitive) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareNames(items_[static_cast<size_t>(i)]->name, name, caseSensitive) == 0) return i;
    return -1;
}

bool ItemList::IsSelected(int row) const {
    const FileInfo* f = GetItem(row);
    return f && f->IsSelected();
}

bool ItemList::SetSelected(int row, bool select) {
    FileInfo* f = GetItem(row);
    if (!f || f->IsParent()) return false;
    bool was = f->IsSelected();
    if (was == select) return was;
    if (select)
        f->listState |= kStateSelected;
    else
        f->listState &= ~kStateSelected;
    selectedCount_ += select ? 1 : -1;
    if (observer_) observer_->ItemChanged(row, kChangedState);
    return was;
}

void ItemList::NotifyChanged(int row, uint32_t what) {
    if (observer_ && row >= 0 && row < Count()) observer_->ItemChanged(row, what);
}

}  // namespace tp
