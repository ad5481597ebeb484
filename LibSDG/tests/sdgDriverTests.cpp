// The driver: which fragments are cleaned, time limits, the congestion rule, retries under
// kMakeADifference, the closing scale, and the spiro packets. A cleaned fragment shows itself by
// its bond length being set.

#include "sdgTestSupport.h"

#include "vrGeometry.h"

namespace {

// Cyclobutane drawn as a bow tie: two of its bonds cross at their middles.
std::vector<vrPoint2D> BowTie() { return {{0, 0}, {1, 1}, {1, 0}, {0, 1}}; }

}  // namespace

class SdgDriver : public SdgTest { };

TEST_F(SdgDriver, NothingToPlaceStillChecksTheIncomingStereo)
{
    auto mol = Drawn({{6, 0, 0}, {6, 1.5, 0}, {8, 1.5, 1.5}}, {{0, 1}, {1, 2}});
    mol->GetAtom(1)->GetFlags().SetStereoNG(5);
    mol->Modified();
    const auto before = Coordinates(*mol);
    const vrSet none(3);
    EXPECT_TRUE(SDG_CleanUp(mol.get(), 0, &none, nullptr, 3.0, nullptr, &m_unlimited, nullptr));
    EXPECT_EQ(before, Coordinates(*mol));
    EXPECT_EQ(0, mol->GetAtom(1)->GetFlags().GetStereoNG());
}

TEST_F(SdgDriver, ExpiredLimitLeavesFragmentsAsTheyAre)
{
    compat::SetTickCountForTesting(1000);
    qkTimeout limit(100, false);
    auto mol = Drawn({{6, 0, 0}, {6, 1.5, 0}, {8, 1.5, 1.5}}, {{0, 1}, {1, 2}});
    const auto before = Coordinates(*mol);
    compat::SetTickCountForTesting(1000 + 60);  // a second later
    EXPECT_TRUE(SDG_CleanUp(mol.get(), 0, nullptr, nullptr, 3.0, nullptr, &limit, nullptr));
    EXPECT_EQ(before, Coordinates(*mol));

    compat::SetTickCountForTesting(1000 + 5);  // within the limit
    qkTimeout fresh(100, false);
    EXPECT_TRUE(SDG_CleanUp(mol.get(), 0, nullptr, nullptr, 3.0, nullptr, &fresh, nullptr));
    EXPECT_DOUBLE_EQ(3.0, vrBondDist(*mol, 0, k2Dimensions));
}

TEST_F(SdgDriver, ScalesOnlyWhatIsPlacedAndOnlyBeyondOnePercent)
{
    // Ethane, a lone sodium and water: the lone atom is never moved. The placement lays bonds
    // at the target length, so the closing scale has nothing left to do.
    auto mol = Drawn({{6, 0, 0}, {6, 1, 0}, {11, 4, 4}, {8, 7, 7}, {1, 8, 7}}, {{0, 1}, {3, 4}});
    EXPECT_TRUE(SDG_CleanUp(mol.get(), 0, nullptr, nullptr, 1.005, nullptr, &m_unlimited, nullptr));
    EXPECT_DOUBLE_EQ(1.005, vrBondDist(*mol, 0, k2Dimensions));
    EXPECT_TRUE(SDG_CleanUp(mol.get(), 0, nullptr, nullptr, 1.5, nullptr, &m_unlimited, nullptr));
    EXPECT_DOUBLE_EQ(1.5, vrBondDist(*mol, 0, k2Dimensions));
    EXPECT_DOUBLE_EQ(1.5, vrBondDist(*mol, 1, k2Dimensions));
    EXPECT_EQ(4.0, mol->GetAtom(2)->GetPos().x);
    EXPECT_EQ(4.0, mol->GetAtom(2)->GetPos().y);
}

TEST_F(SdgDriver, DepthIsDroppedFromPlacedFragments)
{
    auto mol = Drawn({{6, 0, 0}, {6, 1, 0}, {8, 1, 1}}, {{0, 1}, {1, 2}});
    mol->GetAtom(2)->GetPos().z = 0.4;
    mol->OnChangeCoords();
    EXPECT_TRUE(SDG_CleanUp(mol.get(), 0, nullptr, nullptr, 0.0, nullptr, &m_unlimited, nullptr));
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(0.0, mol->GetAtom(a)->GetPos().z);

    // The depth a placed atom had before says nothing of its new bonds: the closing scale
    // measures them in the plane, so a molecule given in three dimensions comes out at the
    // asked length.
    auto deep = Drawn({{6, 0, 0}, {6, 1, 0}, {8, 1, 1}, {6, 2, 1}}, {{0, 1}, {1, 2}, {2, 3}});
    for (int a = 0; a < 4; ++a)
        deep->GetAtom(a)->GetPos().z = 1.5 * (a % 2);
    deep->OnChangeCoords();
    EXPECT_TRUE(SDG_CleanUp(deep.get(), kN2S, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr));
    for (int b = 0; b < 3; ++b)
        EXPECT_NEAR(1.4, vrBondDist(*deep, b, k2Dimensions), 1e-9) << b;
}

TEST_F(SdgDriver, CongestionAtTheOutset)
{
    struct Case {
        const char* name;
        int extraAtoms;
        unsigned mode;
        bool applies;
    };
    const Case cases[] = {
        {"crowded ring", 0, kMakeADifference, true},
        {"without kMakeADifference", 0, 0, false},
        {"simple rings already", 0, kMakeADifference | kSimpleRings, false},
        {"complex rings already", 0, kMakeADifference | kComplexRings, false},
        {"499 atoms", 495, kMakeADifference, true},
        {"500 atoms", 496, kMakeADifference, false},
    };
    for (const Case& c : cases) {
        auto mol = Smiles("C1CCC1");
        for (int k = 0; k < c.extraAtoms; ++k)
            mol->AddAtom(vrMolecule::MakeAtom(6, 100.0 + 3.0 * k, 100.0, 0.0));
        mol->Modified();
        Place(*mol, BowTie());
        auto sdg = Prepared(*mol, c.mode);
        SDG::s_dbgFlags = SDG::kDbgTraceDump;
        SdgCaptureOut out;
        sdg->CleanFragmentDeluxe(0);
        SDG::s_dbgFlags = 0;
        EXPECT_EQ(c.applies,
                  out.Text().find("Augmenting mode to redesign (simple + complex) rings due to high "
                                  "congestion at outset (congest density = 18.750)\n") != std::string::npos)
            << c.name;
    }
}

TEST_F(SdgDriver, RetriesBelongToTheFragment)
{
    // Ethane drawn as the layout draws it: no mode changes it.
    auto mol = Drawn({{6, 0, 0}, {6, 1, 0}}, {{0, 1}});
    auto sdg = Prepared(*mol, kMakeADifference | kPreserveZigZags);
    const unsigned before = sdg->m_mode;
    SDG::s_dbgFlags = SDG::kDbgTraceDump;
    SdgCaptureOut out;
    sdg->CleanFragmentDeluxe(0);
    EXPECT_EQ(before, sdg->m_mode);
    EXPECT_FALSE(sdg->mf_ignoreCoords);
    // Nothing changes: every stronger mode is tried, then given up.
    EXPECT_NE(std::string::npos, out.Text().find("Augmenting Mode  Old: "));
    EXPECT_NE(std::string::npos, out.Text().find("\n(No stronger mode available to AugmentMode)\n"));
}

TEST_F(SdgDriver, SpiroPackets)
{
    auto mol = Smiles("C1CCC2(C1)CCCC2");  // atom 3 is the spiro atom
    ASSERT_TRUE(mol->GetRingInfo(0)->SpiroAtoms().IsMem(3));
    auto sdg = Prepared(*mol, 0);
    sdg->m_vxy[3] = vrPoint2D(1, 2);
    sdg->m_cfsV[3] = vrSector(0.5, 1.5);
    sdg->m_spiros.AddSpiro(3, 0, 2.0);
    sdg->m_vxy[3] = vrPoint2D(-1, 0);
    sdg->m_cfsV[3] = vrSector(2.0, 3.0);
    sdg->m_spiros.AddSpiro(3, 4, 1.0);
    sdg->m_spiros.AddSpiro(0, 1, 1.0);
    ASSERT_EQ(2u, sdg->m_spiros.m_packets.size());
    const SpiroPacket& packet = sdg->m_spiros.m_packets[0];
    EXPECT_EQ(3, packet.m_aCentral);
    EXPECT_EQ((std::vector<int>{0, 4}), packet.m_globs);
    EXPECT_EQ((std::vector<vrPoint2D>{{2, 4}, {-1, 0}}), packet.m_globXY);

    // The frame from the first glob comes back; an atom that is no spiro atom is ignored.
    sdg->m_spiros.DownloadSpiro(3, 0);
    EXPECT_EQ(vrPoint2D(2, 4), sdg->m_vxy[3]);
    EXPECT_TRUE(sdg->m_cfsV[3] == vrSector(0.5, 1.5));
    EXPECT_TRUE(sdg->m_cfsVDefined[3]);
    sdg->m_spiros.DownloadSpiro(0, 1);
    EXPECT_FALSE(sdg->m_cfsVDefined[0]);

    SdgCaptureOut out;
    sdg->m_spiros.Dump();
    EXPECT_NE(std::string::npos,
              out.Text().find(
                  " -------  Spiro summary  --------\n Packet #0, Central atom =  3, glob =  0:  CFS = ( 29.. 86)\n"));
    sdg->m_spiros.Free();
    EXPECT_TRUE(sdg->m_spiros.m_packets.empty());
}

TEST_F(SdgDriver, SpiroCentresOfAStoredGlob)
{
    auto mol = Smiles("C1CCC2(C1)CCCC2");
    auto sdg = Prepared(*mol, 0);
    const vrSet firstRing = Members(9, {0, 1, 2, 3, 4});
    sdg->StashAnyVirtualSpiro(firstRing, 2, 1.0);
    ASSERT_EQ(1u, sdg->m_spiros.m_packets.size());
    EXPECT_EQ(3, sdg->m_spiros.m_packets[0].m_aCentral);
    // A glob holding both rings has no centre to carry over.
    sdg->m_spiros.Free();
    vrSet both(9);
    both.Fill();
    sdg->StashAnyVirtualSpiro(both, 0, 1.0);
    EXPECT_TRUE(sdg->m_spiros.m_packets.empty());
}
