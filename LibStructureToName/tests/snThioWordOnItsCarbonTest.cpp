// A thioamide or thiohydrazide named from its oxygen copy: the copy's suffix takes the "thio"
// infix only where it stands on the carbon that holds the sulfur. Beside a semicarbazide or a
// second hydrazide the copy may take the other carbon as its parent, and the infix would then move
// the sulfur onto it.

#include "snTestKit.h"

namespace {

class SNThioWordOnItsCarbonTest : public snkit::AssembledNames { };

TEST_F(SNThioWordOnItsCarbonTest, ACopyWhoseSuffixStandsOnAnotherCarbonIsRefused)
{
    // Each of these was named with its two chalcogens swapped ("1-(...hydrazinyl)-N-aryl-
    // methanethioamide" for a thioformamide beside a semicarbazide, "benzene-1,3-
    // dicarbothiohydrazide" for one thiohydrazide and one hydrazide).
    const std::string refusal =
        snkit::Refused("a thioamide or thiohydrazide whose oxygen copy names another group as its suffix");
    for (const char* smiles : {
             "NS(=O)(=O)c1ccc(NC(=O)NNCCNC=S)cc1",
             "CC(=O)NNCCCNNC=S",
             "NNC(=O)c1cccc(C(=S)NN)c1",
             "CC(=S)NNC1CCC(C(=O)NN)CC1",
             "NNC(=O)CCCNNC=S",
         })
        EXPECT_EQ(Name(smiles), refusal) << smiles;
}

TEST_F(SNThioWordOnItsCarbonTest, AThioamideBesideJuniorGroupsKeepsItsSuffix)
{
    // The carboxamide of the copy outranks hydrazides and plain ureas, whichever road names the
    // copy; the sulfur stays on the suffix's carbon.
    const snkit::NameCase cases[] = {
        {"NNC(=O)C1CCC(C(N)=S)CC1", "4-(hydrazinecarbonyl)cyclohexane-1-carbothioamide"},
        {"CC(=S)NCCC(=O)NN", "<i>N</i>-(3-hydrazinyl-3-oxopropyl)ethanethioamide"},
        {"CC(=O)NNCCC(N)=S", "3-(2-acetylhydrazinyl)propanethioamide"},
    };
    Expect(cases);
    ExpectReadBack({"NNC(=O)C1CCC(C(N)=S)CC1", "CC(=S)NCCC(=O)NN", "CC(=O)NNCCC(N)=S", "CNC(=S)c1ccc(NNC(C)=O)cc1"});
}

}  // namespace
