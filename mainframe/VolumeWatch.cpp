/*
 * Keeps one entry per watched root and, on each Tick, measures its free space: local roots
 * directly through freeSpace_, network roots on a worker whose answer is posted back. Each
 * measurement ends in Measured, which stores the value and calls changed_ only when an earlier
 * value exists and differs. A network entry holds its worker's handle, so Prune and the destructor
 * stop it before the entry goes, and a posted answer looks its root up again instead of keeping
 * the entry.
 */
#include "mainframe/VolumeWatch.h"

#include <algorithm>

namespace tp {

VolumeWatch::VolumeWatch(WorkerService& workers, ChangedFn changed, FreeSpaceFn freeSpace,
                         std::chrono::milliseconds remoteTimeout)
    : workers_(workers),
      changed_(std::move(changed)),
      freeSpace_(std::move(freeSpace)),
      remoteTimeout_(remoteTimeout) {}

VolumeWatch::~VolumeWatch() {
    // Stopping each handle closes its link before the map and callbacks are destroyed.
    for (auto& [root, entry] : entries_) entry.measuring.Stop();
}

void VolumeWatch::Add(const std::string& root, bool remote) {
    if (root.empty()) return;
    // try_emplace keeps an existing entry's running measurement and last value but overwrites its
    // remote flag.
    entries_.try_emplace(root).first->second.remote = remote;
}

void VolumeWatch::Prune(const std::vector<std::string>& keep) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (std::find(keep.begin(), keep.end(), it->first) != keep.end()) {
            ++it;
            continue;
        }
        // The handle is stopped before the erase, so a late answer cannot run for this entry.
        it->second.measuring.Stop();
        it = entries_.erase(it);
    }
}

bool VolumeWatch::Contains(const std::string& root) const { return entries_.contains(root); }

std::vector<std::string> VolumeWatch::Roots() const {
    std::vector<std::string> roots;
    for (const auto& [root, entry] : entries_) roots.push_back(root);
    return roots;
}

void VolumeWatch::Measured(const std::string& root, uint64_t free) {
    auto it = entries_.find(root);
    if (it == entries_.end()) return;
    // The first measurement only records the value; changes are reported from the second on.
    // Example: 100, then 100, then 90 reports once, at 90.
    const bool changed = it->second.free && *it->second.free != free;
    it->second.free = free;
    if (changed && changed_) changed_(root);
}

void VolumeWatch::Tick() {
    // The callback may prune the map, so the roots are taken first.
    for (const std::string& root : Roots()) {
        auto it = entries_.find(root);
        if (it == entries_.end()) continue;
        if (it->second.remote) {
            // A network root whose measurement is still running is skipped, so a hung server ties
            // up at most one worker per root.
            if (!it->second.measuring) StartRemote(root, it->second);
            continue;
        }
        fs::SpaceInfo space;
        // A failed local measurement keeps the previous value and reports nothing.
        if (freeSpace_(root, space) == 0) Measured(root, space.free);
    }
}

void VolumeWatch::StartRemote(const std::string& root, Entry& entry) {
    // The answer runs on the UI thread only while the link is open, and the link closes before the entry
    // or the watch goes.
    entry.measuring =
        workers_.Start([this, root, freeSpace = freeSpace_, timeout = remoteTimeout_](WorkerContext& worker) {
            const auto start = std::chrono::steady_clock::now();
            fs::SpaceInfo space;
            const int error = freeSpace(root, space);
            // The time is measured around the call on the worker, so a slow answer is dropped even
            // when it succeeded.
            const bool inTime = std::chrono::steady_clock::now() - start <= timeout;
            worker.link->Post([this, root, error, inTime, free = space.free] {
                auto it = entries_.find(root);
                // The root may have been pruned while the worker ran.
                if (it == entries_.end()) return;
                // Clearing the handle lets the next Tick start another measurement, whether or not
                // this answer is believed.
                it->second.measuring = WorkerHandle();
                if (error == 0 && inTime) Measured(root, free);
            });
        });
}

}  // namespace tp
