#pragma once
// The base of the program's dialogs: the caption and every label, button and group box take their texts
// from the string table by number (the dialog's number, the controls' numbers), so a language file
// translates them; translators' check mode checks their access keys. Dialogs end with the result numbers
// their callers compare against (QDialog::done(n)).

#include <QDialog>
#include <map>

namespace tp {

class CLangDialog : public QDialog {
    Q_OBJECT
public:
    // The caption is the text `captionId`, or the text with the dialog's own number when 0.
    CLangDialog(unsigned dialogId, QWidget* parent, unsigned captionId = 0);

    unsigned DialogId() const { return dialogId_; }

    // Gives a label, button or group box its control number; returns it for chaining.
    template <class W>
    static W* Tag(W* widget, unsigned controlId) {
        widget->setProperty("ctlId", controlId);
        return widget;
    }
    // The tool tip of a control: the text with number `textId`.
    void SetControlTip(unsigned controlId, unsigned textId) { tips_[controlId] = textId; }

    // OK ends with 1 and Cancel (Esc, closing) with 2, the numbers callers compare.
    void accept() override;
    void reject() override;

protected:
    // The texts are set when the dialog is first shown, once its controls exist.
    void showEvent(QShowEvent* event) override;

private:
    unsigned dialogId_;
    unsigned captionId_;
    std::map<unsigned, unsigned> tips_;
    bool translated_ = false;
};

// Sets the caption (text `captionId` when it exists, unless 0) and the texts of the tagged labels, buttons
// and group boxes under `dialog` from the table; controls without a text keep theirs. Tool tips come from
// `tips` (control number to text number); the browse buttons get their text "Browse" by default.
void TranslateDialog(QWidget* dialog, unsigned captionId, const std::map<unsigned, unsigned>& tips = {});

}  // namespace tp
