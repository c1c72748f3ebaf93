#pragma once
// The list inside a panel: the panel's items (an ItemList the list owns) in report view with the
// columns of the source's view, sorted, drawn row by row in the colours of the items' entries, and
// driven by keys and mouse. "Focused" is the view's current index, kept equal to the ItemList's focus;
// selection marks live in the items and are mirrored into the view's selection model (so that screen
// readers see them), while the view's own selection handling is off. What the keys and mouse ask of
// the panel goes to its PanelListHost.
//
// Nothing is done per row before the row is shown: rows have one height, texts are made when a cell is
// drawn and icons are resolved then, so a folder of 100,000 items opens as fast as a small one.

#include <QPersistentModelIndex>
#include <QTableView>
#include <QTimer>
#include <memory>

#include "items/ItemList.h"
#include "panels/ui/IconResolver.h"

namespace tp {

class CColorStatic;
class CMyHeader;
class PanelListDelegate;
class PanelListHost;
class PanelListModel;
struct PanelView;

class CPanelList : public QTableView {
    Q_OBJECT
public:
    explicit CPanelList(QWidget* parent = nullptr);
    ~CPanelList() override;

    // The panel that hears about keys and mouse actions (may be null while none is set).
    void SetHost(PanelListHost* host) { host_ = host; }
    // The panel's items, which the list owns and shows: sources fill it (Append, then FillList here),
    // and every change made through it reaches the view.
    ItemList& Items() { return items_; }
    const ItemList& Items() const { return items_; }
    // The view record of the panel's source: its columns, allowed columns, sort value and case flag.
    // The list changes its sort value and columns (header clicks, the column menu).
    void SetView(PanelView* view) { view_ = view; }
    PanelView* View() const { return view_; }

    // The focused row is drawn in the Focused colours only while the panel is active.
    void SetActive(bool active);
    bool IsActive() const { return active_; }
    // Own icons are not read from removable media when the options say so.
    void SetSourceRemovable(bool removable) { sourceRemovable_ = removable; }
    // Takes the Default entry's font and background again (after the colour entries changed).
    void ApplyAppearance();

    // Makes the columns of the view anew, with their widths and alignments and the sort mark.
    void RebuildColumns();
    // A header click on column `id` (signed; 0: unsorted) at `index` (-1: where the column is shown):
    // the same column again reverses the direction; another becomes the sort column ascending.
    void SetSortColumn(int id, int index = -1);
    // Sorts the items and shows them all again; the focused item keeps the focus.
    void FillList();
    // Gives the Name column what the others leave of `width` (-1: the list's width), but never less than
    // MinimumNameWidth().
    void FitNameColumn(int width = -1);
    // 90 pixels or eight average characters of the list's font, whichever is wider.
    int MinimumNameWidth() const;
    // Shows or hides column `id` (the column menu's commands) and shows the items again.
    void ToggleColumn(uint32_t id);
    // The column a column-menu command toggles; 0 for other commands.
    static uint32_t ColumnForCommand(unsigned commandId);

    // Adds an item at its sorted place; its row.
    int AddItem(std::unique_ptr<FileInfo> item);
    // Removes a row (its item is deleted); a selected item leaves the selection total. False for a row
    // outside the list.
    bool RemoveItem(int row);

    FileInfo* GetItem(int row) const;
    FileInfo* GetFocusedItem() const;
    int FocusIndex() const;
    // Moves the focus (a row outside the list means row 0; then false) and scrolls it into view.
    bool FocusItem(int row);
    int FocusItemByName(const std::string* name, bool caseSensitive);

    // Selection marks; every change tells the host the bytes the selection total gains or loses. A
    // panel that counts a folder's size on selection adds the counted size itself.
    bool SetItemSelected(int row, bool select);
    void ToggleItemSelected(int row);
    void SelectAll(bool select);
    void InvertSelection();

    // Starts renaming the focused item in place; false when there is none.
    bool EditLabel();
    // Ends a label edit without renaming.
    void EndEdit();
    int EditRow() const { return editIndex_.isValid() ? editIndex_.row() : -1; }
    // The editor of a running label edit, else null.
    QWidget* LabelEditor() const { return editIndex_.isValid() ? indexWidget(editIndex_) : nullptr; }

    void HideCellTip();
    // The row drawn as drop target (-1: none).
    void SetDropTargetRow(int row);
    int DropTargetRow() const { return dropTargetRow_; }

    // The command line's Tab: `word` completed from the items' names (".." aside).
    std::string CompleteName(const std::string& word) const;

    // Rows that fit the view completely (at least 1).
    int RowsPerPage() const;

    PanelListModel* Model() const { return model_; }
    CMyHeader* Header() const { return header_; }
    bool ShowsIcons() const;
    IconRules GetIconRules() const;
    // The cell tool tip while it shows (for tests), else null.
    CColorStatic* VisibleCellTip() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void OnModelReset();
    void OnFocusMoved(int row);
    void OnMarkChanged(int row, bool selected);
    void SyncMarks();
    void OnHeaderClicked(int section);
    void OnSectionResized(int section, int oldSize, int newSize);
    void OnHeaderReleased();
    void ShowColumnMenu(QPoint globalPos);
    void ApplyOrder();
    void UpdateRow(int row);
    void EnsureVisible(int row);
    void ShowCellTip(int row, int column);
    bool PointerOverCellTip() const;
    void OnHoverTimer();
    void FinishLabelEdit();
    bool IsTypedText(const QKeyEvent* event) const;

    PanelListModel* model_;
    PanelListDelegate* delegate_;
    CMyHeader* header_;
    std::unique_ptr<CColorStatic> cellTip_;
    QRect cellTipArea_;  // viewport coordinates of the cell the tip shows

    PanelListHost* host_ = nullptr;
    ItemList items_;
    PanelView* view_ = nullptr;
    bool active_ = false;
    bool sourceRemovable_ = false;
    QPersistentModelIndex editIndex_;
    int dropTargetRow_ = -1;
    int lastWidth_ = 0;
    bool sizingColumns_ = false;  // the list sets column widths itself: no user drag to remember
    bool fitAfterDrag_ = false;

    // Mouse state
    bool dragArmed_ = false;
    QRect dragRect_;
    int lastMouseRow_ = -1;
    int anchorRow_ = -1;       // the row Shift ranges start from after a Shift+right click
    bool keepAnchor_ = false;  // a Shift+right click moved the focus but not the anchor
    int hoverRow_ = -1;
    QTimer hoverTimer_;

    bool syncingToView_ = false;
    bool syncingFromView_ = false;
};

}  // namespace tp
