#pragma once
// The panel list's column header: button-face items with their texts, a small triangle beside the
// sorted column's text, and the column menu on a right click or the menu key.

#include <QHeaderView>
#include <vector>

namespace tp {

class CMyHeader : public QHeaderView {
    Q_OBJECT
public:
    // Sort marks of a header item.
    static constexpr int kMarkNone = 0;
    static constexpr int kMarkDescending = 1;  // the triangle points up
    static constexpr int kMarkAscending = 2;   // the triangle points down

    explicit CMyHeader(QWidget* parent = nullptr);

    void SetSortMark(int section, int mark);
    int SortMark(int section) const;
    void ClearSortMarks();

signals:
    void MenuRequested(QPoint globalPos);
    // A mouse button was released over the header (a click or the end of a column drag).
    void Released();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<int> marks_;
    int pressed_ = -1;
};

}  // namespace tp
