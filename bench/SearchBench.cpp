// Search: a content search of /usr/include through the search-result source (empty mask, the cache warm,
// the median of 5 rounds) against "grep -rlF" and "grep -rliF" in the same run, a name search for "*.h"
// below /usr against "find /usr -name '*.h'", and the time from Esc to the end of a large search. The
// found sets are compared; every difference is printed ("grep -r" does not read linked files).
//
//   search_bench [TEXT]   (default pthread_create)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "BenchSources.h"
#include "app/Texts.h"
#include "items/CSearchFinder.h"
#include "items/TypeNames.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 5;
using Found = std::set<std::string>;

// What the sources read on: the walk's notices run on the worker itself, at once.
struct Environment {
    tp::Texts texts;
    tp::SyncUiQueue ui;
    tp::WorkerService workers{ui};
    tp::TypeNames typeNames{texts};
    tp::SourceContext context{texts, workers, typeNames};
};

const tp::SourceContext& Context() {
    static Environment* environment = new Environment;  // workers still running at the exit may use it
    return environment->context;
}

// Collects what a search finds (on the worker: the queue runs everything at once).
class CollectingHost : public bench::QuietPanel {
public:
    void OnAddItem(std::unique_ptr<tp::FileInfo> item) override { found.insert(item->GetFullPath({})); }
    void OnReadDone() override { done = Clock::now(); }
    Found found;
    Clock::time_point done;
};

double Median(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        const auto start = Clock::now();
        run();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[kRounds / 2];
}

// Runs a program and returns the lines it printed.
Found RunLines(std::vector<std::string> args) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string out;
    char buffer[65536];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(got));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Found lines;
    size_t start = 0;
    for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.insert(out.substr(start, end - start));
    return lines;
}

Found Search(const std::string& folders, tp::WalkSpec spec, Clock::time_point* done = nullptr,
             const std::function<void(tp::CSearchFinder&)>& meanwhile = {}) {
    CollectingHost host;
    tp::ItemList list;
    tp::CSearchFinder source(&host, &list, Context(), "/", spec.mask);
    spec.mode = tp::kSearchNew;
    source.Search(folders, spec);
    if (meanwhile) meanwhile(source);
    Context().workers.WaitIdle(std::chrono::hours(1));
    if (done) *done = host.done;
    return host.found;
}

void Differences(const char* ours, const Found& a, const char* theirs, const Found& b) {
    std::vector<std::string> onlyA, onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    std::printf("  found: %zu by %s, %zu by %s", a.size(), ours, b.size(), theirs);
    if (onlyA.empty() && onlyB.empty()) {
        std::printf(", the same files\n");
        return;
    }
    std::printf("\n");
    for (const std::string& p : onlyA) std::printf("  only %s: %s\n", ours, p.c_str());
    for (const std::string& p : onlyB) std::printf("  only %s: %s\n", theirs, p.c_str());
}

void Content(const std::string& text, bool caseSensitive) {
    const std::vector<std::string> grep = {"grep", caseSensitive ? "-rlF" : "-rliF", text, "/usr/include"};
    tp::WalkSpec spec;
    spec.findText = text;
    spec.caseSensitiveText = caseSensitive;
    spec.excludedAttributes = tp::attr::kDirectory;
    Found ours = Search("/usr/include", spec), theirs = RunLines(grep);  // the cache warm
    const double g = Median([&] { theirs = RunLines(grep); });
    const double s = Median([&] { ours = Search("/usr/include", spec); });
    std::printf("content '%s' %-16s grep %s %8.1f ms   search %8.1f ms   ratio %.2fx\n", text.c_str(),
                caseSensitive ? "(case)" : "(any case)", grep[1].c_str(), g * 1e3, s * 1e3, s / g);
    Differences("search", ours, "grep", theirs);
}

void Names() {
    const std::vector<std::string> find = {"find", "/usr", "-name", "*.h"};
    tp::WalkSpec spec;
    spec.mask = "*.h";
    spec.caseSensitiveMask = true;  // as find -name
    Found ours = Search("/usr", spec), theirs = RunLines(find);
    const double f = Median([&] { theirs = RunLines(find); });
    const double s = Median([&] { ours = Search("/usr", spec); });
    std::printf("names '*.h' below /usr          find %8.1f ms   search %8.1f ms   ratio %.2fx\n", f * 1e3,
                s * 1e3, s / f);
    Differences("search", ours, "find", theirs);
}

void Stop() {
    tp::WalkSpec spec;
    spec.findText = "a text no file holds: 7f3a9c0e";
    spec.excludedAttributes = tp::attr::kDirectory;
    Clock::time_point esc, done;
    const auto start = Clock::now();
    Search("/", spec, &done, [&](tp::CSearchFinder& source) {
        ::usleep(500'000);
        esc = Clock::now();
        source.StopReading();
    });
    const auto ended = Clock::now();
    using ms = std::chrono::duration<double, std::milli>;
    std::printf(
        "Esc after %.0f ms of a content search of /: done message %.3f ms later, worker ended %.1f ms "
        "later\n",
        ms(esc - start).count(), ms(done - esc).count(), ms(ended - esc).count());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string text = argc > 1 ? argv[1] : "pthread_create";
    Content(text, true);
    Content(text, false);
    Names();
    Stop();
}
