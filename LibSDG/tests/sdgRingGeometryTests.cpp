// Ring geometry: regular and open polygons, the free sectors of kept rings (also concave and
// self-crossing drawings), the gaps round an atom, and the frames of kept parts.

#include "sdgRingSupport.h"

#include "sdgRingGeometry.h"

using namespace sdgrings;

namespace {

constexpr double kRingPi = std::numbers::pi;

double SectorSize(const vrSector& s) { return s.Size(vrSector::kCounterclockwise); }

double SectorBisector(const vrSector& s)
{
    return vrSector::Bisector(s.Start().Value(), s.End().Value(), vrSector::kCounterclockwise);
}

double DirectionOf(const vrPoint2D& from, const vrPoint2D& to) { return std::atan2(to.y - from.y, to.x - from.x); }

// The free sectors CfsRing gives a ring of the molecule (indexed by atom), with its sets.
struct RingSectors {
    std::vector<vrSector> sectors;
    std::vector<int> order;
    vrSet concave;
    vrSet convex;
    vrSet boundaryBonds;
};

RingSectors SectorsOf(SDG& sdg, int ring, int mode)
{
    RingSectors out;
    out.sectors.resize(static_cast<size_t>(sdg.m_nAtoms));
    out.order.resize(static_cast<size_t>(sdg.m_ringInfo->GetRing(ring).Size()));
    sdg.CfsRing(mode, ring, qk::CW_CounterClockwise, out.order.data(), out.sectors.data(), out.concave, out.convex,
                out.boundaryBonds);
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Polygons

TEST_F(SdgRings, PerfectPolygonThroughTwoPoints)
{
    const double d = 1.4;
    auto mol = Smiles("C1CCCCC1");
    auto sdg = Prepared(*mol, kN2S);
    for (qk::CW_Sense sense : {qk::CW_CounterClockwise, qk::CW_Clockwise}) {
        SCOPED_TRACE(sense);
        std::vector<vrPoint2D> points(6);
        std::vector<vrSector> sectors(6);
        sdg->RD_PerfectPolygon(0, vrPoint2D(0, 0), vrPoint2D(0, d), points, sense, sectors.data());
        const vrPoint2D centre(sense == qk::CW_CounterClockwise ? -0.8660254037844386 * d : 0.8660254037844386 * d,
                               0.5 * d);
        EXPECT_EQ(points[0], vrPoint2D(0, 0));
        EXPECT_EQ(points[1], vrPoint2D(0, d));
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_NEAR(std::hypot(points[i].x - centre.x, points[i].y - centre.y), d, 1e-12) << i;
            EXPECT_NEAR(std::hypot(points[(i + 1) % 6].x - points[i].x, points[(i + 1) % 6].y - points[i].y), d, 1e-12);
            EXPECT_NEAR(SectorSize(sectors[i]), 240.0 * kDeg, 1e-12) << i;
            // Centred on the outward radius.
            EXPECT_NEAR(std::cos(SectorBisector(sectors[i]) - DirectionOf(centre, points[i])), 1.0, 1e-12) << i;
        }
    }
}

// A lone ring starts from the origin: an even ring upwards, an odd one to the right.
TEST_F(SdgRings, SimpleCoreStartsAtTheOrigin)
{
    const struct {
        const char* smiles;
        vrPoint2D second;
    } cases[] = {{"c1ccccc1", {0.0, 1.4}}, {"C1CCCC1", {1.4, 0.0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smiles);
        auto mol = Smiles(c.smiles);
        auto sdg = Cleaned(*mol, kN2S);
        ASSERT_EQ(sdg->m_globs.m_packets.size(), 1u);
        const std::vector<vrPoint2D>& points = sdg->m_globs.m_packets[0].m_points;
        int first = -1;
        int second = -1;
        for (size_t k = 0; k < points.size(); ++k) {
            if (std::hypot(points[k].x, points[k].y) < 1e-12)
                first = static_cast<int>(k);
            if (std::hypot(points[k].x - c.second.x, points[k].y - c.second.y) < 1e-12)
                second = static_cast<int>(k);
        }
        ASSERT_TRUE(first >= 0 && second >= 0);
        // The two are bonded (atoms are listed in ascending order, as in the glob).
        const vrSet& atoms = sdg->m_globs.m_packets[0].m_asAtoms;
        std::vector<int> index;
        vrSetToVector(atoms, index);
        EXPECT_GE(mol->GetAdjInfo()->FindBond(index[static_cast<size_t>(first)], index[static_cast<size_t>(second)]),
                  0);
    }
}

TEST_F(SdgRings, OpenPolygonBetweenTwoPlacedAtoms)
{
    auto mol = Smiles("C1CCCCC1");
    auto sdg = Prepared(*mol, kN2S);
    sdg->m_bndLen_F = 1.4;
    const double d = 1.4;
    {
        // Three atoms: only the one atom one bond from p1.
        std::vector<vrPoint2D> points(3);
        ASSERT_TRUE(
            sdg->RD_OpenPolygon({0, 0}, {d, 0}, 3, d, qk::CW_CounterClockwise, points, nullptr, nullptr, -1, 3, -1, 0));
        EXPECT_NEAR(std::hypot(points[2].x - d, points[2].y), d, 1e-12);
    }
    {
        // The rest of a hexagon between two atoms two bonds apart: equal bonds with equal turns
        // on one arc, on the left of p0 -> p1, closing at p0 within the solver's tolerance.
        const vrPoint2D p1(std::sqrt(3.0) * d, 0.0);
        std::vector<vrPoint2D> points(5);
        double turn = 0.0;
        ASSERT_TRUE(
            sdg->RD_OpenPolygon({0, 0}, p1, 5, d, qk::CW_CounterClockwise, points, &turn, nullptr, -1, 5, -1, 0));
        EXPECT_NEAR(turn, 60.0 * kDeg, 1.0 * kDeg);
        for (size_t k = 1; k + 1 < points.size(); ++k)
            EXPECT_NEAR(std::hypot(points[k + 1].x - points[k].x, points[k + 1].y - points[k].y), d, 1e-12) << k;
        EXPECT_NEAR(std::hypot(points[4].x, points[4].y), d, 0.02 * d);
        for (size_t k = 2; k < points.size(); ++k)
            EXPECT_GT(points[k].y, 0.0) << k;
        // Equal turns: every interior atom at the same angle.
        for (size_t k = 2; k + 1 < points.size(); ++k) {
            const double a =
                vrSector::Separation(DirectionOf(points[k], points[k - 1]), DirectionOf(points[k], points[k + 1]));
            EXPECT_NEAR(a, kRingPi - turn, 1e-9) << k;
        }
    }
    {
        // Nearly straight across: the bonds are lengthened (1.2 times) until the chain bends.
        std::vector<vrPoint2D> points(4);
        ASSERT_TRUE(sdg->RD_OpenPolygon({0, 0}, {2.999, 0}, 4, 1.0, qk::CW_CounterClockwise, points, nullptr, nullptr,
                                        -1, 4, -1, 0));
        EXPECT_NEAR(std::hypot(points[2].x - 2.999, points[2].y), 1.2, 1e-12);
        EXPECT_NEAR(std::hypot(points[3].x - points[2].x, points[3].y - points[2].y), 1.2, 1e-12);
    }
}

// ---------------------------------------------------------------------------------------------
// Free sectors of kept rings

TEST_F(SdgRings, RegularRingHasItsSectorsOutside)
{
    auto mol = Smiles("C1CCCCC1");
    Place(*mol, Polygon(6, {1, 2}, 1.4, 0.3));
    auto sdg = Prepared(*mol, kTidy);
    sdg->m_bndLen_F = 1.4;
    const RingSectors s = SectorsOf(*sdg, 0, 2);
    EXPECT_TRUE(s.concave.IsEmpty());
    EXPECT_TRUE(s.boundaryBonds.IsEmpty());
    for (int a = 0; a < 6; ++a) {
        EXPECT_NEAR(SectorSize(s.sectors[static_cast<size_t>(a)]), 240.0 * kDeg, 1e-9) << a;
        EXPECT_NEAR(std::cos(SectorBisector(s.sectors[static_cast<size_t>(a)]) - DirectionOf({1, 2}, At(*mol, a))), 1.0,
                    1e-9)
            << a;
    }
}

TEST_F(SdgRings, DentedRingHasOneConcaveAtom)
{
    auto mol = Smiles("C1CCCCC1");
    std::vector<vrPoint2D> points = Polygon(6, {}, 1.4);
    points[2] = vrPoint2D(0.3 * points[2].x, 0.3 * points[2].y);
    Place(*mol, points);
    auto sdg = Prepared(*mol, kTidy);
    sdg->m_bndLen_F = 1.4;
    const RingSectors s = SectorsOf(*sdg, 0, 2);
    EXPECT_EQ(s.concave, Members(6, {2}));
    const vrAdj& adj = *mol->GetAdjInfo();
    EXPECT_EQ(s.boundaryBonds, Members(mol->GetNB(), {adj.FindBond(1, 2), adj.FindBond(2, 3)}));
    // The dent's outside sector is narrow and opens away from the centre.
    EXPECT_LT(SectorSize(s.sectors[2]), kRingPi);
    EXPECT_GT(std::cos(SectorBisector(s.sectors[2]) - DirectionOf({0, 0}, points[2])), 0.9);
    for (int a : {0, 1, 3, 4, 5})
        EXPECT_GT(SectorSize(s.sectors[static_cast<size_t>(a)]), kRingPi) << a;
}

// A ring drawn as a figure eight (two of its bonds cross): each lobe's atoms get the sector on
// the outside of their own lobe only when the crossings are corrected.
TEST_F(SdgRings, FigureEightRingChangesSidesBetweenTheCrossings)
{
    auto mol = Smiles("C1CCCCC1");
    const std::vector<vrPoint2D> points = {{0, 1}, {-1, 0}, {0, -1}, {2, 1}, {3, 0}, {2, -1}};
    Place(*mol, points);
    auto sdg = Prepared(*mol, kTidy);
    sdg->m_bndLen_F = 1.4;
    const RingSectors plain = SectorsOf(*sdg, 0, 0);
    const RingSectors corrected = SectorsOf(*sdg, 0, 2);
    const vrPoint2D lobe[2] = {{-1.0 / 3.0, 0.0}, {7.0 / 3.0, 0.0}};
    int changed = 0;
    for (int a = 0; a < 6; ++a) {
        const size_t ai = static_cast<size_t>(a);
        const vrPoint2D centre = lobe[a < 3 ? 0 : 1];
        EXPECT_GT(std::cos(SectorBisector(corrected.sectors[ai]) - DirectionOf(centre, points[ai])), 0.0) << a;
        if (!(plain.sectors[ai] == corrected.sectors[ai])) {
            ++changed;
            EXPECT_TRUE(plain.sectors[ai].IsComplementOf(corrected.sectors[ai])) << a;
            EXPECT_NE(plain.concave.IsMem(a), corrected.concave.IsMem(a)) << a;
        }
    }
    EXPECT_EQ(changed, 3);
}

// Atoms drawn on top of one another give defined sectors; a zero-size sector counts as convex.
TEST_F(SdgRings, CoincidentRingAtomsGiveDefinedSectors)
{
    auto mol = Smiles("C1CCCCC1");
    std::vector<vrPoint2D> points = Polygon(6, {}, 1.4);
    points[1] = points[0];
    points[3] = points[2] = points[4];
    Place(*mol, points);
    auto sdg = Prepared(*mol, kTidy);
    sdg->m_bndLen_F = 1.4;
    const RingSectors s = SectorsOf(*sdg, 0, 2);
    for (int a = 0; a < 6; ++a) {
        EXPECT_TRUE(std::isfinite(s.sectors[static_cast<size_t>(a)].Start().Value())) << a;
        EXPECT_TRUE(std::isfinite(s.sectors[static_cast<size_t>(a)].End().Value())) << a;
        EXPECT_TRUE(s.concave.IsMem(a) != s.convex.IsMem(a)) << a;
    }
    int count = 0;
    std::vector<vrSector> sectors;
    sdg->CCWNeighbs(3, count, nullptr, &sectors);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(sectors.empty());
}

// Reversing a walk keeps each flag with its atom, so every atom's sector becomes the other side.
TEST_F(SdgRings, ReversedWalkTakesTheOtherSides)
{
    auto mol = Smiles("C1CCCCC1");
    Place(*mol, Polygon(6, {}, 1.4));
    Transit_CFS walk(*mol, 0, qk::CW_CounterClockwise);
    walk.m_cfsSwapped[1] = true;
    std::vector<vrSector> before(6);
    for (int i = 0; i < 6; ++i)
        before[static_cast<size_t>(walk.GetItems()[static_cast<size_t>(i)])] = walk.CFS_ByIndex(i);
    walk.ReverseSense();
    for (int i = 0; i < 6; ++i) {
        const int a = walk.GetItems()[static_cast<size_t>(i)];
        EXPECT_TRUE(walk.CFS_ByIndex(i).IsComplementOf(before[static_cast<size_t>(a)])) << a;
    }
}

// ---------------------------------------------------------------------------------------------
// Gaps round an atom

TEST_F(SdgRings, GapsRoundAnAtom)
{
    // Neopentane-like centre with neighbours at 0, 120 and 240 degrees.
    auto mol = Drawn({{6, 0, 0},
                      {6, 1.4, 0},
                      {6, 1.4 * std::cos(2 * kRingPi / 3), 1.4 * std::sin(2 * kRingPi / 3)},
                      {6, 1.4 * std::cos(4 * kRingPi / 3), 1.4 * std::sin(4 * kRingPi / 3)}},
                     {{0, 1}, {0, 2}, {0, 3}});
    auto sdg = Prepared(*mol, kTidy);
    sdg->m_bndLen_F = 1.4;
    int count = 0;
    std::vector<vrSector> sectors;
    sdg->CCWNeighbs(0, count, nullptr, &sectors);
    ASSERT_EQ(count, 3);
    EXPECT_NEAR(SectorBisector(sectors[0]), kRingPi, 1e-9);

    // One neighbour: a full turn from its direction.
    const vrSet only = Members(4, {0, 2});
    sdg->CCWNeighbs(0, count, &only, &sectors);
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(sectors[0].Start().Value(), 2 * kRingPi / 3, 1e-12);
    EXPECT_NEAR(SectorSize(sectors[0]), 2 * kRingPi, 1e-12);

    // Neighbours within a fiftieth of a bond length do not count.
    for (int a = 1; a <= 3; ++a) {
        vrPoint3D& p = mol->GetAtom(a)->GetPos();
        p.x *= 0.01;
        p.y *= 0.01;
    }
    sdg->CCWNeighbs(0, count, nullptr, &sectors);
    EXPECT_EQ(count, 0);
}

// Sizes within 5 degrees count as equal, and then a sector along an axis goes first.
TEST_F(SdgRings, GapsWithin5DegreesAreEqual)
{
    auto mol = Smiles("C");
    const SectorCompare before(*mol, 5.0 * kDeg, nullptr, 0);
    const vrSector upright(40.0 * kDeg, 140.0 * kDeg);  // 100 degrees, bisector 90
    const vrSector slanted104(vrAngle::Normalize(-7.0 * kDeg), 97.0 * kDeg);  // 104 degrees, bisector 45
    const vrSector slanted106(vrAngle::Normalize(-8.0 * kDeg), 98.0 * kDeg);  // 106 degrees
    EXPECT_TRUE(before(upright, slanted104));
    EXPECT_FALSE(before(slanted104, upright));
    EXPECT_TRUE(before(slanted106, upright));
    EXPECT_FALSE(before(upright, slanted106));
    EXPECT_FALSE(before(upright, upright));
}

// ---------------------------------------------------------------------------------------------
// Frames of kept parts

TEST_F(SdgRings, FramesOfKeptParts)
{
    // Toluene as drawn: the methyl's ring atom takes one of the two gaps beside the methyl; the
    // other ring atoms keep the outside of the ring.
    {
        auto mol = Smiles("Cc1ccccc1");
        SDG_CleanUp(mol.get(), kN2S, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr);
        auto sdg = Prepared(*mol, kTidy);
        sdg->m_bndLen_F = 1.4;
        vrSet atoms(7);
        atoms.Fill();
        vrSet bonds(7);
        bonds.Fill();
        sdg->DefaultFrozenCFS(atoms, bonds, -1);
        const vrSector& ipso = sdg->m_cfsV[1];
        EXPECT_NEAR(SectorSize(ipso), 120.0 * kDeg, 1e-9);
        const double methyl = Direction(*mol, 1, 0);
        EXPECT_TRUE(std::fabs(std::sin(ipso.Start().Value() - methyl)) < 1e-9 ||
                    std::fabs(std::sin(ipso.End().Value() - methyl)) < 1e-9);
        for (int a = 2; a <= 6; ++a) {
            EXPECT_TRUE(sdg->m_cfsVDefined[static_cast<size_t>(a)]);
            EXPECT_NEAR(SectorSize(sdg->m_cfsV[static_cast<size_t>(a)]), 240.0 * kDeg, 1e-9) << a;
        }
        // An atom with no neighbour among the atoms: a defined empty sector.
        sdg->DefaultFrozenCFS(Members(7, {0}), vrSet(7), -1);
        EXPECT_TRUE(sdg->m_cfsVDefined[0]);
        EXPECT_EQ(sdg->m_cfsV[0].Start().Value(), 0.0);
        EXPECT_EQ(sdg->m_cfsV[0].End().Value(), 0.0);
    }
    // Naphthalene as drawn: a fusion atom keeps the overlap of both rings' outsides, which opens
    // away from the other fusion atom.
    {
        auto mol = Smiles("c1ccc2ccccc2c1");
        SDG_CleanUp(mol.get(), kN2S, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr);
        auto sdg = Prepared(*mol, kTidy);
        sdg->m_bndLen_F = 1.4;
        vrSet atoms(10);
        atoms.Fill();
        vrSet bonds(11);
        bonds.Fill();
        sdg->DefaultFrozenCFS(atoms, bonds, -1);
        const vrBond* fusion = mol->GetBond(mol->GetRingInfo(0)->FusionBonds().NextMem(-1));
        for (const auto& [a, b] :
             {std::pair{fusion->GetAtom1(), fusion->GetAtom2()}, std::pair{fusion->GetAtom2(), fusion->GetAtom1()}}) {
            const vrSector& s = sdg->m_cfsV[static_cast<size_t>(a)];
            EXPECT_NEAR(SectorSize(s), 120.0 * kDeg, 1e-9) << a;
            EXPECT_NEAR(std::cos(SectorBisector(s) - Direction(*mol, b, a)), 1.0, 1e-9) << a;
        }
    }
}
