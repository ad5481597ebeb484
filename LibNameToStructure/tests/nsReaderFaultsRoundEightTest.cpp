// Faults of the reader on names the structure namer writes or avoids: a bare descriptor before an
// ester's anion word, the place of the esters of a diphosphate, and a hydrazinyl group bracketed
// inside a sulfonyl group.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ReaderFaultsRoundEightTest : public nomkit::NameTest<NameToStruct> { };

// A bare R or S in front of the anion word, outside the brackets of its first prefix, is the
// anion's own centre (the phosphorus, once esterified); the prefix's centres are described inside
// its brackets. Handed up to the whole name it had set the highest-ranked open centre, the
// prefix's, and left the phosphorus open. Carboxylates and sulfonates give it their parent's
// centre, as before.
TEST_F(ReaderFaultsRoundEightTest, ABareDescriptorBeforeAnAnionWordNamesTheAnionsCentre)
{
    const Case cases[] = {
        {"methyl (R)-(2-hydroxycyclohexyl)(methyl)phosphinate", "CO[P@@](C)(=O)C1CCCCC1O"},
        {"methyl (S)-(2-hydroxycyclohexyl)(methyl)phosphinate", "CO[P@](C)(=O)C1CCCCC1O"},
        {"methyl (S)-(1-hydroxyethyl)(methyl)phosphinate", "CO[P@](=O)(C(C)O)C"},
        {"methyl (S)-(2-hydroxypropyl)(methyl)phosphinate", "CO[P@](=O)(CC(C)O)C"},
        {"methyl (R)-(2-hydroxycyclohexyl)(phenyl)phosphinate", "CO[P@](=O)(C1CCCCC1O)c1ccccc1"},
        {"ethyl methyl (R)-(2-hydroxycyclohexyl)phosphonate", "CCO[P@](=O)(OC)C1CCCCC1O"},
        // The prefix's own descriptor in its brackets, the phosphorus's outside.
        {"methyl (S)-[(S)-1-hydroxyethyl](methyl)phosphinate", "CO[P@](=O)([C@@H](C)O)C"},
        {"methyl (R)-methyl(phenyl)phosphinate", "CO[P@@](C)(=O)c1ccccc1"},
        // The parent carbon of a carboxylate or sulfonate, not the ring's.
        {"methyl (R)-(2-hydroxycyclohexyl)(phenyl)acetate", "COC(=O)[C@@H](c1ccccc1)C1CCCCC1O"},
        {"methyl (R)-(2-hydroxycyclohexyl)(phenyl)methanesulfonate", "COS(=O)(=O)[C@@H](c1ccccc1)C1CCCCC1O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A bare R or S inside the brackets of a multiplied anion word names each copy's own centre.
// Handed up to the whole name, the second copy's went to an open centre of the ester group and
// left its phosphorus open.
TEST_F(ReaderFaultsRoundEightTest, AMultipliedAnionWordsDescriptorNamesEachCopysCentre)
{
    const Case cases[] = {
        {"pentane-1,4-diyl bis((R)-P-phenylphosphonamidate)", "CC(O[P@@](N)(c1ccccc1)=O)CCCO[P@@](N)(c1ccccc1)=O"},
        {"pentane-1,4-diyl bis((S)-P-phenylphosphonamidate)", "CC(O[P@](N)(c1ccccc1)=O)CCCO[P@](N)(c1ccccc1)=O"},
        {"ethane-1,2-diyl bis((R)-P-phenylphosphonamidate)", "N[P@](=O)(OCCO[P@](N)(=O)c1ccccc1)c1ccccc1"},
        {"3-methylpentanedioyl bis((S)-P-phenylphosphonamidate)",
         "CC(CC(=O)O[P@@](N)(=O)c1ccccc1)CC(=O)O[P@@](N)(=O)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Counted groups on some of an anion's unlike sites leave the isomer open: the first sites are
// taken and the choice is reported, as for any place the name leaves open. Two methyl groups on a
// diphosphate's four oxygens sit on one phosphorus or on both; three leave one oxygen, alike
// wherever it is; on a triphosphate one group may sit on an end or in the middle.
TEST_F(ReaderFaultsRoundEightTest, GroupsOnSomeOfUnlikeSitesReportTheChoice)
{
    const ChoiceCase cases[] = {
        {"dimethyl diphosphate", "COP(=O)(OC)OP(=O)(O)O", true},
        {"ethyl methyl diphosphate", "CCOP(=O)(OC)OP(=O)(O)O", true},
        {"dimethyl triphosphate", "COP(=O)(OC)OP(=O)(O)OP(=O)(O)O", true},
        {"methyl triphosphate", "COP(=O)(O)OP(=O)(O)OP(=O)(O)O", true},
        // Fixed by the name: every site, all but one of alike sites, one of alike sites.
        {"tetramethyl diphosphate", "COP(=O)(OC)OP(=O)(OC)OC", false},
        {"trimethyl diphosphate", "COP(=O)(OC)OP(=O)(O)OC", false},
        {"methyl diphosphate", "COP(=O)(O)OP(=O)(O)O", false},
        {"diethyl phosphate", "CCOP(=O)(O)OCC", false},
        {"ethyl methyl phosphate", "CCOP(=O)(O)OC", false},
        {"dimethyl sulfate", "COS(=O)(=O)OC", false},
    };
    CheckChoices(std::begin(cases), std::end(cases));
}

// An acyl ending after a bracketed group bonds at the group's own bond, wherever that is: on a
// chain's first carbon with room for it, the ending had made another compound ("(2-methyl
// hydrazinyl)sulfonyl" put the sulfur on the methyl) and left the group's bond a radical.
TEST_F(ReaderFaultsRoundEightTest, AnEndingAfterABracketedGroupTakesTheGroupsBond)
{
    const Case cases[] = {
        {"4-((2-methylhydrazinyl)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)NNC"},
        {"4-((2-methylhydrazin-1-yl)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)NNC"},
        {"4-((1-methylhydrazinyl)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)N(C)N"},
        {"4-((2,2-dimethylhydrazinyl)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)NN(C)C"},
        {"4-((2-acetylhydrazinyl)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)NNC(C)=O"},
        {"((2-methylhydrazinyl)sulfonyl)benzene", "CNNS(=O)(=O)c1ccccc1"},
        {"4-((2-methylhydrazinyl)sulfinyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)NNC"},
        {"4-((dimethylamino)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)N(C)C"},
        {"4-((methoxy)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)OC"},
        {"4-((propan-2-yl)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)C(C)C"},
        // Unchanged: a ring group, and chain groups whose bond is on their first carbon.
        {"4-((2-phenylhydrazinyl)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)NNc1ccccc1"},
        {"4-((naphthalen-2-yl)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)c1ccc2ccccc2c1"},
        {"4-((2-hydroxyethyl)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)CCO"},
        {"4-(methylsulfinyl)benzoic acid", "OC(=O)c1ccc(cc1)S(C)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A bonding number in front of an anion's ring stands between the anion and the groups of its
// word, as replacement prefixes do: the word is the ester's acid part built alone. Left in the
// way, its number read as the anion's locant and the ester was not read.
TEST_F(ReaderFaultsRoundEightTest, ABondingNumberBeforeAnAnionsRingKeepsTheWordsGroups)
{
    const Case cases[] = {
        {"methyl 1,1-dioxo-4,5-dihydro-1λ6-thiophene-2-carboxylate", "COC(=O)C1=CCCS1(=O)=O"},
        {"methyl 3-((4-methoxyphenyl)amino)-1,1-dioxo-4,5-dihydro-1λ6-thiophene-2-carboxylate",
         "COC(=O)C1=C(Nc2ccc(OC)cc2)CCS1(=O)=O"},
        {"methyl 1-oxo-4,5-dihydro-1λ4-thiophene-2-carboxylate", "COC(=O)C1=CCCS1=O"},
        {"methyl 1,1,3,3,5,5-hexaoxo-1λ6,3λ6,5λ6-trithiane-2-carboxylate", "COC(=O)C1S(=O)(=O)CS(=O)(=O)CS1(=O)=O"},
        // The acid form read before; it stays.
        {"1,1-dioxo-4,5-dihydro-1λ6-thiophene-2-carboxylic acid", "OC(=O)C1=CCCS1(=O)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A ring of "cyclo" counts is a fusion prefix only inside its own word: a cycloalkenyl group
// word before an ester's anion word of a heterocycle ("cyclopent-2-en-1-yl oxazolidine-...")
// is the alcohol part, and read as a prefix it ran the two words together unbuilt.
TEST_F(ReaderFaultsRoundEightTest, ACycloalkenylWordBeforeAHeterocycleAnionIsTheEstersGroup)
{
    const Case cases[] = {
        {"cyclopent-2-en-1-yl oxazolidine-3-carbodithioate", "S=C(N1COCC1)SC1C=CCC1"},
        {"cyclohex-2-en-1-yl 1,3-thiazolidine-3-carboxylate", "O=C(N1CSCC1)OC1C=CCCC1"},
        {"cyclopent-2-en-1-yl oxazole-2-carboxylate", "O=C(c1ncco1)OC1C=CCC1"},
        {"cyclopent-1-en-1-yl oxazole-2-carboxylate", "O=C(c1ncco1)OC1=CCCC1"},
        // Written into one word, the ring before the heterocycle is still its fusion prefix.
        {"4H-cyclopenta[d][1,3]oxazole", "C1=NC2=C(O1)C=CC2"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The bonding numbers of a fused ring ("2H-1lambda6,3lambda6-benzo[d][1,3]dithiol-2-yl") stand
// between its benzo prefix and what opens the word: the "thiol" is still the ring's replacement
// and stem. Read as two thiol endings on benzene the numbers named a carbon and the name failed.
TEST_F(ReaderFaultsRoundEightTest, BondingNumbersBeforeAFusedDithiolKeepTheRing)
{
    const Case cases[] = {
        {"1,1,3,3-tetraoxo-2H-1λ6,3λ6-benzo[d][1,3]dithiol-2-amine", "NC1S(=O)(=O)c2ccccc2S1(=O)=O"},
        {"N-(1,1,3,3-tetraoxo-2H-1λ6,3λ6-benzo[d][1,3]dithiol-2-yl)acetamide", "CC(=O)NC1S(=O)(=O)c2ccccc2S1(=O)=O"},
        {"1,1-dioxo-2H-1λ6-benzo[d][1,3]dithiol-2-amine", "NC1Sc2ccccc2S1(=O)=O"},
        {"2H-benzo[d][1,3]dithiol-2-amine", "NC1Sc2ccccc2S1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// N and N' before a parent with two amines on one carbon name the nitrogens of those endings, also
// where the ring has a nitrogen of its own: taken as the locants of a second, primed copy of the
// ring they stripped the ring of the locants its endings need.
TEST_F(ReaderFaultsRoundEightTest, PrimedNitrogenLettersBeforeCountedEndingsNameTheEndings)
{
    const Case cases[] = {
        {"N,N',N'-trimethylpiperidine-4,4-diamine", "CNC1(N(C)C)CCNCC1"},
        {"N,N',N'-trimethylpyrrolidine-3,3-diamine", "CNC1(N(C)C)CNCC1"},
        {"N-(6-chloro-1,3-benzothiazol-2-yl)-1-(3-ethoxy-4-methoxybenzyl)-N',N'-dimethylpiperidine-4,4-diamine",
         "CN(C)C1(Nc2nc3ccc(Cl)cc3s2)CCN(Cc2ccc(OC)c(OCC)c2)CC1"},
        {"N,N',N'-trimethylpiperidine-4,4-dicarboxamide", "CNC(=O)C1(C(=O)N(C)C)CCNCC1"},
        // The primes of a second component still reach it.
        {"N,N'-diphenyl-[1,1'-biphenyl]-4,4'-diamine", "c1ccc(Nc2ccc(-c3ccc(Nc4ccccc4)cc3)cc2)cc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A primed nitrogen locant with a number ("N'1") is the next nitrogen along a chain from the one on
// that atom (a hydrazide's outer nitrogen); with no such chain it is the other amine on the same
// carbon, where two stand on one atom ("propane-1,1,3-triamine").
TEST_F(ReaderFaultsRoundEightTest, APrimedNumberedNitrogenIsTheSecondAmineOnItsCarbon)
{
    const Case cases[] = {
        {"N'1,N'1-dimethylethane-1,1,2-triamine", "NCC(N)N(C)C"},
        {"N1,N1-diethyl-N'1,N'1-dimethylpropane-1,1-diamine", "CCC(N(C)C)N(CC)CC"},
        {"N3-(6-bromocinnolin-4-yl)-N1,N1-diethyl-N'1,N'1-dimethylpropane-1,1,3-triamine",
         "CN(C)C(N(CC)CC)CCNc1cnnc2ccc(Br)cc12"},
        {"N1,N2-bis(2-aminoethyl)-N'1,N'1-dimethylethane-1,1,2-triamine", "CN(C)C(NCCN)CNCCN"},
        // The chain reading of a hydrazide stays.
        {"N'1,N'4-dimethylbenzene-1,4-dicarbohydrazide", "CNNC(=O)c1ccc(C(=O)NNC)cc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
