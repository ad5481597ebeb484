// Structures as the program names them: opened from a SMILES and laid out in 2D first, so that
// every double bond is drawn with a geometry. They must name as the same SMILES named bare.

#include "sdgCleanUp.h"
#include "snTestKit.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrMolecule.h"
#include "vrSet.h"
#include "vrStereo.h"
#include "vrStereoCIP.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class SNLaidOutStructuresTest : public snkit::AssembledNames {
protected:
    static std::unique_ptr<vrMolecule> LaidOut(const std::string& smiles)
    {
        std::unique_ptr<vrMolecule> mol = snkit::Smiles(smiles);
        SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, 0, nullptr, nullptr, nullptr);
        return mol;
    }
};

// The inner-salt road names a copy with one arm of the iminium dropped: its C=N then has one arm
// on the nitrogen, drawn on one side, which would rank the ring sides of the quinoid C=C beyond
// it (an E or Z the dye does not have) and refuse the dye.
TEST_F(SNLaidOutStructuresTest, IminiumDyesDrawnWithCoordinatesNameAsBare)
{
    const snkit::NameCase cases[] = {
        {"CN(C)c1ccc(cc1)C(=C1C=CC(C=C1)=[N+](C)C)c1ccccc1S([O-])(=O)=O",
         "2-((4-(dimethylamino)phenyl)(4-(dimethyliminio)cyclohexa-2,5-dien-1-ylidene)methyl)benzene-1-sulfonate"},
        {"CCN(CC)c1ccc(C(=C2C=CC(=[N+](CC)CC)C=C2)c2cc(O)c(S(=O)(=O)O)cc2S(=O)(=O)[O-])cc1",
         "2-((4-(diethylamino)phenyl)(4-(diethyliminio)cyclohexa-2,5-dien-1-ylidene)methyl)-4-hydroxy-5-"
         "sulfobenzene-1-sulfonate"},
        // The same dye in an atom order whose ranking leaves the iminium's C=N undetermined
        // rather than no stereo element: its copy still keeps no geometry there.
        {"C1C(C=CC(=[N+](CC)CC)C=1)=C(c1ccc(N(CC)CC)cc1)c1c(cc(S(=O)(=O)O)c(O)c1)S(=O)(=O)[O-]",
         "2-((4-(diethylamino)phenyl)(4-(diethyliminio)cyclohexa-2,5-dien-1-ylidene)methyl)-4-hydroxy-5-"
         "sulfobenzene-1-sulfonate"},
    };
    for (const snkit::NameCase& c : cases) {
        EXPECT_EQ(StructureToName_GetName(*LaidOut(c.smiles)), c.name) << c.smiles;
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
    }
}

// A copy keeps the geometry of a double bond that is a stereo element of the molecule, and drops
// that of one it makes a stereo element by dropping an arm.
TEST_F(SNLaidOutStructuresTest, ACopyGainsNoDoubleBondGeometry)
{
    const struct {
        const char* smiles;
        int carbon, nitrogen, dropped;  // the C=N and the atom left out of the copy
        vrCIPBondType expected;  // E, Z or None for neither
    } cases[] = {
        // Two alike methyls on the iminium: no stereo element; the copy's is left unknown.
        {"CC(CC)=[N+](C)C", 1, 4, 5, vrCIPBondTypes::None},
        // Unlike arms: the one left keeps its side.
        {"C/C(CC)=[N+](/C)CC", 1, 4, 5, vrCIPBondTypes::E},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<vrMolecule> mol = LaidOut(c.smiles);
        vrSet kept;
        kept.FillRange(0, mol->GetNA() - 1);
        kept.SetMem(c.dropped, false);
        std::vector<int> toCopy;
        const std::unique_ptr<vrMolecule> copy = SNChangedCopy(*mol, kept, {}, &toCopy);
        const int bond =
            SNFindBond(*copy, toCopy[static_cast<size_t>(c.carbon)], toCopy[static_cast<size_t>(c.nitrogen)]);
        ASSERT_GE(bond, 0) << c.smiles;
        vrStereoCIP cip(*copy, vrStereoCIP::kUnspecifiedButNoBonds, true, true, true);
        const vrCIPBondType code = cip.GetBondStereo(bond, true);
        EXPECT_EQ(code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z ? code : vrCIPBondTypes::None, c.expected)
            << c.smiles;
    }
}

// A copy whose changed atom ranks the ends of a drawn double bond the other way is turned to the
// molecule's E or Z by a stored code, which outranks the drawing: the cation copy of a sulfonic
// acid (the sulfur an NH3+ group) ranks its carbon's methoxy arm above it, where the acid ranked
// it below, and the hydrazone acids refused as laid out for want of the turn.
TEST_F(SNLaidOutStructuresTest, ACopyRankedTheOtherWayIsTurnedToTheDrawnGeometry)
{
    const std::unique_ptr<vrMolecule> mol = LaidOut("CO/C(=C/C)S(=O)(=O)O");
    vrSet kept;
    kept.FillRange(0, 5);
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(*mol, kept, {{5, 7}}, &toCopy);
    copy->GetAtom(toCopy[5])->SetCharge(1);
    copy->Modified();
    const int bond = SNFindBond(*copy, toCopy[2], toCopy[3]);
    ASSERT_GE(bond, 0);
    ASSERT_EQ(copy->GetBond(bond)->GetFlags().GetStereoNG(), 0);
    ASSERT_FALSE(SNCopyKeepsStereo(*mol, *copy, toCopy, nullptr));
    EXPECT_TRUE(SNAlignCopyStereo(*mol, *copy, toCopy, nullptr));
    vrStereoCIP molCIP(*mol, vrStereoCIP::kUnspecifiedButNoBonds, true, true, true);
    vrStereoCIP copyCIP(*copy, vrStereoCIP::kUnspecifiedButNoBonds, true, true, true);
    EXPECT_EQ(copyCIP.GetBondStereo(bond, true), molCIP.GetBondStereo(SNFindBond(*mol, 2, 3), true));
    EXPECT_TRUE(SNCopyKeepsStereo(*mol, *copy, toCopy, nullptr));
}

TEST_F(SNLaidOutStructuresTest, HydrazoneSulfonicAcidsNameAsBare)
{
    const snkit::NameCase cases[] = {
        {"O=c1c2c(=O)/c(=N\\Nc3ccc(Br)cc3)c(S(=O)(=O)O)cc=2cc(S(=O)(=O)O)/c1=N\\Nc1ccc(Cl)cc1",
         "(3<i>E</i>,6<i>Z</i>)-3-(2-(4-bromophenyl)hydrazinylidene)-6-(2-(4-chlorophenyl)hydrazinylidene)-4,5-"
         "dioxo-3,4,5,6-"
         "tetrahydronaphthalene-2,7-disulfonic acid"},
    };
    for (const snkit::NameCase& c : cases) {
        EXPECT_EQ(StructureToName_GetName(*LaidOut(c.smiles)), c.name) << c.smiles;
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
    }
}

// A ring drawn bent (a laid-out sugar) reads as a perspective drawing: the flat copy the stereo
// roads compare the molecule with keeps none of the configurations that reading gives, so a
// benzylated glycoside takes its polyol ester's road laid out as it does bare.
TEST_F(SNLaidOutStructuresTest, TheFlatCopyOfABentRingHoldsNoConfiguration)
{
    const snkit::NameCase glycoside = {
        "CC(=O)OC[C@@H]1[C@H]([C@@H]([C@H]([C@@H](O1)O[C@H]2[C@H]([C@H](O[C@H]([C@@H]2OCc3ccccc3)O[C@@H]4[C@H]("
        "O[C@H]([C@@H]([C@H]4OCc5ccccc5)OCc6ccccc6)OCc7ccccc7)COCc8ccccc8)COCc9ccccc9)O)N1C(=O)CSCC1=O)OC(=O)C)OC(="
        "O)C",
        "(2<i>R</i>,3<i>S</i>,4<i>R</i>,5<i>R</i>,6<i>S</i>)-2-((acetyloxy)methyl)-6-(((2<i>S</i>,3<i>R</i>,4<i>S</i>,"
        "5<i>S</i>,6<i>R</i>)-3-(benzyloxy)-6-((benzyloxy)methyl)-5-hydroxy-2-(((2<i>R</i>,3<i>R</i>,4<i>S</i>,5<i>R"
        "</i>,6<i>R</i>)-4,5,6-tris(benzyloxy)-2-((benzyloxy)methyl)oxan-3-yl)oxy)oxan-4-yl)oxy)-5-(3,5-"
        "dioxothiomorpholino)oxane-3,4-diyl diacetate"};
    const std::unique_ptr<vrMolecule> mol = LaidOut(glycoside.smiles);
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(*mol);
    for (int a = 0; a < flat->GetNA(); ++a) {
        const int code = flat->GetStereo()->Atoms().GetCode(a);
        EXPECT_TRUE(code != vrStereoCodes::P1 && code != vrStereoCodes::P2) << a;
    }
    EXPECT_EQ(StructureToName_GetName(*mol), glycoside.name);
    EXPECT_EQ(Name(glycoside.smiles), glycoside.name);
}

// A cage: a centre the structure leaves open (atom 6), which a mark the layout put on a bond
// from it showed configured, keeps no mark, so that the drawing alone shows it open, as the
// document keeps it (the pentalene cage gained a pseudo-asymmetric 6a1s laid out).
TEST_F(SNLaidOutStructuresTest, ACageCentreLeftOpenStaysOpen)
{
    const snkit::NameCase cage = {
        "C1[C@@H]2[C@@H]3[C@@H]([C@H]4[C@H]5C3C1C[C@@H]5[C@H]([C@@H]4Br)Br)[C@@H]([C@H]2Br)Br",
        "(1a<i>R</i>,1a<sup>1</sup><i>R</i>,2<i>S</i>,3<i>S</i>,3a<i>S</i>,3b<i>R</i>,3b<sup>1</sup><i>S</i>,4<i>R</i>,"
        "5<i>R</i>,5a<i>S</i>)-2,3,4,5-tetrabromotetradecahydrocyclopenta[<i>cd</i>]pentaleno[2,1,6-<i>gha</i>]"
        "pentalene"};
    const std::unique_ptr<vrMolecule> mol = LaidOut(cage.smiles);
    for (int a = 0; a < mol->GetNA(); ++a)
        mol->GetAtom(a)->GetFlags().SetStereoNG(0);
    mol->Modified();
    EXPECT_EQ(mol->GetStereo()->Atoms().GetCode(6), vrStereoCodes::Unspecified);
    EXPECT_EQ(StructureToName_GetName(*mol), cage.name);
    EXPECT_EQ(Name(cage.smiles), cage.name);
}

// Two alike rings on a C=N link: marking one unit, to compare the units, makes the C=N a stereo
// element of the marked copy, whose drawn geometry then told the units apart; laid out, the
// molecule took a name on one ring. Laid out or bare, it takes the multiplied name.
TEST_F(SNLaidOutStructuresTest, AlikeUnitsOnADrawnImineLinkStayAlike)
{
    const snkit::NameCase cases[] = {
        {"CC(C)N=C(c1ccc(N(C)C)cc1)c1ccc(N(C)C)cc1",
         "4,4'-((isopropylimino)methylene)bis(<i>N</i>,<i>N</i>-dimethylaniline)"},
        {"CCN(CC)CCCC(C)N=C(c1ccc(N(C)C)cc1)c1ccc(N(C)C)cc1.O=C(O)CC(O)(CC(=O)O)C(=O)O",
         "2-hydroxypropane-1,2,3-tricarboxylic acid compound with "
         "4,4'-(((5-(diethylamino)pentan-2-yl)imino)methylene)bis(<i>N</i>,<i>N</i>-dimethylaniline) (1:1)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StructureToName_GetName(*LaidOut(c.smiles)), c.name) << c.smiles;
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
    }
}

// A bridged ring system whose aromatic ring is quinoid in its Kekule form: laid out, a ring bond of
// that ring and the bridge bond stood upright from the dihydro ring, which then read as a Haworth
// ring in the Kekule form the descriptors are ranked in, and the bridgehead took an S.
TEST_F(SNLaidOutStructuresTest, AnUprightRingBondAtAPlanarAtomDefinesNoCentre)
{
    const snkit::NameCase bridged{"C1=CC2C=CCc3c2ccc2c3=CC(CC=2)NC1",
                                  "1,4,6,7-tetrahydro-6,1-(epiminoprop[2]eno)phenanthrene"};
    EXPECT_EQ(StructureToName_GetName(*LaidOut(bridged.smiles)), bridged.name);
    EXPECT_EQ(Name(bridged.smiles), bridged.name);
}

// A trans double bond in a ring of eight or more atoms is drawn cis by the ring's polygon, and its
// stored code is all that keeps the E: the layout once dropped it as if the drawing showed it.
TEST_F(SNLaidOutStructuresTest, ALargeRingsTransDoubleBondKeepsItsDescriptor)
{
    const snkit::NameCase ring{"COC1(OC)/C(N(C)C)=C(\\Cl)C(=O)C/C=C\\[C@H]1Cl",
                               "(2<i>E</i>,5<i>R</i>,6<i>Z</i>)-2,5-dichloro-3-(dimethylamino)-4,4-"
                               "dimethoxycycloocta-2,6-dien-1-one"};
    EXPECT_EQ(StructureToName_GetName(*LaidOut(ring.smiles)), ring.name);
    EXPECT_EQ(Name(ring.smiles), ring.name);
}

}  // namespace
