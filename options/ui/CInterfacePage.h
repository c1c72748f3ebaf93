#pragma once
// The Interface page: the option bits from 0x10000 up (sorting, hidden items, icons, the caption, the
// temporary folder in the drive list, the quick search keys) and the temporary folder itself.

#include <QLineEdit>
#include <QRadioButton>
#include <string>
#include <vector>

#include "options/ui/CMyPropPage.h"
#include "options/ui/PageControls.h"

namespace tp {

class CMyButton;
class COptions;
class COptionSheet;

class CInterfacePage : public CMyPropPage {
    Q_OBJECT
public:
    CInterfacePage(COptionSheet& sheet, COptions& options, QWidget* parent = nullptr);

    // The sheet's interface word keeps its low 16 bits and takes the page's; the temporary folder is
    // stored at once (with a trailing "/") while its box is checked.
    bool OnApply() override;

private:
    // "Own icons" follows "Icons", and "Not on floppy" follows "Own icons".
    void OnIconsClicked();
    void UpdateEnabling();
    void OnBrowse();

    COptionSheet& sheet_;
    COptions& options_;
    std::vector<FlagBox> flags_;
    QCheckBox* icons_;
    QCheckBox* ownIcons_;
    QCheckBox* notOnFloppy_;
    QCheckBox* tempInDriveList_;
    QLineEdit* tempFolder_;
    CMyButton* browse_;
    QRadioButton* letterOnly_;
    QRadioButton* ctrlAltLetter_;
    std::string tempBytes_;  // the stored folder, kept byte for byte while the field shows it unchanged
};

}  // namespace tp
