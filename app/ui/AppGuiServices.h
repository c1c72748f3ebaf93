#pragma once
// The GUI's side of the services: the clipboard and commits gathered over a short while.

#include <QTimer>

#include "app/GuiServices.h"

namespace tp {

class AppCore;

class AppGuiServices final : public GuiServices {
public:
    static constexpr int kCommitDelayMs = 2000;

    explicit AppGuiServices(AppCore& core);
    void CopyTextToClipboard(const std::string& text) override;
    void ScheduleCommit() override;
    bool CommitPending() const { return commitTimer_.isActive(); }
    // Drops a scheduled commit (a full save follows) or makes it now.
    void CancelPendingCommit() { commitTimer_.stop(); }
    void CommitNow();

private:
    AppCore& core_;
    QTimer commitTimer_;
};

}  // namespace tp
