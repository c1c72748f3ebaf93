// The whole program on Qt's offscreen platform with the folder of 100,000 files in both panels, its
// settings in fresh folders: the time from the start to the first painted main window (and how many rows
// the panel held then), until both panels hold every row, the processor time the program takes while it
// sits idle, and Ctrl+A in a panel until its selection line shows the new count.
//
//   TP_BENCH_FOLDER=<folder> frame_bench   (default /var/tmp/twinpane-bench-100k, made by source_bench)

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/CDuopanApp.h"
#include "base/PanelView.h"
#include "mainframe/ui/CMainFrame.h"
#include "options/ui/CColorStatic.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "res/ids.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point gStart = Clock::now();

double MsSinceStart() { return std::chrono::duration<double, std::milli>(Clock::now() - gStart).count(); }

double CpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Notes the first paint of the main window, how many rows the left panel held then and whether it was
// still reading its folder.
class FirstPaint : public QObject {
public:
    double ms = -1;
    int rows = -1;
    bool reading = false;
    tp::CDuopanApp* app = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (ms < 0 && event->type() == QEvent::Paint && app->MainFrame() && watched == app->MainFrame()) {
            ms = MsSinceStart();
            const tp::CPanel* left = app->MainFrame()->LeftPanel();
            rows = left->List()->Items().Count();
            reading = left->Source() && !left->Source()->IsIdle();
        }
        return false;
    }
};

// Runs the event loop for `ms`, sleeping while nothing happens.
void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    const char* env = std::getenv("TP_BENCH_FOLDER");
    const std::string folder = env && *env ? env : "/var/tmp/twinpane-bench-100k";
    // The settings of a first start, in folders of their own.
    char root[] = "/tmp/twinpane-frame-bench-XXXXXX";
    if (!::mkdtemp(root)) return 1;
    for (const char* var :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const std::string dir = std::string(root) + "/" + var;
        ::mkdir(dir.c_str(), 0700);
        ::setenv(var, dir.c_str(), 1);
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);

    std::vector<std::string> args = {argc > 0 ? argv[0] : "frame_bench", "-n", "-s", folder, "-r", folder};
    std::vector<char*> argvs;
    for (auto& a : args) argvs.push_back(a.data());
    argvs.push_back(nullptr);

    int rc = 1;
    {
        tp::CDuopanApp app(static_cast<int>(args.size()), argvs.data());
        FirstPaint paint;
        paint.app = &app;
        qApp->installEventFilter(&paint);

        QTimer::singleShot(0, [&] {
            tp::CMainFrame* frame = app.MainFrame();
            if (!frame) return QApplication::exit(1);
            tp::CPanel* left = frame->LeftPanel();
            tp::CPanel* right = frame->RightPanel();
            auto full = [&] {
                return left->Source() && left->Source()->IsIdle() && right->Source() &&
                       right->Source()->IsIdle() && left->List()->Items().Count() > 100000 / 2 &&
                       right->List()->Items().Count() > 100000 / 2;
            };
            while (!full() || paint.ms < 0) Wait(5);
            const double allRowsMs = MsSinceStart();
            const int rows = left->List()->Items().Count();

            Wait(1000);  // settled
            const double cpu0 = CpuSeconds();
            QElapsedTimer idle;
            idle.start();
            Wait(10000);
            const double idlePercent = (CpuSeconds() - cpu0) * 1e5 / static_cast<double>(idle.elapsed());

            // Ctrl+A: the command, then the events it leaves (the line's repaint).
            std::vector<double> selectMs;
            tp::CColorStatic* line = left->InfoLine(tp::kViewSelectionLine);
            for (int round = 0; round < 9; ++round) {
                left->RunCommand(tp::ids::kCmdUnselectAll);
                QApplication::processEvents();
                const QString before = line ? line->text() : QString();
                QElapsedTimer t;
                t.start();
                left->RunCommand(tp::ids::kCmdSelectAll);
                QApplication::processEvents();
                selectMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
                if (line && line->text() == before)
                    std::fprintf(stderr, "the selection line did not change\n");
            }
            std::sort(selectMs.begin(), selectMs.end());

            std::printf("Whole program, offscreen, %d rows in each panel (%s)\n", rows, folder.c_str());
            std::printf(
                "  start to the painted main window   %8.0f ms   aim at most 150 ms; rows then: %d%s\n",
                paint.ms, paint.rows, paint.reading ? ", still reading" : "");
            std::printf("  start to every row in both panels  %8.0f ms\n", allRowsMs);
            std::printf("  idle CPU, both panels full         %8.2f %%    aim at most 0.3 %% of a core\n",
                        idlePercent);
            std::printf("  Ctrl+A until the line shows it     %8.1f ms   aim at most 5 ms (median of 9)\n",
                        selectMs[selectMs.size() / 2]);
            std::fflush(stdout);
            frame->close();
            QApplication::exit(0);
        });
        rc = app.Run();
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return rc;
}
