#pragma once
// Connects the services to the main window for the texts it shows.

#include <QPointer>

#include "app/MainFrameHooks.h"
#include "mainframe/ui/CMainFrame.h"

namespace tp {

class MainFrameLink final : public MainFrameHooks {
  public:
    explicit MainFrameLink(CMainFrame* frame) : frame_(frame) {}
    void SetStatusText(const std::string& text) override;
    void ReloadTexts() override;

  private:
    QPointer<CMainFrame> frame_;
};

}  // namespace tp
