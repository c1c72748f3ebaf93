#pragma once
// The program's one top-level window.

#include <QMainWindow>

#include "app/MainFrameHooks.h"

namespace tp {

class CMainFrame : public QMainWindow, public MainFrameHooks {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    void SetStatusText(const std::string& text) override;
    void ReloadTexts() override;
};

}  // namespace tp
