/*
 * Builds the group-selection dialog around a mask combo box with stored history and three option
 * boxes. On OK the typed mask is written into the history and kept for Mask(), while the option
 * boxes are read directly from their widgets whenever asked. The boxes start with English texts
 * and are tagged with control numbers for the language dialog.
 */
#include "panels/ui/CFilterDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/ComboHistoryBox.h"
#include "res/ids.h"

namespace tp {
namespace {
constexpr const char* kHistory = "Filters";
constexpr const char* kDefaultHistory = "*|";
}  // namespace

CFilterDlg::CFilterDlg(QWidget* parent, unsigned captionId)
    : CLangDialog(ids::kDlgFilter, parent, captionId),
      maskBox_(Tag(NewHistoryCombo(this), ids::kCtlMaskCombo)),
      exclude_(Tag(new QCheckBox(QStringLiteral("&Exclude mask"), this), ids::kCtlExcludeMask)),
      caseSensitive_(Tag(new QCheckBox(QStringLiteral("&Case sensitive"), this), ids::kCtlCaseSensitive)),
      foldersAlso_(Tag(new QCheckBox(QStringLiteral("&Folders also"), this), ids::kCtlFoldersAlso)) {
    maskBox_->setMinimumWidth(260);
    LoadCombo(maskBox_, kHistory, kDefaultHistory, true);
    // Folders also starts checked; Exclude and Case sensitive start clear.
    foldersAlso_->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Tag(buttons->button(QDialogButtonBox::Ok), ids::kCtlOk);
    Tag(buttons->button(QDialogButtonBox::Cancel), ids::kCtlCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFilterDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFilterDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(maskBox_);
    layout->addWidget(exclude_);
    layout->addWidget(caseSensitive_);
    layout->addWidget(foldersAlso_);
    layout->addWidget(buttons);
    maskBox_->setFocus();
    // The mask text starts selected, so typing replaces whatever the combo shows.
    if (QLineEdit* edit = maskBox_->lineEdit()) edit->selectAll();
}

bool CFilterDlg::Exclude() const { return exclude_->isChecked(); }
bool CFilterDlg::CaseSensitive() const { return caseSensitive_->isChecked(); }
bool CFilterDlg::FoldersAlso() const { return foldersAlso_->isChecked(); }

void CFilterDlg::accept() {
    // The mask is taken only here, so after Cancel Mask() stays empty.
    mask_ = SaveCombo(maskBox_, kHistory);
    CLangDialog::accept();
}

}  // namespace tp
