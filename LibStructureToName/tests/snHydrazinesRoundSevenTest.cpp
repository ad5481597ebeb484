// Hydrazine carboxylates whose other groups hold amides or thioamides, which rank below the ester
// and are cited as prefixes.

#include "snTestKit.h"

namespace {

class SNHydrazinesRoundSevenTest : public snkit::AssembledNames { };

TEST_F(SNHydrazinesRoundSevenTest, AmideGroupsOfACarbazateAreItsPrefixes)
{
    const snkit::NameCase cases[] = {
        // A thiourea's carbamothioyl group on nitrogen 2.
        {"S=C(NNC(=O)OCC)NC", "ethyl 2-(methylcarbamothioyl)hydrazine-1-carboxylate"},
        {"S=C(NNC(=O)OCC)Nc1cc2c(cc1)OCCO2",
         "ethyl 2-((2,3-dihydrobenzo[<i>b</i>][1,4]dioxin-6-yl)carbamothioyl)hydrazine-1-carboxylate"},
        // A semicarbazide's carbamoyl group on nitrogen 2, from its own nitrogen's groups.
        {"CCOC(=O)NNC(N)=O", "ethyl 2-carbamoylhydrazine-1-carboxylate"},
        {"CCOC(=O)NNC(=O)NC", "ethyl 2-(methylcarbamoyl)hydrazine-1-carboxylate"},
        {"CCOC(=O)NNC(=O)N(C)C", "ethyl 2-(dimethylcarbamoyl)hydrazine-1-carboxylate"},
        {"N(NC(=O)OCC)C(=O)NCCCc1ccccc1", "ethyl 2-((3-phenylpropyl)carbamoyl)hydrazine-1-carboxylate"},
        // An amide inside the ylidene group.
        {"CCOC(=O)NN=C(C)CC(=O)NC", "ethyl 2-(4-(methylamino)-4-oxobutan-2-ylidene)hydrazine-1-carboxylate"},
        {"Clc1c(cccc1)NC(=O)CC(=NNC(=O)OCC)C",
         "ethyl 2-(4-((2-chlorophenyl)amino)-4-oxobutan-2-ylidene)hydrazine-1-carboxylate"},
        // An oxamoyl group on nitrogen 2.
        {"CCOC(=O)NNC(=O)C(=O)NC", "ethyl 2-(2-(methylamino)-2-oxoethanoyl)hydrazine-1-carboxylate"},
    };
    Expect(cases);
    ExpectReadBack({"S=C(NNC(=O)OCC)NC", "CCOC(=O)NNC(=O)NC", "CCOC(=O)NNC(=O)N(C)C", "CCOC(=O)NN=C(C)CC(=O)NC",
                    "CCOC(=O)NNC(=O)C(=O)NC"});
    // A free acid or a second ester (a carbamate) in the group is no amide: still refused here.
    for (const char* smiles : {"CCOC(=O)NNC(=O)CC(=O)O", "CCOC(=O)NNC(=O)CNC(=O)OC"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0U) << smiles;
}

}  // namespace
