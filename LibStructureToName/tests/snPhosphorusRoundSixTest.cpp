// Phosphorus compounds of the outside screening set: esters of several phosphoric acid groups on
// one group, and the shapes still refused with a text that says what stopped them.

#include "snTestKit.h"

namespace {

class SNPhosphorusRoundSixTest : public snkit::AssembledNames { };

// Alike dihydrogen phosphates on one group: the group takes a free valence per ester oxygen and
// the anion word is multiplied; a lone one stays the single acid's name.
TEST_F(SNPhosphorusRoundSixTest, AlikeDihydrogenPhosphatesOnOneGroup)
{
    const snkit::NameCase cases[] = {
        {"O=P(O)(O)Oc1ccc(-c2ccc(OP(=O)(O)O)cn2)nc1", "[2,2'-bipyridine]-5,5'-diyl bis(dihydrogen phosphate)"},
        {"O=P(O)(O)OCCOP(=O)(O)O", "ethane-1,2-diyl bis(dihydrogen phosphate)"},
        {"O=P(O)(O)OCC(OP(=O)(O)O)COP(=O)(O)O", "propane-1,2,3-triyl tris(dihydrogen phosphate)"},
        {"O=P(O)(O)OC(Cl)COP(=O)(O)O", "1-chloroethane-1,2-diyl bis(dihydrogen phosphate)"},
        {"O=P(O)(O)OCC(=O)COP(=O)(O)O", "2-oxopropane-1,3-diyl bis(dihydrogen phosphate)"},
        {"O=P(O)(O)O[C@@H]1CCCC[C@H]1OP(=O)(O)O",
         "(1<i>R</i>,2<i>R</i>)-cyclohexane-1,2-diyl bis(dihydrogen phosphate)"},
        {"O=P(O)(O)O[C@@H]1CCCC[C@@H]1OP(=O)(O)O",
         "(1<i>R</i>,2<i>S</i>)-cyclohexane-1,2-diyl bis(dihydrogen phosphate)"},
        {"O=P(O)(O)Oc1ccncc1", "pyridin-4-yl dihydrogen phosphate"},
    };
    ExpectNamesReadBack(cases);
    // The acid hydrogens outrank the amides and carboxylic esters of the group, its prefixes; a
    // ring that holds none of the ester oxygens' carbons is part of the chain-built group.
    const snkit::NameCase amides[] = {
        {"CC(=O)NC(COP(=O)(O)O)COP(=O)(O)O", "2-acetamidopropane-1,3-diyl bis(dihydrogen phosphate)"},
        {"O=C(NCCCOP(=O)(O)O)CCCC(=O)NCCCOP(=O)(O)O",
         "((1,5-dioxopentane-1,5-diyl)bis(azanediyl))bis(propane-3,1-diyl) bis(dihydrogen phosphate)"},
        {"O=C(NCCCOP(=O)(O)O)c1ccc(cc1)C(=O)NCCCOP(=O)(O)O",
         "(benzene-1,4-dicarbonylbis(azanediyl))bis(propane-3,1-diyl) bis(dihydrogen phosphate)"},
    };
    ExpectNamesReadBack(amides);
}

// Unlike ester groups on the acids leave the molecule to the other roads, which refuse it; a
// hydroxy group, which the ester outranks, is a prefix of the linking group.
TEST_F(SNPhosphorusRoundSixTest, UnlikePhosphatesAreNotMultiplied)
{
    for (const char* smiles : {"O=P(O)(O)OCCOP(=O)(O)OC", "O=P(O)(O)OCCOP(=O)(O)[O-].[Na+]"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
    const snkit::NameCase hydroxy[] = {
        {"O=P(O)(O)OCC(O)COP(=O)(O)O", "2-hydroxypropane-1,3-diyl bis(dihydrogen phosphate)"},
    };
    ExpectNamesReadBack(hydroxy);
}

// Two phosphane oxides alike in their other carbon groups on one linking group: the
// multiplicative name, whatever the order the link is drawn in. Unlike units are refused.
TEST_F(SNPhosphorusRoundSixTest, AlikePhosphaneOxidesOnOneLink)
{
    const snkit::NameCase cases[] = {
        {"O=P(CCP(=O)(c1ccccc1)c1ccccc1)(c1ccccc1)c1ccccc1", "ethane-1,2-diylbis(diphenylphosphane oxide)"},
        {"O=P(CP(=O)(c1ccccc1)c1ccccc1)(c1ccccc1)c1ccccc1", "methylenebis(diphenylphosphane oxide)"},
        {"O=P(c1ccc(P(=O)(C)C)cc1)(C)C", "1,4-phenylenebis(dimethylphosphane oxide)"},
        {"CP(=O)(c1ccccc1)CCP(C)(=O)c1ccccc1", "ethane-1,2-diylbis(methyl(phenyl)phosphane oxide)"},
        {"O=P(c1ccccc1)(c1ccccc1)c1ccc(Oc2ccc(P(=O)(c3ccccc3)c3ccccc3)cc2)cc1",
         "(oxybis(4,1-phenylene))bis(diphenylphosphane oxide)"},
        {"c1ccc(cc1)P(=O)(c1ccccc1)c1ccc(C(C)(C)c2ccc(P(=O)(c3ccccc3)c3ccccc3)cc2)cc1",
         "((propane-2,2-diyl)bis(4,1-phenylene))bis(diphenylphosphane oxide)"},
        // The same molecule drawn from the link's end: one name whatever the order.
        {"CC(C)(c1ccc(P(=O)(c2ccccc2)c2ccccc2)cc1)c1ccc(P(=O)(c2ccccc2)c2ccccc2)cc1",
         "((propane-2,2-diyl)bis(4,1-phenylene))bis(diphenylphosphane oxide)"},
    };
    ExpectNamesReadBack(cases);
    for (const char* smiles : {"CP(=O)(c1ccccc1)CCP(=O)(c1ccccc1)c1ccccc1"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

// A sulfoxide or sulfone on the carbon group of a phosphorus or boron acid is a prefix of that
// group: the acid, its esters and the phosphane oxide outrank it.
TEST_F(SNPhosphorusRoundSixTest, SulfinylAndSulfonylPrefixesOnTheCentresGroup)
{
    const snkit::NameCase cases[] = {
        {"CCOP(=O)(OCC)C(=Cc1ccccc1)S(=O)CC", "diethyl (1-(ethanesulfinyl)-2-phenylethenyl)phosphonate"},
        {"CS(=O)C(=Cc1ccccc1)P(=O)(c1ccccc1)c1ccccc1", "(1-(methanesulfinyl)-2-phenylethenyl)diphenylphosphane oxide"},
        {"CCOP(=O)(OCC)CS(=O)(=O)c1ccccc1", "diethyl ((benzenesulfonyl)methyl)phosphonate"},
        {"CS(=O)c1ccc(P(=O)(O)O)cc1", "(4-(methanesulfinyl)phenyl)phosphonic acid"},
        {"CS(=O)(=O)c1ccc(B(O)O)cc1", "(4-(methanesulfonyl)phenyl)boronic acid"},
    };
    ExpectNamesReadBack(cases);
}

// Phosphoric and phosphorothioic triamides with alike nitrogens: none, one or two alike groups
// on each, every group with its nitrogen's primed letter. Unlike nitrogens are left to the other
// roads, which refuse them.
TEST_F(SNPhosphorusRoundSixTest, TriamidesWithAlikeNitrogens)
{
    const snkit::NameCase cases[] = {
        {"NP(N)(N)=O", "phosphoric triamide"},
        {"NP(N)(N)=S", "phosphorothioic triamide"},
        {"CN(C)P(=O)(N(C)C)N(C)C",
         "<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>',<i>N</i>'',<i>N</i>''-hexamethylphosphoric triamide"},
        {"CCN(CC)P(=S)(N(CC)CC)N(CC)CC",
         "<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>',<i>N</i>'',<i>N</i>''-hexaethylphosphorothioic triamide"},
        {"CNP(=O)(NC)NC", "<i>N</i>,<i>N</i>',<i>N</i>''-trimethylphosphoric triamide"},
    };
    ExpectNamesReadBack(cases);
    for (const char* smiles : {"CN(C)P(=O)(NC)NC", "CN(CC)P(=O)(N(C)CC)N(C)CC"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

// Nitriles rank below the phosphorus acids and their esters: cyano prefixes of the ester groups,
// the carbon group on the centre and the amide nitrogen's groups. A cyanide on phosphorus itself
// is a pseudohalide of the acid, never a cyano prefix.
TEST_F(SNPhosphorusRoundSixTest, CyanoPrefixesInPhosphorusAcidGroups)
{
    const snkit::NameCase cases[] = {
        {"CCOP(=O)(OCC)CC#N", "diethyl (cyanomethyl)phosphonate"},
        {"CCOP(=O)(OCC)OCCC#N", "2-cyanoethyl diethyl phosphate"},
        {"N#Cc1ccc(P(=O)(O)O)cc1", "(4-cyanophenyl)phosphonic acid"},
        {"CCOP(=O)(OCC)C(C#N)c1ccccc1", "diethyl (cyano(phenyl)methyl)phosphonate"},
        {"N#CCCOP(=O)(OCCC#N)N(C(C)C)C(C)C", "bis(2-cyanoethyl) <i>N</i>,<i>N</i>-diisopropylphosphoramidate"},
        // The phosphorothioate triesters, triamides and single dihydrogen phosphates too.
        {"COP(=S)(OC)Oc1ccc(cc1)C#N", "<i>O</i>-(4-cyanophenyl) <i>O</i>,<i>O</i>-dimethyl phosphorothioate"},
        {"N#CCCNP(=O)(NCCC#N)NCCC#N", "<i>N</i>,<i>N</i>',<i>N</i>''-tris(2-cyanoethyl)phosphoric triamide"},
        {"N#CCCOP(=O)(O)O", "2-cyanoethyl dihydrogen phosphate"},
    };
    ExpectNamesReadBack(cases);
    const snkit::NameCase pseudohalides[] = {
        {"CCOP(=O)(OCC)C#N", "diethyl phosphorocyanidate"},
        {"CCOP(=O)([O-])C#N.[K+]", "potassium ethyl phosphorocyanidate"},
    };
    Expect(pseudohalides);
}

// A ring nitrogen on a phosphoryl centre with two ester groups: a prefix of phosphonic acid, the
// ester groups in alphabetical order.
TEST_F(SNPhosphorusRoundSixTest, RingNitrogenPhosphonateDiesters)
{
    const snkit::NameCase cases[] = {
        {"CCOP(=O)(OCC)N1CCOCC1", "diethyl morpholinophosphonate"},
        {"CCOP(=O)(OC)N1CCOCC1", "ethyl methyl morpholinophosphonate"},
        {"O=P(Oc1ccccc1)(Oc1ccccc1)N1CCCCC1", "diphenyl (piperidin-1-yl)phosphonate"},
        {"ClCCOP(=O)(OCCCl)N1CC1", "bis(2-chloroethyl) (aziridin-1-yl)phosphonate"},
        {"CCOP(=O)(OCC)n1ccnc1", "diethyl (1<i>H</i>-imidazol-1-yl)phosphonate"},
    };
    ExpectNamesReadBack(cases);
}

// A ring carbonyl between ring heteroatoms in a phosphonate's group is an oxo prefix of its ring,
// as one beside a ring carbon is.
TEST_F(SNPhosphorusRoundSixTest, RingCarbonylsBetweenHeteroatomsInTheGroup)
{
    const snkit::NameCase cases[] = {
        {"CCC(C)(NC1=NC(C(F)(F)F)(C(F)(F)F)NC(=O)N1)P(=O)(OC)OC",
         "dimethyl (2-((6-oxo-4,4-bis(trifluoromethyl)-1,4,5,6-tetrahydro-1,3,5-triazin-2-yl)amino)butan-2-yl)"
         "phosphonate"},
        {"CCOP(=O)(OCC)Cn1ccc(=O)[nH]c1=O", "diethyl ((2,4-dioxo-1,2,3,4-tetrahydropyrimidin-1-yl)methyl)phosphonate"},
        {"CCOP(=O)(OCC)CN1C(=O)NC(=O)C1", "diethyl ((2,4-dioxoimidazolidin-1-yl)methyl)phosphonate"},
        {"O=P(O)(O)Cn1c(=O)[nH]c2ccccc21", "((2-oxo-2,3-dihydro-1<i>H</i>-benzimidazol-1-yl)methyl)phosphonic acid"},
    };
    ExpectNamesReadBack(cases);
}

// A phosphonium cation of four carbon groups, alone or with one halide ion. A carboxylic acid on
// a group would be the principal group, which this road does not name: refused.
TEST_F(SNPhosphorusRoundSixTest, PhosphoniumSaltsOfFourCarbonGroups)
{
    const snkit::NameCase cases[] = {
        {"C[P+](c1ccccc1)(c1ccccc1)c1ccccc1.[Br-]", "methyltriphenylphosphonium bromide"},
        {"CCCC[P+](CCCC)(CCCC)CCCC.[Cl-]", "tetrabutylphosphonium chloride"},
        {"C[P+](C)(C)C", "tetramethylphosphonium"},
        {"OCC[P+](c1ccccc1)(c1ccccc1)c1ccccc1.[Cl-]", "(2-hydroxyethyl)triphenylphosphonium chloride"},
        {"C=CC[P+](c1ccccc1)(c1ccccc1)c1ccccc1.[I-]", "triphenyl(prop-2-en-1-yl)phosphonium iodide"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("O=C(O)CC[P+](c1ccccc1)(c1ccccc1)c1ccccc1.[Br-]").rfind("%Failure%", 0), 0u);
}

// Two alike phosphorus acids, esters or phosphane oxides on methylene groups of one ring: the
// ring's group then "bis(methylene)" links them.
TEST_F(SNPhosphorusRoundSixTest, ARingBetweenTwoMethylenesLinksTwoCentres)
{
    const snkit::NameCase cases[] = {
        {"CCOP(=O)(OCC)Cc1ccc(CP(=O)(OCC)OCC)cc1", "tetraethyl ((1,4-phenylene)bis(methylene))bis(phosphonate)"},
        {"OP(=O)(O)Cc1ccc(CP(=O)(O)O)cc1", "((1,4-phenylene)bis(methylene))bis(phosphonic acid)"},
        {"O=P(Cc1ccc(CP(=O)(c2ccccc2)c2ccccc2)cc1)(c1ccccc1)c1ccccc1",
         "((1,4-phenylene)bis(methylene))bis(diphenylphosphane oxide)"},
        {"CCOP(=O)(OCC)Cc1ccc(CP(=O)(OCC)OCC)cc1Cl",
         "tetraethyl ((2-chloro-1,4-phenylene)bis(methylene))bis(phosphonate)"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
