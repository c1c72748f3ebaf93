#pragma once
// The Favorites page: the favorites' names edited in place in a list of at most 25 rows, the selected
// row's folder in a field below with a browse button, and New, Edit, Del, Up and Down. Its apply replaces
// the favorites with the rows that have a name, in their order, and rebuilds the Favorites menu.

#include <QLineEdit>
#include <functional>

#include "options/ui/CMyPropPage.h"

namespace tp {

class CListCtrlEx;
class CMyButton;
class CRecentFileListEx;

class CMenuPage : public CMyPropPage {
    Q_OBJECT
public:
    CMenuPage(CRecentFileListEx& favorites, std::function<void()> rebuildMenu, QWidget* parent = nullptr);

    bool OnApply() override;
    CListCtrlEx* List() const { return list_; }

private:
    void UpdateControls();
    void OnPathEdited();
    void OnBrowse();
    void OnDelete();
    // Swaps the focused row with the one `step` away, when both are favorites.
    void Move(int step);

    CRecentFileListEx& favorites_;
    std::function<void()> rebuildMenu_;
    CListCtrlEx* list_;
    QLineEdit* path_;
    CMyButton* browse_;
    CMyButton* edit_;
    CMyButton* delete_;
    CMyButton* up_;
    CMyButton* down_;
    bool updating_ = false;
};

}  // namespace tp
