// Perception before layout: fragments to clean, neighbour orders, zig-zag sides, ring double
// bonds drawn cis or trans, metal fusions, outer rings of bridged systems, ring bonds to redraw,
// and vertically desiring carbonyl atoms.

#include "sdgTestSupport.h"

#include "vrRingInfo.h"

namespace {

int CountMarked(const std::vector<bool>& marks)
{
    return static_cast<int>(std::count(marks.begin(), marks.end(), true));
}

}  // namespace

class SdgPerception : public SdgTest { };

TEST_F(SdgPerception, FragmentsToCleanAndNeighbourOrder)
{
    // Ethanol drawn, a lone sodium and a kept water: only what holds something to place counts.
    auto mol = Drawn({{6, 0, 0}, {6, 1, 0}, {8, 1.5, 0.866}, {11, 5, 5}, {8, 9, 9}}, {{0, 1}, {1, 2}});
    const vrSet atoms = Members(5, {0, 1, 2, 3});
    auto sdg = Prepared(*mol, 0, &atoms);
    EXPECT_EQ(Members(3, {0, 1}), sdg->m_fragsToClean);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), sdg->m_atomsOfFrags_W);
    EXPECT_TRUE(sdg->m_ccwOrder[4].empty());

    // Atom 1's neighbours by drawn direction: O at 60 degrees, C at 180.
    sdg->m_mode |= kPreserveZigZags;
    double angles[2] = {};
    sdg->MakeCCWorderA(1, true, angles);
    EXPECT_EQ((std::vector<int>{2, 0}), sdg->m_ccwOrder[1].ToVector());
    EXPECT_NEAR(std::numbers::pi / 3, angles[0], 1e-4);
    EXPECT_NEAR(std::numbers::pi, angles[1], 1e-9);
}

TEST_F(SdgPerception, NeighbourOrderKeepsTableOrderWithoutDrawnNeighbours)
{
    // Isobutane drawn with the methyls in reverse order round the centre; every bond to place.
    auto mol = Drawn({{6, 0, 0}, {6, 0, -1}, {6, -0.866, 0.5}, {6, 0.866, 0.5}}, {{0, 1}, {0, 2}, {0, 3}});
    auto sdg = Prepared(*mol, 0);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), sdg->m_ccwOrder[0].ToVector());  // as the connection table lists them
    sdg->MakeCCWorderA(0, false, nullptr);
    EXPECT_EQ((std::vector<int>{3, 2, 1}), sdg->m_ccwOrder[0].ToVector());  // 30, 150, 270 degrees

    // Equal directions keep the connection table's order.
    Place(*mol, {{0, 0}, {1, 0}, {1, 0}, {-1, 0}});
    sdg->MakeCCWorderA(0, false, nullptr);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), sdg->m_ccwOrder[0].ToVector());
}

TEST_F(SdgPerception, ZigZagSidesOnlyWhenPreserved)
{
    auto mol = Smiles("CCCC");
    Place(*mol, ZigZag(4));
    auto idle = Prepared(*mol, 0);
    EXPECT_EQ((std::vector<int>{-1, -1, -1, -1}), idle->m_zigZagNeighbor);
    auto kept = Prepared(*mol, kPreserveZigZags);
    EXPECT_EQ((std::vector<int>{-1, 2, 1, -1}), kept->m_zigZagNeighbor);
}

TEST_F(SdgPerception, RingDoubleBondsDrawnCisOrTrans)
{
    // Cyclooctene with a stored configuration on its double bond. Each end has one substituent,
    // a ring atom, so code 1 (first substituents on one side) is cis within the ring.
    for (int code : {1, 2}) {
        auto mol = Smiles("C1=CCCCCCC1");
        Place(*mol, Polygon(8));
        const int db = vrFindBond(*mol, 0, 1);
        ASSERT_EQ(vrBondCodes::Double, mol->GetBond(db)->GetCode());
        mol->GetBond(db)->GetFlags().SetStereoNG(code);
        mol->Modified();
        auto sdg = Prepared(*mol, 0);
        EXPECT_EQ(code == 1, sdg->m_bsRingCisDB_W.IsMem(db)) << code;
        EXPECT_EQ(code == 2, sdg->m_bsRingTransDB_W.IsMem(db)) << code;
    }
    // Without a stored code the drawn configuration is kept: an octagon draws it cis. A
    // three-membered ring is never classed.
    auto plain = Smiles("C1=CCCCCCC1");
    Place(*plain, Polygon(8));
    auto sdg = Prepared(*plain, 0);
    EXPECT_TRUE(sdg->m_bsRingCisDB_W.IsMem(vrFindBond(*plain, 0, 1)));
    EXPECT_TRUE(sdg->m_bsRingTransDB_W.IsEmpty());
    auto small = Smiles("C1=CC1");
    Place(*small, Polygon(3));
    small->GetBond(vrFindBond(*small, 0, 1))->GetFlags().SetStereoNG(1);
    small->Modified();
    auto tiny = Prepared(*small, 0);
    EXPECT_TRUE(tiny->m_bsRingCisDB_W.IsEmpty());
}

TEST_F(SdgPerception, MetalFusions)
{
    // A centre bonded to three nitrogens that close three chelate rings: every bond of the centre
    // is the only bond shared by two of the rings.
    struct Case {
        int element;
        bool fused;
    };
    for (const Case& c : {Case{30, true}, Case{11, true}, Case{14, true}, Case{6, false}}) {
        auto mol =
            Drawn({{c.element, 0, 0},
                   {7, 1, 0},
                   {7, -0.5, 0.866},
                   {7, -0.5, -0.866},
                   {6, 1, 1},
                   {6, 0, 1.5},
                   {6, -1.5, 0.5},
                   {6, -1.5, -0.5},
                   {6, 0, -1.5},
                   {6, 1, -1}},
                  {{0, 1}, {0, 2}, {0, 3}, {1, 4}, {4, 5}, {5, 2}, {2, 6}, {6, 7}, {7, 3}, {3, 8}, {8, 9}, {9, 1}});
        auto sdg = Prepared(*mol, 0);
        ASSERT_EQ(3, mol->GetRingInfo(0)->RingsOfType(vrRingInfo::kSSSR).Count());
        if (c.fused) {
            ASSERT_EQ(1u, sdg->m_metalFusions.size()) << c.element;
            EXPECT_EQ(0, sdg->m_metalFusions.begin()->first);
            EXPECT_EQ(Members(12, {0, 1, 2}), sdg->m_bsMetalFusion);
        } else {
            EXPECT_TRUE(sdg->m_metalFusions.empty()) << c.element;
            EXPECT_TRUE(sdg->m_bsMetalFusion.IsEmpty());
        }
        // A centre that is not to be placed is left out.
        const vrSet ligands = Members(10, {1, 2, 3, 4, 5, 6, 7, 8, 9});
        EXPECT_TRUE(Prepared(*mol, 0, &ligands)->m_metalFusions.empty());
    }
}

TEST_F(SdgPerception, OuterRingsOfBridgedSystems)
{
    auto naphthalene = Smiles("c1ccc2ccccc2c1");
    naphthalene->GetRingInfo(0)->GenerateCompositeRings(2, nullptr, 0, false);
    auto flat = Prepared(*naphthalene, 0);
    EXPECT_EQ(0, CountMarked(flat->m_largestBridgedRing));
    // The envelope of the two rings has ten atoms but was not perceived at build time.
    const int envelope = naphthalene->GetRingInfo(0)->CompositeRings().NextMem(-1);
    ASSERT_GE(envelope, 0);
    ASSERT_EQ(10, naphthalene->GetRingInfo(0)->GetRing(envelope).Size());
    EXPECT_FALSE(flat->IsLargestRingInBridgedSystem(envelope));

    // Rings of 9 are never candidates; 10 and 11 from the build-time list are (no bridgeheads).
    for (const auto& [smiles, candidate] : {std::pair{"C1CCCCCCCC1", false}, std::pair{"C1CCCCCCCCC1", true},
                                            std::pair{"C1CCCCCCCCCC1", true}, std::pair{"C1CCCCCCC1", false}}) {
        auto ring = Smiles(smiles);
        auto sdg = Prepared(*ring, 0);
        EXPECT_EQ(candidate, sdg->IsLargestRingInBridgedSystem(0)) << smiles;
    }

    // Norbornane: the six-membered outline around the one-atom bridge.
    auto norbornane = Smiles("C1CC2CCC1C2");
    auto bridged = Prepared(*norbornane, 0);
    const vrRingInfo& rings = *norbornane->GetRingInfo(0);
    ASSERT_EQ(2, rings.BridgeheadAtoms().Count());
    ASSERT_EQ(1, CountMarked(bridged->m_largestBridgedRing));
    const int outer =
        static_cast<int>(std::find(bridged->m_largestBridgedRing.begin(), bridged->m_largestBridgedRing.end(), true) -
                         bridged->m_largestBridgedRing.begin());
    EXPECT_EQ(6, rings.GetRing(outer).Size());
    EXPECT_FALSE(rings.GetRing(outer).atoms.IsMem(6));
}

TEST_F(SdgPerception, PartlySelectedRingsAreKeptOrRedrawnWhole)
{
    auto mol = Smiles("c1ccccc1C");
    Place(*mol, Polygon(6));
    mol->GetAtom(6)->GetPos().x = 2.0;
    const int ringBond = vrFindBond(*mol, 0, 1);
    const vrSet oneBond = Members(mol->GetNB(), {ringBond});

    auto kept = Prepared(*mol, 0, nullptr, &oneBond);
    kept->AdjustRingBondsToRedraw();
    EXPECT_TRUE(kept->m_bondsToPlace_W.IsEmpty());
    EXPECT_EQ(Members(7, {0, 1}), kept->m_atomsToPlace_W);  // atoms stay

    auto redrawn = Prepared(*mol, kSimpleRings, nullptr, &oneBond);
    redrawn->AdjustRingBondsToRedraw();
    EXPECT_EQ(mol->GetRingInfo(0)->RingBonds(), redrawn->m_bondsToPlace_W);
    EXPECT_EQ(Members(7, {0, 1, 2, 3, 4, 5}), redrawn->m_atomsToPlace_W);

    // A whole ring selected is complete and stays as it is.
    const vrSet ring = mol->GetRingInfo(0)->RingBonds();
    auto whole = Prepared(*mol, 0, nullptr, &ring);
    whole->AdjustRingBondsToRedraw();
    EXPECT_EQ(ring, whole->m_bondsToPlace_W);
}

TEST_F(SdgPerception, VerticallyDesiringCarbonylAtoms)
{
    struct Case {
        const char* smiles;
        int atom;
        bool desiring;
    };
    const Case cases[] = {
        {"CC(=O)C", 2, true},  // acetone's oxygen
        {"CS(=O)(=O)C", 2, false},  // a sulfone's oxygen
        {"C=O", 1, false},  // formaldehyde: the carbon has one neighbour
        {"CC(C)O", 3, false},  // a hydroxyl
        {"CC(=C)C", 2, false},  // a carbon
        {"CC(=N)C", 2, true},  // an imine nitrogen
        {"CP(=O)(C)C", 2, true},  // a phosphine oxide: four neighbours, not a sulfone
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        auto sdg = Prepared(*mol, 0);
        EXPECT_EQ(c.desiring, sdg->IsVerticallyDesiringCarbonylHeteroatom(c.atom)) << c.smiles;
    }
}
