#pragma once
// The panel's item vector as a Qt table: row i is item i, one column per shown column id. It follows
// the ItemList through its observer interface and passes focus and selection-mark changes on as
// signals, so that the view mirrors them. Texts are made when a cell is asked for, never in advance.

#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "items/ItemList.h"

namespace tp {

class PanelListModel : public QAbstractTableModel, public ItemListObserver {
    Q_OBJECT
public:
    explicit PanelListModel(QObject* parent = nullptr);
    ~PanelListModel() override;

    // Follows `items` from now on (nullptr: shows nothing); the list must outlive the model or be
    // detached first.
    void SetItemList(ItemList* items);
    // Stops following the list without telling the view (the view is going away).
    void Detach();
    ItemList* Items() const { return items_; }

    // The shown column ids in order (Name first).
    void SetColumns(std::vector<uint32_t> columns);
    const std::vector<uint32_t>& Columns() const { return columns_; }
    uint32_t ColumnId(int column) const;
    int ColumnOf(uint32_t id) const;
    bool ExtShown() const { return ColumnOf(2) >= 0; }

    // Asked before the File Type cell of an item with an empty type name is shown.
    void SetTypeNameFiller(std::function<void(FileInfo&)> fill) { fillTypeName_ = std::move(fill); }
    // The text a cell shows (before control characters are made visible).
    std::string CellText(int row, int column) const;

    // Bit c of a row's mask: column c did not fit at the last drawing (or Size showed a unit).
    uint32_t Truncation(int row) const;
    void SetTruncationBit(int row, int column, bool set);

    // Many selection marks change at once: the view is told once, at the end.
    void BeginBatch();
    void EndBatch();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The model was reset (items or columns): focus and marks must be taken again.
    void WasReset();
    void FocusMoved(int row);
    void MarkChanged(int row, bool selected);
    // Marks changed in a batch: take them all again.
    void MarksChanged();

private:
    void ItemsReset() override;
    void ItemInserted(int row) override;
    void ItemAboutToBeRemoved(int row) override;
    void ItemRemoved(int row) override;
    void ItemChanged(int row, uint32_t what) override;
    void FocusChanged(int oldRow, int newRow) override;

    ItemList* items_ = nullptr;
    std::vector<uint32_t> columns_{1};
    std::vector<uint32_t> truncation_;
    int rows_ = 0;  // the row count the view knows; it follows the list between begin and end calls
    int batch_ = 0;
    bool batchChanged_ = false;
    std::function<void(FileInfo&)> fillTypeName_;
};

// How a column's texts are aligned.
Qt::Alignment ColumnAlignment(uint32_t id);

}  // namespace tp
