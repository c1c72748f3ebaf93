// The text viewer on large files, through its real window on Qt's offscreen platform, the page cache
// warm: a generated 1 GiB log and a 100 MiB line without a line feed. Measured: the first screen after
// opening, the line index (against "wc -l"), Ctrl+End, finding the last line (against "grep -F -m1"), a
// reload after lines were appended (the cost per line), how long a line appended to a log that reloads
// by itself takes to show, the longest time the UI thread was busy at a stretch, and the private
// memory (RssAnon) above that of a viewer of a small file.
//
//   viewer_bench   (the files go to the build tree, TP_BENCH_SCRATCH_DIR, and are deleted at the end)
//   TP_BENCH_TRACE=5 viewer_bench   also names every event the UI thread spent more than 5 ms on

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/AppCore.h"
#include "options/Appearance.h"
#include "options/ui/AppearanceQt.h"
#include "platform/ui/QtUiQueue.h"
#include "res/ids.h"
#include "viewers/ui/CTextView.h"
#include "viewers/ui/CViewerFrame.h"
#include "viewers/ui/PagedTextView.h"
#include "viewers/ui/ViewerWindows.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint64_t kLogBytes = uint64_t(1) << 30;
constexpr uint64_t kLineBytes = uint64_t(100) << 20;
constexpr const char* kLastLine = "final entry 7f3a91c5 closes the log";

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

class SilentQuestions : public tp::Questions {
public:
    int MessageBox(const std::string& text, const std::string&, unsigned) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return tp::kIdCancel;
    }
};

long RssAnonKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "RssAnon:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The time this thread has run on a processor: a busy machine takes it off for a while now and then.
double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The UI thread's pulse: a timer due every millisecond; a late one means the thread was busy, or was
// kept off the processor by a busy machine, which the processor time it used tells apart. Also the
// peak of the private memory, looked at every 20 ms.
class Pulse : public QObject {
public:
    Pulse() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            const double cpu = ThreadCpuMs();
            longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - last_).count() - 1);
            longestCpu_ = std::max(longestCpu_, cpu - lastCpu_);
            last_ = now;
            lastCpu_ = cpu;
            if (++ticks_ % 20 == 0) peakKb_ = std::max(peakKb_, RssAnonKb());
        });
        Reset();
        timer_.start();
    }
    void Reset() {
        longest_ = longestCpu_ = 0;
        peakKb_ = RssAnonKb();
        last_ = Clock::now();
        lastCpu_ = ThreadCpuMs();
    }
    // A call on the UI thread counts as busy time too.
    void Call(const std::function<void()>& f) {
        const auto start = Clock::now();
        const double cpu = ThreadCpuMs();
        f();
        longest_ = std::max(longest_, Ms(start));
        longestCpu_ = std::max(longestCpu_, ThreadCpuMs() - cpu);
        last_ = Clock::now();
        lastCpu_ = ThreadCpuMs();
    }
    double Longest() const { return longest_; }
    // Of the stretches between pulses, the most processor time the thread used: the stall as an idle
    // machine would see it.
    double LongestCpu() const { return longestCpu_; }
    long PeakKb() const { return std::max(peakKb_, RssAnonKb()); }

private:
    QTimer timer_;
    Clock::time_point last_;
    double longest_ = 0;
    double lastCpu_ = 0;
    double longestCpu_ = 0;
    long peakKb_ = 0;
    long ticks_ = 0;
};

// With a threshold, each event the UI thread took longer than that on is told, with what received it
// (indented: sent while another was handled).
class TracingApplication : public QApplication {
public:
    TracingApplication(int& argc, char** argv) : QApplication(argc, argv) {
        if (const char* ms = std::getenv("TP_BENCH_TRACE")) thresholdMs_ = std::atof(ms);
    }
    bool notify(QObject* receiver, QEvent* event) override {
        if (thresholdMs_ <= 0) return QApplication::notify(receiver, event);
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        const int type = event->type();
        ++depth_;
        const bool result = QApplication::notify(receiver, event);
        --depth_;
        if (const double ms = Ms(start); ms > thresholdMs_)
            std::fprintf(stderr, "trace: %*s%.1f ms (%.1f ms CPU) on event %d to %s \"%s\"\n", 2 * depth_, "",
                         ms, ThreadCpuMs() - cpuStart, type, receiver->metaObject()->className(),
                         qPrintable(receiver->objectName()));
        return result;
    }

private:
    double thresholdMs_ = 0;
    int depth_ = 0;
};

void Phase(const char* name) {
    if (std::getenv("TP_BENCH_TRACE")) std::fprintf(stderr, "trace: -- %s\n", name);
}

// Runs the event loop until `done`, at most `seconds`.
bool Wait(const std::function<bool()>& done, int seconds = 120) {
    const auto start = Clock::now();
    while (!done()) {
        if (Ms(start) > seconds * 1000.0) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void WriteLog(const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::string block;
    uint64_t written = 0;
    unsigned n = 0;
    char line[160];
    const char* levels[] = {"INFO ", "DEBUG", "WARN ", "INFO "};
    while (written + block.size() < kLogBytes - 200) {
        const int len =
            std::snprintf(line, sizeof line,
                          "2024-05-%02u %02u:%02u:%02u.%03u [worker-%02u] %s request %u served in %u ms "
                          "from 10.%u.%u.%u\n",
                          1 + n / 86400000 % 28, n / 3600000 % 24, n / 60000 % 60, n / 1000 % 60, n % 1000,
                          n % 32, levels[n % 4], n, (n * 7919) % 997, n % 256, (n / 7) % 256, (n / 13) % 256);
        block.append(line, static_cast<size_t>(len));
        ++n;
        if (block.size() > (8 << 20)) {
            std::fwrite(block.data(), 1, block.size(), out);
            written += block.size();
            block.clear();
        }
    }
    block += kLastLine;
    block += "\n";
    std::fwrite(block.data(), 1, block.size(), out);
    std::fclose(out);
}

void WriteOneLine(const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::string block;
    for (int i = 0; i < (1 << 20); ++i) block += static_cast<char>('a' + (i * 7) % 26);
    for (uint64_t done = 0; done < kLineBytes; done += block.size())
        std::fwrite(block.data(), 1, block.size(), out);
    std::fclose(out);
}

void WarmCache(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buffer(8 << 20);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    }
}

// A program's wall time, its output thrown away.
double TimeProgram(std::vector<std::string> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    return Ms(start);
}

struct Viewer {
    tp::CViewerFrame* frame = nullptr;
    tp::PagedTextView* paged = nullptr;
    int paints = 0;
};

class PaintCounter : public QObject {
public:
    explicit PaintCounter(int& count) : count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count_;
        return false;
    }

private:
    int& count_;
};

void Key(tp::CViewerFrame* frame, int key, Qt::KeyboardModifiers mods) {
    QWidget* target = frame->focusWidget() ? frame->focusWidget() : frame->View().Widget();
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(target, &press);
}

struct Figures {
    double firstScreen = 0, index = 0, ctrlEnd = 0, find = 0, stall = 0, stallCpu = 0;
    long memoryKb = 0;
};

// Opens `path`, waits for the first painted screen, the index, Ctrl+End and (when `find` is given) a
// find of it from the start.
Figures Measure(tp::ViewerWindows& viewers, Pulse& pulse, const std::string& path, const char* find,
                Viewer& viewer, long baseKb) {
    Figures f;
    PaintCounter counter(viewer.paints);
    pulse.Reset();
    auto start = Clock::now();
    Phase("open");
    pulse.Call([&] { viewers.Open(path); });
    viewer.frame = viewers.Frames().back();
    Wait([&] {
        auto* text = dynamic_cast<tp::CTextView*>(&viewer.frame->View());
        viewer.paged = text ? dynamic_cast<tp::PagedTextView*>(text->Surface()) : nullptr;
        if (viewer.paged && viewer.paints == 0) viewer.paged->viewport()->installEventFilter(&counter);
        return viewer.paged && viewer.paints > 0 && !viewer.paged->ShownText().isEmpty();
    });
    f.firstScreen = Ms(start);
    Wait([&] { return !viewer.frame->IsLoading(); }, 600);
    f.index = Ms(start);

    Phase("Ctrl+End");
    start = Clock::now();
    const int painted = viewer.paints;
    pulse.Call([&] { Key(viewer.frame, Qt::Key_End, Qt::ControlModifier); });
    Wait([&] { return viewer.paints > painted; });
    f.ctrlEnd = Ms(start);

    if (find) {
        Phase("find");
        viewer.paged->Select(0, 0);
        start = Clock::now();
        pulse.Call([&] { viewer.frame->Find({find, true, false}); });
        Wait([&] { return viewer.paged->AnchorOffset() != viewer.paged->CaretOffset(); }, 600);
        f.find = Ms(start);
    }
    f.stall = pulse.Longest();
    f.stallCpu = pulse.LongestCpu();
    f.memoryKb = pulse.PeakKb() - baseKb;
    viewer.paged->viewport()->removeEventFilter(&counter);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TracingApplication qapp(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    tp::SettingsStore store;
    tp::QtUiQueue ui;
    SilentQuestions questions;
    tp::AppCore app(store, ui, questions);
    tp::InstallApp(&app);
    tp::TheAppearances().SetDefaults(tp::SystemColorsFromPalette(qapp.palette()));

    const std::string dir = std::string(TP_BENCH_SCRATCH_DIR) + "/";
    const std::string log = dir + "viewer-bench.log", line = dir + "viewer-bench.line",
                      small = dir + "small.log";
    std::printf("Writing the files ...\n");
    WriteLog(log);
    WriteOneLine(line);
    std::ofstream(small) << "one line\n";
    WarmCache(log);
    WarmCache(line);

    Pulse pulse;
    tp::ViewerWindows viewers(
        tp::ViewerServices{{}, {}, [](const std::string&, QWidget*) { return tp::kIdNo; }, &questions});
    // The private memory of a viewer of a small file is the base.
    viewers.Open(small);
    Wait([&] { return !viewers.Frames().empty() && !viewers.Frames().back()->IsLoading(); });
    const long baseKb = RssAnonKb();

    Viewer big;
    const Figures logFigures = Measure(viewers, pulse, log, kLastLine, big, baseKb);
    const double wc = TimeProgram({"wc", "-l", log});
    const double grep = TimeProgram({"grep", "-F", "-m1", kLastLine, log});

    // Lines appended, then R: only the new part is read.
    std::string appended;
    for (int i = 0; i < 100000; ++i)
        appended += "appended line " + std::to_string(i) + " of the growing log\n";
    std::ofstream(log, std::ios::app) << appended;
    Phase("reload");
    pulse.Reset();
    auto start = Clock::now();
    pulse.Call([&] { Key(big.frame, Qt::Key_R, Qt::NoModifier); });
    Wait([&] { return !big.frame->IsLoading(); });
    const double reload = Ms(start);
    const double reloadStall = pulse.Longest();
    const double reloadStallCpu = pulse.LongestCpu();
    big.frame->close();

    Viewer one;
    const Figures lineFigures = Measure(viewers, pulse, line, nullptr, one, baseKb);
    one.frame->close();

    // A log written every 100 ms for 4 s, shown by a viewer that reloads by itself and scrolls to its
    // end. Each line's time runs from its writing until the last row on the screen is that line or a later
    // one; the writing never waits for the viewer, and the log stays as it is after its last line.
    Phase("growing log");
    app.Options().SetViewerFlags(0x1 | 0x2 | 0x10);
    const std::string growing = dir + "growing.log";
    std::ofstream(growing) << "entry 0\n";
    viewers.Open(growing);
    tp::CViewerFrame* frame = viewers.Frames().back();
    Wait([&] { return !frame->IsLoading(); });
    auto* paged = dynamic_cast<tp::PagedTextView*>(dynamic_cast<tp::CTextView&>(frame->View()).Surface());
    constexpr int kEntries = 40;
    std::vector<Clock::time_point> writtenAt(kEntries + 1);
    std::vector<double> shownAfter(kEntries + 1, -1);
    int written = 0;
    QTimer writer;
    writer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&writer, &QTimer::timeout, [&] {
        std::ofstream(growing, std::ios::app) << "entry " << ++written << "\n";
        writtenAt[written] = Clock::now();
        if (written == kEntries) writer.stop();
    });
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        const QString text = paged->ShownText();
        const QString last = text.section(QLatin1Char('\n'), -1);
        if (!last.startsWith(QLatin1String("entry "))) return;
        const int shown = std::min(last.mid(6).toInt(), written);
        for (int i = 1; i <= shown; ++i)
            if (shownAfter[i] < 0) shownAfter[i] = Ms(writtenAt[i]);
    });
    writer.start(100);
    look.start(5);
    Wait([&] { return shownAfter[kEntries] >= 0; }, 30);
    look.stop();
    frame->close();
    double worst = 0;
    for (int i = 1; i <= kEntries; ++i) worst = std::max(worst, shownAfter[i] < 0 ? 30000.0 : shownAfter[i]);
    const double lastShown = shownAfter[kEntries];

    std::printf(
        "Text viewer, cache warm (figures in ms unless said otherwise; a stall's CPU is the processor\n"
        "time the UI thread used in it, the rest the machine's other work)\n");
    std::printf("1 GiB log, %s:\n", log.c_str());
    std::printf("  first screen after opening     %9.1f\n", logFigures.firstScreen);
    std::printf("  line index done                %9.1f   wc -l %.1f   ratio %.2f\n", logFigures.index, wc,
                logFigures.index / wc);
    std::printf("  Ctrl+End painted               %9.1f\n", logFigures.ctrlEnd);
    std::printf("  find the last line             %9.1f   grep -F -m1 %.1f   ratio %.2f\n", logFigures.find,
                grep, logFigures.find / grep);
    std::printf(
        "  reload after 100,000 lines     %9.1f   (%.2f us a line)   longest UI stall %.1f (CPU %.1f)\n",
        reload, reload * 1000 / 100000, reloadStall, reloadStallCpu);
    std::printf("  longest UI stall               %9.1f   (CPU %.1f; open, index, Ctrl+End, find)\n",
                logFigures.stall, logFigures.stallCpu);
    std::printf("  private memory above a small file's  %ld KiB\n", logFigures.memoryKb);
    std::printf("100 MiB line without a line feed:\n");
    std::printf("  first screen after opening     %9.1f\n", lineFigures.firstScreen);
    std::printf("  line index done                %9.1f\n", lineFigures.index);
    std::printf("  Ctrl+End painted               %9.1f\n", lineFigures.ctrlEnd);
    std::printf("  longest UI stall               %9.1f   (CPU %.1f)\n", lineFigures.stall,
                lineFigures.stallCpu);
    std::printf("  private memory above a small file's  %ld KiB\n", lineFigures.memoryKb);
    std::printf("Log appended every 100 ms for 4 s, auto reload and auto scroll:\n");
    std::printf("  a line shows within            %9.1f   (the worst of %d lines)\n", worst, kEntries);
    if (lastShown >= 0)
        std::printf("  the last line shows within     %9.1f\n", lastShown);
    else
        std::printf("  the last line did not show within 30 s\n");

    viewers.CloseAll();
    QCoreApplication::processEvents();
    for (const std::string& f : {log, line, small, growing}) ::unlink(f.c_str());
    tp::InstallApp(nullptr);
    return 0;
}
