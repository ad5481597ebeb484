// Points in time: the current time, calendar records in the system time zone, and the
// date or time as text in the user's locale.
#pragma once

#include <cstdint>
#include <string>

// A Gregorian date and time of day.
struct qkDateTimeRec {
    std::int16_t year = 0;
    std::int16_t month = 0;  // 1 to 12
    std::int16_t day = 0;  // 1 to 31
    std::int16_t hour = 0;  // 0 to 23
    std::int16_t minute = 0;  // 0 to 59
    std::int16_t second = 0;  // 0 to 59
};

class TimeRec {
public:
    enum DateStringType { kShortDate = 0, kFullDate = 1, kMediumDate = 2 };

    // absoluteTime: seconds since 1 January 2001 00:00:00 GMT.
    explicit TimeRec(double absoluteTime = 0)
        : mAbsoluteTime(absoluteTime)
    {
    }
    // The moment of a local date and time in the system time zone. Month, day, hour and
    // minute are taken as 8-bit signed values; values out of range carry over into the
    // next larger unit.
    explicit TimeRec(const qkDateTimeRec& record);

    static TimeRec CurrentTime();

    // The local date and time, the second rounded down.
    void ToDateTimeRec(qkDateTimeRec* out) const;

    // The date alone or the time alone in the styles of the user's locale, in Mac Roman;
    // empty when the system gives no text. The locale is read once per run.
    std::string GetDateString(DateStringType type) const;
    std::string GetTimeString(bool withSeconds) const;

    double GetAbsoluteTime() const { return mAbsoluteTime; }

private:
    double mAbsoluteTime;
};
