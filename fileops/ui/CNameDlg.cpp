/*
 * The name question: a prompt, one edit field, and OK/Cancel. UpdateOk runs on every edit. It
 * keeps OK enabled only when the text differs from the initial name (if must-change is set) and is
 * not empty (unless empty is allowed). accept trims spaces and restores escaped bytes. It then
 * checks the forbidden characters and ends with kIdOk and the stored name, or with kIdCancel when
 * the name is empty. SetName must come before exec so the comparison has the initial name.
 */
#include "fileops/ui/CNameDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "fileops/ui/DialogText.h"
#include "platform/Questions.h"
#include "platform/Utf8.h"
#include "res/ids.h"

namespace tp {

CNameDlg::CNameDlg(unsigned promptId, unsigned captionId, QWidget* parent, bool emptyAllowed, bool mustChange,
                   std::string forbidden)
    : CLangDialog(ids::kDlgName, parent, captionId),
      emptyAllowed_(emptyAllowed),
      mustChange_(mustChange),
      forbidden_(std::move(forbidden)) {
    auto* layout = new QVBoxLayout(this);
    // Prompt id 0 keeps the template's "Name:" until SetPrompt replaces it.
    prompt_ = new QLabel(promptId ? TextOf(promptId) : ControlText(ids::kCtlNamePrompt), this);
    prompt_->setObjectName("prompt");
    prompt_->setTextFormat(Qt::PlainText);
    // A prompt of its own replaces the template's "Name:", so only that one is translated by number.
    if (!promptId) Tag(prompt_, ids::kCtlNamePrompt);
    edit_ = new QLineEdit(this);
    edit_->setObjectName("name");
    edit_->setMinimumWidth(320);
    prompt_->setBuddy(edit_);
    layout->addWidget(prompt_);
    layout->addWidget(edit_);

    ok_ = AddOkCancel(*this, layout);
    connect(edit_, &QLineEdit::textChanged, this, &CNameDlg::UpdateOk);
    UpdateOk();
}

void CNameDlg::SetPrompt(const std::string& prompt) {
    prompt_->setProperty("ctlId", QVariant());  // the dialog's translation must not put "Name:" back
    prompt_->setText(DisplayText(prompt));
}

void CNameDlg::SetName(const std::string& name) {
    initial_ = name;
    edit_->setText(QString::fromUtf8(EscapeBytes(name)));  // bytes that are not UTF-8 come back unchanged
    edit_->selectAll();
    UpdateOk();
}

// Only the space character is stripped; tabs and other blanks stay.
QString CNameDlg::Trimmed() const {
    QString text = edit_->text();
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == ' ') ++start;
    while (end > start && text[end - 1] == ' ') --end;
    return text.mid(start, end - start);
}

void CNameDlg::UpdateOk() {
    const QString text = edit_->text();
    // The comparison uses the untrimmed text, both sides in the escaped form shown in the field.
    const bool changed = !mustChange_ || text != QString::fromUtf8(EscapeBytes(initial_));
    ok_->setEnabled(changed && (emptyAllowed_ || !text.isEmpty()));
}

void CNameDlg::accept() {
    // Enter with OK disabled is ignored, so the rules in UpdateOk also hold for the keyboard.
    if (!ok_->isEnabled()) return;
    // The initial name is passed so that escaped bytes which were not UTF-8 come back as the
    // original bytes.
    const std::string name = UnescapeBytes(Trimmed().toStdString(), initial_);
    if (!forbidden_.empty() && !TheApp().CheckNameChars(name, forbidden_)) return;  // stays open
    // A name of only spaces trims to empty and ends as Cancel, even when empty text is allowed.
    if (name.empty()) {
        done(kIdCancel);
        return;
    }
    name_ = name;
    done(kIdOk);
}

}  // namespace tp
