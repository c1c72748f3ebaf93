// Opening a list file of 100,000 lines (the files of the benchmark folder, by full path) with the list-file
// source, against "xargs -d '\n' stat -c %s" over the same lines, which looks at every file the same way;
// the cache is warm, each figure is the median of 8 rounds, and the ratio is printed.
//
//   TP_BENCH_FOLDER=<folder> list_file_bench   (default /var/tmp/twinpane-bench-100k, made on the first run)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchSources.h"
#include "app/Texts.h"
#include "items/CListFileFinder.h"
#include "items/TypeNames.h"
#include "platform/FileSystem.h"

extern char** environ;

namespace {

// Writes the list of every file in `folder`; the number of lines.
int WriteList(const std::string& folder, const std::string& list) {
    std::string text;
    int lines = 0;
    const int err = tp::fs::ListFolder(folder, [&](const tp::fs::DirEntry& e) {
        text += folder + "/" + std::string(e.name) + "\n";
        ++lines;
        return true;
    });
    const int fd = ::open(list.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (err || fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        std::abort();
    ::close(fd);
    return lines;
}

// xargs -d '\n' stat -c %s < list > /dev/null
void RunXargsStat(const std::string& list) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, list.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string xargs = "xargs", d = "-d", nl = "\n", stat = "stat", c = "-c", fmt = "%s";
    char* argv[] = {xargs.data(), d.data(), nl.data(), stat.data(), c.data(), fmt.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xargs", &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

int main() {
    const char* env = std::getenv("TP_BENCH_FOLDER");
    const std::string folder = env && *env ? env : "/var/tmp/twinpane-bench-100k";
    if (!bench::MakeFolder(folder)) return 1;
    const std::string list = folder + ".lst";
    const int lines = WriteList(folder, list);

    tp::ItemList items;
    bench::QuietPanel panel;
    tp::Texts texts;
    tp::SyncUiQueue ui;
    tp::WorkerService workers(ui);
    tp::TypeNames typeNames(texts);
    tp::CListFileFinder source(&panel, &items, tp::SourceContext{texts, workers, typeNames}, nullptr, list);
    const double openMs = bench::Time([] {},
                                      [&] {
                                          if (source.Open(list).status != tp::kOpenDone)
                                              std::fprintf(stderr, "open failed\n");
                                      });
    const double statMs = bench::Time([] {}, [&] { RunXargsStat(list); });

    std::printf("List %s: %d lines, %d items shown (median of %d rounds, cache warm)\n", list.c_str(), lines,
                items.Count(), bench::kRounds);
    std::printf("  CListFileFinder::Open         %8.1f ms\n", openMs);
    std::printf("  xargs -d '\\n' stat -c %%s      %8.1f ms\n", statMs);
    std::printf("  Open / xargs stat             %8.2f   (aim: 1.5 at most)\n", openMs / statMs);
    ::unlink(list.c_str());
    return 0;
}
