#include "mainframe/VolumeWatch.h"

#include <mutex>
#include <thread>

#include "platform/UiQueue.h"

namespace tp {

// What a worker may still reach after the watch is gone: the queue, while the watch exists.
struct VolumeWatch::Link {
    std::mutex mutex;
    UiQueue* ui = nullptr;
};

VolumeWatch::VolumeWatch(UiQueue& ui, ChangedFn changed, FreeSpaceFn freeSpace,
                         std::chrono::milliseconds remoteTimeout)
    : state_(std::make_shared<State>()),
      link_(std::make_shared<Link>()),
      freeSpace_(std::move(freeSpace)),
      remoteTimeout_(remoteTimeout) {
    state_->changed = std::move(changed);
    link_->ui = &ui;
}

VolumeWatch::~VolumeWatch() {
    std::lock_guard lock(link_->mutex);
    link_->ui = nullptr;
}

void VolumeWatch::Add(const std::string& root, bool remote) {
    if (root.empty()) return;
    state_->entries.try_emplace(root, Entry{remote, false, std::nullopt});
}

void VolumeWatch::Prune(const std::vector<std::string>& keep) {
    std::erase_if(state_->entries, [&](const auto& entry) {
        for (const std::string& k : keep)
            if (k == entry.first) return false;
        return true;
    });
}

bool VolumeWatch::Contains(const std::string& root) const { return state_->entries.contains(root); }

std::vector<std::string> VolumeWatch::Roots() const {
    std::vector<std::string> roots;
    for (const auto& [root, entry] : state_->entries) roots.push_back(root);
    return roots;
}

void VolumeWatch::Measured(State& state, const std::string& root, uint64_t free) {
    auto it = state.entries.find(root);
    if (it == state.entries.end()) return;
    const bool changed = it->second.free && *it->second.free != free;
    it->second.free = free;
    if (changed && state.changed) state.changed(root);
}

void VolumeWatch::Tick() {
    // The callback may prune the map, so the roots are taken first.
    for (const std::string& root : Roots()) {
        auto it = state_->entries.find(root);
        if (it == state_->entries.end()) continue;
        if (it->second.remote) {
            if (!it->second.pending) StartRemote(root, it->second);
            continue;
        }
        fs::SpaceInfo space;
        if (freeSpace_(root, space) == 0) Measured(*state_, root, space.free);
    }
}

void VolumeWatch::StartRemote(const std::string& root, Entry& entry) {
    entry.pending = true;
    std::weak_ptr<State> weak = state_;
    std::thread([link = link_, weak, root, freeSpace = freeSpace_, timeout = remoteTimeout_] {
        const auto start = std::chrono::steady_clock::now();
        fs::SpaceInfo space;
        const int error = freeSpace(root, space);
        const bool inTime = std::chrono::steady_clock::now() - start <= timeout;
        std::lock_guard lock(link->mutex);
        if (!link->ui) return;
        link->ui->Post([weak, root, error, inTime, free = space.free] {
            auto state = weak.lock();
            if (!state) return;
            auto it = state->entries.find(root);
            if (it == state->entries.end()) return;
            it->second.pending = false;
            if (error == 0 && inTime) Measured(*state, root, free);
        });
    }).detach();
}

}  // namespace tp
