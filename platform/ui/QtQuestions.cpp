/*
 * Shows a modal message box on the UI thread and returns the id of the clicked button. The low
 * four bits of flags pick the button set and the next four pick the icon; the clicked button is
 * mapped back to its id through the same ButtonSpec list that built the box.
 */
#include "platform/ui/QtQuestions.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/VisibleMarks.h"

namespace tp {
namespace {

// Pairs a Qt standard button with the id MessageBox returns when that button is clicked.
struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<ButtonSpec> ButtonsFor(unsigned flags) {
    switch (flags & 0xF) {
        case mb::kOkCancel: return {{QMessageBox::Ok, kIdOk}, {QMessageBox::Cancel, kIdCancel}};
        case mb::kAbortRetryIgnore:
            return {{QMessageBox::Abort, kIdAbort},
                    {QMessageBox::Retry, kIdRetry},
                    {QMessageBox::Ignore, kIdIgnore}};
        case mb::kYesNoCancel:
            return {{QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}, {QMessageBox::Cancel, kIdCancel}};
        case mb::kYesNo: return {{QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}};
        case mb::kRetryCancel: return {{QMessageBox::Retry, kIdRetry}, {QMessageBox::Cancel, kIdCancel}};
        // Any button set not listed here gives a single OK button.
        default: return {{QMessageBox::Ok, kIdOk}};
    }
}

QMessageBox::Icon IconFor(unsigned flags) {
    switch (flags & 0xF0) {
        case mb::kIconError: return QMessageBox::Critical;
        case mb::kIconQuestion: return QMessageBox::Question;
        case mb::kIconWarning: return QMessageBox::Warning;
        case mb::kIconInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

int QtQuestions::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    // Stays kIdCancel when the clicked button matches none of the specs.
    int answer = kIdCancel;
    // The caller waits until the box closes, so writing answer by reference is seen once
    // RunBlocking returns.
    ui_.RunBlocking([&] {
        // Whatever a name brought into the text is marked; the text's own line breaks stay.
        const std::string shown = VisibleMarks(text, true);
        QMessageBox box(IconFor(flags), QString::fromUtf8(caption), QString::fromUtf8(shown),
                        QMessageBox::NoButton, owner_.data());
        box.setTextFormat(Qt::PlainText);  // names and paths must never render as markup
        auto buttons = ButtonsFor(flags);
        for (const auto& b : buttons) box.addButton(b.button);
        // kDefButton2 makes the second button the default only when a second one exists: Yes/No
        // gives No, while a lone OK stays the default.
        size_t def = (flags & mb::kDefButton2) && buttons.size() > 1 ? 1 : 0;
        box.setDefaultButton(buttons[def].button);
        // Esc is tied to the last button only for sets that end in Cancel or have just one button;
        // Yes/No and Abort/Retry/Ignore get no escape button here.
        if (buttons.size() == 1 || (flags & 0xF) == mb::kOkCancel || (flags & 0xF) == mb::kYesNoCancel ||
            (flags & 0xF) == mb::kRetryCancel)
            box.setEscapeButton(buttons.back().button);
        box.exec();
        auto* clicked = box.clickedButton();
        for (const auto& b : buttons)
            if (clicked == box.button(b.button)) answer = b.answer;
    });
    return answer;
}

}  // namespace tp
