/*
 * Runs the panel setup dialog. The constructor copies the view's columns, sort value and flags,
 * plus the filter, into members, and fills the column list, sort box and check boxes from the
 * view. Each user change rewrites those copies and redraws the preview header through
 * UpdatePreview. accept() rebuilds the flags and the mask from the boxes. Signals are connected
 * only after the widgets are filled, so the initial filling runs none of the handlers, and
 * ColumnsChanged() stays false until the user ticks a column.
 */
#include "panels/ui/CPanelSetupDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "app/AppCore.h"
#include "base/Columns.h"
#include "items/FileInfo.h"
#include "options/ui/AppearanceQt.h"
#include "panels/ui/CMyHeader.h"
#include "res/ids.h"

namespace tp {
namespace {

// Fixed candidate order for both lists; the view's allowed and sortable masks pick from it.
constexpr uint32_t kColumnIds[] = {kColumnName,     kColumnExt,      kColumnSize,    kColumnFileType,
                                   kColumnModified, kColumnAccessed, kColumnCreated, kColumnAttrib,
                                   kColumnPath,     kColumnComment};
constexpr int kPreviewHeight = 24;

// Localised string for a resource id, from the application's string table.
QString Text(unsigned id) { return QString::fromStdString(TheApp().Strings().Get(id)); }

QString ColumnText(uint32_t id) { return QString::fromStdString(ColumnHeaderText(id, TheApp().Strings())); }

}  // namespace

CPanelSetupDlg::CPanelSetupDlg(QWidget* parent, const PanelView& view, const std::string& filter)
    : CLangDialog(ids::kDlgPanelSetup, parent),
      columnList_(Tag(new QListWidget(this), ids::kCtlColumnList)),
      sortBox_(Tag(new QComboBox(this), ids::kCtlSortList)),
      descending_(Tag(new QCheckBox(QStringLiteral("&Descending"), this), ids::kCtlDescending)),
      caseSensitive_(Tag(new QCheckBox(QStringLiteral("&Case sensitive"), this), ids::kCtlCaseSensitive)),
      maskEdit_(Tag(new QLineEdit(QString::fromStdString(filter), this), ids::kCtlMask)),
      itemLine_(Tag(new QCheckBox(QStringLiteral("C&urrent item info"), this), ids::kCtlShowItemInfo)),
      selectionLine_(Tag(new QCheckBox(QStringLiteral("&Selection info"), this), ids::kCtlShowSelectionInfo)),
      driveLine_(Tag(new QCheckBox(QStringLiteral("Drive &info"), this), ids::kCtlShowDriveInfo)),
      preview_(Tag(new CMyHeader(this), ids::kCtlPreviewHeader)),
      previewModel_(new QStandardItemModel(this)),
      columns_(view.columns),
      sort_(view.sort),
      flags_(view.flags),
      mask_(filter) {
    // The preview is a bare header over an empty standard model; only its header data and sort
    // marks are used.
    preview_->setModel(previewModel_);
    preview_->setFixedHeight(kPreviewHeight);
    preview_->setFont(AppearanceFont(TheAppearances().Entry(appearance::kDefault)));
    preview_->setSectionResizeMode(QHeaderView::Fixed);

    FillColumns(view);
    FillSort(view);
    descending_->setChecked(view.sort < 0);
    caseSensitive_->setChecked(view.flags & kViewCaseSensitiveSort);
    // Direction and case only matter for a real sort column, so both boxes are disabled while the
    // view is unsorted (sort value 0).
    const bool realColumn = view.sort != 0;
    descending_->setEnabled(realColumn);
    caseSensitive_->setEnabled(realColumn);
    const std::pair<QCheckBox*, uint32_t> lines[] = {{itemLine_, kViewCurrentItemLine},
                                                     {selectionLine_, kViewSelectionLine},
                                                     {driveLine_, kViewDriveLine}};
    // Each information-line box shows the view's flag bit, and is enabled only when the source
    // allows that line.
    for (auto [box, bit] : lines) {
        box->setChecked(view.flags & bit);
        box->setEnabled(view.allowedLines & bit);
    }

    auto* columnsGroup = Tag(new QGroupBox(QStringLiteral("C&olumns"), this), ids::kCtlColumnsGroup);
    auto* columnsLayout = new QVBoxLayout(columnsGroup);
    columnsLayout->addWidget(columnList_);
    auto* sortGroup = Tag(new QGroupBox(QStringLiteral("So&rt"), this), ids::kCtlSortGroup);
    auto* sortLayout = new QVBoxLayout(sortGroup);
    sortLayout->addWidget(sortBox_);
    sortLayout->addWidget(descending_);
    sortLayout->addWidget(caseSensitive_);
    auto* maskGroup = Tag(new QGroupBox(QStringLiteral("&Mask"), this), ids::kCtlMaskGroup);
    auto* maskLayout = new QVBoxLayout(maskGroup);
    maskLayout->addWidget(maskEdit_);
    auto* showGroup = Tag(new QGroupBox(QStringLiteral("Sho&w"), this), ids::kCtlShowGroup);
    auto* showLayout = new QVBoxLayout(showGroup);
    showLayout->addWidget(itemLine_);
    showLayout->addWidget(selectionLine_);
    showLayout->addWidget(driveLine_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Tag(buttons->button(QDialogButtonBox::Ok), ids::kCtlOk);
    Tag(buttons->button(QDialogButtonBox::Cancel), ids::kCtlCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPanelSetupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPanelSetupDlg::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(columnsGroup, 0, 0, 3, 1);
    grid->addWidget(sortGroup, 0, 1);
    grid->addWidget(maskGroup, 1, 1);
    grid->addWidget(showGroup, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(preview_);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    connect(columnList_, &QListWidget::itemChanged, this, [this] { OnColumnChecked(); });
    connect(sortBox_, &QComboBox::currentIndexChanged, this, &CPanelSetupDlg::OnSortChosen);
    connect(descending_, &QCheckBox::toggled, this, &CPanelSetupDlg::OnDescendingToggled);
    connect(preview_, &QHeaderView::sectionClicked, this, &CPanelSetupDlg::OnPreviewClicked);
    UpdatePreview();
}

// Name is always shown, so it gets no check box; only allowed columns are listed, checked when the
// view currently shows them.
void CPanelSetupDlg::FillColumns(const PanelView& view) {
    for (uint32_t id : kColumnIds) {
        if (id == kColumnName || !(view.allowedColumns & id)) continue;
        auto* item = new QListWidgetItem(ColumnText(id));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(view.ColumnIndex(id) >= 0 ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, id);
        // The position comes from ColumnSlot and is clamped to the rows filled so far, so a slot
        // past the end appends.
        columnList_->insertItem(std::min(ColumnSlot(id) - 1, columnList_->count()), item);
    }
}

// Offers the columns that are both allowed and sortable, then a final Unsorted entry whose data is
// 0.
void CPanelSetupDlg::FillSort(const PanelView& view) {
    const uint32_t offered = view.allowedColumns & view.sortableColumns;
    for (uint32_t id : kColumnIds)
        if (offered & id)
            sortBox_->insertItem(std::min(ColumnSlot(id), sortBox_->count()), ColumnText(id), id);
    sortBox_->addItem(Text(ids::kStrUnsorted), 0u);
    // The view's sort value is signed, so its absolute value is looked up; when it is not among
    // the offered columns, Unsorted (the last entry) is shown.
    const int current = sortBox_->findData(unsigned(std::abs(view.sort)));
    sortBox_->setCurrentIndex(current >= 0 ? current : sortBox_->count() - 1);
}

QCheckBox* CPanelSetupDlg::LineBox(uint32_t bit) const {
    switch (bit) {
        case kViewCurrentItemLine: return itemLine_;
        case kViewSelectionLine: return selectionLine_;
        case kViewDriveLine: return driveLine_;
        default: return nullptr;
    }
}

// Rebuilds the column list from scratch: Name first, then every checked column in list order; with
// Size and Modified checked this gives {Name, Size, Modified}.
void CPanelSetupDlg::OnColumnChecked() {
    columns_ = {kColumnName};
    for (int i = 0; i < columnList_->count(); ++i) {
        const QListWidgetItem* item = columnList_->item(i);
        if (item->checkState() == Qt::Checked) columns_.push_back(item->data(Qt::UserRole).toUInt());
    }
    columnsChanged_ = true;
    UpdatePreview();
}

// The sign comes from the Descending box; with Size chosen and Descending checked, sort_ becomes
// minus Size's id. Unsorted gives 0 either way, and disables direction and case.
void CPanelSetupDlg::OnSortChosen(int index) {
    const int id = int(sortBox_->itemData(index).toUInt());
    sort_ = descending_->isChecked() ? -id : id;
    descending_->setEnabled(id != 0);
    caseSensitive_->setEnabled(id != 0);
    UpdatePreview();
}

// Only the sign changes; a sort value of 0 stays 0.
void CPanelSetupDlg::OnDescendingToggled(bool on) {
    sort_ = on ? -std::abs(sort_) : std::abs(sort_);
    UpdatePreview();
}

// Behaves like a header click in the list: clicking the current sort column flips Descending,
// whose toggled signal updates sort_ and the preview.
void CPanelSetupDlg::OnPreviewClicked(int section) {
    if (section < 0 || size_t(section) >= columns_.size()) return;
    const uint32_t id = columns_[size_t(section)];
    if (sort_ != 0 && uint32_t(std::abs(sort_)) == id) {
        descending_->setChecked(!descending_->isChecked());
        return;
    }
    // Another column becomes the sort column through the sort box, whose index-change signal runs
    // OnSortChosen and keeps the current direction. A column that is not sortable finds no entry
    // and changes nothing.
    const int index = sortBox_->findData(id);
    if (index >= 0) sortBox_->setCurrentIndex(index);
}

void CPanelSetupDlg::UpdatePreview() {
    const int count = int(columns_.size());
    previewModel_->setColumnCount(count);
    // Marks are cleared first, so only the current sort column carries one after the loop.
    preview_->ClearSortMarks();
    for (int i = 0; i < count; ++i) {
        const uint32_t id = columns_[size_t(i)];
        previewModel_->setHeaderData(i, Qt::Horizontal, ColumnText(id));
        if (sort_ != 0 && uint32_t(std::abs(sort_)) == id)
            preview_->SetSortMark(i, sort_ < 0 ? CMyHeader::kMarkDescending : CMyHeader::kMarkAscending);
    }
    if (count > 0) {
        // Columns share the width equally by integer division; 400 pixels over 3 columns gives 133
        // each, and the leftover pixel stays unused.
        const int width = preview_->width() / count;
        for (int i = 0; i < count; ++i) preview_->resizeSection(i, width);
    }
    preview_->viewport()->update();
}

// The preview's equal column widths depend on its width, so they are recomputed on every resize.
void CPanelSetupDlg::resizeEvent(QResizeEvent* event) {
    CLangDialog::resizeEvent(event);
    UpdatePreview();
}

void CPanelSetupDlg::accept() {
    // Flags() is rebuilt from these four boxes alone, so it holds no other bits of the view's
    // flags.
    flags_ = 0;
    if (itemLine_->isChecked()) flags_ |= kViewCurrentItemLine;
    if (driveLine_->isChecked()) flags_ |= kViewDriveLine;
    if (selectionLine_->isChecked()) flags_ |= kViewSelectionLine;
    if (caseSensitive_->isChecked()) flags_ |= kViewCaseSensitiveSort;
    mask_ = maskEdit_->text().toStdString();
    // Both masks match every name, so they are reported as no filter at all.
    if (mask_ == "*" || mask_ == "*.*") mask_.clear();
    CLangDialog::accept();
}

}  // namespace tp
