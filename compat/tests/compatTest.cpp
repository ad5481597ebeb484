/*
 * Checks the tick count, error text, calendar, Mac Roman conversion and the line and plane fits
 * against values worked out by hand. The tests share no data. Some change state that outlives
 * them, namely the tick hook, the captured stderr and the TZ variable, and on a passing run they
 * put it back at the end.
 */
#include "MgcFit.h"
#include "compatCalendar.h"
#include "compatDateTimeText.h"
#include "compatErrorLog.h"
#include "compatTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(TickCountTest, FollowsTheHookAndThenTheClockAgain)
{
    compat::SetTickCountForTesting(123u);
    EXPECT_EQ(compat::TickCount(), 123u);
    compat::SetTickCountForTesting(0xFFFFFFFFu);
    EXPECT_EQ(compat::TickCount(), 0xFFFFFFFFu);
    // Removes the hook; otherwise later tests in this process would see a frozen count.
    compat::SetTickCountForTesting(std::nullopt);
    // The unsigned difference still holds if the count wraps between the reads: 0 - 0xFFFFFFFF is
    // 1.
    const std::uint32_t a = compat::TickCount();
    const std::uint32_t b = compat::TickCount();
    EXPECT_LE(b - a, 1u);  // a tick is 1/60 s: two reads in a row are at most one apart
}

TEST(ErrorLogTest, TheCurrentErrorsTextAndOneLineInTheLog)
{
    EXPECT_EQ(compat::CurrentErrorText(), "");
    // The auto parameter keeps the thrown object's own type, so one helper covers both an
    // exception class and a bare integer.
    const auto logged = [](auto thrown) {
        testing::internal::CaptureStderr();
        std::string text;
        try {
            throw thrown;
        } catch (...) {
            text = compat::CurrentErrorText();
            compat::LogCurrentError("reading a file");
        }
        return std::make_pair(text, testing::internal::GetCapturedStderr());
    };
    EXPECT_EQ(logged(std::runtime_error("no such atom")),
              std::make_pair(std::string("no such atom"), std::string("tolvarine: reading a file: no such atom\n")));
    // A code thrown as a number has no text of its own.
    EXPECT_EQ(logged(std::int16_t{-50}).first, "an unknown error");
}

TEST(CalendarTest, AbsoluteTimeAndLocalDates)
{
    const char* oldTz = std::getenv("TZ");
    // Copied because the setenv below may invalidate the pointer getenv returned.
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    // Absolute time counts from the start of 2001: 11323 days after 1970, times 86400, is
    // 978307200 seconds.
    EXPECT_NEAR(compat::AbsoluteTimeNow(), static_cast<double>(std::time(nullptr)) - 978307200.0, 2.0);

    compat::GregorianDate date;
    date.year = 2001;
    date.second = 1.25;  // fractions of a second are kept both ways
    EXPECT_EQ(compat::AbsoluteTimeFromLocalDate(date), 1.25);
    const auto back = compat::LocalDateFromAbsoluteTime(1.25);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->year, 2001);
    EXPECT_EQ(back->second, 1.25);

    EXPECT_FALSE(compat::LocalDateFromAbsoluteTime(std::nan("")));
    EXPECT_FALSE(compat::LocalDateFromAbsoluteTime(1e300));
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
}

TEST(MacRomanTest, ConvertsMapsSpacesAndRefusesWhatItCannotShow)
{
    EXPECT_EQ(compat::Utf16ToMacRoman(u"M\u00E4rz \u00A0\u2022"), "M\x8Arz \xCA\xA5");
    // The narrow no-break space becomes a plain space, whereas U+00A0 above keeps a byte of its
    // own.
    EXPECT_EQ(compat::Utf16ToMacRoman(u"5:58\u202FPM"), "5:58 PM");
    EXPECT_EQ(compat::Utf16ToMacRoman(u"\u6708"), "");
    EXPECT_EQ(compat::Utf16ToMacRoman(std::u16string(1023, u'a')), std::string(1023, 'a'));
    // One unit past the longest accepted text, and the result is empty rather than cut.
    EXPECT_EQ(compat::Utf16ToMacRoman(std::u16string(1024, u'a')), "");
}

double Dot(const Mgc::Vector3& a, const Mgc::Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

TEST(MgcFitTest, LineAndPlaneOfKnownPoints)
{
    // Points on the line through (1, 1, 1) along (1, 2, 2) / 3, spread on both sides.
    std::vector<Mgc::Vector3> line;
    // The offsets add up to 0, so the mean of the points is exactly (1, 1, 1).
    for (double t : {-3.0, -1.0, 0.0, 2.0, 2.0})
        line.push_back({1 + t / 3, 1 + 2 * t / 3, 1 + 2 * t / 3});
    Mgc::Vector3 origin, direction;
    Mgc::OrthogonalLineFit(static_cast<int>(line.size()), line.data(), origin, direction);
    EXPECT_NEAR(origin.x, 1, 1e-12);
    EXPECT_NEAR(origin.y, 1, 1e-12);
    EXPECT_NEAR(origin.z, 1, 1e-12);
    // A fitted direction may point either way along the line, so only the size of the dot product
    // counts.
    EXPECT_NEAR(std::fabs(Dot(direction, {1.0 / 3, 2.0 / 3, 2.0 / 3})), 1, 1e-12);

    // A square in the plane z = 2 plus two points 0.5 off it: residual 2 * 0.5^2.
    const std::vector<Mgc::Vector3> plane = {{0, 0, 2}, {4, 0, 2}, {4, 4, 2}, {0, 4, 2}, {2, 2, 2.5}, {2, 2, 1.5}};
    Mgc::Vector3 normal;
    EXPECT_NEAR(Mgc::OrthogonalPlaneFit(static_cast<int>(plane.size()), plane.data(), origin, normal), 0.5, 1e-12);
    // The two points off the plane cancel out: (4 * 2 + 2.5 + 1.5) / 6 = 2.
    EXPECT_NEAR(origin.z, 2, 1e-12);
    EXPECT_NEAR(std::fabs(normal.z), 1, 1e-12);

    // No points: all zero.
    EXPECT_EQ(Mgc::OrthogonalPlaneFit(0, nullptr, origin, normal), 0);
    EXPECT_EQ(Dot(normal, normal), 0);
}

}  // namespace
