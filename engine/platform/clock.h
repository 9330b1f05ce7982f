#pragma once

#include <functional>
#include <string>

namespace engine {

// A local calendar date and wall-clock time.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;
    bool operator==(const DateTime&) const = default;
};

// The local clock, replaceable so tests can fix the date and time.
class Clock {
public:
    static DateTime Now();
    // Seconds since local midnight (by the wall clock), milliseconds included.
    static double TimeOfDay();

    // An empty source is the same as ResetSource().
    static void SetSource(std::function<DateTime()> source);
    static void ResetSource();
};

}  // namespace engine
