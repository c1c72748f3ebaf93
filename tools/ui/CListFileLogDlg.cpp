/*
 * Shows a list file's problem lines in a one-column list, one category per checked box, in the
 * fixed order bad characters, duplicates, not existing. Checking a box appends that category's
 * lines at the end without rebuilding. Unchecking rebuilds the whole list from the boxes still
 * checked. While ShowAll checks all three boxes, the filling_ flag keeps the toggle handler quiet,
 * so the list is built once afterwards rather than once per box.
 */
#include "tools/ui/CListFileLogDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/PictureIcons.h"
#include "base/TextFormat.h"
#include "fileops/ui/DialogText.h"
#include "panels/ui/CListCtrlEx.h"
#include "platform/VisibleMarks.h"
#include "res/ids.h"

namespace tp {
namespace {

// Indexes into the icon list set in the constructor; bad-character lines and missing lines share
// the problem icon.
constexpr int kProblemImage = 0;
constexpr int kDuplicateImage = 1;

}  // namespace

CListFileLogDlg::CListFileLogDlg(const ListFileProblems& problems, QWidget* parent)
    : CLangDialog(ids::kDlgListCheck, parent, ids::kStrListCheckTitle),
      problems_(problems),
      badChars_(Tag(new QCheckBox(ControlText(ids::kCtlShowBadChars), this), ids::kCtlShowBadChars)),
      duplicates_(Tag(new QCheckBox(ControlText(ids::kCtlShowDuplicates), this), ids::kCtlShowDuplicates)),
      notExisting_(Tag(new QCheckBox(ControlText(ids::kCtlShowNotExisting), this), ids::kCtlShowNotExisting)),
      list_(new CListCtrlEx(true, 0, this)) {
    setObjectName("listCheck");
    list_->setObjectName("problems");
    // The order of the icons must match kProblemImage (0) and kDuplicateImage (1).
    list_->SetSmallIcons({PictureIcon(ids::kIconListProblem), PictureIcon(ids::kIconListDuplicate)});
    list_->InsertColumn(0, {});
    list_->horizontalHeader()->hide();
    list_->setMinimumSize(480, 240);
    auto* all = Tag(new QPushButton(ControlText(ids::kCtlShowAll), this), ids::kCtlShowAll);
    connect(all, &QPushButton::clicked, this, &CListFileLogDlg::ShowAll);
    for (QCheckBox* box : {badChars_, duplicates_, notExisting_})
        connect(box, &QCheckBox::toggled, this, [this, box](bool checked) { BoxToggled(box, checked); });

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(all);
    boxes->addWidget(badChars_);
    boxes->addWidget(duplicates_);
    boxes->addWidget(notExisting_);
    boxes->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    Tag(buttons->button(QDialogButtonBox::Ok), ids::kCtlOk);
    connect(buttons, &QDialogButtonBox::accepted, this, &CListFileLogDlg::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    // The boxes start unchecked, so the dialog opens with every category shown.
    ShowAll();
    list_->setFocus();
}

void CListFileLogDlg::ShowAll() {
    // Without the flag, each box that setChecked changes would reach BoxToggled and append its
    // category, only for Fill to clear it again; a box already checked emits no toggle.
    filling_ = true;
    for (QCheckBox* box : {badChars_, duplicates_, notExisting_}) box->setChecked(true);
    filling_ = false;
    Fill();
}

void CListFileLogDlg::BoxToggled(QCheckBox* box, bool checked) {
    if (filling_) return;
    // A category checked again goes to the end, so until the next Fill the rows follow the order
    // the boxes were checked, not the fixed order.
    if (checked)
        AddCategory(box);
    else
        Fill();
}

void CListFileLogDlg::Fill() {
    list_->ClearRows();
    for (const QCheckBox* box : {badChars_, duplicates_, notExisting_})
        if (box->isChecked()) AddCategory(box);
    // Only a non-empty list gets a focused row.
    if (list_->RowCount() > 0) list_->FocusRow(0);
}

void CListFileLogDlg::AddCategory(const QCheckBox* box) {
    auto add = [this](const std::string& line, int image) {
        // Each line is appended as a new last row, with control characters shown as marks.
        const int row = list_->InsertRow(list_->RowCount(), VisibleMarks(line));
        list_->SetRowImage(row, image);
    };
    if (box == badChars_)
        for (const std::string& line : problems_.badLines) add(line, kProblemImage);
    if (box == duplicates_)
        for (const auto& [line, count] : problems_.duplicates)
            if (count >= 2) add(FormatText("%s > %d", line, std::to_string(count)), kDuplicateImage);
    if (box == notExisting_)
        for (const std::string& line : problems_.missing) add(line, kProblemImage);
}

}  // namespace tp
