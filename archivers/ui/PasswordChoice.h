#pragma once
// The password part of the Pack and Extract dialogs: the password, hidden as it is typed; the warning
// that a password on a command line can be read by other users; and "Ask in a terminal", which lets the
// archiver ask for it instead. All of it is off for a packer without a Password switch.

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <string>

namespace tp {

class PasswordChoice : public QObject {
    Q_OBJECT
public:
    // Fills rows `row` to `row` + 2 of `grid` (label in column 0, the rest in columns 1 and 2); the label
    // has the text and control number `labelId`.
    PasswordChoice(QWidget* dialog, QGridLayout* grid, int row, unsigned labelId);

    void SetOffered(bool offered);
    // The password typed (none while the archiver is to ask).
    std::string Password() const;
    bool AskInTerminal() const { return ask_->isChecked(); }

    QLineEdit* Edit() const { return edit_; }
    QCheckBox* AskBox() const { return ask_; }
    QLabel* Warning() const { return warning_; }

private:
    void Update();

    bool offered_ = true;
    QLabel* label_;
    QLineEdit* edit_;
    QCheckBox* ask_;
    QLabel* warning_;
};

}  // namespace tp
