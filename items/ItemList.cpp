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

// The first 16 bytes of a text (ASCII letters folded unless `exact`), big-endian and padded with zero
// bytes, so that two prefixes compare as the texts do unless they are equal.
struct TextPrefix {
    uint64_t high = 0;
    uint64_t low = 0;

    TextPrefix() = default;
    TextPrefix(std::string_view text, bool exact) {
        const size_t n = std::min<size_t>(text.size(), 16);
        for (size_t i = 0; i < n; ++i) {
            const auto byte =
                static_cast<uint64_t>(static_cast<unsigned char>(exact ? text[i] : FoldAscii(text[i])));
            (i < 8 ? high : low) |= byte << (8 * (7 - i % 8));
        }
    }
    int Compare(const TextPrefix& o) const {
        if (high != o.high) return high < o.high ? -1 : 1;
        if (low != o.low) return low < o.low ? -1 : 1;
        return 0;
    }
};

// What the order of an item depends on, computed once per sort: a sort compares these side by side in
// one array instead of reaching into each record, and only texts whose first 16 bytes agree are
// compared whole. The order is the one ItemList::Before gives.
struct SortKey {
    uint8_t group = 0;  // ".." first, then folders, then files, in both directions
    uint8_t rank = 0;   // executables and archives first (name-like orders), or a time's validity
    uint64_t number = 0;
    TextPrefix textPrefix;  // of the sort column's text
    TextPrefix namePrefix;
    std::string_view text;
    std::string_view name;
    bool textExact = false;
    uint32_t from = 0;  // the item's index before sorting

    // -1, 0 or 1 as this item sorts before, with or after `o` in ascending order within one group.
    int Compare(const SortKey& o, bool caseSensitive) const {
        if (rank != o.rank) return rank < o.rank ? -1 : 1;
        if (number != o.number) return number < o.number ? -1 : 1;
        int c = textPrefix.Compare(o.textPrefix);
        if (c == 0 && (text.size() > 16 || o.text.size() > 16 || text.size() != o.text.size()))
            c = CompareNames(text, o.text, textExact);
        if (c != 0) return c;
        c = namePrefix.Compare(o.namePrefix);
        if (c == 0 && (name.size() > 16 || o.name.size() > 16 || name.size() != o.name.size()))
            c = CompareNames(name, o.name, caseSensitive);
        return c;
    }
};

SortKey MakeKey(const FileInfo& item, const SortOrder& order, uint32_t from) {
    const uint32_t id = static_cast<uint32_t>(order.sort < 0 ? -order.sort : order.sort);
    const bool cs = order.caseSensitive;
    SortKey key;
    key.group = item.IsFolder() ? (item.IsParent() ? 0 : 1) : 2;
    key.name = item.name;
    key.textExact = cs;
    key.from = from;
    const bool nameLike = id == kColumnName || id == kColumnExt || id == kColumnFileType;
    // Folders in a name-like order compare by name alone.
    if (!(nameLike && item.IsFolder())) {
        if (nameLike) {
            const bool execLast = order.executablesFirst && !item.IsExecutable();
            const bool archiveLast = order.archivesFirst && !item.IsArchive();
            key.rank = static_cast<uint8_t>((execLast ? 2 : 0) + (archiveLast ? 1 : 0));
        }
        auto time = [&key](const FileTime& t) {
            key.rank = t.valid ? 1 : 0;  // an invalid time is the earliest
            key.number = t.valid ? static_cast<uint64_t>(t.ns) ^ (uint64_t(1) << 63) : 0;
        };
        switch (id) {
            case kColumnExt: key.text = item.WrittenExtension(); break;
            case kColumnSize: key.number = item.size; break;
            case kColumnFileType:
                key.text = item.TypeName();
                key.textExact = true;
                break;
            case kColumnModified: time(item.WriteTime()); break;
            case kColumnAccessed: time(item.AccessTime()); break;
            case kColumnCreated: time(item.CreationTime()); break;
            case kColumnPath: key.text = item.Folder(); break;
            case kColumnComment: key.text = item.Comment(); break;
            default: break;
        }
    }
    key.textPrefix = TextPrefix(key.text, key.textExact);
    key.namePrefix = TextPrefix(key.name, cs);
    return key;
}

// Whether `a` comes before `b`: ItemList::Before on the keys.
bool KeyBefore(const SortKey& a, const SortKey& b, const SortOrder& order) {
    if (a.group != b.group) return a.group < b.group;
    if (a.group == 0) return false;
    const int c = a.Compare(b, order.caseSensitive);
    return order.sort >= 0 ? c < 0 : c > 0;
}

std::vector<SortKey> MakeKeys(const std::vector<std::unique_ptr<FileInfo>>& items, const SortOrder& order,
                              uint32_t firstIndex) {
    std::vector<SortKey> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keys.push_back(MakeKey(*items[i], order, firstIndex + static_cast<uint32_t>(i)));
    return keys;
}

// Sorts `items` stably in `order` through their keys.
void SortByKeys(std::vector<std::unique_ptr<FileInfo>>& items, const SortOrder& order) {
    std::vector<SortKey> keys = MakeKeys(items, order, 0);
    std::stable_sort(keys.begin(), keys.end(),
                     [&order](const SortKey& a, const SortKey& b) { return KeyBefore(a, b, order); });
    std::vector<std::unique_ptr<FileInfo>> sorted;
    sorted.reserve(items.size());
    for (const SortKey& key : keys) sorted.push_back(std::move(items[key.from]));
    items.swap(sorted);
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
        case kColumnFileType: c = CompareNames(a.TypeName(), b.TypeName(), true); break;
        case kColumnModified: c = CompareTimes(a.WriteTime(), b.WriteTime()); break;
        case kColumnAccessed: c = CompareTimes(a.AccessTime(), b.AccessTime()); break;
        case kColumnCreated: c = CompareTimes(a.CreationTime(), b.CreationTime()); break;
        case kColumnPath: c = CompareNames(a.Folder(), b.Folder(), cs); break;
        case kColumnComment: c = CompareNames(a.Comment(), b.Comment(), cs); break;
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
    if (order_.sort != 0) SortByKeys(items_, order_);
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
        // After the items equal to it, as a merged batch goes: equal items keep their arrival order.
        pos = std::partition_point(items_.begin(), items_.end(),
                                   [&](const std::unique_ptr<FileInfo>& x) { return !Before(*item, *x); });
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
    for (const auto& item : items) CountMarks(*item, 1);
    std::vector<std::unique_ptr<FileInfo>> merged;
    merged.reserve(items_.size() + items.size());
    if (order_.sort == 0) {
        std::move(items_.begin(), items_.end(), std::back_inserter(merged));
        std::move(items.begin(), items.end(), std::back_inserter(merged));
    } else {
        // The list's keys and the sorted batch's keys merge; on equal keys the list's item comes first.
        SortByKeys(items, order_);
        const std::vector<SortKey> listKeys = MakeKeys(items_, order_, 0);
        const std::vector<SortKey> batchKeys = MakeKeys(items, order_, static_cast<uint32_t>(items_.size()));
        std::vector<SortKey> keys;
        keys.reserve(listKeys.size() + batchKeys.size());
        std::merge(listKeys.begin(), listKeys.end(), batchKeys.begin(), batchKeys.end(),
                   std::back_inserter(keys),
                   [this](const SortKey& a, const SortKey& b) { return KeyBefore(a, b, order_); });
        for (const SortKey& key : keys)
            merged.push_back(
                std::move(key.from < items_.size() ? items_[key.from] : items[key.from - items_.size()]));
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

uint64_t ItemList::SetAllSelected(bool select, std::vector<int>& folders) {
    // The items lie all over the heap and each needs little work: asking for the memory of the ones a
    // few rows on keeps the loop from waiting for every item's in turn.
    constexpr size_t kAhead = 16;
    uint64_t bytes = 0;
    const size_t count = items_.size();
    for (size_t row = 0; row < count; ++row) {
        if (row + kAhead < count) {
            const FileInfo* ahead = items_[row + kAhead].get();
            __builtin_prefetch(&ahead->listState, 1);
            __builtin_prefetch(&ahead->attributes);
        }
        FileInfo& f = *items_[row];
        if (f.IsSelected() == select) continue;
        // Only a folder can be "..": the name is looked at only then.
        if (f.IsFolder()) {
            if (f.IsParent()) continue;
            folders.push_back(static_cast<int>(row));
        } else {
            bytes += f.size;
        }
        f.listState ^= kStateSelected;
        selectedCount_ += select ? 1 : -1;
        if (observer_) observer_->ItemChanged(static_cast<int>(row), kChangedState);
    }
    return bytes;
}

void ItemList::NotifyChanged(int row, uint32_t what) {
    if (observer_ && row >= 0 && row < Count()) observer_->ItemChanged(row, what);
}

}  // namespace tp
