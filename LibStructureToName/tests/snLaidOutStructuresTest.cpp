// Structures as the program names them: opened from a SMILES and laid out in 2D first, so that
// every double bond is drawn with a geometry. They must name as the same SMILES named bare.

#include "sdgCleanUp.h"
#include "snTestKit.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrSet.h"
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

}  // namespace
