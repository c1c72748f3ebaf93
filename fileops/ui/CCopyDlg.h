#pragma once
// The progress window of a running operation (dialogs 305 and 306): the current source and target, the
// two-level bar (the whole operation's percentage, and inside it the share done of the current file),
// the bytes done of the total with the speed and the time left, an animation, and Stop. Modeless and shown
// without taking the focus. The engine reports to Sink(), whose calls arrive posted on the UI thread; the
// window closes and deletes itself when the operation ends. Stop, Esc and closing only ask the operation to
// stop.

#include <QPointer>
#include <QPushButton>
#include <cstdint>
#include <memory>
#include <string>

#include "app/ui/CLangDialog.h"
#include "fileops/FileOpRequest.h"
#include "fileops/OperationHost.h"
#include "fileops/ProgressRate.h"

class QLabel;
class QMovie;

namespace tp {

class CMyProgressCtrl;

class CCopyDlg : public CLangDialog {
    Q_OBJECT
public:
    CCopyDlg(FileOpKind kind, QWidget* parent);
    ~CCopyDlg() override;

    // What the engine reports to; it outlives the window safely (calls after the window is gone are
    // dropped) and carries the stop flag.
    std::shared_ptr<ProgressSink> Sink() const { return sink_; }
    bool StopRequested() const;

    // The engine's reports (ProgressSink), on the UI thread.
    void OnTotal(uint64_t totalBytes);
    void OnItem(const std::string& source, const std::string& target);
    void OnFileSize(uint64_t size);
    void OnAdvance(uint64_t bytes);
    void OnPaused(bool paused);
    void OnFinished();

    CMyProgressCtrl* Bar() const { return bar_; }
    QLabel* Status() const { return status_; }
    QLabel* SourceLine() const { return source_; }
    QLabel* TargetLine() const { return target_; }
    QMovie* Animation() const { return movie_; }
    QPushButton* StopButton() const { return stop_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RequestStop();
    void SetCaption(int percent);
    void ShowPaths();
    void ShowStatus();

    std::shared_ptr<ProgressSink> sink_;
    unsigned captionId_;
    uint64_t total_ = 0;
    uint64_t done_ = 0;
    ProgressRate rate_;
    ProgressRate::Clock::time_point statusShown_{};  // the status line changes 10 times a second at most
    std::string sourcePath_;
    std::string targetPath_;
    QLabel* source_;
    QLabel* target_;
    CMyProgressCtrl* bar_;
    QLabel* status_;
    QLabel* animationLabel_;
    QMovie* movie_ = nullptr;
    QPushButton* stop_;
};

}  // namespace tp
