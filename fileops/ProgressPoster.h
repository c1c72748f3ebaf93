#pragma once
// The engine's side of the progress window: progress events are gathered and posted to the UI thread at
// most a few times per second, in an order that keeps the window's totals exact.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fileops/OperationHost.h"
#include "platform/WorkerService.h"

namespace tp {

class ProgressPoster {
public:
    // `sink` may be null: then nothing is posted and no stop can be asked for.
    explicit ProgressPoster(std::shared_ptr<ProgressSink> sink);
    // Where the events go from now on (nothing is posted without a link).
    void SetLink(UiLinkPtr link) { link_ = std::move(link); }

    bool HasSink() const { return sink_ != nullptr; }
    bool StopRequested() const { return sink_ && sink_->stop.load(std::memory_order_relaxed); }

    void Total(uint64_t bytes);
    void Item(std::string source, std::string target);
    void FileSize(uint64_t size);
    void Advance(uint64_t bytes);
    void Paused(bool paused);  // posted at once, after what was gathered
    void Finished();           // likewise; the last call (later calls do nothing)

    // Posts what was gathered now.
    void Flush();

private:
    void FlushIfDue();

    UiLinkPtr link_;
    std::shared_ptr<ProgressSink> sink_;
    std::chrono::steady_clock::time_point lastPost_;
    bool finished_ = false;
    // Gathered since the last post, in this order: bytes of earlier files, the newest item, the newest
    // file size, bytes of that file.
    uint64_t advanceBefore_ = 0;
    std::optional<std::pair<std::string, std::string>> item_;
    std::optional<uint64_t> fileSize_;
    uint64_t advanceAfter_ = 0;
};

}  // namespace tp
