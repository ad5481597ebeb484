// Typed lengths read back into document units.
#include "NumberText.h"

#include <gtest/gtest.h>

namespace {

// One inch is 1440 units and a point is 20, so "3p6" is 3 * 12 + 6 = 42 points, or 840. On failure
// the number read so far is stored unscaled: "12 mm" leaves 12.
TEST(LengthReading, UnitsPicasAndFailures)
{
    struct Row {
        const char* text;
        char defaultUnit;
        double result;
        bool ok;
    };
    const Row rows[] = {
        {"1 in", 2, 1440, true},     {"2.54cm", 1, 1440, true}, {"12", 3, 240, true},     {"3p6", 1, 840, true},
        {"3p 6", 1, 840, true},      {"12p", 1, 2880, true},    {"p6", 1, 120, true},     {"100 iu", 1, 100, true},
        {"in", 2, 0, true},          {"12 mm", 1, 12, false},   {"12 px", 1, 144, false}, {"3 pica", 1, 36, false},
        {"", 1, 0, false},           {"1 IN", 2, 1440, true},   {"3P6", 1, 840, true},    {"1 in ", 2, 1, false},
        {"1,000 in", 2, 1440, true},
    };
    for (const Row& r : rows) {
        // Starting at -1 exposes a call that leaves the result unwritten, since no row expects -1.
        double result = -1;
        EXPECT_EQ(StringToUnit(r.text, r.defaultUnit, &result), r.ok) << '"' << r.text << '"';
        EXPECT_NEAR(result, r.result, 1e-9) << '"' << r.text << '"';
    }
}

}  // namespace
