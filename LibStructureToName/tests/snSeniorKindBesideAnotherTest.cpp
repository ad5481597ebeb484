// Two characteristic groups of unlike kinds: the senior kind is the suffix and the other its
// prefix, whichever road names the molecule. A carboximidamide, a urea, a guanidine and a
// semicarbazide outrank a carbohydrazide; a
// carboxamide or carbothioamide on a ring or chain outranks a semicarbazide, whose carboxamide
// stands on a hydrazine, and which outranks a urea, thiourea or guanidine; a urea or thiourea
// outranks a guanidine; ureas, guanidines and semicarbazides outrank imines; a thioamide or
// thiohydrazide is the prefix of the acid, acid halide, amide or sulfonamide beside it and the suffix beside a
// nitrile, aldehyde, oxime, imine or hydrazone.

#include "snTestKit.h"

namespace {

class SNSeniorKindBesideAnotherTest : public snkit::AssembledNames { };

TEST_F(SNSeniorKindBesideAnotherTest, TheSeniorKindIsTheSuffix)
{
    const snkit::NameCase cases[] = {
        // Each was named on the junior group before ("4-carbamimidoylbenzohydrazide").
        {"N=C(N)c1ccc(C(=O)NN)cc1", "4-(hydrazinecarbonyl)benzene-1-carboximidamide"},
        {"N=C(N)CCCC(=O)NN", "5-hydrazinyl-5-oxopentanimidamide"},
        {"NNC(=O)c1ccc(NC(N)=O)cc1", "(4-(hydrazinecarbonyl)phenyl)urea"},
        {"NNC(=O)CCCNC(N)=S", "(4-hydrazinyl-4-oxobutyl)thiourea"},
        {"N=C(N)Nc1cccc(C(=O)NN)c1", "1-(3-(hydrazinecarbonyl)phenyl)guanidine"},
        {"NNC(=O)c1ccc(NNC(N)=O)cc1", "1-(4-(hydrazinecarbonyl)phenyl)semicarbazide"},
        // Each was refused before.
        {"NC(=O)NNc1ccc(C(N)=O)cc1", "4-(2-carbamoylhydrazinyl)benzamide"},
        {"NC(=O)NNCCCC(N)=NO", "4-(2-carbamoylhydrazinyl)-<i>N</i>'-hydroxybutanimidamide"},
        {"NC(=S)Nc1ccc(C(N)=S)cc1", "4-(carbamothioylamino)benzene-1-carbothioamide"},
        {"NC(=O)NNc1ccc(C(N)=S)cc1", "4-(2-carbamoylhydrazinyl)benzene-1-carbothioamide"},
        {"N=Cc1ccc(NC(N)=O)cc1", "(4-(iminomethyl)phenyl)urea"},
        {"N=CCCCNC(=N)N", "1-(4-iminobutyl)guanidine"},
        {"N=Cc1cccc(NNC(N)=S)c1", "1-(3-(iminomethyl)phenyl)thiosemicarbazide"},
        {"N=C(N)Nc1ccc(NC(N)=O)cc1", "(4-(carbamimidoylamino)phenyl)urea"},
        {"N=C(N)NCCCNC(N)=S", "(3-(carbamimidoylamino)propyl)thiourea"},
        {"NC(=O)NNc1ccc(NC(N)=S)cc1", "1-(4-(carbamothioylamino)phenyl)semicarbazide"},
        {"N=C(N)NCCCNNC(N)=S", "1-(3-(carbamimidoylamino)propyl)thiosemicarbazide"},
        {"N#Cc1ccc(C(=S)NN)cc1", "4-cyanobenzene-1-carbothiohydrazide"},
        {"NNC(=S)CCCC=O", "5-oxopentanethiohydrazide"},
        {"NN=Cc1cccc(C(=S)NN)c1", "3-(hydrazinylidenemethyl)benzene-1-carbothiohydrazide"},
        {"NNC(=S)c1ccc(C(N)=O)cc1", "4-(hydrazinecarbonothioyl)benzamide"},
        {"NNC(=S)c1cccc(C(=O)O)c1", "3-(hydrazinecarbonothioyl)benzoic acid"},
        {"COC(=O)c1ccc(C(=S)NN)cc1", "methyl 4-(hydrazinecarbonothioyl)benzoate"},
        {"NC(=S)c1ccc(C(=O)Cl)cc1", "4-carbamothioylbenzoyl chloride"},
        {"N=C(N)c1cccc(C(=S)NN)c1", "3-(hydrazinecarbonothioyl)benzene-1-carboximidamide"},
        {"NNC(=S)c1ccc(S(N)(=O)=O)cc1", "4-(hydrazinecarbonothioyl)benzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

// An isothiourea's S-ester outranks the amide on its nitrogen: the amide's road does not name
// the molecule, and the urea road's refusal stands.
TEST_F(SNSeniorKindBesideAnotherTest, AnEsterBesideTheAmideKeepsTheRefusal)
{
    EXPECT_EQ(Name("CCN=C(NC(=O)C(CC)=NO)Sc1ccc(Cl)c(C)c1"),
              snkit::Refused("a group on a urea, thiourea, guanidine or semicarbazide nitrogen that ranks above it or "
                             "has no prefix name here"));
}

}  // namespace
