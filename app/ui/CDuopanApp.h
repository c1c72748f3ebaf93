#pragma once
// The application object: owns the Qt application, the settings, the services and the main window.

#include <QApplication>
#include <memory>

#include "app/AppCore.h"
#include "platform/SettingsStore.h"
#include "platform/ui/QtQuestions.h"
#include "platform/ui/QtUiQueue.h"

namespace tp {

class CMainFrame;

class CDuopanApp {
public:
    CDuopanApp(int& argc, char** argv);
    ~CDuopanApp();
    // Starts up, runs the event loop and shuts down; the process exit code.
    int Run();

    CMainFrame* MainFrame() const { return frame_.get(); }

private:
    bool InitInstance();
    void ExitInstance();
    void ScheduleScreenshot(const QString& path);

    QApplication qapp_;
    QtUiQueue ui_;
    QtQuestions questions_;
    SettingsStore settings_;
    AppCore core_;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace tp
