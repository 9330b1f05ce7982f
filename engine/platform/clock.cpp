/*
 * Supplies the local date and time, either from an installed source function or, when there is
 * none, from the system clock. Time of day is derived from the same call, so a replaced source
 * governs both.
 */
#include "engine/platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/platform/reset.h"

namespace engine {
namespace {

struct ClockState {
    std::function<DateTime()> source;
};

ClockState& State() {
    static ClockState state;
    return state;
}

DateTime SystemNow() {
    // Seconds and milliseconds both come from this single reading, so they describe the same
    // instant.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto sinceEpoch = now.time_since_epoch();
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return DateTime{local.tm_year + 1900,
                    local.tm_mon + 1,
                    local.tm_mday,
                    local.tm_hour,
                    local.tm_min,
                    local.tm_sec,
                    static_cast<int>(millis < 0 ? millis + 1000 : millis)};
}

}  // namespace

std::string DateTime::ToString() const {
    // Six ints of at most 11 characters, five separators and the terminator need 72 bytes.
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return text;
}

DateTime Clock::Now() {
    // A copy: the source may replace itself while it runs.
    const std::function<DateTime()> source = State().source;
    return source ? source() : SystemNow();
}

double Clock::TimeOfDay() {
    const DateTime now = Now();
    // 01:02:03.500 gives 3600 + 120 + 3 + 0.5 = 3723.5.
    return now.hour * 3600.0 + now.minute * 60.0 + now.second + now.millisecond / 1000.0;
}

void Clock::SetSource(std::function<DateTime()> source) {
    State().source = std::move(source);
}

void Clock::ResetSource() {
    SetSource(nullptr);
}

namespace detail {
void ResetClock() {
    Clock::ResetSource();
}
}  // namespace detail

}  // namespace engine
