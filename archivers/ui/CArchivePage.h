#pragma once
// The Packers page of the options (template 327): the packers by name with New, Edit (rename) and Del,
// "Default" for the packer the Pack dialog preselects, and the fields of the packer shown: its program
// (chosen with "..."), its command words and switches, and whether it runs in a terminal. The page works
// on copies of the packers; Apply puts the copies in place of the table and stores the default packer.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "archivers/PackerTable.h"
#include "options/ui/CMyPropPage.h"

namespace tp {

class CMyButton;
class COptions;
class COptionSheet;

class CArchivePage : public CMyPropPage {
    Q_OBJECT
public:
    CArchivePage(COptionSheet& sheet, PackerTable& packers, COptions& options, QWidget* parent = nullptr);

    // Puts the page's packers in place of the table's and stores the default packer; the panels' update
    // flags that follow (their icons are resolved again).
    uint32_t Apply();
    // The sheet's apply: Apply, with its update flags handed to the sheet.
    bool OnApply() override;

    QComboBox* PackerBox() const { return packerBox_; }
    QLineEdit* Field(CPacker::Field field) const { return edits_[field]; }
    QCheckBox* DefaultBox() const { return default_; }
    QCheckBox* TerminalBox() const { return terminal_; }
    CMyButton* NewButton() const { return new_; }
    CMyButton* EditButton() const { return edit_; }
    CMyButton* DeleteButton() const { return delete_; }
    CMyButton* ProgramButton() const { return browse_; }

private:
    void ShowEntry(int index);
    // Reads the fields back into the entry shown.
    void StoreEntry();
    void OnEntryChosen(int index);
    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnDefault();
    void OnBrowseProgram();
    // Whether another entry than `except` has `name`, compared without case (the settings could not hold
    // both).
    bool NameTaken(const std::string& name, int except) const;
    void FillBox(int current);
    // Sorts the entries by name, as the table keeps them, and fills the box showing `name`.
    void FillBoxSorted(const std::string& name);

    COptionSheet& sheet_;
    PackerTable& packers_;
    COptions& options_;
    std::string defaultPacker_;
    std::vector<std::pair<std::string, CPacker>> entries_;
    int shown_ = -1;
    bool filling_ = false;

    QComboBox* packerBox_;
    CMyButton* new_;
    CMyButton* edit_;
    CMyButton* delete_;
    QCheckBox* default_;
    std::array<QLineEdit*, CPacker::kFieldCount> edits_{};
    CMyButton* browse_;
    QCheckBox* terminal_;
};

}  // namespace tp
