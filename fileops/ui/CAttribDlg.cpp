/*
 * Builds the attributes dialog: a 3×3 grid of permission boxes, owner read first, then the
 * Recursive box and two time editors, each enabled by its own box. Boxes map to mode bits only
 * through BitOf, so SetMode, ClearMode and ModeBox walk the same index order. A box left partly
 * checked lands in neither mask. Times move between FileTime nanoseconds and QDateTime
 * milliseconds.
 */
#include "fileops/ui/CAttribDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "fileops/ui/DialogText.h"
#include "platform/Questions.h"
#include "res/ids.h"

namespace tp {
namespace {

// Index 0 is 0400 (owner read), and each step halves it: index 4 (group write) is 020, and index 8
// (others execute) is 01.
uint32_t BitOf(size_t index) { return 0400u >> index; }

QDateTime ToDateTime(const FileTime& t) {
    // Nanoseconds are cut to whole milliseconds, and an invalid time shows the current time
    // instead.
    return t.valid ? QDateTime::fromMSecsSinceEpoch(t.ns / 1000000) : QDateTime::currentDateTime();
}

// Sub-millisecond parts are lost, so a time written back ends on a whole millisecond.
FileTime FromDateTime(const QDateTime& t) { return FileTime{t.toMSecsSinceEpoch() * 1000000, true}; }

QDateTimeEdit* TimeEdit(const FileTime& t, QWidget* parent, const char* name) {
    auto* edit = new QDateTimeEdit(ToDateTime(t), parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    edit->setCalendarPopup(true);
    // Stays disabled until its Set box is checked, through the connections in the constructor.
    edit->setEnabled(false);
    // Room for the whole text beside the calendar button.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 48);
    return edit;
}

}  // namespace

CAttribDlg::CAttribDlg(const FileInfo& item, bool several, QWidget* parent)
    : CLangDialog(ids::kDlgAttributes, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const unsigned columns[] = {ids::kStrRead, ids::kStrWrite, ids::kStrExecute};
    const unsigned rows[] = {ids::kStrOwner, ids::kStrGroup, ids::kStrOthers};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(Tag(new QLabel(TextOf(columns[c]), this), columns[c]), 0, c + 1, Qt::AlignHCenter);
    for (int r = 0; r < 3; ++r) {
        auto* label = Tag(new QLabel(TextOf(rows[r]), this), rows[r]);
        grid->addWidget(label, r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            // Row by row: group read is index 3, giving 0400>>3 = 040.
            const size_t index = static_cast<size_t>(r * 3 + c);
            auto* box = new QCheckBox(this);
            // The bit as three octal digits, such as "mode040" for group read.
            box->setObjectName(QString("mode%1").arg(BitOf(index), 3, 8, QChar('0')));
            box->setAccessibleName(TextOf(rows[r]) + ' ' + TextOf(columns[c]));
            // For several items every box starts partly checked, which leaves that bit as it is on
            // every item.
            if (several) {
                box->setTristate(true);
                box->setCheckState(Qt::PartiallyChecked);
            } else {
                box->setChecked((item.mode & BitOf(index)) != 0);
            }
            boxes_[index] = box;
            grid->addWidget(box, r + 1, c + 1, Qt::AlignHCenter);
        }
    }
    grid->setColumnMinimumWidth(1, 60);
    grid->setColumnMinimumWidth(2, 60);
    grid->setColumnMinimumWidth(3, 60);
    layout->addLayout(grid);

    recursive_ =
        Tag(new QCheckBox(ControlText(ids::kCtlRecursive, ids::kStrRecursive), this), ids::kCtlRecursive);
    // Recursive can be changed only when several is true.
    recursive_->setEnabled(several);
    layout->addWidget(recursive_);

    auto* times = new QGridLayout;
    setModified_ = Tag(new QCheckBox(TextOf(ids::kStrSetModified), this), ids::kStrSetModified);
    setAccessed_ = Tag(new QCheckBox(TextOf(ids::kStrSetAccessed), this), ids::kStrSetAccessed);
    modified_ = TimeEdit(item.WriteTime(), this, "modified");
    accessed_ = TimeEdit(item.AccessTime(), this, "accessed");
    times->addWidget(setModified_, 0, 0);
    times->addWidget(modified_, 0, 1);
    times->addWidget(setAccessed_, 1, 0);
    times->addWidget(accessed_, 1, 1);
    connect(setModified_, &QCheckBox::toggled, modified_, &QWidget::setEnabled);
    connect(setAccessed_, &QCheckBox::toggled, accessed_, &QWidget::setEnabled);
    layout->addLayout(times);

    AddOkCancel(*this, layout);
}

QCheckBox* CAttribDlg::ModeBox(uint32_t bit) const {
    // Linear search over the nine boxes; a value that is not one bit of 0777, such as 01000, gives
    // nullptr.
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (BitOf(i) == bit) return boxes_[i];
    return nullptr;
}

uint32_t CAttribDlg::SetMode() const {
    uint32_t mode = 0;
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->checkState() == Qt::Checked) mode |= BitOf(i);
    return mode;
}

uint32_t CAttribDlg::ClearMode() const {
    uint32_t mode = 0;
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->checkState() == Qt::Unchecked) mode |= BitOf(i);
    return mode;
}

ItemTimes CAttribDlg::Times() const {
    ItemTimes times;
    if (setModified_->isChecked()) times.write = FromDateTime(modified_->dateTime());
    if (setAccessed_->isChecked()) times.access = FromDateTime(accessed_->dateTime());
    return times;
}

}  // namespace tp
