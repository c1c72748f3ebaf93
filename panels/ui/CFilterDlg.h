#pragma once
// Select group / Unselect group: asks for a mask list, with its history (Settings\Filters), and whether
// the mask excludes, compares with case and applies to folders as well.

#include <string>

#include "app/ui/CLangDialog.h"

class QCheckBox;
class QComboBox;

namespace tp {

class CFilterDlg : public CLangDialog {
    Q_OBJECT
public:
    // `captionId`: "Select files" or "Unselect files".
    CFilterDlg(QWidget* parent, unsigned captionId);

    // What OK took; the mask list is stored at the front of the history then.
    const std::string& Mask() const { return mask_; }
    bool Exclude() const;
    bool CaseSensitive() const;
    bool FoldersAlso() const;

    QComboBox* MaskBox() const { return maskBox_; }

    void accept() override;

private:
    QComboBox* maskBox_;
    QCheckBox* exclude_;
    QCheckBox* caseSensitive_;
    QCheckBox* foldersAlso_;
    std::string mask_;
};

}  // namespace tp
