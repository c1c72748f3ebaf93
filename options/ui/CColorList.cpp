/*
 * Draws each row of a CColorList from the Appearance kept in its row data, and keeps row heights
 * and column widths in step with each entry's font. AddEntry inserts a row, copies the entry into
 * it and calls EntryChanged, which refreshes the text, sets the row height from the font and
 * notifies the model; the delegate then paints from that same entry. Rows typed into an editable
 * list get their entry from the factory given to SetNewEntry.
 */
#include "options/ui/CColorList.h"

#include <QHeaderView>
#include <QPainter>

#include "options/ui/AppearanceQt.h"
#include "panels/ui/ListCtrlDelegate.h"
#include "platform/ui/VisibleText.h"

namespace tp {
namespace {

constexpr int kTextLeft = 4;
constexpr int kWidthExtra = 7;
// Backgrounds below this value are dark enough for a white focus frame.
constexpr uint32_t kDarkLimit = 0x808081;

class ColorListDelegate : public ListCtrlDelegate {
public:
    explicit ColorListDelegate(CColorList* list) : ListCtrlDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const Appearance* entry = list_->Entry(index.row());
        // Rows without a colour entry are drawn the ordinary way.
        if (!entry) return ListCtrlDelegate::paint(painter, option, index);
        const QRect r = option.rect;
        painter->save();
        // The list's own background colour wins over the palette's base colour; the entry's
        // background, when it has one, wins over both.
        const QColor listBackground =
            list_->BkColor().isValid() ? list_->BkColor() : list_->palette().color(QPalette::Base);
        const QColor background = ColorOr(entry->background, listBackground);
        painter->fillRect(r, background);
        painter->setFont(AppearanceFont(*entry));
        const QString text = VisibleText(list_->RowText(index.row()));
        const QRect textRect = r.adjusted(kTextLeft, 0, 0, 0);
        // The shadow is the same text drawn one pixel right and down, beneath the main text.
        if (entry->shadow != kNoColor) {
            painter->setPen(ToQColor(entry->shadow));
            painter->drawText(textRect.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        painter->setPen(ColorOr(entry->text, list_->palette().color(QPalette::Text)));
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
        if (index.row() == list_->FocusedRow()) {
            // The frame colour is judged from the colour actually painted: the entry's own
            // background, or the list background converted to the same packed form.
            const uint32_t value =
                entry->background != kNoColor ? entry->background : ToColorRef(listBackground);
            painter->setPen(value < kDarkLimit ? Qt::white : Qt::black);
            painter->drawRect(r.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    CColorList* list_;
};

}  // namespace

CColorList::CColorList(bool editable, QWidget* parent) : CListCtrlEx(true, 0, parent) {
    setItemDelegate(new ColorListDelegate(this));
    SetEditable(editable);
    // The selection stays shown, so the page keeps marking which row its controls edit.
    SetAlwaysShowSelection(true);
}

void CColorList::AddEntry(const std::string& text, const Appearance& entry) {
    // An editable list keeps an empty last row for naming a new type; it is created first if
    // missing, and the entry goes before it, e.g. rows [A, empty] become [A, B, empty].
    if (IsEditable() && RowCount() == 0) AddNewRow(false);
    const int row = InsertRow(IsEditable() ? RowCount() - 1 : RowCount(), text);
    // The given entry replaces whatever the new row's data started with.
    if (Appearance* e = Entry(row)) *e = entry;
    EntryChanged(row);
}

Appearance* CColorList::Entry(int row) const {
    auto* data = dynamic_cast<ColorRowData*>(RowData(row));
    // nullptr when the row has no data or its data is not a ColorRowData.
    return data ? &data->entry : nullptr;
}

void CColorList::EntryChanged(int row) {
    const Appearance* entry = Entry(row);
    if (!entry) return;
    RowTextChanged(RowText(row), row);
    // The font's line height plus 4, but never below the header's default row size, so small fonts
    // keep the normal height.
    const int height = QFontMetrics(AppearanceFont(*entry)).height() + 4;
    setRowHeight(row, std::max(height, verticalHeader()->defaultSectionSize()));
    Model()->RowChanged(row);
}

std::unique_ptr<ListRowData> CColorList::NewItemData() {
    auto data = std::make_unique<ColorRowData>();
    // Without a factory the new row keeps Appearance's defaults.
    if (newEntry_) data->entry = newEntry_();
    return data;
}

int CColorList::TextWidth(int index, const std::string& text) const {
    const Appearance* entry = Entry(index);
    // Measured in the row's own font plus the 4-pixel indent and 7 more, so the column fits the
    // text as painted; rows without an entry use the list's font.
    const QFont font = entry ? AppearanceFont(*entry) : this->font();
    return QFontMetrics(font).horizontalAdvance(VisibleText(text)) + kTextLeft + kWidthExtra;
}

}  // namespace tp
