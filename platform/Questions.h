#pragma once
// Questions and messages shown to the user. The GUI shows them as modal dialogs on the UI thread; tests
// use a scripted stand-in. Results keep the Windows numbers, which the callers compare against.

#include <functional>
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

// The general question with the box "Apply &for all" (dialog 309).
struct ConfirmQuestion {
    std::string path;  // the highlighted line: the item's full path
    std::string text;  // the question under it
    bool applyForAllEnabled = true;
};

// Dialog results of ShowConfirmDialog and ShowOverwriteDialog.
namespace confirm {
constexpr int kNo = 1;
constexpr int kAbort = 2;  // also Esc and closing the dialog
constexpr int kNoToAll = 3;
constexpr int kYesToAll = 4;
constexpr int kYes = 5;
constexpr int kOlder = 6;                 // overwrite dialog only
constexpr int kOlderToAll = 7;            // overwrite dialog only
constexpr int kRenameTarget = 33009;      // overwrite dialog only, with a new name
constexpr int kUseDifferentName = 33010;  // overwrite dialog only, with a new name
}  // namespace confirm

// A remembered answer of one kind of question, for the length of one operation.
enum AnswerMemory : int {
    kAnswerAsk = 0,
    kAnswerNoToAll = 3,
    kAnswerYesToAll = 4,
    kAnswerOlderToAll = 7,  // overwrite question only
};

// A confirm question (dialog 309) under `memory`: an answer "for all" given before stands; else `show`
// asks, and an answer "for all" is kept for the next questions. Returns confirm::kYes, kNo or kAbort.
inline int RunConfirmDialog(int& memory, const std::function<int()>& show) {
    if (memory == kAnswerYesToAll) return confirm::kYes;
    if (memory == kAnswerNoToAll) return confirm::kNo;
    switch (show()) {
        case confirm::kYesToAll: memory = kAnswerYesToAll; return confirm::kYes;
        case confirm::kYes: return confirm::kYes;
        case confirm::kNoToAll: memory = kAnswerNoToAll; return confirm::kNo;
        case confirm::kNo: return confirm::kNo;
        default: return confirm::kAbort;
    }
}

class Questions {
public:
    virtual ~Questions() = default;
    // A message box with `text` (shown as plain text) and `caption`; returns the Answer chosen.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
};

}  // namespace tp
