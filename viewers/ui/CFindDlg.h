#pragma once
// The text viewer's modeless find dialog (dialog 302): the text to find with the "TextFilters" history,
// match case, whole word, Find Next and Cancel. Find Next puts the text at the top of the history and
// asks the view to find; Cancel (or Esc) closes the dialog.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "app/ui/CLangDialog.h"
#include "viewers/TextSearch.h"

namespace tp {

class CFindDlg : public CLangDialog {
    Q_OBJECT
public:
    CFindDlg(const FindRequest& start, QWidget* parent);

    // The text and boxes as they are now.
    FindRequest Request() const;
    void SetRequest(const FindRequest& request);

    QComboBox* TextBox() const { return text_; }
    QPushButton* FindNextButton() const { return findNext_; }

    void reject() override;

signals:
    void FindNextClicked();

private:
    QComboBox* text_;
    QCheckBox* matchCase_;
    QCheckBox* wholeWord_;
    QPushButton* findNext_;
};

}  // namespace tp
