#pragma once
// The Pack dialog (template 320): the title line, the target archive with a folder browser, the packer to
// pack with, its further switches, a password (with the warning that a command line can be read by others,
// and the choice to let the archiver ask in a terminal instead), the compression, and the boxes Recursive,
// Sfx, Store full path, Volume 1.44 and Move files. Choosing a packer fills its switches, enables what it
// offers and gives the target its extension; Sfx makes it "exe". Ends with kIdOk or kIdCancel.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "app/ui/CLangDialog.h"
#include "archivers/ArchiverCommand.h"
#include "archivers/PackerTable.h"
#include "archivers/ui/PasswordChoice.h"

namespace tp {

class CPackDlg : public CLangDialog {
    Q_OBJECT
public:
    // `archiveName`: the proposed target without extension, relative to `folder` (the panel's).
    CPackDlg(const PackerTable& packers, const std::string& defaultPacker, const std::string& archiveName,
             const std::string& folder, const std::string& title, QWidget* parent);

    // The choices (valid after OK): the packer's name and what goes on its command line.
    std::string PackerName() const;
    PackChoices Choices() const;
    bool Recursive() const { return recursive_->isChecked(); }
    bool FullPaths() const { return fullPaths_->isChecked(); }

    QLineEdit* TargetEdit() const { return target_; }
    QPushButton* TreeButton() const { return tree_; }
    QComboBox* PackerBox() const { return packerBox_; }
    QLineEdit* SpecialEdit() const { return special_; }
    QLineEdit* PasswordEdit() const { return password_->Edit(); }
    QCheckBox* AskInTerminal() const { return password_->AskBox(); }
    QLabel* PasswordWarning() const { return password_->Warning(); }
    QComboBox* CompressionBox() const { return compression_; }
    QCheckBox* RecursiveBox() const { return recursive_; }
    QCheckBox* SfxBox() const { return sfx_; }
    QCheckBox* FullPathsBox() const { return fullPaths_; }
    QCheckBox* VolumesBox() const { return volumes_; }
    QCheckBox* MoveBox() const { return move_; }

private:
    void OnPackerChosen();
    void SetExtension();
    void OnTree();
    std::string TargetText() const;
    void SetTargetText(const std::string& target);

    const PackerTable& packers_;
    std::string folder_;
    std::string shownTarget_;  // the bytes last put into the target field
    CPacker packer_;           // the one chosen
    QLineEdit* target_;
    QPushButton* tree_;
    QComboBox* packerBox_;
    QLineEdit* special_;
    PasswordChoice* password_;
    QComboBox* compression_;
    QCheckBox* recursive_;
    QCheckBox* sfx_;
    QCheckBox* fullPaths_;
    QCheckBox* volumes_;
    QCheckBox* move_;
};

}  // namespace tp
