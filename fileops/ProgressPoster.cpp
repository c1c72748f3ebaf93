/*
 * Gathers the engine's progress events and posts them to the UI link in batches, at most once per
 * 200 ms, while Total, Paused and Finished flush and post at once. Each posted lambda holds its
 * own sink pointer and the gathered values. It replays them in a fixed order: bytes of earlier
 * files, newest item, newest size, then bytes of that file. Every method does nothing without both
 * a sink and a link.
 */
#include "fileops/ProgressPoster.h"

namespace tp {
namespace {
constexpr std::chrono::milliseconds kPostInterval{200};
}

ProgressPoster::ProgressPoster(std::shared_ptr<ProgressSink> sink)
    : sink_(std::move(sink)), lastPost_(std::chrono::steady_clock::now() - kPostInterval) {}

void ProgressPoster::Total(uint64_t bytes) {
    if (!sink_ || !link_) return;
    Flush();
    link_->Post([sink = sink_, bytes] {
        sink->OnTotal(bytes);
        sink->OnAdvance(0);
    });
}

void ProgressPoster::Item(std::string source, std::string target) {
    if (!sink_ || !link_) return;
    // A new item closes the previous file, so its bytes are posted before the new item: 500
    // gathered bytes post as OnAdvance(500), then OnItem.
    advanceBefore_ += advanceAfter_;
    advanceAfter_ = 0;
    fileSize_.reset();
    item_.emplace(std::move(source), std::move(target));
    FlushIfDue();
}

void ProgressPoster::FileSize(uint64_t size) {
    if (!sink_ || !link_) return;
    advanceBefore_ += advanceAfter_;
    advanceAfter_ = 0;
    fileSize_ = size;
    FlushIfDue();
}

void ProgressPoster::Advance(uint64_t bytes) {
    if (!sink_ || !link_) return;
    advanceAfter_ += bytes;
    FlushIfDue();
}

void ProgressPoster::Paused(bool paused) {
    if (!sink_ || !link_) return;
    Flush();
    link_->Post([sink = sink_, paused] { sink->OnPaused(paused); });
}

void ProgressPoster::Finished() {
    // finished_ turns later calls into no-ops, so OnFinished is posted once.
    if (!sink_ || !link_ || finished_) return;
    finished_ = true;
    Flush();
    link_->Post([sink = sink_] { sink->OnFinished(); });
}

void ProgressPoster::FlushIfDue() {
    if (std::chrono::steady_clock::now() - lastPost_ >= kPostInterval) Flush();
}

void ProgressPoster::Flush() {
    if (!sink_ || !link_) return;
    // With nothing gathered, nothing is posted and lastPost_ keeps its old time.
    if (advanceBefore_ == 0 && !item_ && !fileSize_ && advanceAfter_ == 0) return;
    lastPost_ = std::chrono::steady_clock::now();
    link_->Post([sink = sink_, before = advanceBefore_, item = std::move(item_), size = fileSize_,
                 after = advanceAfter_] {
        if (before) sink->OnAdvance(before);
        if (item) sink->OnItem(item->first, item->second);
        if (size) sink->OnFileSize(*size);
        if (after) sink->OnAdvance(after);
    });
    advanceBefore_ = 0;
    item_.reset();
    fileSize_.reset();
    advanceAfter_ = 0;
}

}  // namespace tp
