#pragma once
// The application object: owns the Qt application, the settings, the services and the main window, and
// runs start-up and shutdown.

#include <QApplication>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/AppCore.h"
#include "app/ui/AppGuiServices.h"
#include "archivers/PackerTable.h"
#include "platform/SettingsStore.h"
#include "platform/ui/QtQuestions.h"
#include "platform/ui/QtUiQueue.h"
#include "platform/ui/QuitSignals.h"
#include "platform/ui/SingleInstance.h"

namespace tp {

class CMainFrame;
class CSplashWnd;

// The composition root: it owns the services (AppCore, with the worker service every worker starts on)
// and the main window, and ends them in order. UI code reaches the services through TheApp().
class CDuopanApp {
public:
    // The parameters are the program's own: Qt is given none of them.
    CDuopanApp(int argc, char** argv);
    ~CDuopanApp();
    // Starts up, runs the event loop and shuts down; the process exit code.
    int Run();

    CMainFrame* MainFrame() const { return frame_.get(); }
    // The workers still stuck in a system call when the program ended (a dead network mount): they were
    // left running, and the process must end without its destructors.
    size_t AbandonedWorkers() const { return abandoned_; }

private:
    // False when another copy runs: it was asked to come forward, and this one ends.
    bool InitInstance();
    void ExitInstance();
    // SIGTERM and the like: ends the event loop (a modal question included) as File > Exit does.
    void QuitOnSignal();
    void ShowMainWindow();
    void ActivateMainWindow();
    void ScheduleScreenshot(const QString& path);

    std::vector<std::string> args_;
    int qtArgc_ = 1;
    QApplication qapp_;
    QtUiQueue ui_;
    QtQuestions questions_;
    SettingsStore settings_;
    AppCore core_;
    AppGuiServices gui_;
    QuitSignals quitSignals_;
    PackerTable packers_;
    int showState_ = 1;
    size_t abandoned_ = 0;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<CSplashWnd> splash_;
    std::unique_ptr<CMainFrame> frame_;
    QTimer processTimer_;
};

}  // namespace tp
