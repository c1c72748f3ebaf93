#include "panels/ui/FreeSpaceProbe.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "app/AppCore.h"
#include "items/SourceWorkers.h"
#include "platform/FileSystem.h"

namespace tp {
namespace {
constexpr auto kRemoteWait = std::chrono::seconds(1);
}

struct FreeSpaceProbe::Call {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool late = false;  // the UI stopped waiting: the worker announces its answer
    int error = 0;
    uint64_t bytes = 0;
};

struct FreeSpaceProbe::Link {
    std::atomic<bool> alive{true};
    std::function<void()> onLate;
};

FreeSpaceProbe::FreeSpaceProbe(std::function<void()> onLate) : link_(std::make_shared<Link>()) {
    link_->onLate = std::move(onLate);
}

FreeSpaceProbe::~FreeSpaceProbe() { link_->alive = false; }

std::optional<uint64_t> FreeSpaceProbe::Take(const std::string& root, Call& call) {
    if (call.error == 0) last_[root] = call.bytes;
    pending_.erase(root);
    auto it = last_.find(root);
    return it == last_.end() ? std::nullopt : std::optional<uint64_t>(it->second);
}

std::optional<uint64_t> FreeSpaceProbe::Query(const std::string& root, bool remote) {
    if (!remote) {
        fs::SpaceInfo space;
        if (fs::FreeSpace(root, space) != 0) return std::nullopt;
        return space.free;
    }
    auto known = [this, &root]() -> std::optional<uint64_t> {
        auto it = last_.find(root);
        return it == last_.end() ? std::nullopt : std::optional<uint64_t>(it->second);
    };
    if (auto it = pending_.find(root); it != pending_.end()) {
        std::shared_ptr<Call> call = it->second;
        std::lock_guard lock(call->mutex);
        return call->finished ? Take(root, *call) : known();
    }
    auto call = std::make_shared<Call>();
    pending_[root] = call;
    StartSourceWorker([call, root, link = link_, queue = &TheApp().Ui()] {
        fs::SpaceInfo space;
        const int error = fs::FreeSpace(root, space);
        bool announce = false;
        {
            std::lock_guard lock(call->mutex);
            call->finished = true;
            call->error = error;
            call->bytes = space.free;
            announce = call->late;
        }
        call->done.notify_all();
        if (announce && link->alive)
            queue->Post([link] {
                if (link->alive && link->onLate) link->onLate();
            });
    });
    std::unique_lock lock(call->mutex);
    if (call->done.wait_for(lock, kRemoteWait, [&] { return call->finished; })) return Take(root, *call);
    call->late = true;
    return known();
}

}  // namespace tp
