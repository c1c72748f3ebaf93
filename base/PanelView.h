#pragma once
// What a panel shows of one source's items: the columns that exist and those shown, the sort order, the
// information lines below the list and the source's own caption bar buttons. Every source carries one,
// made from the defaults of its kind; the panel reads it from the settings before it gives it to the source
// and writes it back when the source goes (panels/ViewSettings.h).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// Bits of PanelView::flags and PanelView::allowedLines.
constexpr uint32_t kViewSelectionLine = 0x02;
constexpr uint32_t kViewCurrentItemLine = 0x04;
constexpr uint32_t kViewDriveLine = 0x08;
constexpr uint32_t kViewCaseSensitiveSort = 0x10;  // names, extensions, paths, comments sort by case

// One button of a source's own caption bar.
struct CaptionButton {
    int image = 0;  // index into the program's small image list
    uint32_t command = 0;
    bool enabled = true;
    bool hidden = false;

    bool operator==(const CaptionButton&) const = default;
};

struct PanelView {
    std::string key;               // settings key; empty: the view is neither read nor written
    uint32_t allowedLines = 0;     // the kViewXxx bits this kind of source allows
    uint32_t allowedColumns = 0;   // column ids that may be shown
    uint32_t sortableColumns = 0;  // column ids the setup dialog offers as sort column
    uint32_t flags = 0;            // kViewXxx bits
    std::vector<CaptionButton> buttons;
    int sort = 0;                    // 0 unsorted, +id ascending by that column, -id descending
    std::vector<uint32_t> columns;   // shown column ids in order, Name first
    std::map<uint32_t, int> widths;  // column id -> the width (pixels) the user dragged it to

    // Position of column `id` in `columns`, or -1 when it is not shown.
    int ColumnIndex(uint32_t id) const;
    // Position of the sort column in `columns`; -1 when unsorted or the column is not shown.
    int SortColumnIndex() const;
    // Shows column `id` after the last shown column whose slot is not greater than its own, scanning
    // from the end, never before Name. A column already shown stays where it is.
    void AddColumn(uint32_t id);
    void RemoveColumn(uint32_t id);
    // Sets the line flags this kind of source allows.
    void SetFlags(uint32_t value) { flags = value & allowedLines; }

    bool operator==(const PanelView&) const = default;
};

// The defaults of the view of a source serving location kind `kind` (one of the kLocationXxx bits).
// Local folders and share folders are viewed per panel: their key is `panelKey`, the panel's own
// settings key ("Settings\Left" or "Settings\Right"; empty for a source without a panel). The other
// kinds have fixed keys shared by both panels. A kind no source serves gets an empty view.
PanelView DefaultPanelView(uint32_t kind, std::string_view panelKey = {});

}  // namespace tp
