/*
 * Builds the default views for each location kind and keeps a view's ordered column list.
 * DefaultPanelView picks one branch per kind, and the list-file and search-result kinds share
 * ResultView, which differs only in the settings key. ColumnIndex is the lookup the other column
 * helpers build on.
 */
#include "base/PanelView.h"

#include <algorithm>
#include <cstdlib>

#include "base/Columns.h"
#include "base/LocationKinds.h"

namespace tp {
namespace {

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

// Both panels share this view through its fixed `key`. The Stop button is made enabled and hidden,
// which are the last two CaptionButton fields. The other three buttons take the defaults: enabled
// and shown.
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

int PanelView::ColumnIndex(uint32_t id) const {
    auto it = std::find(columns.begin(), columns.end(), id);
    return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
}

int PanelView::SortColumnIndex() const {
    // The sign of `sort` only gives the direction, so it is dropped before the lookup. A sort of
    // -kColumnSize finds the same position as +kColumnSize.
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
    // The bits are tested in this order, so a kind carrying several gets the first branch that
    // matches. None matching leaves the empty view with its empty key.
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
