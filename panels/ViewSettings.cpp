/*
 * Reads and writes a PanelView in the store through free functions, using the same encoding as
 * PanelView's own Load and Save: the sort as a dword offset by kSortOffset, and the columns and
 * widths as little-endian 4-byte words. LoadView sets the key first, and each value it reads
 * defaults to what the view already holds, so the caller's defaults survive a partial record.
 */
#include "panels/ViewSettings.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "base/Columns.h"
#include "platform/SettingsStore.h"

namespace tp {
namespace {

// The stored sort value is offset so that descending orders stay positive in a dword.
constexpr int64_t kSortOffset = 4096;

// LoadView checks the absolute value of the stored sort minus the offset, so a descending sort,
// stored negated, is accepted for the same ids.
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
    // Only complete 4-byte groups are read; trailing bytes are skipped.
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
    // Pairs with a width of 0 or above kMaxWidth are skipped, an odd final word is ignored, and
    // for a repeated id the later width wins.
    for (size_t i = 0; i + 1 < words.size(); i += 2)
        if (words[i + 1] >= 1 && words[i + 1] <= kMaxWidth) widths[words[i]] = static_cast<int>(words[i + 1]);
    return widths;
}

}  // namespace

void LoadView(const SettingsStore& store, std::string_view key, PanelView& view) {
    view.key = key;
    if (view.key.empty()) return;
    const int64_t stored =
        int64_t{store.GetDword(view.key, "Sort", static_cast<uint32_t>(view.sort + kSortOffset))};
    view.sort = IsSortColumn(std::llabs(stored - kSortOffset)) ? static_cast<int>(stored - kSortOffset)
                                                               : static_cast<int>(kColumnExt);
    view.flags = store.GetDword(view.key, "Flags", view.flags);
    if (auto bytes = store.ReadBinary(view.key, "Columns")) view.columns = ColumnsFromBytes(*bytes);
    if (auto bytes = store.ReadBinary(view.key, "Widths")) view.widths = WidthsFromBytes(*bytes);
}

void SaveView(SettingsStore& store, const PanelView& view) {
    if (view.key.empty()) return;
    store.SetDword(view.key, "Flags", view.flags);
    store.SetBinary(view.key, "Columns", ColumnsToBytes(view.columns));
    // Adding the offset keeps any sort above -4096 positive: the descending sort -kColumnName is
    // written as 4096 - kColumnName.
    store.SetDword(view.key, "Sort", static_cast<uint32_t>(view.sort + kSortOffset));
    // An empty map deletes the value, so old widths are not read back.
    if (view.widths.empty())
        store.DeleteValue(view.key, "Widths");
    else
        store.SetBinary(view.key, "Widths", WidthsToBytes(view.widths));
}

}  // namespace tp
