// Stereochemistry kept in the drawing: wedges assigned after each fragment, and the final check
// that restores the incoming molecule (or stores the wanted codes) when a configuration is lost.

#include "sdgCleanUp.h"
#include "sdgTestSupport.h"

#include "vrGraphicalStereo.h"
#include "vrStereo.h"

#include <algorithm>
#include <cmath>

namespace {

class SdgStereoKept : public SdgTest {
protected:
    static void DropStoredCodes(vrMolecule& mol)
    {
        for (int a = 0; a < mol.GetNA(); ++a)
            mol.GetAtom(a)->GetFlags().SetStereoNG(0);
        for (int b = 0; b < mol.GetNB(); ++b)
            mol.GetBond(b)->GetFlags().SetStereoNG(0);
        mol.Modified();
    }
    // Lays the molecule out afresh, on the check by the drawing alone or on the full one.
    bool LaidOutOnCheck(vrMolecule& mol, bool full, sdgException& err)
    {
        if (full)
            SDG::s_dbgFlags |= SDG::kDbgFullStereoCheck;
        const bool ok = SDG_CleanUp(&mol, kDeNovo, nullptr, nullptr, 1.5, nullptr, &m_unlimited, &err);
        SDG::s_dbgFlags &= static_cast<uint16_t>(~SDG::kDbgFullStereoCheck);
        return ok;
    }
    static bool SameDrawing(const vrMolecule& a, const vrMolecule& b)
    {
        if (a.GetNA() != b.GetNA() || a.GetNB() != b.GetNB())
            return false;
        for (int i = 0; i < a.GetNA(); ++i)
            if (!(a.GetAtom(i)->GetPos() == b.GetAtom(i)->GetPos()) ||
                a.GetAtom(i)->GetFlags().GetStereoNG() != b.GetAtom(i)->GetFlags().GetStereoNG())
                return false;
        for (int i = 0; i < a.GetNB(); ++i)
            if (a.GetBond(i)->GetGStereo() != b.GetBond(i)->GetGStereo())
                return false;
        return true;
    }
};

TEST_F(SdgStereoKept, ConfigurationsSurviveInTheDrawingAlone)
{
    // From SMILES the configurations are stored codes; after the layout the drawing (wedges and
    // double-bond geometry) must say the same with the stored codes gone.
    for (const char* smiles : {
             "C(=C/c1ccccc1)\\c1ccccc1",  // (E)-stilbene
             "C(=C\\c1ccccc1)\\c1ccccc1",  // (Z)-stilbene
             "C[C@H](CCCC(C)C)[C@H]1CC[C@@H]2[C@@]1(CC[C@H]3[C@H]2CC=C4[C@@]3(CC[C@@H](C4)O)C)C",  // cholesterol
             "OC[C@H]1O[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O",  // beta-D-glucopyranose
             "CN1CC[C@]23c4c5ccc(O)c4O[C@H]2[C@@H](O)C=C[C@H]3[C@H]1C5",  // morphine
             "Nc1ncnc2c1ncn2[C@@H]1O[C@H](COP(=O)(O)OP(=O)(O)OP(=O)(O)O)[C@@H](O)[C@H]1O",  // ATP
             // brucine, and two of its and one of strychnine's stereoisomers whose cage centre the
             // wedge choice once drew inverted while the stored code still read right
             "COC1=C(C=C2C(=C1)[C@]34CCN5[C@H]3C[C@@H]6[C@@H]7[C@@H]4N2C(=O)C[C@@H]7OCC=C6C5)OC",
             "COC1=C(C=C2C(=C1)[C@]34CCN5[C@H]3C[C@@H]6[C@@H]7[C@H]4N2C(=O)C[C@@H]7OCC=C6C5)OC",
             "COC1=C(C=C2C(=C1)[C@@]34CCN5[C@@H]3C[C@@H]6[C@@H]7[C@H]4N2C(=O)C[C@@H]7OCC=C6C5)OC",
             "C1CN2CC3=CCO[C@H]4CC(=O)N5[C@@H]6[C@H]4[C@H]3C[C@H]2[C@@]61C7=CC=CC=C75",
             // a fused ring pair whose crowded drawing once had a ring atom mirrored into its ring
             // by the relaxing search: the bent ring read as a perspective drawing, the fusion
             // centre inverted
             "Cc1cc(C)cc(N[C@H]2C[C@H]3NCN[C@@H](n4ncc5c(=O)oc6ccc(C)cc6c54)[C@@H]3CN2)c1",
             "CC(=O)NNc1ncnc2cc([C@H]3C[C@H]4NCN[C@@H](n5ncc6c(=O)oc7ccc(C)cc7c65)[C@@H]4CN3)sc12",
             // a cis azo group between crowded rings, which putting a stretched bond back to length
             // once drew straight
             "C=C(Br)C(=O)Nc1ccc(S(=O)(=O)O)c(/N=N\\c2c(S(=O)(=O)O)cc3c(c2N)C(=O)/C(=N\\Nc2cc(NC(=O)C(=C)Br)ccc2"
             "S(=O)(=O)O)C(S(=O)(=O)O)=C3)c1",
             // a trans bond between triple bonds in a bridged ten-membered ring, once drawn cis
             "OC[C@H]1CCC[C@@H]2C#C/C=C/C#C[C@@]3(O)CCC[C@@]12/C3=C/C#N",
         }) {
        auto mol = Smiles(smiles);
        const SdgStereoCodes wanted = SdgPerceivedCodes(*mol);
        ASSERT_TRUE(std::count(wanted.atoms.begin(), wanted.atoms.end(), 1) +
                        std::count(wanted.atoms.begin(), wanted.atoms.end(), 2) +
                        std::count(wanted.bonds.begin(), wanted.bonds.end(), 1) +
                        std::count(wanted.bonds.begin(), wanted.bonds.end(), 2) >
                    0)
            << smiles;
        sdgException err(0, nullptr);
        ASSERT_TRUE(SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, 1.5, nullptr, &m_unlimited, &err))
            << smiles << ": " << err.what();
        DropStoredCodes(*mol);
        const SdgStereoCodes drawn = SdgPerceivedCodes(*mol);
        EXPECT_EQ(wanted.atoms, drawn.atoms) << smiles;
        EXPECT_EQ(wanted.bonds, drawn.bonds) << smiles;
    }
}

// A phosphine's centre with its hydrogen implicit and two other bonds (in a ring here) has no
// wedge that could show it: its stored code stays after the layout, and the molecule keeps its
// configurations, on the check by the drawing alone and on the full one. A carbon centre beside
// it is shown by a wedge and loses its stored code as before.
TEST_F(SdgStereoKept, CentresTheDrawingCannotShowKeepTheirStoredCodes)
{
    for (const bool full : {false, true}) {
        for (const char* smiles : {"CC(C)[NH+](C(C)C)C1[P@@H][P@H]1", "C[C@@H](O)C1[P@@H][P@H]1"}) {
            auto mol = Smiles(smiles);
            const SdgStereoCodes wanted = SdgPerceivedCodes(*mol);
            sdgException err(0, nullptr);
            ASSERT_TRUE(LaidOutOnCheck(*mol, full, err)) << smiles << ": " << err.what();
            EXPECT_EQ(wanted.atoms, SdgPerceivedCodes(*mol).atoms) << smiles << (full ? " (full check)" : "");
            for (int a = 0; a < mol->GetNA(); ++a) {
                const int stored = mol->GetAtom(a)->GetFlags().GetStereoNG();
                if (mol->GetAtom(a)->GetElement() == 15)
                    EXPECT_EQ(wanted.atoms[static_cast<size_t>(a)], stored) << smiles << " atom " << a;
                else
                    EXPECT_EQ(0, stored) << smiles << " atom " << a;
            }
        }
    }
}

// A trans double bond in a ring of eight or more atoms is drawn cis by the ring's polygon: its
// stored code must stay, on both checks, so that the molecule keeps the configuration it came with.
TEST_F(SdgStereoKept, ALargeRingsTransDoubleBondKeepsItsStoredCode)
{
    for (const bool full : {false, true}) {
        for (const char* smiles : {"COC1(OC)/C(N(C)C)=C(\\Cl)C(=O)C/C=C\\[C@H]1Cl", "C1CC/C=C/CCC1",
                                   "OC[C@H]1CCC[C@@H]2C#C/C=C/C#C[C@@]3(O)CCC[C@@]12/C3=C/C#N"}) {
            auto mol = Smiles(smiles);
            const SdgStereoCodes wanted = SdgPerceivedCodes(*mol);
            sdgException err(0, nullptr);
            ASSERT_TRUE(LaidOutOnCheck(*mol, full, err)) << smiles << ": " << err.what();
            EXPECT_EQ(wanted.bonds, SdgPerceivedCodes(*mol).bonds) << smiles << (full ? " (full check)" : "");
            EXPECT_EQ(wanted.atoms, SdgPerceivedCodes(*mol).atoms) << smiles << (full ? " (full check)" : "");
        }
    }
}

TEST_F(SdgStereoKept, UnspecifiedDoubleBondStaysUnspecified)
{
    // Its "Either" mark is all that keeps the new drawing from showing a configuration.
    for (const char* smiles : {"CC=CC", "OC(=O)C(=Cc1ccccc1)c1ccccc1"}) {
        auto mol = Smiles(smiles);
        const SdgStereoCodes wanted = SdgPerceivedCodes(*mol);
        sdgException err(0, nullptr);
        ASSERT_TRUE(SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, 1.5, nullptr, &m_unlimited, &err)) << smiles;
        DropStoredCodes(*mol);
        EXPECT_EQ(wanted.bonds, SdgPerceivedCodes(*mol).bonds) << smiles;
        EXPECT_NE(std::find(wanted.bonds.begin(), wanted.bonds.end(), 3), wanted.bonds.end()) << smiles;
    }
}

TEST_F(SdgStereoKept, UnitsWantedUnspecifiedEndAsTheFullPerceptionEndsThem)
{
    // Units wanted unspecified, beside configured ones and where symmetry decides what is
    // stereogenic (pseudo-asymmetric centres, ring cis/trans, meso forms): the check by the
    // drawing alone leaves every coordinate, mark and stored code as the full perception does.
    int withUnspecified = 0;
    for (const char* smiles : {
             "CC(O)CC",
             "CC1CCC(C)CC1",
             "OC1C(O)C(O)C(O)C(O)C1O",
             "CC(O)C(O)C(C)O",
             "C[C@H](O)C(O)[C@@H](C)O",
             "C[C@H](O)C(O)[C@H](C)O",
             "OCC1OC(O)C(O)[C@@H](O)[C@@H]1O",
             "CC=CC(C)C=CC",
             "C/C=C/C(O)C=CC",
             "C1CCCC=CCCC1",
             "CC1CC(C)C1",
             "NC(CC1=CC=CC=C1)C(=O)NC(C)C(O)=O",
         }) {
        SCOPED_TRACE(smiles);
        auto quick = Smiles(smiles);
        auto full = Smiles(smiles);
        const SdgStereoCodes wanted = SdgPerceivedCodes(*quick);
        withUnspecified += std::count(wanted.atoms.begin(), wanted.atoms.end(), 3) +
                std::count(wanted.bonds.begin(), wanted.bonds.end(), 3) >
            0;
        ASSERT_TRUE(SDG_CleanUp(quick.get(), kDeNovo, nullptr, nullptr, 1.5, nullptr, &m_unlimited, nullptr));
        SDG::s_dbgFlags |= SDG::kDbgFullStereoCheck;
        ASSERT_TRUE(SDG_CleanUp(full.get(), kDeNovo, nullptr, nullptr, 1.5, nullptr, &m_unlimited, nullptr));
        SDG::s_dbgFlags &= static_cast<uint16_t>(~SDG::kDbgFullStereoCheck);
        EXPECT_TRUE(SameDrawing(*quick, *full));
        for (int b = 0; b < quick->GetNB(); ++b)
            EXPECT_EQ(quick->GetBond(b)->GetFlags().GetStereoNG(), full->GetBond(b)->GetFlags().GetStereoNG()) << b;
        EXPECT_EQ(SdgPerceivedCodes(*quick).atoms, SdgPerceivedCodes(*full).atoms);
        EXPECT_EQ(SdgPerceivedCodes(*quick).bonds, SdgPerceivedCodes(*full).bonds);
    }
    EXPECT_GE(withUnspecified, 10);
}

TEST_F(SdgStereoKept, NothingToCheckPasses)
{
    auto mol = Smiles("CCCC");
    auto sdg = Prepared(*mol, kDeNovo);
    EXPECT_TRUE(sdg->VerifyStereochemistry());
}

// A cage cannot be drawn with all its rings flat and convex: a bent one reads as a perspective
// drawing. A structure given no configuration gains none from the layout; one given some keeps
// them, read the same whether or not the layout's composite rings are in the ring set.
TEST_F(SdgStereoKept, ACageDrawnBentGainsNoConfiguration)
{
    const struct {
        const char* smiles;
        int configurations;
    } cases[] = {
        {"c1ccc(CN2CC3CN4CCOCCOCCN(CCOCCOCC4)CC4COCC(C2)(O4)O3)cc1", 0},
        {"c1ccc(CN2C[C@@H]3CN4CCOCCOCCN(CCOCCOCC4)C[C@@H]4COC[C@@](C2)(O4)O3)cc1", 3},
    };
    for (const auto& c : cases) {
        auto mol = Smiles(c.smiles);
        const SdgStereoCodes wanted = SdgPerceivedCodes(*mol);
        ASSERT_TRUE(SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, 1.5, nullptr, &m_unlimited, nullptr)) << c.smiles;
        ASSERT_FALSE(mol->GetRingInfo(0)->CompositeRings().IsEmpty()) << c.smiles;
        const SdgStereoCodes drawn = SdgPerceivedCodes(*mol);
        int configurations = 0;
        for (size_t a = 0; a < drawn.atoms.size(); ++a) {
            const bool configured = drawn.atoms[a] == 1 || drawn.atoms[a] == 2;
            configurations += configured ? 1 : 0;
            if (configured) {
                EXPECT_EQ(drawn.atoms[a], wanted.atoms[a]) << c.smiles << " atom " << a;
            }
        }
        EXPECT_EQ(configurations, c.configurations) << c.smiles;
        mol->GetRingInfo(0)->RemoveCompositeRings();
        mol->OnChangeCoords();
        EXPECT_EQ(SdgPerceivedCodes(*mol).atoms, drawn.atoms) << c.smiles;
    }
}

// Only a bridged ring system, whose rings cannot all be drawn flat and convex, can read as a
// perspective drawing once laid out; any other ring layout is passed without a drawn-stereo
// reading on the stereo-free road.
TEST_F(SdgStereoKept, OnlyABridgedRingSystemMayReadAsPerspective)
{
    const struct {
        const char* smiles;
        bool may;
    } cases[] = {
        {"C1CCCCC1", false},  // one ring
        {"C1CCC2CCCCC2C1", false},  // fused
        {"C1CCC2(CC1)CCCC2", false},  // spiro
        {"c1ccc2ccccc2c1", false},  // aromatic, fused
        {"C1CC2CCC1C2", true},  // norbornane
        {"C1C2CC3CC1CC(C2)C3", true},  // adamantane
        {"C12C3C4C1C5C2C3C45", true},  // cubane: every ring bond fused
        {"c1ccc2c(c1)C1CCC2C1", true},  // benzo-bridged, the bridge not aromatic
    };
    for (const auto& c : cases) {
        auto mol = Smiles(c.smiles);
        auto sdg = Prepared(*mol, kDeNovo);
        EXPECT_EQ(sdg->MayReadAsPerspective(), c.may) << c.smiles;
    }
}

// A cage centre the structure leaves open (atom 6 of the tetrabromo cage) that a mark from it
// showed configured: the mark goes, so that the drawing alone, as a document keeps it, shows the
// centre open and every given centre as given.
TEST_F(SdgStereoKept, AnOpenCageCentreKeepsNoMark)
{
    auto mol = Smiles("C1[C@@H]2[C@@H]3[C@@H]([C@H]4[C@H]5C3C1C[C@@H]5[C@H]([C@@H]4Br)Br)[C@@H]([C@H]2Br)Br");
    const SdgStereoCodes wanted = SdgPerceivedCodes(*mol);
    ASSERT_EQ(wanted.atoms[6], vrStereoCodes::Unspecified);
    ASSERT_TRUE(SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, 1.5, nullptr, &m_unlimited, nullptr));
    DropStoredCodes(*mol);
    EXPECT_EQ(SdgPerceivedCodes(*mol).atoms, wanted.atoms);
}

TEST_F(SdgStereoKept, LostCentreRestoresOrStoresTheWantedCode)
{
    // A centre wanted P1 that the new drawing gives as P2 with no mark to turn over: with
    // restore the molecule as it came in and false, with the trace line; kept otherwise, the
    // wanted code stored.
    for (const unsigned extra : {0u, kKeepMolWithBadStereo}) {
        auto mol = Smiles("C[C@H](N)O.CC");
        sdgException err(0, nullptr);
        ASSERT_TRUE(SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, 1.5, nullptr, &m_unlimited, &err));
        DropStoredCodes(*mol);
        for (int b = 0; b < mol->GetNB(); ++b)
            mol->GetBond(b)->SetGStereo(vrGStereo::NoStereo);
        mol->GetAtom(1)->GetFlags().SetStereoNG(2);
        mol->Modified();
        auto sdg = Prepared(*mol, kCleanup | extra);
        ASSERT_EQ(2, SdgPerceivedCodes(*mol).atoms[1]);
        const vrMolecule before(*mol);
        sdg->m_atomStereoNG_W[1] = 1;
        // The layout moved an atom of the other fragment.
        mol->GetAtom(5)->GetPos().x += 3.0;
        SdgCaptureOut out;
        SDG::s_dbgFlags |= SDG::kDbgTraceDump;
        const bool ok = sdg->VerifyStereochemistry();
        SDG::s_dbgFlags &= static_cast<uint16_t>(~SDG::kDbgTraceDump);
        EXPECT_NE(std::string::npos, out.Text().find("SDG corrupted stereo at atom  1 (old = P1; new = P2)"))
            << out.Text();
        if (extra == 0) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(SameDrawing(*mol, before));
        } else {
            EXPECT_TRUE(ok);
            EXPECT_EQ(1, mol->GetAtom(1)->GetFlags().GetStereoNG());
            EXPECT_NEAR(before.GetAtom(5)->GetPos().x + 3.0, mol->GetAtom(5)->GetPos().x, 1e-12);
        }
    }
}

TEST_F(SdgStereoKept, CentreWithOneWedgeIsTurnedOver)
{
    auto mol = Smiles("C[C@H](N)O");
    sdgException err(0, nullptr);
    ASSERT_TRUE(SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, 1.5, nullptr, &m_unlimited, &err));
    DropStoredCodes(*mol);
    const int drawn = SdgPerceivedCodes(*mol).atoms[1];
    ASSERT_TRUE(drawn == 1 || drawn == 2);
    auto sdg = Prepared(*mol, kCleanup);
    sdg->m_atomStereoNG_W[1] = 3 - drawn;
    EXPECT_TRUE(sdg->VerifyStereochemistry());
    EXPECT_EQ(3 - drawn, SdgPerceivedCodes(*mol).atoms[1]);
}

TEST_F(SdgStereoKept, LostBondRestoresTheWholeMolecule)
{
    // The lost bond lies in fragment 0 while the last fragment cleaned is fragment 1: the whole
    // molecule goes back, not only the last fragment.
    auto mol = Smiles("C/C=C/C.CCC");
    sdgException err(0, nullptr);
    ASSERT_TRUE(SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, 1.5, nullptr, &m_unlimited, &err));
    DropStoredCodes(*mol);
    auto sdg = Prepared(*mol, kCleanup);
    const vrMolecule before(*mol);
    const int db = vrFindBond(*mol, 1, 2);
    ASSERT_EQ(2, sdg->m_bondStereoNG_W[static_cast<size_t>(db)]);
    sdg->m_bondStereoNG_W[static_cast<size_t>(db)] = 1;
    sdg->m_asFrag_F = Members(mol->GetNA(), {4, 5, 6});
    mol->GetAtom(0)->GetPos().y += 2.0;
    mol->GetAtom(6)->GetPos().y += 2.0;
    EXPECT_FALSE(sdg->VerifyStereochemistry());
    EXPECT_TRUE(SameDrawing(*mol, before));
}

TEST_F(SdgStereoKept, UnspecifiedDoubleBondShowsEither)
{
    // Drawn from scratch without an assumption, an unspecified chain double bond is marked
    // "Either" (on itself, there being no wavy bond beside it).
    auto mol = Smiles("CC=CC");
    const int db = vrFindBond(*mol, 1, 2);
    mol->GetBond(db)->GetFlags().SetStereoNG(3);
    mol->Modified();
    auto sdg = Prepared(*mol, kIgnoreCoordinates);
    mol->GetBond(db)->SetGStereo(vrGStereo::NoStereo);
    sdg->ApplySp3Stereochemistry();
    EXPECT_EQ(vrGStereo::Either, mol->GetBond(db)->GetGStereo());
}

}  // namespace

TEST_F(SdgStereoKept, PreparedCopyIsNotPerceivedAgainAndLaysOutTheSame)
{
    // Counts the perceptions of the laid-out molecule made while it is still drawn as it came
    // in, that is by the start of the run.
    const vrMolecule* source = nullptr;
    const vrMolecule* target = nullptr;
    int atTheStart = 0;
    const auto asItCameIn = [&](const vrMolecule& mol) {
        if (&mol != target)
            return false;
        for (int a = 0; a < mol.GetNA(); ++a)
            if (!(mol.GetAtom(a)->GetPos() == source->GetAtom(a)->GetPos()))
                return false;
        return true;
    };
    auto drawnFactory = vrServices::GraphicalStereo().Install(nullptr);
    auto finalFactory = vrServices::Stereo().Install(nullptr);
    vrServices::GraphicalStereo().Install([&](const vrMolecule& mol) {
        atTheStart += asItCameIn(mol) ? 1 : 0;
        return drawnFactory(mol);
    });
    vrServices::Stereo().Install([&](const vrMolecule& mol) {
        atTheStart += asItCameIn(mol) ? 1 : 0;
        return finalFactory(mol);
    });
    struct Restore {
        decltype(drawnFactory)& drawn;
        decltype(finalFactory)& perceived;
        ~Restore()
        {
            vrServices::GraphicalStereo().Install(drawn);
            vrServices::Stereo().Install(perceived);
        }
    } restore{drawnFactory, finalFactory};

    // A wedged centre, an unspecified one (which takes the full final check) and a double bond.
    for (const char* smiles : {"C[C@H](O)CC", "CC(O)CC", "C(=C/c1ccccc1)\\c1ccccc1"}) {
        SCOPED_TRACE(smiles);
        auto drawn = Smiles(smiles);
        ASSERT_TRUE(SDG_CleanUp(drawn.get(), kDeNovo, nullptr, nullptr, 1.5, nullptr, &m_unlimited, nullptr));
        drawn->GetStereo();
        source = drawn.get();

        vrMolecule cold(*drawn);
        target = &cold;
        atTheStart = 0;
        ASSERT_TRUE(SDG_CleanUp(&cold, kDeNovo, nullptr, nullptr, 1.5, nullptr, &m_unlimited, nullptr));
        EXPECT_EQ(2, atTheStart);

        vrMolecule warm(*drawn);
        warm.CloneDerivedInfo(*drawn, vrMolecule::kCloneConnectionTable | vrMolecule::kCloneStereo);
        target = &warm;
        atTheStart = 0;
        ASSERT_TRUE(SDG_CleanUp(&warm, kDeNovo, nullptr, nullptr, 1.5, nullptr, &m_unlimited, nullptr));
        EXPECT_EQ(0, atTheStart);
        EXPECT_TRUE(SameDrawing(cold, warm));
    }
}

namespace {

// The bent ring of a cage's two short bridges (or a ring bent in a crowded drawing) reads as a
// perspective drawing: centres the structure leaves open, stored unspecified (as a name gives
// them) or with no code at all (as a line notation without stereo does), show open by the
// drawing alone, each with one wavy bond at it; bridgeheads given a configuration keep it and
// get no wavy bond.
TEST_F(SdgStereoKept, OpenCentresOfARingDrawnBentShowWavyBonds)
{
    const struct {
        const char* smiles;
        unsigned mode;
        bool storedOpen;
        int wavy;
    } cases[] = {
        {"C12CCCCCCC(CC1)CC2", kN2S, true, 2},
        {"C12CCCCCCC(C=C1)CC2", kN2S, true, 2},
        {"C12CCCCCCC(CC1)CC2", kDeNovo, false, 2},
        {"CC12CCCCCCC(CC1)CC2", kN2S, true, 2},
        {"[C@@H]12CCCCCC[C@@H](CC1)CC2", kDeNovo, false, 0},
        // not a cage: the dioxane rings of a crowded drawing stay convex (no ring atom of a small
        // ring is folded into it), read as no perspective drawing and need no mark
        {"O=C(OC1COC(c2ccccc2)OC1C(OC(=O)c1ccccc1)C1OC(c2ccccc2)OCC1OC(=O)c1ccccc1)c1ccccc1", kDeNovo, false, 0},
    };
    for (const auto& c : cases) {
        auto mol = Smiles(c.smiles);
        const SdgStereoCodes wanted = SdgPerceivedCodes(*mol);
        if (c.storedOpen) {
            for (int a = 0; a < mol->GetNA(); ++a)
                mol->GetAtom(a)->GetFlags().SetStereoNG(vrStereoCodesNG::Unspecified);
            mol->Modified();
        }
        ASSERT_TRUE(SDG_CleanUp(mol.get(), c.mode, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr)) << c.smiles;
        int wavy = 0;
        for (int b = 0; b < mol->GetNB(); ++b) {
            const vrBond* bond = mol->GetBond(b);
            if (bond->GetGStereo() != vrGStereo::Either)
                continue;
            ++wavy;
            const vrAdj& adj = *mol->GetAdjInfo();
            EXPECT_GE(std::max(adj.GetAtchs(bond->GetAtom1()).Count(), adj.GetAtchs(bond->GetAtom2()).Count()), 3)
                << c.smiles << ": the wavy bond is a centre's";
        }
        EXPECT_EQ(wavy, c.wavy) << c.smiles;
        DropStoredCodes(*mol);
        const SdgStereoCodes drawn = SdgPerceivedCodes(*mol);
        for (size_t a = 0; a < drawn.atoms.size(); ++a) {
            const bool given = wanted.atoms[a] == 1 || wanted.atoms[a] == 2;
            const bool configured = drawn.atoms[a] == 1 || drawn.atoms[a] == 2;
            if (given) {
                EXPECT_EQ(drawn.atoms[a], wanted.atoms[a]) << c.smiles << " atom " << a;
            } else {
                EXPECT_FALSE(configured) << c.smiles << " atom " << a;
            }
        }
    }
}

// A document keeps the drawing's coordinates rounded to its own units. The dioxane of the crowded
// tribenzoate is drawn with two alike outward corners; which of them read as the tip followed the
// last bits of the coordinates, so the centres the layout left open read open as laid out and one
// read configured once the document was saved and opened again. Nudged by far less than a
// document's rounding, the drawing reads the same.
TEST_F(SdgStereoKept, AnOpenRingCentreStaysOpenWhenTheCoordinatesAreRounded)
{
    const char* smiles = "O=C(OC1COC(c2ccccc2)OC1C(OC(=O)c1ccccc1)C1OC(c2ccccc2)OCC1OC(=O)c1ccccc1)c1ccccc1";
    for (const unsigned mode : {kN2S, kDeNovo}) {
        auto mol = Smiles(smiles);
        ASSERT_TRUE(SDG_CleanUp(mol.get(), mode, nullptr, nullptr, 1.4, nullptr, &m_unlimited, nullptr));
        DropStoredCodes(*mol);
        const SdgStereoCodes laid = SdgPerceivedCodes(*mol);
        for (const double grid : {1e-4, 1e-5, 1e-6}) {
            vrMolecule rounded(*mol);
            for (int a = 0; a < rounded.GetNA(); ++a) {
                vrPoint3D p = rounded.GetAtom(a)->GetPos();
                p.x = std::round(p.x / grid) * grid;
                p.y = std::round(p.y / grid) * grid;
                rounded.GetAtom(a)->SetPos(p);
            }
            rounded.OnChangeCoords();
            const SdgStereoCodes read = SdgPerceivedCodes(rounded);
            EXPECT_EQ(read.atoms, laid.atoms) << "mode " << mode << ", grid " << grid;
            EXPECT_EQ(std::count(read.atoms.begin(), read.atoms.end(), 1) +
                          std::count(read.atoms.begin(), read.atoms.end(), 2),
                      0)
                << "mode " << mode << ", grid " << grid;
        }
    }
}

}  // namespace
