// The layout state: what it places, how it rewrites the mode, the bond length it settles on and
// what it reads from and writes to the style record.

#include "sdgTestSupport.h"

#include "vrGeometry.h"

class SdgState : public SdgTest {
protected:
    std::unique_ptr<SDG> State(vrMolecule& mol, unsigned mode, const vrSet* atoms = nullptr,
                               const vrSet* bonds = nullptr, double bondLength = 0.0)
    {
        mol.GetStereo();
        return std::make_unique<SDG>(mol, mode, atoms, bonds, bondLength, &m_unlimited);
    }

    // Propane with bonds of length 1 and 2.
    static std::unique_ptr<vrMolecule> Propane() { return Drawn({{6, 0, 0}, {6, 1, 0}, {6, 1, 2}}, {{0, 1}, {1, 2}}); }
};

TEST_F(SdgState, ModeRewrite)
{
    auto noCoordinates = Smiles("CCO");
    auto drawn = Propane();
    auto withZ = Propane();
    withZ->GetAtom(2)->GetPos().z = 0.5;
    withZ->OnChangeCoords();

    struct Case {
        const char* name;
        vrMolecule* mol;
        unsigned mode;
        unsigned expected;
    };
    const Case cases[] = {
        {"no coordinates: de novo", noCoordinates.get(), 0, 0x602873},
        {"no coordinates, kAeF", noCoordinates.get(), kAeF | kPreserveZigZags, 0x602873},
        {"drawn, kAeF dropped", drawn.get(), kAeF | kCleanup, kCleanup},
        {"complex rings imply simple", drawn.get(), kComplexRings, kComplexRings | kSimpleRings},
        {"z coordinates redesign rings", withZ.get(), 0, kSimpleRings | kComplexRings},
        {"no chains, no chain style", drawn.get(), kIgnoreChains | kPreserveChainStyle, kIgnoreChains},
        {"stereo ignored implies coordinates ignored", drawn.get(), kIgnoreCoordinatesIncludingStereo, 0x202873},
        {"collapse to a point", drawn.get(), kCollapseToPoint | kTidy, 0x302871},
    };
    for (const Case& c : cases) {
        auto sdg = State(*c.mol, c.mode);
        EXPECT_EQ(c.expected, sdg->m_mode) << c.name << ": " << SDG_ModeToText(sdg->m_mode);
        EXPECT_EQ((c.expected & kIgnoreCoordinates) != 0, sdg->mf_ignoreCoords) << c.name;
    }
    // The collapse put every atom to place at the origin.
    for (int a = 0; a < drawn->GetNA(); ++a) {
        EXPECT_EQ(0.0, drawn->GetAtom(a)->GetPos().x);
        EXPECT_EQ(0.0, drawn->GetAtom(a)->GetPos().y);
    }
}

TEST_F(SdgState, SetsToPlace)
{
    auto mol = Smiles("CCC(C)O");  // 0-1, 1-2, 2-3, 2-4
    const int na = mol->GetNA();
    const int nb = mol->GetNB();
    const vrSet atoms = Members(na, {1, 2, 3});
    const vrSet noBonds(nb);
    const vrSet someBonds = Members(nb, {0});

    for (const vrSet* bonds : {static_cast<const vrSet*>(nullptr), &noBonds}) {
        auto sdg = State(*mol, 0, &atoms, bonds);
        EXPECT_EQ(atoms, sdg->m_atomsToPlace_W);
        EXPECT_EQ(Members(nb, {1, 2}), sdg->m_bondsToPlace_W);
        EXPECT_EQ(Members(na, {0, 4}), sdg->m_asFrozenOrig_W);
    }
    auto bondsOnly = State(*mol, 0, nullptr, &someBonds);
    EXPECT_EQ(Members(na, {0, 1}), bondsOnly->m_atomsToPlace_W);
    EXPECT_TRUE(bondsOnly->m_asFrozenOrig_W.IsEmpty());
    auto both = State(*mol, 0, &atoms, &someBonds);
    EXPECT_EQ(atoms, both->m_atomsToPlace_W);
    EXPECT_EQ(someBonds, both->m_bondsToPlace_W);
    auto all = State(*mol, 0);
    EXPECT_EQ(na, all->m_atomsToPlace_W.Count());
    EXPECT_EQ(nb, all->m_bondsToPlace_W.Count());

    // Indices beyond the molecule are not placed.
    const vrSet beyond = Members(na + 10, {1, na + 3});
    auto clipped = State(*mol, 0, &beyond);
    EXPECT_EQ(Members(na, {1}), clipped->m_atomsToPlace_W);
}

TEST_F(SdgState, BondLengthFromTheDrawing)
{
    auto propane = Propane();
    const double separation = vrGetAverageAtomSeparation(*propane, nullptr, k2Dimensions);
    EXPECT_DOUBLE_EQ(1.5, separation);
    EXPECT_DOUBLE_EQ(separation, State(*propane, 0)->m_bndLen_W);  // every bond to place: atom spacing
    EXPECT_DOUBLE_EQ(2.0, State(*propane, 0, nullptr, nullptr, -2.0)->m_bndLen_W);  // absolute value
    const vrSet first = Members(2, {0});
    EXPECT_DOUBLE_EQ(2.0, State(*propane, 0, nullptr, &first)->m_bndLen_W);  // the bond kept
    // A length that is not a number counts as none.
    EXPECT_DOUBLE_EQ(separation, State(*propane, 0, nullptr, nullptr, NAN)->m_bndLen_W);
    EXPECT_DOUBLE_EQ(separation, State(*propane, 0, nullptr, nullptr, -INFINITY)->m_bndLen_W);

    // A ring with every bond to place keeps no length here.
    auto benzene = Drawn({{6, 0, 0}, {6, 1, 0}, {6, 1, 1}, {6, 0, 1}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
    EXPECT_EQ(0.0, State(*benzene, 0)->m_bndLen_W);
}

TEST_F(SdgState, RingWithoutCoordinatesFallsBackToTen)
{
    auto mol = Smiles("C1CCCCC1");
    auto sdg = Prepared(*mol, 0);
    SDG::s_dbgFlags = SDG::kDbgTraceDump;
    SdgCaptureOut out;
    sdg->CleanFragmentDeluxe(0);
    EXPECT_EQ(10.0, sdg->m_bndLen_F);
    EXPECT_NE(std::string::npos, out.Text().find("Warning: No bond length supplied.\n"));
}

TEST_F(SdgState, ChainAngle)
{
    auto mol = Propane();
    auto sdg = State(*mol, 0);
    const double deg = std::numbers::pi / 180.0;
    struct Case {
        int degrees;
        double radians;
    };
    for (const Case& c : {Case{0, 120 * deg}, Case{356, 120 * deg}, Case{-5, 120 * deg}, Case{355, 355 * deg},
                          Case{1, 1 * deg}, Case{109, 109 * deg}}) {
        SdgStyles styles;
        styles.chainAngleDeg = c.degrees;
        sdg->ReadAuxData(&styles);
        EXPECT_DOUBLE_EQ(c.radians, sdg->m_chainAngle) << c.degrees;
    }
    sdg->ReadAuxData(nullptr);
    EXPECT_DOUBLE_EQ(120 * deg, sdg->m_chainAngle);
}

TEST_F(SdgState, StyleAtomsOutsideTheMoleculeNameNone)
{
    auto mol = Smiles("c1ccc2ccccc2c1");
    auto sdg = State(*mol, 0);
    const int na = mol->GetNA();
    SdgStyles styles;
    styles.topAtom = na + 5;
    styles.bottomAtom = -7;
    styles.leftAtom = na;
    styles.rightAtom = 3;
    styles.polygonsOnly = true;
    sdg->ReadAuxData(&styles);
    EXPECT_EQ(-1, sdg->m_aTop);
    EXPECT_EQ(-1, sdg->m_aBottom);
    EXPECT_EQ(-1, sdg->m_aLeft);
    EXPECT_EQ(3, sdg->m_aRight);
    EXPECT_TRUE(sdg->mf_polygonsOnly);
    EXPECT_EQ(99999, sdg->LargeRingLimit());
}

TEST_F(SdgState, DoubleBondSidesKeepTheirRelationToTheDrawing)
{
    // Propene: C0=C1-C2, the methyl up and to the right.
    auto mol = Drawn({{6, 0, 0}, {6, 1, 0}, {6, 1.5, 0.866}}, {{0, 1, 2}, {1, 2}});
    auto sdg = State(*mol, 0);
    bool side = false;
    ASSERT_TRUE(sdg->PerceiveDoubleBondsOffsetting(0, &side));
    EXPECT_TRUE(side);

    SdgStyles styles;
    styles.dbPlacements = {0x8 | 1, 2};
    sdg->ReadAuxData(&styles);
    EXPECT_TRUE(sdg->m_bsDbOffsetSame_W.IsMem(0));
    EXPECT_TRUE(sdg->m_bsDbOffsetOpposite_W.IsEmpty());
    EXPECT_EQ((std::vector<int>{9, 2}), styles.dbPlacements);

    // The drawing turns over: the stored side follows it; the other bits stay.
    mol->GetAtom(2)->GetPos().y = -0.866;
    sdg->SetDoubleBondOffsetting(&styles);
    EXPECT_EQ((std::vector<int>{8, 2}), styles.dbPlacements);

    // A list shorter than the bonds is left alone.
    SdgStyles shortList;
    shortList.dbPlacements = {1};
    sdg->ReadAuxData(&shortList);
    EXPECT_TRUE(sdg->m_bsDbOffsetOpposite_W.IsMem(0));
    sdg->SetDoubleBondOffsetting(&shortList);
    EXPECT_EQ((std::vector<int>{1}), shortList.dbPlacements);
}

TEST_F(SdgState, DoubleBondSideThatCannotBeToldBecomesNone)
{
    // S0 with four neighbours, double-bonded to C4.
    auto mol = Drawn({{16, 0, 0}, {6, -1, 0}, {6, 0, 1}, {6, 0, -1}, {6, 1, 0}, {6, 2, 0.5}},
                     {{0, 1}, {0, 2}, {0, 3}, {0, 4, 2}, {4, 5}});
    SdgStyles styles;
    styles.dbPlacements = {1, 1, 1, 0x8 | 1, 1};
    auto sdg = State(*mol, 0);
    sdg->ReadAuxData(&styles);
    EXPECT_EQ((std::vector<int>{1, 1, 1, 2, 1}), styles.dbPlacements);  // single bonds untouched
    EXPECT_TRUE(sdg->m_bsDbOffsetSame_W.IsEmpty());

    // Drawn from scratch, no stored side is kept.
    auto propene = Drawn({{6, 0, 0}, {6, 1, 0}, {6, 1.5, 0.866}}, {{0, 1, 2}, {1, 2}});
    SdgStyles fresh;
    fresh.dbPlacements = {0x8 | 1, 2};
    State(*propene, kIgnoreCoordinates)->ReadAuxData(&fresh);
    EXPECT_EQ((std::vector<int>{2, 2}), fresh.dbPlacements);
}

TEST_F(SdgState, CoordinatesPresent)
{
    auto mol = Drawn({{6, 0, 0}, {6, 0.005, 0}, {6, 3, 0}}, {{0, 1}});
    auto sdg = State(*mol, 0);
    const vrSet shortBond = Members(1, {0});
    const vrSet noBonds(1);
    const vrSet apart = Members(3, {0, 2});
    const vrSet none(3);
    EXPECT_FALSE(sdg->AreThereCoordinates(nullptr, &shortBond));
    EXPECT_TRUE(sdg->AreThereCoordinates(&apart, &noBonds));
    EXPECT_FALSE(sdg->AreThereCoordinates(&none, &noBonds));
    EXPECT_FALSE(sdg->AreThereCoordinates(nullptr, nullptr));
}
