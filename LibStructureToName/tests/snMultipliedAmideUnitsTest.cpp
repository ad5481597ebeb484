// Alike ring units that carry an N-substituted carboxamide or an N'-substituted carbohydrazide on
// their acyl side, on open-chain and ring links: the units' copies are named with their amides
// as the principal groups (not as ketones with amino prefixes), and the hydrazides' N'-groups
// stand in the units' word.

#include "snTestKit.h"

namespace {

using SNMultipliedAmideUnitsTest = snkit::AssembledNames;

TEST_F(SNMultipliedAmideUnitsTest, NSubstitutedRingAmidesAreMultipliedUnits)
{
    const snkit::NameCase cases[] = {
        {"CNC(=O)c1ccc(cc1)Oc1ccc(cc1)C(=O)NC", "4,4'-oxybis(<i>N</i>-methylbenzamide)"},
        {"CNC(=O)c1ccccc1SSc1ccccc1C(=O)NC", "2,2'-disulfanediylbis(<i>N</i>-methylbenzamide)"},
        {"O=C(Nc1ccccc1)c1ccc(cc1)Oc1ccc(cc1)C(=O)Nc1ccccc1", "4,4'-oxybis(<i>N</i>-phenylbenzamide)"},
        {"O=C(NCc1ccccc1)c1ccc(cc1)Oc1ccc(cc1)C(=O)NCc1ccccc1", "4,4'-oxybis(<i>N</i>-benzylbenzamide)"},
        {"O=C(N=Cc1ccccc1)c1ccc(cc1)SSc1ccc(cc1)C(=O)N=Cc1ccccc1",
         "4,4'-disulfanediylbis(<i>N</i>-benzylidenebenzamide)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNMultipliedAmideUnitsTest, NPrimeGroupsOfRingHydrazideUnitsStandInTheUnitsWord)
{
    const snkit::NameCase cases[] = {
        {"O=C(NN=Cc1ccc(Cl)cc1Cl)c1ccccc1SSc1ccccc1C(=O)NN=Cc1ccc(Cl)cc1Cl",
         "2,2'-disulfanediylbis(<i>N</i>'-(2,4-dichlorobenzylidene)benzohydrazide)"},
        {"O=C(N/N=C\\c1ccc(Cl)cc1Cl)c1ccccc1SSc1ccccc1C(=O)N/N=C\\c1ccc(Cl)cc1Cl",
         "2,2'-disulfanediylbis(<i>N</i>'-((<i>Z</i>)-2,4-dichlorobenzylidene)benzohydrazide)"},
        {"CNNC(=O)c1ccccc1SSc1ccccc1C(=O)NNC", "2,2'-disulfanediylbis(<i>N</i>'-methylbenzohydrazide)"},
        {"O=C(NN=Cc1ccccc1)c1ccc(cc1)Cc1ccc(cc1)C(=O)NN=Cc1ccccc1",
         "4,4'-methylenebis(<i>N</i>'-benzylidenebenzohydrazide)"},
        // The plain hydrazides keep the one multiplied word.
        {"O=C(NN)c1ccccc1SSc1ccccc1C(=O)NN", "2,2'-disulfanediyldibenzohydrazide"},
    };
    ExpectNamesReadBack(cases);
    // Units whose C=N descriptors differ are no alike units: no multiplied name is written.
    EXPECT_EQ(Name("O=C(N/N=C/c1ccc(Cl)cc1Cl)c1ccccc1SSc1ccccc1C(=O)N/N=C\\c1ccc(Cl)cc1Cl"),
              snkit::Refused("a thio acid, hydrazide or amidine in this arrangement"));
}

}  // namespace
