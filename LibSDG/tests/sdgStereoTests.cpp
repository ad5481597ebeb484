// The stereochemistry the layout records before anything moves: stored codes kept or dropped,
// configurations assumed for unspecified double bonds, and the linear, sulfone-like and wavy sets.

#include "sdgTestSupport.h"

#include "vrRingInfo.h"

class SdgIncomingStereo : public SdgTest {
protected:
    static int StoredAtomCode(const vrMolecule& mol, int atom) { return mol.GetAtom(atom)->GetFlags().GetStereoNG(); }
    static int StoredBondCode(const vrMolecule& mol, int bond) { return mol.GetBond(bond)->GetFlags().GetStereoNG(); }
};

TEST_F(SdgIncomingStereo, InvalidStoredCodesAreDropped)
{
    for (const bool keep : {false, true}) {
        auto mol = Smiles("CC(O)CC");
        mol->GetAtom(1)->GetFlags().SetStereoNG(5);
        mol->GetAtom(3)->GetFlags().SetStereoNG(2);
        mol->GetBond(0)->GetFlags().SetStereoNG(1);  // a single bond carries no stereo
        mol->Modified();
        auto sdg = Prepared(*mol, keep ? kKeepNonGraphStereo : 0);
        EXPECT_EQ(keep ? 5 : 0, StoredAtomCode(*mol, 1)) << keep;
        EXPECT_EQ(keep ? 1 : 0, StoredBondCode(*mol, 0)) << keep;
        EXPECT_EQ(2, StoredAtomCode(*mol, 3));
        EXPECT_EQ(2, sdg->m_atomStereoNG_W[3]);
        EXPECT_EQ(0, sdg->m_bondStereoNG_W[0]);
    }
}

TEST_F(SdgIncomingStereo, ChainDoubleBondAssumptionsFromScratch)
{
    struct Case {
        unsigned flags;
        int code;
        int display;
    };
    const Case cases[] = {
        {kAssumeTransChain_2, 2, 0},
        {kAssumeTransChain, 3, 0},
        {0, 3, 3},
        {kAssumeTransChain_2 | kKeepNonGraphStereo, 2, 0},
    };
    for (const Case& c : cases) {
        auto mol = Smiles("CC=CC");
        const int db = vrFindBond(*mol, 1, 2);
        mol->GetBond(db)->GetFlags().SetStereoNG(3);
        mol->Modified();
        auto sdg = Prepared(*mol, kIgnoreCoordinates | c.flags);
        EXPECT_EQ(c.code, sdg->m_bondStereoNG_W[static_cast<size_t>(db)]) << std::hex << c.flags;
        EXPECT_EQ(c.display, mol->GetBond(db)->GetGStereo()) << std::hex << c.flags;
        EXPECT_EQ((c.flags & kKeepNonGraphStereo) ? c.code : 3, StoredBondCode(*mol, db)) << std::hex << c.flags;
    }
}

TEST_F(SdgIncomingStereo, RingDoubleBondAssumptionsFromScratch)
{
    struct Case {
        const char* smiles;
        unsigned flags;
        int code;  // kept code afterwards
        bool loses;  // in m_bsLargeRingsToLoseStereo
    };
    const Case cases[] = {
        {"C1=CCCCC1", kAssumeCisSmallRing, 1, false},  // both first substituents are ring bonds
        {"C1(C)=CCCCC1", kAssumeCisSmallRing, 2, false},  // one end's first substituent is the methyl
        {"C1=CCCCC1", 0, 3, false},  // no assumption asked for
        {"C1=CCCCCCC1", kLargeRingCisOrTrans, 3, true},  // eight atoms: large
        {"C1=CCCCCCC1", kAssumeCisSmallRing, 3, false},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        int db = -1;
        for (int b = 0; b < mol->GetNB(); ++b)
            if (mol->GetBond(b)->GetCode() == vrBondCodes::Double)
                db = b;
        ASSERT_GE(db, 0);
        mol->GetBond(db)->GetFlags().SetStereoNG(3);
        mol->Modified();
        auto sdg = Prepared(*mol, kIgnoreCoordinates | c.flags);
        EXPECT_EQ(c.code, sdg->m_bondStereoNG_W[static_cast<size_t>(db)]) << c.smiles << " " << std::hex << c.flags;
        EXPECT_EQ(c.loses, sdg->m_bsLargeRingsToLoseStereo.IsMem(db)) << c.smiles << " " << std::hex << c.flags;
        if (c.code != 3) {
            EXPECT_EQ(0, mol->GetBond(db)->GetGStereo());
        }
    }
}

TEST_F(SdgIncomingStereo, LinearAtoms)
{
    struct Case {
        const char* smiles;
        std::vector<int> linear;
    };
    const Case cases[] = {
        {"C=C=C", {0, 1, 2}},  // an allene
        {"CC#CC", {0, 1, 2, 3}},  // 2-butyne
        {"CC#CC(C)C", {0, 1, 2}},  // the branch point is not linear
        {"CC=CC", {}},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        auto sdg = Prepared(*mol, 0);
        vrSet expected(mol->GetNA());
        for (int a : c.linear)
            expected.SetMem(a);
        EXPECT_EQ(expected, sdg->m_asLinearAtoms) << c.smiles << ": " << sdg->m_asLinearAtoms.SetToText();
    }
}

TEST_F(SdgIncomingStereo, DoubleBondRunningOnStraightAsDrawn)
{
    // Propene C0=C1-C2 with the angle at C1 drawn at 175 and at 168 degrees.
    for (const auto& [degrees, linear] : {std::pair{175.0, true}, std::pair{168.0, false}}) {
        const double t = (180.0 - degrees) * std::numbers::pi / 180.0;
        auto mol = Drawn({{6, 0, 0}, {6, 1, 0}, {6, 1 + std::cos(t), std::sin(t)}}, {{0, 1, 2}, {1, 2}});
        auto sdg = Prepared(*mol, 0);
        EXPECT_EQ(linear, sdg->m_asLinearAsDrawn_W.IsMem(1)) << degrees;
        EXPECT_EQ(linear, sdg->m_asLinearAtoms.IsMem(1)) << degrees;
        EXPECT_EQ(linear, sdg->m_asLinearAtoms.IsMem(2)) << degrees;  // terminal, on a linear atom
        // Drawn from scratch the drawing says nothing.
        EXPECT_FALSE(Prepared(*mol, kIgnoreCoordinates)->m_asLinearAsDrawn_W.IsMem(1)) << degrees;
    }
}

TEST_F(SdgIncomingStereo, SulfoneLikeAtoms)
{
    auto sulfone = Smiles("CS(=O)(=O)C");
    EXPECT_EQ(Members(5, {1}), Prepared(*sulfone, 0)->m_asSulfones);
    auto sulfolane = Smiles("O=S1(=O)CCCC1");
    EXPECT_TRUE(Prepared(*sulfolane, 0)->m_asSulfones.IsEmpty());
    auto sulfonamide = Smiles("CS(=O)(=O)N");
    EXPECT_EQ(Members(5, {1}), Prepared(*sulfonamide, 0)->m_asSulfones);
    auto sulfonate = Smiles("CS(=O)(=O)O");
    EXPECT_EQ(Members(5, {1}), Prepared(*sulfonate, 0)->m_asSulfones);
    auto phosphate = Smiles("COP(=O)(OC)OC");
    EXPECT_TRUE(Prepared(*phosphate, 0)->m_asSulfones.IsEmpty());  // three single bonds
}

TEST_F(SdgIncomingStereo, WavyBondNextToADoubleBond)
{
    // 2-butene drawn with a wavy bond at one end: the double bond stays open through that bond.
    auto mol = Drawn({{6, 0, 0}, {6, 0.866, 0.5}, {6, 1.732, 0}, {6, 2.598, 0.5}}, {{0, 1}, {1, 2, 2}, {2, 3}});
    mol->GetBond(0)->SetGStereo(vrGStereo::Either);
    mol->Modified();
    auto sdg = Prepared(*mol, 0);
    EXPECT_EQ(Members(3, {0}), sdg->m_bsSquigglyAdjacentToDb);
}

TEST_F(SdgIncomingStereo, ConfigurationsToKeepAndTheirTrace)
{
    // (E)-2-butene drawn: the drawn configuration is the one to keep.
    auto mol = Drawn({{6, 0, 0}, {6, 0.866, 0.5}, {6, 1.732, 0}, {6, 2.598, 0.5}}, {{0, 1}, {1, 2, 2}, {2, 3}});
    mol->GetStereo();
    const int drawn = mol->GetStereo()->Bonds().GetCode(1);
    ASSERT_TRUE(drawn == 1 || drawn == 2);
    SDG::s_dbgFlags = SDG::kDbgTraceDump;
    SdgCaptureOut out;
    auto sdg = Prepared(*mol, 0);
    EXPECT_EQ(drawn, sdg->m_bondStereoNG_W[1]);
    EXPECT_NE(std::string::npos, out.Text().find("Bond 1 will have stereo " + vrStereoNgString(drawn) + "\n"));
}
