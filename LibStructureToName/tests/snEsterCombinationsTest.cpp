// Esters of polyols with one acid, named from the polyol's group with a free valence per ester
// oxygen, esters of carbonic acid and its acid chloride, an ester whose acid holds a second ester
// as its acyloxy prefix, and the refusals where the groups or the acids do not allow such names.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNEsterCombinationsTest : public snkit::AssembledNames { };

TEST_F(SNEsterCombinationsTest, PolyolEstersOfOneAcid)
{
    // The free valences take the lowest locants, then the group's own prefixes; acid words with
    // prefixes or locants take "bis" and marks.
    const Case cases[] = {
        {"CC(=O)OCCOC(C)=O", "ethane-1,2-diyl diacetate"},
        {"CC(=O)OCC(COC(C)=O)OC(C)=O", "propane-1,2,3-triyl triacetate"},
        {"CC(=O)OCC(CO)OC(C)=O", "3-hydroxypropane-1,2-diyl diacetate"},
        {"CC(=O)OCC(CBr)(CBr)COC(C)=O", "2,2-bis(bromomethyl)propane-1,3-diyl diacetate"},
        {"CC(C)C(OC(C)=O)C(C)(C)COC(C)=O", "2,2,4-trimethylpentane-1,3-diyl diacetate"},
        {"ClCC(=O)OCCOC(=O)CCl", "ethane-1,2-diyl bis(2-chloroethanoate)"},
        // A retained word is one word even where its systematic form has prefixes.
        {"C=C(C)C(=O)OCCOC(=O)C(C)=C", "ethane-1,2-diyl dimethacrylate"},
        {"CC(=O)OCC=CCOC(C)=O", "but-2-ene-1,4-diyl diacetate"},
        {"O=C(OCOC(=O)c1ccccc1)c1ccccc1", "methylene dibenzoate"},
        // On ring atoms: benzene's two-valent group is phenylene, after the ring's prefixes.
        {"CC(=O)Oc1cccc(OC(C)=O)c1", "1,3-phenylene diacetate"},
        {"CC(=O)Oc1ccc(Cl)cc1OC(C)=O", "4-chloro-1,2-phenylene diacetate"},
        {"CC(=O)Oc1ccc(N(C)C)cc1OC(C)=O", "4-(dimethylamino)-1,2-phenylene diacetate"},
        {"CC(=O)Oc1ccc(OC(C)=O)c(OC(C)=O)c1", "benzene-1,2,4-triyl triacetate"},
        {"CC(=O)Oc1cccc2c(OC(C)=O)cccc12", "naphthalene-1,5-diyl diacetate"},
        {"CC(=O)OC1CCCCC1OC(C)=O", "cyclohexane-1,2-diyl diacetate"},
        // A von Baeyer or spiro stem keeps its descriptor's brackets (NCI molecules).
        {"CC(=O)OC1COC2OC1C(OC(C)=O)C2OC(C)=O", "2,8-dioxabicyclo[3.2.1]octane-4,6,7-triyl triacetate"},
        {"CC(=O)OC1C(OC(C)=O)C(OC(C)=O)C2(CO2)C(OC(C)=O)C1OC(C)=O",
         "1-oxaspiro[2.5]octane-4,5,6,7,8-pentayl pentaacetate"},
        // A ring assembly keeps its brackets behind its prefixes (NCI 1375, 1368).
        {"CC(=O)OC1COC(OC1C1OC(OCC1OC(C)=O)c1ccccc1)c1ccccc1",
         "2,2'-diphenyl-[4,4'-bi(1,3-dioxane)]-5,5'-diyl diacetate"},
        {"O=C(OC1COC(OC1C1OC(OCC1OC(=O)c1ccccc1)c1ccccc1)c1ccccc1)c1ccccc1",
         "2,2'-diphenyl-[4,4'-bi(1,3-dioxane)]-5,5'-diyl dibenzoate"},
    };
    Expect(cases);
    // A polyol that holds a senior group: no name of this form (one whose own name is
    // conjunctive takes a composite group, below).
    EXPECT_EQ(Name("CC(=O)Oc1ccc(C(C)=O)cc1OC(C)=O").rfind("%Failure%", 0), 0u);
}

TEST_F(SNEsterCombinationsTest, CarbonicEsters)
{
    // Different groups in alphabetical order of their letters ("dichlorophenyl" under d).
    const Case cases[] = {
        {"COC(=O)OC", "dimethyl carbonate"},
        {"O=C(Oc1ccccc1)Oc1ccccc1", "diphenyl carbonate"},
        {"COC(=O)Oc1ccc(Cl)cc1", "4-chlorophenyl methyl carbonate"},
        {"COC(=O)OC1=C(Cl)C=C(Cl)C=C1", "2,4-dichlorophenyl methyl carbonate"},
        {"OCCOC(=O)OCC=C", "2-hydroxyethyl prop-2-en-1-yl carbonate"},
        {"CCOC(=O)OCC(=O)C", "ethyl 2-oxopropyl carbonate"},
        {"ClC(=O)OCC", "ethyl carbonochloridate"},
        // Nitro groups are prefixes of the ester groups (NCI molecules).
        {"[O-][N+](=O)C1=CC=C(OC(=O)OC2=CC=C(C=C2)[N+]([O-])=O)C=C1", "bis(4-nitrophenyl) carbonate"},
        {"[O-][N+](=O)C1=CC=C(Cl)C(=C1)OC(=O)OC2=CC(=CC=C2Cl)[N+]([O-])=O", "bis(2-chloro-5-nitrophenyl) carbonate"},
    };
    Expect(cases);
    // Two carbonate centres and no senior acid need a multiplied name.
    EXPECT_EQ(Name("COC(=O)OCCOC(=O)OC"), "ethane-1,2-diyl bis(methyl carbonate)");
    // A ring carbonate is its ring's ketone.
    EXPECT_EQ(Name("O=C1OCCO1"), "1,3-dioxolan-2-one");
}

TEST_F(SNEsterCombinationsTest, CarbonatesBesideASeniorAcidOrEster)
{
    // The carboxylic acid or ester is senior; the carbonate is its (alkoxycarbonyl)oxy prefix.
    // A carbonate outranks a carboxamide, which its group cites as an acylamino or
    // amino-oxo prefix. Alike esters of an acid the assembly names only with carboxy prefixes: one names
    // the ester, the other is an alkoxy-oxo prefix of its acid (lactate carbonates, NCI molecules).
    const Case cases[] = {
        {"CCOC(=O)OCC(=O)O", "2-((ethoxycarbonyl)oxy)ethanoic acid"},
        {"COC(=O)Oc1ccccc1C(=O)O", "2-((methoxycarbonyl)oxy)benzoic acid"},
        {"COC(=O)OC(C)C(=O)N", "1-amino-1-oxopropan-2-yl methyl carbonate"},
        {"N(CCOC(=O)OCC)C(=O)C2=Cc1c(cccc1)OC2=O",
         "ethyl 2-((2-oxo-2<i>H</i>-chromene-3-carbonyl)amino)ethyl carbonate"},
        // Of two carbonates on the two sides of an amide one names the molecule, the other its
        // group's prefix; the name first in alphanumerical order is taken.
        {"CCCCCOC(=O)OC(C)CNC(=O)C(C)OC(=O)OCCCCC",
         "1-oxo-1-((2-(((pentyloxy)carbonyl)oxy)propyl)amino)propan-2-yl pentyl carbonate"},
        {"CCCCCOC(=O)O[C@H](C)CNC(=O)[C@@H](C)OC(=O)OCCCCC",
         "(<i>R</i>)-1-oxo-1-(((<i>R</i>)-2-(((pentyloxy)carbonyl)oxy)propyl)amino)propan-2-yl pentyl carbonate"},
        {"CCCCOC(=O)OCCOCCOC(=O)O[CH](C)C(=O)OCCCC",
         "butyl 2-(((2-(2-((butoxycarbonyl)oxy)ethoxy)ethoxy)carbonyl)oxy)propanoate"},
        {"COC(=O)[CH](C)OC(=O)OCCOCCOC(=O)O[CH](C)C(=O)OC",
         "methyl 2-(((2-(2-((((1-methoxy-1-oxopropan-2-yl)oxy)carbonyl)oxy)ethoxy)ethoxy)carbonyl)oxy)propanoate"},
        {"CC(C)COC(=O)COC(=O)OCCOCCOC(=O)OCC(=O)OCC(C)C",
         "isobutyl 2-(((2-(2-(((2-isobutoxy-2-oxoethoxy)carbonyl)oxy)ethoxy)ethoxy)carbonyl)oxy)ethanoate"},
        {"COC(=O)CCSCCC(=O)OC", "methyl 3-((3-methoxy-3-oxopropyl)sulfanyl)propanoate"},
        // The descriptors carry over, those of the prefix ester's centre too.
        {"COC(=O)O[C@@H](C)C(=O)OC", "methyl (<i>S</i>)-2-((methoxycarbonyl)oxy)propanoate"},
        {"COC(=O)[C@H](C)OC(=O)OCCOCCOC(=O)O[C@@H](C)C(=O)OC",
         "methyl "
         "(<i>S</i>)-2-(((2-(2-(((((<i>S</i>)-1-methoxy-1-oxopropan-2-yl)oxy)carbonyl)oxy)ethoxy)ethoxy)carbonyl)"
         "oxy)propanoate"},
    };
    Expect(cases);
    ExpectReadBack({"COC(=O)OC(C)C(=O)OC", "COC(=O)OC(C)C(=O)N", "N(CCOC(=O)OCC)C(=O)C2=Cc1c(cccc1)OC2=O",
                    "CCCCCC[CH](C)OC(=O)OCCOCCOC(=O)O[CH](C)C(=O)OCCCC",
                    "C[CH](OC(=O)OCCOCCOC(=O)O[CH](C)C(=O)OC1CCCCC1)C(=O)OC2CCCCC2",
                    "CCCCCOC(=O)O[CH](C)CNC(=O)[CH](C)OC(=O)OCCCCC", "CCCCCOC(=O)O[C@H](C)CNC(=O)[C@@H](C)OC(=O)OCCCCC",
                    "COC(=O)[C@H](C)OC(=O)OCCOCCOC(=O)O[C@@H](C)C(=O)OC"});
    // A carbamate beside a senior carboxylic ester or acid is its (carbamoyl)oxy prefix (NCI 4295
    // the first row), descriptors kept; an acylated carbamate nitrogen is refused.
    const Case carbamates[] = {
        {"CC(=O)OCCOC(=O)NC1=CC=CC=C1", "2-((phenylcarbamoyl)oxy)ethyl acetate"},
        {"CC(=O)OCCOC(=O)N", "2-(carbamoyloxy)ethyl acetate"},
        {"CC(=O)OCCOC(=O)N(C)C", "2-((dimethylcarbamoyl)oxy)ethyl acetate"},
        {"CC(=O)OC[C@H](C)OC(=O)NC", "(<i>S</i>)-2-((methylcarbamoyl)oxy)propyl acetate"},
        // On the acid side, of the ester or of a free acid.
        {"CCOC(=O)COC(=O)NC", "ethyl 2-((methylcarbamoyl)oxy)ethanoate"},
        {"OC(=O)c1ccccc1OC(=O)N(C)C", "2-((dimethylcarbamoyl)oxy)benzoic acid"},
    };
    Expect(carbamates);
    ExpectReadBack(
        {"CC(=O)OCCOC(=O)NC1=CC=CC=C1", "CC(=O)OC[C@H](C)OC(=O)NC", "CCOC(=O)COC(=O)NC", "OC(=O)c1ccccc1OC(=O)N(C)C"});
    EXPECT_EQ(Name("CC(=O)OCCOC(=O)NC(=O)C").rfind("%Failure%", 0), 0u);
    // A ring carbonate stays its ring's ketone; a chloroformate beside the acid is refused.
    EXPECT_EQ(Name("OC(=O)CC1OC(=O)OC1"), "2-(2-oxo-1,3-dioxolan-4-yl)ethanoic acid");
    EXPECT_EQ(Name("ClC(=O)OCC(=O)O").rfind("%Failure%", 0), 0u);
}

TEST_F(SNEsterCombinationsTest, AlikeCarbamatesJoinedOnTheirNitrogens)
{
    // The multiplied ester group, the joining group with the nitrogens' locants, "dicarbamate"
    // (NCI molecules among them).
    const Case cases[] = {
        {"CCOC(=O)NC(CC)NC(=O)OCC", "diethyl <i>N</i>,<i>N</i>'-(propane-1,1-diyl)dicarbamate"},
        {"CCOC(=O)NC(NC(=O)OCC)C(Cl)Cl", "diethyl <i>N</i>,<i>N</i>'-(2,2-dichloroethane-1,1-diyl)dicarbamate"},
        {"CCOC(=O)NC(NC(=O)OCC)C=Cc1ccccc1", "diethyl <i>N</i>,<i>N</i>'-(3-phenylprop-2-ene-1,1-diyl)dicarbamate"},
        {"COC(=O)Nc1ccc(NC(=O)OC)cc1", "dimethyl <i>N</i>,<i>N</i>'-(1,4-phenylene)dicarbamate"},
        {"ClCCOC(=O)NCCNC(=O)OCCCl", "bis(2-chloroethyl) <i>N</i>,<i>N</i>'-(ethane-1,2-diyl)dicarbamate"},
    };
    Expect(cases);
    // A bare linking word stands unenclosed.
    Expect({{"CCOC(=O)NCNC(=O)OCC", "diethyl <i>N</i>,<i>N</i>'-methylenedicarbamate"},
            {"COC(=O)NC(NC(=O)OC)NC(=O)OC", "trimethyl <i>N</i>,<i>N</i>',<i>N</i>''-methanetriyltricarbamate"}});
    ExpectReadBack({"CCOC(=O)NC(C)NC(=O)OCC", "CCOC(=O)NC(NC(=O)OCC)[CH](Cl)CC", "COC(=O)Nc1ccc(NC(=O)OC)cc1",
                    "CCOC(=O)NCNC(=O)OCC", "COC(=O)NC(NC(=O)OC)NC(=O)OC"});
    // Unlike ester groups on alike halves: a word each, in alphanumerical order.
    EXPECT_EQ(Name("CCOC(=O)NCCNC(=O)OC"), "ethyl methyl <i>N</i>,<i>N</i>'-(ethane-1,2-diyl)dicarbamate");
}

TEST_F(SNEsterCombinationsTest, EsterOfAnAcidWithAnAcyloxyPrefix)
{
    // The senior acid names the ester: a ring acid, else the longer chain.
    const Case cases[] = {
        {"CCCCCCC(CC=CCCCCCCCC(=O)OC)OC(C)=O", "methyl 12-(acetyloxy)octadec-9-enoate"},
        {"CC(=O)OCCC(=O)OCC", "ethyl 3-(acetyloxy)propanoate"},
        {"CC(=O)Oc1ccc(C(=O)OC)cc1", "methyl 4-(acetyloxy)benzoate"},
        {"COC(=O)C(Br)C(OC(C)=O)c1ccccc1", "methyl 3-(acetyloxy)-2-bromo-3-phenylpropanoate"},
        // The senior acid on the acyl side: the other ester is a prefix of its ester group.
        {"CCOC(=O)COC(=O)c1ccccc1", "2-ethoxy-2-oxoethyl benzoate"},
        {"CCOC(=O)C(C)OC(=O)c1ccccc1", "1-ethoxy-1-oxopropan-2-yl benzoate"},
        {"COC(=O)CCOC(=O)CCCCC", "3-methoxy-3-oxopropyl hexanoate"},
        // Two acids on one polyol: the other is an acyloxy prefix of the senior's ester group.
        {"CC(=O)OCCOC(=O)c1ccccc1", "2-(acetyloxy)ethyl benzoate"},
        {"CC(=O)OCC(C)OC(=O)CCCC", "1-(acetyloxy)propan-2-yl pentanoate"},
        // More than two: the senior acid names the ester, the plain shorter ones are prefixes
        // (the first an NCI molecule).
        {"CCCCCC[CH](CC=CCCCCCCCC(=O)OC[CH](C)OC(C)=O)OC(C)=O", "2-(acetyloxy)propyl 12-(acetyloxy)octadec-9-enoate"},
        {"CC(=O)OCC(COC(C)=O)OC(=O)c1ccccc1", "1,3-bis(acetyloxy)propan-2-yl benzoate"},
        {"CC(=O)OCC(COC(=O)CC)OC(=O)CCCC", "1-(acetyloxy)-3-(propanoyloxy)propan-2-yl pentanoate"},
    };
    Expect(cases);
    // A branched acyl group beside a chain acid, two ring acids: where this road chooses none, the
    // full assembly's parent seniority does (the prefix first in alphanumerical order, the ring
    // with more substituents, the nitrogenous ring).
    const Case chosenByTheAssembly[] = {
        {"CC(C)C(=O)OCCC(=O)OC", "3-methoxy-3-oxopropyl isobutyrate"},
        {"COC(=O)c1ccc(OC(=O)c2ccccc2)cc1", "methyl 4-(benzoyloxy)benzoate"},
        {"O=C(OCCOC(=O)c1ccccc1)c1ccncc1", "2-(benzoyloxy)ethyl isonicotinate"},
    };
    Expect(chosenByTheAssembly);
    ExpectReadBack({"CC(C)C(=O)OCCC(=O)OC", "COC(=O)c1ccc(OC(=O)c2ccccc2)cc1", "O=C(OCCOC(=O)c1ccccc1)c1ccncc1"});
}

TEST_F(SNEsterCombinationsTest, PolyacidEsterWithFurtherEstersInItsGroups)
{
    // The acid with the most ester groups names the molecule; the esters of acids with fewer
    // are alkoxy-oxo prefixes of its ester groups or acyloxy prefixes of its acid (NCI molecules).
    const Case cases[] = {
        {"CCCCOC(=O)CCCCC(=O)O[CH](C)C(=O)OCCCC", "1-butoxy-1-oxopropan-2-yl butyl adipate"},
        {"CCOC(=O)[CH](C)OC(=O)C1=C(C=CC=C1)C(=O)O[CH](C)C(=O)OCC", "bis(1-ethoxy-1-oxopropan-2-yl) phthalate"},
        {"CCOC(=O)COC(=O)C1=C(C=CC=C1)C(=O)OC", "2-ethoxy-2-oxoethyl methyl phthalate"},
        {"CCOC(=O)CC(CC(=O)OCC)(OC(C)=O)C(=O)OCC", "triethyl 2-(acetyloxy)propane-1,2,3-tricarboxylate"},
    };
    Expect(cases);
    ExpectReadBack({"CCOC(=O)[CH](C)OC(=O)CCC(=O)O[CH](C)C(=O)OCC", "CCCCOC(=O)[CH](C)OC(=O)COCC(=O)O[CH](C)C(=O)OCCCC",
                    "CCCCOCCOCCOC(=O)[CH](C)OC(=O)CCCCC(=O)O[CH](C)C(=O)OCCOCCOCCCC"});
    // Two acids with one ester group each, of one chain length: the plain octyl ester names it.
    EXPECT_EQ(Name("CCCCCCCCOC(=O)[CH](C)OC(=O)[CH](C)O"), "octyl 2-((2-hydroxypropanoyl)oxy)propanoate");
}

TEST_F(SNEsterCombinationsTest, UnlikeEstersOfAPolyacidNamedWithACarboxyPrefix)
{
    // The ester of the acid group that names the polyacid names the molecule, the other is an
    // alkoxy-oxo prefix of its acid: unlike ester groups, or alike ones on unlike acid groups
    // (NCI 2228, 2235, 2379).
    const Case cases[] = {
        {"CCOC(=O)CSCCC(=O)OC", "methyl 3-((2-ethoxy-2-oxoethyl)sulfanyl)propanoate"},
        {"CCOC(=O)CSC[CH](C)C(=O)OC", "methyl 3-((2-ethoxy-2-oxoethyl)sulfanyl)-2-methylpropanoate"},
        {"CCCCCCOC(=O)CC1CC(C(=O)OCCCCCC)C1(C)C",
         "hexyl 3-(2-(hexyloxy)-2-oxoethyl)-2,2-dimethylcyclobutane-1-carboxylate"},
        // A polyacid with a name of its own keeps its ester groups as separate words.
        {"CCOC(=O)CCC(=O)OC", "ethyl methyl succinate"},
    };
    Expect(cases);
    ExpectReadBack({"CCOC(=O)CSCCC(=O)OC", "CCOC(=O)CSC[CH](C)C(=O)OC", "CCCCCCOC(=O)CC1CC(C(=O)OCCCCCC)C1(C)C"});
}

TEST_F(SNEsterCombinationsTest, AlikeEstersOnTwoRingUnitsJoinedByOneGroup)
{
    // A composite group as for the multiplied amides (NCI 2417, 3830), sulfonyl and sulfinyl
    // centres among them.
    const Case cases[] = {
        {"CC(=O)OC1=CC=C(C=C1)C(=O)C2=CC=C(OC(C)=O)C=C2", "carbonylbis(4,1-phenylene) diacetate"},
        {"CC(=O)OC1=C(CC2=C(OC(C)=O)C=C(Cl)C=C2)C=CC(=C1)Cl", "methylenebis(4-chloro-1,2-phenylene) diacetate"},
        {"O=C(Oc1ccc(cc1)C(C)(C)c1ccc(OC(=O)c2ccccc2)cc1)c1ccccc1", "(propane-2,2-diyl)bis(4,1-phenylene) dibenzoate"},
        {"CC(=O)Oc1ccc(cc1)S(=O)(=O)c1ccc(OC(C)=O)cc1", "sulfonylbis(4,1-phenylene) diacetate"},
        {"CC(=O)Oc1ccc(cc1)S(=O)c1ccc(OC(C)=O)cc1", "sulfinylbis(4,1-phenylene) diacetate"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)OC1=CC=C(C=C1)C(=O)C2=CC=C(OC(C)=O)C=C2",
                    "CC(=O)OC1=C(CC2=C(OC(C)=O)C=C(Cl)C=C2)C=CC(=C1)Cl",
                    "O=C(Oc1ccc(cc1)C(C)(C)c1ccc(OC(=O)c2ccccc2)cc1)c1ccccc1",
                    "CC(=O)Oc1ccc(cc1)S(=O)(=O)c1ccc(OC(C)=O)cc1", "CC(=O)Oc1ccc(cc1)S(=O)c1ccc(OC(C)=O)cc1"});
}

TEST_F(SNEsterCombinationsTest, AlikeEstersOnTwoMethylenesOfOneRing)
{
    // The ring's group with its own prefixes, then the methylenes multiplied (NCI 526, 553, 554).
    const Case cases[] = {
        {"CC(=O)OCc1ccccc1COC(C)=O", "(1,2-phenylene)bis(methylene) diacetate"},
        {"CC(=O)OCC1CCCCC1COC(C)=O", "(cyclohexane-1,2-diyl)bis(methylene) diacetate"},
        {"CC1CCCC(COC(C)=O)C1COC(C)=O", "(3-methylcyclohexane-1,2-diyl)bis(methylene) diacetate"},
        {"CC(=O)OCC1C2CCC(C2)C1COC(C)=O", "(bicyclo[2.2.1]heptane-2,3-diyl)bis(methylene) diacetate"},
        // A fused stem keeps its fusion locants (NCI 1367).
        {"CC(=O)OCC1OCOC2C(COC(C)=O)OCOC12",
         "(tetrahydro-2<i>H</i>,6<i>H</i>-[1,3]dioxino[5,4-<i>d</i>][1,3]dioxine-4,8-diyl)bis(methylene) diacetate"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)OCc1ccccc1COC(C)=O", "CC(=O)OCC1CCCCC1COC(C)=O", "CC1CCCC(COC(C)=O)C1COC(C)=O",
                    "CC(=O)OCC1C2CCC(C2)C1COC(C)=O", "CC1C=CC(C)C(COC(C)=O)C1COC(C)=O",
                    "CC(=O)OCC1OCOC2C(COC(C)=O)OCOC12", "CC(=O)OC1COC(OC1C1OC(OCC1OC(C)=O)c1ccccc1)c1ccccc1"});
}

TEST_F(SNEsterCombinationsTest, AcylalOnARingWithARingEster)
{
    // Two alike esters on one carbon beside a ring that holds the third: the carbon holds more
    // esters, so its word names them, the ring's ester an acyloxy prefix of it (NCI 1786, 3997).
    const Case cases[] = {
        {"CC(=O)OC(OC(C)=O)C1=C(OC(C)=O)C=CC=C1", "(2-(acetyloxy)phenyl)methylene diacetate"},
        {"CC(=O)OC(OC(C)=O)C1=C(OC(C)=O)C(=CC(=C1)Br)Br", "(2-(acetyloxy)-3,5-dibromophenyl)methylene diacetate"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)OC(OC(C)=O)C1=C(OC(C)=O)C=CC=C1", "CC(=O)OC(OC(C)=O)C1=C(OC(C)=O)C(=CC(=C1)Br)Br"});
}

TEST_F(SNEsterCombinationsTest, AlikeEstersOnUnlikeRingUnits)
{
    // No one group holds both rings: each ester may name the molecule with the others as
    // acyloxy prefixes, and the first name in order is taken, whichever way the drawing runs
    // (NCI 2423). Alike ring units keep their composite group.
    const Case cases[] = {
        {"CC(=O)Oc1ccc(cc1)C(=O)c1ccccc1OC(C)=O", "2-(4-(acetyloxy)benzoyl)phenyl acetate"},
        {"CC(=O)Oc1ccccc1C(=O)c1ccc(OC(C)=O)cc1", "2-(4-(acetyloxy)benzoyl)phenyl acetate"},
        {"CC(=O)Oc1ccc(cc1)Oc1ccccc1OC(C)=O", "2-(4-(acetyloxy)phenoxy)phenyl acetate"},
        {"CC(=O)Oc1ccc(cc1)Cc1ccc(OC(C)=O)cc1", "methylenebis(4,1-phenylene) diacetate"},
        // Several esters off the rings, as of sucrose octaacetate's hydroxymethyl groups (NCI
        // 1684): the pyranose holding three is the word, the furanose's two and each
        // hydroxymethyl group's one its prefixes.
        {"CC(=O)OCC1OC(OC2(COC(C)=O)OC(COC(C)=O)C(OC(C)=O)C2OC(C)=O)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O",
         "2-((acetyloxy)methyl)-6-((3,4-bis(acetyloxy)-2,5-bis((acetyloxy)methyl)oxolan-2-yl)oxy)oxane-3,4,5-"
         "triyl triacetate"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)Oc1ccc(cc1)C(=O)c1ccccc1OC(C)=O", "CC(=O)Oc1ccc(cc1)Oc1ccccc1OC(C)=O",
                    "CC(=O)OCC1OC(OC2(COC(C)=O)OC(COC(C)=O)C(OC(C)=O)C2OC(C)=O)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O"});
}

TEST_F(SNEsterCombinationsTest, RingPolyolEstersWithAnAcyloxymethylPrefix)
{
    // Alike esters on ring atoms and on one hydroxymethyl carbon beside the ring (acetylated
    // sugars of the NCI set): the ring's esters name the group, the other is its acyloxy prefix,
    // numbered as the polyol's hydroxymethyl group is.
    const Case cases[] = {
        {"CC(=O)OC[CH]1O[CH](OC(C)=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH]1OC(C)=O",
         "6-((acetyloxy)methyl)oxane-2,3,4,5-tetrayl tetraacetate"},
        {"CO[CH]1O[CH](COC(C)=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH]1OC(C)=O",
         "2-((acetyloxy)methyl)-6-methoxyoxane-3,4,5-triyl triacetate"},
        {"CC(=O)OC[CH]1O[CH](SC2=C3C=CC=CC3=CC=C2)[CH](OC(C)=O)[CH](OC(C)=O)[CH]1OC(C)=O",
         "2-((acetyloxy)methyl)-6-((naphthalen-1-yl)sulfanyl)oxane-3,4,5-triyl triacetate"},
        // Hydroxy prefixes of the polyol at any depth, multiplied ones too.
        {"CC(=O)OC[CH]1O[CH](OC(C)=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH]1O[CH]2O[CH](COC(C)=O)[CH](OC(C)=O)[CH](OC(C)=O)"
         "[CH]2OC(C)=O",
         "6-((acetyloxy)methyl)-5-((3,4,5-tris(acetyloxy)-6-((acetyloxy)methyl)oxan-2-yl)oxy)oxane-2,3,4-triyl "
         "triacetate"},
        {"COC1OC(C(OC(C)=O)COC(C)=O)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O",
         "2-(1,2-bis(acetyloxy)ethyl)-6-methoxyoxane-3,4,5-triyl triacetate"},
        // A prefix whose letters fall between "acetyloxymethyl" and "hydroxymethyl" (amino,
        // dichloro) would change places with it in the polyol's name, and a hydroxy group of the
        // molecule's own is no ester's prefix: the full assembly words the ring there, its
        // prefixes in their own order (NCI molecules but the last).
        {"CC(=O)OC[CH]1O[CH](SC2=C(Cl)C=CC(=C2)Cl)[CH](OC(C)=O)[CH](OC(C)=O)[CH]1OC(C)=O",
         "2-((acetyloxy)methyl)-6-((2,5-dichlorophenyl)sulfanyl)oxane-3,4,5-triyl triacetate"},
        {"NC1=CC=C(C=C1)O[CH]2O[CH](COC(C)=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH]2OC(C)=O",
         "2-((acetyloxy)methyl)-6-(4-aminophenoxy)oxane-3,4,5-triyl triacetate"},
        {"CCC(=O)OC[CH]1O[CH](OC2=CC=C(C=C2)N=NC3=CC=CC=C3)[CH](OC(=O)CC)[CH](OC(=O)CC)[CH]1OC(=O)CC",
         "2-(4-(phenyldiazenyl)phenoxy)-6-((propanoyloxy)methyl)oxane-3,4,5-triyl tripropionate"},
        {"CC(=O)OCC1OC(OC(C)=O)C(OC(C)=O)C(CO)C1OC(C)=O",
         "6-((acetyloxy)methyl)-4-(hydroxymethyl)oxane-2,3,5-triyl triacetate"},
    };
    Expect(cases);
    // One ester on the ring system and one off it: neither holds more, and the ring's ester names
    // the molecule (rings are senior to chains), the other its acyloxymethyl prefix.
    const Case offRing[] = {
        {"CC(=C)C1=CC2=C(C=C1)[C]3(C)CCC[C](C)(COC(=O)C4=CC=CC=C4)[CH]3C[CH]2OC(=O)C5=CC=CC=C5",
         "1-((benzoyloxy)methyl)-1,4a-dimethyl-7-(prop-1-en-2-yl)-1,2,3,4,4a,9,10,10a-octahydrophenanthren-9-yl "
         "benzoate"},
        {"CC(=O)OCC1CCCCC1OC(C)=O", "2-((acetyloxy)methyl)cyclohexyl acetate"},
        {"CC(=O)OCc1ccc(OC(C)=O)cc1", "4-((acetyloxy)methyl)phenyl acetate"},
    };
    Expect(offRing);
    ExpectReadBack({"CC(=O)OCC1CCCCC1OC(C)=O", "CC(=O)OCc1ccc(OC(C)=O)cc1"});
    ExpectReadBack(
        {"CC(=O)OC[CH]1O[CH](O[CH]2[CH]3CO[CH](O3)[CH]4OC(C)(C)O[CH]24)[CH](OC(C)=O)[CH](OC(C)=O)[CH]1OC(C)=O",
         "CC(=O)O[CH]1CO[CH](O[CH]1[CH](OC(C)=O)[CH]2O[CH](OC[CH]2OC(C)=O)C3=CC=CC=C3)C4=CC=CC=C4"});
    ExpectReadBack({"CC(=O)OC[CH]1O[CH](OC(C)=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH]1OC(C)=O",
                    "CC(=O)OC[CH]1O[CH](OC2=C(C)C=CC=C2)[CH](OC(C)=O)[CH](OC(C)=O)[CH]1OC(C)=O",
                    "CC(=O)OCC1OC(OCC2OC(OC(C)=O)C(OC(C)=O)C(OC(C)=O)C2OC(C)=O)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O"});
}

TEST_F(SNEsterCombinationsTest, NewNamesReadBackToTheirStructures)
{
    ExpectReadBack({"CC(=O)OCCOC(C)=O", "CC(=O)OCC(COC(C)=O)OC(C)=O", "CC(=O)OCC(CO)OC(C)=O",
                    "CC(=O)Oc1cccc(OC(C)=O)c1", "CC(=O)Oc1ccc(Cl)cc1OC(C)=O", "CC(=O)Oc1cccc2c(OC(C)=O)cccc12",
                    "CC(=O)OC1COC2OC1C(OC(C)=O)C2OC(C)=O", "CC(=O)OC1C(OC(C)=O)C(OC(C)=O)C2(CO2)C(OC(C)=O)C1OC(C)=O",
                    "COC(=O)OC", "COC(=O)OC1=C(Cl)C=C(Cl)C=C1", "OCCOC(=O)OCC=C", "ClC(=O)OCC",
                    "CCCCCCC(CC=CCCCCCCCC(=O)OC)OC(C)=O", "CC(=O)Oc1ccc(C(=O)OC)cc1",
                    "[O-][N+](=O)C1=CC=C(Cl)C(=C1)OC(=O)OC2=CC(=CC=C2Cl)[N+]([O-])=O"});
}

}  // namespace
