/*
 * Provides a list view over ListCtrlModel rows, each holding texts, an image, a cut mark and owned
 * ListRowData. In single-column mode the textWidths_ cache, kept parallel to the rows, tracks the
 * width of each first-column text and the widest of them, so the only column can be sized to the
 * view or to the widest text. In editable mode the list keeps a trailing empty row as the place
 * for a new entry and honours maxRows_. An in-place edit is applied only after the editor closes,
 * through commitData, closeEditor and ApplyLabelEdit.
 */
#include "panels/ui/CListCtrlEx.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <algorithm>

#include "panels/ui/ListCtrlDelegate.h"
#include "platform/ui/VisibleText.h"

namespace tp {
namespace {

// Room a single column's text gets besides its width: icon and margins, less the icon's share when the
// list shows no icons.
constexpr int kTextExtra = 25;
constexpr int kNoIconsLess = 18;

}  // namespace

// A negative maxRows is clamped to 0, which means no limit everywhere the limit is checked.
CListCtrlEx::CListCtrlEx(bool singleColumn, int maxRows, QWidget* parent)
    : QTableView(parent),
      model_(new ListCtrlModel(this)),
      singleColumn_(singleColumn),
      maxRows_(std::max(maxRows, 0)) {
    setModel(model_);
    setItemDelegate(new ListCtrlDelegate(this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setEditTriggers(NoEditTriggers);
    // A column wider than the view scrolls by pixels, not by whole columns.
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height: the taller of the font and the icon, plus 2 pixels.
    verticalHeader()->setDefaultSectionSize(std::max(fontMetrics().height(), ListCtrlDelegate::kIconSize) +
                                            2);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    const QPalette& pal = palette();
    textColor_ = pal.color(QPalette::Text);
    textBackground_ = pal.color(QPalette::Base);
    background_ = pal.color(QPalette::Base);
    if (singleColumn_) {
        // The only column takes the view's width; no scroll bar until a text is wider.
        model_->InsertColumn(0, {}, Qt::AlignLeft);
        horizontalHeader()->hide();
        horizontalHeader()->setStretchLastSection(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        UpdateColumnWidth();
    }
}

CListCtrlEx::~CListCtrlEx() = default;

// Style and colours

void CListCtrlEx::SetEditable(bool editable) {
    editable_ = editable;
    model_->SetEditable(editable);
    setEditTriggers(editable ? (EditKeyPressed | SelectedClicked) : NoEditTriggers);
    // Turning editing on adds the new-entry row, unless the last row already is one or the list
    // already holds maxRows_ rows.
    if (editable && (RowCount() == 0 || !IsNewEntryRow(RowCount() - 1)) &&
        (!maxRows_ || RowCount() < maxRows_))
        AddNewRow(false);
}

void CListCtrlEx::SetAlwaysShowSelection(bool on) {
    alwaysShowSelection_ = on;
    viewport()->update();
}

void CListCtrlEx::SetDropTarget(int row) {
    dropTarget_ = row;
    viewport()->update();
}

void CListCtrlEx::SetTextColor(const QColor& color) {
    textColor_ = color;
    viewport()->update();
}

void CListCtrlEx::SetTextBkColor(const QColor& color) {
    textBackground_ = color;
    viewport()->update();
}

void CListCtrlEx::SetBkColor(const QColor& color) {
    background_ = color;
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, color);
    viewport()->setPalette(pal);
    viewport()->update();
}

void CListCtrlEx::SetSmallIcons(QList<QIcon> icons) {
    // iconWidth_ only switches TextWidth between its two margins; the cached widths are redone for
    // every row below.
    iconWidth_ = icons.isEmpty() ? 0 : ListCtrlDelegate::kIconSize;
    model_->SetIcons(std::move(icons));
    // The widths depend on whether there are icons.
    for (int row = 0; row < RowCount(); ++row) RowTextChanged(RowText(row), row);
}

// Columns and rows

void CListCtrlEx::InsertColumn(int column, const QString& heading, Qt::Alignment alignment, int width) {
    model_->InsertColumn(column, heading, alignment);
    if (width >= 0) setColumnWidth(column, width);
}

std::string CListCtrlEx::RowText(int row, int column) const {
    // An out-of-range row or column gives an empty text, which IsNewEntryRow also reads as empty.
    if (row < 0 || row >= RowCount() || column < 0 || column >= model_->columnCount()) return {};
    return model_->At(row).texts[static_cast<size_t>(column)];
}

void CListCtrlEx::SetRowText(int row, int column, const std::string& text) {
    if (row < 0 || row >= RowCount() || column < 0 || column >= model_->columnCount()) return;
    model_->At(row).texts[static_cast<size_t>(column)] = text;
    model_->RowChanged(row);
    if (column == 0) RowTextChanged(text, row);
}

void CListCtrlEx::SetRowImage(int row, int image) {
    if (row < 0 || row >= RowCount()) return;
    model_->At(row).image = image;
    model_->RowChanged(row);
}

void CListCtrlEx::SetRowCut(int row, bool cut) {
    if (row < 0 || row >= RowCount()) return;
    model_->At(row).cut = cut;
    model_->RowChanged(row);
}

int CListCtrlEx::FocusedRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CListCtrlEx::FocusRow(int row, bool select) {
    if (row < 0 || row >= RowCount()) return;
    const QModelIndex index = model_->index(row, 0);
    // With select, the row becomes the only selection; otherwise only the current index moves and
    // the selection stays.
    if (select)
        selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
}

int CListCtrlEx::EditRow() const { return editIndex_.isValid() ? editIndex_.row() : -1; }

QLineEdit* CListCtrlEx::LabelEditor() const {
    return editIndex_.isValid() ? qobject_cast<QLineEdit*>(indexWidget(editIndex_)) : nullptr;
}

bool CListCtrlEx::IsNewEntryRow(int row) const {
    // Only the last row of an editable list can be the new-entry row, and only while its text is
    // empty.
    return editable_ && row >= 0 && row == RowCount() - 1 && RowText(row).empty();
}

void CListCtrlEx::AddNewRow(bool select) {
    if (!editable_) return;
    const int row = InsertRow(RowCount(), {});
    if (select) FocusRow(row, true);
}

bool CListCtrlEx::RemoveRow(int index) {
    // A negative index means the focused row.
    const int row = index < 0 ? FocusedRow() : index;
    // The trailing empty row is the place of a new entry, not an entry.
    if (row < 0 || row >= RowCount() || IsNewEntryRow(row)) return false;
    // heldMaximum is taken before the delete. If the list was full and its last row then has text,
    // a new empty row is added: with maxRows_ at 3 and rows a, b, c, removing b leaves a and c and
    // then adds an empty third row, which gets the focus.
    const bool heldMaximum = maxRows_ > 0 && RowCount() >= maxRows_;
    const bool wasFocused = row == FocusedRow();
    DeleteRow(row);
    const int count = RowCount();
    if (editable_ && heldMaximum && (count == 0 || !RowText(count - 1).empty())) {
        AddNewRow(true);
    } else if (wasFocused && count > 0) {
        FocusRow(std::min(row, count - 1), true);
    }
    return true;
}

void CListCtrlEx::AddText(const std::string& text, const std::string& dataText) {
    int row;
    if (!editable_) {
        if (maxRows_ && RowCount() >= maxRows_) return;
        row = InsertRow(RowCount(), text);
    } else {
        // In an editable list, new text goes before the trailing empty row. With maxRows_ at 3 and
        // rows a and an empty row, b is inserted at 1. The next text finds last at 2, which is not
        // below 2, so it fills the empty row. A fourth text finds no empty row and is dropped.
        if (RowCount() == 0) AddNewRow(true);
        const int last = RowCount() - 1;
        if (!maxRows_ || last < maxRows_ - 1) {
            row = InsertRow(last, text);
        } else if (RowText(last).empty()) {
            row = last;
            SetRowText(row, 0, text);
        } else {
            return;  // full
        }
    }
    // A text that is added, and not dropped, gets fresh data holding dataText.
    std::unique_ptr<ListRowData> data = NewItemData();
    data->text = dataText;
    model_->At(row).data = std::move(data);
}

void CListCtrlEx::SwapRows(int a, int b) {
    if (a < 0 || b < 0 || a >= RowCount() || b >= RowCount() || a == b) return;
    QItemSelectionModel* selection = selectionModel();
    // Selection and focus are read before the swap and put back on the swapped positions, so they
    // follow the rows.
    const bool selectedA = selection->isRowSelected(a, {});
    const bool selectedB = selection->isRowSelected(b, {});
    const int focused = FocusedRow();
    model_->SwapRows(a, b);
    // textWidths_ is swapped too, so it stays parallel to the rows.
    std::swap(textWidths_[static_cast<size_t>(a)], textWidths_[static_cast<size_t>(b)]);
    auto select = [&](int row, bool on) {
        selection->select(
            model_->index(row, 0),
            (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    };
    select(a, selectedB);
    select(b, selectedA);
    if (focused == a || focused == b)
        selection->setCurrentIndex(model_->index(focused == a ? b : a, 0), QItemSelectionModel::NoUpdate);
}

bool CListCtrlEx::CommitEditField(int index) {
    const int row = index < 0 ? FocusedRow() : index;
    ListRowData* data = RowData(row);
    if (!editField_ || !data) return false;
    // Names are case-sensitive here: "vim" and "Vim" are different programs.
    const QByteArray text = editField_->text().trimmed().toUtf8();
    const std::string value(text.constData(), static_cast<size_t>(text.size()));
    const bool changed = value != data->text;
    data->text = value;
    return changed;
}

std::string CListCtrlEx::GetRowData(int index) const {
    const ListRowData* data = RowData(index);
    return data ? data->text : std::string();
}

ListRowData* CListCtrlEx::RowData(int index) const {
    if (index < 0 || index >= RowCount()) return nullptr;
    return model_->At(index).data.get();
}

void CListCtrlEx::ClearRows() {
    model_->Clear();
    textWidths_.clear();
    widestText_ = 0;
    UpdateColumnWidth();
}

void CListCtrlEx::EditLastRow() {
    if (!editable_) return;
    setFocus(Qt::ShortcutFocusReason);
    // An empty editable list gets its new-entry row first, so there is always a last row to edit.
    if (RowCount() == 0) AddNewRow(true);
    const int last = RowCount() - 1;
    FocusRow(last, true);
    edit(model_->index(last, 0));
}

void CListCtrlEx::EditFocusedRow() {
    const int row = FocusedRow();
    if (!editable_ || row < 0) return;
    setFocus(Qt::ShortcutFocusReason);
    edit(model_->index(row, 0));
}

// What derived controls may change

std::unique_ptr<ListRowData> CListCtrlEx::NewItemData() { return std::make_unique<ListRowData>(); }

int CListCtrlEx::InsertRow(int index, const std::string& text) {
    // The index is clamped into 0..RowCount(), so -1 inserts at the front and a too-large index
    // inserts at the end.
    index = std::clamp(index, 0, RowCount());
    ListCtrlModel::Row row;
    row.texts = {text};
    row.data = NewItemData();
    model_->InsertRow(index, std::move(row));
    // A zero width is inserted first so that RowTextChanged can replace it and compare the new
    // width with the widest.
    textWidths_.insert(textWidths_.begin() + index, 0);
    RowTextChanged(text, index);
    return index;
}

void CListCtrlEx::RowTextChanged(const std::string& text, int index) {
    if (!singleColumn_ || index < 0 || index >= static_cast<int>(textWidths_.size())) return;
    const int width = TextWidth(index, text);
    const int old = std::exchange(textWidths_[static_cast<size_t>(index)], width);
    // widestText_ is rescanned only when the row that was widest got narrower. With widths 120 and
    // 80, row 0 changing to 90 rescans and gives 90, while row 1 changing to 130 just takes 130.
    if (width >= widestText_)
        widestText_ = width;
    else if (old == widestText_)
        RecomputeWidest();
    UpdateColumnWidth();
}

void CListCtrlEx::DeleteRow(int index) {
    if (index < 0 || index >= RowCount()) return;
    model_->RemoveRow(index);
    const int width = textWidths_[static_cast<size_t>(index)];
    textWidths_.erase(textWidths_.begin() + index);
    // Only removing the widest text can shrink the column, so only then is the width recomputed.
    if (width >= widestText_) {
        RecomputeWidest();
        UpdateColumnWidth();
    }
}

// Single column

int CListCtrlEx::TextWidth(int, const std::string& text) const {
    // A text whose visible form is 100 pixels wide gets 125 with icons and 107 without.
    return fontMetrics().horizontalAdvance(VisibleText(text)) + kTextExtra -
           (iconWidth_ == 0 ? kNoIconsLess : 0);
}

void CListCtrlEx::RecomputeWidest() {
    widestText_ = textWidths_.empty() ? 0 : *std::max_element(textWidths_.begin(), textWidths_.end());
}

void CListCtrlEx::UpdateColumnWidth() {
    if (!singleColumn_ || model_->columnCount() == 0) return;
    const int client = viewport()->width();
    // The column fills the viewport, or takes the widest text's width when that is wider, and then
    // the horizontal scroll bar shows. A 300-pixel viewport with a 350-pixel widest text gives a
    // 350-pixel column.
    setColumnWidth(0, std::max(client, widestText_));
    const Qt::ScrollBarPolicy policy = client < widestText_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (horizontalScrollBarPolicy() != policy) setHorizontalScrollBarPolicy(policy);
}

bool CListCtrlEx::viewportEvent(QEvent* event) {
    const bool result = QTableView::viewportEvent(event);
    // The width is refit after each resize, once the base class has handled it.
    if (event->type() == QEvent::Resize) UpdateColumnWidth();
    return result;
}

// Keys, focus and painting

void CListCtrlEx::keyPressEvent(QKeyEvent* event) {
    // Insert starts a new entry and Delete removes the focused row, but only without Ctrl, Alt or
    // Shift; RowsEdited fires only when a row was really removed.
    if (editable_ && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        switch (event->key()) {
            case Qt::Key_Insert: EditLastRow(); return;
            case Qt::Key_Delete:
                if (RemoveRow(-1)) emit RowsEdited();
                return;
            default: break;
        }
    }
    QTableView::keyPressEvent(event);
}

QModelIndex CListCtrlEx::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    // Home and End go to the first and the last row, as in any list.
    const int column = std::max(currentIndex().column(), 0);
    if (cursorAction == MoveHome && RowCount() > 0) return model_->index(0, column);
    if (cursorAction == MoveEnd && RowCount() > 0) return model_->index(RowCount() - 1, column);
    return QTableView::moveCursor(cursorAction, modifiers);
}

void CListCtrlEx::focusInEvent(QFocusEvent* event) {
    // The focus frame is drawn only while the view has focus, so gaining or losing focus repaints
    // the viewport.
    QTableView::focusInEvent(event);
    viewport()->update();
}

void CListCtrlEx::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void CListCtrlEx::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const int row = FocusedRow();
    if (!hasFocus() || row < 0 || model_->columnCount() == 0) return;
    QPainter painter(viewport());
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The frame spans the whole focused row, from the first column's rectangle to the last one's.
    focus.rect =
        visualRect(model_->index(row, 0)).united(visualRect(model_->index(row, model_->columnCount() - 1)));
    focus.backgroundColor = palette().color(QPalette::Highlight);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

// In-place editing

bool CListCtrlEx::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool started = QTableView::edit(index, trigger, event);
    // The persistent index follows the row if rows are inserted or removed while editing.
    if (started) editIndex_ = QPersistentModelIndex(index);
    return started;
}

void CListCtrlEx::commitData(QWidget* editor) {
    // The list takes the text once the editor is gone; an edit may remove the row or add one.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        pendingEdit_ = editIndex_;
        pendingText_ = line->text();
        hasPendingEdit_ = true;
    }
}

void CListCtrlEx::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // editIndex_ is cleared before the base class closes the editor, so EditRow and LabelEditor
    // report no edit from here on.
    editIndex_ = QPersistentModelIndex();
    // Tab ends the edit here; it does not move on to edit the next row.
    QTableView::closeEditor(
        editor, hint == QAbstractItemDelegate::RevertModelCache ? hint : QAbstractItemDelegate::NoHint);
    // The pending text is applied only when commitData stored one and its row still exists.
    if (!std::exchange(hasPendingEdit_, false) || !pendingEdit_.isValid()) return;
    ApplyLabelEdit(pendingEdit_.row(), pendingText_);
}

void CListCtrlEx::ApplyLabelEdit(int row, const QString& text) {
    const QString trimmed = text.trimmed();
    const std::string old = RowText(row);
    // A text that is unchanged after trimming does nothing and emits nothing.
    if (trimmed == QString::fromUtf8(old.data(), static_cast<qsizetype>(old.size()))) return;
    if (trimmed.isEmpty()) {
        // An emptied entry is removed rather than kept blank.
        if (RemoveRow(row)) emit RowsEdited();
        return;
    }
    const bool wasLast = row == RowCount() - 1;
    const QByteArray bytes = trimmed.toUtf8();
    SetRowText(row, 0, std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    // The named empty row becomes an entry; a new empty row follows while there is room.
    if (wasLast && (!maxRows_ || RowCount() < maxRows_)) AddNewRow(false);
    emit RowsEdited();
}

}  // namespace tp
