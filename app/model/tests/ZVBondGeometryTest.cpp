// Bond geometry on real atoms and bonds: outlines, ends at labels, mitres, double-bond placement,
// clipping, hits, neighbours and the exchange node.

#include "AtomTestKit.h"

#include "AtomBondTable.h"
#include "BondGeometry.h"
#include "CoreMoleculeKit.h"
#include "CwPoly.h"
#include "DocScale.h"
#include "ZVXBond.h"
#include "qkGeometry.h"

#include <cmath>
#include <numbers>

using namespace testbed;

namespace {

using P = ZVObject::Point;

double Dist(const P& a, const P& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Contains(const std::vector<P>& points, const P& p, double eps = 1e-6)
{
    return std::any_of(points.begin(), points.end(), [&](const P& q) { return Dist(p, q) < eps; });
}

// A point at a distance and angle (degrees, y down) from another.
P Polar(const P& from, double length, double degrees)
{
    const double a = degrees * std::numbers::pi / 180;
    return P(from.x + length * std::cos(a), from.y + length * std::sin(a), 0);
}

struct GeometryTest : AtomPageTest {
    const std::vector<BondPart>& PartsOf(const ZVBond* bond)
    {
        bond->Invalidate();
        bond->Validate();
        return bond->GetParts();
    }
    void SetSetting(ZVXDatumID id, const ZVVariant& value) { document.SetDrawSetting(id, value); }
};

// ---- outlines ----

TEST_F(GeometryTest, PlainBondsTileTheirJoints)
{
    // Coincident atoms draw nothing.
    EXPECT_TRUE(PartsOf(Bond(AtomAt(0, 0), AtomAt(0, 0))).empty());

    // A terminal bond is one square-ended quadrilateral of line width.
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVBond* ab = Bond(a, b);
    ASSERT_EQ(PartsOf(ab).size(), 1u);
    const std::vector<P> lone = ab->GetParts().front().points;
    EXPECT_EQ(lone.size(), 4u);
    for (const P& corner : {P(0, 10, 0), P(0, -10, 0), P(600, 10, 0), P(600, -10, 0)})
        EXPECT_TRUE(Contains(lone, corner)) << corner.x << "," << corner.y;

    // Two bonds meeting at 120 degrees share both corners at the joint.
    ZVAtom* c = AtomAt(Polar(b->GetPos(), 600, 60).x, Polar(b->GetPos(), 600, 60).y);
    ZVBond* bc = Bond(b, c);
    const std::vector<P> first = PartsOf(ab).front().points;
    const std::vector<P> second = PartsOf(bc).front().points;
    int shared = 0;
    for (const P& p : first)
        shared += Contains(second, p) ? 1 : 0;
    EXPECT_EQ(shared, 2);
    EXPECT_FALSE(Contains(first, b->GetPos()));

    // A third bond makes each outline run through the centre.
    ZVAtom* d = AtomAt(Polar(b->GetPos(), 600, -60).x, Polar(b->GetPos(), 600, -60).y);
    ZVBond* bd = Bond(b, d);
    for (const ZVBond* bond : {ab, bc, bd}) {
        const std::vector<P> points = PartsOf(bond).front().points;
        EXPECT_EQ(points.size(), 5u);
        EXPECT_TRUE(Contains(points, b->GetPos()));
    }
}

TEST_F(GeometryTest, DashesAndHashMarksFollowTheSpacing)
{
    ZVBond* bond = Bond(AtomAt(0, 0), AtomAt(600, 0), 1, 2);
    const std::vector<BondPart>& dashes = PartsOf(bond);
    ASSERT_EQ(dashes.size(), 6u);
    // Six dashes and five gaps, all of 600/11, from the end atom back.
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        EXPECT_NEAR(dashes[i].start.x, 600 - 2 * i * 600.0 / 11, 1e-9);
        EXPECT_NEAR(dashes[i].end.x, 600 - (2 * i + 1) * 600.0 / 11, 1e-9);
    }

    bond->StoreTypeAndOrder(3, 1);
    const std::vector<BondPart>& marks = PartsOf(bond);
    ASSERT_EQ(marks.size(), 11u);
    for (const BondPart& mark : marks) {
        EXPECT_EQ(mark.width, 20);
        // One line width thick along the bond, bold width across it.
        const auto [lo, hi] = std::minmax_element(mark.points.begin(), mark.points.end(),
                                                  [](const P& p, const P& q) { return p.x < q.x; });
        EXPECT_NEAR(hi->x - lo->x, 20, 1e-9);
        EXPECT_NEAR(Dist(mark.start, mark.end), 80, 1e-9);
    }

    // No spacing: one part.
    bond->SetDrawSetting(kZVXProp_HashSpacing, ZVVariant(0.0));
    EXPECT_EQ(PartsOf(bond).size(), 1u);
}

TEST_F(GeometryTest, TinySpacingsFromFilesAreCapped)
{
    ZVBond* bond = Bond(AtomAt(0, 0), AtomAt(600, 0), 1, 3);
    struct Case {
        std::int8_t type;
        double spacing;
        std::size_t most;
    };
    // Marks never overlap (600 / line width 20); dashes are at least a unit long.
    for (const Case c : {Case{3, 1.0 / 65536, 30}, Case{2, 1.0 / 65536, 300}, Case{3, -54, 1}, Case{2, -54, 1}}) {
        bond->StoreTypeAndOrder(c.type, 1);
        bond->SetDrawSetting(kZVXProp_HashSpacing, ZVVariant(c.spacing));
        const std::size_t n = PartsOf(bond).size();
        EXPECT_GE(n, 1u);
        EXPECT_LE(n, c.most) << int(c.type) << " " << c.spacing;
    }

    // A bond far longer than any drawing still gets a bounded number of parts.
    ZVBond* huge = Bond(AtomAt(0, 0), AtomAt(1e10, 0), 1, 3);
    for (const std::int8_t type : {std::int8_t(2), std::int8_t(3)}) {
        huge->StoreTypeAndOrder(type, 1);
        const std::size_t n = PartsOf(huge).size();
        EXPECT_GE(n, 2u) << int(type);
        EXPECT_LE(n, 10000u) << int(type);
    }
}

TEST_F(GeometryTest, TheOtherOrdersAndDisplays)
{
    ZVBond* bond = Bond(AtomAt(0, 0), AtomAt(600, 0), 2, 16);
    // A bold double bond's first line is at least twice its half-width vector wide.
    EXPECT_GE(PartsOf(bond).front().width, 80);

    // Triple and quadruple bonds: parallel lines one bond spacing apart, about the centre line.
    bond->StoreTypeAndOrder(0, 3);
    const std::vector<BondPart>& triple = PartsOf(bond);
    ASSERT_EQ(triple.size(), 3u);
    EXPECT_NEAR(triple[0].start.y, -72, 1e-9);
    EXPECT_NEAR(triple[1].start.y, 0, 1e-9);
    EXPECT_NEAR(triple[2].start.y, 72, 1e-9);
    bond->StoreTypeAndOrder(0, 4);
    const std::vector<BondPart>& quadruple = PartsOf(bond);
    ASSERT_EQ(quadruple.size(), 4u);
    EXPECT_NEAR(quadruple[0].start.y, -108, 1e-9);
    // A spacing below 2.5 line widths is raised to it.
    bond->SetDrawSetting(kZVXProp_BondSpacing, ZVVariant(0.01));
    EXPECT_NEAR(PartsOf(bond)[1].start.y, -25, 1e-9);

    // A wavy bond is one curve of bold width; a polyline part triples its points.
    bond->StoreTypeAndOrder(9, 1);
    const std::vector<BondPart>& wavy = PartsOf(bond);
    ASSERT_EQ(wavy.size(), 1u);
    EXPECT_EQ(wavy.front().curve, 1);
    EXPECT_EQ(wavy.front().width, 80);
    EXPECT_EQ(wavy.front().points.size() % 3, 0u);
    EXPECT_GE(wavy.front().points.size(), 6u);
    // Dative: the head at the end atom for code 12, at the begin atom for 13; then the shaft.
    for (const std::int8_t code : {12, 13}) {
        bond->StoreTypeAndOrder(code, 1);
        const std::vector<BondPart>& dative = PartsOf(bond);
        ASSERT_EQ(dative.size(), 2u);
        EXPECT_EQ(dative[0].end, code == 12 ? P(600, 0, 0) : P(0, 0, 0));
        EXPECT_EQ(dative[0].width, 160);
        EXPECT_EQ(dative[1].start, code == 12 ? P(480, 0, 0) : P(120, 0, 0));
    }
    AddBondPart(bond, {P(0, 0, 0), P(10, 0, 0)});
    ASSERT_EQ(bond->GetParts().size(), 1u);
    EXPECT_EQ(bond->GetParts().front().width, 100);
    EXPECT_EQ(bond->GetParts().front().points,
              (std::vector<P>{P(0, 0, 0), P(0, 0, 0), P(0, 0, 0), P(10, 0, 0), P(10, 0, 0), P(10, 0, 0)}));
}

// ---- ends ----

TEST_F(GeometryTest, BondsStopAtLabelInkPlusOneMargin)
{
    // A vertical bond into "N": the letter's ink lies off the bond's own band but within the
    // letter's width, so it counts.
    ZVAtom* n = AtomAt(0, 0);
    TestText& label = Label(n, "N");
    label.position = P(-50, 0, 0);  // the letter's cell is centred on the atom
    services.rasters->rasters[&label] = TestRasters::Ink(60, 0, 80, 100);
    ZVBond* bond = Bond(AtomAt(0, 600), n, 1, 1, -1, 0);
    bond->Validate();
    EXPECT_NEAR(bond->GetVisibleEnd().x, 0, 1e-9);
    EXPECT_NEAR(bond->GetVisibleEnd().y, 90 + 40, 1e-9);
    // No ink in reach: two pixels and a margin.
    services.rasters->rasters[&label] = TestRasters::Ink(200, 0, 220, 100);
    bond->Invalidate();
    bond->Validate();
    EXPECT_NEAR(bond->GetVisibleEnd().y, 40 + 40, 1e-9);

    // Clearances that overlap: both ends at their midpoint, nothing drawn.
    ZVAtom* a = AtomAt(0, 2000);
    ZVAtom* b = AtomAt(100, 2000);
    services.rasters->rasters[&Label(a, "N")] = TestRasters::Ink(-100, 1900, 100, 2100);
    services.rasters->rasters[&Label(b, "O")] = TestRasters::Ink(0, 1900, 200, 2100);
    ZVBond* squeezed = Bond(a, b);
    EXPECT_TRUE(PartsOf(squeezed).empty());
    EXPECT_EQ(squeezed->GetVisibleBegin(), squeezed->GetVisibleEnd());
    EXPECT_NEAR(squeezed->GetVisibleBegin().x, 50, 1e-9);
}

TEST_F(GeometryTest, WhereBondsDoNotMitre)
{
    // Labelled atoms and straight joins keep square ends.
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVAtom* c = AtomAt(1200, 1);
    ZVBond* ab = Bond(a, b);
    Bond(b, c);
    std::vector<P> points = PartsOf(ab).front().points;
    EXPECT_TRUE(Contains(points, P(600, 10, 0)));
    EXPECT_TRUE(Contains(points, P(600, -10, 0)));

    ZVAtom* d = AtomAt(0, 1000);
    ZVAtom* e = AtomAt(600, 1000);
    ZVAtom* f = AtomAt(Polar(e->GetPos(), 600, 60).x, Polar(e->GetPos(), 600, 60).y);
    ZVBond* de = Bond(d, e);
    Bond(e, f);
    Label(e, "C");
    points = PartsOf(de).front().points;
    EXPECT_TRUE(Contains(points, P(600, 1010, 0)));
    EXPECT_TRUE(Contains(points, P(600, 990, 0)));
}

TEST_F(GeometryTest, HashedWedgesLeaveASpacingAtCentres)
{
    ZVAtom* centre = AtomAt(0, 0);
    ZVAtom* tip = AtomAt(600, 0);
    ZVBond* hashed = Bond(centre, tip, 1, 4);
    P p1;
    P p2;
    P d1;
    P d2;
    hashed->Validate();
    GetBondInfo(hashed, p1, p2, d1, d2);
    EXPECT_EQ(p1, P(0, 0, 0));  // a terminal centre: on it
    Bond(centre, AtomAt(-300, 500));
    hashed->Invalidate();
    hashed->Validate();
    GetBondInfo(hashed, p1, p2, d1, d2);
    EXPECT_NEAR(p1.x, 54.00000000000001, 1e-9);
    EXPECT_EQ(p2, P(600, 0, 0));
    // Both half-width vectors point to one side: narrow at the begin, wide at the end.
    EXPECT_NEAR(std::hypot(d1.x, d1.y), 10, 1e-9);
    EXPECT_NEAR(std::hypot(d2.x, d2.y), 60, 1e-9);
    EXPECT_GT(d1.y * d2.y, 0);
}

// ---- double bonds ----

struct DoubleBondTest : GeometryTest {
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVBond* bond = Bond(a, b, 2, 0);
    int Position()
    {
        bond->Invalidate();
        bond->Validate();
        return bond->GetType() & 3;
    }
    std::array<P, 4> Entry()
    {
        bond->Invalidate();
        bond->Validate();
        std::array<P, 4> q;
        ComputeDoubleBondEntry(bond, q);
        return q;
    }
};

TEST_F(DoubleBondTest, LoneBondsAreCentredUnlessStyled)
{
    EXPECT_EQ(Position(), kDoubleCentered);
    const std::array<P, 4> q = Entry();
    EXPECT_NEAR(q[0].y, -36, 1e-9);
    EXPECT_NEAR(q[2].y, 36, 1e-9);
    for (const std::int8_t style : {kDoubleBold, kDoubleSecondDashed}) {
        bond->StoreTypeAndOrder(style, 2);
        EXPECT_EQ(Position(), 1) << int(style);
    }
}

TEST_F(DoubleBondTest, TheSecondLineGoesTowardsTheSubstituents)
{
    // Below the bond on the page is its right side looking from begin to end.
    Bond(a, AtomAt(-300, 520));
    Bond(b, AtomAt(900, 520));
    EXPECT_EQ(Position(), 1);
    const std::array<P, 4> q = Entry();
    EXPECT_GT(q[2].y, 0);
    EXPECT_GT(q[3].y, 0);

    // Fixed by the user: stays.
    bond->StoreTypeAndOrder(kDoubleUserPlaced | kDoubleLeft, 2);
    EXPECT_EQ(Position(), kDoubleLeft);
    EXPECT_EQ(GetDoubleBondType(bond), kDoubleUserPlaced | kDoubleLeft);
}

TEST_F(DoubleBondTest, RingBondsPointInsideAndShortenAlongTheBisectors)
{
    // A hexagon below the bond: a to b is one of its edges.
    std::vector<ZVAtom*> ring{a, b};
    P at = b->GetPos();
    for (int k = 1; k < 5; ++k) {
        at = Polar(at, 600, 60.0 * k);
        ring.push_back(AtomAt(at.x, at.y));
    }
    for (std::size_t i = 1; i < ring.size(); ++i)
        Bond(ring[i], ring[(i + 1) % ring.size()]);
    EXPECT_EQ(Position(), 1);
    const std::array<P, 4> q = Entry();
    const P centre(300, 300 * std::sqrt(3.0), 0);
    // Inside, parallel at the spacing, shorter at both ends by spacing / tan(60 degrees).
    EXPECT_NEAR(q[2].y, 72, 1e-6);
    EXPECT_NEAR(q[3].y, 72, 1e-6);
    EXPECT_NEAR(q[2].x, 72 / std::sqrt(3.0), 1e-6);
    EXPECT_NEAR(q[3].x, 600 - 72 / std::sqrt(3.0), 1e-6);
    EXPECT_LT(Dist(q[2], centre), Dist(q[0], centre));
}

TEST_F(DoubleBondTest, NeighboursOnBothSidesCountTheirDoubleBonds)
{
    ZVAtom* l1 = AtomAt(-300, -520);
    ZVAtom* r1 = AtomAt(-300, 520);
    ZVAtom* l2 = AtomAt(900, -520);
    ZVAtom* r2 = AtomAt(900, 520);
    Bond(a, l1);
    Bond(a, r1);
    Bond(b, l2);
    Bond(b, r2);
    // Equal double bonds, equal bonds: left.
    EXPECT_EQ(Position(), 0);
    Bond(r1, AtomAt(-600, 1040), 2);
    EXPECT_EQ(Position(), 1);
    Bond(l1, AtomAt(-600, -1040), 2);
    Bond(l2, AtomAt(1200, -1040), 2);
    EXPECT_EQ(Position(), 0);
}

TEST_F(DoubleBondTest, AFusionBondPointsIntoTheRingWithMoreMultipleBonds)
{
    const std::shared_ptr<void> rings = InstallRingPerception();
    // Two hexagons sharing a-b: drawn atoms 0 (a), 1 (b), 2 to 5 below, 6 to 9 above.
    std::vector<ZVAtom*> atoms{a, b};
    for (const double turn : {60.0, -60.0}) {
        P at = b->GetPos();
        for (int k = 1; k < 5; ++k) {
            at = Polar(at, 600, turn * k);
            atoms.push_back(AtomAt(at.x, at.y));
        }
    }
    DerivedAtomBondTable table;
    table.bondMap.Map(bond, 0);
    std::vector<std::pair<int, int>> pairs{{0, 1}};
    for (const int first : {2, 6}) {
        const std::array<int, 6> path{1, first, first + 1, first + 2, first + 3, 0};
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            table.bondMap.Map(Bond(atoms[path[i]], atoms[path[i + 1]]), static_cast<int>(pairs.size()));
            pairs.emplace_back(path[i], path[i + 1]);
        }
    }
    // Drawn neighbours carry no double bonds: counting alone says left.
    EXPECT_EQ(Position(), 0);

    // The core molecule has a double bond in the lower ring away from the fusion atoms.
    const std::shared_ptr<vrMolecule> molecule = MakeCoreMolecule(10, pairs, {0, 3});
    services.factories->groupMolecules[bond->GetOwnGroup()] = molecule.get();
    services.factories->groupTables[bond->GetOwnGroup()] = &table;
    EXPECT_EQ(Position(), 1);

    // Equal counts: counting decides again.
    SetCoreBondDouble(*molecule, 8, true);
    EXPECT_EQ(Position(), 0);
}

TEST_F(DoubleBondTest, ShortCentredAndAlleneBonds)
{
    // Under one point between the char points: all four points at the start.
    ZVBond* tiny = Bond(AtomAt(5000, 0), AtomAt(5019, 0), 2, 0);
    tiny->Validate();
    std::array<P, 4> q;
    ComputeDoubleBondEntry(tiny, q);
    for (const P& p : q)
        EXPECT_EQ(p, P(5000, 0, 0));

    // Centred by the user with one substituent at the begin: the left line ends on its extension.
    ZVAtom* n = AtomAt(-300, -520);
    Bond(a, n);
    bond->StoreTypeAndOrder(kDoubleUserPlaced | kDoubleCentered, 2);
    q = Entry();
    EXPECT_NEAR(q[0].y, -36, 1e-9);
    EXPECT_NEAR((q[0].x - 0) * (n->GetPos().y - 0) - (q[0].y - 0) * (n->GetPos().x - 0), 0, 1e-6);
    EXPECT_NEAR(q[2].x, 0, 1e-9);

    // An allene centre centres both of its double bonds, whatever the neighbours.
    ZVAtom* c = AtomAt(1200, 0);
    ZVBond* other = Bond(b, c, 2, 0);
    bond->StoreTypeAndOrder(0, 2);
    EXPECT_TRUE(IsAllene(b));
    EXPECT_EQ(Position(), kDoubleCentered);
    other->Validate();
    EXPECT_EQ(other->GetType() & 3, kDoubleCentered);
}

// ---- clipping ----

TEST_F(GeometryTest, CrossingBondsGapTheOneBelow)
{
    ZVBond* below = Bond(AtomAt(-300, 0), AtomAt(300, 0));
    ZVBond* above = Bond(AtomAt(0, -300), AtomAt(0, 300));
    below->AddBondCrossing(above);
    const std::vector<BondPart>& pieces = PartsOf(below);
    ASSERT_EQ(pieces.size(), 2u);
    // The gap: the other's width (20) plus two margins (80) a side, so 50 from its centre line.
    std::vector<double> xs;
    for (const BondPart& piece : pieces)
        for (const P& p : piece.points)
            xs.push_back(p.x);
    EXPECT_FALSE(std::any_of(xs.begin(), xs.end(), [](double x) { return std::fabs(x) < 50 - 1e-6; }));
    EXPECT_TRUE(std::any_of(xs.begin(), xs.end(), [](double x) { return std::fabs(std::fabs(x) - 50) < 1e-6; }));
    EXPECT_EQ(PartsOf(above).size(), 1u);

    // A polygon that misses gives the part back with its centre line found on its outline.
    const BondPart before = PartsOf(above).front();
    ClipBondPolysToPoly(above, CwPoly({P(1000, 1000, 0), P(1100, 1000, 0), P(1100, 1100, 0)}));
    ASSERT_EQ(above->GetParts().size(), 1u);
    EXPECT_NEAR(Dist(above->GetParts().front().start, before.start), 0, 1e-6);
    EXPECT_NEAR(Dist(above->GetParts().front().end, before.end), 0, 1e-6);
    const qk::RectTemplate<double> was = CwPoly(before.points).GetBounds();
    const qk::RectTemplate<double> is = CwPoly(above->GetParts().front().points).GetBounds();
    EXPECT_NEAR(is.left, was.left, 1e-6);
    EXPECT_NEAR(is.right, was.right, 1e-6);
    EXPECT_NEAR(is.top, was.top, 1e-6);
    EXPECT_NEAR(is.bottom, was.bottom, 1e-6);
}

// ---- hits ----

TEST_F(GeometryTest, HitsLeaveLabelsToTheirAtoms)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVBond* bond = Bond(a, b);
    EXPECT_TRUE(bond->Near(P(300, 50, 0)));
    EXPECT_FALSE(bond->Near(P(300, 150, 0)));
    EXPECT_EQ(bond->GetSubObjectHit(P(600, 0, 0)), -1);  // unlabelled ends
    TestText& label = Label(b, "OH");
    label.bounds = {-100, 450, 100, 700};
    label.nearInBounds = true;
    bond->Invalidate();
    EXPECT_FALSE(bond->Near(P(480, 0, 0)));
    EXPECT_EQ(bond->GetSubObjectHit(bond->GetVisibleEnd()), 1);

    bond->StoreTypeAndOrder(15, 1);
    bond->SetTopology(2);
    bond->SetReactionParticipation(2);
    std::vector<std::string> lines;
    bond->GetTipStrings(lines);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Single or double bond", "Bond must not be in a ring (is in a chain only)",
                                        "Bond must be made or broken during the reaction"}));
}

// ---- neighbours ----

TEST_F(GeometryTest, LinearBondsAndCircularOrdering)
{
    struct Case {
        double degrees;
        double shortLength;
        bool linear;
    };
    // The angle at the centre; a bond 21 times shorter than the other under the tolerance (100).
    for (const Case c :
         {Case{160, 600, false}, Case{161, 600, true}, Case{90, 600 / 21.0, true}, Case{90, 600 / 19.0, false}}) {
        TestDocument other;
        Page& page2 = other.NewPage();
        ZVAtom* centre = page2.MakeZVAtom(P(0, 0, 0), nullptr, -1);
        ZVAtom* far = page2.MakeZVAtom(P(600, 0, 0), nullptr, -1);
        const P q = Polar(P(0, 0, 0), c.shortLength, c.degrees);
        ZVAtom* near = page2.MakeZVAtom(q, nullptr, -1);
        page2.MakeZVBond(centre, far, 1, 1, -1, -1, -1);
        page2.MakeZVBond(centre, near, 1, 1, -1, -1, -1);
        EXPECT_EQ(AtomHasTwoLinearBonds(centre), c.linear) << c.degrees << " " << c.shortLength;
    }

    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVBond* bond = Bond(a, b, 2, 0);
    ZVBond* up = Bond(a, AtomAt(-300, -520));
    ZVBond* down = Bond(b, AtomAt(900, 520));
    std::vector<const ZVBond*> ordering;
    ASSERT_TRUE(GetBondCircularOrdering(bond, ordering));
    ASSERT_EQ(ordering.size(), 4u);
    EXPECT_EQ(std::count(ordering.begin(), ordering.end(), nullptr), 2);
    EXPECT_TRUE(ordering[0] == up || ordering[1] == up);
    EXPECT_TRUE(ordering[2] == down || ordering[3] == down);

    // An allene centre: no ordering.
    ZVAtom* c = AtomAt(-600, 0);
    ZVBond* allene = Bond(c, a, 2, 0);
    (void)allene;
    ZVAtom* e = AtomAt(1200, 0);
    ZVAtom* f = AtomAt(1800, 0);
    ZVAtom* g = AtomAt(2400, 0);
    ZVBond* first = Bond(e, f, 2, 0);
    Bond(f, g, 2, 0);
    Bond(e, AtomAt(900, 520));
    ordering.assign(3, nullptr);
    EXPECT_FALSE(GetBondCircularOrdering(first, ordering));
    EXPECT_TRUE(ordering.empty());
}

// ---- the exchange node ----

TEST_F(GeometryTest, TheExchangeNode)
{
    const auto write = [&](const ZVBond* bond) {
        std::int32_t next = 1000;
        std::unique_ptr<ZVXObject> node = bond->WriteZVX(page.AllObjects(), next);
        return std::unique_ptr<ZVXBond>(dynamic_cast<ZVXBond*>(node.release()));
    };
    ZVAtom* five = AtomAt(0, 0);
    ZVAtom* nine = AtomAt(600, 0);
    Label(five, "NMe");
    Label(nine, "O");
    ZVBond* dative = Bond(five, nine, 1, 13, 2, -1);
    std::unique_ptr<ZVXBond> node = write(dative);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->B, nine->GetID());
    EXPECT_EQ(node->E, five->GetID());
    EXPECT_EQ(node->BeginAttach, -1);
    EXPECT_EQ(node->EndAttach, 2);
    EXPECT_EQ(services.documentIO->written.back(), dative);

    ZVBond* bond = Bond(AtomAt(0, 1000), AtomAt(600, 1000), 2, 9);
    EXPECT_EQ(write(bond)->DoublePosition, 0x102);
    bond->StoreTypeAndOrder(10, 2);
    EXPECT_EQ(write(bond)->DoublePosition, 0x100);
    EXPECT_TRUE(write(bond)->zOrder.present);

    // In an aromatic ring: a plain single bond becomes one and a half, a query order stays.
    bond->StoreTypeAndOrder(1, 1);
    services.selections->aromaticBonds = {bond};
    page.AllObjects().Invalidate();
    EXPECT_EQ(write(bond)->Order, 0x80);
    bond->StoreTypeAndOrder(15, 1);
    EXPECT_EQ(write(bond)->Order, 3);

    ZVBond* third = Bond(AtomAt(300, 800), AtomAt(300, 1200));
    ZVBond* second = Bond(AtomAt(100, 800), AtomAt(100, 1200));
    bond->AddBondCrossing(third);
    bond->AddBondCrossing(second);
    node = write(bond);
    ASSERT_TRUE(node->CrossingBonds);
    std::vector<std::int32_t> expected{third->GetID(), second->GetID()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(*node->CrossingBonds, expected);
}

}  // namespace

// ---- sequence connections ----

struct SequenceTest : GeometryTest {
    ZVAtom* Residue(double x, double y)
    {
        ZVAtom* atom = AtomAt(x, y);
        TestText& label = Label(atom, "Ala");
        label.bounds = {y - 100, x - 150, y + 100, x + 150};
        atom->StoreExternalConnectionType(kConnectionResidue);
        return atom;
    }
    // The anchors of the bond's one curve part (every third point).
    std::vector<P> Path(const ZVBond* bond)
    {
        const std::vector<BondPart>& parts = PartsOf(bond);
        std::vector<P> anchors;
        if (parts.size() == 1 && parts.front().curve == 1)
            for (std::size_t i = 1; i < parts.front().points.size(); i += 3)
                anchors.push_back(parts.front().points[i]);
        return anchors;
    }
    void ExpectPath(const ZVBond* bond, const std::vector<P>& expected)
    {
        const std::vector<P> path = Path(bond);
        ASSERT_EQ(path.size(), expected.size());
        for (std::size_t i = 0; i < path.size(); ++i)
            EXPECT_LT(Dist(path[i], expected[i]), 1e-6) << i << ": " << path[i].x << "," << path[i].y;
    }
};

TEST_F(SequenceTest, BridgedBondsBulgeOverLevelPairsAndStepOtherwise)
{
    ZVAtom* a = Residue(0, 0);
    ZVAtom* b = Residue(2000, 0);
    ZVBond* bond = Bond(a, b);
    bond->SetConnectivity(kConnectivityBridged);
    // Three margins up at the atoms, half the median bond length (the bond itself) at the top.
    ExpectPath(bond, {P(0, -120, 0), P(0, -1000, 0), P(2000, -1000, 0), P(2000, -120, 0)});

    // Steep: down from the upper atom's bounds to the lower one's through the middle height.
    b->SetRawPosition(P(600, 2000, 0));
    const double below = a->GetBounds().bottom + 40;
    const double above = b->GetBounds().top - 40;
    ExpectPath(bond, {P(0, below, 0), P(0, 1000, 0), P(600, 1000, 0), P(600, above, 0)});

    // A level pair whose begin label is turned steps as well.
    b->SetRawPosition(P(2000, 0, 0));
    static_cast<TestText*>(a->GetLabel())->rotation = 80;
    EXPECT_EQ(Path(bond).size(), 4u);
    EXPECT_NEAR(Path(bond)[1].y, 0, 1e-6);
}

TEST_F(SequenceTest, StaggeredBondsRunBetweenColumnsUnlessClose)
{
    ZVAtom* a = Residue(0, 0);
    ZVAtom* b = Residue(2000, 2000);
    // Short bonds in the same structure set the median length h to 600.
    Bond(a, Residue(0, -600));
    Bond(b, Residue(2000, 2600));
    ZVBond* bond = Bond(a, b);
    bond->SetConnectivity(kConnectivityStaggered);
    ASSERT_EQ(FragmentOf(a), FragmentOf(b));
    // From the end atom out to its left, across at mid height, into the begin atom from its right.
    const double fromX = b->GetBounds().left - 40;
    const double toX = a->GetBounds().right + 40;
    ExpectPath(bond,
               {P(fromX, 2000, 0), P(fromX - 180, 2000, 0), P(fromX - 180, 1000, 0), P(toX + 180, 1000, 0),
                P(toX + 180, 0, 0), P(toX, 0, 0)});

    // Nearly level: a plain line.
    b->SetRawPosition(P(2000, 250, 0));
    EXPECT_TRUE(Path(bond).empty());
    EXPECT_EQ(PartsOf(bond).front().curve, 0);
}

TEST_F(SequenceTest, CyclicBondsLoopUnderTheChain)
{
    ZVAtom* first = Residue(0, 0);
    ZVAtom* middle = Residue(1000, 300);
    ZVAtom* last = Residue(2000, 0);
    Bond(first, middle);
    Bond(middle, last);
    ZVBond* closing = Bond(last, first);
    closing->SetConnectivity(kConnectivityCyclic);
    // Half a bond length (both residues) out and a quarter of it below the lowest atom.
    const double bottom = middle->GetBounds().bottom + 75;
    const double left = first->GetBounds().left - 40;
    const double right = last->GetBounds().right + 40;
    ExpectPath(closing,
               {P(left, 0, 0), P(left - 300, 0, 0), P(left - 300, bottom, 0), P(right + 300, bottom, 0),
                P(right + 300, 0, 0), P(right, 0, 0)});

    // Close neighbours with nothing between them: a plain line.
    ZVBond* near = Bond(Residue(5000, 0), Residue(5500, 0));
    near->SetConnectivity(kConnectivityCyclic);
    EXPECT_TRUE(Path(near).empty());
    EXPECT_EQ(PartsOf(near).size(), 1u);
}

// ---- tags and picking ----

TEST_F(GeometryTest, QueryAndStereoTagsFollowTheBond)
{
    ZVBond* bond = Bond(AtomAt(0, 0), AtomAt(600, 0));
    bond->SetDrawSetting(kZVXProp_ShowBondQuery, ZVVariant(true));
    bond->SetDrawSetting(kZVXProp_ShowBondRxn, ZVVariant(true));
    const auto queryText = [&]() {
        bond->Invalidate();
        bond->Validate();
        const ZVObjectTag* tag = bond->GetTag("query");
        return tag ? tag->GetText() : std::string("(none)");
    };
    struct Case {
        std::int8_t type;
        std::int8_t topology;
        std::int8_t participation;
        bool showQuery;
        std::string text;
    };
    for (const Case& c : {Case{15, 2, 2, true, "ChnRxnS/D"}, Case{14, 1, 0, false, "Any"}, Case{1, 3, 6, true, "R/C"},
                          Case{17, 0, 9, true, "RxnS/A"}}) {
        bond->StoreTypeAndOrder(c.type, 1);
        bond->SetTopology(c.topology);
        bond->SetReactionParticipation(c.participation);
        bond->SetDrawSetting(kZVXProp_ShowBondQuery, ZVVariant(c.showQuery));
        EXPECT_EQ(queryText(), c.text) << int(c.type);
    }

    // Removing the tag clears topology and participation; the order's text comes back alone.
    bond->StoreTypeAndOrder(15, 1);
    bond->SetTopology(2);
    bond->SetReactionParticipation(2);
    EXPECT_EQ(queryText(), "ChnRxnS/D");
    bond->SetTag("query", nullptr, false);
    EXPECT_EQ(bond->GetTopology(), 0);
    EXPECT_EQ(queryText(), "S/D");

    // The E/Z descriptor shows in italics.
    bond->StoreTypeAndOrder(0, 2);
    bond->SetDrawSetting(kZVXProp_ShowBondStereo, ZVVariant(true));
    bond->StoreCIPStereo(3);
    bond->Invalidate();
    bond->Validate();
    const ZVObjectTag* stereo = bond->GetTag("stereo");
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->GetText(), "(Z)");  // the preference for parentheses is on by default
    ASSERT_FALSE(stereo->GetStyles().empty());
    EXPECT_EQ(stereo->GetStyles().front().face & 2, 2);
}

TEST_F(GeometryTest, TagsGoToTheFreeSideOfTheBond)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVBond* bond = Bond(a, b);
    bond->Validate();
    // Substituents below at both ends: the tag goes above.
    Bond(a, AtomAt(-300, 520));
    Bond(b, AtomAt(900, 520));
    bond->Invalidate();
    bond->Validate();
    const ZVObject::Rect r = bond->GetTagRect("x", 200, nullptr, nullptr, nullptr);
    EXPECT_LT(r.bottom, 0);
    EXPECT_NEAR((r.left + r.right) / 2, 300, 1e-6);
    // A given angle wins (0: to the right of the middle).
    double angle = 0;
    EXPECT_GT(bond->GetTagRect("x", 200, &angle, nullptr, nullptr).left, 300);
}

TEST_F(GeometryTest, PickRegionIsTheMiddleHalfWidenedByTheTolerance)
{
    const double f = page.GetScale()->scale;
    const double t = 5 * f;
    ZVBond* level = Bond(AtomAt(0, 0), AtomAt(800, 0));
    const CwPoly::Rect r = level->GetPickRegion().GetBounds();
    EXPECT_EQ(Sides(r), (std::array<double, 4>{-t, 200, t, 600}));

    // Less than four pixels across in x: centred on the shared x.
    ZVBond* steep = Bond(AtomAt(1000, 0), AtomAt(1000 + 3 * f, 800));
    const CwPoly::Rect s = steep->GetPickRegion().GetBounds();
    EXPECT_NEAR((s.left + s.right) / 2, 1000 + 1.5 * f, 1e-9);
    EXPECT_NEAR(s.right - s.left, 2 * t, 1e-9);
    EXPECT_NEAR(s.top, 200, 1e-9);
    EXPECT_NEAR(s.bottom, 600, 1e-9);
}
