/*
 * A flat table model that keeps each row's byte texts, owned data, image index and cut mark, plus
 * each column's heading and alignment. Every row's `texts` stays as long as `columns_`: inserting
 * a column adds an empty text to every row, and inserting a row pads or cuts its texts. Changes go
 * through the begin/end and `dataChanged` calls so that attached views stay in step.
 */
#include "panels/ui/ListCtrlModel.h"

#include <algorithm>

#include "platform/ui/VisibleText.h"

namespace tp {

int ListCtrlModel::rowCount(const QModelIndex& parent) const {
    // The table is flat, so a valid parent has no rows and no columns.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ListCtrlModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ListCtrlModel::data(const QModelIndex& index, int role) const {
    // Invalid or out-of-range indexes give an empty value, so `At` and the text lookup are never
    // reached with them.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const Row& row = At(index.row());
    const std::string& text = row.texts[static_cast<size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole:
        // Display and screen readers get the text through `VisibleText`, while an editor gets the
        // raw UTF-8 text.
        case Qt::AccessibleTextRole: return VisibleText(text);
        case Qt::EditRole: return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        case Qt::DecorationRole:
            // Only the first column carries an icon, and a row with image -1 carries none.
            if (index.column() == 0 && row.image >= 0) return Icon(row.image);
            return {};
        case Qt::TextAlignmentRole: return QVariant::fromValue(ColumnAlignment(index.column()));
        default: return {};
    }
}

QVariant ListCtrlModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return columns_[static_cast<size_t>(section)].heading;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ColumnAlignment(section));
    return {};
}

Qt::ItemFlags ListCtrlModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the first column's text is edited in place.
    if (editable_ && index.column() == 0) f |= Qt::ItemIsEditable;
    return f;
}

void ListCtrlModel::SetIcons(QList<QIcon> icons) {
    icons_ = std::move(icons);
    // Only column 0 shows icons, so only that column is reported as changed.
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

void ListCtrlModel::InsertColumn(int column, const QString& heading, Qt::Alignment alignment) {
    // The position is clamped into range: -1 inserts first, and any value past the end appends.
    column = std::clamp(column, 0, columnCount());
    beginInsertColumns({}, column, column);
    columns_.insert(columns_.begin() + column, Column{heading, alignment});
    for (Row& row : rows_) row.texts.insert(row.texts.begin() + column, std::string());
    endInsertColumns();
}

Qt::Alignment ListCtrlModel::ColumnAlignment(int column) const {
    if (column < 0 || column >= columnCount()) return Qt::AlignLeft;
    return columns_[static_cast<size_t>(column)].alignment;
}

void ListCtrlModel::InsertRow(int row, Row value) {
    row = std::clamp(row, 0, rowCount());
    // A row given 2 texts in a 4-column table gets 2 empty ones added, and extra texts are
    // dropped.
    value.texts.resize(columns_.size());
    beginInsertRows({}, row, row);
    rows_.insert(rows_.begin() + row, std::move(value));
    endInsertRows();
}

void ListCtrlModel::RemoveRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void ListCtrlModel::Clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void ListCtrlModel::SwapRows(int a, int b) {
    // Swapping moves whole rows, data included, and is reported as a change to both rows rather
    // than as a move.
    std::swap(At(a), At(b));
    RowChanged(a);
    RowChanged(b);
}

void ListCtrlModel::RowChanged(int row) {
    // A table with no columns has no valid index to report.
    if (row < 0 || row >= rowCount() || columns_.empty()) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

}  // namespace tp
