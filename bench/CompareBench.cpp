// Compare panels: the content comparison against cmp on the same files in the same run (two equal 1 GiB
// files, and two that differ only in their last byte; the cache warm, each figure the median of 5 rounds),
// and the pairing by name and size of 10,000 and of 100,000 items a side, which should grow linearly.
// The files live in a folder of the build tree and are deleted at the end.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "platform/FileCompare.h"
#include "tools/ComparePanels.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 5;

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

double ThreadSeconds() {
    timespec t;
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The processor time of this thread, which other programs on the machine do not inflate.
double MedianCpu(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        const double start = ThreadSeconds();
        run();
        times.push_back(ThreadSeconds() - start);
    }
    std::sort(times.begin(), times.end());
    return times[kRounds / 2];
}

void FlipLastByte(const std::string& path, size_t size) {
    const int fd = ::open(path.c_str(), O_RDWR);
    char c = 0;
    if (fd < 0 || ::pread(fd, &c, 1, static_cast<off_t>(size - 1)) != 1) std::abort();
    c = static_cast<char>(c ^ 1);
    if (::pwrite(fd, &c, 1, static_cast<off_t>(size - 1)) != 1) std::abort();
    ::close(fd);
}

// cmp's exit status: 0 equal, 1 different.
int RunCmp(const std::string& a, const std::string& b) {
    std::vector<std::string> args = {"cmp", "-s", a, b};
    std::vector<char*> argv;
    for (std::string& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (::posix_spawnp(&pid, "cmp", nullptr, nullptr, argv.data(), environ) != 0) std::abort();
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ContentAgainstCmp(const std::string& what, const std::string& a, const std::string& b,
                       tp::FileCompareResult::Outcome expected) {
    const int cmpExpected = expected == tp::FileCompareResult::Outcome::Same ? 0 : 1;
    RunCmp(a, b);  // the cache warm for both
    const double cmp = Median([&] {
        if (RunCmp(a, b) != cmpExpected) std::abort();
    });
    const double ours = Median([&] {
        if (tp::CompareFiles(a, b).outcome != expected) std::abort();
    });
    std::printf("%-34s cmp %8.1f ms   CompareFiles %8.1f ms   ratio %.2fx\n", what.c_str(), cmp * 1e3,
                ours * 1e3, ours / cmp);
}

std::vector<tp::FileInfo> Items(size_t count, unsigned seed) {
    std::vector<tp::FileInfo> items(count);
    // One folder for all, as a listing shares it.
    const tp::SharedFolder folder = std::make_shared<const std::string>("/home/user/projects/some/folder/");
    for (size_t i = 0; i < count; ++i) {
        items[i].SetName("file-" + std::to_string(i) + ".txt");
        items[i].SetFolder(folder);
        items[i].size = i * 37 % 100000;
    }
    // The other panel lists them in another order.
    std::shuffle(items.begin(), items.end(), std::mt19937(seed));
    return items;
}

void Pairing(size_t count) {
    const std::vector<tp::FileInfo> active = Items(count, 1), other = Items(count, 2);
    tp::CompareChoice choice;
    choice.size = true;
    const tp::ContentEquals unused = [](const std::string&, const std::string&) { return true; };
    for (bool caseSensitive : {true, false}) {
        choice.caseSensitive = caseSensitive;
        const double t = MedianCpu([&] {
            if (!tp::ComparePanels(active, other, choice, unused)) std::abort();
        });
        std::printf("pairing %6zu items a side, %-9s %8.2f ms   %6.1f ns per item\n", count,
                    caseSensitive ? "bytes" : "ASCII fold", t * 1e3, t * 1e9 / static_cast<double>(count));
    }
    const double copy = MedianCpu([&] {
        std::vector<tp::FileInfo> rows(active.begin(), active.end());
        if (rows.size() != count) std::abort();
    });
    std::printf("copying %6zu rows for the worker          %8.2f ms\n", count, copy * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    // "pairing" measures the pairing alone.
    const bool pairingOnly = argc > 1 && std::string(argv[1]) == "pairing";
    if (pairingOnly) {
        Pairing(10000);
        Pairing(100000);
        return 0;
    }
    std::string root = std::string(TP_BENCH_SCRATCH_DIR) + "/compare-bench-XXXXXX";
    if (!::mkdtemp(root.data())) return 1;
    const std::string a = root + "/a", b = root + "/b";
    const size_t size = size_t{1} << 30;
    bench::WriteFile(a, size, 1);
    bench::WriteFile(b, size, 1);
    ContentAgainstCmp("two equal 1 GiB files", a, b, tp::FileCompareResult::Outcome::Same);
    FlipLastByte(b, size);
    ContentAgainstCmp("1 GiB files, last byte differs", a, b, tp::FileCompareResult::Outcome::Different);
    ::unlink(a.c_str());
    ::unlink(b.c_str());
    ::rmdir(root.c_str());

    Pairing(10000);
    Pairing(100000);
    return 0;
}
