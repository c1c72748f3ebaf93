#pragma once
// What the benchmarks of the sources share: the folder of 100,000 files they read, a panel that shows
// nothing, and the timing of a step (warmed up once, then the median of some rounds).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "items/CFinder.h"
#include "items/PanelHost.h"

namespace bench {

constexpr int kFiles = 100000;
constexpr int kRounds = 8;

// The folder of 100,000 files of varied sizes (sparse, so they take no room), made once; a marker beside
// it says it is complete.
inline bool MakeFolder(const std::string& folder) {
    const std::string marker = folder + ".complete";
    struct stat st;
    if (::stat(marker.c_str(), &st) == 0) return true;
    std::printf("Creating %d files in %s ...\n", kFiles, folder.c_str());
    ::mkdir(folder.c_str(), 0755);
    const char* kinds[] = {"txt", "cpp", "h", "png", "tar.gz", "md", "pdf", "jpg"};
    for (int i = 0; i < kFiles; ++i) {
        char name[96];
        std::snprintf(name, sizeof name, "%s/document %06d report.%s", folder.c_str(), (i * 7919) % kFiles,
                      kinds[i % 8]);
        int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::ftruncate(fd, static_cast<off_t>((i * 2654435761u) % 1000000)) != 0) {
            std::perror(name);
            return false;
        }
        ::close(fd);
    }
    int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
    return true;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;  // an even number of rounds
}

// Runs `step` once to warm up, then kRounds times; the median in milliseconds.
inline double Time(const std::function<void()>& prepare, const std::function<void()>& step) {
    std::vector<double> ms;
    for (int round = 0; round <= kRounds; ++round) {
        prepare();
        auto start = std::chrono::steady_clock::now();
        step();
        double took =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (round > 0) ms.push_back(took);
    }
    return Median(ms);
}

// A panel that shows nothing.
class QuietPanel : public tp::PanelHost {
public:
    int Side() const override { return 0; }
    void ShowStatus(const std::string*) override {}
    bool OpenPath(const std::string&, unsigned) override { return false; }
    void UpdateSelectionInfo(uint64_t, uint64_t) override {}
    void UpdateInfoLines() override {}
    void SetBusy(bool) override {}
    void OnAddItem(std::unique_ptr<tp::FileInfo>) override {}
    void OnStatus(const std::string*, unsigned) override {}
    void OnReadDone() override {}
    void ShowWalkError(const tp::SourceError&) override {}
    void OnOpened(tp::CFinder*) override {}
};

}  // namespace bench
