/*
 * The file list of one panel: a table view over a model of the panel's items that draws the rows,
 * keeps the focused row and the selection marks in the items object, and reports selection sizes,
 * opens, renames, drags and typed text to its host. Focus and marks live in `items_`; the model
 * signals their changes, and the view's current index and selection model are brought into step
 * from them, with two guard flags stopping the echo back. Columns come from the view settings,
 * with widths measured from the font and Name taking what the others leave. Keys and the mouse are
 * handled here rather than by the view, a frameless tip shows a cut-off cell's whole text, and a
 * label edit ends in a rename through the host.
 */
#include "panels/ui/CPanelList.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <numeric>

#include "app/AppCore.h"
#include "app/OptionIds.h"
#include "base/Columns.h"
#include "base/PanelView.h"
#include "options/ui/AppearanceQt.h"
#include "options/ui/CColorStatic.h"
#include "panels/NameCompletion.h"
#include "panels/ui/CMyHeader.h"
#include "panels/ui/PanelCellText.h"
#include "panels/ui/PanelListDelegate.h"
#include "panels/ui/PanelListHost.h"
#include "panels/ui/PanelListModel.h"
#include "panels/ui/PanelMenus.h"
#include "platform/Utf8.h"
#include "platform/ui/VisibleText.h"
#include "res/ids.h"

namespace tp {
namespace {

// Icons are this many pixels square; a row is at least this plus 2 high, and a Name cell's tip
// starts past the icon.
constexpr int kIconSize = 16;
constexpr int kDragBox = 20;        // the drag starts when the pointer leaves this box around the press
constexpr int kHorizontalStep = 5;  // Left and Right scroll by this many pixels
// Name is never narrower than the larger of these, so that names stay readable.
constexpr int kMinNameWidth = 90;
constexpr int kMinNameCharacters = 8;

// The column menu's commands and the columns they show or hide.
struct ColumnCommand {
    unsigned command;
    uint32_t column;
};
// Searched in order by ColumnForCommand; a menu command not listed here maps to column 0, which
// shares no bit with `allowedColumns`, so the column menu leaves it out.
constexpr ColumnCommand kColumnCommands[] = {
    {ids::kCmdColumnSize, kColumnSize},         {ids::kCmdColumnFileType, kColumnFileType},
    {ids::kCmdColumnModified, kColumnModified}, {ids::kCmdColumnAccessed, kColumnAccessed},
    {ids::kCmdColumnCreated, kColumnCreated},   {ids::kCmdColumnAttributes, kColumnAttrib},
    {ids::kCmdColumnExtension, kColumnExt},     {ids::kCmdColumnPath, kColumnPath},
    {ids::kCmdColumnComment, kColumnComment},
};

// The option is read at each call, so a changed option holds from the next key, click or fill on.
bool OptionSet(uint32_t id) { return TheApp().Options().IsSet(id); }

// The command of the keypad's "*", "+" or "-" with these modifiers (Shift does not count); 0 for none.
unsigned KeypadCommand(int key, Qt::KeyboardModifiers mods) {
    // Only Ctrl and Alt count, so Meta, Shift and the keypad flag are ignored here and both held
    // together give 0; for example Ctrl with "+" gives kCmdSelectAll and Alt with "-" gives
    // kCmdUnselectSameType.
    const Qt::KeyboardModifiers held = mods & (Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_Asterisk) return held == Qt::NoModifier ? ids::kCmdInvertSelection : 0;
    const bool plus = key == Qt::Key_Plus;
    if (held == Qt::NoModifier) return plus ? ids::kCmdSelectGroup : ids::kCmdUnselectGroup;
    if (held == Qt::ControlModifier) return plus ? ids::kCmdSelectAll : ids::kCmdUnselectAll;
    if (held == Qt::AltModifier) return plus ? ids::kCmdSelectSameType : ids::kCmdUnselectSameType;
    return 0;
}

}  // namespace

CPanelList::CPanelList(QWidget* parent)
    : QTableView(parent),
      model_(new PanelListModel(this)),
      delegate_(new PanelListDelegate(this)),
      header_(new CMyHeader(this)) {
    setObjectName(QStringLiteral("panelList"));
    setHorizontalHeader(header_);
    setModel(model_);
    setItemDelegate(delegate_);
    // Keys and mouse are handled here; the view itself never selects, and Tab moves to the other panel.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setMouseTracking(true);

    hoverTimer_.setSingleShot(true);
    connect(&hoverTimer_, &QTimer::timeout, this, &CPanelList::OnHoverTimer);
    connect(model_, &PanelListModel::WasReset, this, &CPanelList::OnModelReset);
    connect(model_, &PanelListModel::FocusMoved, this, &CPanelList::OnFocusMoved);
    connect(model_, &PanelListModel::MarkChanged, this, &CPanelList::OnMarkChanged);
    connect(model_, &PanelListModel::MarksChanged, this, &CPanelList::SyncMarks);
    connect(header_, &QHeaderView::sectionClicked, this, &CPanelList::OnHeaderClicked);
    connect(header_, &CMyHeader::MenuRequested, this, &CPanelList::ShowColumnMenu);
    connect(header_, &QHeaderView::sectionResized, this, &CPanelList::OnSectionResized);
    connect(header_, &CMyHeader::Released, this, &CPanelList::OnHeaderReleased);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CPanelList::HideCellTip);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &CPanelList::HideCellTip);
    // The model asks the host for type names through this filler; while no host is set, items get
    // none.
    model_->SetTypeNameFiller([this](FileInfo& item) {
        if (host_) host_->FillTypeName(item);
    });
    // The model reads the rows straight from `items_`, so the two must stay in step, which the
    // model's signals below see to.
    model_->SetItemList(&items_);

    // The appearance comes first so that RebuildColumns measures its widths with the panel's font.
    ApplyAppearance();
    RebuildColumns();
}

// The model was handed a pointer to `items_`; it is detached before the members are torn down.
CPanelList::~CPanelList() { model_->Detach(); }

void CPanelList::SetActive(bool active) {
    active_ = active;
    // Only the focused row is repainted.
    UpdateRow(FocusIndex());
}

void CPanelList::ApplyAppearance() {
    const Appearance& def = TheAppearances().Entry(appearance::kDefault);
    const QFont font = AppearanceFont(def);
    setFont(font);
    QPalette pal = palette();
    // The area below the last row shows the Default entry's background.
    pal.setColor(QPalette::Base, ColorOr(def.background, QApplication::palette().color(QPalette::Base)));
    pal.setColor(QPalette::Text, ColorOr(def.text, QApplication::palette().color(QPalette::Text)));
    setPalette(pal);
    // For example a font 13 pixels high gives rows of max(13, 16) + 2 = 18 pixels.
    verticalHeader()->setDefaultSectionSize(std::max(QFontMetrics(font).height(), kIconSize) + 2);
    viewport()->update();
}

bool CPanelList::ShowsIcons() const { return OptionSet(opt::kShowIcons); }

IconRules CPanelList::GetIconRules() const {
    return IconRules{OptionSet(opt::kOwnIcons), OptionSet(opt::kOwnIconsNotOnFloppy), sourceRemovable_};
}

void CPanelList::RebuildColumns() {
    // An open editor or tip would refer to columns that are about to change, so both go first.
    EndEdit();
    HideCellTip();
    // Without a view, or with a view that lists no columns, only Name is shown.
    std::vector<uint32_t> columns =
        view_ && !view_->columns.empty() ? view_->columns : std::vector<uint32_t>{kColumnName};
    model_->SetColumns(columns);
    uint32_t shown = 0;
    // The column ids are added into the mask that tells `items_` which column texts to prepare.
    for (uint32_t id : columns) shown += id;
    items_.SetShownColumns(shown);

    const QFontMetrics fm(font());
    auto textWidth = [&](const char* s) { return fm.horizontalAdvance(QString::fromLatin1(s)); };
    // The fixed widths were measured for a small bitmap font; with the desktop's fonts a column is at least
    // as wide as what it shows: a date in the user's format, a size of nine characters.
    const int cellInsets = 6;
    // A fixed sample time in the user's format stands for any date, so the date columns fit what
    // FormatTime prints.
    const int dateWidth =
        fm.horizontalAdvance(QString::fromStdString(TheApp().Options().FormatTime(std::time_t(1766000000)))) +
        cellInsets;
    const int sizeWidth = textWidth("1,234,567") + cellInsets;
    header_->ClearSortMarks();
    // While this is true, OnSectionResized records nothing, so the widths set here are not taken
    // for the user's; the old value comes back at the end of the scope.
    const QScopedValueRollback sizing(sizingColumns_, true);
    for (int i = 0; i < int(columns.size()); ++i) {
        int width = 0;
        switch (columns[size_t(i)]) {
            // Name's width here is only a start: FitNameColumn sets its real width at the end.
            case kColumnName: width = textWidth("12345678901234567890"); break;
            case kColumnExt: width = textWidth("123456"); break;
            case kColumnSize: width = std::max(64, sizeWidth); break;
            case kColumnFileType: width = textWidth("123456789012345"); break;
            case kColumnModified: width = std::max(93, dateWidth); break;
            case kColumnAccessed: width = std::max(textWidth("12-12-12 1234:1234"), dateWidth); break;
            case kColumnCreated: width = std::max(93, dateWidth); break;
            // The symbolic mode, with room for the cell's insets.
            case kColumnAttrib: width = textWidth("drwxrwxrwx") + cellInsets; break;
            case kColumnPath: width = 120; break;
            case kColumnComment: width = 120; break;
            default: width = 64; break;
        }
        // A width the user dragged the column to comes back with the view.
        if (view_ && i > 0)
            if (auto stored = view_->widths.find(columns[size_t(i)]); stored != view_->widths.end())
                width = stored->second;
        header_->resizeSection(i, width);
    }
    // The sign of `sort` is the direction (negative: descending); a sort column that is not shown
    // gets no mark.
    if (view_ && view_->sort != 0) {
        int index = view_->SortColumnIndex();
        if (index >= 0)
            header_->SetSortMark(index,
                                 view_->sort < 0 ? CMyHeader::kMarkDescending : CMyHeader::kMarkAscending);
    }
    FitNameColumn(-1);
}

void CPanelList::SetSortColumn(int id, int index) {
    // `id` is a column id whose sign is the direction; `index` -1 means the header index is looked
    // up from the id.
    if (!view_) return;
    if (index < 0) index = model_->ColumnOf(uint32_t(std::abs(id)));
    // The column already sorting, in either direction, reverses instead of taking `id`'s sign:
    // with `sort` = +kColumnSize, asking for Size again gives -kColumnSize and the descending
    // mark.
    if (id != 0 && std::abs(id) == std::abs(view_->sort)) {
        view_->sort = -view_->sort;
        header_->SetSortMark(index, view_->sort < 0 ? CMyHeader::kMarkDescending : CMyHeader::kMarkAscending);
        return;
    }
    const int previous = view_->SortColumnIndex();
    if (index >= 0)
        header_->SetSortMark(index, id < 0 ? CMyHeader::kMarkDescending : CMyHeader::kMarkAscending);
    // The old column's mark is cleared only when the sort really moves to another section.
    if (previous >= 0 && previous != index) header_->SetSortMark(previous, CMyHeader::kMarkNone);
    view_->sort = id;
}

void CPanelList::ApplyOrder() {
    // Starts from the order `items_` holds, so fields not set here keep their values; the view's
    // sort and case rule apply only when a view is set, the two options always.
    SortOrder order = items_.Order();
    if (view_) {
        order.sort = view_->sort;
        order.caseSensitive = (view_->flags & kViewCaseSensitiveSort) != 0;
    }
    order.executablesFirst = OptionSet(opt::kExecutablesFirst);
    order.archivesFirst = OptionSet(opt::kArchivesFirst);
    items_.SetOrder(order);
}

void CPanelList::FillList() {
    HideCellTip();
    hoverTimer_.stop();
    ApplyOrder();
    // Painting is off while `items_` refills and then returns to the state the caller had, rather
    // than being forced on.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    items_.FillList();
    setUpdatesEnabled(updates);
    EnsureVisible(FocusIndex());
}

int CPanelList::MinimumNameWidth() const {
    // For example an average character width of 7 gives max(90, 56) = 90 pixels, one of 13 gives
    // 104.
    return std::max(kMinNameWidth, kMinNameCharacters * fontMetrics().averageCharWidth());
}

void CPanelList::FitNameColumn(int width) {
    const int count = model_->columnCount();
    if (count == 0) return;
    if (width < 0) width = viewport()->width();
    int total = 0;
    for (int i = 0; i < count; ++i) total += header_->sectionSize(i);
    const int name = header_->sectionSize(0);
    // Name takes what the others leave, but never so little that names vanish: then the other columns
    // scroll sideways instead.
    const int fitted = std::max(width + name - total, MinimumNameWidth());
    // An unchanged width returns without a resize or a repaint of the header.
    if (fitted == name) return;
    const QScopedValueRollback sizing(sizingColumns_, true);
    header_->resizeSection(0, fitted);
    header_->viewport()->update();
}

void CPanelList::OnSectionResized(int section, int, int newSize) {
    // Widths are ignored while the code sizes columns, without a view, and for Name, which is
    // always fitted.
    if (sizingColumns_ || !view_ || section <= 0) return;
    // The user dragged a column's edge: the view keeps the width, and Name takes the rest once the drag
    // ends.
    if (const uint32_t id = model_->ColumnId(section)) view_->widths[id] = newSize;
    // Name is refitted once, on the header's release, rather than at every step of the drag.
    fitAfterDrag_ = true;
}

void CPanelList::OnHeaderReleased() {
    if (!fitAfterDrag_) return;
    fitAfterDrag_ = false;
    FitNameColumn(-1);
}

uint32_t CPanelList::ColumnForCommand(unsigned commandId) {
    for (const auto& item : kColumnCommands)
        if (item.command == commandId) return item.column;
    return 0;
}

void CPanelList::ToggleColumn(uint32_t id) {
    // Name can never be hidden, and a column the view does not allow is neither shown nor hidden.
    if (!view_ || !(view_->allowedColumns & id) || id == kColumnName) return;
    if (view_->ColumnIndex(id) >= 0)
        view_->RemoveColumn(id);
    else
        view_->AddColumn(id);
    // The list is filled again after the rebuild, as the set of column texts the items prepare has
    // changed.
    RebuildColumns();
    FillList();
}

void CPanelList::ShowColumnMenu(QPoint globalPos) {
    if (!view_) return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("columnMenu"));
    for (const PanelMenuItem& item : PanelMenuItems(ids::kMenuColumns)) {
        const uint32_t column = ColumnForCommand(item.command);
        // Only the columns the view allows are offered; with none, no menu shows.
        if (!(view_->allowedColumns & column)) continue;
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        action->setCheckable(true);
        action->setChecked(view_->ColumnIndex(column) >= 0);
        // The action carries its command, which maps back to the column once one is chosen.
        action->setData(item.command);
    }
    if (menu.isEmpty()) return;
    if (QAction* chosen = menu.exec(globalPos)) ToggleColumn(ColumnForCommand(chosen->data().toUInt()));
}

void CPanelList::OnHeaderClicked(int section) {
    const uint32_t id = model_->ColumnId(section);
    // The Attributes column and sections without an id never sort; clicking the sorting column
    // reverses it.
    if (!id || id == kColumnAttrib) return;
    SetSortColumn(int(id), section);
    FillList();
}

int CPanelList::AddItem(std::unique_ptr<FileInfo> item) {
    // A new row can shift the rows under a shown tip, so the tip goes; the current order applies,
    // so the item lands in sorted place.
    HideCellTip();
    ApplyOrder();
    return items_.AddItem(std::move(item));
}

void CPanelList::AddItems(std::vector<std::unique_ptr<FileInfo>> items) {
    HideCellTip();
    ApplyOrder();
    items_.AddItems(std::move(items));
}

bool CPanelList::RemoveItem(int row) {
    FileInfo* item = GetItem(row);
    if (!item) return false;
    // Mark and size are read before the removal, as the item is gone afterwards; the host then
    // hears of the bytes leaving the selection with row -1.
    const bool selected = item->IsSelected();
    const uint64_t size = item->size;
    items_.RemoveItem(row);
    HideCellTip();
    if (selected && host_) host_->SelectionChanged(-1, 0, size);
    return true;
}

FileInfo* CPanelList::GetItem(int row) const { return items_.GetItem(row); }

FileInfo* CPanelList::GetFocusedItem() const { return items_.GetFocusedItem(); }

int CPanelList::FocusIndex() const { return items_.FocusIndex(); }

bool CPanelList::FocusItem(int row) {
    // The row a Shift+right click kept as the anchor stays one until the focus really moves elsewhere.
    if (row != FocusIndex()) keepAnchor_ = false;
    // The result is what `items_` reports for that row.
    const bool inside = items_.FocusItem(row);
    EnsureVisible(FocusIndex());
    return inside;
}

void CPanelList::EnsureVisible(int row) {
    // Only vertically: the horizontal scroll position stays.
    if (row < 0) return;
    QScrollBar* bar = verticalScrollBar();
    const int page = RowsPerPage();
    if (row < bar->value())
        bar->setValue(row);
    else if (row >= bar->value() + page)
        bar->setValue(row - page + 1);
}

int CPanelList::FocusItemByName(const std::string* name, bool caseSensitive) {
    const int row = items_.FocusItemByName(name, caseSensitive);
    // The found row goes through FocusItem as well, so it is scrolled into view and a kept anchor
    // is dropped.
    if (row >= 0) FocusItem(row);
    return row;
}

bool CPanelList::SetItemSelected(int row, bool select) {
    FileInfo* item = GetItem(row);
    if (!item) return false;
    // `items_` returns the row's previous mark, and that is what this method returns too.
    const bool was = items_.SetSelected(row, select);
    // The host hears only when the mark changed and the item now has the asked state; for example
    // selecting an unselected 4096-byte file reports (row, 4096, 0).
    if (was != select && item->IsSelected() == select && host_)
        host_->SelectionChanged(row, select ? item->size : 0, select ? 0 : item->size);
    return was;
}

void CPanelList::ToggleItemSelected(int row) { SetItemSelected(row, !items_.IsSelected(row)); }

void CPanelList::SelectAll(bool select) {
    model_->BeginBatch();
    // The files' bytes go to the panel in one sum; each folder goes on its own, as selecting one may
    // count its size first.
    std::vector<int> folders;
    // Files' bytes come back as one sum while the folders' rows are listed for the loop below.
    const uint64_t bytes = items_.SetAllSelected(select, folders);
    if (host_) {
        for (const int row : folders) {
            // The folder's size is read after the marks changed, so it is the size it has at that
            // point.
            const uint64_t size = items_.GetItem(row)->size;
            host_->SelectionChanged(row, select ? size : 0, select ? 0 : size);
        }
        // The summed bytes go with row -1, and not at all when they are 0.
        if (bytes) host_->SelectionChanged(-1, select ? bytes : 0, select ? 0 : bytes);
    }
    model_->EndBatch();
}

void CPanelList::InvertSelection() {
    // Each row toggles through ToggleItemSelected, so every change, folders included, is reported
    // to the host on its own.
    model_->BeginBatch();
    for (int row = 0; row < items_.Count(); ++row) ToggleItemSelected(row);
    model_->EndBatch();
}

int CPanelList::RowsPerPage() const {
    const int height = verticalHeader()->defaultSectionSize();
    // Whole rows only and at least 1, also when the row height is 0: a viewport 370 high with
    // 18-pixel rows gives 20.
    return std::max(1, height > 0 ? viewport()->height() / height : 1);
}

void CPanelList::UpdateRow(int row) {
    // Rows outside the model are ignored, so callers may pass -1.
    if (row < 0 || row >= model_->rowCount()) return;
    viewport()->update(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)));
}

// Model and view stay in step.

void CPanelList::OnModelReset() {
    // After a reset, the view's marks and current row are rebuilt from `items_`.
    SyncMarks();
    OnFocusMoved(FocusIndex());
}

void CPanelList::OnFocusMoved(int row) {
    // A focus move that the view itself started (see currentChanged) is not sent back to it.
    if (syncingFromView_) return;
    syncingToView_ = true;
    const QModelIndex index = row >= 0 ? model_->index(row, 0) : QModelIndex();
    // NoUpdate moves only the current index and leaves the selection marks as they are.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    syncingToView_ = false;
}

void CPanelList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Both rows repaint; an invalid previous index gives row -1, which UpdateRow ignores.
    UpdateRow(previous.row());
    UpdateRow(current.row());
    // The view moved its current row by itself (a removed row): the items follow.
    if (!syncingToView_ && current.isValid() && current.row() != items_.FocusIndex()) {
        syncingFromView_ = true;
        items_.FocusItem(current.row());
        syncingFromView_ = false;
    }
}

void CPanelList::OnMarkChanged(int row, bool selected) {
    // Without columns there is no valid index to mark.
    if (model_->columnCount() == 0) return;
    selectionModel()->select(
        model_->index(row, 0),
        (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
}

void CPanelList::SyncMarks() {
    // Every range spans the whole row, from column 0 to the last column.
    const int last = model_->columnCount() - 1;
    QItemSelection selection;
    const int count = model_->rowCount();
    const int marked = items_.SelectedCount();
    // None, or every row but a leading "..", as after Ctrl+A, without a look at every row.
    const int unmarked = count - marked;
    if (last >= 0 && marked > 0 && count == items_.Count() &&
        (unmarked == 0 || (unmarked == 1 && !items_.IsSelected(0)))) {
        selection.select(model_->index(unmarked, 0), model_->index(count - 1, last));
    } else if (last >= 0 && marked > 0) {
        int start = -1;
        // The loop runs one step past the last row so that a run of marked rows reaching the end
        // is closed.
        for (int row = 0; row <= count; ++row) {
            const bool selected = row < count && items_.IsSelected(row);
            if (selected && start < 0) start = row;
            if (!selected && start >= 0) {
                selection.select(model_->index(start, 0), model_->index(row - 1, last));
                start = -1;
            }
        }
    }
    // ClearAndSelect replaces the view's marks with the ranges; with nothing marked the selection
    // is left empty.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

QModelIndex CPanelList::moveCursor(CursorAction, Qt::KeyboardModifiers) {
    // The view never moves by itself; the keys below do.
    return currentIndex();
}

std::string CPanelList::CompleteName(const std::string& word) const {
    // ".." is left out of the candidates; the views point into the items' names, which stay put
    // during the call.
    std::vector<std::string_view> names;
    for (const auto& item : items_.Items())
        if (!item->IsParent()) names.push_back(item->name);
    return tp::CompleteName(word, names);
}

// Keys

bool CPanelList::IsTypedText(const QKeyEvent* event) const {
    // With Ctrl, Alt or Meta held a key is no typed text; control characters, "*", "+", "-" and
    // whitespace anywhere in the text reject it too, so those keys never reach TypeText.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = event->text();
    if (text.isEmpty()) return false;
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control || c == u'*' || c == u'+' || c == u'-' || c.isSpace())
            return false;
    }
    return true;
}

void CPanelList::keyPressEvent(QKeyEvent* event) {
    HideCellTip();
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Backspace goes up even when the list is empty.
    if (key == Qt::Key_Backspace) {
        if (host_) host_->GoUp();
        return;
    }
    const int f = FocusIndex();
    const int last = items_.Count() - 1;
    const bool shift = (mods & Qt::ShiftModifier) != 0;
    const bool keypad = (mods & Qt::KeypadModifier) != 0;
    // With no focused row, as in an empty list, only typed text is passed on.
    if (f < 0) {
        if (IsTypedText(event) && host_)
            host_->TypeText(event->text().toStdString());
        else
            event->ignore();
        return;
    }
    // With Shift the row being left toggles, also on the first and the last row where the focus stays.
    auto down = [&] {
        if (shift) ToggleItemSelected(f);
        if (f < last) FocusItem(f + 1);
    };
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (host_) host_->OpenItem(f);
            return;
        case Qt::Key_Space:
        case Qt::Key_Insert:
            ToggleItemSelected(f);
            if (f < last) FocusItem(f + 1);
            return;
        case Qt::Key_Down: down(); return;
        case Qt::Key_Up:
            if (shift) ToggleItemSelected(f);
            if (f > 0) FocusItem(f - 1);
            return;
        case Qt::Key_PageUp:
            if (f > 0) {
                const int page = RowsPerPage();
                // For example with 20 rows per page, focus on row 50 moves to 29; from a row above
                // 20 it goes to row 0.
                FocusItem(f < page ? 0 : f - page - 1);
            }
            return;
        case Qt::Key_PageDown:
            if (f < last) {
                const int page = RowsPerPage();
                // For example with 20 rows per page and row 100 the last, focus on row 10 moves to
                // 29; within a page of the end it goes to the last row.
                FocusItem(f + page > last ? last : f + page - 1);
            }
            return;
        case Qt::Key_Home: FocusItem(0); return;
        case Qt::Key_End: FocusItem(last); return;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            QScrollBar* bar = horizontalScrollBar();
            // Horizontal scrolling is per pixel, so each press moves by kHorizontalStep pixels.
            bar->setValue(bar->value() + (key == Qt::Key_Left ? -kHorizontalStep : kHorizontalStep));
            return;
        }
        case Qt::Key_Delete:
            if (host_) host_->RunCommand(ids::kCmdDelete);
            return;
        case Qt::Key_Asterisk:
        case Qt::Key_Plus:
        case Qt::Key_Minus:
            // The keypad alone gives these commands; the main keyboard's "*", "+" and "-" fall
            // through, fail IsTypedText and are ignored, so the parent gets them.
            if (const unsigned command = KeypadCommand(key, mods); keypad && command) {
                if (host_) host_->RunCommand(command);
                return;
            }
            break;
        default: break;
    }
    if (IsTypedText(event) && host_)
        host_->TypeText(event->text().toStdString());
    else
        event->ignore();
}

// Mouse

void CPanelList::mousePressEvent(QMouseEvent* event) {
    // A press ends any label edit; a press below the last row does nothing more.
    EndEdit();
    HideCellTip();
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y());
    if (!GetItem(row)) return;
    const Qt::KeyboardModifiers mods = event->modifiers();
    // The anchor is read before FocusItem moves the focus: the row kept by a Shift+right click,
    // else the row focused before this press.
    const int anchor = keepAnchor_ ? anchorRow_ : FocusIndex();
    lastMouseRow_ = row;
    if (event->button() == Qt::LeftButton) {
        FocusItem(row);
        if (mods & Qt::ControlModifier) ToggleItemSelected(row);
        if ((mods & Qt::ShiftModifier) && anchor >= 0) {
            model_->BeginBatch();
            // A Shift range only selects, from the anchor to the pressed row inclusive; it never
            // unselects.
            for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r) SetItemSelected(r, true);
            model_->EndBatch();
        }
        // While a drag is armed, the box from the first press stays; it is clipped to the
        // viewport.
        if (!dragArmed_) {
            dragRect_ = QRect(pos - QPoint(kDragBox / 2, kDragBox / 2), QSize(kDragBox, kDragBox)) &
                        viewport()->rect();
            // A drag may start only when nothing is selected or the pressed row is one of the
            // selected.
            dragArmed_ = items_.SelectedCount() == 0 || items_.IsSelected(row);
        }
    } else if (event->button() == Qt::RightButton) {
        FocusItem(row);
        if (mods & Qt::ShiftModifier) {
            // FocusItem above may have dropped the kept anchor; it is set again to the anchor read
            // before the press.
            SetItemSelected(row, false);
            anchorRow_ = anchor;
            keepAnchor_ = true;
        }
    }
}

void CPanelList::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const Qt::MouseButtons buttons = event->buttons();
    // Leaving the box with the left button held starts one drag; disarming keeps it from starting
    // again during the same press.
    if ((buttons & Qt::LeftButton) && dragArmed_ && !dragRect_.contains(pos)) {
        dragArmed_ = false;
        HideCellTip();
        if (host_) host_->StartDrag();
        return;
    }
    const int row = rowAt(pos.y());
    FileInfo* item = GetItem(row);
    if (cellTip_ && cellTip_->isVisible() && !cellTipArea_.contains(pos)) HideCellTip();
    if (!item) {
        lastMouseRow_ = -1;
        viewport()->unsetCursor();
        return;
    }
    // Shift sweeps act once per row entered, as `lastMouseRow_` remembers the row the pointer was
    // on.
    if (row != lastMouseRow_) {
        lastMouseRow_ = row;
        if (event->modifiers() & Qt::ShiftModifier) {
            if (buttons & Qt::LeftButton)
                SetItemSelected(row, true);
            else if (buttons & Qt::RightButton)
                SetItemSelected(row, false);
        }
        // The highlight follows only while the list has the keyboard focus; each new row restarts
        // the single-shot delay, so the focus moves only where the pointer rests.
        if (OptionSet(opt::kHighlightFollowsMouse) && hasFocus()) {
            hoverRow_ = row;
            hoverTimer_.start(TheApp().Options().HoverDelay());
        }
    }
    const bool hand =
        item->IsFolder() ? OptionSet(opt::kSingleClickOpensFolders) : OptionSet(opt::kSingleClickOpensFiles);
    if (hand)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    if (!cellTip_ || !cellTip_->isVisible()) {
        const int column = columnAt(pos.x());
        // The tip shows only for a cell whose bit in the model's truncation mask is set, and not
        // while another tip is up.
        if (column >= 0 && (model_->Truncation(row) & (1u << column))) ShowCellTip(row, column);
    }
}

void CPanelList::mouseReleaseEvent(QMouseEvent* event) {
    // Any release ends an armed drag that never started.
    dragArmed_ = false;
    if (event->button() != Qt::LeftButton) return;
    const int row = rowAt(event->position().toPoint().y());
    FileInfo* item = GetItem(row);
    // Only a plain left click opens: no modifiers held and no other button still down.
    if (!item || event->modifiers() != Qt::NoModifier || event->buttons() != Qt::NoButton || !host_) return;
    // Folders open on their own option; otherwise the files option decides, for folders too.
    if (item->IsFolder() && OptionSet(opt::kSingleClickOpensFolders))
        host_->OpenItem(row);
    else if (OptionSet(opt::kSingleClickOpensFiles))
        host_->OpenItem(row);
}

void CPanelList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int row = rowAt(event->position().toPoint().y());
    // A double click opens whatever the single-click options say.
    if (GetItem(row) && host_) host_->OpenItem(row);
}

void CPanelList::contextMenuEvent(QContextMenuEvent* event) {
    if (!host_) return;
    if (event->reason() == QContextMenuEvent::Mouse) {
        const int row = rowAt(event->pos().y());
        // A click below the last row asks for the menu with row -1.
        host_->ShowContextMenu(GetItem(row) ? row : -1, event->globalPos());
    } else {
        const int f = FocusIndex();
        const QRect cell = f >= 0 ? visualRect(model_->index(f, 0)) : QRect();
        // From the keyboard the menu appears at the centre of the focused row's Name cell, or at
        // the viewport's top left when no row is focused.
        host_->ShowContextMenu(f, viewport()->mapToGlobal(f >= 0 ? cell.center() : QPoint(0, 0)));
    }
    event->accept();
}

void CPanelList::wheelEvent(QWheelEvent* event) {
    HideCellTip();
    QTableView::wheelEvent(event);
}

bool CPanelList::viewportEvent(QEvent* event) {
    // The cell tip appearing under the pointer is no leaving: the pointer still rests on that row.
    if (event->type() == QEvent::Leave && !PointerOverCellTip()) {
        HideCellTip();
        hoverTimer_.stop();
        lastMouseRow_ = -1;
    }
    return QTableView::viewportEvent(event);
}

bool CPanelList::PointerOverCellTip() const {
    return cellTip_ && cellTip_->isVisible() && cellTip_->geometry().contains(QCursor::pos());
}

bool CPanelList::eventFilter(QObject* watched, QEvent* event) {
    // Events of other objects get the view's normal filtering.
    if (!cellTip_ || watched != cellTip_.get()) return QTableView::eventFilter(watched, event);
    // The tip only shows text: whatever the pointer does over it is meant for the cell below.
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF global = mouse->globalPosition();
            // A click on the tip hides it first; a move leaves it, so mouseMoveEvent's area check
            // decides.
            if (event->type() != QEvent::MouseMove) HideCellTip();
            // The event is rebuilt in viewport coordinates and sent to the viewport, so the list's
            // own handlers run as if the tip were not there.
            QMouseEvent forwarded(event->type(), viewport()->mapFromGlobal(global), global, mouse->button(),
                                  mouse->buttons(), mouse->modifiers());
            QApplication::sendEvent(viewport(), &forwarded);
            return true;
        }
        case QEvent::Leave:
            // Leaving the tip counts as leaving the list only when the pointer is outside the
            // viewport as well.
            if (!viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos()))) {
                HideCellTip();
                hoverTimer_.stop();
                lastMouseRow_ = -1;
            }
            return false;
        default: return false;
    }
}

void CPanelList::OnHoverTimer() {
    const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    // The focus moves only when the pointer still rests inside the viewport on the row that
    // started the delay.
    if (!viewport()->rect().contains(pos) || rowAt(pos.y()) != hoverRow_ || !GetItem(hoverRow_)) return;
    // The highlight following the pointer is no choice of an anchor for Shift ranges.
    const bool keep = keepAnchor_;
    FocusItem(hoverRow_);
    keepAnchor_ = keep;
}

void CPanelList::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    const int width = viewport()->width();
    // With a view, any width change refits Name; without one, only shrinking does.
    if (width != lastWidth_ && (view_ || width < lastWidth_)) FitNameColumn(-1);
    lastWidth_ = width;
    // The page holds another number of rows now, so the focused row is brought into view again.
    EnsureVisible(FocusIndex());
}

void CPanelList::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The focused row is repainted, with the focus in the list again.
    UpdateRow(FocusIndex());
    EnsureVisible(FocusIndex());
}

// Cell tool tips

CColorStatic* CPanelList::VisibleCellTip() const {
    // The tip counts only while it is shown.
    return cellTip_ && cellTip_->isVisible() ? cellTip_.get() : nullptr;
}

void CPanelList::HideCellTip() {
    if (cellTip_) cellTip_->hide();
    cellTipArea_ = QRect();
}

void CPanelList::ShowCellTip(int row, int column) {
    FileInfo* item = GetItem(row);
    const uint32_t id = model_->ColumnId(column);
    if (!item || !id) return;
    QRect cell = visualRect(model_->index(row, column));
    // In Name, the tip starts past the icon when icons show and the cell is wider than the icon
    // and its gap.
    if (column == 0 && ShowsIcons() && cell.width() > kIconSize + 1)
        cell.setLeft(cell.left() + 1 + kIconSize);
    if (!cellTip_) {
        // The tip is made once, as a top-level window without parent, owned through `cellTip_`;
        // input to it is routed back by eventFilter.
        cellTip_ = std::make_unique<CColorStatic>(
            nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
        cellTip_->SetBorder(true);
        cellTip_->setAlignment(Qt::AlignCenter);
        cellTip_->setMouseTracking(true);
        cellTip_->installEventFilter(this);
    }
    // The Tooltip appearance is applied at every show, so a changed entry takes effect at once.
    cellTip_->SetAppearance(&TheAppearances().Entry(appearance::kTooltip));
    cellTip_->setText(VisibleText(item->GetColumnText(id, ShownColumnTexts())));
    const QSize hint = cellTip_->sizeHint();
    // The tip covers at least the cell and is 4 pixels wider than its text.
    QRect tip(viewport()->mapToGlobal(cell.topLeft()),
              QSize(std::max(hint.width() + 4, cell.width()), std::max(hint.height(), cell.height())));
    // The whole text as far as the screen allows: a tip too wide for it is moved left and, if it still
    // does not fit, shortened in its middle.
    if (const QScreen* shown = screen()) {
        const QRect area = shown->availableGeometry();
        tip.setWidth(std::min(tip.width(), area.width()));
        // For example on a screen area 1920 wide starting at 0, a tip 2000 wide becomes 1920 wide
        // with its right edge on the area's, and its text is shortened in the middle as it stays
        // narrower than the hint.
        if (tip.right() > area.right()) tip.moveRight(area.right());
        if (tip.left() < area.left()) tip.moveLeft(area.left());
    }
    cellTip_->SetElideMode(tip.width() < hint.width() ? Qt::ElideMiddle : Qt::ElideNone);
    cellTip_->setGeometry(tip);
    cellTip_->show();
    cellTip_->raise();
    // The area is kept in viewport coordinates; mouseMoveEvent hides the tip once the pointer
    // leaves it.
    cellTipArea_ = cell;
}

void CPanelList::SetDropTargetRow(int row) {
    const int old = dropTargetRow_;
    dropTargetRow_ = row;
    // Both the old and the new target rows repaint; -1 for either is ignored by UpdateRow.
    UpdateRow(old);
    UpdateRow(row);
}

// Label editing

bool CPanelList::EditLabel() {
    const int f = FocusIndex();
    // Without a focused row there is nothing to rename.
    if (f < 0) return false;
    HideCellTip();
    EnsureVisible(f);
    const QModelIndex index = model_->index(f, 0);
    // The edited index is set before the editor opens; closeEditor reads the row from it.
    editIndex_ = QPersistentModelIndex(index);
    edit(index);
    QWidget* editor = indexWidget(index);
    // When the view made no editor for the cell, the index is cleared again and the edit counts as
    // not started.
    if (!editor) {
        editIndex_ = QPersistentModelIndex();
        return false;
    }
    // A screen reader hears what the field is for, and that it has the keyboard now.
    if (const FileInfo* item = GetItem(f))
        editor->setAccessibleName(VisibleText(
            FormatText(TheApp().Strings().LoadText(ids::kStrRenameTargetPrompt, "s"), item->name)));
    QAccessibleEvent focused(editor, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
    // The delegate sets which part of the name is selected when the field opens.
    delegate_->SelectName(editor, index);
    UpdateRow(f);
    return true;
}

void CPanelList::EndEdit() {
    // A persistent index that is no longer valid, as after its row was removed, is cleared without
    // closing anything.
    if (!editIndex_.isValid()) {
        editIndex_ = QPersistentModelIndex();
        return;
    }
    // Closing goes through closeEditor, which then finishes the edit the same way as a close by
    // the user.
    if (QWidget* editor = indexWidget(editIndex_)) closeEditor(editor, QAbstractItemDelegate::NoHint);
    editIndex_ = QPersistentModelIndex();
}

void CPanelList::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The row is taken before `editIndex_` is cleared.
    const int row = EditRow();
    editIndex_ = QPersistentModelIndex();
    QTableView::closeEditor(editor, hint);
    UpdateRow(row);
    FinishLabelEdit();
}

void CPanelList::FinishLabelEdit() {
    PanelListDelegate::Commit commit;
    // Nothing is renamed unless the delegate handed over a commit for a valid index.
    if (!delegate_->TakeCommit(commit) || !commit.index.isValid()) return;
    const int row = commit.index.row();
    FileInfo* item = GetItem(row);
    const QString text = commit.text.trimmed();
    // A row that is gone, text that is empty once trimmed, or text equal to what the field started
    // with renames nothing.
    if (!item || text.isEmpty() || text == commit.original) return;
    const std::string name = UnescapeBytes(text.toStdString(), item->name);
    if (name == item->name) return;
    // When the host refuses or is not set, the row is repainted so the old name shows again.
    if (!host_ || !host_->RenameItem(row, name)) UpdateRow(row);
}

}  // namespace tp
