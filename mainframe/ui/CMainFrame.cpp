#include "mainframe/ui/CMainFrame.h"

#include <QStatusBar>

#include "app/AppCore.h"
#include "res/Version.h"
#include "res/ids.h"

namespace tp {

CMainFrame::CMainFrame() {
    setObjectName("mainFrame");
    // The caption is the program's name and its version.
    setWindowTitle(QString::fromStdString(TheApp().Strings().Get(ids::kStrProgramName) + " " + kProductVersionText));
    resize(640, 400);
    statusBar()->showMessage(QString::fromStdString(TheApp().Strings().Get(ids::kStrIdlePrompt)));
}

void CMainFrame::SetStatusText(const QString& text) { statusBar()->showMessage(text); }

}  // namespace tp
