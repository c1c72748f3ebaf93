#pragma once
// What a worker walk has found for its panel since it last posted: the matching items and the latest
// status. The walk posts it as one task at most every `interval`, so a search that finds 100,000 files
// crosses threads a few times a second, not once per file, and the panel merges each batch into its
// sorted list in one step. Used by the walking thread only.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "items/FileInfo.h"

namespace tp {

class WalkBatch {
public:
    using Clock = std::chrono::steady_clock;
    explicit WalkBatch(Clock::duration interval = std::chrono::milliseconds(50)) : interval_(interval) {}

    void AddItem(std::unique_ptr<FileInfo> item) { items_.push_back(std::move(item)); }
    // Only the latest status is kept.
    void SetStatus(std::string text, unsigned textId) {
        status_ = std::move(text);
        statusId_ = textId;
    }
    bool Empty() const { return items_.empty() && statusId_ == 0; }
    // Whether the interval since the last Take has passed.
    bool Due() const { return Clock::now() - last_ >= interval_; }

    struct Contents {
        std::vector<std::unique_ptr<FileInfo>> items;
        std::string status;
        unsigned statusId = 0;  // 0: no new status
    };
    Contents Take() {
        last_ = Clock::now();
        Contents out{std::move(items_), std::move(status_), statusId_};
        items_.clear();
        status_.clear();
        statusId_ = 0;
        return out;
    }

private:
    Clock::duration interval_;
    Clock::time_point last_ = Clock::now();
    std::vector<std::unique_ptr<FileInfo>> items_;
    std::string status_;
    unsigned statusId_ = 0;
};

}  // namespace tp
