/*
 * Checks plane angles and what is built on them: comparison modulo a full turn, sectors that run
 * counterclockwise from start to end, the clockwise ring of substituents around a centre, and the
 * placing of new atoms in the gaps of that ring. The calls mostly take radians, so tables written
 * in degrees pass through Deg and ToDeg. Star makes the centre atom 0 and numbers the neighbours
 * from 1 in list order, which is where the expected atom numbers come from. The ring tests depend
 * on the angle and sector rules tested before them, so a failure there tends to show up again
 * further down.
 */
#include "vrDerivedTestSupport.h"
#include "vrTestSupport.h"

#include "vrAngle.h"
#include "vrCircularlyOrderedSubstituents.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// Absorbs the rounding of the degree conversion and of sin and cos. Checks that use EXPECT_EQ
// demand the exact value instead.
constexpr double kNear = 1e-9;

double Deg(double degrees) { return degrees * kPi / 180.0; }

double ToDeg(double radians) { return radians * 180.0 / kPi; }

// A centre atom 0 at (cx, cy) with neighbours at the given angles and distances.
std::unique_ptr<vrMolecule> Star(double cx, double cy, std::initializer_list<std::pair<double, double>> neighbours)
{
    MolBuilder b;
    b.Atom(6, cx, cy);
    for (auto [degrees, distance] : neighbours)
        b.Bond(0, b.Atom(6, cx + distance * std::cos(Deg(degrees)), cy + distance * std::sin(Deg(degrees))));
    return b.Done();
}

}  // namespace

TEST(vrAngle, TolerantComparison)
{
    const double tol = vrAngle::kEqualityTolerance;
    // The tolerance is 0.01 degrees, about 0.000175 radians, so a difference of 0.00005 passes
    // below and one of 0.0002 fails.
    EXPECT_NEAR(Deg(0.01), tol, 1e-15);
    EXPECT_TRUE(vrAngle(1.0).IsAboutEqualTo(vrAngle(1.00005), tol, false));
    EXPECT_FALSE(vrAngle(1.0).IsAboutEqualTo(vrAngle(1.0002), tol, false));
    // The two angles lie 0.0001 apart across zero, although their plain difference is almost a
    // full turn. Both argument orders are tried because the wrap has to work from either side.
    EXPECT_TRUE(vrAngle(0.00005).IsAboutEqualTo(vrAngle(2 * kPi - 0.00005), tol, false));
    EXPECT_TRUE(vrAngle(2 * kPi - 0.00005).IsAboutEqualTo(vrAngle(0.00005), tol, false));
    EXPECT_FALSE(vrAngle(0.0).IsAboutEqualTo(vrAngle(kPi), tol, false));
    // With the last argument true, opposite directions count as equal too: 10 and 190.005 degrees
    // miss a half turn by 0.005, which is within the tolerance, while 10 and 100 do not come near
    // it.
    EXPECT_TRUE(vrAngle(0.0).IsAboutEqualTo(vrAngle(kPi), tol, true));
    EXPECT_TRUE(vrAngle(Deg(10)).IsAboutEqualTo(vrAngle(Deg(190.005)), tol, true));
    EXPECT_FALSE(vrAngle(Deg(10)).IsAboutEqualTo(vrAngle(Deg(100)), tol, true));
    // Comparison with a plain number ignores whole turns in both directions, but a half turn still
    // makes a difference.
    EXPECT_TRUE(vrAngle(0.5) == 0.5 + 4 * kPi);
    EXPECT_TRUE(vrAngle(0.5) == 0.5 - 2 * kPi);
    EXPECT_FALSE(vrAngle(0.5) == 0.5 + kPi);
}

// The remainder road for any angle; the short roads must give its bits.
double NormalizedByRemainder(double radians)
{
    // fmod keeps the sign of its first argument, so the result lies strictly between minus and
    // plus one turn and a single addition is enough to lift it.
    double a = std::fmod(radians, 2.0 * kPi);
    if (a < 0.0)
        a += 2.0 * kPi;
    // Adding a turn to a tiny negative remainder can round to exactly 2 pi, which is outside the
    // range; this step brings it back to 0.
    if (a >= 2.0 * kPi)
        a -= 2.0 * kPi;
    return a;
}

TEST(vrAngle, ShortRoadsOfNormalizeGiveTheRemainderBits)
{
    std::vector<double> angles;
    // The turn boundaries and the three representable angles on either side of each.
    for (double base : {0.0, 2.0 * kPi, 4.0 * kPi, -2.0 * kPi, -4.0 * kPi, 6.0 * kPi}) {
        double up = base, down = base;
        for (int k = 0; k < 3; ++k) {
            // The assignment inside the call keeps the stepped value, so the next pass moves one
            // representable number further out instead of repeating the first step.
            angles.push_back(up = std::nextafter(up, 1e9));
            angles.push_back(down = std::nextafter(down, -1e9));
        }
        angles.push_back(base);
    }
    // Covers about -13.9 to 27.7 radians, from more than two turns below zero to more than four
    // above.
    for (int k = -800; k <= 1600; ++k)
        angles.push_back(k * 0.01734);
    for (double a : angles) {
        const double expected = NormalizedByRemainder(a);
        const double got = vrAngle::Normalize(a);
        // Compares bytes because == treats 0.0 and -0.0 as equal. For exactly minus one turn fmod
        // gives -0.0, and Normalize has to return that same sign.
        EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << a;
    }
}

TEST(vrAngle, NormalizeSeparationReflect)
{
    EXPECT_NEAR(kPi / 2, vrAngle::Normalize(-1.5 * kPi), kNear);
    EXPECT_EQ(0.0, vrAngle::Normalize(2 * kPi));
    // The remainder of infinity is NaN, whereas taking turns off one by one would never finish.
    EXPECT_TRUE(std::isnan(vrAngle::Normalize(INFINITY))) << "no endless loop";
    bool direct = false;
    // From 350 to 30 the short way is 40 degrees counterclockwise and sets direct to true.
    // Swapping the arguments keeps the size and turns the flag to false.
    EXPECT_NEAR(Deg(40), vrAngle::Separation(Deg(350), Deg(30), &direct).Value(), kNear);
    EXPECT_TRUE(direct);
    EXPECT_NEAR(Deg(40), vrAngle::Separation(Deg(30), Deg(350), &direct).Value(), kNear);
    EXPECT_FALSE(direct);
    vrAngle a(Deg(30));
    // The mirror image is twice the axis minus the angle: 0 - 30 wraps to 330, and 180 - 100 gives
    // 80.
    EXPECT_NEAR(Deg(330), a.Reflect(0.0).Value(), kNear);
    vrAngle b(Deg(100));
    EXPECT_NEAR(Deg(80), b.Reflect(Deg(90)).Value(), kNear);
}

TEST(vrSector, SizeAndBisector)
{
    // Equal ends are ambiguous: read counterclockwise they span a full turn, read as the smaller
    // arc they span nothing. The bisector of the full turn therefore lies half a turn from the
    // start.
    const vrSector full(1.0, 1.0);
    EXPECT_NEAR(2 * kPi, full.Size(vrSector::kCounterclockwise), kNear);
    EXPECT_NEAR(0.0, full.Size(vrSector::kSmallerArc), kNear);
    EXPECT_NEAR(1.0 + kPi, vrSector::Bisector(1.0, 1.0, vrSector::kCounterclockwise), kNear);
    EXPECT_NEAR(Deg(300), vrSector(Deg(30), Deg(330)).Size(vrSector::kCounterclockwise), kNear);
    EXPECT_NEAR(Deg(60), vrSector(Deg(30), Deg(330)).Size(vrSector::kSmallerArc), kNear);

    struct Case {
        double from, to;
        vrSector::BisectorSense sense;
        double bisector;
    };
    // Counterclockwise, the bisector is the start plus half the width: 30 to 350 is 320 wide, so
    // 30 + 160 = 190, and 100 to 10 is 270 wide, so 100 + 135 = 235. The smaller arc between 30
    // and 350 crosses zero and has its middle at 10.
    const Case cases[] = {
        {350, 30, vrSector::kCounterclockwise, 10},  {350, 30, vrSector::kSmallerArc, 10},
        {30, 350, vrSector::kCounterclockwise, 190}, {30, 350, vrSector::kSmallerArc, 10},
        {10, 100, vrSector::kSmallerArc, 55},        {100, 10, vrSector::kCounterclockwise, 235},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_NEAR(c.bisector, ToDeg(vrSector::Bisector(Deg(c.from), Deg(c.to), c.sense)), 1e-7);
    }
    EXPECT_NEAR(0.0, vrSector::Separation(Deg(720), 0.0), kNear);
    // The angles are 190 degrees apart one way, so the shorter way of 170 is the answer.
    EXPECT_NEAR(Deg(170), vrSector::Separation(Deg(-10), Deg(180)), kNear);
}

TEST(vrSector, EqualityComplementAndOverlap)
{
    // Both ends are off by 0.005 degrees, within the angle tolerance. The ends are not
    // interchangeable: swapping them describes the rest of the circle.
    EXPECT_TRUE(vrSector(Deg(10), Deg(50)) == vrSector(Deg(10.005), Deg(49.995)));
    EXPECT_FALSE(vrSector(Deg(10), Deg(50)) == vrSector(Deg(50), Deg(10)));
    EXPECT_TRUE(vrSector(Deg(10), Deg(50)).IsComplementOf(vrSector(Deg(50), Deg(10))));
    EXPECT_TRUE(vrSector(0.0, Deg(50)).IsComplementOf(vrSector(Deg(50), 2 * kPi - 0.00001)));
    EXPECT_FALSE(vrSector(Deg(10), Deg(50)).IsComplementOf(vrSector(Deg(10), Deg(50))));

    // The out values are read only in rows with overlap set; the zeros in the other row are
    // fillers.
    struct Case {
        double s1a, s1b, s2a, s2b;
        bool overlap;
        double outA, outB;
    };
    const Case cases[] = {
        {10, 100, 50, 150, true, 50, 100},  // s2 starts inside s1
        {10, 100, 350, 40, true, 10, 40},  // s2 covers the start of s1
        {10, 100, 60, 200, true, 60, 100},  // s2 covers the end of s1
        {10, 100, 30, 60, true, 30, 60},  // s2 inside s1
        {10, 100, 120, 200, false, 0, 0},  // apart
        {300, 60, 350, 10, true, 350, 10},  // s1 straddles 0
        {10, 10, 40, 80, true, 40, 80},  // s1 a full turn
        {40, 80, 0, 360, true, 40, 80},  // s2 a full turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.s1a) + "-" + std::to_string(c.s1b) + " with " + std::to_string(c.s2a) + "-" +
                     std::to_string(c.s2b));
        // -1 is not a normalized angle, so an output that was written to despite a missing overlap
        // would show.
        vrSector out(-1.0, -1.0);
        ASSERT_EQ(c.overlap,
                  vrSector::SectorOverlap(vrSector(Deg(c.s1a), Deg(c.s1b)), vrSector(Deg(c.s2a), Deg(c.s2b)), out));
        if (c.overlap) {
            EXPECT_TRUE(out == vrSector(Deg(c.outA), Deg(c.outB)))
                << ToDeg(out.Start().Value()) << " " << ToDeg(out.End().Value());
        } else {
            EXPECT_EQ(-1.0, out.Start().Value()) << "unchanged";
        }
    }
}

TEST(vrCircularlyOrderedSubstituents, ClockwiseOrderAndLargestSector)
{
    // Atoms 1, 2 and 3 lie at 0, 90 and 200 degrees. Clockwise means falling angles, hence the
    // order 3, 2, 1 even though counterclockwise was asked for. Reversing three entries takes
    // three exchanges, an odd number, so the parity is true.
    auto mol = Star(0, 0, {{0, 1.0}, {90, 1.0}, {200, 1.0}});
    vrCircularlyOrderedSubstituents order;
    order.Initialize(*mol, 0, qk::CW_CounterClockwise);
    EXPECT_EQ(qk::CW_Clockwise, order.GetSense()) << "always clockwise";
    ASSERT_EQ(3, order.Count());
    EXPECT_EQ(3, order.Entry(0).atom);
    EXPECT_EQ(2, order.Entry(1).atom);
    EXPECT_EQ(1, order.Entry(2).atom);
    EXPECT_TRUE(order.GetParity()) << "three exchanges";
    // Sector i is the gap clockwise from entry i to the next one: 200 to 90 is 110 wide, 90 to 0
    // is 90, and 0 on to 200 is 160, so index 2 wins.
    EXPECT_EQ(2, order.LargestSector(0.0)) << "from 0 degrees clockwise to 200";
    EXPECT_NEAR(Deg(160), order.Separation(1, 3, false), kNear);
    EXPECT_NEAR(Deg(160), order.Separation(1, 3, true), kNear);
    EXPECT_NEAR(Deg(200), order.Separation(3, 1, false), kNear);
    // As a vrSector the gap is written counterclockwise, from 200 up to 0. Index -1 wraps round to
    // the last gap.
    EXPECT_TRUE(order.Sector(2) == vrSector(Deg(200), 0.0));
    EXPECT_TRUE(order.Sector(-1) == vrSector(Deg(200), 0.0));
    EXPECT_NEAR(Deg(270), order.AngleSurrounding(0), kNear) << "from 0 clockwise through 200 to 90";
    // The argument is a margin in degrees by which the widest gap must beat the runner-up. The
    // lead is 160 - 110 = 50, so 55 finds no winner and 45 does.
    EXPECT_EQ(-1, order.LargestSector(55.0)) << "160 beats 110 by less than 55";
    EXPECT_EQ(2, order.LargestSector(45.0));

    // The new entry goes behind the one that opens the widest gap and points to its middle, 200 +
    // 80 = 280 degrees, with a vector of length 1.
    const int at = order.InsertSubstituentInLargestSector(-1, 0.0);
    EXPECT_EQ(3, at);
    EXPECT_NEAR(280.0, ToDeg(order.Entry(at).angle), 1e-7);
    EXPECT_NEAR(1.0, std::hypot(order.Entry(at).vector.x, order.Entry(at).vector.y), 1e-9);
}

TEST(vrCircularlyOrderedSubstituents, RotateMoveAndParity)
{
    vrCircularlyOrderedSubstituents order;
    // Atoms 10 to 13 are loaded at 10, 90, 170 and 250 degrees, already in counterclockwise order,
    // so no exchange is needed and the parity starts false.
    for (int i = 0; i < 4; ++i)
        order.LoadOneAtom(10 + i, Deg(10 + 80 * i));
    order.DoneLoading(5, qk::CW_CounterClockwise);
    EXPECT_EQ(5, order.GetCentre());
    ASSERT_EQ(10, order.Entry(0).atom);
    EXPECT_FALSE(order.GetParity());

    // Rotate brings the named atom to the given slot and shifts the whole ring along with it. One
    // step in a ring of four equals three exchanges and flips the parity; the two steps of the
    // next call are an even number and leave it alone.
    order.Rotate(10, 1);
    EXPECT_EQ(13, order.Entry(0).atom);
    EXPECT_EQ(10, order.Entry(1).atom);
    EXPECT_TRUE(order.GetParity()) << "a shift by one";
    order.Rotate(10, 3);
    EXPECT_EQ(10, order.Entry(3).atom);
    EXPECT_TRUE(order.GetParity()) << "a shift by two";
    // This move counts as an odd number of exchanges and flips the parity back. Asking for the
    // slot the atom already holds must not flip it again.
    order.MoveToSlot(10, 0);
    EXPECT_EQ(10, order.Entry(0).atom);
    EXPECT_FALSE(order.GetParity());
    order.MoveToSlot(10, 0);
    EXPECT_FALSE(order.GetParity()) << "already there";
}

TEST(vrCircularlyOrderedSubstituents, BisectorAndLengths)
{
    auto mol = Star(1, 1, {{0, 2.0}, {90, 1.0}});
    vrCircularlyOrderedSubstituents order;
    order.Initialize(*mol, 0, qk::CW_Clockwise);
    EXPECT_NEAR(1.5, order.AvgBndLen(), kNear);
    // The result is a direction of unit length seen from the centre: the unequal bond lengths 2
    // and 1 do not pull it away from 45 degrees, and the centre's own position is not added.
    const vrPoint2D v = order.Bisector_Vec(1, 2);
    EXPECT_NEAR(std::sqrt(0.5), v.x, kNear);
    EXPECT_NEAR(std::sqrt(0.5), v.y, kNear);
    // Without entries the average falls back to 1 instead of dividing by zero.
    EXPECT_EQ(1.0, vrCircularlyOrderedSubstituents().AvgBndLen());

    // The optional set limits which neighbours are taken up. Initializing again also replaces the
    // two entries loaded before.
    vrSet onlyFirst = MakeSet(3, {1});
    order.Initialize(*mol, 0, qk::CW_Clockwise, &onlyFirst);
    EXPECT_EQ(1, order.Count());
}

TEST(vrCircularlyOrderedSubstituents, InitializeFromCentresAndAtoms)
{
    auto mol = Star(0, 0, {{0, 1.0}, {90, 1.0}, {180, 1.0}});
    // The two arrays are read in pairs, and a pair with atom -1 is skipped, so three pairs give
    // two entries. Atom 3 is measured from its own centre, atom 1, hence the vector from x = 1 to
    // x = -1, while GetCentre reports the centre of the first pair.
    const int centres[] = {0, 0, 1};
    const int atoms[] = {2, -1, 3};
    vrCircularlyOrderedSubstituents order;
    order.Initialize(*mol, 3, centres, atoms, qk::CW_CounterClockwise);
    EXPECT_EQ(0, order.GetCentre());
    ASSERT_EQ(2, order.Count());
    EXPECT_EQ(3, order.Entry(0).atom) << "atom 3 seen from atom 1 lies at 180 degrees";
    EXPECT_NEAR(-2.0, order.Entry(0).vector.x, kNear);
}

TEST(vrCalcPositionsForNewAtoms, PlacesAtomsInTheWidestGaps)
{
    std::vector<vrPoint2D> positions;
    auto isolated = Star(2, 3, {});
    // With no neighbours to avoid, the atoms are spread evenly starting at 0 degrees, here 120
    // apart, at distance 1 from the centre at (2, 3).
    vrCalcPositionsForNewAtoms(*isolated, 0, 3, positions);
    ASSERT_EQ(3u, positions.size());
    EXPECT_NEAR(3.0, positions[0].x, kNear);
    EXPECT_NEAR(3.0, positions[0].y, kNear);
    EXPECT_NEAR(2.0 + std::cos(Deg(120)), positions[1].x, kNear);
    EXPECT_NEAR(3.0 + std::sin(Deg(120)), positions[1].y, kNear);
    EXPECT_NEAR(2.0 + std::cos(Deg(240)), positions[2].x, kNear);
    EXPECT_NEAR(3.0 + std::sin(Deg(240)), positions[2].y, kNear);

    auto one = Star(0, 0, {{90, 1.5}});
    // A single neighbour gets a 120 degree angle rather than the opposite side: 90 + 120 = 210, at
    // the length of the existing bond.
    const vrPoint2D p = vrCalcPositionForNewAtom(*one, 0);
    EXPECT_NEAR(1.5 * std::cos(Deg(210)), p.x, kNear);
    EXPECT_NEAR(1.5 * std::sin(Deg(210)), p.y, kNear);

    auto two = Star(0, 0, {{0, 1.0}, {90, 2.0}});
    // The wide gap runs from 90 round to 360, so its middle is 90 + 135 = 225 degrees. The
    // distance is the average of 1 and 2.
    const vrPoint2D q = vrCalcPositionForNewAtom(*two, 0);
    EXPECT_NEAR(1.5 * std::cos(Deg(225)), q.x, kNear);
    EXPECT_NEAR(1.5 * std::sin(Deg(225)), q.y, kNear);

    auto onTop = Star(0, 0, {{0, 0.0}});
    EXPECT_NEAR(100.0, std::hypot(vrCalcPositionForNewAtom(*onTop, 0).x, vrCalcPositionForNewAtom(*onTop, 0).y), 1e-9)
        << "a neighbour without distance gives the default length";

    // The vector is filled beforehand to show that a request for zero atoms clears old contents.
    positions.assign(2, vrPoint2D(9, 9));
    vrCalcPositionsForNewAtoms(*two, 0, 0, positions);
    EXPECT_TRUE(positions.empty());
}
