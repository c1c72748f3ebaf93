#pragma once
// The free space of the volumes the panels show, measured once a tick, so that a panel's drive line
// follows changes made by any program. Local volumes are measured at once; a network volume is measured
// on a worker, because a dead server blocks the call: a measurement still running is not started again,
// and one that took longer than the timeout is not believed.
//
// Used from the UI thread only; the workers reach it through their links, which close when it goes.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/WorkerService.h"

namespace tp {

class VolumeWatch {
public:
    using FreeSpaceFn = std::function<int(const std::string& root, fs::SpaceInfo& out)>;
    using ChangedFn = std::function<void(const std::string& root)>;

    // `changed` hears of each root whose available space differs from its previous measurement.
    VolumeWatch(WorkerService& workers, ChangedFn changed, FreeSpaceFn freeSpace = fs::FreeSpace,
                std::chrono::milliseconds remoteTimeout = std::chrono::seconds(1));
    // Measurements still running are forgotten; their answers are dropped.
    ~VolumeWatch();
    VolumeWatch(const VolumeWatch&) = delete;
    VolumeWatch& operator=(const VolumeWatch&) = delete;

    // Starts watching `root` (nothing when it is watched already).
    void Add(const std::string& root, bool remote);
    // Stops watching every root that is not in `keep` (exact comparison).
    void Prune(const std::vector<std::string>& keep);
    bool Contains(const std::string& root) const;
    std::vector<std::string> Roots() const;

    // Measures every root (network ones on workers).
    void Tick();

private:
    struct Entry {
        bool remote = false;
        WorkerHandle measuring;  // the running measurement of a network volume
        std::optional<uint64_t> free;
    };

    void Measured(const std::string& root, uint64_t free);
    void StartRemote(const std::string& root, Entry& entry);

    WorkerService& workers_;
    std::map<std::string, Entry> entries_;
    ChangedFn changed_;
    FreeSpaceFn freeSpace_;
    std::chrono::milliseconds remoteTimeout_;
};

}  // namespace tp
