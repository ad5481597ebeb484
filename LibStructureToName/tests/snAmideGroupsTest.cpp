// Amides inside larger molecules: amides beside a free acid as carbamoyl or amino and oxo
// prefixes, carbamates and sulfonamides on amino prefixes, several amides in one molecule,
// diamides with N-prefixes, ureas on a ring nitrogen, hydroxamic acids, and halogenated acyl
// groups of N-substituted amides.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNAmideGroupsTest : public snkit::AssembledNames { };

TEST_F(SNAmideGroupsTest, AmidesBesideAnAcidArePrefixes)
{
    // The acid (or its ester, salt or halide) outranks the amide: on a ring the amide is carbamoyl with its nitrogen's
    // groups inside the word; at the end of the acid's chain its carbon belongs to the chain and it is cited as amino
    // and oxo, alphabetized with the other prefixes.
    const Case cases[] = {
        {"NC(=O)c1ccc(cc1)C(=O)O", "4-carbamoylbenzoic acid"},
        {"CN(C)C(=O)c1ccccc1C(=O)O", "2-(dimethylcarbamoyl)benzoic acid"},
        {"O=C(Nc1ccccc1)c1ccccc1C(=O)O", "2-(phenylcarbamoyl)benzoic acid"},
        {"NC(=O)CCC(=O)O", "4-amino-4-oxobutanoic acid"},
        {"CNC(=O)CCC(=O)O", "4-(methylamino)-4-oxobutanoic acid"},
        {"OC(=O)CC(C(N)=O)C", "4-amino-3-methyl-4-oxobutanoic acid"},
        {"NC(=O)Cc1ccc(cc1)C(=O)O", "4-(2-amino-2-oxoethyl)benzoic acid"},
        // Esters, salts and acid halides outrank amides as well: their acid's copy cites them.
        {"COC(=O)c1ccc(cc1)C(N)=O", "methyl 4-carbamoylbenzoate"},
        {"COC(=O)c1ccc(cc1)C(=O)Nc1ccccc1", "methyl 4-(phenylcarbamoyl)benzoate"},
        {"NC(=O)CCC(=O)OC", "methyl 4-amino-4-oxobutanoate"},
        {"CCOC(=O)CCN(C)C(C)=O", "ethyl 3-(acetyl(methyl)amino)propanoate"},
        {"[Na+].NC(=O)c1ccc(cc1)C(=O)[O-]", "sodium 4-carbamoylbenzoate"},
        {"NC(=O)c1ccc(cc1)C(Cl)=O", "4-carbamoylbenzoyl chloride"},
    };
    Expect(cases);
}

TEST_F(SNAmideGroupsTest, HydroxamicAcidsAndHaloAcylAmides)
{
    // The hydroxy or alkoxy oxygen on the amide nitrogen is an N-prefix; an ethanoic acid whose
    // hydrogens one halogen replaces cites no locants alone, but does beside N-prefixes.
    const Case cases[] = {
        {"CC(=O)NO", "<i>N</i>-hydroxyacetamide"},
        {"CC(=O)N(C)O", "<i>N</i>-hydroxy-<i>N</i>-methylacetamide"},
        {"CC(=O)N(C)OC", "<i>N</i>-methoxy-<i>N</i>-methylacetamide"},
        // An ester on that oxygen is an acyloxy N-prefix: its alcohol is no organyl group
        // (NCI 2525).
        {"CC(=O)NOC(=O)c1ccccc1", "<i>N</i>-(benzoyloxy)acetamide"},
        {"O=C(CCC(=O)NOC(=O)c1ccccc1)NOC(=O)c1ccccc1",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>-bis(benzoyloxy)butanediamide"},
        {"ONC(=O)CCC(=O)NO", "<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>-dihydroxybutanediamide"},
        {"NC(=O)C(F)(F)F", "trifluoroethanamide"},
        {"O=C(NCc1ccccc1)C(F)(F)F", "<i>N</i>-benzyl-2,2,2-trifluoroethanamide"},
        {"ClC(Cl)(Cl)C(=O)Nc1ccccc1", "2,2,2-trichloro-<i>N</i>-phenylethanamide"},
        {"CNC(=O)C(F)(F)Cl", "2-chloro-2,2-difluoro-<i>N</i>-methylethanamide"},
        // A nitro group drawn with charges is a prefix like any other.
        {"CC(=O)Nc1ccc(cc1)[N+](=O)[O-]", "<i>N</i>-(4-nitrophenyl)acetamide"},
        {"Oc1ccc(cc1NC(=O)Cc2ccc(F)cc2)[N+](=O)[O-]",
         "2-(4-fluorophenyl)-<i>N</i>-(2-hydroxy-5-nitrophenyl)ethanamide"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)NOC(=O)c1ccccc1", "O=C(CCC(=O)NOC(=O)c1ccccc1)NOC(=O)c1ccccc1", "ONC(=O)CCC(=O)NO"});
    // An ester on an amine's nitrogen is no amide prefix: the amino group is the ester's word.
    EXPECT_EQ(Name("CN(C)OC(=O)c1ccccc1"), "dimethylamino benzoate");
}

TEST_F(SNAmideGroupsTest, CarbamatesAndSulfonamidesOnAnAminoPrefix)
{
    // Beside a free acid the carbamate or sulfonamide nitrogen on the parent is an amino prefix
    // holding the alkoxycarbonyl or sulfonyl group, alphabetized with its other groups.
    const Case cases[] = {
        {"CC(C)(C)OC(=O)NCC(=O)O", "<i>N</i>-(<i>tert</i>-butoxycarbonyl)glycine"},
        {"O=C(NC(Cc1ccccc1)C(=O)O)OCc1ccccc1", "<i>N</i>-((benzyloxy)carbonyl)-<i>DL</i>-phenylalanine"},
        {"CC(C)(C)OC(=O)N(C)CC(=O)O", "<i>N</i>-(<i>tert</i>-butoxycarbonyl)-<i>N</i>-methylglycine"},
        {"CC(C)(C)OC(=O)Nc1ccc(cc1)C(=O)O", "4-((<i>tert</i>-butoxycarbonyl)amino)benzoic acid"},
        {"Cc1ccc(cc1)S(=O)(=O)NCC(=O)O", "2-((4-methylbenzene-1-sulfonyl)amino)ethanoic acid"},
        {"CS(=O)(=O)N(C)CC(=O)O", "2-((methanesulfonyl)(methyl)amino)ethanoic acid"},
        {"CC(NS(=O)(=O)c1ccccc1)C(=O)O", "2-((benzenesulfonyl)amino)propanoic acid"},
        // Without a senior group the carbamate names the molecule; its nitrogen's groups may
        // hold the groups an ester outranks.
        {"CCOC(=O)Nc1ccc(O)cc1", "ethyl (4-hydroxyphenyl)carbamate"},
        {"CCOC(=O)Nc1ccc(NC(C)=O)cc1", "ethyl (4-acetamidophenyl)carbamate"},
        {"COC(=O)N(C)c1ccc(C#N)cc1", "methyl (4-cyanophenyl)(methyl)carbamate"},
        // An ester or acid halide outranks the carbamate, which its acid's copy cites.
        {"CCOC(=O)Nc1ccc(C(=O)OC)cc1", "methyl 4-((ethoxycarbonyl)amino)benzoate"},
        {"CCOC(=O)NCC(=O)Cl", "2-((ethoxycarbonyl)amino)ethanoyl chloride"},
        // On a ring nitrogen the carbamate stays the ring's prefix.
        {"CC(C)(C)OC(=O)N1CCC(CC1)C(=O)O", "1-(<i>tert</i>-butoxycarbonyl)piperidine-4-carboxylic acid"},
    };
    Expect(cases);
    // A carbamic acid on a ring nitrogen is no ketone with a hydroxy group: it is the ring's
    // carboxylic acid.
    EXPECT_EQ(Name("OC(=O)N1CCCC1"), "pyrrolidine-1-carboxylic acid");
}

TEST_F(SNAmideGroupsTest, SeveralAmides)
{
    // One amide names the molecule and the others are acylamino prefixes on its acid or on its
    // nitrogen's groups: an acid carbon on a ring first, then the longer chain. Identical amides
    // on one carbon group take a multiplicative name with primed N locants; different amides
    // that tie are refused.
    const Case cases[] = {
        {"CC(=O)NC(C)C(=O)NC", "2-acetamido-<i>N</i>-methylpropanamide"},
        {"C[C@H](NC(C)=O)C(=O)NC", "(<i>S</i>)-2-acetamido-<i>N</i>-methylpropanamide"},
        {"CC(=O)Nc1ccc(cc1)C(=O)NC", "4-acetamido-<i>N</i>-methylbenzamide"},
        {"CCC(=O)NCCNC(C)=O", "<i>N</i>-(2-acetamidoethyl)propanamide"},
        {"CC(=O)NCCNC(=O)c1ccccc1", "<i>N</i>-(2-acetamidoethyl)benzamide"},
        // An N-group whose word begins with a bracketed group is enclosed all the same.
        {"CC(=O)NC(c1ccccc1)c1c(O)ccc2ccccc12", "<i>N</i>-((2-hydroxynaphthalen-1-yl)(phenyl)methyl)acetamide"},
        {"OC(=O)C(NC(C)=O)CNC(C)=O", "2,3-diacetamidopropanoic acid"},
        {"CC(=O)NCCNC(C)=O", "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)diacetamide"},
        {"CC(=O)NCNC(C)=O", "<i>N</i>,<i>N</i>'-methylenediacetamide"},
        {"ClCC(=O)NCCCNC(=O)CCl", "<i>N</i>,<i>N</i>'-(propane-1,3-diyl)bis(2-chloroethanamide)"},
        {"CC(=O)NCC(CNC(C)=O)NC(C)=O", "<i>N</i>,<i>N</i>',<i>N</i>''-(propane-1,2,3-triyl)triacetamide"},
        // A ring linker is named from its polyol: benzene's two-valent group is phenylene.
        {"CC(=O)Nc1ccc(NC(C)=O)cc1", "<i>N</i>,<i>N</i>'-(1,4-phenylene)diacetamide"},
        {"CCCC(=O)Nc1ccc(C)cc1NC(=O)CCC", "<i>N</i>,<i>N</i>'-(4-methyl-1,2-phenylene)dibutanamide"},
        {"CC(=O)Nc1cccc2c(NC(C)=O)cccc12", "<i>N</i>,<i>N</i>'-(naphthalene-1,5-diyl)diacetamide"},
        {"CC(=O)NC1CCC(NC(C)=O)CC1", "<i>N</i>,<i>N</i>'-(cyclohexane-1,4-diyl)diacetamide"},
        // Alike N-groups besides the link: the units are the N-substituted amides (NCI 3150).
        {"CC(=O)N(C)c1ccc(cc1)N(C)C(C)=O", "<i>N</i>,<i>N</i>'-(1,4-phenylene)bis(<i>N</i>-methylacetamide)"},
        {"CC(=O)N(C)CCN(C)C(C)=O", "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)bis(<i>N</i>-methylacetamide)"},
        // A heteroring too (NCI 3292).
        {"CC(=O)NC1=NC(=NC(=N1)NC(C)=O)C2=CC=CC=C2",
         "<i>N</i>,<i>N</i>'-(6-phenyl-1,3,5-triazine-2,4-diyl)diacetamide"},
        {"CC(=O)Nc1ccc(NC(C)=O)nc1", "<i>N</i>,<i>N</i>'-(pyridine-2,5-diyl)diacetamide"},
        // An acylamino nitrogen with a second carbon or a hydroxy group is a substituted amino
        // prefix holding the acyl word.
        {"CC(=O)N(O)CCCCCCCC(=O)Nc1ccccc1", "8-(acetyl(hydroxy)amino)-<i>N</i>-phenyloctanamide"},
        {"CC(=O)N(C)CCC(=O)Nc1ccccc1", "3-(acetyl(methyl)amino)-<i>N</i>-phenylpropanamide"},
        // A urea outranked by the amide is its carbamoylamino prefix, on either side.
        {"CC(=O)Nc1ccc(NC(=O)N)cc1", "<i>N</i>-(4-(carbamoylamino)phenyl)acetamide"},
        {"NC(=O)Nc1ccc(cc1)C(=O)NC", "4-(carbamoylamino)-<i>N</i>-methylbenzamide"},
        {"CNC(=O)NCCC(=O)Nc1ccccc1", "3-((methylcarbamoyl)amino)-<i>N</i>-phenylpropanamide"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)N(C)c1ccc(cc1)N(C)C(C)=O", "CC=CC(=O)N(C(C)CC)c1ccc(cc1)N(C(C)CC)C(=O)C=CC"});
    // Two acetamides, the one of two prefixes the parent.
    EXPECT_EQ(Name("CC(=O)N(C)c1ccc(cc1)NC(C)=O"), "<i>N</i>-(4-acetamidophenyl)-<i>N</i>-methylacetamide");
    // Unlike amides on two ring parents: the heteroring's names the molecule.
    EXPECT_EQ(Name("O=C(NCCNC(=O)c1ccncc1)c1ccccc1"), "<i>N</i>-(2-benzamidoethyl)pyridine-4-carboxamide");
}

TEST_F(SNAmideGroupsTest, TheSeniorRingParentNamesAmidesOfEveryForm)
{
    // Where the other amide can only be a carbamoyl or amino and oxo prefix, the parent is still
    // chosen by seniority: a ring before a chain, a heteroring before a carbocycle.
    const Case cases[] = {
        {"NC(=O)c1ccc(NC(=O)c2ccncc2)cc1", "<i>N</i>-(4-carbamoylphenyl)pyridine-4-carboxamide"},
        {"Brc1cncc(c1)C(=O)Nc2ccc(cc2)C(=O)N(CC)CC",
         "5-bromo-<i>N</i>-(4-(diethylcarbamoyl)phenyl)pyridine-3-carboxamide"},
        {"s1c(ccc1)C(=O)NCC(=O)NC2CC2", "<i>N</i>-(2-(cyclopropylamino)-2-oxoethyl)thiophene-2-carboxamide"},
        {"N(C(C(C)C)C(=O)Nc1cc(ccc1)CC)C(=O)C2CCCCC2",
         "<i>N</i>-(1-((3-ethylphenyl)amino)-3-methyl-1-oxobutan-2-yl)cyclohexanecarboxamide"},
        // Of two carbocycles the mancude ring is senior, the cyclohexane's amide its prefix.
        {"O=C(Nc1ccc(cc1)C(=O)N)C1CCCCC1", "4-(cyclohexanecarboxamido)benzamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNAmideGroupsTest, AlikeAmidesOnTwoRingUnitsJoinedByOneGroup)
{
    // The joining group, then the ring units multiplied, the locant on the joining group first
    // (NCI 220, 4243, 4267, 4526, 4664); carbamates the same way.
    const Case cases[] = {
        {"CC(=O)Nc1ccc(cc1)Cc1ccc(NC(C)=O)cc1", "<i>N</i>,<i>N</i>'-(methylenebis(4,1-phenylene))diacetamide"},
        {"CC(=O)Nc1cccc(c1)Cc1cccc(NC(C)=O)c1", "<i>N</i>,<i>N</i>'-(methylenebis(3,1-phenylene))diacetamide"},
        {"CC(=O)NC1=CC=C(C=C1)C(O)C2=CC=C(NC(C)=O)C=C2",
         "<i>N</i>,<i>N</i>'-((hydroxymethylene)bis(4,1-phenylene))diacetamide"},
        {"CC(=O)Nc1ccc(cc1)C(C)(C)c1ccc(NC(C)=O)cc1",
         "<i>N</i>,<i>N</i>'-((propane-2,2-diyl)bis(4,1-phenylene))diacetamide"},
        {"CCCCCCCCCCCC(=O)NC1=CC=C(SSC2=CC=C(NC(=O)CCCCCCCCCCC)C=C2)C=C1",
         "<i>N</i>,<i>N</i>'-(disulfanediylbis(4,1-phenylene))didodecanamide"},
        {"CC(=O)Nc1ccc(cc1)S(=O)(=O)c1ccc(NC(C)=O)cc1", "<i>N</i>,<i>N</i>'-(sulfonylbis(4,1-phenylene))diacetamide"},
        {"CC(=O)Nc1ccc(cc1)Oc1ccc(NC(C)=O)cc1", "<i>N</i>,<i>N</i>'-(oxybis(4,1-phenylene))diacetamide"},
        {"CC(=O)Nc1ccc(cc1)Nc1ccc(NC(C)=O)cc1", "<i>N</i>,<i>N</i>'-(azanediylbis(4,1-phenylene))diacetamide"},
        // The ring's prefix takes the lowest locant the joining group's side allows.
        {"CC(=O)NC1=CC(=C(C=C1)C(=O)C2=C(C=C(NC(C)=O)C=C2)[N+]([O-])=O)[N+]([O-])=O",
         "<i>N</i>,<i>N</i>'-(carbonylbis(2-nitro-1,4-phenylene))diacetamide"},
        {"COC(=O)Nc1ccc(cc1)Cc1ccc(NC(=O)OC)cc1",
         "dimethyl <i>N</i>,<i>N</i>'-(methylenebis(4,1-phenylene))dicarbamate"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)Nc1cccc(c1)Cc1cccc(NC(C)=O)c1", "CC(=O)NC1=CC=C(C=C1)C(O)C2=CC=C(NC(C)=O)C=C2",
                    "CCCCCCCCCC1CCN(CC1)C(C2=CC=C(NC(C)=O)C=C2)C3=CC=C(NC(C)=O)C=C3",
                    "CC(=O)NC1=CC=C(C=C1)S(=O)C2=CC=C(NC(C)=O)C=C2", "CC(=O)Nc1ccc(cc1)Nc1ccc(NC(C)=O)cc1",
                    "CC(=O)NC1=CC(=C(C=C1)C(=O)C2=C(C=C(NC(C)=O)C=C2)[N+]([O-])=O)[N+]([O-])=O",
                    "COC(=O)Nc1ccc(cc1)Cc1ccc(NC(=O)OC)cc1"});
    // Unlike units are no multiplied parent: the N-prefix first in alphabetical order, by its
    // locants, picks the parent amide. A joining group that reads differently from its two sides.
    EXPECT_EQ(Name("CC(=O)Nc1ccc(cc1)Cc1cccc(NC(C)=O)c1"), "<i>N</i>-(3-(4-acetamidobenzyl)phenyl)acetamide");
    EXPECT_EQ(Name("CC(=O)Nc1ccc(cc1)NCc1ccc(NC(C)=O)cc1").rfind("%Failure%", 0), 0u);
}

TEST_F(SNAmideGroupsTest, AcylWordsWithAcyloxyAndSulfanylPrefixes)
{
    // An acyl group holding an ester or a sulfide is named from its acid with the acyloxy or
    // sulfanyl prefix (NCI 3134, 3314, 4261).
    const Case cases[] = {
        {"C[CH](OC(C)=O)C(=O)NCCOC(C)=O", "2-((2-(acetyloxy)propanoyl)amino)ethyl acetate"},
        {"C[CH](OC(=O)C1=CC=CC=C1)C(=O)NCCOC(=O)C2=CC=CC=C2", "2-((2-(benzoyloxy)propanoyl)amino)ethyl benzoate"},
        {"[O-][N+](=O)C1=CC=C(SCC(=O)NC2=CC=C(C=C2)C(=O)CSC3=CC=C(C=C3)[N+]([O-])=O)C=C1",
         "2-((4-nitrophenyl)sulfanyl)-<i>N</i>-(4-(2-((4-nitrophenyl)sulfanyl)ethanoyl)phenyl)ethanamide"},
    };
    Expect(cases);
    ExpectReadBack({"C[CH](OC(C)=O)C(=O)NCCOC(C)=O", "C[CH](OC(=O)C1=CC=CC=C1)C(=O)NCCOC(=O)C2=CC=CC=C2",
                    "[O-][N+](=O)C1=CC=C(SCC(=O)NC2=CC=C(C=C2)C(=O)CSC3=CC=C(C=C3)[N+]([O-])=O)C=C1"});
}

TEST_F(SNAmideGroupsTest, UreasOnARingNitrogenAreItsCarboxamides)
{
    // The ring nitrogen's locant is the one its nitroso copy takes; a ring with prefixes of its
    // own is numbered and cited by its copy with an amino group on that nitrogen, whose suffix
    // ranks as the carboxamide would, its prefixes in one order with the N-prefixes.
    const Case cases[] = {
        {"NC(=O)N1CCCC1", "pyrrolidine-1-carboxamide"},
        {"O=C(NC1CCCCC1)N1CCOCC1", "<i>N</i>-cyclohexylmorpholine-4-carboxamide"},
        {"CN(C)C(=O)N1CCCCC1", "<i>N</i>,<i>N</i>-dimethylpiperidine-1-carboxamide"},
        {"NC(=O)N1CCc2ccccc21", "indoline-1-carboxamide"},
        {"O=C(Nc1ccccc1)N1CCN(C)CC1", "4-methyl-<i>N</i>-phenylpiperazine-1-carboxamide"},
        {"CCN(CC)C(=O)N1CCN(C)CC1", "<i>N</i>,<i>N</i>-diethyl-4-methylpiperazine-1-carboxamide"},
        {"NC(=O)N1CCCC1C", "2-methylpyrrolidine-1-carboxamide"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(Nc1ccccc1)N1CCN(C)CC1", "CCN(CC)C(=O)N1CCN(C)CC1", "NC(=O)N1CCCC1C"});
    // A ring with a suffix group of its own below the carboxamide takes it as a prefix, the
    // ring numbered as its substituent on that nitrogen.
    EXPECT_EQ(Name("CNC(=O)N1CCC(O)CC1"), "4-hydroxy-<i>N</i>-methylpiperidine-1-carboxamide");
    EXPECT_EQ(Name("NC(=O)N1CCC(=O)CC1"), "4-oxopiperidine-1-carboxamide");
    // So does a carbamate's ring and a dithiocarbamate's, through its oxygen copy.
    EXPECT_EQ(Name("CCOC(=O)N1CCC(O)CC1"), "ethyl 4-hydroxypiperidine-1-carboxylate");
    EXPECT_EQ(Name("CCSC(=S)N1CCC(O)CC1"), "ethyl 4-hydroxypiperidine-1-carbodithioate");
}

TEST_F(SNAmideGroupsTest, DiamidesWithGroupsOnTheirNitrogens)
{
    // Each N-prefix cites the superscript locant of its acid group; a diacid that reads alike
    // from both groups gives the prefixes the lowest locants.
    const Case cases[] = {
        {"CNC(=O)CCC(N)=O", "<i>N</i><sup>1</sup>-methylbutanediamide"},
        {"NC(=O)CCC(=O)NC", "<i>N</i><sup>1</sup>-methylbutanediamide"},
        {"CNC(=O)CCC(=O)NC", "<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>-dimethylbutanediamide"},
        {"CN(C)C(=O)CCCC(N)=O", "<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>-dimethylpentanediamide"},
        {"CCNC(=O)CC(=O)NC", "<i>N</i><sup>1</sup>-ethyl-<i>N</i><sup>3</sup>-methylpropanediamide"},
        {"O=C(Nc1ccccc1)c1ccc(cc1)C(=O)Nc1ccccc1",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>-diphenylbenzene-1,4-dicarboxamide"},
        {"CNC(=O)c1cccc(C(N)=O)c1", "<i>N</i><sup>1</sup>-methylbenzene-1,3-dicarboxamide"},
        // N-groups keep their retained names; a group with groups of its own takes "bis".
        {"O=C(NCc1ccccc1)C(=O)NCc1ccccc1", "<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-dibenzylethanediamide"},
        {"O=C(NCCl)C(=O)NCCl", "<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-bis(chloromethyl)ethanediamide"},
        // The diacid's own prefixes go in one alphabetical order with the N-prefixes, at the
        // diacid's locants; one group on carbon and nitrogen shares its multiplier.
        {"CCCCC(C(=O)NC(=N)N)C(=O)NC(=N)N",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>3</sup>-bis(amino(imino)methyl)-2-butylpropanediamide"},
        {"CC(CC(=O)NC(=N)N)CC(=O)NC(=N)N",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>5</sup>-bis(amino(imino)methyl)-3-methylpentanediamide"},
        {"ClC(C(=O)NC)C(C)C(=O)NCC",
         "2-chloro-<i>N</i><sup>4</sup>-ethyl-<i>N</i><sup>1</sup>,3-dimethylbutanediamide"},
        {"CC(C(=O)NC)C(C)C(=O)NC", "<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>,2,3-tetramethylbutanediamide"},
    };
    Expect(cases);
    ExpectReadBack({"CCCCC(C(=O)NC(=N)N)C(=O)NC(=N)N", "ClC(C(=O)NC)C(C)C(=O)NCC",
                    "CC(=O)CC(CC(=O)NC(=S)c1ccccc1)C(=O)NC(=S)c1ccccc1"});
}

TEST_F(SNAmideGroupsTest, NamesReadBackToTheirStructures)
{
    ExpectReadBack({"NC(=O)c1ccc(cc1)C(=O)O",
                    "CN(C)C(=O)c1ccccc1C(=O)O",
                    "NC(=O)CCC(=O)O",
                    "CNC(=O)CCC(=O)O",
                    "NC(=O)Cc1ccc(cc1)C(=O)O",
                    "CC(=O)NO",
                    "CC(=O)N(C)OC",
                    "O=C(NCc1ccccc1)C(F)(F)F",
                    "CNC(=O)C(F)(F)Cl",
                    "CC(C)(C)OC(=O)NCC(=O)O",
                    "O=C(NC(Cc1ccccc1)C(=O)O)OCc1ccccc1",
                    "CC(C)(C)OC(=O)N(C)CC(=O)O",
                    "Cc1ccc(cc1)S(=O)(=O)NCC(=O)O",
                    "CS(=O)(=O)N(C)CC(=O)O",
                    "CC(=O)NC(C)C(=O)NC",
                    "C[C@H](NC(C)=O)C(=O)NC",
                    "CCC(=O)NCCNC(C)=O",
                    "OC(=O)C(NC(C)=O)CNC(C)=O",
                    "CC(=O)NCCNC(C)=O",
                    "ClCC(=O)NCCCNC(=O)CCl",
                    "CC(=O)NCC(CNC(C)=O)NC(C)=O",
                    "CC(=O)N(O)CCCCCCCC(=O)Nc1ccccc1",
                    "CC(=O)N(C)CCC(=O)Nc1ccccc1",
                    "Oc1ccc(cc1NC(=O)Cc2ccc(F)cc2)[N+](=O)[O-]",
                    "CCOC(=O)Nc1ccc(O)cc1",
                    "CCOC(=O)Nc1ccc(NC(C)=O)cc1",
                    "COC(=O)N(C)c1ccc(C#N)cc1",
                    "CNC(=O)CCC(N)=O",
                    "CCNC(=O)CC(=O)NC",
                    "COC(=O)c1ccc(cc1)C(N)=O",
                    "NC(=O)CCC(=O)OC",
                    "[Na+].NC(=O)c1ccc(cc1)C(=O)[O-]",
                    "CC(=O)Nc1ccc(NC(=O)N)cc1",
                    "CNC(=O)NCCC(=O)Nc1ccccc1",
                    "O=C(NC1CCCCC1)N1CCOCC1",
                    "CN(C)C(=O)N1CCCCC1",
                    "CCOC(=O)Nc1ccc(C(=O)OC)cc1"});
}

}  // namespace
