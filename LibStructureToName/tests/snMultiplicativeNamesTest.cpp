// Identical ring units on one linking group take multiplicative names; compound prefixes stand in
// enclosing marks and are ordered by their letters.

#include "snTestKit.h"

#include "sn_config.h"

#include <string>

namespace {

using snkit::Smiles;

using Case = snkit::NameCase;

class SNMultiplicativeNamesTest : public snkit::AssembledNames { };

TEST_F(SNMultiplicativeNamesTest, LinkingGroupsNameEveryFreeValence)
{
    const Case cases[] = {
        {"c1ccccc1Cc1ccccc1", "1,1'-methylenedibenzene"},
        {"c1ccccc1Oc1ccccc1", "1,1'-oxydibenzene"},
        {"c1ccccc1C(c1ccccc1)c1ccccc1", "1,1',1''-methanetriyltribenzene"},
        {"c1ccccc1C(c1ccccc1)(c1ccccc1)c1ccccc1", "1,1',1'',1'''-methanetetrayltetrabenzene"},
        {"c1ccccc1CCc1ccccc1", "1,1'-(ethane-1,2-diyl)dibenzene"},
        {"CC(C)(c1ccccc1)c1ccccc1", "1,1'-(propane-2,2-diyl)dibenzene"},
        {"c1ccccc1CC(c1ccccc1)Cc1ccccc1", "1,1',1''-(propane-1,2,3-triyl)tribenzene"},
        // Multiple bonds keep their "e" before the consonant of "diyl".
        {"CC(=Cc1ccccc1)c1ccccc1", "1,1'-(prop-1-ene-1,2-diyl)dibenzene"},
        {"c1ccccc1C(=C)c1ccccc1", "1,1'-(ethene-1,1-diyl)dibenzene"},
        // Substituted linking groups: free valences lowest, then the prefixes.
        {"COC(c1ccccc1)c1ccccc1", "1,1'-(methoxymethylene)dibenzene"},
        {"COC(c1ccccc1)(c1ccccc1)c1ccccc1", "1,1',1''-(methoxymethanetriyl)tribenzene"},
        {"c1ccccc1C(Cl)(Cl)c1ccccc1", "1,1'-(dichloromethylene)dibenzene"},
        {"ClC(Cc1ccccc1)c1ccccc1", "1,1'-(1-chloroethane-1,2-diyl)dibenzene"},
        {"ICCC(c1ccccc1)(c1ccccc1)c1ccccc1", "1,1',1''-(3-iodopropane-1,1,1-triyl)tribenzene"},
        {"c1ccccc1C(C)(C)CC(C)(C)c1ccccc1", "1,1'-(2,4-dimethylpentane-2,4-diyl)dibenzene"},
        {"FC(F)(F)C(c1ccccc1)(c1ccccc1)C(F)(F)F", "1,1'-(perfluoropropane-2,2-diyl)dibenzene"},
        // Composite linking groups of two ends around a centre.
        {"c1ccccc1OCCOc1ccccc1", "1,1'-(ethane-1,2-diylbis(oxy))dibenzene"},
        {"c1ccccc1OCOc1ccccc1", "1,1'-(methylenebis(oxy))dibenzene"},
        {"c1ccccc1OC(Cl)COc1ccccc1", "1,1'-((1-chloroethane-1,2-diyl)bis(oxy))dibenzene"},
        {"c1ccccc1COCc1ccccc1", "1,1'-(oxybis(methylene))dibenzene"},
        {"COc1ccc(OCCOc2ccc(OC)cc2)cc1", "1,1'-(ethane-1,2-diylbis(oxy))bis(4-methoxybenzene)"},
    };
    Expect(cases);
}

TEST_F(SNMultiplicativeNamesTest, MultipliedUnitsWithTheirGroups)
{
    const Case cases[] = {
        {"COc1ccc(Cc2ccc(OC)cc2)cc1", "1,1'-methylenebis(4-methoxybenzene)"},
        {"Clc1ccc(cc1)C(c1ccc(Cl)cc1)C(Cl)(Cl)Cl", "1,1'-(2,2,2-trichloroethane-1,1-diyl)bis(4-chlorobenzene)"},
        {"Brc1ccc(Oc2ccc(Br)cc2)cc1", "1,1'-oxybis(4-bromobenzene)"},
        // The link takes the lower locant where the prefixes' locant sets tie.
        {"CC(C)(C)c1ccc(Cc2ccc(C(C)(C)C)cc2)cc1", "1,1'-methylenebis(4-<i>tert</i>-butylbenzene)"},
        {"Clc1ccccc1C(c1ccccc1Cl)C", "1,1'-(ethane-1,1-diyl)bis(2-chlorobenzene)"},
        // A principal group on the linked atom; a unit name with locants is enclosed after "di".
        {"OC1(C#CC2(O)CCCC2)CCCC1", "1,1'-(ethyne-1,2-diyl)di(cyclopentan-1-ol)"},
        {"OC1(CC2(O)CCCCC2)CCCCC1", "1,1'-methylenedi(cyclohexan-1-ol)"},
        {"C1CCCCC1CC1CCCCC1", "1,1'-methylenedicyclohexane"},
        {"C1CCCCC1OC1CCCCC1", "1,1'-oxydicyclohexane"},
        // A cycloalkene unit numbers its double bonds first, after a principal group, then the
        // link, a prefix position of the unit.
        {"C1CC(C=C1)OC1CCC=C1", "3,3'-oxydi(cyclopent-1-ene)"},
        {"C1=CC(OC2C=CC=C2)C=C1", "5,5'-oxydi(cyclopenta-1,3-diene)"},
        {"C1=CCC(OC2CC=CCC2)CC1", "4,4'-oxydi(cyclohex-1-ene)"},
        {"OC1C=CC(C1)OC1CC(O)C=C1", "4,4'-oxydi(cyclopent-2-en-1-ol)"},
        {"ClC1=CC(OC2C=C(Cl)CC2)CC1", "3,3'-oxybis(1-chlorocyclopent-1-ene)"},
        {"c1ccc2ccccc2c1Cc1cccc2ccccc12", "1,1'-methylenedinaphthalene"},
        // Ring heteroatoms and principal groups elsewhere number first; the link is then the
        // units' only prefix.
        {"Oc1ccc(Cc2ccc(O)cc2)cc1", "4,4'-methylenediphenol"},
        {"Oc1ccccc1Cc1ccccc1O", "2,2'-methylenediphenol"},
        {"OC(=O)c1ccc(Oc2ccc(cc2)C(O)=O)cc1", "4,4'-oxydibenzoic acid"},
        {"OC1CCC(CC1)C(C)(C)C1CCC(O)CC1", "4,4'-(propane-2,2-diyl)di(cyclohexan-1-ol)"},
        {"c1ccncc1Cc1cccnc1", "3,3'-methylenedipyridine"},
        {"c1ccc(o1)Cc1ccco1", "2,2'-methylenedifuran"},
        // Principal groups first, then the link, then the prefixes.
        {"Oc1ccc(Cl)cc1Cc1cc(Cl)ccc1O", "2,2'-methylenebis(4-chlorophenol)"},
        {"Oc1c(Cl)cc(Cl)c(Cl)c1Cc1c(O)c(Cl)cc(Cl)c1Cl", "2,2'-methylenebis(3,4,6-trichlorophenol)"},
        {"Oc1ccc(cc1)C(C)(C)c1ccc(O)cc1", "4,4'-(propane-2,2-diyl)diphenol"},
        {"Nc1ccc(Cc2ccc(N)c(Cl)c2)cc1Cl", "4,4'-methylenebis(2-chloroaniline)"},
        // The link before the prefixes, where the prefixes alone would number otherwise
        // (2,5-dichloro beside the link, not 1,4), and so after the ring heteroatoms.
        {"Clc1ccc(Cl)c(SSc2cc(Cl)ccc2Cl)c1", "1,1'-disulfanediylbis(2,5-dichlorobenzene)"},
        {"Cc1cc(C)c(Sc2c(C)cc(C)cc2C)c(C)c1", "1,1'-sulfanediylbis(2,4,6-trimethylbenzene)"},
        {"COc1ccc(Br)cc1C(c1cc(Br)ccc1OC)C(Cl)(Cl)Cl",
         "1,1'-(2,2,2-trichloroethane-1,1-diyl)bis(5-bromo-2-methoxybenzene)"},
        {"Clc1ccc(Cc2ccc(Cl)nc2)cn1", "3,3'-methylenebis(6-chloropyridine)"},
        {"[O-][N+](=O)c1ccc(o1)C(=C(Cl)Cl)c1ccc(o1)[N+]([O-])=O",
         "2,2'-(2,2-dichloroethene-1,1-diyl)bis(5-nitrofuran)"},
        {"COC1COCOC1C(OC)C1OCOCC1OC", "4,4'-(methoxymethylene)bis(5-methoxy-1,3-dioxane)"},
        // Hydroxy and hydroxymethyl groups are no hydro prefixes (a disaccharide, pamoic acid).
        {"OCC1OC(OC2OC(CO)C(O)C(O)C2O)C(O)C(O)C1O", "2,2'-oxybis(6-(hydroxymethyl)oxane-3,4,5-triol)"},
        {"OC(=O)c1cc2ccccc2c(Cc2c(O)c(cc3ccccc23)C(O)=O)c1O",
         "4,4'-methylenebis(3-hydroxynaphthalene-2-carboxylic acid)"},
        // Ring ammonium units; a cation in the link leaves the substitutive name.
        {"C[N+]1(C)CCCC(C1)OCCCCOC1CCC[N+](C)(C)C1", "3,3'-(butane-1,4-diylbis(oxy))bis(1,1-dimethylpiperidin-1-ium)"},
        {"C[N+]1(CCCC1c1cccnc1)CC[N+]1(C)CCCC1c1cccnc1",
         "1,1'-(ethane-1,2-diyl)bis(1-methyl-2-(pyridin-3-yl)pyrrolidin-1-ium)"},
        {"c1ccccc1C[n+]1ccccc1Cc1ccccc1", "1,2-dibenzylpyridin-1-ium"},
    };
    Expect(cases);
    ExpectReadBack({"Clc1ccc(Cl)c(SSc2cc(Cl)ccc2Cl)c1", "Clc1ccc(Cc2ccc(Cl)nc2)cn1", "C1CC(C=C1)OC1CCC=C1",
                    "OCC1OC(OC2OC(CO)C(O)C(O)C2O)C(O)C(O)C1O",
                    "[O-][N+](=O)c1ccc(o1)C(=C(Cl)Cl)c1ccc(o1)[N+]([O-])=O"});
}

TEST_F(SNMultiplicativeNamesTest, ALoneBenzeneUnitIsAGroupOfTheLinkingGroup)
{
    // Of three benzene units on the link the two alike ones are multiplied; a senior ring on the
    // link keeps the substitutive name.
    const Case cases[] = {
        {"CN(C)c1ccc(C(c2ccccc2)c2ccc(N(C)C)cc2)cc1", "4,4'-(phenylmethylene)bis(<i>N</i>,<i>N</i>-dimethylaniline)"},
        {"CN(C)c1ccc(cc1)C(c1ccc(cc1)N(C)C)c1ccc(cc1)[N+]([O-])=O",
         "4,4'-((4-nitrophenyl)methylene)bis(<i>N</i>,<i>N</i>-dimethylaniline)"},
        {"Clc1ccc(C(c2ccccc2)c2ccc(Cl)cc2)cc1", "1,1'-(phenylmethylene)bis(4-chlorobenzene)"},
        {"CC(c1ccccc1)(c1ccc(O)cc1)c1ccc(O)cc1", "4,4'-(1-phenylethane-1,1-diyl)diphenol"},
        {"[O-][N+](=O)C(=Cc1ccccc1)c1ccccc1", "1,1'-(1-nitroethene-1,2-diyl)dibenzene"},
        {"c1ccc(C(c2ccccc2)c2ccccn2)cc1", "2-benzhydrylpyridine"},
    };
    Expect(cases);
    ExpectReadBack({"CN(C)c1ccc(cc1)C(c1ccc(cc1)N(C)C)c1cccc(c1)[N+]([O-])=O", "Clc1ccc(C(c2ccccc2)c2ccc(Cl)cc2)cc1"});
}

TEST_F(SNMultiplicativeNamesTest, SulfurLinkingGroups)
{
    const Case cases[] = {
        {"c1ccc(Sc2ccccc2)cc1", "1,1'-sulfanediyldibenzene"},
        {"c1ccccc1SSc1ccccc1", "1,1'-disulfanediyldibenzene"},
        {"c1ccc(S(=O)(=O)c2ccccc2)cc1", "1,1'-sulfonyldibenzene"},
        {"Oc1ccc(Sc2ccc(O)cc2)cc1", "4,4'-sulfanediyldiphenol"},
        {"Nc1ccc(S(=O)(=O)c2ccc(N)cc2)cc1", "4,4'-sulfonyldianiline"},
        // Nitro groups drawn with their charges.
        {"O=[N+]([O-])c1ccc(SSc2ccc([N+](=O)[O-])cc2[N+](=O)[O-])c([N+](=O)[O-])c1",
         "1,1'-disulfanediylbis(2,4-dinitrobenzene)"},
        // Heteroatom locants, and a "dithiazole" that would read as another ring, call for "bis".
        {"c1ccc2sc(SSc3nc4ccccc4s3)nc2c1", "2,2'-disulfanediylbis(1,3-benzothiazole)"},
        {"c1csc(SSc2nccs2)n1", "2,2'-disulfanediylbis(thiazole)"},
        {"c1ccc(SSc2ccccn2)nc1", "2,2'-disulfanediyldipyridine"},
        // The sulfur group between two methylene ends.
        {"O=S(Cc1ccccc1)Cc1ccccc1", "1,1'-(sulfinylbis(methylene))dibenzene"},
        {"O=S(=O)(Cc1ccccc1)Cc1ccccc1", "1,1'-(sulfonylbis(methylene))dibenzene"},
        {"c1ccc(CSSCc2ccccc2)cc1", "1,1'-(disulfanediylbis(methylene))dibenzene"},
        // Longer alike ends cite the locant at the centre first; symmetric ends give the unit the
        // lower one (NCI 3241).
        {"C[CH](CN1CCCCC1)SS[CH](C)CN2CCCCC2", "1,1'-(disulfanediylbis(propane-2,1-diyl))dipiperidine"},
        {"c1ccccc1CCOCCc1ccccc1", "1,1'-(oxybis(ethane-2,1-diyl))dibenzene"},
        {"c1ccccc1CCS(=O)(=O)CCc1ccccc1", "1,1'-(sulfonylbis(ethane-2,1-diyl))dibenzene"},
        {"Oc1ccc(CCOCCc2ccc(O)cc2)cc1", "4,4'-(oxybis(ethane-2,1-diyl))diphenol"},
        {"c1ccccc1C(C)SC(C)c1ccccc1", "1,1'-(sulfanediylbis(ethane-1,1-diyl))dibenzene"},
        // The ends may reach the units through alike sulfides (NCI 4429).
        {"NC1=NC(=NC(=N1)SCCOCCSC2=NC(=NC(=N2)N)N)N",
         "6,6'-(oxybis(ethane-2,1-diylsulfanediyl))bis(1,3,5-triazine-2,4-diamine)"},
        // Two sulfur groups of one kind around a carbon group.
        {"c1ccccc1SCSc1ccccc1", "1,1'-(methylenebis(sulfanediyl))dibenzene"},
        {"Cc1ccc(SCCSc2ccc(C)cc2)cc1", "1,1'-(ethane-1,2-diylbis(sulfanediyl))bis(4-methylbenzene)"},
        {"c1ccccc1SC(C)CSc1ccccc1", "1,1'-(propane-1,2-diylbis(sulfanediyl))dibenzene"},
        {"BrC(CS(=O)(=O)c1ccccc1)CS(=O)(=O)c1ccccc1", "1,1'-((2-bromopropane-1,3-diyl)bis(sulfonyl))dibenzene"},
        // Three of them (NCI 2694).
        {"CC1=CC=C(SC=C(SC2=CC=C(C)C=C2)SC3=CC=C(C)C=C3)C=C1",
         "1,1',1''-(ethene-1,1,2-triyltris(sulfanediyl))tris(4-methylbenzene)"},
        {"Cc1ccc(SC(Sc2ccc(C)cc2)Sc2ccc(C)cc2)cc1", "1,1',1''-(methanetriyltris(sulfanediyl))tris(4-methylbenzene)"},
    };
    Expect(cases);
    ExpectReadBack({"c1ccccc1SCSc1ccccc1", "Cc1ccc(SCCSc2ccc(C)cc2)cc1", "c1ccccc1SCCCCSc1ccccc1",
                    "CC1=CC=C(SC=C(SC2=CC=C(C)C=C2)SC3=CC=C(C)C=C3)C=C1", "C[CH](CN1CCCCC1)SS[CH](C)CN2CCCCC2",
                    "c1ccccc1CCOCCc1ccccc1", "c1ccccc1CC(C)OC(C)Cc1ccccc1", "c1ccccc1CCCOCCCc1ccccc1",
                    "NC1=NC(=NC(=N1)SCCOCCSC2=NC(=NC(=N2)N)N)N"});
    // Unlike sulfur ends are no symmetric link: the substitutive name stays.
    EXPECT_EQ(Name("c1ccccc1SCCS(=O)(=O)c1ccccc1"), "((2-(benzenesulfonyl)ethyl)sulfanyl)benzene");
}

TEST_F(SNMultiplicativeNamesTest, BenzeneRingAssembliesAsUnits)
{
    // Each further copy of the assembly takes as many more primes as the assembly has rings.
    const Case cases[] = {
        {"c1ccc(-c2ccccc2OCCOc2ccccc2-c2ccccc2)cc1", "2,2''-(ethane-1,2-diylbis(oxy))di(1,1'-biphenyl)"},
        {"c1ccc(-c2ccc(Oc3ccc(-c4ccccc4)cc3)cc2)cc1", "4,4''-oxydi(1,1'-biphenyl)"},
        {"c1ccc(-c2ccc(-c3ccc(Cc4ccc(-c5ccc(-c6ccccc6)cc5)cc4)cc3)cc2)cc1",
         "4,4'''-methylenedi(1,1':4',1''-terphenyl)"},
    };
    Expect(cases);
}

TEST_F(SNMultiplicativeNamesTest, LoneStereoElementOfTheLinkingGroup)
{
    // Cited in front of the whole name, as every lone stereo element is.
    const Case cases[] = {
        {"c1ccccc1/C=C/c1ccccc1", "(<i>E</i>)-1,1'-(ethene-1,2-diyl)dibenzene"},
        {"c1ccccc1/C=C\\c1ccccc1", "(<i>Z</i>)-1,1'-(ethene-1,2-diyl)dibenzene"},
        {"C/C(=C\\c1ccccc1)c1ccccc1", "(<i>E</i>)-1,1'-(prop-1-ene-1,2-diyl)dibenzene"},
        {"Cl[C@H](Cc1ccccc1)c1ccccc1", "(<i>R</i>)-1,1'-(1-chloroethane-1,2-diyl)dibenzene"},
        {"Oc1ccc(cc1)/C(CC)=C(CC)/c1ccc(O)cc1", "(<i>E</i>)-4,4'-(hex-3-ene-3,4-diyl)diphenol"},
    };
    Expect(cases);
    // Alike descriptors in the units are the multiplied parent's, cited with primed locants
    // (a substituted benzyl name would cite its group's descriptor a second time); unlike ones
    // leave the name substitutive.
    EXPECT_EQ(Name("C[C@H](O)c1ccc(Cc2ccc(cc2)[C@H](C)O)cc1"),
              "(1<i>S</i>,1'<i>S</i>)-1,1'-(methylenebis(4,1-phenylene))di(ethan-1-ol)");
    EXPECT_EQ(Name("C[C@@H](O)c1ccc(Cc2ccc(cc2)[C@H](C)O)cc1"),
              "(<i>R</i>)-1-(4-((4-((<i>S</i>)-1-hydroxyethyl)phenyl)methyl)phenyl)ethan-1-ol");
}

TEST_F(SNMultiplicativeNamesTest, WhatNoMultiplicativeNameFits)
{
    // A principal group on the linking group makes it the parent.
    EXPECT_EQ(Name("c1ccccc1C(O)c1ccccc1"), "diphenylmethanol");
    // Units that differ, also by where a ring double bond stands, leave a substitutive name on
    // the better ring.
    EXPECT_EQ(Name("c1ccccc1Cc1ccccc1C"), "1-benzyl-2-methylbenzene");
    EXPECT_EQ(Name("C1=CCCCC1CC1=CCCCC1"), "1-((cyclohex-2-en-1-yl)methyl)cyclohex-1-ene");
    const std::string name = Name("c1ccc[nH]1Cc1ccc[nH]1");  // indicated hydrogen
    EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << name;
    // A composite linking group of three parts is named.
    EXPECT_EQ(Name("c1ccccc1OCCOCCOc1ccccc1"), "1,1'-(oxybis(ethane-2,1-diyloxy))dibenzene");
    // Pyridines on benzene rings are no ring assemblies: the pyridines, senior, are the units and
    // the benzene rings their link.
    EXPECT_EQ(Name("c1ccc(-c2ccc(Oc3ccc(-c4ccccn4)cc3)cc2)nc1"), "2,2'-(oxybis(4,1-phenylene))dipyridine");
    ExpectReadBack({"c1ccc(-c2ccc(Oc3ccc(-c4ccccn4)cc3)cc2)nc1"});
}

TEST_F(SNMultiplicativeNamesTest, CompoundPrefixesAreEnclosed)
{
    const Case cases[] = {
        {"Nc1nc(OCC2CCCCC2)c2nc[nH]c2n1", "6-(cyclohexylmethoxy)-9<i>H</i>-purin-2-amine"},
        {"CCCCCOc1ccccc1C(=O)O", "2-(pentyloxy)benzoic acid"},
        {"COc1ccc(OC2CCCCC2)cc1", "1-(cyclohexyloxy)-4-methoxybenzene"},
        // Contracted alkoxy words are simple prefixes.
        {"CCCCOc1ccccc1C(=O)O", "2-butoxybenzoic acid"},
        // Without locants, a prefix after another one stands in marks, so that two enclosed
        // groups never meet over a hyphen; bare halogens do not.
        {"O=C(c1ccccc1)c1ccc(Cl)cc1", "(4-chlorophenyl)(phenyl)methanone"},
        {"Cc1ccc(C(=O)c2ccc(Cl)cc2)cc1", "(4-chlorophenyl)(<i>p</i>-tolyl)methanone"},
        {"C[Si](Cl)(Cl)c1ccccc1", "dichloro(methyl)(phenyl)silane"},
        {"ClC(Cl)(F)Br", "bromodichlorofluoromethane"},
        {"ClC(Br)(F)I", "bromochlorofluoroiodomethane"},
        // A benzyl whose ring carries a group is a substituted prefix: "bis", never "di".
        {"Oc1ccc(Cc2cc[n+](Cc3ccc(O)cc3)cc2)cc1", "1,4-bis(4-hydroxybenzyl)pyridin-1-ium"},
    };
    Expect(cases);
    ExpectReadBack({"Oc1ccc(Cc2cc[n+](Cc3ccc(O)cc3)cc2)cc1"});
}

TEST_F(SNMultiplicativeNamesTest, CompoundPrefixesAreOrderedByTheirLetters)
{
    // "isopropylamino" before "naphthalenyloxy", and the lower locant to the one cited first.
    EXPECT_EQ(Name("CC(C)NCC(O)COc1cccc2ccccc12"), "1-(isopropylamino)-3-((naphthalen-1-yl)oxy)propan-2-ol");
    EXPECT_EQ(Name("ClCC(O)COc1cccc2ccccc12"), "1-chloro-3-((naphthalen-1-yl)oxy)propan-2-ol");
    // "methyl" before "methylcyclohexylmethyl", read through the marks and locants.
    EXPECT_EQ(Name("CC1CCC(CC1)Cc1ccc(C)cc1"), "1-methyl-4-((4-methylcyclohexyl)methyl)benzene");
    EXPECT_EQ(Name("COCCOCCOC"), "1-methoxy-2-(2-methoxyethoxy)ethane");
    EXPECT_EQ(Name("CN(CC(C)CC)CC(=O)O"), "<i>N</i>-methyl-<i>N</i>-(2-methylbutyl)glycine");
    // Enclosed groups on an amino prefix are multiplied with bis.
    EXPECT_EQ(Name("OCCN(CCO)CCC(=O)O"), "3-(bis(2-hydroxyethyl)amino)propanoic acid");
    StructureToName_GetConfig()->nestedEnclosingMarks = true;
    EXPECT_EQ(Name("CC(C)NCC(O)COc1cccc2ccccc12"), "1-(isopropylamino)-3-[(naphthalen-1-yl)oxy]propan-2-ol");
    EXPECT_EQ(Name("c1ccccc1OCCOc1ccccc1"), "1,1'-[ethane-1,2-diylbis(oxy)]dibenzene");
    StructureToName_GetConfig()->nestedEnclosingMarks = false;
}

TEST_F(SNMultiplicativeNamesTest, RetainedAlkylPrefixesAreOpenChains)
{
    // A cyclopropyl or cyclobutyl group counts the atoms and branches of isopropyl, isobutyl or
    // sec-butyl; it keeps its ring name.
    const Case cases[] = {
        {"C1CC1c1ccccc1", "cyclopropylbenzene"},
        {"C1CCC1c1ccccc1", "cyclobutylbenzene"},
        {"C1CC1CO", "cyclopropylmethanol"},
        {"Clc1ccc(OCC2CC2)cc1", "1-chloro-4-(cyclopropylmethoxy)benzene"},
        {"CC(C)COc1ccccc1C(=O)O", "2-isobutoxybenzoic acid"},
    };
    Expect(cases);
}

TEST_F(SNMultiplicativeNamesTest, AcetalsAndOrthoestersAreEthers)
{
    const Case cases[] = {
        {"CCCCOC(OCCCC)c1ccccc1", "(dibutoxymethyl)benzene"},
        {"COC(OC)(OC)c1ccccc1", "(trimethoxymethyl)benzene"},
        {"COC(OC)C", "1,1-dimethoxyethane"},
        {"COC(OC)CC(=O)O", "3,3-dimethoxypropanoic acid"},
        // An ether beside the principal amine on one carbon.
        {"COC(c1ccccc1)(c1ccccc1)N(C)C", "1-methoxy-<i>N</i>,<i>N</i>-dimethyl-1,1-diphenylmethanamine"},
        // Hemiacetals and hemiaminals are alcohols with alkoxy and amino prefixes (NCI 1177, 2886).
        {"COC(O)C", "1-methoxyethan-1-ol"},
        {"CC(O)N(C)C", "1-(dimethylamino)ethan-1-ol"},
        {"CCN(CC)[C](C)(O)CN", "1-amino-2-(diethylamino)propan-2-ol"},
        {"O[CH](CCl)O[CH](O)CCl", "1,1'-oxybis(2-chloroethan-1-ol)"},
        {"CC(=O)C(O)OC", "1-hydroxy-1-methoxypropan-2-one"},
    };
    Expect(cases);
    ExpectReadBack({"COC(O)C", "CCN(CC)[C](C)(O)CN", "O[CH](CCl)O[CH](O)CCl", "CC(=O)C(O)OC"});
    // An aminal is another class: a diamine, not an amino ether.
    EXPECT_EQ(Name("CN(C)C(N(C)C)C"), "<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylethane-1,1-diamine");
}

TEST_F(SNMultiplicativeNamesTest, NamesReadBackToTheirStructures)
{
    ExpectReadBack({"c1ccccc1Cc1ccccc1",
                    "c1ccccc1C(c1ccccc1)c1ccccc1",
                    "c1ccccc1CCc1ccccc1",
                    "COc1ccc(Cc2ccc(OC)cc2)cc1",
                    "COC(c1ccccc1)(c1ccccc1)c1ccccc1",
                    "ClC(Cc1ccccc1)c1ccccc1",
                    "ICCC(c1ccccc1)(c1ccccc1)c1ccccc1",
                    "CC(=Cc1ccccc1)c1ccccc1",
                    "OC1(C#CC2(O)CCCC2)CCCC1",
                    "Clc1ccc(cc1)C(c1ccc(Cl)cc1)C(Cl)(Cl)Cl",
                    "C1CCCCC1CC1CCCCC1",
                    "c1ccc2ccccc2c1Cc1cccc2ccccc12",
                    "Clc1ccccc1C(c1ccccc1Cl)C",
                    "Nc1nc(OCC2CCCCC2)c2nc[nH]c2n1",
                    "O=C(c1ccccc1)c1ccc(Cl)cc1",
                    "CC1CCC(CC1)Cc1ccc(C)cc1",
                    "COC(OC)c1ccccc1",
                    "COC(OC)(OC)c1ccccc1",
                    "COC(c1ccccc1)(c1ccccc1)N(C)C",
                    "Oc1ccc(Cc2ccc(O)cc2)cc1",
                    "OC(=O)c1ccc(Cc2ccc(cc2)C(O)=O)cc1",
                    "c1ccncc1Cc1cccnc1",
                    "OC1CCC(CC1)C(C)(C)C1CCC(O)CC1",
                    "C1CC1c1ccccc1",
                    "C1CC1CO",
                    "OCCN(CCO)CCO",
                    "Oc1ccc(Cl)cc1Cc1cc(Cl)ccc1O",
                    "Oc1ccc(cc1)C(C)(C)c1ccc(O)cc1",
                    "c1ccc(-c2ccc(-c3ccc(Cc4ccc(-c5ccc(-c6ccccc6)cc5)cc4)cc3)cc2)cc1"});
}

// Two alike fused systems alone are a ring assembly, not a multiplied unit: each numbered as its
// own name numbers it, the lower junction locant unprimed (NCI 1522 the first row). Components
// that need indicated hydrogen or hydro prefixes cite them for the whole assembly.
TEST_F(SNMultiplicativeNamesTest, AssembliesOfTwoFusedSystems)
{
    const snkit::NameCase cases[] = {
        {"C1=CC=C2N=C(C=CC2=C1)C3=NC4=C(C=CC=C4)C=C3", "2,2'-biquinoline"},
        {"c1ccc2c(c1)cccc2-c1cccc2ccccc12", "1,1'-binaphthalene"},
        {"c1ccc2c(c1)cccc2-c1ccc2ccccc2c1", "1,2'-binaphthalene"},
        {"c1cnc2ccccc2c1-c1cccc2ncccc12", "4,5'-biquinoline"},
        {"c1ccc2sc(-c3nc4ccccc4s3)nc2c1", "2,2'-bi(1,3-benzothiazole)"},
        {"c1ccc2cc3ccccc3c(-c3c4ccccc4cc4ccccc34)c2c1", "9,9'-bianthracene"},
        {"c1ccc2[nH]c(-c3cc4ccccc4[nH]3)cc2c1", "1<i>H</i>,1'<i>H</i>-2,2'-biindole"},
        {"C1CCc2ccccc2C1C1CCCc2ccccc12", "1,1',2,2',3,3',4,4'-octahydro-1,1'-binaphthalene"},
        // A component of its own numbering keeps it with its indicated hydrogen, the lower one
        // unprimed at alike junctions.
        {"c1nc(-c2ncnc3[nH]cnc23)c2nc[nH]c2n1", "9<i>H</i>,9'<i>H</i>-6,6'-bipurine"},
        {"c1nc(-c2ncnc3nc[nH]c23)c2nc[nH]c2n1", "7<i>H</i>,9'<i>H</i>-6,6'-bipurine"},
        {"c1ccc2c(c1)Cc1cc(-c3ccc4c(c3)Cc3ccccc3-4)ccc1-2", "9<i>H</i>,9'<i>H</i>-2,2'-bifluorene"},
    };
    Expect(cases);
    ExpectReadBack({"c1nc(-c2ncnc3[nH]cnc23)c2nc[nH]c2n1", "c1ccc2c(c1)Cc1cc(-c3ccc4c(c3)Cc3ccccc3-4)ccc1-2"});
    ExpectReadBack({"C1=CC=C2N=C(C=CC2=C1)C3=NC4=C(C=CC=C4)C=C3", "c1ccc2c(c1)cccc2-c1ccc2ccccc2c1",
                    "c1cnc2ccccc2c1-c1cccc2ncccc12", "c1ccc2sc(-c3nc4ccccc4s3)nc2c1",
                    "c1ccc2[nH]c(-c3cc4ccccc4[nH]3)cc2c1", "C1CCc2ccccc2C1C1CCCc2ccccc12"});
}

// Alike fused systems that carry the principal groups are the parent as one assembly, numbered
// with each component's own locants, the second primed: lowest locants go to the principal groups
// first, then to the junction. An axis drawn without descriptors is named without them.
TEST_F(SNMultiplicativeNamesTest, AssembliesOfFusedSystemsWithPrincipalGroups)
{
    const snkit::NameCase cases[] = {
        {"Oc1ccc2ccccc2c1-c1c(O)ccc2ccccc12", "[1,1'-binaphthalene]-2,2'-diol"},
        {"Nc1ccc2ccccc2c1-c1c(N)ccc2ccccc12", "[1,1'-binaphthalene]-2,2'-diamine"},
        {"OC(=O)c1ccc2ccccc2c1-c1c(C(O)=O)ccc2ccccc12", "[1,1'-binaphthalene]-2,2'-dicarboxylic acid"},
        {"Oc1ccc2cc(ccc2c1)-c1ccc2cc(O)ccc2c1", "[2,2'-binaphthalene]-6,6'-diol"},
        {"Oc1ccc2ncccc2c1-c1c(O)ccc2ncccc12", "[5,5'-biquinoline]-6,6'-diol"},
        // Anthracene's locants do not run along its periphery: each component keeps its own.
        {"Oc1c2ccccc2c(-c2c3ccccc3c(O)c3ccccc23)c2ccccc12", "[9,9'-bianthracene]-10,10'-diol"},
        // One group: the assembly still carries it, and the other ring is no substituent.
        {"Oc1ccc2ccccc2c1-c1cccc2ccccc12", "[1,1'-binaphthalen]-2-ol"},
        // Substituents beside the groups, and on an assembly without groups.
        {"Cc1cc2ccccc2c(c1O)-c1c(O)c(C)cc2ccccc12", "3,3'-dimethyl-[1,1'-binaphthalene]-2,2'-diol"},
        {"Cc1ccc2ccccc2c1-c1c(C)ccc2ccccc12", "2,2'-dimethyl-1,1'-binaphthalene"},
        {"Cc1ccc2cc(ccc2c1)-c1ccc2ccccc2c1", "6-methyl-2,2'-binaphthalene"},
        // Components that need indicated hydrogen or hydro prefixes: the assembly cites them.
        {"c1ccc2[nH]ccc2c1-c1cccc2[nH]ccc12", "1<i>H</i>,1'<i>H</i>-4,4'-biindole"},
        {"Oc1ccc2CCCCc2c1-c1c(O)ccc2CCCCc12", "5,5',6,6',7,7',8,8'-octahydro[1,1'-binaphthalene]-2,2'-diol"},
    };
    Expect(cases);
    ExpectReadBack({"Oc1ccc2ccccc2c1-c1c(O)ccc2ccccc12", "OC(=O)c1ccc2ccccc2c1-c1c(C(O)=O)ccc2ccccc12",
                    "Oc1ccc2cc(ccc2c1)-c1ccc2cc(O)ccc2c1", "Oc1ccc2ncccc2c1-c1c(O)ccc2ncccc12",
                    "Oc1ccc2ccccc2c1-c1cccc2ccccc12", "Cc1ccc2cc(ccc2c1)-c1ccc2ccccc2c1",
                    "Oc1c2ccccc2c(-c2c3ccccc3c(O)c3ccccc23)c2ccccc12", "c1ccc2[nH]ccc2c1-c1cccc2[nH]ccc12",
                    "Oc1ccc2CCCCc2c1-c1c(O)ccc2CCCCc12"});
}

// Ring assemblies as multiplied units: each unit numbered across its own rings, the second
// unit's locants primed past the first's ("2''" of a biphenyl, "2''''" of a terphenyl), the
// atoms bonded to the link lowest after the assembly's junctions.
TEST_F(SNMultiplicativeNamesTest, RingAssemblyUnits)
{
    const snkit::NameCase cases[] = {
        {"Clc1ccc(-c2ccccc2Oc2ccccc2-c2ccc(Cl)cc2)cc1", "2,2''-oxybis(4'-chloro-1,1'-biphenyl)"},
        {"c1ccc(-c2ccc(-c3ccccc3)cc2Oc2cc(-c3ccccc3)ccc2-c2ccccc2)cc1", "2',2''''-oxydi(1,1':4',1''-terphenyl)"},
        {"O(c1ccc(cc1-c1ccccc1)-c1ccccc1)c1ccc(cc1-c1ccccc1)-c1ccccc1", "4',4''''-oxydi(1,1':3',1''-terphenyl)"},
        {"Cc1ccccc1-c1ccc(Sc2ccc(cc2)-c2ccccc2C)cc1", "4,4''-sulfanediylbis(2'-methyl-1,1'-biphenyl)"},
        // The layout of units takes a link on a primed ring too.
        {"O=S(=O)(c1cc(-c2ccccc2)ccc1-c1ccccc1)c1cc(-c2ccccc2)ccc1-c1ccccc1",
         "2',2''''-sulfonyldi(1,1':4',1''-terphenyl)"},
        {"O=S(=O)(c1cc(-c2ccccc2)cc(-c2ccccc2)c1)c1cc(-c2ccccc2)cc(-c2ccccc2)c1",
         "5',5''''-sulfonyldi(1,1':3',1''-terphenyl)"},
    };
    Expect(cases);
    ExpectNamesReadBack(cases);
    // Phenylene links between the units make one longer assembly, counted in Latin.
    ExpectReadBack({"Nc1cc(-c2ccc(-c3ccccc3)cc2)ccc1-c1ccc(-c2ccc(-c3ccc(-c4ccccc4)cc3)cc2N)cc1"});
    // A group on one unit only leaves the name substitutive.
    const std::string name = Name("Fc1ccc(cc1)-c1ccc(Oc2ccc(cc2)-c2ccccc2)cc1");
    EXPECT_EQ(name.find("oxydi"), std::string::npos) << name;
    EXPECT_EQ(name.rfind("%Failure%", 0), std::string::npos) << name;
}

}  // namespace

// Hydroxy, oxo and amino groups on the linking group are its prefixes when the units carry a
// senior group; beside a junior one (or none) they make the parent themselves.
TEST_F(SNMultiplicativeNamesTest, GroupsOnTheLinkBesideASeniorGroupOfTheUnits)
{
    const snkit::NameCase cases[] = {
        {"OC(c1ccc(C#N)cc1)(c1ccc(C#N)cc1)c1ccc(C#N)cc1", "4,4',4''-(hydroxymethanetriyl)tribenzonitrile"},
        {"O=C(c1ccc(C(=O)O)cc1)c1ccc(C(=O)O)cc1", "4,4'-carbonyldibenzoic acid"},
        {"NC(c1ccc(O)cc1)c1ccc(O)cc1", "4,4'-(aminomethylene)diphenol"},
        {"OCC(c1ccc(C#N)cc1)c1ccc(C#N)cc1", "4,4'-(2-hydroxyethane-1,1-diyl)dibenzonitrile"},
        {"OC(c1ccc(N)cc1)c1ccc(N)cc1", "bis(4-aminophenyl)methanol"},
        {"O=C(c1ccc(O)cc1)c1ccc(O)cc1", "bis(4-hydroxyphenyl)methanone"},
        // Hydroxy groups on the link and on the units: the units carry more of them.
        {"Oc1ccc(cc1)C(O)c1ccc(O)cc1", "4,4'-(hydroxymethylene)diphenol"},
        {"OC1COCOC1C(O)C1OCOCC1O", "4,4'-(hydroxymethylene)bis(1,3-dioxan-5-ol)"},
        {"OC(c1ccccc1)c1ccccc1", "diphenylmethanol"},
    };
    Expect(cases);
    ExpectReadBack({"OC(c1ccc(C#N)cc1)(c1ccc(C#N)cc1)c1ccc(C#N)cc1", "O=C(c1ccc(C(=O)O)cc1)c1ccc(C(=O)O)cc1",
                    "NC(c1ccc(O)cc1)c1ccc(O)cc1", "OCC(c1ccc(C#N)cc1)c1ccc(C#N)cc1",
                    "O=C(Cc1ccc(C(=O)O)cc1)Cc1ccc(C(=O)O)cc1", "OC1COCOC1C(O)C1OCOCC1O"});
}

TEST_F(SNMultiplicativeNamesTest, RingLinkingGroupsBetweenUnitsThatHoldThePrincipalGroups)
{
    // A ring system bonded straight to alike units is their linking group where the units hold
    // the principal groups (NCI 1031, 4379), named from its polyol; without them the senior ring
    // is the parent, and rings alike with the units' make one ring assembly.
    const snkit::NameCase cases[] = {
        {"OC1=CC(=C(C=C1)C2=C(N=C3C=CC=CC3=N2)C4=C(O)C=C(O)C=C4)O", "4,4'-(quinoxaline-2,3-diyl)di(benzene-1,3-diol)"},
        {"NC1=NC(=NC(=N1)C2=C(C=CC=C2)C3=NC(=NC(=N3)N)N)N", "6,6'-(1,2-phenylene)bis(1,3,5-triazine-2,4-diamine)"},
        {"OC(=O)c1ccc(cc1)-c1ccc(nc1)-c1ccc(cc1)C(O)=O", "4,4'-(pyridine-2,5-diyl)dibenzoic acid"},
        {"Oc1ccc(cc1)C1CCC(CC1)c1ccc(O)cc1", "4,4'-(cyclohexane-1,4-diyl)diphenol"},
        {"c1ccc(cc1)-c1ccc(nc1)-c1ccccc1", "2,5-diphenylpyridine"},
        {"OC(=O)c1ccc(cc1)-c1ccc(cc1)-c1ccc(cc1)C(O)=O", "[1,1':4',1''-terphenyl]-4,4''-dicarboxylic acid"},
    };
    Expect(cases);
    ExpectReadBack({"OC1=CC(=C(C=C1)C2=C(N=C3C=CC=CC3=N2)C4=C(O)C=C(O)C=C4)O",
                    "NC1=NC(=NC(=N1)C2=C(C=CC=C2)C3=NC(=NC(=N3)N)N)N", "OC(=O)c1ccc(cc1)-c1ccc(nc1)-c1ccc(cc1)C(O)=O",
                    "Oc1ccc(cc1)C1CCC(CC1)c1ccc(O)cc1"});
}

TEST_F(SNMultiplicativeNamesTest, EtherLinksWithSeveralUnitsOnACarbon)
{
    // Two lone carbons alike on an ether oxygen multiply all their units (NCI 2422); where the
    // link has no name with all of them, the carbon holding the most keeps its units and a plain
    // benzene ring elsewhere is a prefix of the link (NCI 2418). A ring that could outrank the
    // units is no such prefix: it stays the parent.
    const snkit::NameCase cases[] = {
        {"O(C(C1=CC=CC=C1)C2=CC=CC=C2)C(C3=CC=CC=C3)C4=CC=CC=C4", "1,1',1'',1'''-(oxybis(methanetriyl))tetrabenzene"},
        {"C(OC(C1=CC=CC=C1)(C2=CC=CC=C2)C3=CC=CC=C3)C4=CC=CC=C4", "1,1',1''-((benzyloxy)methanetriyl)tribenzene"},
        {"C(c1ccccc1)(c1ccccc1)Cc1ccccc1", "1,1',1''-(ethane-1,1,2-triyl)tribenzene"},
        {"CC1(C)OC[CH](COC(C2=CC=CC=C2)(C3=CC=CC=C3)C4=CC=CC=C4)O1",
         "2,2-dimethyl-4-((trityloxy)methyl)-1,3-dioxolane"},
    };
    Expect(cases);
    ExpectReadBack({"O(C(C1=CC=CC=C1)C2=CC=CC=C2)C(C3=CC=CC=C3)C4=CC=CC=C4",
                    "C(OC(C1=CC=CC=C1)(C2=CC=CC=C2)C3=CC=CC=C3)C4=CC=CC=C4"});
}

TEST_F(SNMultiplicativeNamesTest, NitrogenLinksBesideASeniorGroupOfTheUnits)
{
    // An NH link is an amine and the azine's CH=N-N=CH an imine: below a senior group of the
    // units they link them (NCI 857, 1687); alone, or beside amines, they make the parent.
    const snkit::NameCase cases[] = {
        {"Oc1ccc(Nc2ccc(O)cc2)cc1", "4,4'-azanediyldiphenol"},
        {"OC(=O)c1ccc(Nc2ccc(C(=O)O)cc2)cc1", "4,4'-azanediyldibenzoic acid"},
        {"OC1=C(C=CC=C1)C=NN=CC2=C(O)C=CC=C2", "2,2'-(hydrazine-1,2-diylidenebis(methanylylidene))diphenol"},
        {"OC1=C2C=CC(=CC2=CC(=C1)S(O)(=O)=O)NC3=CC4=CC(=CC(=C4C=C3)O)S(O)(=O)=O",
         "7,7'-azanediylbis(4-hydroxynaphthalene-2-sulfonic acid)"},
        {"c1ccc(Nc2ccccc2)cc1", "<i>N</i>-phenylaniline"},
        {"c1ccccc1C=NN=Cc1ccccc1", "1,2-dibenzylidenehydrazine"},
    };
    Expect(cases);
    ExpectReadBack({"Oc1ccc(Nc2ccc(O)cc2)cc1", "OC(=O)c1ccc(Nc2ccc(C(=O)O)cc2)cc1",
                    "OC1=C(C=CC=C1)C=NN=CC2=C(O)C=CC=C2",
                    "OC1=C2C=CC(=CC2=CC(=C1)S(O)(=O)=O)NC3=CC4=CC(=CC(=C4C=C3)O)S(O)(=O)=O"});
    // Two C=N descriptors in the link: each methanylylidene end cites its own.
    EXPECT_EQ(Name("OC(=O)c1ccc(cc1)/C=N/N=C/c1ccc(cc1)C(O)=O"),
              "4,4'-(hydrazine-1,2-diylidenebis((<i>E</i>)-methanylylidene))dibenzoic acid");
}

TEST_F(SNMultiplicativeNamesTest, SubstitutedImineAndAminesOnTheLinkBesideTheUnitsGroups)
{
    // A C=N-R carbon holding both units is an "(R-imino)methylene" link below the units' senior
    // groups; amines of the link, fewer than the units' together, are its prefixes (the first
    // an NCI citrate's base). Imines on a branched chain multiply the units too: the chain's own
    // substituent does not set them apart.
    const snkit::NameCase cases[] = {
        {"CCN(CC)CCCC(C)N=C(c1ccc(N(C)C)cc1)c1ccc(N(C)C)cc1",
         "4,4'-(((5-(diethylamino)pentan-2-yl)imino)methylene)bis(<i>N</i>,<i>N</i>-dimethylaniline)"},
        {"CN=C(c1ccc(O)cc1)c1ccc(O)cc1", "4,4'-((methylimino)methylene)diphenol"},
        {"c1ccccc1N=C(c1ccc(O)cc1)c1ccc(O)cc1", "4,4'-((phenylimino)methylene)diphenol"},
        {"NCC(c1ccc(N)cc1)c1ccc(N)cc1", "4,4'-(2-aminoethane-1,1-diyl)dianiline"},
        {"CC(CCN=Cc1ccccc1O)N=Cc1ccccc1O", "2,2'-(butane-1,3-diylbis(azanylylidenemethanylylidene))diphenol"},
    };
    Expect(cases);
    ExpectReadBack({"CCN(CC)CCCC(C)N=C(c1ccc(N(C)C)cc1)c1ccc(N(C)C)cc1", "CN=C(c1ccc(O)cc1)c1ccc(O)cc1",
                    "c1ccccc1N=C(c1ccc(O)cc1)c1ccc(O)cc1", "NCC(c1ccc(N)cc1)c1ccc(N)cc1",
                    "CC(CCN=Cc1ccccc1O)N=Cc1ccccc1O"});
    // As many amines or hydroxy groups on the link's chain as on the units together: the units'
    // rings rank before the chain.
    const snkit::NameCase ties[] = {
        {"NCC(N)(c1ccc(N)cc1)c1ccc(N)cc1", "4,4'-(1,2-diaminoethane-1,1-diyl)dianiline"},
        {"NCC(N)C(c1ccc(N)cc1)c1ccc(N)cc1", "4,4'-(2,3-diaminopropane-1,1-diyl)dianiline"},
        {"OCC(O)(c1ccc(O)cc1)c1ccc(O)cc1", "4,4'-(1,2-dihydroxyethane-1,1-diyl)diphenol"},
    };
    ExpectNamesReadBack(ties);
}

// Alike senior rings each on a junior ring by a double bond: the ring is the linking group, named
// from its ketone ("cyclohexane-1,4-diylidene"), the units by the locant of their double bond;
// the bonds' E and Z, and the units' centres, are cited in front at the units' locants.
TEST_F(SNMultiplicativeNamesTest, UnitsOnARingByDoubleBonds)
{
    const Case cases[] = {
        {"C1CC(=C2CCN(C)CC2)C=CC1=C1CCN(C)CC1", "4,4'-(cyclohex-2-ene-1,4-diylidene)bis(1-methylpiperidine)"},
        {"ClC1=CC(=C2CCOCC2)C=CC1=C1CCOCC1", "4,4'-(2-chlorocyclohexa-2,5-diene-1,4-diylidene)bis(oxane)"},
        {"C1CC(=C2CCSCC2)CC(=C2CCSCC2)CC1=C1CCSCC1", "4,4',4''-(cycloheptane-1,3,5-triylidene)tris(thiane)"},
        // Principal groups on the units.
        {"O=C1CCC(=C2CC(=C3CCC(=O)CC3)C2)CC1", "4,4'-(cyclobutane-1,3-diylidene)di(cyclohexan-1-one)"},
        {"OC1CC(=C2CCC(=C3CCOC(O)C3)CC2)CCO1", "4,4'-(cyclohexane-1,4-diylidene)bis(oxan-2-ol)"},
        // Alike and unlike descriptors on a link that exchanges the units.
        {"C1C/C(=C2/CCOC2)C/C(=C2\\CCOC2)C1", "(3<i>E</i>,3'<i>E</i>)-3,3'-(cyclohexane-1,3-diylidene)bis(oxolane)"},
        {"C1C/C(=C2/CCOC2)C/C(=C2/CCOC2)C1", "(3<i>Z</i>,3'<i>E</i>)-3,3'-(cyclohexane-1,3-diylidene)bis(oxolane)"},
        {"C[C@@H]1CC(=C2CCC(=C3CCO[C@@H](C)C3)CC2)CCO1",
         "(2<i>R</i>,2'<i>S</i>)-4,4'-(cyclohexane-1,4-diylidene)bis(2-methyloxane)"},
        // Units that differ in their descriptors on a link that does not exchange them: the unit
        // at the link's lower locant is the unprimed one.
        {"CC1(C)C/C(=c2/cc/c(=C3/CCOC(C)(C)C3)cc2Cl)CCO1",
         "(4<i>Z</i>,4'<i>E</i>)-4,4'-(2-chlorocyclohexa-2,5-diene-1,4-diylidene)bis(2,2-dimethyloxane)"},
        {"Clc1c/c(=C2/CCOC2)cc/c1=C1/CCOC1",
         "(3<i>E</i>,3'<i>Z</i>)-3,3'-(2-chlorocyclohexa-2,5-diene-1,4-diylidene)bis(oxolane)"},
        {"Clc1c/c(=C2\\CCOC2)cc/c1=C1\\CCOC1",
         "(3<i>Z</i>,3'<i>E</i>)-3,3'-(2-chlorocyclohexa-2,5-diene-1,4-diylidene)bis(oxolane)"},
        // The linking ring senior to the units: no such name.
        {"C1CCC(=C2CCC(=C3CCCC3)CC2)C1", "1,4-dicyclopentylidenecyclohexane"},
    };
    ExpectNamesReadBack(cases);
}

// Alike ureas on ring nitrogens, linked at their open nitrogens by a chain or a ring: the ring's
// carboxamide or carbothioamide is the unit. Centres only on the link are its own words' to cite, the meso link's
// too, its mirror exchanging the units without configurations of their own.
TEST_F(SNMultiplicativeNamesTest, RingNitrogenUreasLinkedAtTheirOpenNitrogens)
{
    const Case cases[] = {
        {"O=C(NCCNC(=O)N1CCOCC1)N1CCOCC1", "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)di(morpholine-4-carboxamide)"},
        {"O=C(N(C)CCN(C)C(=O)N1CCCCC1)N1CCCCC1",
         "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)bis(<i>N</i>-methylpiperidine-1-carboxamide)"},
        {"CN1C(=O)N(C)[C@@H](NC(=O)N2CCOCC2)[C@H]1NC(=O)N1CCOCC1",
         "<i>N</i>,<i>N</i>'-((4<i>R</i>,5<i>S</i>)-1,3-dimethyl-2-oxoimidazolidine-4,5-diyl)di(morpholine-4-"
         "carboxamide)"},
        {"O=C(N[C@@H]1CCCC[C@@H]1NC(=O)N1CCOCC1)N1CCOCC1",
         "<i>N</i>,<i>N</i>'-((1<i>R</i>,2<i>S</i>)-cyclohexane-1,2-diyl)di(morpholine-4-carboxamide)"},
        {"C[C@@H](NC(=O)N1CCCC1)[C@@H](C)NC(=O)N1CCCC1",
         "<i>N</i>,<i>N</i>'-((2<i>R</i>,3<i>R</i>)-butane-2,3-diyl)di(pyrrolidine-1-carboxamide)"},
        // Thioureas are the rings' carbothioamides.
        {"S=C(Nc1ccc(NC(=S)N2CCOCC2)cc1)N1CCOCC1", "<i>N</i>,<i>N</i>'-(1,4-phenylene)di(morpholine-4-carbothioamide)"},
        {"S=C(NCCCNC(=S)N1CCCCC1)N1CCCCC1", "<i>N</i>,<i>N</i>'-(propane-1,3-diyl)di(piperidine-1-carbothioamide)"},
        // So is a meso ether link between alike rings.
        {"C[C@H](Oc1ccccc1)[C@@H](C)Oc1ccccc1", "1,1'-(((2<i>R</i>,3<i>S</i>)-butane-2,3-diyl)bis(oxy))dibenzene"},
    };
    ExpectNamesReadBack(cases);
}
