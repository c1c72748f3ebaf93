/*
 * Checks ProgressRate, which turns timestamped running byte totals into a speed over recent
 * seconds and a time left rounded up to whole seconds, and the formatting of a done/total pair in
 * one unit and of durations.
 */
#include "fileops/ProgressRate.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

using namespace std::chrono_literals;

TEST(ProgressRate, SpeedOverTheLastSecondsAndTimeLeft) {
    ProgressRate rate;
    // Times are offsets from a fixed clock point, so each sample's time is exact.
    const auto t0 = ProgressRate::Clock::time_point{} + 100s;
    rate.Add(t0, 0);
    EXPECT_FALSE(rate.BytesPerSecond()) << "one sample tells no speed";
    rate.Add(t0 + 200ms, 1000);
    EXPECT_FALSE(rate.BytesPerSecond()) << "too short a time";
    // 10 MB a second for five seconds, then 2 MB a second: the speed follows within the window.
    for (int s = 1; s <= 5; ++s) rate.Add(t0 + s * 1s, s * 10'000'000ull);
    EXPECT_EQ(rate.BytesPerSecond(), 10'000'000u);
    // At t0+5s, 50,000,000 bytes are done. The remaining 100,000,000 at 10,000,000 a second gives
    // 10.
    EXPECT_EQ(rate.SecondsLeft(150'000'000), 10u);
    for (int s = 6; s <= 10; ++s) rate.Add(t0 + s * 1s, 50'000'000ull + (s - 5) * 2'000'000ull);
    // After five seconds at 2,000,000 a second, the earlier faster seconds no longer weigh in.
    EXPECT_EQ(rate.BytesPerSecond(), 2'000'000u);
    // At 60,000,000 done, one byte remains, and a part of a second counts as a whole one.
    EXPECT_EQ(rate.SecondsLeft(60'000'001), 1u) << "a started second counts";
    rate.Restart();
    EXPECT_FALSE(rate.SecondsLeft(100));
}

TEST(ProgressRate, SizesInOneUnitAndDurations) {
    struct Case {
        uint64_t done, total;
        const char* doneText;
        const char* totalText;
    };
    // The unit is shared by both values. For example, 5000 of 10000 bytes gives 5000/1024 ≈ 4.9,
    // shown as "4 KB", while the total shows as "10 KB".
    const Case cases[] = {
        {216u << 20, 1u << 30, "216 MB", "1,024 MB"},       {250, 1000, "250 bytes", "1,000 bytes"},
        {9999, 9999, "9,999 bytes", "9,999 bytes"},         {5000, 10000, "4 KB", "10 KB"},
        {(1u << 20) - 1, 1u << 20, "1,023 KB", "1,024 KB"}, {0, 5ull << 40, "0 GB", "5,120 GB"},
    };
    for (const Case& c : cases) {
        auto [done, total] = SizesInOneUnit(c.done, c.total);
        EXPECT_EQ(done, c.doneText);
        EXPECT_EQ(total, c.totalText);
    }
    // Under an hour the text is m:ss. At 3903 seconds it becomes h:mm:ss, since 3903 = 1·3600 +
    // 5·60 + 3.
    EXPECT_EQ(DurationText(7), "0:07");
    EXPECT_EQ(DurationText(750), "12:30");
    EXPECT_EQ(DurationText(3903), "1:05:03");
}

}  // namespace
}  // namespace tp
