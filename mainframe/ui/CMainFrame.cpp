#include "mainframe/ui/CMainFrame.h"

#include <QStatusBar>

#include "app/AppCore.h"
#include "res/ids.h"

namespace tp {

CMainFrame::CMainFrame() {
    setObjectName("mainFrame");
    setWindowTitle(QString::fromStdString(TheApp().Strings().Get(ids::kStrProgramName)));
    resize(640, 400);
    statusBar()->showMessage(QString::fromStdString(TheApp().Strings().Get(ids::kStrIdlePrompt)));
}

void CMainFrame::SetStatusText(const QString& text) { statusBar()->showMessage(text); }

}  // namespace tp
