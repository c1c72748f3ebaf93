/*
 * Builds a modal dialog with a prompt, a line edit preset to the proposed name, and OK and Cancel
 * buttons. It returns the edit's text when accepted. OK stays disabled while the edit is empty;
 * this is checked once before the dialog shows and again on every text change.
 */
#include "app/ui/FavoriteNameDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "res/ids.h"

namespace tp {

std::optional<std::string> AskFavoriteNameDialog(QWidget* parent, const std::string& proposed) {
    const Texts& t = TheApp().Strings();
    QDialog dialog(parent);
    dialog.setObjectName("favoriteNameDialog");
    dialog.setWindowTitle(QString::fromStdString(t.Get(ids::kStrAddToFavorites)));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QString::fromStdString(t.Get(ids::kStrMenuTextPrompt)), &dialog);
    // Plain text, so that characters in the translated prompt are not taken as markup.
    label->setTextFormat(Qt::PlainText);
    auto* edit = new QLineEdit(QString::fromStdString(proposed), &dialog);
    edit->setObjectName("name");
    edit->setMinimumWidth(300);
    // The buddy lets the label's mnemonic, if it has one, move the focus to the edit.
    label->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // Only Cancel gets the program's own text; OK keeps the style's default label.
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromStdString(t.Get(ids::kCtlCancel)));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    // A favorite without a name could not be told apart in the menu.
    auto enableOk = [buttons, edit] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!edit->text().isEmpty());
    };
    QObject::connect(edit, &QLineEdit::textChanged, &dialog, enableOk);
    // Called once directly because textChanged does not fire for the initial text, so an empty
    // proposal starts with OK disabled.
    enableOk();
    // With the whole proposal selected, typing replaces it outright.
    edit->selectAll();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The text is returned exactly as typed, without trimming.
    return edit->text().toStdString();
}

}  // namespace tp
