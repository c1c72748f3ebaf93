#include "fileops/ProgressRate.h"

#include "app/SizeText.h"

namespace tp {

void ProgressRate::Add(Clock::time_point now, uint64_t done) {
    samples_.emplace_back(now, done);
    // Keep one sample older than the window, so the window is always covered once it has passed.
    while (samples_.size() > 2 && now - samples_[1].first >= kWindow) samples_.pop_front();
}

std::optional<uint64_t> ProgressRate::BytesPerSecond() const {
    if (samples_.size() < 2) return std::nullopt;
    const auto& [t0, d0] = samples_.front();
    const auto& [t1, d1] = samples_.back();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t1 - t0).count();
    if (ms < 500 || d1 < d0) return std::nullopt;  // too short to tell
    return static_cast<uint64_t>(static_cast<unsigned __int128>(d1 - d0) * 1000 / static_cast<uint64_t>(ms));
}

std::optional<uint64_t> ProgressRate::SecondsLeft(uint64_t total) const {
    const std::optional<uint64_t> speed = BytesPerSecond();
    if (!speed || *speed == 0) return std::nullopt;
    const uint64_t done = samples_.back().second;
    const uint64_t remaining = total > done ? total - done : 0;
    return (remaining + *speed - 1) / *speed;
}

std::pair<std::string, std::string> SizesInOneUnit(uint64_t done, uint64_t total) {
    static const char* kUnits[] = {" bytes", " KB", " MB", " GB", " TB"};
    int scale = 0;
    uint64_t divisor = 1;
    while (scale < 4 && total / divisor >= 10000) {
        divisor *= 1024;
        ++scale;
    }
    // What is done is rounded down and the total up, so a copy under way never shows as complete.
    const uint64_t doneUnits = done / divisor;
    const uint64_t totalUnits = (total + divisor - 1) / divisor;
    return {FormatSize(doneUnits, 0, false) + kUnits[scale],
            FormatSize(totalUnits, 0, false) + kUnits[scale]};
}

std::string DurationText(uint64_t seconds) {
    const uint64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    auto two = [](uint64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return h ? std::to_string(h) + ":" + two(m) + ":" + two(s) : std::to_string(m) + ":" + two(s);
}

}  // namespace tp
