/*
 * Holds a moment as one absolute time and converts it to calendar fields or text on request. The
 * fields are local time in both directions, and the date and time strings are formatted from the
 * same stored value.
 */
#include "TimeRec.h"

#include "compatCalendar.h"
#include "compatDateTimeText.h"

#include <cmath>

// If the fields give no absolute time, the value stays 0, which cannot be told from a record that
// really means time 0.
TimeRec::TimeRec(const qkDateTimeRec& record)
    : mAbsoluteTime(0)
{
    compat::GregorianDate date;
    date.year = record.year;
    date.month = static_cast<std::int8_t>(record.month);
    date.day = static_cast<std::int8_t>(record.day);
    date.hour = static_cast<std::int8_t>(record.hour);
    date.minute = static_cast<std::int8_t>(record.minute);
    date.second = record.second;
    if (const auto absolute = compat::AbsoluteTimeFromLocalDate(date))
        mAbsoluteTime = *absolute;
}

TimeRec TimeRec::CurrentTime() { return TimeRec(compat::AbsoluteTimeNow()); }

void TimeRec::ToDateTimeRec(qkDateTimeRec* out) const
{
    if (out == nullptr)
        return;
    const auto date = compat::LocalDateFromAbsoluteTime(mAbsoluteTime);
    // The caller's record is reset rather than left with old fields when the time has no calendar
    // date.
    if (!date) {
        *out = qkDateTimeRec{};
        return;
    }
    out->year = static_cast<std::int16_t>(date->year);
    out->month = static_cast<std::int16_t>(date->month);
    out->day = static_cast<std::int16_t>(date->day);
    out->hour = static_cast<std::int16_t>(date->hour);
    out->minute = static_cast<std::int16_t>(date->minute);
    // Rounds down, so 59.9 seconds give 59 and not 60.
    out->second = static_cast<std::int16_t>(std::floor(date->second));
}

std::string TimeRec::GetDateString(DateStringType type) const
{
    switch (type) {
    case kShortDate:
        return compat::FormatDate(mAbsoluteTime, compat::DateTextStyle::Short);
    case kFullDate:
        return compat::FormatDate(mAbsoluteTime, compat::DateTextStyle::Full);
    case kMediumDate:
        return compat::FormatDate(mAbsoluteTime, compat::DateTextStyle::Medium);
    }
    // Reached only by a value outside the three cases.
    return {};
}

std::string TimeRec::GetTimeString(bool withSeconds) const
{
    return compat::FormatTime(mAbsoluteTime, withSeconds ? compat::TimeTextStyle::Long : compat::TimeTextStyle::Short);
}
