/*
 * Checks how fragment values are found when a fragment's exact environment has no measured value,
 * and how the result is named and reported. The first tests call the detail functions with a
 * map-backed lookup, so the searches run without a database. The display, pyridinium and database
 * tests work through shared global state (auditc, ffblk1, fenvir and others), so each sets the
 * switches and fields it depends on. The last test runs the full path, from loading database lines
 * through addfrg_ to the totals and the explanation table.
 */
#include "FlpDatabase.h"
#include "FlpErrors.h"
#include "FlpExplain.h"
#include "FlpFragments.h"
#include "FlpFragmentsFixture.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace flp;
using flpfrag_test::Molecule;

namespace {
// A database of known environments of one name text: environment -> (value, level).
struct KnownEnvironments {
    // Keys are kept without padding. The lookup trims what it is asked for, so a blank-padded
    // environment still matches.
    std::map<std::string, std::pair<float, int>> known;
    // Records each lookup in order, so a test can show which candidates were tried, or that none
    // were.
    std::vector<std::string> asked;
    // The returned function holds a pointer to this object, so the object must outlive it. Later
    // edits to known are seen by the next call.
    detail::EnvironmentLookup Lookup()
    {
        return [this](std::string& env, float& v) {
            asked.push_back(std::string(Trimmed(env)));
            auto it = known.find(std::string(Trimmed(env)));
            if (it == known.end()) {
                // A miss reports level 60, the same level the tests start from as "no value yet".
                v = 0.0F;
                return 60;
            }
            v = it->second.first;
            return it->second.second;
        };
    }
};

detail::LetterConstants Constants()
{
    // The entry for A is not set here. The expected sums count A as adding nothing: from AA to AZ
    // only Z's 0.2 appears.
    detail::LetterConstants k;
    k.c[1] = 0.2F;  // Z
    k.c[2] = 0.45F;  // V
    k.c[3] = 0.55F;  // Y
    k.c[4] = 0.9F;  // a
    return k;
}
}  // namespace

TEST(FlpFragmentsValuesAdjust, OneChangeFromAKnownEnvironment)
{
    KnownEnvironments db;
    db.known["AA"] = {-1.82F, 0};
    float v = 0.0F;
    int level = 60;
    std::string adjust(10, ' ');
    // One letter changed gives level 41, and the value is the known one plus the constant of the
    // letter asked for: -1.82 + 0.2 = -1.62. The environment used comes back in adjust, still
    // padded to 10 characters.
    ASSERT_TRUE(detail::ClosestEnvironment("AZ", Constants(), db.Lookup(), v, level, adjust));
    EXPECT_EQ(level, 41);
    EXPECT_FLOAT_EQ(v, -1.82F + 0.2F);
    EXPECT_EQ(Trimmed(adjust), "AA");
    EXPECT_EQ(adjust.size(), 10U);
}

TEST(FlpFragmentsValuesAdjust, TiesGoToTheFirstFoundAndTwoChangesOnlyWithoutOne)
{
    {  // "ZZ": changing either Z to A costs the same; the lower pattern (first letter) wins
        KnownEnvironments db;
        // Both candidates need an adjustment of 0.2, so the known values 1.0 and 2.0 must not
        // decide. The result is 1.0 + 0.2 = 1.2, not 2.2.
        db.known["AZ"] = {1.0F, 0};
        db.known["ZA"] = {2.0F, 0};
        float v = 0.0F;
        int level = 60;
        std::string adjust(10, ' ');
        ASSERT_TRUE(detail::ClosestEnvironment("ZZ", Constants(), db.Lookup(), v, level, adjust));
        EXPECT_EQ(Trimmed(adjust), "AZ");
        EXPECT_FLOAT_EQ(v, 1.2F);
    }
    {  // only a two-letter change is known: level 42, the second change counted half
        KnownEnvironments db;
        db.known["AA"] = {-1.0F, 10};
        float v = 0.0F;
        int level = 60;
        std::string adjust(10, ' ');
        // The larger constant counts in full and the smaller by half: -1.0 + 0.9 + 0.2 / 2 = 0.0.
        // The base has level 10, so a base need not be level 0.
        ASSERT_TRUE(detail::ClosestEnvironment("aZ", Constants(), db.Lookup(), v, level, adjust));
        EXPECT_EQ(level, 42);
        EXPECT_NEAR(v, -1.0F + 0.9F + 0.2F / 2.0F, 1e-6);
    }
    {  // the smaller adjustment wins among one-letter changes, whatever the order
        KnownEnvironments db;
        db.known["AA"] = {-1.0F, 0};
        db.known["aA"] = {0.0F, 0};
        float v = 0.0F;
        int level = 60;
        std::string adjust(10, ' ');
        // Going through AA costs 0.55, going through aA costs 0.55 - 0.9 = -0.35. Size is compared
        // without the sign, so aA wins although AA is also known.
        ASSERT_TRUE(detail::ClosestEnvironment("YA", Constants(), db.Lookup(), v, level, adjust));
        EXPECT_EQ(Trimmed(adjust), "aA");
        EXPECT_FLOAT_EQ(v, 0.0F + 0.55F - 0.9F);
    }
}

TEST(FlpFragmentsValuesAdjust, UnusableCandidatesAndLongEnvironments)
{
    KnownEnvironments db;
    db.known["A"] = {-1.0F, 60 - 1};  // above 39: not a measured base
    db.known["AAAAAAAAA"] = {1.0F, 0};
    float v = 5.0F;
    int level = 60;
    std::string adjust(10, ' ');
    // On failure the value and level must stay as the caller passed them, which is why v starts at
    // 5.0, a value no lookup returns here.
    EXPECT_FALSE(detail::ClosestEnvironment("Z", Constants(), db.Lookup(), v, level, adjust));
    EXPECT_EQ(level, 60);
    EXPECT_FLOAT_EQ(v, 5.0F);
    db.asked.clear();
    // Nine letters are refused before any lookup. AAAAAAAAA is known and only one change away, so
    // the empty list shows that length alone decides.
    EXPECT_FALSE(detail::ClosestEnvironment("AAAAAAAAZ", Constants(), db.Lookup(), v, level, adjust));
    EXPECT_TRUE(db.asked.empty());
    // A position without an isolating-carbon letter is never changed.
    db.known["A?"] = {1.0F, 0};
    db.asked.clear();
    EXPECT_TRUE(detail::ClosestEnvironment("Z?", Constants(), db.Lookup(), v, level, adjust));
    for (const std::string& e : db.asked)
        EXPECT_EQ(e[1], '?') << e;
}

TEST(FlpFragmentsValuesAdjust, OlderBenzylAndVinylApproximations)
{
    KnownEnvironments db;
    db.known["AA"] = {-1.0F, 0};
    db.known["Aa"] = {-0.5F, 0};
    float v = 0.0F;
    int level = 60;
    // Z is taken as A plus a fixed 0.2: -1.0 + 0.2 = -0.8, reported as level 31.
    detail::OlderApproximation("ZA", db.Lookup(), v, level);
    EXPECT_EQ(level, 31);
    EXPECT_FLOAT_EQ(v, -0.8F);
    level = 60;
    // V is taken as the mean of the A and a values: (-1.0 - 0.5) / 2 = -0.75, reported as level
    // 32.
    detail::OlderApproximation("AV", db.Lookup(), v, level);
    EXPECT_EQ(level, 32);
    EXPECT_FLOAT_EQ(v, -0.75F);
    // With one of the two bases at level 45 the mean is still formed, but its level rises from 32
    // to 42.
    db.known["Aa"].second = 45;
    level = 60;
    detail::OlderApproximation("AV", db.Lookup(), v, level);
    EXPECT_EQ(level, 42);
    // Without AA neither rule has its base, so both calls must leave value and level alone.
    db.known.erase("AA");
    v = 3.0F;
    level = 60;
    detail::OlderApproximation("AV", db.Lookup(), v, level);
    EXPECT_EQ(level, 60);
    EXPECT_FLOAT_EQ(v, 3.0F);
    detail::OlderApproximation("ZA", db.Lookup(), v, level);
    EXPECT_EQ(level, 60);
    EXPECT_FLOAT_EQ(v, 3.0F);
}

TEST(FlpFragmentsValuesDisplay, NameTextsAndComments)
{
    // Switch 19 selects the display style: 1 puts the environment in brackets after the name, 0
    // gives the plain form tested further down.
    auditc.sw(19) = 1;
    std::string name = Fixed("hydroxyl", 40);
    // The bracket shows the environment asked for, then the one the value was adjusted from.
    // Trimmed keeps the leading blank, so that blank is part of the expected text.
    detail::DisplayName(name, Fixed("AZ", 15), Fixed("AA", 10), 41, "AOZ");
    EXPECT_EQ(Trimmed(name), " hydroxyl [AZ/AA]");
    EXPECT_EQ(name.size(), 40U);
    name = Fixed("", 40);
    detail::DisplayName(name, Fixed("A", 15), Fixed("", 10), 59, "AO");
    EXPECT_EQ(Trimmed(name), " [No fragment name]");
    name = Fixed("hydroxyl", 40);
    detail::DisplayName(name, Fixed("", 15), Fixed("", 10), 0, "O");
    EXPECT_EQ(Trimmed(name), " hydroxyl");
    auditc.sw(19) = 0;
    name = Fixed("hydroxyl", 40);
    detail::DisplayName(name, Fixed("A", 15), Fixed("", 10), 59, "AO");
    EXPECT_EQ(Trimmed(name), "    hydroxyl");
    // The name still holds the previous result here. Level 60 replaces it with an arrow and the
    // fragment's own SMILES.
    detail::DisplayName(name, Fixed("A", 15), Fixed("", 10), 60, Fixed("AO", 80));
    EXPECT_EQ(Trimmed(name), " --> AO");

    // Each row gives a level and its text with switch 19 on and off. Levels 59, 60 and 61 stand
    // side by side because the switched-off text changes at each step.
    struct Comment {
        int level;
        const char* on;
        const char* off;
    } comments[] = {{0, "Measured", "MEASURED"},   {5, "Unknown", "UNKNOWN"},  {15, "Derived", "TRUSTED"},
                    {25, "Derived", "ESTIMATED"},  {31, "Derived", "APPROX."}, {42, "Adjusted", "A PRIORI"},
                    {59, "Calculated", "UNKNOWN"}, {60, "Unknown", "MISSING"}, {61, "Unknown", "UNKNOWN"}};
    for (const Comment& c : comments) {
        auditc.sw(19) = 1;
        EXPECT_EQ(detail::LevelComment(c.level), c.on) << c.level;
        auditc.sw(19) = 0;
        EXPECT_EQ(detail::LevelComment(c.level), c.off) << c.level;
    }
}

TEST(FlpFragmentsValuesDisplay, PyridiniumInAFiveMemberedRing)
{
    Molecule m;
    const int n = m.Atom("n");
    for (int k = 0; k < 4; ++k)
        m.Atom("c", 1);
    // The modulo closes the ring: at k = 4 the bond runs from atom 5 back to atom 1.
    for (int k = 0; k < 5; ++k)
        m.Bond(1 + k, 1 + (k + 1) % 5, 4);
    m.Ring({1, 2, 3, 4, 5}, true);
    ffblk1 = 1;
    fmap(n) = 1;
    auditc.sw(43) = 1;
    // The increment needs two aromatic attachments: Aaa and Vaa give 1.01, AAa gives 0. The name
    // must also be pyridinium, and switch 43 must be on.
    fenvir.set(1, "Aaa");
    EXPECT_FLOAT_EQ(detail::PyridiniumIncrement(1, Fixed("pyridinium", 40)), 1.01F);
    EXPECT_FLOAT_EQ(detail::PyridiniumIncrement(1, Fixed("pyridine", 40)), 0.0F);
    fenvir.set(1, "AAa");
    EXPECT_FLOAT_EQ(detail::PyridiniumIncrement(1, Fixed("pyridinium", 40)), 0.0F);
    fenvir.set(1, "Vaa");
    EXPECT_FLOAT_EQ(detail::PyridiniumIncrement(1, Fixed("pyridinium", 40)), 1.01F);
    auditc.sw(43) = 0;
    EXPECT_FLOAT_EQ(detail::PyridiniumIncrement(1, Fixed("pyridinium", 40)), 0.0F);
}

TEST(FlpFragmentsValuesBits, PatternBitsFromTheLowest)
{
    int bits[8];
    int count = -1;
    // Binary 1011 is read from the lowest bit up, giving 1, 1, 0, 1, then 0 to fill the width of
    // 5. The count is the number of ones, 3.
    bitpat_(0b1011, 5, bits, count);
    EXPECT_EQ(count, 3);
    const int want[5] = {1, 1, 0, 1, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bits[i], want[i]) << i;
    bitpat_(0, 3, bits, count);
    EXPECT_EQ(count, 0);
}

TEST(FlpFragmentsValuesDatabase, MeasuredAndAdjustedFragmentsThroughTheDatabase)
{
    Molecule m;
    auditc.sw(19) = 1;
    // Two fragments are placed directly in the work area: the first has an exact database entry,
    // the second only a neighbour one letter away.
    ffblk1 = 2;
    gsmile.set(1, "*O");
    fenvir.set(1, "A");
    fsmile.set(1, "AO");
    gsmile.set(2, "*O*");
    fenvir.set(2, "AZ");
    fsmile.set(2, "AOZ");
    int worst = -1;
    // Only a logic_error containing "not built" skips the test. Another logic_error is thrown on,
    // so a real failure is not hidden.
    try {
        clrdb_();
        for (const char* line :
             {"ENGLISH|*O|hydroxyl", "FVALUE|*O|A|-1.64|0", "FVALUE|*O*|AA|-1.82|0", "CONSTANT|Z ADJUST|0.2",
              "CONSTANT|V ADJUST|0.45", "CONSTANT|Y ADJUST|0.55", "CONSTANT|AR ADJUST|0.9"})
            dbread_(line);
        // Totals and explanation lines are cleared before addfrg_, since the checks below expect
        // exactly two lines and a sum of these two values.
        total0_();
        clearx_();
        addfrg_(1, worst);
    } catch (const std::logic_error& e) {
        if (std::string(e.what()).find("not built") == std::string::npos)
            throw;
        GTEST_SKIP() << "fragment database not in this build";
    }
    // The worst level covers both fragments: 0 for the measured one and 41 for the adjusted one.
    // The second value is -1.82 + 0.2 = -1.62, and the total is -1.64 - 1.62 = -3.26.
    EXPECT_EQ(worst, 41);
    EXPECT_FLOAT_EQ(fvals(1), -1.64F);
    EXPECT_FLOAT_EQ(fvals(2), -1.62F);
    EXPECT_FLOAT_EQ(total_(0.0F), -3.26F);
    ASSERT_EQ(nxblok, 2);
    EXPECT_EQ(Trimmed(xplain(1)), "|Fragment  | # 1  | hydroxyl [A]                           |Measured  | -1.640|");
    EXPECT_EQ(Trimmed(xplain(2)), "|Fragment  | # 2  | [No fragment name]                     |Adjusted  | -1.620|");
    auditc.sw(19) = 0;
}
