#pragma once
// The program's general list control for dialogs and option pages (the panels' item list is CPanelList):
// rows drawn with the desktop's selection colours, a single-column mode whose column follows its widest
// text, an optional limit on the rows, and an editable mode: a list of texts edited in place that ends
// with an empty row for a new entry (Insert edits it, Delete removes the focused row). Every row carries
// an owned ListRowData. A table view over a model, so keyboards and screen readers reach every row.

#include <QColor>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

#include "panels/ui/ListCtrlModel.h"

namespace tp {

class CListCtrlEx : public QTableView {
    Q_OBJECT
public:
    // `singleColumn`: one column, as wide as the widest text or the view; `maxRows`: 0 for no limit.
    CListCtrlEx(bool singleColumn, int maxRows, QWidget* parent = nullptr);
    ~CListCtrlEx() override;

    // --- Style and colours

    // Texts are edited in place (F2, a click on the selected row, Insert, EditFocusedRow); the list keeps a
    // trailing empty row while it holds fewer rows than its maximum.
    void SetEditable(bool editable);
    bool IsEditable() const { return editable_; }
    // Selected rows keep their highlight while the list has no focus.
    void SetAlwaysShowSelection(bool on);
    bool AlwaysShowSelection() const { return alwaysShowSelection_; }
    // The row under a drag that would drop onto it (-1: none); drawn as selected.
    void SetDropTarget(int row);
    int DropTarget() const { return dropTarget_; }
    void SetTextColor(const QColor& color);
    QColor TextColor() const { return textColor_; }
    void SetTextBkColor(const QColor& color);
    QColor TextBkColor() const { return textBackground_; }
    // The colour around and below the rows; the list is repainted.
    void SetBkColor(const QColor& color);
    QColor BkColor() const { return background_; }
    // The small icons rows refer to by index (16 x 16); an empty list: rows show none.
    void SetSmallIcons(QList<QIcon> icons);
    int IconWidth() const { return iconWidth_; }
    // The text field CommitEditField copies into the focused row's data.
    void SetEditField(QLineEdit* edit) { editField_ = edit; }

    // --- Columns and rows

    // Adds a column; `width` -1 leaves it to the view (the single column follows its texts anyway).
    void InsertColumn(int column, const QString& heading, Qt::Alignment alignment = Qt::AlignLeft,
                      int width = -1);
    int RowCount() const { return model_->rowCount(); }
    int MaxRows() const { return maxRows_; }
    std::string RowText(int row, int column = 0) const;
    // Sets a cell's text; in the first column RowTextChanged follows.
    void SetRowText(int row, int column, const std::string& text);
    void SetRowImage(int row, int image);
    // A row marked cut draws its icon faded.
    void SetRowCut(int row, bool cut);
    // The focused row (the view's current row); -1 when none.
    int FocusedRow() const;
    // Moves the focus to `row`, selecting it alone when `select`.
    void FocusRow(int row, bool select = true);
    // The row whose text is being edited in place, and its editor; -1 and nullptr when none.
    int EditRow() const;
    QLineEdit* LabelEditor() const;
    // Whether `row` is an editable list's trailing empty row, the place of a new entry.
    bool IsNewEntryRow(int row) const;

    // Editable lists only: appends an empty row with new data, which gets the selection and the focus
    // with `select`.
    void AddNewRow(bool select);
    // Removes a row and its data (-1: the focused row); whether there was one. An editable list that held
    // its maximum gets its empty row back; its own empty row stays.
    bool RemoveRow(int index = -1);
    // Adds a row with `text` whose data holds `dataText`: in an editable list before the trailing empty
    // row, or as that row's text once the list is full (nothing when it is full already); else at the end.
    void AddText(const std::string& text, const std::string& dataText);
    // The two rows exchange texts, data, images, marks and selection.
    void SwapRows(int a, int b);
    // The edit field's text, trimmed at both ends, becomes the row's data text (-1: the focused row);
    // whether it differs from the data before.
    bool CommitEditField(int index = -1);
    // A copy of the row's data text; empty without such a row.
    std::string GetRowData(int index) const;
    // The row's data itself, for controls that keep more in it; nullptr without such a row.
    ListRowData* RowData(int index) const;
    // Removes every row and its data; a single column gets the view's width again.
    void ClearRows();
    // Insert: focuses the list and edits the last row (a first, empty one in an empty list).
    void EditLastRow();
    // Edits the focused row's text in place (editable lists).
    void EditFocusedRow();

    // --- What derived controls may change

    // The data of a new row.
    virtual std::unique_ptr<ListRowData> NewItemData();
    // Inserts a row with new data and `text` in its first column, then RowTextChanged; its index.
    virtual int InsertRow(int index, const std::string& text);
    // A row's first-column text changed: the single column follows the widest text.
    virtual void RowTextChanged(const std::string& text, int index);
    // Deletes a row and its data.
    virtual void DeleteRow(int index);
    // The width a single column needs for a row's text.
    virtual int TextWidth(int index, const std::string& text) const;

    ListCtrlModel* Model() const { return model_; }

signals:
    // The user changed the rows in the list itself: an in-place edit, or the Delete key.
    void RowsEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    using QTableView::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void ApplyLabelEdit(int row, const QString& text);
    void UpdateColumnWidth();
    void RecomputeWidest();
    void ApplyBackground();

    ListCtrlModel* model_;
    bool singleColumn_;
    std::vector<int> textWidths_;  // single column: per row, the width its text needs
    int maxRows_;
    QPointer<QLineEdit> editField_;
    int widestText_ = 0;
    int iconWidth_ = 0;
    QColor textColor_;
    QColor textBackground_;
    QColor background_;
    bool editable_ = false;
    bool alwaysShowSelection_ = false;
    int dropTarget_ = -1;
    QPersistentModelIndex editIndex_;
    // The text an in-place edit ended with, applied once the editor has closed.
    QPersistentModelIndex pendingEdit_;
    QString pendingText_;
    bool hasPendingEdit_ = false;
};

}  // namespace tp
