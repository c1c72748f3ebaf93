#pragma once
// The name question of the naming commands (new folder, new file, volume label) and of the overwrite
// question's Rename button: a prompt and one edit field. Ends with kIdOk or kIdCancel; an empty name
// ends as Cancel.

#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "app/ui/CLangDialog.h"

class QLabel;

namespace tp {

class CNameDlg : public CLangDialog {
    Q_OBJECT
public:
    // `promptId` 0: the caller sets the prompt (SetPrompt); `captionId` 0: the dialog's own caption.
    // `forbidden`: the characters a name may not hold, refused on OK with the message naming them (empty:
    // any name goes).
    CNameDlg(unsigned promptId, unsigned captionId, QWidget* parent, bool emptyAllowed, bool mustChange,
             std::string forbidden);

    void SetPrompt(const std::string& prompt);
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // The initial name; OK waits for a change when must-change is set.
    void SetName(const std::string& name);
    // The name entered, trimmed of blanks at both ends (valid after OK).
    const std::string& Name() const { return name_; }

    QLineEdit* Edit() const { return edit_; }
    QPushButton* OkButton() const { return ok_; }

    void accept() override;

private:
    void UpdateOk();
    QString Trimmed() const;

    QLabel* prompt_;
    QLineEdit* edit_;
    QPushButton* ok_;
    bool emptyAllowed_;
    bool mustChange_;
    std::string forbidden_;
    std::string initial_;
    std::string name_;
};

}  // namespace tp
