/*
 * Creates the password label, the masked edit, "Ask in a terminal" and the warning as children of
 * the dialog, and places them in three rows of the caller's grid. Update decides what is enabled
 * from offered_ and the ask box. It runs on every toggle of the box and from SetOffered. Until
 * SetOffered is called, offered_ is true and everything is enabled.
 */
#include "archivers/ui/PasswordChoice.h"

#include "app/ui/CLangDialog.h"
#include "fileops/ui/DialogText.h"
#include "res/ids.h"

namespace tp {

PasswordChoice::PasswordChoice(QWidget* dialog, QGridLayout* grid, int row, unsigned labelId)
    : QObject(dialog),
      label_(CLangDialog::Tag(new QLabel(ControlText(labelId), dialog), labelId)),
      edit_(new QLineEdit(dialog)),
      ask_(CLangDialog::Tag(new QCheckBox(ControlText(ids::kCtlAskInTerminal), dialog),
                            ids::kCtlAskInTerminal)),
      warning_(CLangDialog::Tag(new QLabel(ControlText(ids::kCtlPasswordWarning), dialog),
                                ids::kCtlPasswordWarning)) {
    edit_->setObjectName("password");
    edit_->setEchoMode(QLineEdit::Password);
    label_->setBuddy(edit_);
    // The warning text is shown as plain text, so no markup in a translated text is interpreted.
    warning_->setTextFormat(Qt::PlainText);
    warning_->setWordWrap(true);
    grid->addWidget(label_, row, 0);
    grid->addWidget(edit_, row, 1, 1, 2);
    grid->addWidget(ask_, row + 1, 1, 1, 2);
    grid->addWidget(warning_, row + 2, 1, 1, 2);
    connect(ask_, &QCheckBox::toggled, this, &PasswordChoice::Update);
}

void PasswordChoice::SetOffered(bool offered) {
    offered_ = offered;
    ask_->setEnabled(offered);
    // When the ask box was checked, unchecking it already fires Update through the signal. The
    // explicit call below also covers the case where it was not checked.
    if (!offered) ask_->setChecked(false);
    Update();
}

std::string PasswordChoice::Password() const {
    // A disabled edit, because the password is not offered or the archiver is to ask, gives an
    // empty password.
    return edit_->isEnabled() ? edit_->text().toStdString() : std::string();
}

void PasswordChoice::Update() {
    // The password is typed only when the packer offers one and the user has not chosen to be
    // asked in a terminal.
    const bool typed = offered_ && !ask_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{label_, edit_, warning_}) w->setEnabled(typed);
    // The text is cleared as well as disabled, so a password typed earlier cannot reach Choices
    // once the archiver is to ask.
    if (!typed) edit_->clear();
}

}  // namespace tp
