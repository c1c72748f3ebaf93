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
#include "items/TypeNames.h"
#include "platform/SettingsStore.h"
#include "platform/ui/QtQuestions.h"
#include "platform/ui/QtUiQueue.h"
#include "platform/ui/SingleInstance.h"

namespace tp {

class CMainFrame;
class CSplashWnd;

// The "File Type" texts from the desktop's MIME database, by the extension of a name.
class QtTypeNameProvider : public TypeNameProvider {
public:
    std::string TypeNameOf(const std::string& path) override;
};

class CDuopanApp {
public:
    // The parameters are the program's own: Qt is given none of them.
    CDuopanApp(int argc, char** argv);
    ~CDuopanApp();
    // Starts up, runs the event loop and shuts down; the process exit code.
    int Run();

    CMainFrame* MainFrame() const { return frame_.get(); }

private:
    // False when another copy runs: it was asked to come forward, and this one ends.
    bool InitInstance();
    void ExitInstance();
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
    QtTypeNameProvider typeNames_;
    PackerTable packers_;
    int showState_ = 1;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<CSplashWnd> splash_;
    std::unique_ptr<CMainFrame> frame_;
    QTimer processTimer_;
};

}  // namespace tp
