// Globs: storing and loading units, laying them down onto a placed bond, the narrowing of a
// ring atom's sector, the orientation of a free ring glob, the primary ring block and the
// vertical sectors of fusion atoms.

#include "sdgRingSupport.h"

#include "vrAlf.h"

using namespace sdgrings;

namespace {

constexpr double kPi = std::numbers::pi;

double SectorSize(const vrSector& s) { return s.Size(vrSector::kCounterclockwise); }

double SectorBisector(const vrSector& s)
{
    return vrSector::Bisector(s.Start().Value(), s.End().Value(), vrSector::kCounterclockwise);
}

// Clears what the assembly placed, so that a test can lay a glob down afresh.
void ForgetPlacement(SDG& sdg)
{
    sdg.m_asAlreadyPlaced_F = vrSet(sdg.m_nAtoms);
    sdg.m_bsAlreadyPlaced_F = vrSet(sdg.m_nBonds);
    std::fill(sdg.m_cfsDefined.begin(), sdg.m_cfsDefined.end(), false);
    sdg.m_placeQueue.clear();
    sdg.mf_primaryBlockAligned = false;
}

// Puts a1 where it is and a2 at the template bond turned by `turn` and stretched by `factor`,
// as the placement does before it lays the glob down.
void PlaceBond(SDG& sdg, int a1, int a2, vrPoint2D at, double turn, double factor)
{
    const vrPoint2D v1 = sdg.m_vxy[static_cast<size_t>(a1)];
    const vrPoint2D v2 = sdg.m_vxy[static_cast<size_t>(a2)];
    const double dx = v2.x - v1.x;
    const double dy = v2.y - v1.y;
    vrPoint3D& p1 = sdg.m_mol->GetAtom(a1)->GetPos();
    vrPoint3D& p2 = sdg.m_mol->GetAtom(a2)->GetPos();
    p1.x = at.x;
    p1.y = at.y;
    p2.x = at.x + factor * (dx * std::cos(turn) - dy * std::sin(turn));
    p2.y = at.y + factor * (dx * std::sin(turn) + dy * std::cos(turn));
    sdg.m_asAlreadyPlaced_F.SetMem(a1);
    sdg.m_asAlreadyPlaced_F.SetMem(a2);
    sdg.m_cfs[static_cast<size_t>(a1)] = vrSector(0.0, 0.0);
    sdg.m_cfsDefined[static_cast<size_t>(a1)] = true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The store

TEST_F(SdgRings, StoredUnitsComeOutAtTheBondLengthUnlessKept)
{
    auto mol = Smiles("C1CCCCC1");
    Place(*mol, Polygon(6, {}, 1.0));
    auto sdg = Prepared(*mol, kTidy);
    sdg->m_bndLen_F = 1.4;
    vrSet atoms(6);
    atoms.Fill();
    const vrSet bonds = mol->GetRingInfo(0)->RingBonds();
    sdg->CopyRealToLocalCoordinates(atoms);
    const auto scaleOf = [&](const GlobPacket& p) {
        return std::hypot(p.m_points[1].x, p.m_points[1].y) / std::hypot(sdg->m_vxy[1].x, sdg->m_vxy[1].y);
    };
    sdg->m_globs.Free();
    sdg->m_globs.Store(atoms, bonds, false);
    EXPECT_NEAR(scaleOf(sdg->m_globs.m_packets[0]), 1.4, 1e-12);
    sdg->m_globs.Store(atoms, bonds, true);
    EXPECT_NEAR(scaleOf(sdg->m_globs.m_packets[1]), 1.0, 1e-12);
    sdg->m_asFrozenOrig_W.SetMem(3);
    sdg->m_globs.Store(atoms, bonds, false);
    EXPECT_NEAR(scaleOf(sdg->m_globs.m_packets[2]), 1.0, 1e-12);
    EXPECT_EQ(sdg->m_globs.GetGlobIndex(bonds.NextMem(-1)), 0);
}

// Loading the glob that is already loaded changes nothing; another glob's bond loads that one.
TEST_F(SdgRings, RetrievingTheLoadedGlobChangesNothing)
{
    auto mol = Smiles("c1ccc(cc1)-c1ccccc1");
    auto sdg = Cleaned(*mol, kN2S);
    ASSERT_EQ(sdg->m_globs.m_packets.size(), 2u);
    const int b0 = sdg->m_globs.m_packets[0].m_bsBonds.NextMem(-1);
    const int b1 = sdg->m_globs.m_packets[1].m_bsBonds.NextMem(-1);
    const int a0 = sdg->m_globs.m_packets[0].m_asAtoms.NextMem(-1);
    sdg->m_globs.Retrieve(b0);
    const vrPoint2D stored = sdg->m_vxy[static_cast<size_t>(a0)];
    sdg->m_vxy[static_cast<size_t>(a0)] = vrPoint2D(99, 99);
    EXPECT_EQ(sdg->m_globs.Retrieve(b0), &sdg->m_globs.m_packets[0].m_bsBonds);
    EXPECT_EQ(sdg->m_vxy[static_cast<size_t>(a0)], vrPoint2D(99, 99));
    sdg->m_globs.Retrieve(b1);
    sdg->m_globs.Retrieve(b0);
    EXPECT_EQ(sdg->m_vxy[static_cast<size_t>(a0)], stored);
}

// ---------------------------------------------------------------------------------------------
// Laying down

TEST_F(SdgRings, LayingDownMovesTheTemplateOntoThePlacedBond)
{
    auto mol = Smiles("c1ccccc1");
    auto sdg = Cleaned(*mol, kN2S);
    const int bond = 0;
    const int a1 = mol->GetBond(bond)->GetAtom1();
    const int a2 = mol->GetBond(bond)->GetAtom2();
    const auto offset = [&](int k, int from) {
        return vrPoint2D(At(*mol, k).x - At(*mol, from).x, At(*mol, k).y - At(*mol, from).y);
    };
    struct Case {
        double turn;
        double factor;
        bool translatedOnly;
    };
    for (const Case c : {Case{0.0, 1.03, true}, Case{kPi / 2, 2.0, false}, Case{0.0, 1.2, false}}) {
        SCOPED_TRACE(c.factor);
        ForgetPlacement(*sdg);
        sdg->m_globs.Retrieve(bond);
        PlaceBond(*sdg, a1, a2, {5, -3}, c.turn, c.factor);
        sdg->LayDownGlob(bond, a1, a2, false);
        for (int k = 0; k < 6; ++k) {
            if (k == a1 || k == a2)
                continue;
            const vrPoint2D v(sdg->m_vxy[static_cast<size_t>(k)].x - sdg->m_vxy[static_cast<size_t>(a1)].x,
                              sdg->m_vxy[static_cast<size_t>(k)].y - sdg->m_vxy[static_cast<size_t>(a1)].y);
            const double s = c.translatedOnly ? 1.0 : c.factor;
            const vrPoint2D expected(s * (v.x * std::cos(c.turn) - v.y * std::sin(c.turn)),
                                     s * (v.x * std::sin(c.turn) + v.y * std::cos(c.turn)));
            EXPECT_NEAR(offset(k, a1).x, expected.x, 1e-12) << k;
            EXPECT_NEAR(offset(k, a1).y, expected.y, 1e-12) << k;
            EXPECT_TRUE(sdg->m_asAlreadyPlaced_F.IsMem(k));
            // Its sector turned with it.
            EXPECT_NEAR(std::cos(SectorBisector(sdg->m_cfs[static_cast<size_t>(k)]) -
                                 SectorBisector(sdg->m_cfsV[static_cast<size_t>(k)]) - c.turn),
                        1.0, 1e-9);
        }
        EXPECT_TRUE(sdg->m_bsAlreadyPlaced_F.Contains(mol->GetRingInfo(0)->RingBonds()));
    }

    // An atom of the template within a 25th of a bond length of a1 keeps its offset.
    ForgetPlacement(*sdg);
    sdg->m_globs.Retrieve(bond);
    int near = -1;
    for (int k = 0; k < 6 && near < 0; ++k)
        if (k != a1 && k != a2)
            near = k;
    sdg->m_vxy[static_cast<size_t>(near)] =
        vrPoint2D(sdg->m_vxy[static_cast<size_t>(a1)].x + 0.03, sdg->m_vxy[static_cast<size_t>(a1)].y - 0.02);
    PlaceBond(*sdg, a1, a2, {1, 1}, kPi / 2, 1.5);
    sdg->LayDownGlob(bond, a1, a2, false);
    EXPECT_NEAR(offset(near, a1).x, 0.03, 1e-12);
    EXPECT_NEAR(offset(near, a1).y, -0.02, 1e-12);
}

// The sector of a ring atom with two exocyclic substituents.
TEST_F(SdgRings, RingAtomsWithTwoSubstituents)
{
    // A methyl and a propyl: one big and one small substituent; the sector stays whole.
    {
        auto mol = Smiles("CCCC1(C)CCCCC1");
        auto sdg = Cleaned(*mol, kN2S);
        int small = -1;
        int big = -1;
        EXPECT_TRUE(sdg->RingAtomHasOneBigAndOneSmallSubstituent(3, &small, &big));
        EXPECT_EQ(small, 4);
        EXPECT_EQ(big, 2);
        double p = 1.0;
        double q = 1.0;
        sdg->GetCFSAdjustmentForAtom(3, 240.0 * kDeg, p, q);
        EXPECT_EQ(p, 0.0);
        EXPECT_EQ(q, 0.0);
    }
    // An ethyl counts as small beside a methyl: neither big nor small is reported.
    {
        auto mol = Smiles("CCC1(C)CCCCC1");
        auto sdg = Cleaned(*mol, kN2S);
        int small = -1;
        int big = -1;
        EXPECT_FALSE(sdg->RingAtomHasOneBigAndOneSmallSubstituent(2, &small, &big));
        EXPECT_EQ(big, -1);
    }
    // Two phenyls: a sector wider than 230 degrees narrows to 240.
    {
        auto mol = Smiles("C1CCC(CC1)(c1ccccc1)c1ccccc1");
        auto sdg = Cleaned(*mol, kN2S);
        EXPECT_FALSE(sdg->RingAtomHasOneBigAndOneSmallSubstituent(3, nullptr, nullptr));
        for (double size : {260.0, 245.0}) {
            double p = 0.0;
            double q = 0.0;
            sdg->GetCFSAdjustmentForAtom(3, size * kDeg, p, q);
            EXPECT_NEAR(size * kDeg - p - q, 240.0 * kDeg, 1e-12) << size;
        }
        // No wider than 230 degrees: the sector narrows to a half turn only.
        double p = 0.0;
        double q = 0.0;
        sdg->GetCFSAdjustmentForAtom(3, 220.0 * kDeg, p, q);
        EXPECT_NEAR(p, 20.0 * kDeg, 1e-12);
        EXPECT_NEAR(q, 20.0 * kDeg, 1e-12);
    }
}

// ---------------------------------------------------------------------------------------------
// Orientation of a free ring glob

// A benzene glob with one chain, laid down first, however it lands: the chain's direction ends
// within 45 degrees of horizontal and pointing right.
TEST_F(SdgRings, FreeRingGlobTurnsItsChainToTheRight)
{
    auto mol = Smiles("CCCCc1ccccc1");
    auto sdg = Cleaned(*mol, kN2S);
    const int ipso = 4;
    const int bond = mol->GetAdjInfo()->FindBond(6, 7);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        ForgetPlacement(*sdg);
        sdg->m_globs.Retrieve(bond);
        PlaceBond(*sdg, 6, 7, {0, 0}, k * kPi / 3, 1.0);
        sdg->LayDownGlob(bond, 6, 7, false);
        const double d = SectorBisector(sdg->m_cfs[ipso]);
        EXPECT_GT(std::cos(d), 0.7071067811865476 - 1e-12);
        EXPECT_TRUE(sdg->mf_primaryBlockAligned);
    }
}

// A glob that touches a placed atom keeps its rotation, and when every orientation scores the
// same the first one (no turn) wins.
TEST_F(SdgRings, FreeRingGlobStaysWhenItCannotOrNeedNotTurn)
{
    auto mol = Smiles("CCCCc1ccccc1");
    auto sdg = Cleaned(*mol, kN2S);
    const int bond = mol->GetAdjInfo()->FindBond(6, 7);
    const double turn = kPi;  // the chain would point left

    ForgetPlacement(*sdg);
    sdg->m_globs.Retrieve(bond);
    sdg->m_asAlreadyPlaced_F.SetMem(3);
    PlaceBond(*sdg, 6, 7, {0, 0}, turn, 1.0);
    EXPECT_FALSE(sdg->LayDownGlob(bond, 6, 7, false));
    const double laid = SectorBisector(sdg->m_cfs[4]);
    EXPECT_NEAR(std::cos(laid - SectorBisector(sdg->m_cfsV[4]) - turn), 1.0, 1e-9);

    sdg->m_asAlreadyPlaced_F.SetMem(3, false);
    const std::vector<vrPoint2D> before = Coordinates(*mol);
    std::fill(sdg->m_cfsDefined.begin(), sdg->m_cfsDefined.end(), false);
    sdg->mf_primaryBlockAligned = false;
    EXPECT_FALSE(sdg->OrientFreeRingGlob(sdg->m_globs.m_packets[0].m_asAtoms));
    EXPECT_EQ(Coordinates(*mol), before);
    EXPECT_TRUE(sdg->mf_primaryBlockAligned);
}

// ---------------------------------------------------------------------------------------------
// The primary ring block

TEST_F(SdgRings, PrimaryRingBlock)
{
    const struct {
        const char* smiles;
        int atomOfBlock;  // -1: no primary block
    } cases[] = {
        {"c1ccccc1", -1},
        {"C1CCCCCCCCCCC1", 0},
        {"c1ccc2ccccc2c1", 0},
        {"c1ccc(cc1)-c1cccc2ccccc12", 6},  // the naphthalene, not the phenyl
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smiles);
        auto mol = Smiles(c.smiles);
        auto sdg = Prepared(*mol, kN2S);
        sdg->m_asFrag_F = mol->GetAdjInfo()->GetAtomsInFrag(0);
        const int block = sdg->FindPrimaryRingBlock();
        if (c.atomOfBlock < 0)
            EXPECT_EQ(block, -1);
        else
            EXPECT_EQ(block, mol->GetRingInfo(0)->GetAtomsRBlock(c.atomOfBlock));
    }
}

// The style's top and bottom atoms end one above the other on the vertical through their
// midpoint; a mirrored alignment exchanges wedges and hashes.
TEST_F(SdgRings, PrimaryRingBlockFollowsTheStyleAtoms)
{
    int mirrored = 0;
    for (bool asRight : {true, false}) {
        SCOPED_TRACE(asRight);
        auto mol = Smiles("Cc1cccc2ccccc12");
        SDG_CleanUp(mol.get(), kN2S, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr);
        mol->GetBond(0)->SetGStereo(vrGStereo::Up, -1);
        SdgStyles styles;
        styles.topAtom = 2;
        styles.bottomAtom = 8;
        (asRight ? styles.rightAtom : styles.leftAtom) = 5;
        auto sdg = Prepared(*mol, kRedraw, nullptr, nullptr, 1.4, &styles);
        sdg->m_asFrag_F = mol->GetAdjInfo()->GetAtomsInFrag(0);
        sdg->m_bsFrag_F = mol->GetAdjInfo()->GetBondsInFrag(0);
        sdg->m_asAlreadyPlaced_F = sdg->m_asFrag_F;
        const vrPoint2D mid((At(*mol, 2).x + At(*mol, 8).x) / 2, (At(*mol, 2).y + At(*mol, 8).y) / 2);
        ASSERT_TRUE(sdg->AlignPrimaryRingBlock(sdg->FindPrimaryRingBlock(), vrSet()));
        EXPECT_NEAR(At(*mol, 2).x, mid.x, 1e-9);
        EXPECT_NEAR(At(*mol, 8).x, mid.x, 1e-9);
        EXPECT_GT(At(*mol, 2).y, At(*mol, 8).y);
        EXPECT_NEAR((At(*mol, 2).y + At(*mol, 8).y) / 2, mid.y, 1e-9);
        EXPECT_EQ(asRight, At(*mol, 5).x > mid.x + 1e-9);
        if (mol->GetBond(0)->GetGStereo() == vrGStereo::Down)
            ++mirrored;
        else
            EXPECT_EQ(mol->GetBond(0)->GetGStereo(), vrGStereo::Up);
    }
    EXPECT_EQ(mirrored, 1);
}

// The block turns into its standard orientation (the fusion bond upright) only when big
// rotations are allowed.
TEST_F(SdgRings, PrimaryRingBlockRefusesBigTurns)
{
    auto mol = Smiles("c1ccc2ccccc2c1");
    SDG_CleanUp(mol.get(), kN2S, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr);
    // Turn the drawing so that the fusion bond lies flat.
    for (int a = 0; a < mol->GetNA(); ++a) {
        vrPoint3D& p = mol->GetAtom(a)->GetPos();
        const double x = p.x;
        p.x = -p.y;
        p.y = x;
    }
    mol->OnChangeCoords();
    const vrBond* fusion = mol->GetBond(mol->GetRingInfo(0)->FusionBonds().NextMem(-1));
    for (unsigned mode : {kRedraw & ~kBigRotationsOK, kRedraw}) {
        SCOPED_TRACE(mode);
        const std::vector<vrPoint2D> before = Coordinates(*mol);
        auto sdg = Prepared(*mol, mode);
        sdg->m_asFrag_F = mol->GetAdjInfo()->GetAtomsInFrag(0);
        sdg->m_bsFrag_F = mol->GetAdjInfo()->GetBondsInFrag(0);
        sdg->m_asAlreadyPlaced_F = sdg->m_asFrag_F;
        const bool turned = sdg->AlignPrimaryRingBlock(0, vrSet());
        EXPECT_EQ(turned, (mode & kBigRotationsOK) != 0);
        if (turned)
            EXPECT_NEAR(std::fabs(std::sin(Direction(*mol, fusion->GetAtom1(), fusion->GetAtom2()))), 1.0, 1e-9);
        else
            EXPECT_EQ(Coordinates(*mol), before);
    }
}

// ---------------------------------------------------------------------------------------------
// Vertical sectors of fusion atoms

// 4a,4b-Dimethylperhydrophenanthrene: the two methylated fusion atoms, joined by a bond that is
// no fusion bond, get sectors 60 degrees wide pointing straight up or down.
TEST_F(SdgRings, FusionSubstituentsStandVertical)
{
    auto mol = Smiles("CC12CCCCC1CCC1CCCCC12C");
    SDG_CleanUp(mol.get(), kN2S, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr);
    const vrSet ringAtoms = mol->GetRingInfo(0)->RingAtoms();
    vrSet all(mol->GetNA());
    all.Fill();
    const auto run = [&](unsigned mode, const vrSet& atoms) {
        auto sdg = Prepared(*mol, mode);
        sdg->m_bndLen_F = 1.4;
        sdg->DefaultFrozenCFS(all, mol->GetAdjInfo()->GetBondsInFrag(0), -1);
        sdg->m_cfs = sdg->m_cfsV;
        std::fill(sdg->m_cfsDefined.begin(), sdg->m_cfsDefined.end(), true);
        const std::vector<vrSector> before = sdg->m_cfs;
        sdg->MakeFusionSubstituentsVertical(atoms);
        std::vector<bool> changed;
        for (int a = 0; a < mol->GetNA(); ++a)
            changed.push_back(!(sdg->m_cfs[static_cast<size_t>(a)] == before[static_cast<size_t>(a)]));
        return std::make_pair(changed, sdg->m_cfs);
    };
    const auto [changed, sectors] = run(kRedraw, ringAtoms);
    for (int a = 0; a < mol->GetNA(); ++a) {
        if (a == 1 || a == 14) {
            ASSERT_TRUE(changed[static_cast<size_t>(a)]) << a;
            EXPECT_NEAR(SectorSize(sectors[static_cast<size_t>(a)]), kPi / 3, 1e-12) << a;
            EXPECT_NEAR(std::fabs(std::sin(SectorBisector(sectors[static_cast<size_t>(a)]))), 1.0, 1e-12) << a;
        } else {
            EXPECT_FALSE(changed[static_cast<size_t>(a)]) << a;  // three neighbours or no fusion atom
        }
    }
    // Without vertical carbonyls nothing changes; with two neighbours outside the atoms given,
    // an atom keeps its sector.
    const auto [unchanged, unused] = run(kRedraw & ~kVertCarbonyl, ringAtoms);
    EXPECT_EQ(std::count(unchanged.begin(), unchanged.end(), true), 0);
    vrSet without2 = ringAtoms;
    without2.SetMem(2, false);
    const auto [oneLeft, unused2] = run(kRedraw, without2);
    EXPECT_FALSE(oneLeft[1]);
}

// A steroid skeleton drawn at any turn, or mirrored, and redrawn keeping its coordinates ends as
// from scratch: the five-membered ring at the upper right, its fusion bond upright with the
// methylated atom on top. The candidate the drawing selects needs no turn beyond its own frame.
TEST_F(SdgRings, KeptSteroidDrawingEndsInTheStandardOrientation)
{
    const char* cholestane = "CC(C)CCCC(C)C1CCC2C1(C)CCC1C2CCC2CCCCC21C";
    for (const double turn : {0.0, 124.0, 200.0, 300.0}) {
        for (const bool mirror : {false, true}) {
            SCOPED_TRACE(testing::Message() << turn << (mirror ? " mirrored" : ""));
            auto mol = Smiles(cholestane);
            SDG_CleanUp(mol.get(), kN2S, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr);
            const double t = turn * kDeg;
            for (int a = 0; a < mol->GetNA(); ++a) {
                vrPoint3D& p = mol->GetAtom(a)->GetPos();
                const double x = mirror ? -p.x : p.x;
                const double y = p.y;
                p.x = x * std::cos(t) - y * std::sin(t);
                p.y = x * std::sin(t) + y * std::cos(t);
            }
            mol->OnChangeCoords();
            ASSERT_TRUE(SDG_CleanUp(mol.get(), kRedraw, nullptr, nullptr, 0.0, nullptr, &m_unlimited, nullptr));
            const vrRingInfo& rings = *mol->GetRingInfo(0);
            const int five = rings.RingsOfSize(5, 0).NextMem(-1);
            const vrBond* fusion = mol->GetBond((rings.GetRing(five).bonds & rings.FusionBonds()).NextMem(-1));
            const int a1 = fusion->GetAtom1();
            const int a2 = fusion->GetAtom2();
            EXPECT_NEAR(std::fabs(std::sin(Direction(*mol, a1, a2))), 1.0, 1e-9);
            const int top = At(*mol, a1).y > At(*mol, a2).y ? a1 : a2;
            EXPECT_EQ(mol->GetAdjInfo()->Alpha_AA(top).Count(), 4) << "the quaternary atom on top";
            vrPoint2D centre, fiveCentre;
            const vrSet& ringAtoms = rings.RingAtoms();
            for (int a = ringAtoms.NextMem(-1); a >= 0; a = ringAtoms.NextMem(a)) {
                centre.x += At(*mol, a).x / ringAtoms.Count();
                centre.y += At(*mol, a).y / ringAtoms.Count();
            }
            const vrSet& fiveAtoms = rings.GetRing(five).atoms;
            for (int a = fiveAtoms.NextMem(-1); a >= 0; a = fiveAtoms.NextMem(a)) {
                fiveCentre.x += At(*mol, a).x / 5;
                fiveCentre.y += At(*mol, a).y / 5;
            }
            EXPECT_GT(fiveCentre.x, centre.x);
            EXPECT_GT(fiveCentre.y, centre.y);
        }
    }
}
