// Substituent words with retained or contracted names, the nitrogen locants in front of chain
// groups, and ring parents named by their heteroatom positions.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class GroupWordsTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(GroupWordsTest, AlkoxyGroupsKeepTheirChainLocants)
{
    const Case cases[] = {
        {"propoxybenzene", "CCCOc1ccccc1"},
        {"isopropoxybenzene", "CC(C)Oc1ccccc1"},
        {"butoxybenzene", "CCCCOc1ccccc1"},
        {"pentyloxybenzene", "CCCCCOc1ccccc1"},
        {"4-(octadecyloxy)benzoic acid", "CCCCCCCCCCCCCCCCCCOc1ccc(C(=O)O)cc1"},
        {"4-butoxy-1H-pyrazolo[3,4-b]pyridine", "CCCCOc1ccnc2[nH]ncc12"},
        {"butyl 4-butoxybenzoate", "CCCCOC(=O)c1ccc(OCCCC)cc1"},
        // Carbon 1 is the one on the oxygen.
        {"1-(butoxyphenylmethyl)piperidine", "CCCCOC(c1ccccc1)N1CCCCC1"},
        {"3-methylbutoxybenzene", "CC(C)CCOc1ccccc1"},
        {"2,2,2-trifluoroethoxybenzene", "FC(F)(F)COc1ccccc1"},
        {"(2,2,3,3-tetrafluoropropoxy)benzene", "FC(F)C(F)(F)COc1ccccc1"},
        // Branched butoxy groups, the shape prefix written with its hyphen.
        {"isobutoxybenzene", "CC(C)COc1ccccc1"},
        {"sec-butoxybenzene", "CCC(C)Oc1ccccc1"},
        {"2-tert-butoxyethanol", "CC(C)(C)OCCO"},
        {"4-(tert-butoxycarbonyl)phenol", "CC(C)(C)OC(=O)c1ccc(O)cc1"},
        // The branched pentyloxy groups: "neo" and "tert" before the whole "pentyloxy" word.
        {"(neopentyloxy)benzene", "CC(C)(C)COc1ccccc1"},
        {"7-hydroxy-3-(5-methyl-4-(neopentyloxy)oxazol-2-yl)-2H-chromen-2-one",
         "Cc1oc(-c2cc3ccc(O)cc3oc2=O)nc1OCC(C)(C)C"},
        {"4-((neopentyloxy)carbonyl)benzoic acid", "CC(C)(C)COC(=O)c1ccc(C(=O)O)cc1"},
        {"(tert-pentyloxy)benzene", "CCC(C)(C)Oc1ccccc1"},
        {"(isopentyloxy)benzene", "CC(C)CCOc1ccccc1"},
        // Rings larger than eight before "oxy" are one word as the smaller ones are.
        {"(cyclododecyloxy)benzene", "C1CCCCCC(CCCCC1)Oc1ccccc1"},
        {"1-(cycloicosyloxy)-4-nitrobenzene", "[O-][N+](=O)c1ccc(OC2CCCCCCCCCCCCCCCCCCC2)cc1"},
        {"2-benzhydryloxy-N,N-dimethylethan-1-amine", "CN(C)CCOC(c1ccccc1)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(GroupWordsTest, RetainedArylAndArylmethylGroups)
{
    const Case cases[] = {
        {"2-mesityl-1-phenylethan-1-one", "Cc1cc(C)c(CC(=O)c2ccccc2)c(C)c1"},
        {"mesityl bromide", "Cc1cc(C)c(Br)c(C)c1"},
        {"N-benzhydrylbenzamide", "O=C(NC(c1ccccc1)c1ccccc1)c1ccccc1"},
        {"1-benzhydrylpiperidine", "c1ccc(C(c2ccccc2)N2CCCCC2)cc1"},
        {"4,4'-dichlorobenzhydryl chloride", "ClC(c1ccc(Cl)cc1)c1ccc(Cl)cc1"},
        // The benzylidene carbon is doubly bonded to its parent.
        {"2-(4-hydroxybenzylidene)octanoic acid", "CCCCCCC(=Cc1ccc(O)cc1)C(=O)O"},
        {"2-benzylidenecyclohexan-1-one", "O=C1CCCCC1=Cc1ccccc1"},
        {"benzylidenemalononitrile", "N#CC(C#N)=Cc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(GroupWordsTest, TolylTakesItsMethylFromTheLocantBeforeIt)
{
    const Case cases[] = {
        {"o-tolylmethanol", "Cc1ccccc1CO"},
        {"m-tolyl acetate", "CC(=O)Oc1cccc(C)c1"},
        {"N-(p-tolyl)acetamide", "CC(=O)Nc1ccc(C)cc1"},
        {"(4-chlorophenyl)(p-tolyl)methanone", "Cc1ccc(C(=O)c2ccc(Cl)cc2)cc1"},
        {"(4-chlorophenyl)-p-tolylmethanone", "Cc1ccc(C(=O)c2ccc(Cl)cc2)cc1"},
    };
    Check(std::begin(cases), std::end(cases));
    // Without o, m or p the methyl goes para, and the name says it guessed.
    bool guessed = false;
    EXPECT_EQ(Smiles("tolylmethanol", &guessed), Expected("Cc1ccc(CO)cc1"));
    EXPECT_TRUE(guessed);
}

TEST_F(GroupWordsTest, NitrogenLocantsBeforeChainGroupsAreNotTheStraightChainMarker)
{
    const Case cases[] = {
        {"N,N-dibutylacetamide", "CCCCN(CCCC)C(C)=O"},
        {"N-benzyl-N,N-dipropylpropan-1-aminium", "CCC[N+](CCC)(CCC)Cc1ccccc1"},
        {"N,N-dibutylbutan-1-amine", "CCCCN(CCCC)CCCC"},
        {"N-butylbutan-1-amine", "CCCCNCCCC"},
        {"N-butylbenzamide", "CCCCNC(=O)c1ccccc1"},
        {"N-butylaniline", "CCCCNc1ccccc1"},
        // Where the "n" is the marker it still is: after a count, after a locant, before a
        // parent without such a nitrogen.
        {"N,N-di-n-butylacetamide", "CCCCN(CCCC)C(C)=O"},
        {"N-n-butylacetamide", "CCCCNC(C)=O"},
        {"5-n-butylnonane", "CCCCC(CCCC)CCCC"},
        {"4-n-butylaniline", "CCCCc1ccc(N)cc1"},
        {"n-butylbenzene", "CCCCc1ccccc1"},
        {"n-butyl acetate", "CCCCOC(C)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(GroupWordsTest, NaphthyridinesAndIsochromene)
{
    const Case cases[] = {
        {"1,8-naphthyridine", "c1cnc2ncccc2c1"},
        {"2,7-naphthyridine", "c1cc2ccncc2cn1"},
        {"7-amino-4-methyl-1,8-naphthyridin-2-ol", "Cc1cc(O)nc2nc(N)ccc12"},
        {"N-(5-hydroxy-1,8-naphthyridin-2-yl)acetamide", "CC(=O)Nc1ccc2c(O)ccnc2n1"},
        {"1,8-naphthyridin-2(1H)-one", "O=c1ccc2cccnc2[nH]1"},
        {"1H-isochromene", "C1OC=Cc2ccccc21"},
        {"3,4-dihydro-1H-isochromene", "C1OCCc2ccccc21"},
        {"8-hydroxy-3,4,5-trimethyl-6-oxo-4,6-dihydro-3H-isochromene-7-carboxylic acid",
         "CC1=C2C(=COC(C)C2C)C(O)=C(C(=O)O)C1=O"},
    };
    Check(std::begin(cases), std::end(cases));
    // The isomer must be named: no pair, or a pair that is no naphthyridine, is refused.
    for (const char* name : {"naphthyridine", "1,4-naphthyridine", "naphthyridin-2-ol"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(GroupWordsTest, CarbonylAfterAGroupLinksItToTheParent)
{
    const Case cases[] = {
        {"2-((2,2-diethyl-1-phenylbutoxy)carbonyl)benzoic acid", "CCC(CC)(CC)C(OC(=O)c1ccccc1C(=O)O)c1ccccc1"},
        {"2-(butoxycarbonyl)benzoic acid", "CCCCOC(=O)c1ccccc1C(=O)O"},
        {"2-(1-phenylbutoxycarbonyl)benzoic acid", "CCCC(OC(=O)c1ccccc1C(=O)O)c1ccccc1"},
        {"(2-chloroethoxy)carbonylbenzene", "ClCCOC(=O)c1ccccc1"},
        {"methylcarbonylbenzene", "CC(=O)c1ccccc1"},
        {"4-(benzylcarbonyl)phenol", "O=C(Cc1ccccc1)c1ccc(O)cc1"},
        // A parent hydride before it in its word is that parent's acyl group.
        {"4-(cyclohexanecarbonyl)benzoic acid", "O=C(O)c1ccc(C(=O)C2CCCCC2)cc1"},
        {"cyclohexanecarbonyl chloride", "O=C(Cl)C1CCCCC1"},
        {"benzenecarbonyl chloride", "O=C(Cl)c1ccccc1"},
        {"4-(pyridine-3-carbonyl)phenol", "O=C(c1cccnc1)c1ccc(O)cc1"},
        // The parent's own groups stay on it, with a word after the carbonyl too.
        {"5-nitronaphthalene-1-carbonyl chloride", "[O-][N+](=O)c1cccc2c(C(Cl)=O)cccc12"},
        {"2-methylpyridine-3-carbonyl chloride", "Cc1ncccc1C(Cl)=O"},
        {"2,4-dichlorobenzene-1-carbonyl chloride", "O=C(Cl)c1ccc(Cl)cc1Cl"},
        {"2-(4-nitrobenzene-1-carbonyl)benzoic acid", "OC(=O)c1ccccc1C(=O)c1ccc(cc1)[N+]([O-])=O"},
        {"1-(4-chlorobenzene-1-carbonyl)piperidine", "O=C(N1CCCCC1)c1ccc(Cl)cc1"},
        // A ring nitrogen that a hydro prefix of the parent names takes the carbonyl.
        {"2-(1,2,3,4-tetrahydroquinoline-1-carbonyl)benzoic acid", "OC(=O)c1ccccc1C(=O)N1CCCc2ccccc21"},
        {"3-(1,2,3,4-tetrahydroisoquinoline-2-carbonyl)-2H-chromen-2-one", "O=C(N1CCc2ccccc2C1)C1=Cc2ccccc2OC1=O"},
        {"2-(1,2,3,6-tetrahydropyridine-1-carbonyl)benzoic acid", "OC(=O)c1ccccc1C(=O)N1CCC=CC1"},
        // So does one beside the parent's indicated hydrogen, where a hydro locant names it.
        {"2-((2,3,4,9-tetrahydro-1H-pyrido[3,4-b]indole-2-carbonyl)amino)ethanoic acid",
         "OC(=O)CNC(=O)N1CCc2c(C1)[nH]c1ccccc21"},
        // And beside the indicated hydrogen of other parents.
        {"1,4-dihydro-2H-benzo[d][1,3]oxazine-1-carbonyl chloride", "O=C(Cl)N1COCc2ccccc21"},
        {"3,4-dihydro-1H-benzo[d][1,2]thiazine-3-carbonyl chloride", "O=C(Cl)N1Cc2ccccc2CS1"},
        // A hydro count without locants that saturates all but the indicated hydrogen's atom
        // frees a ring nitrogen the stored form gives a double bond.
        {"octahydro-1H-isoindole-2-carbonyl chloride", "O=C(Cl)N1CC2CCCCC2C1"},
        // A bonding number before the parent is folded into it while the groups are examined
        // (the reader crashed on the word it had freed).
        {"5-oxo-10H-5lambda4-phenothiazine-10-carbonyl chloride", "O=C(Cl)N1c2ccccc2S(=O)c2ccccc21"},
        {"3-(3-nitro-5-oxo-10H-5lambda4-phenothiazine-10-carbonyl)-1H-isochromen-1-one",
         "O=C(c1cc2ccccc2c(=O)o1)N1c2ccccc2S(=O)c2cc([N+](=O)[O-])ccc21"},
        {"2-(1,3-dioxooctahydro-1H-isoindole-2-carbonyl)prop-2-enenitrile", "C=C(C#N)C(=O)N1C(=O)C2CCCCC2C1=O"},
        // A ring carbon the hydro count saturates takes it too.
        {"decahydronaphthalene-4a-carbonyl chloride", "O=C(Cl)C12CCCCC1CCCC2"},
        {"octahydro-2,5-methanopentalene-2-carbonyl chloride", "O=C(Cl)C1(C2)CC3CC2CC3C1"},
        // Replacement prefixes run into their stem, not into the carbonyl after its locant.
        {"2-(1,4-diazepane-1-carbonyl)benzoic acid", "OC(=O)c1ccccc1C(=O)N1CCCNCC1"},
        {"2-(1,3-dioxolane-2-carbonyl)benzoic acid", "OC(=O)c1ccccc1C(=O)C1OCCO1"},
        {"1,3,5-triazinane-1-carbonyl chloride", "ClC(=O)N1CNCNC1"},
        {"1,1'-carbonyldibenzene", "O=C(c1ccccc1)c1ccccc1"},
        // Counted carbonyls at the parent's locants each keep a valence for the word after them.
        {"benzene-1,4-dicarbonyl dichloride", "O=C(Cl)c1ccc(C(Cl)=O)cc1"},
        {"benzene-1,3,5-tricarbonyl trichloride", "O=C(Cl)c1cc(C(Cl)=O)cc(C(Cl)=O)c1"},
        {"2-nitrobenzene-1,4-dicarbonyl dichloride", "O=C(Cl)c1ccc(C(Cl)=O)c([N+]([O-])=O)c1"},
        {"pyridine-2,6-dicarbonyl dichloride", "O=C(Cl)c1cccc(C(Cl)=O)n1"},
        {"1,1'-(benzene-1,4-dicarbonyl)dipiperidine", "O=C(N1CCCCC1)c1ccc(C(=O)N2CCCCC2)cc1"},
        // The carbonyl of a metal and the phosgene word are untouched.
        {"nickel tetracarbonyl", "[C-]#[O+].[C-]#[O+].[C-]#[O+].[C-]#[O+].[Ni]"},
        {"carbonyl chloride", "O=C(Cl)Cl"},
        // "carbonothioyl" links the group before it as "carbonyl" does; its halides stay whole words.
        {"(methylsulfanyl)carbonothioyl acetate", "CC(=O)OC(=S)SC"},
        {"(phenylsulfanyl)carbonothioyl benzoate", "O=C(OC(=S)Sc1ccccc1)c1ccccc1"},
        {"carbonothioyl dichloride", "S=C(Cl)Cl"},
    };
    Check(std::begin(cases), std::end(cases));
    // Where the carbonyl cannot be linked it fails rather than ending as a C=O radical on the ring.
    for (const char* name :
         {"dimethylcarbonylbenzene", "1-methylcarbonylnaphthalene", "4-(pyridine-2,3-carbonyl)phenol",
          "benzene-1,1-dicarbonyl dichloride", "benzene-1,4,5-dicarbonyl dichloride",
          "2-(5,6,7,8-tetrahydroquinoline-1-carbonyl)benzoic acid", "4-(1H-isoindole-2-carbonyl)benzoic acid"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(GroupWordsTest, AnOlSuffixOnARingNitrogenTakesTheHydroPrefixsHydrogen)
{
    // The hydro prefix that names the nitrogen gives it the hydrogen the hydroxy group replaces.
    const Case cases[] = {
        {"1,2,3,4-tetrahydroquinolin-1-ol", "ON1CCCc2ccccc21"},
        {"decahydroquinolin-1-ol", "ON1CCCC2CCCCC21"},
        {"1,2,3,4-tetrahydroisoquinolin-2-ol", "ON1CCc2ccccc2C1"},
        {"2,3-dihydro-1,3-thiazol-3-ol", "ON1CSC=C1"},
        {"3-(4-chlorophenyl)-5-methyl-2,5-dihydro-1,2,4-oxadiazol-2-ol", "CC1N=C(c2ccc(Cl)cc2)N(O)O1"},
        {"piperidin-1-ol", "ON1CCCCC1"},
    };
    Check(std::begin(cases), std::end(cases));
    // Without a hydro prefix there the pyridine nitrogen has no hydrogen to give up.
    EXPECT_EQ(Smiles("quinolin-1-ol").substr(0, 1), "!");
}

TEST_F(GroupWordsTest, SulfonylAfterARingGroupTakesTheGroupsOwnBond)
{
    // The ring's lowest free atom (a ring NH, a carbon) is not where the group is bound.
    const Case cases[] = {
        {"sodium 4-((7-chloro-2,4-dioxo-1,2,3,4-tetrahydroquinazolin-3-yl)sulfonyl)benzoate",
         "O=C([O-])c1ccc(S(=O)(=O)n2c(=O)[nH]c3cc(Cl)ccc3c2=O)cc1.[Na+]"},
        {"4-((2,4-dioxoimidazolidin-3-yl)sulfinyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)N1C(=O)CNC1=O"},
        {"4-((naphthalen-2-yl)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)c1ccc2ccccc2c1"},
        {"4-((piperidin-4-yl)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)C1CCNCC1"},
        // Where the group's atom is the lowest free one it was read right before, and still is.
        {"4-((2-oxopyrrolidin-1-yl)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)N1CCCC1=O"},
        {"4-((pyridin-3-yl)sulfonyl)benzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)c1cccnc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(GroupWordsTest, AcylGroupsOfChainsKeepTheirCarbonyl)
{
    const Case cases[] = {
        // "propanoyl" read as a ring closure and gave an indane.
        {"5-hydroxy-2-propanoylbenzoic acid", "CCC(=O)c1ccc(O)cc1C(=O)O"},
        {"2-ethanoylbenzoic acid", "CC(=O)c1ccccc1C(=O)O"},
        {"4-butanoylphenol", "CCCC(=O)c1ccc(O)cc1"},
        {"4-(2-chloroethanoyl)benzoic acid", "O=C(O)c1ccc(C(=O)CCl)cc1"},
        {"propanoyl chloride", "CCC(=O)Cl"},
        {"1-propanoylpiperidine", "CCC(=O)N1CCCCC1"},
        {"4-benzoylbenzoic acid", "O=C(O)c1ccc(C(=O)c2ccccc2)cc1"},
        {"4-(4-chlorobenzoyl)benzoic acid", "O=C(O)c1ccc(C(=O)c2ccc(Cl)cc2)cc1"},
        {"2-acetyl-2,3-dihydro-1H-inden-1-one", "CC(=O)C1Cc2ccccc2C1=O"},
        {"1-(10-acetyl-10H-phenothiazin-2-yl)-2-chloroethan-1-one", "CC(=O)N1c2ccccc2Sc2ccc(C(=O)CCl)cc21"},
    };
    Check(std::begin(cases), std::end(cases));
    // A ring's acyl group is named with "carbonyl": "oyl" on a ring is no group of the ring.
    EXPECT_EQ(Smiles("cyclohexanoyl chloride").substr(0, 1), "!");
}

TEST_F(GroupWordsTest, AddedHydrogenOnTheYlNitrogenAndOnAnAnionParent)
{
    const Case cases[] = {
        // The yl nitrogen of a six-membered ring is the one that held the added hydrogen.
        {"1-(10H-phenothiazin-10-yl)ethan-1-one", "CC(=O)N1c2ccccc2Sc2ccccc21"},
        {"1-(phenothiazin-10-yl)ethan-1-one", "CC(=O)N1c2ccccc2Sc2ccccc21"},
        {"1-(7H-benzo[c]phenothiazin-7-yl)ethan-1-one", "CC(=O)N1c2ccccc2Sc2c1ccc1ccccc21"},
        {"1-(9H-carbazol-9-yl)ethan-1-one", "CC(=O)n1c2ccccc2c2ccccc21"},
        // The added hydrogen before a parent whose acid became an ester or anion.
        {"methyl 10H-phenothiazine-1-carboxylate", "COC(=O)c1cccc2c1Nc1ccccc1S2"},
        {"methyl 1H-indole-2-carboxylate", "COC(=O)c1cc2ccccc2[nH]1"},
        {"methyl 9H-xanthene-1-carboxylate", "COC(=O)c1cccc2c1Cc1ccccc1O2"},
        {"10H-phenothiazine-1-carboxylate", "[O-]C(=O)c1cccc2c1Nc1ccccc1S2"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(GroupWordsTest, BracketedCountedGroupsTakeEachSiteOfAnAnionAndCountsAboveTen)
{
    const Case cases[] = {
        {"bis(2-chloroethyl) phthalate", "ClCCOC(=O)c1ccccc1C(=O)OCCCl"},
        {"bis(2,2,3,3,4,4,5,5-octafluoropentyl) phthalate",
         "O=C(OCC(F)(F)C(F)(F)C(F)(F)C(F)F)c1ccccc1C(=O)OCC(F)(F)C(F)(F)C(F)(F)C(F)F"},
        {"bis(2-ethylhexyl) phthalate", "CCCCC(CC)COC(=O)c1ccccc1C(=O)OCC(CC)CCCC"},
        {"bis(4-nitrophenyl) carbonate", "O=C(Oc1ccc([N+](=O)[O-])cc1)Oc1ccc([N+](=O)[O-])cc1"},
        {"tris(2-chloroethyl) phosphate", "ClCCOP(=O)(OCCCl)OCCCl"},
        {"2,2,3,3,4,4,5,5,6,6,7,7-dodecafluoroheptan-1-ol", "OCC(F)(F)C(F)(F)C(F)(F)C(F)(F)C(F)(F)C(F)F"},
        {"1,1,1,2,2,3,3,4,4,5,5-undecafluoropentane", "FC(F)C(F)(F)C(F)(F)C(F)(F)C(F)(F)F"},
        // The long chain stems still read whole.
        {"dodecan-1-ol", "CCCCCCCCCCCCO"},
        {"hexadecanoic acid", "CCCCCCCCCCCCCCCC(=O)O"},
        {"octadec-9-enoic acid", "CCCCCCCCC=CCCCCCCCC(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
    // Two groups for an anion of one site.
    EXPECT_EQ(Smiles("bis(2-chloroethyl) acetate").substr(0, 1), "!");
}

}  // namespace
