#include "mainframe/ui/CMainFrame.h"

#include <QStatusBar>

#include "app/AppCore.h"
#include "res/Version.h"
#include "res/ids.h"

namespace tp {

CMainFrame::CMainFrame() {
    setObjectName("mainFrame");
    resize(640, 400);
    ReloadTexts();
    TheApp().SetMainFrame(this);
}

CMainFrame::~CMainFrame() { TheApp().SetMainFrame(nullptr); }

void CMainFrame::SetStatusText(const std::string& text) {
    statusBar()->showMessage(QString::fromStdString(text));
}

void CMainFrame::ReloadTexts() {
    const Texts& t = TheApp().Strings();
    // The caption is the program's name and its version.
    setWindowTitle(QString::fromStdString(t.Get(ids::kStrProgramName) + " " + kProductVersionText));
    statusBar()->showMessage(QString::fromStdString(t.Get(ids::kStrIdlePrompt)));
}

}  // namespace tp
