/*
 * Reports the free bytes on a volume. Local volumes are asked directly. Remote ones get at most
 * one worker call at a time per root, and `pending_` holds that call until the UI thread has
 * stored its answer. `Query` returns the last stored answer while a call runs.
 */
#include "panels/ui/FreeSpaceProbe.h"

#include "platform/FileSystem.h"

namespace tp {

FreeSpaceProbe::FreeSpaceProbe(WorkerService& workers, std::function<void()> onAnswer)
    : workers_(workers), onAnswer_(std::move(onAnswer)) {}

FreeSpaceProbe::~FreeSpaceProbe() {
    // Stopping every running worker keeps a late answer from posting into a destroyed probe.
    for (auto& [root, call] : pending_) call.worker.Stop();
}

std::optional<uint64_t> FreeSpaceProbe::Last(const std::string& root) const {
    auto it = last_.find(root);
    return it == last_.end() ? std::nullopt : std::optional<uint64_t>(it->second);
}

std::optional<uint64_t> FreeSpaceProbe::Query(const std::string& root, bool remote) {
    if (!remote) {
        fs::SpaceInfo space;
        // A local error gives no value, and `last_` is left alone.
        if (fs::FreeSpace(root, space) != 0) return std::nullopt;
        return space.free;
    }
    if (auto it = pending_.find(root); it != pending_.end()) {
        // An answered call is removed but not started again in this query. Example: the first
        // query starts a call and returns nothing; once the answer arrives, the next query removes
        // the call and returns that answer; the query after that starts a new call.
        if (it->second.answered) pending_.erase(it);
        return Last(root);
    }
    // The answer task runs only while the link is open, and the link closes when this probe goes.
    pending_[root].worker = workers_.Start([this, root](WorkerContext& worker) {
        fs::SpaceInfo space;
        const int error = fs::FreeSpace(root, space);
        worker.link->Post([this, root, error, free = space.free] {
            auto it = pending_.find(root);
            if (it == pending_.end()) return;
            it->second.answered = true;
            // A failed remote call still counts as answered, so the next query retries while the
            // earlier value stays in place.
            if (error == 0) last_[root] = free;
            if (onAnswer_) onAnswer_();
        });
    });
    return Last(root);
}

}  // namespace tp
