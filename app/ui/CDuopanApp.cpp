#include "app/ui/CDuopanApp.h"

#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <clocale>
#include <cstdlib>

#include "mainframe/ui/CMainFrame.h"
#include "platform/Paths.h"

namespace tp {

CDuopanApp::CDuopanApp(int& argc, char** argv)
    : qapp_(argc, argv),
      questions_(ui_),
      settings_(ConfigFolder() + "settings.reg"),
      core_(settings_, ui_, questions_) {
    // Qt took the user's numeric locale; sizes must print "4.77" whatever it is.
    std::setlocale(LC_NUMERIC, "C");
    InstallApp(&core_);
}

CDuopanApp::~CDuopanApp() {
    frame_.reset();
    InstallApp(nullptr);
}

bool CDuopanApp::InitInstance() {
    MakeFolders(ConfigFolder());
    core_.LoadSettings();
    frame_ = std::make_unique<CMainFrame>();
    questions_.SetOwner(frame_.get());
    frame_->show();
    return true;
}

void CDuopanApp::ExitInstance() { core_.CommitSettings(); }

int CDuopanApp::Run() {
    if (!InitInstance()) return 1;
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
