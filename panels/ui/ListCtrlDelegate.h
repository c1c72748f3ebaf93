#pragma once
// Draws the cells of a CListCtrlEx: rows that look selected (selected while the list has the focus or
// always shows its selection, and the drop target) in the highlight colours, others in the list's text
// colours; the row's icon blended with the highlight when selected and faded when cut; the first
// column's text 2 pixels in after the icon, the others 3 pixels in with their column's alignment, on one
// line and never cut. Provides the line editor of in-place edits, which keeps Enter and Esc to itself.

#include <QStyledItemDelegate>

namespace tp {

class CListCtrlEx;

class ListCtrlDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ListCtrlDelegate(CListCtrlEx* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The list takes the text itself once the editor has closed (CListCtrlEx::commitData).
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    static constexpr int kIconSize = 16;

private:
    // The left edge of the first column's text in a cell starting at `left`.
    int TextLeft(int left) const;

    CListCtrlEx* list_;
};

}  // namespace tp
