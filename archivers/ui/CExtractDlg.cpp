/*
 * Builds the Extract dialog's form (the target folder with a browse button, "Extract with path", a
 * hidden "Test only" box and the password rows) and reads it back through Target and Choices after
 * OK. OnTree opens the folder browser and, on a choice, writes the folder into both shownTarget_
 * and the field, so the two stay in step.
 */
#include "archivers/ui/CExtractDlg.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "app/Texts.h"
#include "fileops/ui/DialogText.h"
#include "panels/ui/BrowseForFolder.h"
#include "platform/ui/IconRegistry.h"
#include "res/ids.h"

namespace tp {

CExtractDlg::CExtractDlg(const std::string& target, bool passwordSwitch, QWidget* parent)
    : CLangDialog(ids::kDlgExtract, parent), shownTarget_(target) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    target_ = Tag(new QLineEdit(QString::fromUtf8(target), this), ids::kCtlTargetPath);
    target_->setMinimumWidth(380);
    auto* targetLabel =
        Tag(new QLabel(ControlText(ids::kCtlExtractTargetLabel), this), ids::kCtlExtractTargetLabel);
    targetLabel->setBuddy(target_);
    tree_ = Tag(new QPushButton(this), ids::kCtlBrowse);
    tree_->setIcon(IconRegistry::Instance().Icon(IconRegistry::Instance().FolderOpenIcon()));
    tree_->setToolTip(ControlText(ids::kCtlBrowse));
    form->addWidget(targetLabel, 0, 0, 1, 2);
    form->addWidget(target_, 1, 0, 1, 2);
    form->addWidget(tree_, 1, 2);

    // Extracting with paths is the default until the user unchecks it.
    withPath_ = Tag(new QCheckBox(ControlText(ids::kCtlExtractWithPath), this), ids::kCtlExtractWithPath);
    withPath_->setChecked(true);
    form->addWidget(withPath_, 2, 0, 1, 3);
    testOnly_ = Tag(new QCheckBox(ControlText(ids::kCtlTestOnly), this), ids::kCtlTestOnly);
    // The box stays unchecked, disabled and hidden, yet Choices still reads it into `test`, so it
    // stays false unless the box is checked through TestOnlyBox.
    testOnly_->setEnabled(false);
    testOnly_->hide();

    // Takes rows 3 to 5 of the grid.
    password_ = new PasswordChoice(this, form, 3, ids::kCtlExtractPassword);
    // With false the label, edit, warning and ask box are all disabled and the password is
    // cleared.
    password_->SetOffered(passwordSwitch);
    form->setColumnStretch(1, 1);
    layout->addLayout(form);
    AddOkCancel(*this, layout);

    connect(tree_, &QPushButton::clicked, this, &CExtractDlg::OnTree);
    target_->setFocus();
    target_->selectAll();
}

// The field is read through BytesFromField together with the bytes last put into it.
std::string CExtractDlg::Target() const { return TrimBlanks(BytesFromField(target_->text(), shownTarget_)); }

ExtractChoices CExtractDlg::Choices() const {
    ExtractChoices c;
    c.test = testOnly_->isChecked();
    c.withPath = withPath_->isChecked();
    // The password is trimmed at both ends here. When the user asks in a terminal, Password gives
    // an empty text.
    c.password = TrimBlanks(password_->Password());
    c.askPassword = password_->AskInTerminal();
    return c;
}

void CExtractDlg::OnTree() {
    std::string folder;
    const std::string current = Target();
    // The browser starts at the typed folder only when it is absolute: an empty or relative text
    // such as "sub" starts at shownTarget_, while "/tmp/x" starts at "/tmp/x". When
    // BrowseForFolder returns false, nothing changes.
    if (!BrowseForFolder(this, folder, current.empty() || current.front() != '/' ? shownTarget_ : current))
        return;
    shownTarget_ = folder;
    target_->setText(QString::fromUtf8(folder));
}

}  // namespace tp
