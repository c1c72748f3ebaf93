#pragma once
// The Associations page of the options: which programs view (F3) and edit (F4) files of which extensions,
// and the default editor. The page works on copies of both lists, one tab each; OK (or Apply) puts the
// copies in place of the program's lists and sets the default editor. Two entries whose extension lists
// the settings could not tell apart are refused with a message naming them.

#include <QString>
#include <array>

#include "app/Associations.h"
#include "options/ui/CMyPropPage.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;

namespace tp {

class CListCtrlEx;
class CMyButton;
class COptions;

class CAssocPage : public CMyPropPage {
    Q_OBJECT
public:
    // `automaticEditor`: what an empty default editor starts, shown in its field while that is empty.
    CAssocPage(AssociationList& viewers, AssociationList& editors, COptions& options,
               const std::string& automaticEditor, QWidget* parent = nullptr);

    static constexpr int kViewTab = 0;
    static constexpr int kEditTab = 1;

    bool OnApply() override;
    void Translate() override;

    QTabBar* Tabs() const { return tabs_; }
    CListCtrlEx* List() const { return list_; }
    QRadioButton* SystemDefault() const { return systemDefault_; }
    QRadioButton* OwnDefined() const { return ownDefined_; }
    QLineEdit* ProgramEdit() const { return program_; }
    QLineEdit* DefaultEditorEdit() const { return defaultEditor_; }

private:
    void ShowTab(int tab);
    // The rows of the shown tab, but its trailing empty one, each with its program, into its copy.
    void StoreTab();
    void UpdateControls();
    void OnSystemDefault();
    void OnOwnDefined();
    void OnProgramEdited();
    void OnBrowseProgram();
    void OnBrowseEditor();
    void OnDelete();

    AssociationList& viewers_;
    AssociationList& editors_;
    COptions& options_;
    std::array<AssociationList, 2> copies_;
    int shownTab_ = kViewTab;
    bool updating_ = false;

    QTabBar* tabs_;
    CListCtrlEx* list_;
    QRadioButton* systemDefault_;
    QRadioButton* ownDefined_;
    QLineEdit* program_;
    CMyButton* browseProgram_;
    QLabel* defaultEditorLabel_;
    QLineEdit* defaultEditor_;
    CMyButton* browseEditor_;
};

}  // namespace tp
