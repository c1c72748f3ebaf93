/*
 * Builds the Compare dialog's controls, each tagged with its resource id, and reads them back into
 * a CompareChoice. The constructor lays out six property boxes in a two-column group, a
 * Difference/Match radio pair and a case-sensitivity box. The radio buttons' group ids are the
 * CompareSelect values, so Choice can cast the checked id straight back to the enum.
 */
#include "tools/ui/CCompareDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "fileops/ui/DialogText.h"
#include "res/ids.h"

namespace tp {

CCompareDlg::CCompareDlg(QWidget* parent) : CLangDialog(ids::kDlgCompare, parent) {
    auto* layout = new QVBoxLayout(this);

    // The boxes in their order for Tab: Size, Modified Time, Content, then Access Time, Create Time,
    // Attributes in the second column.
    auto* properties = Tag(new QGroupBox(TextOf(ids::kCtlNameWithGroup), this), ids::kCtlNameWithGroup);
    auto* grid = new QGridLayout(properties);
    // Each box takes its text from its id and its place in the grid; Tab order follows the order
    // of the calls below.
    auto box = [&](unsigned id, int row, int column) {
        auto* check = Tag(new QCheckBox(TextOf(id), properties), id);
        grid->addWidget(check, row, column);
        return check;
    };
    size_ = box(ids::kCtlCompareSize, 0, 0);
    modifiedTime_ = box(ids::kCtlCompareModifiedTime, 1, 0);
    content_ = box(ids::kCtlCompareContent, 2, 0);
    accessTime_ = box(ids::kCtlCompareAccessTime, 0, 1);
    creationTime_ = box(ids::kCtlCompareCreateTime, 1, 1);
    attributes_ = box(ids::kCtlCompareAttributes, 2, 1);
    layout->addWidget(properties);

    auto* selectGroup = Tag(new QGroupBox(TextOf(ids::kCtlSelectGroupBox), this), ids::kCtlSelectGroupBox);
    auto* radios = new QHBoxLayout(selectGroup);
    // The group is parented to the dialog rather than placed in a layout; it only ties the radios
    // together.
    select_ = new QButtonGroup(this);
    for (auto [id, value] : {std::pair{ids::kCtlSelectDifference, CompareSelect::Difference},
                             std::pair{ids::kCtlSelectMatch, CompareSelect::Match}}) {
        auto* radio = Tag(new QRadioButton(TextOf(id), selectGroup), id);
        // The button id is the enum value, which Choice casts back.
        select_->addButton(radio, static_cast<int>(value));
        radios->addWidget(radio);
    }
    // The group is exclusive by default, so from here on one radio stays checked and checkedId
    // never yields -1, which is not a CompareSelect value.
    select_->button(static_cast<int>(CompareSelect::Difference))->setChecked(true);
    layout->addWidget(selectGroup);

    // Other dialogs label this control differently, so the text has a number of its own.
    caseSensitive_ =
        Tag(new QCheckBox(ControlText(ids::kCtlCaseSensitive, ids::kStrCompareCaseSensitive), this),
            ids::kCtlCaseSensitive);
    layout->addWidget(caseSensitive_);

    AddOkCancel(*this, layout);
    // Focus starts on Size, the first box in Tab order.
    size_->setFocus();
}

CompareChoice CCompareDlg::Choice() const {
    CompareChoice c;
    c.size = size_->isChecked();
    c.modifiedTime = modifiedTime_->isChecked();
    c.content = content_->isChecked();
    c.accessTime = accessTime_->isChecked();
    c.creationTime = creationTime_->isChecked();
    c.attributes = attributes_->isChecked();
    c.caseSensitive = caseSensitive_->isChecked();
    c.select = static_cast<CompareSelect>(select_->checkedId());
    return c;
}

}  // namespace tp
