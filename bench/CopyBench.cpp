// The copy engine against cp on the same file system in the same run: a tree of 10,000 small files in 100
// folders, a copy of /usr/include, and one 1 GiB file. The engine makes every copy durable before it
// takes its name, which cp does not, so each tree is timed against "cp -a" followed by "sync -f" (cp's
// copy made durable), against plain "cp -r", and on a tmpfs (where a sync costs nothing) against "cp -a";
// the large file against "cp" followed by a sync. Every timed run starts with nothing left to write back;
// the figures are medians of the rounds (5 by default). The data lives in a folder of the build tree
// and in the tmpfs (TP_BENCH_TMPFS, default /dev/shm) and is deleted at the end.
//
// "copy_bench --copy SOURCE TARGET" copies once with the engine and exits, and "copy_bench --small-files
// FOLDER" makes the tree of small files there (both for bench/syscalls).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <ftw.h>
#include <linux/magic.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "app/COptions.h"
#include "app/Texts.h"
#include "fileops/CCopyThread.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The benchmark asks nothing; anything the engine reports is printed.
class PrintingHost final : public tp::OperationHost {
public:
    int ShowConfirmDialog(const tp::ConfirmQuestion& q) override { return Report(q.text); }
    int ShowOverwriteDialog(const tp::OverwriteQuestion&, std::string&) override {
        return Report("overwrite?");
    }
    int AskYesNo(const std::string& text, int) override { return Report(text); }
    int MessageBox(const std::string& text, unsigned) override { return Report(text); }
    void ShowErrorMessage(const std::string& path, const tp::ErrorCode&, const std::string& prefix) override {
        Report(prefix + path);
    }
    int AskAboutError(const std::string& path, const tp::ErrorCode&, const std::string& prefix,
                      bool) override {
        Report(prefix + path);
        return tp::onerror::kCancel;
    }
    void ShowFailures(std::vector<tp::FailedItem>) override {}
    void PanelUpdate(std::vector<std::string>) override {}
    void Beep() override {}

private:
    int Report(const std::string& text) {
        std::fprintf(stderr, "engine: %s\n", text.c_str());
        return tp::confirm::kAbort;
    }
};

void RemoveTree(const std::string& path) {
    ::nftw(
        path.c_str(),
        [](const char* p, const struct stat*, int type, FTW*) {
            return type == FTW_DP ? ::rmdir(p) : ::unlink(p);
        },
        64, FTW_PHYS | FTW_DEPTH);
}

std::string MakeScratch(const std::string& under) {
    std::string root = under + "/copy-bench-XXXXXX";
    if (!::mkdtemp(root.data())) return {};
    return root + "/";
}

struct Environment {
    tp::Texts texts;
    tp::COptions options;
    tp::SyncUiQueue ui;
    std::string root;   // on the build tree's file system
    std::string tmpfs;  // on a tmpfs, empty when there is none

    Environment() {
        root = MakeScratch(TP_BENCH_SCRATCH_DIR);
        if (root.empty()) std::abort();
        const char* t = std::getenv("TP_BENCH_TMPFS");
        std::string tmpfsFolder = t ? t : "/dev/shm";
        struct statfs fs;
        if (::statfs(tmpfsFolder.c_str(), &fs) == 0 && fs.f_type == TMPFS_MAGIC)
            tmpfs = MakeScratch(tmpfsFolder);
    }
    ~Environment() {
        RemoveTree(root);
        if (!tmpfs.empty()) RemoveTree(tmpfs);
    }
};

Environment& Env() {
    static Environment env;
    return env;
}

// 10,000 files of 512 bytes to 8 KiB (4 KiB on average) in 100 folders.
void MakeSmallFiles(const std::string& source) {
    ::mkdir(source.c_str(), 0755);
    for (int d = 0; d < 100; ++d) {
        std::string folder = source + "/dir" + std::to_string(d);
        ::mkdir(folder.c_str(), 0755);
        for (int f = 0; f < 100; ++f)
            bench::WriteFile(folder + "/file" + std::to_string(f) + ".txt",
                             512 + static_cast<size_t>((d * 100 + f) % 16) * 512,
                             static_cast<unsigned>(d * 100 + f));
    }
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) std::abort();
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
}

double Timed(const std::vector<std::string>& args) {
    auto start = Clock::now();
    Spawn(args);
    return Seconds(start);
}

// What "sync -f" does: the file system of `folder`, in one call.
double SyncAll(const std::string& folder) {
    auto start = Clock::now();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ::syncfs(fd);
    ::close(fd);
    return Seconds(start);
}

double RunEngine(const std::string& source, const std::string& target) {
    Environment& env = Env();
    auto request = tp::FileOpRequest::Make(tp::FileOpKind::Copy, {source}, target, env.options);
    auto start = Clock::now();
    tp::CCopyThread engine(std::move(request), std::make_shared<PrintingHost>(), nullptr, env.texts);
    engine.Run(tp::WorkerContext{{}, std::make_shared<tp::UiLink>(env.ui)});
    return Seconds(start);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One line of the summary printed at the end.
std::vector<std::string>& Summary() {
    static std::vector<std::string> lines;
    return lines;
}

// Times the engine and cp on `source`, all in `scratch`: cp with `cpOptions` alone, and followed by a
// sync; for trees also plain "cp -r".
void Compare(benchmark::State& state, const char* name, const std::string& source, const std::string& scratch,
             const std::vector<std::string>& cpOptions, bool tree) {
    std::vector<double> engine, cp, cpSync, cpPlain;
    const std::string byCp = scratch + "by-cp", byEngine = scratch + "by-engine";
    for (auto _ : state) {
        SyncAll(scratch);
        std::vector<std::string> args = {"cp"};
        args.insert(args.end(), cpOptions.begin(), cpOptions.end());
        args.push_back(source);
        args.push_back(byCp);
        double c = Timed(args);
        double s = SyncAll(scratch);
        RemoveTree(byCp);
        SyncAll(scratch);
        if (tree) {
            cpPlain.push_back(Timed({"cp", "-r", source, byCp}));
            SyncAll(scratch);
            RemoveTree(byCp);
            SyncAll(scratch);
        }
        double e = RunEngine(source, byEngine);
        state.SetIterationTime(e);
        RemoveTree(byEngine);
        engine.push_back(e);
        cp.push_back(c);
        cpSync.push_back(c + s);
    }
    const double me = Median(engine), mc = Median(cp), ms = Median(cpSync);
    state.counters["engine_s"] = me;
    state.counters["cp_s"] = mc;
    state.counters["cp_sync_s"] = ms;
    state.counters["ratio_to_cp"] = me / mc;
    state.counters["ratio_to_cp_sync"] = me / ms;
    char line[256];
    if (tree) {
        const double mp = Median(cpPlain);
        state.counters["cp_r_s"] = mp;
        state.counters["ratio_to_cp_r"] = me / mp;
        std::snprintf(line, sizeof line,
                      "%-32s engine %7.3f s   cp -a %7.3f s   cp -a + sync -f %7.3f s   cp -r %7.3f s"
                      "   engine / (cp -a + sync -f) %.2f   engine / cp -r %.2f   engine / cp -a %.2f",
                      name, me, mc, ms, mp, me / ms, me / mp, me / mc);
    } else {
        std::snprintf(line, sizeof line,
                      "%-32s engine %7.3f s   cp %7.3f s   cp + sync %7.3f s   engine / (cp + sync) %.2f",
                      name, me, mc, ms, me / ms);
    }
    Summary().push_back(line);
}

void BM_OneLargeFile(benchmark::State& state) {
    const std::string source = Env().root + "large";
    bench::WriteFile(source, size_t{1} << 30, 1);
    Compare(state, "one 1 GiB file", source, Env().root, {}, false);
    ::unlink(source.c_str());
}

void CompareSmallFiles(benchmark::State& state, const char* name, const std::string& scratch) {
    if (scratch.empty()) return state.SkipWithError("no tmpfs (set TP_BENCH_TMPFS to a tmpfs folder)");
    const std::string source = scratch + "small";
    MakeSmallFiles(source);
    Compare(state, name, source, scratch, {"-a"}, true);
    RemoveTree(source);
}

void CompareUsrInclude(benchmark::State& state, const char* name, const std::string& scratch) {
    if (scratch.empty()) return state.SkipWithError("no tmpfs (set TP_BENCH_TMPFS to a tmpfs folder)");
    const std::string source = scratch + "include";
    Spawn({"cp", "-a", "/usr/include", source});
    Compare(state, name, source, scratch, {"-a"}, true);
    RemoveTree(source);
}

void BM_SmallFiles(benchmark::State& state) { CompareSmallFiles(state, "10,000 small files", Env().root); }
void BM_UsrInclude(benchmark::State& state) {
    CompareUsrInclude(state, "a copy of /usr/include", Env().root);
}
void BM_SmallFilesOnTmpfs(benchmark::State& state) {
    CompareSmallFiles(state, "10,000 small files, tmpfs", Env().tmpfs);
}
void BM_UsrIncludeOnTmpfs(benchmark::State& state) {
    CompareUsrInclude(state, "a copy of /usr/include, tmpfs", Env().tmpfs);
}

constexpr int kRounds = 5;
BENCHMARK(BM_SmallFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);
BENCHMARK(BM_UsrInclude)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);
BENCHMARK(BM_SmallFilesOnTmpfs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);
BENCHMARK(BM_UsrIncludeOnTmpfs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);
BENCHMARK(BM_OneLargeFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--copy") == 0) {
        RunEngine(argv[2], argv[3]);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--small-files") == 0) {
        MakeSmallFiles(argv[2]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Env();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nMedians of %d rounds:\n", kRounds);
    for (const std::string& line : Summary()) std::printf("%s\n", line.c_str());
    return 0;
}
