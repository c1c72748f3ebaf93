// Reading a folder of 100,000 files through the local folder source, and sorting it by name and by size,
// against "ls -l" of the same folder, timed the same way: the cache is warmed first, then each step runs
// 8 rounds and the median counts. Also the memory one item takes.
//
//   TP_BENCH_FOLDER=<folder> source_bench   (default /var/tmp/twinpane-bench-100k, made on the first run)

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchSources.h"
#include "app/Texts.h"
#include "base/Columns.h"
#include "items/CLocalFinder.h"
#include "items/TypeNames.h"

extern char** environ;

namespace {

using bench::kRounds;
using bench::MakeFolder;
using bench::QuietPanel;
using bench::Time;

// Runs `argv` with its output thrown away, as a shell would run it; `cLocale` sets LC_ALL=C.
void RunQuietly(std::vector<std::string> argv, bool cLocale) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!cLocale || std::string(*e).rfind("LC_ALL=", 0) != 0) env.emplace_back(*e);
    if (cLocale) env.emplace_back("LC_ALL=C");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

size_t HeapInUse() { return mallinfo2().uordblks; }

// Gives every file of the folder a new modification time.
void TouchAll(const std::string& folder, int64_t seconds) {
    int err = tp::fs::ListFolder(folder, [&](const tp::fs::DirEntry& e) {
        tp::fs::FileTime t{seconds * 1000000000, true};
        return tp::fs::SetTimes(folder + "/" + std::string(e.name), tp::fs::FileTime{}, t) == 0;
    });
    if (err) std::abort();
}

// Reads and sorts through the source, runs ls -l, and prints the figures.
void Run(const std::string& folder) {
    tp::ItemList list;
    QuietPanel panel;
    tp::Texts texts;
    tp::SyncUiQueue ui;
    tp::WorkerService workers(ui);
    tp::TypeNames typeNames(texts);
    tp::CLocalFinder source(&panel, &list, tp::SourceContext{texts, workers, typeNames}, folder, "");
    auto open = [&] {
        if (source.Open(folder).status != tp::kOpenDone) std::fprintf(stderr, "open failed\n");
    };
    auto nothing = [] {};

    const double openMs = Time(nothing, open);
    // What a panel does with a folder it opens: read it, then sort it by its default order.
    const double openExtMs = Time(nothing, [&] {
        open();
        list.SetOrder({static_cast<int>(tp::kColumnExt)});
        list.SortItems();
    });
    const double nameMs = Time(open, [&] {
        list.SetOrder({static_cast<int>(tp::kColumnName)});
        list.SortItems();
    });
    const double sizeMs = Time(open, [&] {
        list.SetOrder({static_cast<int>(tp::kColumnSize)});
        list.SortItems();
    });
    // Opens and refreshes alternate, so that a change in the machine's load weighs on both alike.
    std::vector<double> openRounds;
    const double refreshMs = Time(
        [&] {
            const auto start = std::chrono::steady_clock::now();
            open();
            openRounds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        },
        [&] { source.Refresh(true); });
    openRounds.erase(openRounds.begin());  // the warm-up round
    const double openBesideRefreshMs = bench::Median(openRounds);
    int64_t stamp = 1000000000;
    const double touchedMs = Time(
        [&] {
            open();
            list.SetOrder({static_cast<int>(tp::kColumnModified)});
            list.FillList();
            TouchAll(folder, ++stamp);
        },
        [&] { source.Refresh(true); });
    const double lsMs = Time(nothing, [&] { RunQuietly({"ls", "-l", folder}, false); });
    const double lsCMs = Time(nothing, [&] { RunQuietly({"ls", "-l", folder}, true); });
    // One stat per entry, as the source does: the like-for-like yardstick (ls -l also reads two
    // extended attributes per entry).
    const double findMs = Time(nothing, [&] {
        RunQuietly({"find", folder, "-printf", "%s %T@ %p\n"}, true);
    });

    list.ClearItems();
    malloc_trim(0);
    const size_t before = HeapInUse();
    open();
    const size_t after = HeapInUse();
    const int count = list.Count();

    const size_t perItem = count ? (after - before) / static_cast<size_t>(count) : 0;

    std::printf("Folder %s: %d items listed (median of %d rounds, cache warm)\n", folder.c_str(), count,
                kRounds);
    std::printf("  CLocalFinder::Open               %8.1f ms\n", openMs);
    std::printf("  Open + sort by Ext (the default) %8.1f ms\n", openExtMs);
    std::printf("  sort by Name                     %8.1f ms\n", nameMs);
    std::printf("  sort by Size                     %8.1f ms\n", sizeMs);
    std::printf("  Refresh, nothing changed         %8.1f ms\n", refreshMs);
    std::printf("  Refresh, every file touched      %8.1f ms   (sorted by Modified: every item moves)\n",
                touchedMs);
    std::printf("  find -printf '%%s %%T@ %%p'         %8.1f ms\n", findMs);
    std::printf("  ls -l (user's locale)            %8.1f ms\n", lsMs);
    std::printf("  ls -l (LC_ALL=C)                 %8.1f ms\n", lsCMs);
    std::printf("The issue's table:\n");
    std::printf(
        "  read + Ext sort / find -printf   %8.2f     aim at most 0.90 (/ ls -l: %.2f, LC_ALL=C %.2f)\n",
        openExtMs / findMs, openExtMs / lsMs, openExtMs / lsCMs);
    std::printf("  heap per listed item             %8zu B   aim at most 160 B (record %zu B)\n", perItem,
                sizeof(tp::FileInfo));
    std::printf(
        "  refresh unchanged / fresh open   %8.2f     aim at most 1.00 (%.1f ms / %.1f ms, alternated)\n",
        refreshMs / openBesideRefreshMs, refreshMs, openBesideRefreshMs);
}

}  // namespace

int main() {
    const char* env = std::getenv("TP_BENCH_FOLDER");
    const std::string folder = env && *env ? env : "/var/tmp/twinpane-bench-100k";
    if (!MakeFolder(folder)) return 1;

    Run(folder);
    return 0;
}
