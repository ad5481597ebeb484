#include "TimeRec.h"

#include "compatDateTimeText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

// Found by argument lookup, so they stand beside the record type.
bool operator==(const qkDateTimeRec& a, const qkDateTimeRec& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
        a.second == b.second;
}

std::ostream& operator<<(std::ostream& out, const qkDateTimeRec& r)
{
    return out << r.year << '-' << r.month << '-' << r.day << ' ' << r.hour << ':' << r.minute << ':' << r.second;
}

namespace {

// Sets TZ and the locale variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : mSaved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        Changed();
    }

    void Set(const std::string& name, const char* value)
    {
        const char* old = std::getenv(name.c_str());
        mSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
        Changed();
    }

    void UseLocale(const char* lang)
    {
        Set("LC_ALL", nullptr);
        Set("LC_TIME", nullptr);
        Set("LANG", lang);
    }

private:
    static void Changed()
    {
        tzset();
        compat::ForgetDateTimeFormattersForTesting();
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};

// Central European time with its summer time rule, spelled out so that no zone files are needed.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

qkDateTimeRec Record(int year, int month, int day, int hour, int minute, int second)
{
    qkDateTimeRec r;
    r.year = static_cast<std::int16_t>(year);
    r.month = static_cast<std::int16_t>(month);
    r.day = static_cast<std::int16_t>(day);
    r.hour = static_cast<std::int16_t>(hour);
    r.minute = static_cast<std::int16_t>(minute);
    r.second = static_cast<std::int16_t>(second);
    return r;
}

qkDateTimeRec ToRecord(const TimeRec& t)
{
    qkDateTimeRec r;
    t.ToDateTimeRec(&r);
    return r;
}

TEST(TimeRecTest, AbsoluteTimeCountsFrom2001InGreenwich)
{
    ScopedEnvironment env;
    env.Set("TZ", "UTC");
    EXPECT_EQ(TimeRec(Record(2001, 1, 1, 0, 0, 0)).GetAbsoluteTime(), 0.0);
    EXPECT_EQ(TimeRec(Record(2001, 1, 2, 0, 0, 1)).GetAbsoluteTime(), 86401.0);
    EXPECT_EQ(TimeRec(Record(2000, 12, 31, 23, 59, 59)).GetAbsoluteTime(), -1.0);
    env.Set("TZ", kCentralEurope);
    EXPECT_EQ(TimeRec(Record(2001, 1, 1, 1, 0, 0)).GetAbsoluteTime(), 0.0);
    EXPECT_EQ(TimeRec(Record(2001, 7, 1, 2, 0, 0)).GetAbsoluteTime(), 181.0 * 86400);  // summer time
}

TEST(TimeRecTest, LocalRecordsSurviveTheRoundTrip)
{
    ScopedEnvironment env;
    env.Set("TZ", kCentralEurope);
    for (const qkDateTimeRec& r :
         {Record(2001, 1, 1, 0, 0, 0), Record(2024, 2, 29, 23, 59, 59), Record(2023, 7, 19, 13, 45, 56),
          Record(2023, 10, 29, 1, 30, 0), Record(1999, 12, 31, 23, 59, 59), Record(1960, 5, 5, 5, 5, 5),
          Record(2100, 3, 1, 12, 0, 0)}) {
        EXPECT_EQ(ToRecord(TimeRec(r)), r);
    }
}

TEST(TimeRecTest, FieldsAreReadAsTheCalendarStoresThem)
{
    ScopedEnvironment env;
    env.Set("TZ", "UTC");
    // Month, day, hour and minute are 8-bit values: 257 is 1.
    EXPECT_EQ(ToRecord(TimeRec(Record(2001, 257, 1, 0, 0, 0))), Record(2001, 1, 1, 0, 0, 0));
    // Values out of range carry over.
    EXPECT_EQ(ToRecord(TimeRec(Record(2001, 13, 1, 0, 0, 0))), Record(2002, 1, 1, 0, 0, 0));
    // Seconds are rounded down, also before 2001.
    EXPECT_EQ(ToRecord(TimeRec(0.999)), Record(2001, 1, 1, 0, 0, 0));
    EXPECT_EQ(ToRecord(TimeRec(-0.5)), Record(2000, 12, 31, 23, 59, 59));
}

TEST(TimeRecTest, CurrentTimeIsTheSystemTime)
{
    const double expected = static_cast<double>(std::time(nullptr)) - 978307200.0;
    EXPECT_NEAR(TimeRec::CurrentTime().GetAbsoluteTime(), expected, 2.0);
}

class DateTextTest : public ::testing::TestWithParam<const char*> { };

TEST_P(DateTextTest, DateHoldsNoTimeAndTimeNoDate)
{
    ScopedEnvironment env;
    env.Set("TZ", "UTC");
    env.UseLocale(GetParam());
    const TimeRec sample = TimeRec(Record(2022, 3, 4, 17, 58, 39));
    for (const auto type : {TimeRec::kShortDate, TimeRec::kFullDate, TimeRec::kMediumDate}) {
        const std::string date = sample.GetDateString(type);
        SCOPED_TRACE(date);
        EXPECT_NE(date.find("22"), std::string::npos);
        for (const char* timePart : {"58", "39", ":"})
            EXPECT_EQ(date.find(timePart), std::string::npos);
    }
    for (const bool withSeconds : {true, false}) {
        const std::string time = sample.GetTimeString(withSeconds);
        SCOPED_TRACE(time);
        EXPECT_NE(time.find("58"), std::string::npos);
        EXPECT_EQ(time.find("39") != std::string::npos, withSeconds);
        for (const char* datePart : {"22", "Mar", "M\x8A"})
            EXPECT_EQ(time.find(datePart), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, DateTextTest, ::testing::Values("C", "de_DE.UTF-8"));

TEST(TimeRecTest, TextsFollowTheLocaleInMacRoman)
{
    ScopedEnvironment env;
    env.Set("TZ", "UTC");
    const TimeRec sample = TimeRec(Record(2022, 3, 4, 17, 58, 39));
    env.UseLocale("C");
    EXPECT_EQ(sample.GetDateString(TimeRec::kShortDate), "3/4/22");
    EXPECT_EQ(sample.GetDateString(TimeRec::kFullDate), "Friday, March 4, 2022");
    EXPECT_EQ(sample.GetTimeString(false), "5:58 PM");  // a plain space before PM
    env.UseLocale("de_DE.UTF-8");
    EXPECT_EQ(sample.GetDateString(TimeRec::kFullDate), "Freitag, 4. M\x8Arz 2022");
    EXPECT_EQ(sample.GetTimeString(false), "17:58");
    // Text that Mac Roman cannot show gives nothing rather than a garbled text.
    env.UseLocale("ja_JP.UTF-8");
    EXPECT_EQ(sample.GetDateString(TimeRec::kFullDate), "");
}

}  // namespace
