// Esters of a ring nitrogen's carboxylic acid whose ring holds an amide, a urea or a thiourea:
// the ester outranks them, so the ring carboxylate is the parent and the amide groups its
// carbamoyl, carbamothioyl and (carbamoyl)amino prefixes, on ring nitrogens and ring carbons. A ring holding a senior
// group (an acid or a second ester) is left to the other roads.

#include "snTestKit.h"

#include <string>

namespace {

class SNRingCarboxylateAmidesTest : public snkit::AssembledNames { };

TEST_F(SNRingCarboxylateAmidesTest, AmidesOnTheRingAreThePrefixesOfTheCarboxylate)
{
    const snkit::NameCase cases[] = {
        // A urea on the other ring nitrogen: its carbamoyl prefix.
        {"N1(CCN(CC1)C(=O)OCC)C(=O)Nc2c(ccc(c2)C)OC",
         "ethyl 4-((2-methoxy-5-methylphenyl)carbamoyl)piperazine-1-carboxylate"},
        {"N1(CCN(CC1)C(=O)OC(C)(C)C)C(=O)Nc2c(cccc2C)CC",
         "<i>tert</i>-butyl 4-((2-ethyl-6-methylphenyl)carbamoyl)piperazine-1-carboxylate"},
        // A thiourea there: carbamothioyl, on a seven-membered ring.
        {"S=C(N1CCN(CCC1)C(=O)OC(C)(C)C)Nc2cnccc2",
         "<i>tert</i>-butyl 4-((pyridin-3-yl)carbamothioyl)-1,4-diazepane-1-carboxylate"},
        // A urea on a ring carbon: its (carbamoyl)amino prefix, with the nitrogen's other group.
        {"Brc1c(cccc1)NC(=O)NC2CCN(CC2)C(=O)OCC", "ethyl 4-(((2-bromophenyl)carbamoyl)amino)piperidine-1-carboxylate"},
        {"Fc1cc(ccc1)NC(=S)N(C2CCN(CC2)C(=O)OCC)CCOC",
         "ethyl 4-(((3-fluorophenyl)carbamothioyl)(2-methoxyethyl)amino)piperidine-1-carboxylate"},
        // An amide at the end of a chain on the ring: amino and oxo prefixes of the chain.
        {"N1(CCN(CC1)C(=O)OCC)CCC(=O)Nc2ccccc2", "ethyl 4-(3-oxo-3-(phenylamino)propyl)piperazine-1-carboxylate"},
        // A thiolactam's sulfur is the ring's thioxo prefix.
        {"S=C1N(CCC1)C(=O)OC(C)(C)C", "<i>tert</i>-butyl 2-thioxopyrrolidine-1-carboxylate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNRingCarboxylateAmidesTest, AnAmideOnARingCarbonIsACarbamoylPrefix)
{
    const snkit::NameCase cases[] = {
        {"O=C(N)c1ccc(cc1)N1CCN(CC1)C(=O)OCC", "ethyl 4-(4-carbamoylphenyl)piperazine-1-carboxylate"},
        {"O=C(NC)c1ccc(cc1)N1CCN(CC1)C(=O)OCC", "ethyl 4-(4-(methylcarbamoyl)phenyl)piperazine-1-carboxylate"},
        // The ring carboxylate the acyl-prefix road leaves alone.
        {"Fc1c(cccc1)NC(=O)c2nn(cc2)C(=O)OCC", "ethyl 3-((2-fluorophenyl)carbamoyl)-1<i>H</i>-pyrazole-1-carboxylate"},
        {"s1c(nc(c1)C(=O)NC2(CCCCC2)C#C)C3CCN(CC3)C(=O)OCC#C",
         "prop-2-yn-1-yl 4-(4-((1-ethynylcyclohexyl)carbamoyl)thiazol-2-yl)piperidine-1-carboxylate"},
    };
    ExpectNamesReadBack(cases);
}

// An acylamino group on a ring carbon ranks below the ester too: its amido prefix, not an amide
// parent with the ring carboxylate as an alkoxycarbonyl prefix ("N-(1-(ethoxycarbonyl)piperidin-4-
// yl)acetamide" was wrong by seniority).
TEST_F(SNRingCarboxylateAmidesTest, AnAcylaminoGroupOnARingCarbonIsAnAmidoPrefix)
{
    const snkit::NameCase cases[] = {
        {"CCOC(=O)N1CCC(CC1)NC(=O)C", "ethyl 4-acetamidopiperidine-1-carboxylate"},
        {"CCOC(=O)N1CCC(CC1)NC(=O)c1ccccc1", "ethyl 4-benzamidopiperidine-1-carboxylate"},
        {"CCOC(=O)N1CCC(CC1)NC(=O)c1ccc(Cl)cc1", "ethyl 4-((4-chlorobenzoyl)amino)piperidine-1-carboxylate"},
    };
    ExpectNamesReadBack(cases);
    // Where the carboxylate road cannot name the ring, the amide is the ring's carbamoyl prefix
    // through its carbamic acid's acyl word, never the parent.
    EXPECT_EQ(Name("n1(nc(cc1)C(=O)Nc2ccc(cc2)C(=O)C)C(=O)OC"),
              "methyl 3-((4-acetylphenyl)carbamoyl)-1<i>H</i>-pyrazole-1-carboxylate");
}

TEST_F(SNRingCarboxylateAmidesTest, AFreeAcidOnTheRingOutranksTheCarboxylate)
{
    // The acid is the parent there: the ring ester is no ester word in front.
    EXPECT_NE(Name("N1(CCC(CC1)NC(=O)c2c(cccc2)C(=O)O)C(=O)OCC").rfind("ethyl ", 0), 0U);
    // Beside a free acid or a carboxylic ester the ring's ester is an alkoxycarbonyl prefix,
    // its italic "tert" asking for no marks.
    const snkit::NameCase cases[] = {
        {"N1(CCC(CC1)(c2ccccc2)C(=O)O)C(=O)OC(C)(C)C",
         "1-(<i>tert</i>-butoxycarbonyl)-4-phenylpiperidine-4-carboxylic acid"},
        {"CCOC(=O)N1CCN(CC1)C(C)C(=O)OC", "methyl 2-(4-(ethoxycarbonyl)piperazin-1-yl)propanoate"},
        {"CC(C)(C)OC(=O)C1C[NH2+]C(C)(C(=O)O)C1", "4-(<i>tert</i>-butoxycarbonyl)-2-carboxy-2-methylpyrrolidin-1-ium"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
