#pragma once
// Questions and messages shown to the user. The GUI shows them as modal dialogs on the UI thread; tests
// use a scripted stand-in. Results keep the Windows numbers, which the callers compare against.

#include <string>

namespace tp {

namespace mb {
// Buttons and icons of a message box.
enum : unsigned {
    kOk = 0x0,
    kOkCancel = 0x1,
    kAbortRetryIgnore = 0x2,
    kYesNoCancel = 0x3,
    kYesNo = 0x4,
    kRetryCancel = 0x5,
    kIconError = 0x10,
    kIconQuestion = 0x20,
    kIconWarning = 0x30,
    kIconInformation = 0x40,
    kDefButton2 = 0x100,
};
}  // namespace mb

// Answers of a message box and of the dialogs that end with the same numbers.
enum Answer : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdAbort = 3,
    kIdRetry = 4,
    kIdIgnore = 5,
    kIdYes = 6,
    kIdNo = 7,
};

class Questions {
public:
    virtual ~Questions() = default;
    // A message box with `text` (shown as plain text) and `caption`; returns the Answer chosen.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
};

}  // namespace tp
