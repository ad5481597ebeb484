// Spiro unions of a fused ring system and a five-membered ring whose spiro atom stands between two
// chalcogens and whose other two carbons share the ring's one double bond: the mancude ring
// ("[1,3]dithiole", "[1,3]dioxole") of the saturated ring's name.

#include "snTestKit.h"

namespace {

class SNSpiroDithioleUnionsTest : public snkit::AssembledNames { };

// These had been refused: the monocycle of a spiro union had to be saturated.
TEST_F(SNSpiroDithioleUnionsTest, TheMonocyclesDoubleBondMakesItsMancudeName)
{
    const snkit::NameCase cases[] = {
        {"S1C=CSC12c1ccccc1-c1ccccc12", "spiro[[1,3]dithiole-2,9'-fluorene]"},
        {"O1C=COC12c1ccccc1-c1ccccc12", "spiro[[1,3]dioxole-2,9'-fluorene]"},
        {"[Se]1C=C[Se]C12c1ccccc1-c1ccccc12", "spiro[[1,3]diselenole-2,9'-fluorene]"},
        // Alphabetical order puts the fused component first.
        {"O1C=CSC12c1ccccc1-c1ccccc12", "spiro[fluorene-9,2'-[1,3]oxathiole]"},
        {"C1=CSC2(S1)CCc1ccccc12", "2',3'-dihydrospiro[[1,3]dithiole-2,1'-indene]"},
        {"CC1=C(C)SC2(S1)C=Cc1ccccc12", "4,5-dimethylspiro[[1,3]dithiole-2,1'-indene]"},
        {"C1=COC2(O1)C(=O)Nc1ccccc12", "spiro[[1,3]dioxole-2,3'-indolin]-2'-one"},
        {"COC(=O)C1=C(C(=O)OC)SC2(S1)c1ccccc1-c1ccccc12",
         "dimethyl spiro[[1,3]dithiole-2,9'-fluorene]-4,5-dicarboxylate"},
        // Ester words of both components, the fused one's located by primed numbers.
        {"CCOC(=O)C1=CC2(SC(C(=O)OC)=C(C(=O)OC)S2)C2=C(S1)C(C)(C)Nc1cc(C)ccc12",
         "3'-ethyl 4,5-dimethyl "
         "5',5',8'-trimethyl-5',6'-dihydrospiro[[1,3]dithiole-2,1'-thiopyrano[2,3-<i>c</i>]quinoline]-3',"
         "4,5-tricarboxylate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSpiroDithioleUnionsTest, OtherUnsaturatedMonocyclesStayRefused)
{
    const std::string unsupported =
        snkit::Failure("This structure cannot be named yet: a spiro union of these components");
    // A six-membered ring whose carbon between the sulfurs takes indicated hydrogen of its own.
    // (Other partly hydrogenated heteromonocycles and unsaturated carbocycles are components of
    // their own: snSpiroComponentUnionsTest.)
    EXPECT_EQ(Name("C1=CSCSC12c1ccccc1-c1ccccc12"), unsupported);
}

}  // namespace
