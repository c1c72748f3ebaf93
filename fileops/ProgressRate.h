#pragma once
// How fast a running operation goes: bytes per second over the last few seconds, the time it still
// needs at that speed, and the byte counts written in one unit ("216 MB of 1,024 MB").

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>

namespace tp {

class ProgressRate {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kWindow{3000};

    // `done` bytes were done in all at `now`.
    void Add(Clock::time_point now, uint64_t done);
    // A question held the operation: the time it was open does not count as slow.
    void Restart() { samples_.clear(); }

    // Bytes per second over the window; none until a measurable time has passed.
    std::optional<uint64_t> BytesPerSecond() const;
    // Seconds left for what remains of `total` at that speed.
    std::optional<uint64_t> SecondsLeft(uint64_t total) const;

private:
    std::deque<std::pair<Clock::time_point, uint64_t>> samples_;
};

// `done` and `total` in the unit that writes `total` with at most four digits (bytes, KB, MB, GB, TB;
// 1024 each), with thousands separators: {"216 MB", "1,024 MB"}.
std::pair<std::string, std::string> SizesInOneUnit(uint64_t done, uint64_t total);
// "0:07", "12:30", "1:05:03".
std::string DurationText(uint64_t seconds);

}  // namespace tp
