#pragma once
// The operation host of the running program: the engine's questions as modal dialogs owned by the main
// window, its messages through the application's boxes, and its end reports to the main window.

#include <QPointer>
#include <QWidget>

#include "fileops/OperationHost.h"

namespace tp {

class FileOpsFrame;

class QtOperationHost final : public OperationHost {
public:
    QtOperationHost(FileOpsFrame* frame, QWidget* owner) : frame_(frame), owner_(owner) {}
    // The frame is going: reports that arrive later go nowhere.
    void Detach() { frame_ = nullptr; }

    int ShowConfirmDialog(const ConfirmQuestion& question) override;
    int ShowOverwriteDialog(const OverwriteQuestion& question, std::string& newName) override;
    int AskYesNo(const std::string& text, int iconKind) override;
    int MessageBox(const std::string& text, unsigned flags) override;
    void ShowErrorMessage(const std::string& path, const ErrorCode& error,
                          const std::string& prefix) override;
    int AskAboutError(const std::string& path, const ErrorCode& error, const std::string& prefix,
                      bool canRetry) override;
    void ShowFailures(std::vector<FailedItem> failures) override;
    void PanelUpdate(std::vector<std::string> changedFolders) override;
    void Beep() override;

private:
    FileOpsFrame* frame_;
    QPointer<QWidget> owner_;
};

}  // namespace tp
