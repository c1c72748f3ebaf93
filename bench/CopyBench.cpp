// The copy engine against cp on the same file system in the same run: one 1 GiB file, and a tree of
// 10,000 small files. The engine makes every copy durable before it takes its name, which cp does not,
// so "cp+sync" (cp followed by a sync of the file system) is shown beside plain cp. Each timed run starts
// with nothing left to write back. The data lives in a folder of the build tree and is deleted at the end.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppCore.h"
#include "bench/BenchFiles.h"
#include "fileops/CCopyThread.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class NoQuestions final : public tp::Questions {
public:
    int MessageBox(const std::string&, const std::string&, unsigned) override { return tp::kIdOk; }
};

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
    void PanelUpdate(std::vector<std::string>) override {}
    void Beep() override {}

private:
    int Report(const std::string& text) {
        std::fprintf(stderr, "engine: %s\n", text.c_str());
        return tp::confirm::kAbort;
    }
};

struct Environment {
    tp::SettingsStore store;
    tp::SyncUiQueue ui;
    NoQuestions questions;
    tp::AppCore app{store, ui, questions};
    std::string root;

    Environment() {
        tp::InstallApp(&app);
        root = std::string(TP_BENCH_SCRATCH_DIR) + "/copy-bench-XXXXXX";
        if (!::mkdtemp(root.data())) std::abort();
        root += "/";
    }
    ~Environment() {
        RemoveTree(root);
        tp::InstallApp(nullptr);
    }
    static void RemoveTree(const std::string& path) {
        ::nftw(
            path.c_str(),
            [](const char* p, const struct stat*, int type, FTW*) {
                return type == FTW_DP ? ::rmdir(p) : ::unlink(p);
            },
            64, FTW_PHYS | FTW_DEPTH);
    }
};

Environment& Env() {
    static Environment env;
    return env;
}

void SyncAll(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ::syncfs(fd);
    ::close(fd);
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double RunCp(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = Clock::now();
    pid_t pid;
    if (::posix_spawnp(&pid, "cp", nullptr, nullptr, argv.data(), environ) != 0) std::abort();
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    return Seconds(start);
}

double RunEngine(const std::string& source, const std::string& target) {
    Environment& env = Env();
    auto request = tp::FileOpRequest::Make(tp::FileOpKind::Copy, {source}, target, env.app.Options());
    auto start = Clock::now();
    tp::CCopyThread engine(std::move(request), std::make_shared<PrintingHost>(), nullptr, env.ui);
    engine.Run();
    return Seconds(start);
}

// Times cp (alone and with the sync that makes its copy durable) and the engine on one source.
void Compare(benchmark::State& state, const std::string& source, std::vector<std::string> cpOptions) {
    const std::string& root = Env().root;
    double cp = 0, cpSync = 0, engine = 0;
    for (auto _ : state) {
        SyncAll(root);
        std::vector<std::string> args = {"cp"};
        args.insert(args.end(), cpOptions.begin(), cpOptions.end());
        args.push_back(source);
        args.push_back(root + "by-cp");
        double c = RunCp(args);
        auto syncStart = Clock::now();
        SyncAll(root);
        double s = Seconds(syncStart);
        Environment::RemoveTree(root + "by-cp");
        SyncAll(root);

        double e = RunEngine(source, root + "by-engine");
        state.SetIterationTime(e);
        Environment::RemoveTree(root + "by-engine");
        cp += c;
        cpSync += c + s;
        engine += e;
    }
    state.counters["cp_s"] = cp / static_cast<double>(state.iterations());
    state.counters["cp_sync_s"] = cpSync / static_cast<double>(state.iterations());
    state.counters["engine_s"] = engine / static_cast<double>(state.iterations());
    state.counters["ratio_to_cp"] = engine / cp;
    state.counters["ratio_to_cp_sync"] = engine / cpSync;
}

void BM_CopyOneLargeFile(benchmark::State& state) {
    std::string source = Env().root + "large";
    bench::WriteFile(source, size_t{1} << 30, 1);
    Compare(state, source, {});
    ::unlink(source.c_str());
}

void BM_CopyTreeOfSmallFiles(benchmark::State& state) {
    std::string source = Env().root + "tree";
    ::mkdir(source.c_str(), 0755);
    for (int d = 0; d < 100; ++d) {
        std::string folder = source + "/dir" + std::to_string(d);
        ::mkdir(folder.c_str(), 0755);
        for (int f = 0; f < 100; ++f)
            bench::WriteFile(folder + "/file" + std::to_string(f) + ".txt",
                             512 + static_cast<size_t>((d * 100 + f) % 16) * 512,
                             static_cast<unsigned>(d * 100 + f));
    }
    Compare(state, source, {"-r"});
    Environment::RemoveTree(source);
}

BENCHMARK(BM_CopyOneLargeFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyTreeOfSmallFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Env();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
