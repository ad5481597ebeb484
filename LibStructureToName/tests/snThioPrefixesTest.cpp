// Thioureas as prefixes beside the acids and esters that outrank them: an acyl group on the
// thiourea's far nitrogen stands in its carbamothioyl word, not in an amido prefix of its own.

#include "snTestKit.h"

namespace {

class SNThioPrefixesTest : public snkit::AssembledNames { };

TEST_F(SNThioPrefixesTest, AnAcylthioureaBesideAnAcidOrEsterIsAnAcylcarbamothioylaminoPrefix)
{
    const snkit::NameCase cases[] = {
        {"S=C(NC(=O)c2ccccc2)Nc1ccc(cc1)C(=O)OC", "methyl 4-((benzoylcarbamothioyl)amino)benzoate"},
        {"S=C(NC(=O)c2ccccc2)Nc1ccc(cc1)C(=O)O", "4-((benzoylcarbamothioyl)amino)benzoic acid"},
        {"S=C(NC(=O)C)Nc1ccc(cc1)C(=O)OC", "methyl 4-((acetylcarbamothioyl)amino)benzoate"},
        // On a chain carbon, and with a second group on either nitrogen.
        {"S=C(NC(=O)c2ccccc2)NC(C)C(=O)OC", "methyl 2-((benzoylcarbamothioyl)amino)propanoate"},
        {"S=C(NC(=O)c2ccccc2)N(C)c1ccc(cc1)C(=O)OC", "methyl 4-((benzoylcarbamothioyl)(methyl)amino)benzoate"},
        {"S=C(N(C)C(=O)c2ccccc2)Nc1ccc(cc1)C(=O)OC", "methyl 4-((benzoyl(methyl)carbamothioyl)amino)benzoate"},
        // Acyl groups with prefixes of their own, and ring acyl groups, enclosed.
        {"s1c(c(cc1)NC(=S)NC(=O)c2ccc(cc2)CCCCC)C(=O)OC",
         "methyl 3-(((4-pentylbenzoyl)carbamothioyl)amino)thiophene-2-carboxylate"},
        {"s1c(nc(c1C)C(=O)OCC)NC(=S)NC(=O)c2ccc(cc2)C",
         "ethyl 5-methyl-2-(((4-methylbenzoyl)carbamothioyl)amino)thiazole-4-carboxylate"},
        {"Clc1c(cc(c(c1)C(=O)OC)OC)NC(=S)NC(=O)C(C)(C)C",
         "methyl 5-chloro-4-(((2,2-dimethylpropanoyl)carbamothioyl)amino)-2-methoxybenzoate"},
        {"S=C(Nc1ccc(cc1)C(=O)OCCCC)NC(=O)c2cn(nc2)CC",
         "butyl 4-(((1-ethyl-1<i>H</i>-pyrazole-4-carbonyl)carbamothioyl)amino)benzoate"},
        {"S=C(NC(C(=O)OCC)C(=O)OCC)NC(=O)C=Cc1ccccc1",
         "diethyl 2-(((3-phenylprop-2-enoyl)carbamothioyl)amino)propanedioate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNThioPrefixesTest, AnAcylureaOnARingBesideASeniorEsterOrAcidIsACarbamoylPrefix)
{
    // The ester or acid outranks the carboxamide, whose nitrogen holds the urea's or thiourea's
    // carbamoyl or carbamothioyl group; a far nitrogen drawn as a ring's ylidene is that ring's.
    const snkit::NameCase cases[] = {
        {"COC(=O)c1ccc(cc1)C(=O)NC(=S)NC", "methyl 4-((methylcarbamothioyl)carbamoyl)benzoate"},
        {"COC(=O)c1ccc(cc1)C(=O)NC(=O)NC", "methyl 4-((methylcarbamoyl)carbamoyl)benzoate"},
        {"COC(=O)c1ccc(cc1)C(=O)NC(=O)N", "methyl 4-(carbamoylcarbamoyl)benzoate"},
        {"CCOC(=O)c1cccc(C(=O)NC(=O)N(C)C)c1", "ethyl 3-((dimethylcarbamoyl)carbamoyl)benzoate"},
        {"CN(C)C(=S)NC(=O)c1ccc(C(=O)O)cn1", "6-((dimethylcarbamothioyl)carbamoyl)pyridine-3-carboxylic acid"},
        {"S2C(=NC(=S)NC(=O)c1ccc(cc1)C(=O)OC)N(c3c2cccc3)C",
         "methyl 4-(((3-methyl-2,3-dihydro-1,3-benzothiazol-2-ylidene)carbamothioyl)carbamoyl)benzoate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNThioPrefixesTest, WithoutASeniorAcidOrEsterTheAcylGroupNamesTheAmide)
{
    // The carboxamide outranks the thiourea and the sulfonamide: it is the parent, as before.
    const snkit::NameCase cases[] = {
        {"S=C(NC(=O)c2ccccc2)Nc1ccccc1", "<i>N</i>-(phenylcarbamothioyl)benzamide"},
        {"S=C(NC(=O)c2ccccc2)Nc1ccc(cc1)S(=O)(=O)N", "<i>N</i>-((4-sulfamoylphenyl)carbamothioyl)benzamide"},
        {"S(=O)(=O)(N)c1cc(ccc1)NC(=S)NC(=O)C32CC4CC(C2)CC(C3)C4",
         "<i>N</i>-((3-sulfamoylphenyl)carbamothioyl)adamantane-1-carboxamide"},
        // A thiourea without an acyl group beside an ester, as before.
        {"S=C(NC)Nc1ccc(cc1)C(=O)OC", "methyl 4-((methylcarbamothioyl)amino)benzoate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNThioPrefixesTest, AKetoneInAThiocarbonateEsterGroupIsItsOxoPrefix)
{
    // The carbonic ester outranks the ketone, whose oxygen is cited in the ester group's word.
    const snkit::NameCase cases[] = {
        {"S(CC(=O)c1ccccc1)C(=S)OC", "<i>O</i>-methyl <i>S</i>-(2-oxo-2-phenylethyl) carbonodithioate"},
        {"S(CC(=O)c1ccc(cc1)-c2ccccc2)C(=S)OC",
         "<i>S</i>-(2-([1,1'-biphenyl]-4-yl)-2-oxoethyl) <i>O</i>-methyl carbonodithioate"},
        {"O=C1CCCC1SC(=S)OCC", "<i>O</i>-ethyl <i>S</i>-(2-oxocyclopentyl) carbonodithioate"},
        {"COC(=O)SCC(=O)C", "<i>O</i>-methyl <i>S</i>-(2-oxopropyl) carbonothioate"},
        {"CSC(=S)OCC", "<i>O</i>-ethyl <i>S</i>-methyl carbonodithioate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
