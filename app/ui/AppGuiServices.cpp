#include "app/ui/AppGuiServices.h"

#include "app/AppCore.h"
#include "platform/ui/Clipboard.h"

namespace tp {

AppGuiServices::AppGuiServices(AppCore& core) : core_(core) {
    commitTimer_.setSingleShot(true);
    commitTimer_.setInterval(kCommitDelayMs);
    QObject::connect(&commitTimer_, &QTimer::timeout, [this] { core_.CommitSettings(); });
}

void AppGuiServices::CopyTextToClipboard(const std::string& text) { tp::CopyTextToClipboard(text); }

void AppGuiServices::ScheduleCommit() {
    // The first request starts the clock; later ones ride along, so no value waits longer than the delay.
    if (!commitTimer_.isActive()) commitTimer_.start();
}

void AppGuiServices::CommitNow() {
    commitTimer_.stop();
    core_.CommitSettings();
}

}  // namespace tp
