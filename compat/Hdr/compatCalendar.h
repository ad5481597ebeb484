// Absolute time (seconds since 1 January 2001 00:00:00 GMT) and the Gregorian calendar
// in the process's time zone (the TZ variable, else the system's).
#pragma once

#include <optional>

namespace compat {

// Seconds between 1 January 1970 and 1 January 2001, both at 00:00:00 GMT.
inline constexpr double kAbsoluteTimeEpochOffset = 978307200.0;

double AbsoluteTimeNow();

// Makes AbsoluteTimeNow answer the given time (a virtual clock moves it); std::nullopt returns to
// the system clock.
void SetAbsoluteTimeForTesting(std::optional<double> now);

struct GregorianDate {
    int year = 2001;
    int month = 1;  // 1 to 12
    int day = 1;  // 1 to 31
    int hour = 0;  // 0 to 23
    int minute = 0;  // 0 to 59
    double second = 0;
};

// The absolute time of a local date and time; fields out of range carry over as the C
// library does (month 13 is January of the next year). Empty when the time cannot be
// represented.
std::optional<double> AbsoluteTimeFromLocalDate(const GregorianDate& date);

// The local date and time of an absolute time; the second keeps its fraction.
// Empty when the time lies outside what the C library can convert.
std::optional<GregorianDate> LocalDateFromAbsoluteTime(double absoluteTime);

}  // namespace compat
