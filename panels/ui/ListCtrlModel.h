#pragma once
// The rows of a CListCtrlEx: per row the texts of its columns (bytes), its owned data, its image and its
// cut mark; per column a heading and an alignment. Texts reach the screen and screen readers through
// VisibleText; an editor gets the text itself.

#include <QAbstractTableModel>
#include <QIcon>
#include <memory>
#include <string>
#include <vector>

namespace tp {

// What a row carries: a text of its own (a program's path, a folder...). Controls that need more derive
// from it and hand out their kind from CListCtrlEx::NewItemData.
struct ListRowData {
    virtual ~ListRowData() = default;
    std::string text;
};

class ListCtrlModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        std::vector<std::string> texts;  // one per column
        std::unique_ptr<ListRowData> data;
        int image = -1;  // index into the control's small icons; -1: none
        bool cut = false;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetEditable(bool editable) { editable_ = editable; }
    void SetIcons(QList<QIcon> icons);
    QIcon Icon(int image) const { return image >= 0 && image < icons_.size() ? icons_[image] : QIcon(); }

    void InsertColumn(int column, const QString& heading, Qt::Alignment alignment);
    Qt::Alignment ColumnAlignment(int column) const;

    void InsertRow(int row, Row value);
    void RemoveRow(int row);
    void Clear();
    Row& At(int row) { return rows_[static_cast<size_t>(row)]; }
    const Row& At(int row) const { return rows_[static_cast<size_t>(row)]; }
    void SwapRows(int a, int b);
    // Tells the views that a row's texts, image or mark changed.
    void RowChanged(int row);

private:
    struct Column {
        QString heading;
        Qt::Alignment alignment;
    };
    std::vector<Row> rows_;
    std::vector<Column> columns_;
    QList<QIcon> icons_;
    bool editable_ = false;
};

}  // namespace tp
