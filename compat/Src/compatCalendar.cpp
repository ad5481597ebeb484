/*
 * Converts between absolute time, which is Unix time less kAbsoluteTimeEpochOffset, and local
 * calendar fields, and reads the current time on that same scale. A fixed time set for tests sits
 * in one atomic that AbsoluteTimeNow reads on every call; the two conversions do not look at it.
 * Both conversions go through the C library and so follow its time zone rules.
 */
#include "compatCalendar.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace compat {

namespace {
// NaN means "not fixed"; otherwise the time answered.
std::atomic<double> gFixedNow{std::numeric_limits<double>::quiet_NaN()};
}  // namespace

void SetAbsoluteTimeForTesting(std::optional<double> now)
{
    gFixedNow.store(now ? *now : std::numeric_limits<double>::quiet_NaN(), std::memory_order_relaxed);
}

double AbsoluteTimeNow()
{
    const double fixed = gFixedNow.load(std::memory_order_relaxed);
    if (!std::isnan(fixed))
        return fixed;
    const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceUnixEpoch).count() - kAbsoluteTimeEpochOffset;
}

std::optional<double> AbsoluteTimeFromLocalDate(const GregorianDate& date)
{
    if (!std::isfinite(date.second))
        return std::nullopt;
    std::tm tm{};
    // struct tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    tm.tm_hour = date.hour;
    tm.tm_min = date.minute;
    tm.tm_isdst = -1;  // let the time zone's rules decide
    tm.tm_wday = -1;  // mktime fills it in only on success; -1 is also a valid result
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1) && tm.tm_wday == -1)
        return std::nullopt;
    // tm_sec stayed 0, so the seconds are added here with their fraction: second 30.25 adds 30.25.
    return static_cast<double>(t) - kAbsoluteTimeEpochOffset + date.second;
}

std::optional<GregorianDate> LocalDateFromAbsoluteTime(double absoluteTime)
{
    if (!std::isfinite(absoluteTime))
        return std::nullopt;
    const double unixTime = absoluteTime + kAbsoluteTimeEpochOffset;
    // Rounding down rather than toward zero keeps the fraction non-negative before 1970: -0.25
    // gives whole -1 and fraction 0.75.
    const double whole = std::floor(unixTime);
    // Checked before the cast, because converting a double outside the range of time_t is
    // undefined.
    if (whole < static_cast<double>(std::numeric_limits<std::time_t>::min()) ||
        whole > static_cast<double>(std::numeric_limits<std::time_t>::max() / 2))
        return std::nullopt;
    const std::time_t t = static_cast<std::time_t>(whole);
    tzset();  // localtime_r need not look at TZ again by itself
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr)
        return std::nullopt;
    GregorianDate date;
    date.year = tm.tm_year + 1900;
    date.month = tm.tm_mon + 1;
    date.day = tm.tm_mday;
    date.hour = tm.tm_hour;
    date.minute = tm.tm_min;
    date.second = tm.tm_sec + (unixTime - whole);
    return date;
}

}  // namespace compat
