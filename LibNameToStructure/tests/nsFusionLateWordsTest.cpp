// Ring words of fusion names read late: the unsaturated three-, seven- and eight-membered stems
// of names that state their heteroatoms ("oxirene", "oxepino", "oxocine"), bridge prefixes run
// into them at a doubled "o", and fused carbons common to three rings.
#include "NameToStruct.h"
#include "nomManager.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class FusionLateWordsTest : public nomkit::NameTest<nomManager> { };

TEST_F(FusionLateWordsTest, StatedHeteroatomStemsAsRingsAndFusionPrefixes)
{
    const Case cases[] = {
        {"oxirene", "C1=CO1"},
        {"naphtho[1,2-b]oxirene", "c1ccc2c(c1)ccc1Oc12"},
        {"oxepino[4,5-b]pyridine", "c1cnc2C=COC=Cc2c1"},
        {"3,4,5,6-tetrahydro-2H-1-benzoxocine", "c1ccc2OCCCCCc2c1"},
        // A bridge prefix before a component that begins with "o" keeps both vowels.
        {"2,3,4,5-tetrahydro-3,5-methanooxepino[2,3-b]pyridine", "c1cnc2OCC3CC(C3)c2c1"},
        {"3,4,5,6-tetrahydro-2H-3,6-methanooxocino[2,3-b]pyridine", "c1cnc2OCC3CCC(C3)c2c1"},
        {"3,4,5,6-tetrahydro-2H-2,5-methanobenzo[b]oxocine", "c1ccc2OC3CCC(C3)Cc2c1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(FusionLateWordsTest, AFusedCarbonMayBeCommonToThreeRings)
{
    // The second fusion shares one atom of the first: a 9,19-cyclo steroid and a 9,11-epoxy one.
    const Case cases[] = {
        {"N-benzyl-3a,5a-dimethyl-6-(6-methylheptan-2-yl)hexadecahydro-1H-cyclopenta[a]cyclopropa[2,3]"
         "cyclopenta[1,2-f]naphthalen-10-amine",
         "CC(C)CCCC(C)C1CCC2C3CC(NCc4ccccc4)C45CC4CCC5(C)C3CCC12C"},
        {"7-hydroxy-4a,6a,7-trimethyl-3,4,4a,4b,5a,6,6a,7,8,9,9a,9b,10,11-tetradecahydro-2H-"
         "cyclopenta[1,2]phenanthro[4,4a-b]oxiren-2-one",
         "CC1(O)CCC2C3CCC4=CC(=O)CCC4(C)C34OC4CC21C"},
    };
    Check(std::begin(cases), std::end(cases));
    // A bond that is already a fusion bond is not fused again.
    EXPECT_EQ(Smiles("dibenzo[a,a]anthracene"),
              "!Invalid pericyclic system: Contradictory pericyclic definition: a bond common to two rings takes no "
              "third");
    // Copies on two bonds of the furan that share its C3: that carbon is common to three rings,
    // and the system takes the hydrogen its double bonds leave over.
    EXPECT_EQ(Smiles("dinaphtho[2,1-b:1',2'-c]furan"), Expected("C1=C2C=Cc3ccccc3C24C(=CC=C5C4C=CC=C5)O1"));
    // A component fused on beside another takes the shared carbon out of its double bonds.
    EXPECT_EQ(Smiles("cyclopropa[2,3]cyclopenta[1,2-b]pyridine"), Expected("C1C=C2C3(C=CC=N2)C=1C3"));
}

// A bonding number before a chalcogen replacement prefix goes to the replaced atom.
TEST_F(FusionLateWordsTest, BondingNumberBeforeAReplacementPrefix)
{
    const Case cases[] = {
        {"1,1-dioxo-4H-1lambda6-thiopyran", "O=S1(=O)C=CCC=C1"},
        {"4H-1lambda6-thiopyran-1,1-dione", "O=S1(=O)C=CCC=C1"},
        {"1-(3-methyl-1,1-dioxo-4H-1lambda6-thiochromen-2-yl)piperidine", "CC1=C(N2CCCCC2)S(=O)(=O)c2ccccc2C1"},
        // Without its number the prefix replaces as before.
        {"4H-thiopyran", "C1=CSC=CC1"},
        // The bonding number of a fused base: its locant went into the base's name while the
        // fusion walk still held it.
        {"diethyl 2,2-dioxo-4,9-dihydro-2lambda6-thieno[3,4-b]quinoxaline-1,3-dicarboxylate",
         "CCOC(=O)C1=C2C(=C(S1(=O)=O)C(=O)OCC)NC3=CC=CC=C3N2"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
