/*
 * Keeps a Qt table model in step with an ItemList, which calls it back through the observer
 * overrides at the end of the file. `rows_` is the row count the view has been told, and
 * `truncation_` holds one column bitmask per row, so each insert, remove and reset updates both
 * together. Cell texts come from `tp::CellText` only when the view asks for a cell. Between
 * `BeginBatch` and `EndBatch`, item changes are only noted, and they are announced once at the
 * outermost end.
 */
#include "panels/ui/PanelListModel.h"

#include "app/AppCore.h"
#include "base/Columns.h"
#include "panels/ui/PanelCellText.h"
#include "platform/ui/VisibleText.h"

namespace tp {

// Size is right-aligned, the three time columns are centred and every other id is left-aligned;
// `data`, `headerData` and the delegate all use this.
Qt::Alignment ColumnAlignment(uint32_t id) {
    switch (id) {
        case kColumnSize: return Qt::AlignRight;
        case kColumnModified:
        case kColumnAccessed:
        case kColumnCreated: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
    }
}

PanelListModel::PanelListModel(QObject* parent) : QAbstractTableModel(parent) {}

PanelListModel::~PanelListModel() { Detach(); }

// The old list's observer is cleared first so it no longer calls into this model; the reset then
// resizes `truncation_` to the new count.
void PanelListModel::SetItemList(ItemList* items) {
    if (items_) items_->SetObserver(nullptr);
    items_ = items;
    if (items_) items_->SetObserver(this);
    ItemsReset();
}

void PanelListModel::Detach() {
    if (items_) items_->SetObserver(nullptr);
    items_ = nullptr;
}

void PanelListModel::SetColumns(std::vector<uint32_t> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
    emit WasReset();
}

// An out-of-range column gives id 0, which `CellText` treats as no column and answers with an
// empty text.
uint32_t PanelListModel::ColumnId(int column) const {
    return column >= 0 && column < int(columns_.size()) ? columns_[size_t(column)] : 0;
}

int PanelListModel::ColumnOf(uint32_t id) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == id) return int(i);
    return -1;
}

std::string PanelListModel::CellText(int row, int column) const {
    // The row is checked against `rows_`, the count the view knows, rather than the list's own
    // count.
    FileInfo* item = items_ && row < rows_ ? items_->GetItem(row) : nullptr;
    uint32_t id = ColumnId(column);
    if (!item || !id) return {};
    // The type name is filled lazily, so the filler runs only for File Type cells that are
    // actually asked for.
    if (id == kColumnFileType && item->TypeName().empty() && fillTypeName_) fillTypeName_(*item);
    return tp::CellText(*item, id, ExtShown());
}

uint32_t PanelListModel::Truncation(int row) const {
    return row >= 0 && row < int(truncation_.size()) ? truncation_[size_t(row)] : 0;
}

void PanelListModel::SetTruncationBit(int row, int column, bool set) {
    // Columns from 32 on have no bit in the 32-bit mask and are ignored; column 3, for example,
    // uses bit 8.
    if (row < 0 || row >= int(truncation_.size()) || column < 0 || column >= 32) return;
    uint32_t bit = 1u << column;
    truncation_[size_t(row)] = set ? (truncation_[size_t(row)] | bit) : (truncation_[size_t(row)] & ~bit);
}

void PanelListModel::BeginBatch() { ++batch_; }

void PanelListModel::EndBatch() {
    // Batches nest: with Begin, Begin, End, End, only the second End goes on. An End with no open
    // batch, or a batch with no change, emits nothing.
    if (batch_ == 0 || --batch_ > 0 || !batchChanged_) return;
    batchChanged_ = false;
    // One `dataChanged` covers every cell; the guard avoids building an index at row or column -1
    // on an empty model.
    if (rows_ > 0 && !columns_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
    emit MarksChanged();
}

int PanelListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int PanelListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant PanelListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return VisibleText(CellText(index.row(), index.column()));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(ColumnAlignment(ColumnId(index.column())) | Qt::AlignVCenter);
        default: return {};
    }
}

QVariant PanelListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(ColumnHeaderText(ColumnId(section), TheApp().Strings()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(ColumnAlignment(ColumnId(section)) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags PanelListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the Name cell is edited in place (renaming).
    if (index.column() == 0) f |= Qt::ItemIsEditable;
    return f;
}

void PanelListModel::ItemsReset() {
    beginResetModel();
    rows_ = items_ ? items_->Count() : 0;
    truncation_.assign(size_t(rows_), 0);
    endResetModel();
    emit WasReset();
}

// The mask is inserted at the same row so masks stay aligned with items; an item that arrives
// selected reports its mark so the view mirrors it.
void PanelListModel::ItemInserted(int row) {
    beginInsertRows({}, row, row);
    ++rows_;
    truncation_.insert(truncation_.begin() + row, 0);
    endInsertRows();
    if (items_->IsSelected(row)) emit MarkChanged(row, true);
}

void PanelListModel::ItemAboutToBeRemoved(int row) { beginRemoveRows({}, row, row); }

// `rows_` drops only here, after `ItemAboutToBeRemoved`, so between the two calls it still counts
// the row being removed.
void PanelListModel::ItemRemoved(int row) {
    --rows_;
    truncation_.erase(truncation_.begin() + row);
    endRemoveRows();
}

void PanelListModel::ItemChanged(int row, uint32_t what) {
    // Inside a batch, neither the mark signal nor `dataChanged` is sent; `EndBatch` repaints
    // everything and emits `MarksChanged` instead.
    if (batch_ > 0) {
        batchChanged_ = true;
        return;
    }
    if (what & kChangedState) emit MarkChanged(row, items_->IsSelected(row));
    if (!columns_.empty()) emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

void PanelListModel::FocusChanged(int, int newRow) { emit FocusMoved(newRow); }

}  // namespace tp
