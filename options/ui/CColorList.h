#pragma once
// The Appearance page's lists: every row holds a colour and font entry and is drawn with it (its
// background, else the list's; its text colour and font, 4 pixels in; the focused row framed in white on
// a dark background and in black on a light one). The single column is as wide as the widest text in
// its own font.

#include <functional>

#include "options/Appearance.h"
#include "panels/ui/CListCtrlEx.h"

namespace tp {

struct ColorRowData : ListRowData {
    Appearance entry;
};

class CColorList : public CListCtrlEx {
    Q_OBJECT
public:
    // `editable`: the types list, whose names are edited in place.
    CColorList(bool editable, QWidget* parent = nullptr);

    // The entry a new row starts with (a type named in the empty last row).
    void SetNewEntry(std::function<Appearance()> make) { newEntry_ = std::move(make); }
    // Adds a row drawn with `entry` (before the empty last row of an editable list).
    void AddEntry(const std::string& text, const Appearance& entry);
    // The row's entry; nullptr without such a row.
    Appearance* Entry(int row) const;
    // Redraws a row after its entry changed; its width and height follow the font.
    void EntryChanged(int row);

    std::unique_ptr<ListRowData> NewItemData() override;
    int TextWidth(int index, const std::string& text) const override;

private:
    std::function<Appearance()> newEntry_;
};

}  // namespace tp
