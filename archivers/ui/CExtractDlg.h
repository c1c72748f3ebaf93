#pragma once
// The Extract dialog (template 319): the folder to extract into with a folder browser, "Extract with
// path", and a password (with the warning that a command line can be read by others, and the choice to
// let the archiver ask in a terminal instead). The template's "Test only" box stays hidden. Ends with
// kIdOk or kIdCancel.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "app/ui/CLangDialog.h"
#include "archivers/ArchiverCommand.h"
#include "archivers/ui/PasswordChoice.h"

namespace tp {

class CExtractDlg : public CLangDialog {
    Q_OBJECT
public:
    // `passwordSwitch`: whether the packer takes a password at all.
    CExtractDlg(const std::string& target, bool passwordSwitch, QWidget* parent);

    // The folder as edited, trimmed at both ends (valid after OK).
    std::string Target() const;
    ExtractChoices Choices() const;

    QLineEdit* TargetEdit() const { return target_; }
    QPushButton* TreeButton() const { return tree_; }
    QCheckBox* WithPathBox() const { return withPath_; }
    QCheckBox* TestOnlyBox() const { return testOnly_; }
    QLineEdit* PasswordEdit() const { return password_->Edit(); }
    QCheckBox* AskInTerminal() const { return password_->AskBox(); }

private:
    void OnTree();

    std::string shownTarget_;
    QLineEdit* target_;
    QPushButton* tree_;
    QCheckBox* withPath_;
    QCheckBox* testOnly_;
    PasswordChoice* password_;
};

}  // namespace tp
