// Esters, amides and carbamates beside senior groups, named in a late round of leftovers.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNEstersLateRoundTest : public snkit::AssembledNames { };

const char* const kEsterRefusal =
    "This structure cannot be named yet: an ester, anhydride, amide or acid halide in this arrangement";

TEST_F(SNEstersLateRoundTest, CarbamateBesideSulfonicAcidOrAmmonium)
{
    const Case cases[] = {
        // NCI 169: the sulfonic acid outranks the carbamate, an (ethoxycarbonyl)amino prefix.
        {"CCOC(=O)N(C1=CC=CC=C1)C2=CC3=C(C=C2)C(=CC(=C3)S(O)(=O)=O)O",
         "7-((ethoxycarbonyl)(phenyl)amino)-4-hydroxynaphthalene-2-sulfonic acid"},
        {"CCOC(=O)NCCS(O)(=O)=O", "2-((ethoxycarbonyl)amino)ethane-1-sulfonic acid"},
        // So does an ammonium cation.
        {"CCOC(=O)NCC[N+](C)(C)C", "2-((ethoxycarbonyl)amino)-<i>N</i>,<i>N</i>,<i>N</i>-trimethylethan-1-aminium"},
    };
    Expect(cases);
    ExpectReadBack({"CCOC(=O)N(C1=CC=CC=C1)C2=CC3=C(C=C2)C(=CC(=C3)S(O)(=O)=O)O", "CCOC(=O)NCCS(O)(=O)=O",
                    "CCOC(=O)NCC[N+](C)(C)C"});
    // So does a phosphonic or phosphinic acid, or a phosphate that keeps an acid hydrogen or a
    // charge: the carbamate is an amino prefix of its group.
    const Case phosphorus[] = {
        {"CCOC(=O)Nc1ccc(P(O)(O)=O)cc1", "(4-((ethoxycarbonyl)amino)phenyl)phosphonic acid"},
        {"O=C(N[C@H](Cc1ccccc1)[P@@](=O)(O)c1ccccc1)OCc1ccccc1",
         "(<i>S</i>)-(1-(((benzyloxy)carbonyl)amino)-2-phenylethyl)(phenyl)phosphinic acid"},
        {"CC(C)(C)OC(=O)N(C)CCP(O)(O)=O", "(2-((<i>tert</i>-butoxycarbonyl)(methyl)amino)ethyl)phosphonic acid"},
        {"CC(C)(C)OC(=O)NC(CC)P(=O)(OCC)O", "ethyl hydrogen (1-((<i>tert</i>-butoxycarbonyl)amino)propyl)phosphonate"},
        {"CCOC(=O)NCCOP(=O)(O)O", "2-((ethoxycarbonyl)amino)ethyl dihydrogen phosphate"},
        {"CCOC(=O)NC(C)CP(=O)([O-])[O-].[Na+].[Na+]", "disodium (2-((ethoxycarbonyl)amino)propyl)phosphonate"},
    };
    Expect(phosphorus);
    ExpectReadBack({"CCOC(=O)Nc1ccc(P(O)(O)=O)cc1", "O=C(N[C@H](Cc1ccccc1)[P@@](=O)(O)c1ccccc1)OCc1ccccc1",
                    "CC(C)(C)OC(=O)NC(CC)P(=O)(OCC)O", "CCOC(=O)NCCOP(=O)(O)O",
                    "CCOC(=O)NC(C)CP(=O)([O-])[O-].[Na+].[Na+]"});
}

TEST_F(SNEstersLateRoundTest, HydroxyacylEsterOfAnEsterWhoseChainsTie)
{
    const Case cases[] = {
        // NCI 1465: the ester with the plain octyl group names it, the lactyl group is its prefix.
        {"CCCCCCCCOC(=O)[CH](C)OC(=O)[CH](C)O", "octyl 2-((2-hydroxypropanoyl)oxy)propanoate"},
        {"CCCCCCCCOC(=O)CCOC(=O)C(C)O", "octyl 3-((2-hydroxypropanoyl)oxy)propanoate"},
        {"CCCCCCCCOC(=O)[C@@H](C)OC(=O)[C@@H](C)O",
         "octyl (<i>R</i>)-2-(((<i>R</i>)-2-hydroxypropanoyl)oxy)propanoate"},
    };
    Expect(cases);
    ExpectReadBack({"CCCCCCCCOC(=O)[CH](C)OC(=O)[CH](C)O", "CCCCCCCCOC(=O)CCOC(=O)C(C)O",
                    "CCCCCCCCOC(=O)[C@@H](C)OC(=O)[C@@H](C)O"});
    // Neither ester group plain: the full assembly's parent seniority chooses (the prefix first in
    // alphanumerical order, "hydroxy").
    EXPECT_EQ(Name("ClCCOC(=O)C(C)OC(=O)C(C)O"), "1-(2-chloroethoxy)-1-oxopropan-2-yl 2-hydroxypropanoate");
    ExpectReadBack({"ClCCOC(=O)C(C)OC(=O)C(C)O"});
}

TEST_F(SNEstersLateRoundTest, AlkoxyOxoAcylGroupOnAnAmideNitrogenBesideAnAcid)
{
    // NCI 321: the ethyl oxalyl group on the amide nitrogen is an alkoxy-oxo acyl prefix of the
    // amino group; the acid's chain does not reach the ester.
    const Case cases[] = {
        {"CCOC(=O)C(=O)N(CCC(O)=O)C1=CC=CC=C1", "3-((2-ethoxy-2-oxoethanoyl)(phenyl)amino)propanoic acid"},
        {"CCOC(=O)C(=O)N(C)c1ccc(C(O)=O)cc1", "4-((2-ethoxy-2-oxoethanoyl)(methyl)amino)benzoic acid"},
        {"CCOC(=O)CC(=O)NCC(O)=O", "2-((3-ethoxy-3-oxopropanoyl)amino)ethanoic acid"},
    };
    Expect(cases);
    ExpectReadBack(
        {"CCOC(=O)C(=O)N(CCC(O)=O)C1=CC=CC=C1", "CCOC(=O)C(=O)N(C)c1ccc(C(O)=O)cc1", "CCOC(=O)CC(=O)NCC(O)=O"});
}

TEST_F(SNEstersLateRoundTest, ImideInTheGroupOfASeniorEster)
{
    // NCI 1735: the esters outrank the imide, whose acyl groups are an acetamido and an oxo
    // prefix of the polyol's group.
    const Case cases[] = {
        {"CC(=O)NC(=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH](COC(C)=O)OC(C)=O",
         "8-acetamido-8-oxooctane-1,2,3,4,5,6,7-heptayl heptaacetate"},
        {"CC(=O)NC(=O)CCOC(=O)c1ccccc1", "3-acetamido-3-oxopropyl benzoate"},
        {"CC(=O)N(C)C(=O)CCOC(C)=O", "3-(acetyl(methyl)amino)-3-oxopropyl acetate"},
    };
    Expect(cases);
    ExpectReadBack(
        {"CC(=O)NC(=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH](COC(C)=O)OC(C)=O",
         "CC(=O)NC(=O)CCOC(=O)c1ccccc1", "CC(=O)N(C)C(=O)CCOC(C)=O"});
    // An imide in the acid's own part is its acylamino and oxo prefixes as well.
    EXPECT_EQ(Name("CCOC(=O)CCC(=O)NC(C)=O"), "ethyl 4-acetamido-4-oxobutanoate");
    ExpectReadBack({"CCOC(=O)CCC(=O)NC(C)=O"});
}

TEST_F(SNEstersLateRoundTest, AcylaminoGroupBesideEstersWhereTheChlorineCopyFails)
{
    // NCI 977: the molecule holds chlorine of its own, so the chlorine stand-in of the amido
    // prefix gives no name; the ester's road names it, its group citing the amido prefix (the
    // sugar ring's word covering the ring's esters).
    const Case cases[] = {
        {"CC(=O)NC1=C(S[CH]2O[CH](COC(C)=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH]2OC(C)=O)C=CC(=C1)Cl",
         "2-((2-acetamido-4-chlorophenyl)sulfanyl)-6-((acetyloxy)methyl)oxane-3,4,5-triyl triacetate"},
        {"CC(=O)Nc1ccc(Cl)cc1OC(C)=O", "2-acetamido-5-chlorophenyl acetate"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)NC1=C(S[CH]2O[CH](COC(C)=O)[CH](OC(C)=O)[CH](OC(C)=O)[CH]2OC(C)=O)C=CC(=C1)Cl",
                    "CC(=O)Nc1ccc(Cl)cc1OC(C)=O"});
}

TEST_F(SNEstersLateRoundTest, AcylGroupOnARingNitrogenInsideAnAcylPrefix)
{
    // NCI 3553: the formyl group on a ring nitrogen of the aroyl group's acid is a formyl prefix
    // of that ring, named by the acid's copy.
    const Case cases[] = {
        {"NC1=NC2=C(N(C=O)[CH](CNC3=CC=C(C=C3)C(=O)N[CH](CCC(O)=O)C(O)=O)CN2)C(=N1)O",
         "2-((4-(((2-amino-5-formyl-4-hydroxy-5,6,7,8-tetrahydropteridin-6-yl)methyl)amino)benzoyl)amino)"
         "pentanedioic acid"},
        {"O=CN1CCC(CC1)C(=O)NCC(O)=O", "2-((1-formylpiperidine-4-carbonyl)amino)ethanoic acid"},
        {"CC(=O)N1CCC(CC1)C(=O)NCC(O)=O", "2-((1-acetylpiperidine-4-carbonyl)amino)ethanoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"NC1=NC2=C(N(C=O)[CH](CNC3=CC=C(C=C3)C(=O)N[CH](CCC(O)=O)C(O)=O)CN2)C(=N1)O",
                    "O=CN1CCC(CC1)C(=O)NCC(O)=O", "CC(=O)N1CCC(CC1)C(=O)NCC(O)=O"});
}

TEST_F(SNEstersLateRoundTest, CarbamatesOfARingPolyolWithOneLinkOnTheRing)
{
    // NCI 1339: the carbamate on the ring names the molecule, those on the ring's methylene
    // groups are (phenylcarbamoyl)oxy prefixes of its group, as for esters.
    const Case cases[] = {
        {"O=C(NC1=CC=CC=C1)OC[CH]2OCO[CH](COC(=O)NC3=CC=CC=C3)[CH]2OC(=O)NC4=CC=CC=C4",
         "4,6-bis(((phenylcarbamoyl)oxy)methyl)-1,3-dioxan-5-yl phenylcarbamate"},
        {"NC(=O)OC[CH]2OCO[CH](COC(N)=O)[CH]2OC(N)=O", "4,6-bis((carbamoyloxy)methyl)-1,3-dioxan-5-yl carbamate"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(NC1=CC=CC=C1)OC[CH]2OCO[CH](COC(=O)NC3=CC=CC=C3)[CH]2OC(=O)NC4=CC=CC=C4",
                    "NC(=O)OC[CH]2OCO[CH](COC(N)=O)[CH]2OC(N)=O"});
    // A carbocycle's one-valence group would be "cyclohexyl", which this form does not write: the
    // carbamate off the ring names the molecule, the other its prefix.
    ExpectNamesReadBack({{"O=C(NC)OCC1CCCCC1OC(=O)NC", "(2-((methylcarbamoyl)oxy)cyclohexyl)methyl methylcarbamate"}});
}

TEST_F(SNEstersLateRoundTest, AcylSulfamoylAndSulfamoylArylGroupsBesideAnAcid)
{
    // NCI 4321: the acid outranks the N-acylsulfonamide, an acetylsulfamoyl prefix, and the
    // amide, a carbamoyl prefix whose aryl group holds it.
    const Case cases[] = {
        {"CC(=O)NS(=O)(=O)C1=CC=C(NC(=O)C2=C(C=CC=C2)C(O)=O)C=C1",
         "2-((4-(acetylsulfamoyl)phenyl)carbamoyl)benzoic acid"},
        {"NS(=O)(=O)c1ccc(NC(=O)c2ccccc2C(O)=O)cc1", "2-((4-sulfamoylphenyl)carbamoyl)benzoic acid"},
        {"CC(=O)N(C)S(=O)(=O)c1ccc(C(O)=O)cc1", "4-(acetyl(methyl)sulfamoyl)benzoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)NS(=O)(=O)C1=CC=C(NC(=O)C2=C(C=CC=C2)C(O)=O)C=C1",
                    "NS(=O)(=O)c1ccc(NC(=O)c2ccccc2C(O)=O)cc1", "CC(=O)N(C)S(=O)(=O)c1ccc(C(O)=O)cc1"});
    // Without the senior acid the N-acylsulfonamide is the carboxamide with its sulfonyl N-prefix.
    EXPECT_EQ(Name("CC(=O)NS(=O)(=O)c1ccccc1"), "<i>N</i>-(benzenesulfonyl)acetamide");
}

}  // namespace
