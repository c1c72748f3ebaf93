/*
 * Edits the favorites in a list control that ends with a new-entry row. Names are edited in the
 * list, and the focused row's folder is edited in the field below. UpdateControls fills the field
 * and enables the buttons from the focused row, and it runs again after every focus change, edit,
 * deletion or move. Nothing reaches the favorites until apply, which rebuilds them from the rows
 * and then calls the menu rebuild callback.
 */
#include "options/ui/CMenuPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/CRecentFileListEx.h"
#include "app/ui/CLangDialog.h"
#include "app/ui/CMyButton.h"
#include "app/ui/PictureIcons.h"
#include "options/ui/PageControls.h"
#include "panels/ui/BrowseForFolder.h"
#include "panels/ui/CListCtrlEx.h"
#include "res/ids.h"

namespace tp {

CMenuPage::CMenuPage(CRecentFileListEx& favorites, std::function<void()> rebuildMenu, QWidget* parent)
    : CMyPropPage(ids::kDlgFavoritesPage, parent),
      favorites_(favorites),
      rebuildMenu_(std::move(rebuildMenu)) {
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* add = NewPictureButton(this, ids::kCtlAddItem, ids::kIconAddItem, ids::kIconAddItemPressed);
    edit_ = NewPictureButton(this, ids::kCtlEditItem, ids::kIconEditItem);
    delete_ = NewPictureButton(this, ids::kCtlDeleteItem, ids::kIconDeleteItem, ids::kIconDeleteItemPressed);
    up_ = NewPictureButton(this, ids::kCtlMoveUp, 0);
    up_->SetIcons(ThemedIcon({"go-up", "arrow-up"}, QStringLiteral("\u2191")));
    down_ = NewPictureButton(this, ids::kCtlMoveDown, 0);
    down_->SetIcons(ThemedIcon({"go-down", "arrow-down"}, QStringLiteral("\u2193")));
    for (CMyButton* b : {add, edit_, delete_, up_, down_}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // The list is limited to the favorites' maximum number of entries.
    list_ = new CListCtrlEx(true, static_cast<int>(CRecentFileListEx::kMaxEntries), this);
    list_->setObjectName("ctl1071");
    list_->SetEditable(true);
    list_->SetAlwaysShowSelection(true);
    list_->setMinimumSize(360, 200);
    layout->addWidget(list_, 1);
    setFocusProxy(list_);

    auto* pathGroup = CLangDialog::Tag(new QGroupBox(this), ids::kStrPathGroup);
    auto* pathRow = new QHBoxLayout(pathGroup);
    path_ = new QLineEdit(pathGroup);
    path_->setObjectName("ctl1104");
    browse_ = NewPictureButton(pathGroup, ids::kCtlBrowse, ids::kIconBrowse);
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(browse_);
    layout->addWidget(pathGroup);
    // Ties the path field to the list, so that committing the field stores its text as the row's
    // data.
    list_->SetEditField(path_);

    for (size_t i = 0; i < favorites.Size(); ++i) list_->AddText(favorites.GetName(i), favorites.GetPath(i));
    if (list_->RowCount() > 0) list_->FocusRow(0, true);
    UpdateControls();

    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CMenuPage::UpdateControls);
    connect(list_, &CListCtrlEx::RowsEdited, this, [this] {
        SetModified();
        UpdateControls();
    });
    connect(add, &CMyButton::clicked, list_, &CListCtrlEx::EditLastRow);
    connect(edit_, &CMyButton::clicked, list_, &CListCtrlEx::EditFocusedRow);
    connect(delete_, &CMyButton::clicked, this, &CMenuPage::OnDelete);
    connect(up_, &CMyButton::clicked, this, [this] { Move(-1); });
    connect(down_, &CMyButton::clicked, this, [this] { Move(1); });
    connect(path_, &QLineEdit::textEdited, this, &CMenuPage::OnPathEdited);
    connect(browse_, &CMyButton::clicked, this, &CMenuPage::OnBrowse);
}

void CMenuPage::UpdateControls() {
    // Raised while the field is refilled so that OnPathEdited does not commit it back to the list.
    updating_ = true;
    const int row = list_->FocusedRow();
    // The new-entry row can be edited to add a favorite, but it has no folder and cannot be
    // deleted or moved.
    const bool entry = row >= 0 && !list_->IsNewEntryRow(row);
    path_->setText(FromBytes(list_->GetRowData(row)));
    path_->setEnabled(entry);
    browse_->setEnabled(entry);
    edit_->setEnabled(row >= 0);
    delete_->setEnabled(entry);
    up_->setEnabled(entry && row > 0);
    // Example: with three favorites in rows 0 to 2 and the new-entry row at 3, Down is disabled on
    // row 2 because row 3 is the new-entry row.
    down_->setEnabled(entry && row + 1 < list_->RowCount() && !list_->IsNewEntryRow(row + 1));
    updating_ = false;
}

void CMenuPage::OnPathEdited() {
    // The page is marked modified only when the commit returns true.
    if (!updating_ && list_->CommitEditField(-1)) SetModified();
}

void CMenuPage::OnBrowse() {
    std::string folder;
    // Surrounding spaces are trimmed from the start folder; the chosen folder then takes the same
    // path as typed text.
    if (!BrowseForFolder(this, folder, ToBytes(path_->text().trimmed()))) return;
    path_->setText(FromBytes(folder));
    OnPathEdited();
}

void CMenuPage::OnDelete() {
    if (list_->RemoveRow(-1)) SetModified();
    UpdateControls();
    list_->setFocus();
}

void CMenuPage::Move(int step) {
    const int row = list_->FocusedRow();
    const int other = row + step;
    // Both rows must lie inside the list and be favorites, so a move never goes past either end or
    // swaps with the new-entry row.
    if (row < 0 || other < 0 || other >= list_->RowCount() || list_->IsNewEntryRow(row) ||
        list_->IsNewEntryRow(other))
        return;
    list_->SwapRows(row, other);
    // Focus follows the moved row. Example: row 1 with step -1 swaps with row 0, and row 0 becomes
    // focused.
    list_->FocusRow(other, true);
    SetModified();
    UpdateControls();
}

bool CMenuPage::OnApply() {
    favorites_.RemoveAll();
    for (int row = 0; row < list_->RowCount(); ++row) {
        // Rows without a name, and the new-entry row, are dropped; the rest are added in the
        // list's order.
        const std::string name = list_->RowText(row);
        if (!list_->IsNewEntryRow(row) && !name.empty()) favorites_.AddFavorite(name, list_->GetRowData(row));
    }
    if (rebuildMenu_) rebuildMenu_();
    return CMyPropPage::OnApply();
}

}  // namespace tp
