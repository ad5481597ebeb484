// Congestion and overlap potentials: atom with atom, atom with bond, bond with bond, rings on
// top of one another, and their contact records.

#include "sdgTestSupport.h"

class SdgPotentials : public SdgTest {
protected:
    // A state over the molecule with a bond length of 1.
    std::unique_ptr<SDG> Scored(vrMolecule& mol)
    {
        auto sdg = Prepared(mol, 0);
        sdg->m_bndLen_F = 1.0;
        return sdg;
    }

    static vrSet All(const vrMolecule& mol)
    {
        vrSet s(mol.GetNA());
        s.Fill();
        return s;
    }

    static std::vector<vrPoint2D> Points(const vrMolecule& mol) { return Coordinates(mol); }
};

TEST_F(SdgPotentials, LoneAtomsAtOnePoint)
{
    auto mol = Drawn({{17, 2, 3}, {17, 2, 3}, {17, 9, 9}}, {});
    auto sdg = Scored(*mol);
    std::vector<OverlapPacket> packets;
    int overlaps = 0;
    EXPECT_DOUBLE_EQ(100.0, sdg->Red_Potent(All(*mol), All(*mol), overlaps, 0.5, &packets));
    EXPECT_EQ(0, overlaps);
    ASSERT_EQ(1u, packets.size());  // each pair once
    EXPECT_EQ(OverlapPacket::kAtomAtom, packets[0].type);
    EXPECT_EQ(0, packets[0].id1);
    EXPECT_EQ(1, packets[0].id2);
    EXPECT_EQ(0.0, packets[0].distSq);
    EXPECT_DOUBLE_EQ(100.0, packets[0].potent);
    EXPECT_FALSE(packets[0].intersects);

    // Different sets: the scan starts near the atom and skips the atom itself.
    const vrSet first = Members(3, {0});
    EXPECT_DOUBLE_EQ(100.0, sdg->Red_Potent(first, All(*mol), overlaps, 0.5, nullptr));
}

TEST_F(SdgPotentials, AtomAgainstBond)
{
    struct Case {
        const char* name;
        double x, y;
        double potent;
        bool recorded;
        bool intersects;
        bool tooClose;  // the single-atom form
    };
    const Case cases[] = {
        {"on the bond's interior", 1.0, 0.0, 80.0, true, true, true},
        {"beside the interior", 1.0, 0.3, 1.0 / (1.0 / 80 + 0.09), true, false, true},
        {"on the line beyond an end", 2.3, 0.0, 10.0, true, false, true},
        {"beside the line beyond an end", 2.3, 0.3, 0.0, false, false, false},
        {"beyond the cut-off", 1.0, 0.6, 0.0, false, false, false},
    };
    for (const Case& c : cases) {
        auto mol = Drawn({{6, 0, 0}, {6, 2, 0}, {17, c.x, c.y}}, {{0, 1}});
        auto sdg = Scored(*mol);
        std::vector<OverlapPacket> packets;
        int overlaps = 0;
        EXPECT_NEAR(c.potent, sdg->Red_Potent(All(*mol), All(*mol), overlaps, 0.5, &packets), 1e-9) << c.name;
        ASSERT_EQ(c.recorded ? 1u : 0u, packets.size()) << c.name;
        if (c.recorded) {
            EXPECT_EQ(OverlapPacket::kAtomBond, packets[0].type);
            EXPECT_EQ(2, packets[0].id1);
            EXPECT_EQ(0, packets[0].id2);
            EXPECT_EQ(c.intersects, packets[0].intersects) << c.name;
        }
        EXPECT_EQ(c.tooClose, sdg->Potential_AB(2, Members(1, {0}), 0.5)) << c.name;
    }
}

TEST_F(SdgPotentials, CrossingBonds)
{
    // Two separate bonds crossing at their middles.
    auto mol = Drawn({{6, 0, 0}, {6, 2, 2}, {6, 0, 2}, {6, 2, 0}}, {{0, 1}, {2, 3}});
    auto sdg = Scored(*mol);
    std::vector<OverlapPacket> packets;
    int overlaps = 0;
    EXPECT_DOUBLE_EQ(75.0, sdg->Red_Potent(All(*mol), All(*mol), overlaps, 0.5, &packets));
    EXPECT_EQ(1, overlaps);
    ASSERT_EQ(1u, packets.size());
    EXPECT_EQ(OverlapPacket::kBondBond, packets[0].type);
    EXPECT_EQ(0.0, packets[0].distSq);
    EXPECT_EQ(75.0, packets[0].potent);
    EXPECT_TRUE(packets[0].intersects);

    // Crossed near its terminal first atom, a bond adds little for its side: 75 t.
    Place(*mol, {{0, 0}, {2, 0}, {0.3, -1}, {0.3, 1}});
    overlaps = 0;
    EXPECT_NEAR(75.0 * 0.15 + 37.5, sdg->Red_Potent(All(*mol), All(*mol), overlaps, 0.5, nullptr), 1e-9);
    EXPECT_EQ(1, overlaps);
}

TEST_F(SdgPotentials, RingsOnTopOfOneAnother)
{
    // A small triangle in the middle of a hexagon, too far from its bonds for any other contact.
    auto mol = Smiles("C1CCCCC1.C1CC1");
    std::vector<vrPoint2D> points = Polygon(6);
    for (const vrPoint2D& p : Polygon(3, {}, 0.2 * std::sqrt(3.0)))
        points.push_back(p);
    Place(*mol, points);
    auto sdg = Scored(*mol);
    std::vector<OverlapPacket> packets;
    int overlaps = 0;
    EXPECT_NEAR(10000.0, sdg->Red_Potent(All(*mol), All(*mol), overlaps, 0.5, &packets), 1e-6);
    EXPECT_EQ(6, overlaps);  // the larger ring's size
    ASSERT_EQ(1u, packets.size());
    EXPECT_EQ(OverlapPacket::kAtomAtom, packets[0].type);
    EXPECT_EQ(0, packets[0].id1);
    EXPECT_EQ(6, packets[0].id2);
    EXPECT_NE(packets[0].rblock1, packets[0].rblock2);
    EXPECT_EQ(0.0, packets[0].distSq);
    EXPECT_TRUE(packets[0].intersects);

    // Not while the fragment is still being placed.
    sdg->m_atomsToPlace_F = Members(9, {0});
    overlaps = 0;
    EXPECT_EQ(0.0, sdg->Red_Potent(All(*mol), All(*mol), overlaps, 0.5, nullptr));
    EXPECT_EQ(0, overlaps);
}

TEST_F(SdgPotentials, SpiroJoinedRingsDoNotCountAgainstEachOther)
{
    // Spiro[2.5]octane with the triangle drawn round the hexagon's centre.
    auto mol = Smiles("C1CCC2(CC1)CC2");
    std::vector<vrPoint2D> points(8);
    const std::vector<vrPoint2D> hexagon = Polygon(6);
    const int sixRing[] = {0, 1, 2, 3, 4, 5};
    for (int k = 0; k < 6; ++k)
        points[static_cast<size_t>(sixRing[k])] = hexagon[static_cast<size_t>(k)];
    const vrPoint2D spiro = points[3];
    points[6] = vrPoint2D(-spiro.x / 2 - spiro.y / 2, -spiro.y / 2 + spiro.x / 2);
    points[7] = vrPoint2D(-spiro.x / 2 + spiro.y / 2, -spiro.y / 2 - spiro.x / 2);
    Place(*mol, points);
    auto sdg = Scored(*mol);
    ASSERT_EQ(2, mol->GetRingInfo(0)->GetNumRBlocks());
    std::vector<OverlapPacket> packets;
    int overlaps = 0;
    sdg->Red_Potent(All(*mol), All(*mol), overlaps, 0.5, &packets);
    for (const OverlapPacket& p : packets)
        EXPECT_LT(p.potent, 1000.0) << p.type << " " << p.id1 << " " << p.id2;
}

TEST_F(SdgPotentials, BondMeetingItself)
{
    // Two bond sets sharing a bond, one point array: the shared bond is an adjacent pair with no
    // angle between its sides.
    auto mol = Drawn({{6, 0, 0}, {6, 1, 0}, {6, 10, 0}, {6, 11, 0}}, {{0, 1}, {2, 3}});
    auto sdg = Scored(*mol);
    const auto pts = Points(*mol);
    int overlaps = 0;
    EXPECT_DOUBLE_EQ(750.0,
                     sdg->Potential_BB(Members(2, {0}), pts, Members(2, {0, 1}), pts, 0.5, overlaps, nullptr, false));
    EXPECT_EQ(0, overlaps);

    // A ring bond is spared unless the test is strict.
    auto ring = Smiles("C1CC1");
    Place(*ring, Polygon(3));
    auto ringState = Scored(*ring);
    const auto ringPts = Points(*ring);
    const vrSet one = Members(3, {0});
    const vrSet two = Members(3, {0, 1});
    EXPECT_EQ(0.0, ringState->Potential_BB(one, ringPts, two, ringPts, 0.5, overlaps, nullptr, false));
    EXPECT_DOUBLE_EQ(750.0, ringState->Potential_BB(one, ringPts, two, ringPts, 0.5, overlaps, nullptr, true));
}

TEST_F(SdgPotentials, NarrowAngleBetweenBondsOfOneAtom)
{
    // Two chain bonds at one atom, 10 degrees apart: 1 / ((10/40)^2 + 1/75).
    const double t = 10.0 * std::numbers::pi / 180.0;
    auto mol = Drawn({{6, 0, 0}, {6, 1, 0}, {6, std::cos(t), std::sin(t)}}, {{0, 1}, {0, 2}});
    auto sdg = Scored(*mol);
    const auto pts = Points(*mol);
    int overlaps = 0;
    const vrSet bonds = Members(2, {0, 1});
    EXPECT_NEAR(1.0 / (0.0625 + 1.0 / 75.0), sdg->Potential_BB(bonds, pts, bonds, pts, 0.5, overlaps, nullptr, false),
                1e-9);
    // Below 2 degrees ten times as much.
    const double u = 1.0 * std::numbers::pi / 180.0;
    Place(*mol, {{0, 0}, {1, 0}, {std::cos(u), std::sin(u)}});
    EXPECT_NEAR(10.0 / (1.0 / 1600.0 + 1.0 / 75.0),
                sdg->Potential_BB(bonds, Points(*mol), bonds, Points(*mol), 0.5, overlaps, nullptr, false), 1e-9);
}

TEST_F(SdgPotentials, NearBondsOfOneRingBlockOnlyWhenStrict)
{
    // A flattened four-membered ring: two opposite bonds 0.2 apart.
    auto mol = Smiles("C1CCC1");
    Place(*mol, {{0, 0}, {1, 0}, {1, 0.2}, {0, 0.2}});
    auto sdg = Scored(*mol);
    const auto pts = Points(*mol);
    const vrSet opposite = Members(4, {vrFindBond(*mol, 0, 1), vrFindBond(*mol, 2, 3)});
    int overlaps = 0;
    EXPECT_EQ(0.0, sdg->Potential_BB(opposite, pts, opposite, pts, 0.5, overlaps, nullptr, false));
    std::vector<OverlapPacket> packets;
    EXPECT_NEAR(1.0 / (1.0 / 100 + 0.04),
                sdg->Potential_BB(opposite, pts, opposite, pts, 0.5, overlaps, &packets, true), 1e-9);
    ASSERT_EQ(1u, packets.size());
    EXPECT_EQ(OverlapPacket::kAtomAtom, packets[0].type);
    EXPECT_FALSE(packets[0].intersects);
}

TEST_F(SdgPotentials, CongestionOfAPoint)
{
    // Propane; the middle atom's neighbours are unplaced and it ranks 3.
    auto mol = Drawn({{6, 0, 0}, {6, 1, 0}, {6, 2, 0}}, {{0, 1}, {1, 2}});
    auto sdg = Scored(*mol);
    sdg->m_asFrag_F = Members(3, {0, 1, 2});
    sdg->m_atomPriority = {0, 3, 0};
    const vrSet middle = Members(3, {1});
    // Near (r = 1 within f = 2): weight 1 + 2 * 3 / 3.
    EXPECT_DOUBLE_EQ(3.0 / 101.0, sdg->RedCongest(vrPoint2D(1, 1), middle, 2.0));
    // Beyond f only the plain weight; every atom counts.
    EXPECT_DOUBLE_EQ(1.0 / 101.0, sdg->RedCongest(vrPoint2D(1, 1), middle, 0.5));
    sdg->m_asAlreadyPlaced_F = Members(3, {0, 2});
    EXPECT_DOUBLE_EQ(1.0 / 101.0, sdg->RedCongest(vrPoint2D(1, 1), middle, 2.0));
    EXPECT_DOUBLE_EQ(1.0 / 102.0 + 1.0 / 101.0 + 1.0 / 102.0,
                     sdg->RedCongest(vrPoint2D(1, 1), Members(3, {0, 1, 2}), 0.5));
}

namespace {

// A crowded chain of n carbons: every atom a little off a spiral of slowly growing radius, so
// that bonds cross, touch and pass near one another, with one bond drawn very long across the
// others.
std::unique_ptr<vrMolecule> CrowdedChain(int n)
{
    auto mol = std::make_unique<vrMolecule>();
    for (int a = 0; a < n; ++a) {
        const double turn = 0.9 * a;
        const double r = 0.4 + 0.05 * a;
        mol->AddAtom(vrMolecule::MakeAtom(6, r * std::cos(turn) + 0.13 * (a % 3), r * std::sin(turn), 0.0));
    }
    for (int a = 0; a + 1 < n; ++a)
        mol->AddBond(vrMolecule::MakeBond(a, a + 1, vrBondCodes::Single));
    mol->GetAtom(n / 2)->GetPos().x += 40.0;
    mol->Modified();
    return mol;
}

}  // namespace

TEST_F(SdgPotentials, PlacedBondGridAnswersAsTheFullCheck)
{
    // A straight chain of 400 atoms whose last 100 come back along the 100 before them, 0.3
    // away: those 200 lie on bonds of the other row, the first 200 on none.
    constexpr int n = 400;
    auto mol = std::make_unique<vrMolecule>();
    for (int a = 0; a < n; ++a)
        mol->AddAtom(a < 300 ? vrMolecule::MakeAtom(6, a, 0.0, 0.0) : vrMolecule::MakeAtom(6, 598.5 - a, 0.3, 0.0));
    for (int a = 0; a + 1 < n; ++a)
        mol->AddBond(vrMolecule::MakeBond(a, a + 1, vrBondCodes::Single));
    mol->Modified();
    auto sdg = Scored(*mol);
    sdg->m_bsAlreadyPlaced_F.EmptyAndResize(mol->GetNB());
    const auto agree = [&](const char* when) {
        int near = 0;
        for (int a = 0; a < n; ++a) {
            const bool full = sdg->Potential_AB(a, sdg->m_bsAlreadyPlaced_F, 0.5);
            near += full;
            EXPECT_EQ(full, sdg->PlacedBondNear(a, 0.5)) << when << ", atom " << a;
        }
        return near;
    };
    // Bonds placed one by one (the grid, from a few hundred on, takes each new one).
    for (int b = 0; b < mol->GetNB(); ++b) {
        sdg->m_bsAlreadyPlaced_F.SetMem(b);
        if (b % 23 == 0)
            agree("growing");
    }
    EXPECT_GT(agree("all placed"), 190);
    // Two atoms moved under the lonely part of the chain: their bonds now lie along atoms the
    // grid holds them far from, until it is forgotten and built again.
    mol->GetAtom(30)->GetPos() = vrPoint3D(50.5, 0.2, 0.0);
    mol->GetAtom(31)->GetPos() = vrPoint3D(51.5, 0.2, 0.0);
    sdg->ForgetPlacedBondGrid();
    EXPECT_GT(agree("after a move"), 210);
    // A bond leaves the placed set: the grid is built again without it.
    sdg->m_bsAlreadyPlaced_F.SetMem(320, false);
    agree("bond removed");
    // A coordinate beyond every cell: all bonds are looked at.
    mol->GetAtom(3)->GetPos().x = 1e300;
    sdg->ForgetPlacedBondGrid();
    agree("far coordinate");
}

TEST_F(SdgPotentials, SweptBondPairsSumAsThePlainLoop)
{
    // One set of many bonds against itself in one drawing goes through the sweep; the same
    // points in a second list go through the plain loop. Sum, count and records are the same
    // to the last bit.
    auto mol = CrowdedChain(150);
    auto sdg = Scored(*mol);
    vrSet bonds(mol->GetNB());
    bonds.Fill(mol->GetNB());
    for (const bool strict : {false, true}) {
        const auto pts = Points(*mol);
        const auto copy = pts;
        int sweptCount = 0;
        int plainCount = 0;
        std::vector<OverlapPacket> swept;
        std::vector<OverlapPacket> plain;
        const double sweptSum = sdg->Potential_BB(bonds, pts, bonds, pts, 0.5, sweptCount, &swept, strict);
        const double plainSum = sdg->Potential_BB(bonds, pts, bonds, copy, 0.5, plainCount, &plain, strict);
        EXPECT_GT(plainCount + static_cast<int>(plain.size()), 10);
        EXPECT_EQ(plainSum, sweptSum);
        EXPECT_EQ(plainCount, sweptCount);
        ASSERT_EQ(plain.size(), swept.size());
        for (size_t k = 0; k < plain.size(); ++k) {
            EXPECT_EQ(plain[k].type, swept[k].type);
            EXPECT_EQ(plain[k].id1, swept[k].id1);
            EXPECT_EQ(plain[k].id2, swept[k].id2);
            EXPECT_EQ(plain[k].potent, swept[k].potent);
        }
    }
}
