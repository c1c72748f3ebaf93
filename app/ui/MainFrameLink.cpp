#include "app/ui/MainFrameLink.h"

#include "app/AppCore.h"
#include "res/Version.h"
#include "res/ids.h"

namespace tp {

void MainFrameLink::SetStatusText(const std::string& text) {
    if (frame_) frame_->SetStatusText(QString::fromStdString(text));
}

void MainFrameLink::ReloadTexts() {
    if (!frame_) return;
    // The window's texts so far: the caption and the idle prompt.
    const Texts& t = TheApp().Strings();
    frame_->setWindowTitle(QString::fromStdString(t.Get(ids::kStrProgramName) + " " + kProductVersionText));
    frame_->SetStatusText(QString::fromStdString(t.Get(ids::kStrIdlePrompt)));
}

}  // namespace tp
