/*
 * Checks the text form of a date and time, and that both the current time and the time of day come
 * from one replaceable source. Without a source, or after a reset, the system's local time is
 * used.
 */
#include "engine/platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "engine/platform/platform.h"

namespace engine {
namespace {

class ClockTest : public ::testing::Test {
protected:
    // The source is shared by the whole process, so a fixed time would otherwise leak into later
    // tests.
    void TearDown() override { ResetPlatform(); }
};

TEST_F(ClockTest, TextFormIsZeroPadded) {
    EXPECT_EQ((DateTime{2024, 3, 9, 7, 5, 2, 999}).ToString(), "2024-03-09 07:05:02");
    EXPECT_EQ((DateTime{987, 12, 31, 23, 59, 59, 0}).ToString(), "0987-12-31 23:59:59");
}

TEST_F(ClockTest, AnInjectedSourceDrivesNowAndTimeOfDay) {
    int calls = 0;
    // The lambda refers to the local count, so it must be replaced or reset before the count goes
    // out of scope.
    Clock::SetSource([&] {
        ++calls;
        return DateTime{2023, 6, 1, 13, 2, 3, 250};
    });
    EXPECT_EQ(Clock::Now(), (DateTime{2023, 6, 1, 13, 2, 3, 250}));
    // 13:02:03 and 250 ms make 46800 + 120 + 3.25 = 46923.25 seconds since midnight.
    EXPECT_DOUBLE_EQ(Clock::TimeOfDay(), 13 * 3600 + 2 * 60 + 3.25);
    // Each of the two reads asks the source once; no earlier answer is reused.
    EXPECT_EQ(calls, 2);

    Clock::SetSource([] { return DateTime{2023, 6, 1, 0, 0, 0, 0}; });
    EXPECT_DOUBLE_EQ(Clock::TimeOfDay(), 0.0);

    ResetPlatform();
    EXPECT_GT(Clock::Now().year, 2023);
}

TEST_F(ClockTest, TheSystemSourceGivesLocalTime) {
    const std::time_t before = std::time(nullptr);
    const DateTime now = Clock::Now();
    const std::time_t after = std::time(nullptr);

    std::tm parts{};
    // std::tm counts years from 1900 and months from 0.
    parts.tm_year = now.year - 1900;
    parts.tm_mon = now.month - 1;
    parts.tm_mday = now.day;
    parts.tm_hour = now.hour;
    parts.tm_min = now.minute;
    parts.tm_sec = now.second;
    // A negative value lets mktime work out whether daylight saving time applies; 0 would shift
    // the result by an hour in summer.
    parts.tm_isdst = -1;
    const std::time_t seen = std::mktime(&parts);
    // std::time may read a coarse clock that lags the precise one by a tick.
    EXPECT_GE(seen, before - 1);
    EXPECT_LE(seen, after + 1);
    EXPECT_GE(now.millisecond, 0);
    EXPECT_LT(now.millisecond, 1000);

    const double timeOfDay = Clock::TimeOfDay();
    EXPECT_GE(timeOfDay, 0.0);
    EXPECT_LT(timeOfDay, 86400.0);

    // An empty source is no source.
    Clock::SetSource(nullptr);
    EXPECT_GE(Clock::Now().year, now.year);
}

}  // namespace
}  // namespace engine
