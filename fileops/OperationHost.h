#pragma once
// How a running file operation reaches the user: the questions and messages of the operation host, and
// the progress sink that stands for the progress window.
//
// Threads. The engine runs on a worker thread of its own (the in-place rename runs on the UI thread).
// Every OperationHost and ProgressSink function is called on the UI thread: the engine sends questions
// and messages through UiQueue::RunBlocking and waits for the answer; everything else is posted and never
// waited for. The UI never waits for a worker: to stop an operation it sets ProgressSink::stop.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "items/FileInfo.h"
#include "platform/ErrorCode.h"
#include "platform/Questions.h"

namespace tp {

// The overwrite question (dialog 317): both items with their sizes and modification times.
struct OverwriteQuestion {
    FileInfo source;  // `folder` is set, so GetFullPath("") is the full path
    FileInfo target;
    bool applyForAllEnabled = true;
    std::string forbiddenChars;  // refused in a name typed after "&Rename" (those of the target volume)
};

// Answers of the error box of a running operation (AskAboutError).
namespace onerror {
constexpr int kRetry = 1;
constexpr int kSkip = 2;
constexpr int kSkipAll = 3;
constexpr int kCancel = 4;  // also Esc and closing the box
}  // namespace onerror

// An item an operation could not handle, and why.
struct FailedItem {
    std::string path;
    ErrorCode error;
    std::string prefix;  // the text before the error's own, as in the error box
};

class OperationHost {
public:
    virtual ~OperationHost() = default;

    // Questions: modal, owned by the main window; the worker waits for the answer.
    // Shows the confirm dialog and returns its result (confirm::kYes ... kAbort).
    virtual int ShowConfirmDialog(const ConfirmQuestion& question) = 0;
    // Shows the overwrite dialog and returns its result; for kRenameTarget and kUseDifferentName the name
    // the user typed (checked against the forbidden characters) goes to `newName`.
    virtual int ShowOverwriteDialog(const OverwriteQuestion& question, std::string& newName) = 0;
    // The yes/no dialog (330); `iconKind` 0 question, 1 trash, 2 delete for good. Returns kIdYes or kIdNo.
    virtual int AskYesNo(const std::string& text, int iconKind) = 0;
    // A message box with the program's name as caption (mb:: flags); returns the Answer.
    virtual int MessageBox(const std::string& text, unsigned flags) = 0;
    // The error box for an error captured at its failure site: `prefix` + the error's text naming `path`,
    // caption "Error", error icon.
    virtual void ShowErrorMessage(const std::string& path, const ErrorCode& error,
                                  const std::string& prefix) = 0;

    // An error inside a running operation: the error box's text, with Retry (only when `canRetry`),
    // Skip, Skip all and Cancel. Returns an onerror:: answer.
    virtual int AskAboutError(const std::string& path, const ErrorCode& error, const std::string& prefix,
                              bool canRetry) = 0;
    // Posted at the end of an operation that skipped anything: every item it could not handle.
    virtual void ShowFailures(std::vector<FailedItem> failures) = 0;

    // Posted at the end of every operation started on a thread: PanelUpdate 0x100 with these folders.
    virtual void PanelUpdate(std::vector<std::string> changedFolders) = 0;
    // Posted when the beep option is on and the operation took 30 seconds or more.
    virtual void Beep() = 0;
};

// The progress window of one operation. Calls arrive posted, a few per second at most; byte counts are
// 64-bit.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    // The total of all items, once counted; nothing is done yet.
    virtual void OnTotal(uint64_t totalBytes) = 0;
    // A new item: show its source and target (target empty for deletes); the current file's share
    // restarts at 0.
    virtual void OnItem(const std::string& source, const std::string& target) = 0;
    // The size of the file now being copied; its share done restarts at 0.
    virtual void OnFileSize(uint64_t size) = 0;
    // Bytes done since the last call, for the total and the current file.
    virtual void OnAdvance(uint64_t bytes) = 0;
    // A question is open (true) or answered (false): pause or resume the animation.
    virtual void OnPaused(bool paused) = 0;
    // The operation has ended: close the window.
    virtual void OnFinished() = 0;

    // Set by the UI (Stop, Esc, closing the window); the worker reads it between pieces of data and items.
    std::atomic<bool> stop{false};
};

}  // namespace tp
