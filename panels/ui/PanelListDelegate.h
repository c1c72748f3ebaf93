#pragma once
// Draws the panel list's cells, each row in the colours of its item's entry (focused and selected rows
// in their own), with the item's icon left of the name and texts cut with "..." when too wide; and
// provides the line editor of the in-place rename.

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace tp {

class CPanelList;

class PanelListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PanelListDelegate(CPanelList* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Selects the name in a label editor: a file's without its extension, a folder's whole. The view
    // selects the editor's whole text when it opens it, so this runs once it is open.
    void SelectName(QWidget* editor, const QModelIndex& index) const;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The edited text the last commit handed over, taken once the editor is gone.
    struct Commit {
        QPersistentModelIndex index;
        QString text;
        QString original;
    };
    bool TakeCommit(Commit& out);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The left edge of the Name text in a Name cell starting at `left`.
    int NameTextLeft(int left, int width) const;

    CPanelList* list_;
    mutable Commit commit_;
    mutable bool hasCommit_ = false;
};

}  // namespace tp
