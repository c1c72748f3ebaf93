/*
 * Keeps a panel's view record: its defaults per kind of location, and its reading and writing
 * under the view's key. The sort is stored as a dword offset by kSortOffset, and the columns and
 * widths as little-endian 4-byte words. Load sets the key before reading anything, and an empty
 * key makes both Load and Save do nothing. AddColumn ignores a repeated id and places a new one by
 * its ColumnSlot.
 */
#include "panels/PanelView.h"

#include <algorithm>
#include <cstdlib>

#include "items/Columns.h"
#include "items/SourceKind.h"
#include "platform/SettingsStore.h"

namespace tp {
namespace {

// The stored sort value is offset so that descending orders stay positive in a dword.
constexpr int64_t kSortOffset = 4096;

// Commands and images of the caption bar buttons.
constexpr uint32_t kCmdUp = 32988;
constexpr uint32_t kCmdGoRoot = 32920;
constexpr uint32_t kCmdStop = 32992;
constexpr uint32_t kCmdOpenContainingFolder = 33008;
constexpr uint32_t kCmdSaveResult = 33004;
constexpr uint32_t kCmdCloseView = 33003;
constexpr int kImageStop = 11;
constexpr int kImageGoRoot = 12;
constexpr int kImageUp = 13;
constexpr int kImageCloseView = 14;
constexpr int kImageSaveResult = 15;
constexpr int kImageOpenContainingFolder = 16;

// Accepts 0 (no sort) and the ids that may carry a sort; Load passes the absolute value, so a
// descending sort, which is stored negated, passes too.
bool IsSortColumn(int64_t id) {
    switch (id) {
        case 0:
        case kColumnName:
        case kColumnExt:
        case kColumnSize:
        case kColumnFileType:
        case kColumnModified:
        case kColumnAccessed:
        case kColumnCreated:
        case kColumnPath: return true;
        default: return false;
    }
}

// Each id becomes 4 bytes, low byte first: 0x0102 gives 02 01 00 00.
std::vector<uint8_t> ColumnsToBytes(const std::vector<uint32_t>& columns) {
    std::vector<uint8_t> bytes;
    bytes.reserve(columns.size() * 4);
    for (uint32_t id : columns)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(id >> shift));
    return bytes;
}

std::vector<uint32_t> ColumnsFromBytes(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> columns;
    columns.reserve(bytes.size() / 4);
    // Only whole 4-byte groups are read; 7 stored bytes give one id, and the last 3 are dropped.
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
        columns.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | uint32_t{bytes[i + 3]} << 24);
    return columns;
}

// Widths a column can sensibly have; anything else in a damaged file is dropped.
constexpr int kMaxWidth = 32767;

std::vector<uint8_t> WidthsToBytes(const std::map<uint32_t, int>& widths) {
    std::vector<uint32_t> words;
    for (const auto& [id, width] : widths) {
        words.push_back(id);
        words.push_back(static_cast<uint32_t>(width));
    }
    return ColumnsToBytes(words);
}

std::map<uint32_t, int> WidthsFromBytes(const std::vector<uint8_t>& bytes) {
    const std::vector<uint32_t> words = ColumnsFromBytes(bytes);
    std::map<uint32_t, int> widths;
    // Words come in id and width pairs. An odd last word is ignored, a width of 0 or above
    // kMaxWidth drops its pair, and a repeated id keeps the later width.
    for (size_t i = 0; i + 1 < words.size(); i += 2)
        if (words[i + 1] >= 1 && words[i + 1] <= kMaxWidth) widths[words[i]] = static_cast<int>(words[i + 1]);
    return widths;
}

PanelView ResultView(std::string key) {
    PanelView v;
    v.key = std::move(key);
    v.allowedLines = kViewSelectionLine | kViewCurrentItemLine;
    v.allowedColumns = 0x3FF;
    v.sortableColumns = 0x27F;
    v.sort = kColumnName;
    v.flags = kViewSelectionLine | kViewCurrentItemLine;
    v.columns = {kColumnName, kColumnPath, kColumnSize, kColumnModified};
    v.buttons = {{kImageStop, kCmdStop, true, true},
                 {kImageOpenContainingFolder, kCmdOpenContainingFolder},
                 {kImageSaveResult, kCmdSaveResult},
                 {kImageCloseView, kCmdCloseView}};
    return v;
}

}  // namespace

void PanelView::Load(const SettingsStore& store, std::string_view newKey) {
    key = newKey;
    if (key.empty()) return;
    // A missing value defaults to the current sort plus the offset, which maps back to the same
    // sort. Descending Size is stored as 4096 minus kColumnSize, so subtracting the offset gives
    // minus kColumnSize, whose absolute value passes IsSortColumn.
    const int64_t stored = int64_t{store.GetDword(key, "Sort", static_cast<uint32_t>(sort + kSortOffset))};
    sort = IsSortColumn(std::llabs(stored - kSortOffset)) ? static_cast<int>(stored - kSortOffset)
                                                          : static_cast<int>(kColumnExt);
    flags = store.GetDword(key, "Flags", flags);
    if (auto bytes = store.ReadBinary(key, "Columns")) columns = ColumnsFromBytes(*bytes);
    if (auto bytes = store.ReadBinary(key, "Widths")) widths = WidthsFromBytes(*bytes);
}

void PanelView::Save(SettingsStore& store) const {
    if (key.empty()) return;
    store.SetDword(key, "Flags", flags);
    store.SetBinary(key, "Columns", ColumnsToBytes(columns));
    store.SetDword(key, "Sort", static_cast<uint32_t>(sort + kSortOffset));
    // Deleting the value for an empty map keeps an earlier set of widths from being read back on
    // the next Load.
    if (widths.empty())
        store.DeleteValue(key, "Widths");
    else
        store.SetBinary(key, "Widths", WidthsToBytes(widths));
}

int PanelView::ColumnIndex(uint32_t id) const {
    auto it = std::find(columns.begin(), columns.end(), id);
    return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
}

int PanelView::SortColumnIndex() const {
    // Sort 0 means there is no sort column; a descending sort is negative, so its absolute value
    // is the id searched for.
    return sort == 0 ? -1 : ColumnIndex(static_cast<uint32_t>(std::abs(sort)));
}

void PanelView::AddColumn(uint32_t id) {
    if (ColumnIndex(id) >= 0) return;
    const int slot = ColumnSlot(id);
    size_t at = columns.size();
    while (at > 1 && ColumnSlot(columns[at - 1]) > slot) --at;
    columns.insert(columns.begin() + static_cast<std::ptrdiff_t>(at), id);
}

void PanelView::RemoveColumn(uint32_t id) { std::erase(columns, id); }

PanelView DefaultPanelView(uint32_t kind, std::string_view panelKey) {
    PanelView v;
    // The kind bits are tested in this order, so a kind with several bits takes the first branch
    // that matches. A kind with none of them returns a default-constructed view whose empty key
    // makes Load and Save do nothing.
    if (kind & (kLocationDrivePath | kLocationShareFolder)) {
        v.key = panelKey;
        v.allowedLines = 0xFF;
        v.allowedColumns = 0x1FF;
        v.sortableColumns = 0x7F;
        v.sort = kColumnExt;
        v.flags = kViewSelectionLine | kViewCurrentItemLine | kViewDriveLine;
        v.columns = {kColumnName, kColumnExt, kColumnSize, kColumnModified};
        v.buttons = {{kImageUp, kCmdUp}, {kImageGoRoot, kCmdGoRoot}};
    } else if (kind & kLocationListFile) {
        v = ResultView("ListView");
    } else if (kind & kLocationSearchResults) {
        v = ResultView("SearchView");
    } else if (kind & kLocationNetwork) {
        v.key = "NetworkView";
        v.allowedLines = kViewCurrentItemLine;
        v.allowedColumns = kColumnName | kColumnComment;
        v.sortableColumns = kColumnName;
        v.sort = kColumnName;
        v.flags = kViewCurrentItemLine;
        v.columns = {kColumnName, kColumnComment};
        v.buttons = {{kImageStop, kCmdStop, true, true}, {kImageUp, kCmdUp}, {kImageGoRoot, kCmdGoRoot}};
    }
    return v;
}

}  // namespace tp
