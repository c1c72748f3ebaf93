#include "app/ui/CDuopanApp.h"

#include <QScreen>
#include <QWindow>
#include <clocale>
#include <cstdlib>
#include <ctime>

#include "app/OptionIds.h"
#include "app/ui/CSplashWnd.h"
#include "app/ui/ProgramIcon.h"
#include "items/FileInfo.h"
#include "mainframe/ui/CMainFrame.h"
#include "options/ui/AppearanceQt.h"
#include "platform/Paths.h"
#include "platform/ProcessLauncher.h"

namespace tp {
namespace {
constexpr int kProcessCheckMs = 500;
}  // namespace

CDuopanApp::CDuopanApp(int argc, char** argv)
    : args_(argv + 1, argv + argc),
      qapp_(qtArgc_, argv),
      questions_(ui_),
      settings_(ConfigFolder() + "settings.reg"),
      core_(settings_, ui_, questions_),
      gui_(core_),
      quitSignals_([this] { QuitOnSignal(); }) {
    // Qt took the user's numeric locale; sizes must print "4.77" whatever it is.
    std::setlocale(LC_NUMERIC, "C");
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopEntryId));
    QApplication::setWindowIcon(ProgramIcon());
    InstallApp(&core_);
    core_.SetGuiServices(&gui_);
}

CDuopanApp::~CDuopanApp() {
    core_.SetMainFrame(nullptr);
    core_.SetGuiServices(nullptr);
    splash_.reset();
    frame_.reset();
    InstallApp(nullptr);
}

bool CDuopanApp::InitInstance() {
    ::tzset();
    // The runtime folder falls back to the config folder when the system gives none.
    MakeFolders(ConfigFolder());
    // Ownership is decided first, as the first copy must hold it from the start.
    instance_ = std::make_unique<SingleInstance>(RuntimeFolder());
    instance_->TryOwn();
    instance_->SetOnActivate([this] { ActivateMainWindow(); });

    core_.LoadSettings();
    // Older builds' settings are brought up to date before any option word is read from them.
    core_.MigrateSettings();
    COptions& options = core_.Options();
    options.LoadFlags(settings_);
    if (options.IsSet(opt::kSaveWindowPosition))
        showState_ = static_cast<int>(settings_.GetDword("Settings", "show", 1));
    const CMyCmdLineInfo& cmdLine = core_.CommandLine();
    core_.CommandLine().ParseCommandLine(args_);
    if (cmdLine.ShowState()) showState_ = *cmdLine.ShowState();

    if (!cmdLine.NewInstance() && !options.IsSet(opt::kAllowMultipleInstances) &&
        instance_->HeldByAnother()) {
        instance_->SendActivate();
        return false;
    }

    options.Load(settings_);
    const std::optional<std::string> sevenZip =
        FindSevenZip([](const std::string& name) { return ProcessLauncher::FindProgram(name).has_value(); });
    options.SetTextCheckMode(cmdLine.TextCheckMode());
    core_.Strings().SetCheckMode(cmdLine.TextCheckMode());
    core_.DeletePendingTempFiles();
    core_.LoadLanguage(settings_.GetString("Settings", "Language", ""));

    if (cmdLine.ShowSplash()) {
        splash_ = std::make_unique<CSplashWnd>();
        splash_->ShowCentred();
    }
    core_.InitResources();
    packers_.Load(settings_, sevenZip.value_or("7z"));
    SetArchiveExtensions(packers_.Names(), packers_.VolumeLetters());
    core_.AddSettingsWriter([this](SettingsStore& store) { packers_.Save(store); });
    // The colour entries start from the desktop's colours.
    const SystemColors colors = SystemColorsFromPalette(QApplication::palette());
    TheAppearances().SetDefaults(colors);
    TheAppearances().SetLineBackgrounds(colors.buttonFace);
    frame_ = std::make_unique<CMainFrame>(&packers_);
    questions_.SetOwner(frame_.get());

    QObject::connect(&processTimer_, &QTimer::timeout, [this] { core_.CheckRunningProcesses(); });
    processTimer_.start(kProcessCheckMs);

    ShowMainWindow();
    if (splash_) splash_->CloseSplash();
    return true;
}

void CDuopanApp::ShowMainWindow() {
    switch (showState_) {
        case 2: frame_->showMinimized(); break;
        case 3: frame_->showMaximized(); break;
        default: frame_->show(); break;
    }
}

void CDuopanApp::ActivateMainWindow() {
    if (!frame_) return;
    core_.WriteLog("Another start asked this window to come forward\n");
    // A minimised window comes back as it was before (maximised stays maximised).
    if (frame_->isMinimized()) frame_->setWindowState(frame_->windowState() & ~Qt::WindowMinimized);
    frame_->show();
    frame_->raise();
    frame_->activateWindow();
}

void CDuopanApp::QuitOnSignal() {
    core_.WriteLog("Ending on a signal\n");
    // Every event loop ends, a modal question's too (it counts as Cancel); Run then closes the window.
    QApplication::exit(0);
}

void CDuopanApp::ExitInstance() {
    processTimer_.stop();
    // A window not closed yet (the end came by a signal) closes as the program closes it: no question.
    if (frame_ && frame_->isVisible()) frame_->close();
    // The panels save their folders and views, and their sources go, before the settings are written.
    questions_.SetOwner(nullptr);
    frame_.reset();
    // Every worker's link is closed and its stop asked for; a worker stuck in a system call is left.
    abandoned_ = core_.Workers().Shutdown();
    if (abandoned_)
        core_.WriteLog(std::to_string(abandoned_) + " worker(s) still busy at the end were left\n");
    if (core_.Options().IsReady())
        gui_.CancelPendingCommit();  // the full save below commits everything at once
    else if (gui_.CommitPending())
        gui_.CommitNow();
    core_.ExitInstance();
}

int CDuopanApp::Run() {
    if (!InitInstance()) return 0;
    // A run without a desktop (the run script under Xvfb) asks for a picture of the screen and an end.
    if (const char* shot = std::getenv("TWINPANE_SCREENSHOT"); shot && *shot)
        ScheduleScreenshot(QString::fromUtf8(shot));
    int rc = qapp_.exec();
    ExitInstance();
    return rc;
}

void CDuopanApp::ScheduleScreenshot(const QString& path) {
    auto* poll = new QTimer(&qapp_);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, &qapp_, [this, poll, path] {
        QWindow* window = frame_->windowHandle();
        if (!window || !window->isExposed()) return;
        poll->stop();
        poll->deleteLater();
        // Give the window manager and the first paint a moment.
        QTimer::singleShot(700, &qapp_, [this, path] {
            QScreen* screen = frame_->screen();
            QPixmap pixmap = screen->grabWindow(0);
            if (pixmap.isNull()) pixmap = frame_->grab();
            pixmap.save(path, "PNG");
            frame_->close();
        });
    });
    poll->start();
}

}  // namespace tp
