// Nitrogen-rich groups inside larger molecules: azido, isocyano, hydrazinyl and diazenyl
// prefixes, chain groups on a double bond (ylidene prefixes) and imine nitrogens cited as
// ylideneamino prefixes, amines on ring nitrogens, amidines, hydrazides, hydrazine and diazene
// parents, semicarbazides, oxime ethers, nitroguanidines and carbodiimides.

#include "snTestKit.h"

#include <string>
#include <utility>

namespace {

using snkit::Smiles;

using Case = snkit::NameCase;

class SNNitrogenRichGroupsTest : public snkit::AssembledNames { };

// The refusal of a structure that one naming road stops at, saying what stopped it.
using snkit::Refused;

TEST_F(SNNitrogenRichGroupsTest, AzidoGroupsArePrefixes)
{
    // Either charge-separated drawing of the group.
    const Case cases[] = {
        {"[N-]=[N+]=Nc1ccccc1", "azidobenzene"},
        {"N#[N+][N-]c1ccccc1", "azidobenzene"},
        {"OC(=O)c1ccc(cc1)N=[N+]=[N-]", "4-azidobenzoic acid"},
        {"[N-]=[N+]=NCCO", "2-azidoethan-1-ol"},
    };
    Expect(cases);
}

TEST_F(SNNitrogenRichGroupsTest, IsocyanoGroupsArePrefixes)
{
    // The terminal carbon belongs to the group, never to the parent chain.
    const Case cases[] = {
        {"[C-]#[N+]c1ccccc1", "isocyanobenzene"},
        {"[C-]#[N+]CCCC", "1-isocyanobutane"},
        {"[C-]#[N+]C1CCCCC1", "isocyanocyclohexane"},
        {"[C-]#[N+]CC(=O)O", "2-isocyanoethanoic acid"},
        {"NC1(CCC1)c2ccc(cc2)c3nc4ccc(OC[N+]#[C-])cn4c3c5ccccc5",
         "1-(4-(6-(isocyanomethoxy)-3-phenylimidazo[1,2-<i>a</i>]pyridin-2-yl)phenyl)cyclobutan-1-amine"},
    };
    Expect(cases);
}

TEST_F(SNNitrogenRichGroupsTest, HydrazinylGroupsBesideSeniorGroupsOrNitrogenRings)
{
    // Suffix groups and nitrogenous rings outrank hydrazine; the ring numbering is the one the
    // other prefixes get.
    const Case cases[] = {
        {"NNc1ccc(cc1)C(=O)O", "4-hydrazinylbenzoic acid"},
        {"NNCCO", "2-hydrazinylethan-1-ol"},
        {"NNc1ccccn1", "2-hydrazinylpyridine"},
        {"CC(O)CN(C)c1ccc(NN)nn1", "1-((6-hydrazinylpyridazin-3-yl)(methyl)amino)propan-2-ol"},
        {"NNc1cc2ncnc(Nc3cccc(Br)c3)c2cn1",
         "<i>N</i>-(3-bromophenyl)-7-hydrazinylpyrido[4,3-<i>d</i>]pyrimidin-4-amine"},
        // The nitrogen on the parent is 1, the other 2; a hydrazone's group is an ylidene on 2.
        {"CN(N)c1ccccn1", "2-(1-methylhydrazinyl)pyridine"},
        {"CN(C)Nc1ccccn1", "2-(2,2-dimethylhydrazinyl)pyridine"},
        {"CNN(C)c1ccc(cc1)C(=O)O", "4-(1,2-dimethylhydrazinyl)benzoic acid"},
        {"COc1cc2ncnc(NNc3ccc(F)c(Cl)c3)c2cc1OC", "4-(2-(3-chloro-4-fluorophenyl)hydrazinyl)-6,7-dimethoxyquinazoline"},
        {"CC(C)=NNc1ccccn1", "2-(2-(propan-2-ylidene)hydrazinyl)pyridine"},
        {"OC(=O)c1ccc(N/N=C/c2ccccc2)cc1", "(<i>E</i>)-4-(2-benzylidenehydrazinyl)benzoic acid"},
    };
    Expect(cases);
}

TEST_F(SNNitrogenRichGroupsTest, HydrazineIsTheParentWhereNothingOutranksIt)
{
    // Nitrogen 1 carries more groups, then the group cited first; one group cites no locant.
    const Case cases[] = {
        {"NNc1ccccc1", "phenylhydrazine"},
        {"NNc1ccc(cc1[N+](=O)[O-])[N+](=O)[O-]", "(2,4-dinitrophenyl)hydrazine"},
        {"CC(C)(C)NN", "<i>tert</i>-butylhydrazine"},
        {"CN(C)N", "1,1-dimethylhydrazine"},
        {"CNNC", "1,2-dimethylhydrazine"},
        {"CC(C)(C)NNC(C)(C)C", "1,2-di-<i>tert</i>-butylhydrazine"},
        {"c1ccccc1NNc1ccccc1", "1,2-diphenylhydrazine"},
        {"CN(N)c1ccccc1", "1-methyl-1-phenylhydrazine"},
        // Hydrazones: the carbonyl compound's group is an ylidene prefix.
        {"CC(C)=NN", "(propan-2-ylidene)hydrazine"},
        {"NN=Cc1ccccc1", "benzylidenehydrazine"},
        {"NN=C(c1ccccc1)c1ccccc1", "(diphenylmethylene)hydrazine"},
        {"C(=NNc1ccccc1)c1ccccc1", "1-benzylidene-2-phenylhydrazine"},
        {"CC(C)=NN(C)C", "1,1-dimethyl-2-(propan-2-ylidene)hydrazine"},
        // Alike hydrazinyl units on one link: hydrazine multiplied (NCI 4037).
        {"NNc1ccc(cc1)-c1ccc(NN)cc1", "1,1'-([1,1'-biphenyl]-4,4'-diyl)dihydrazine"},
        {"NNCCNN", "1,1'-(ethane-1,2-diyl)dihydrazine"},
    };
    Expect(cases);
    ExpectReadBack({"NNc1ccc(cc1)-c1ccc(NN)cc1", "NNCCNN"});
}

TEST_F(SNNitrogenRichGroupsTest, ChainsOnADoubleBondAreYlidenePrefixes)
{
    // One carbon is "methylene"; a chain cites its locant unless the free valence is at 1 of a
    // saturated chain. E/Z of the joining bond is cited like any double bond's.
    const Case cases[] = {
        {"C=C1CCCCC1", "methylenecyclohexane"},
        {"C=C1CCOCC1", "4-methyleneoxane"},
        {"C=CC(=C)C=C", "3-methylenepenta-1,4-diene"},
        {"CCC(=C)C(=O)O", "2-methylenebutanoic acid"},
        {"CC=C1CCCCC1", "ethylidenecyclohexane"},
        {"O=C1CCCCC1=CCC", "2-propylidenecyclohexan-1-one"},
        {"CC(C)=C1CCCCC1=O", "2-(propan-2-ylidene)cyclohexan-1-one"},
        {"O=C1CCCC1=Cc1ccccn1", "2-((pyridin-2-yl)methylene)cyclopentan-1-one"},
        {"C/C=C1/CCCCC1C", "(<i>Z</i>)-1-ethylidene-2-methylcyclohexane"},
        {"O=C1OCC/C1=C/c1ccccc1", "(<i>Z</i>)-3-benzylideneoxolan-2-one"},
        // On a fused system the ylidene's ring position is saturated in the parent, like a ketone's.
        {"C=C1CCc2ccccc12", "1-methylene-2,3-dihydro-1<i>H</i>-indene"},
        {"C=C1CCc2ccccc2C1=O", "2-methylene-3,4-dihydronaphthalen-1(2<i>H</i>)-one"},
        {"O=C1Nc2ccccc2C1=Cc1ccccc1", "3-benzylideneindolin-2-one"},
        {"COc1ccc2c(c1)/C(=C/c1cnc[nH]1)C(=O)N2",
         "(<i>Z</i>)-3-((1<i>H</i>-imidazol-5-yl)methylene)-5-methoxyindolin-2-one"},
        {"COc1cc[nH]c1/C=C1\\C(=O)Nc2ccc([N+](=O)[O-])cc21",
         "(<i>Z</i>)-3-((3-methoxy-1<i>H</i>-pyrrol-2-yl)methylene)-5-nitroindolin-2-one"},
    };
    Expect(cases);
}

TEST_F(SNNitrogenRichGroupsTest, ImineNitrogensOnTheParentAreYlideneaminoPrefixes)
{
    const Case cases[] = {
        {"OC(=O)CN=C(C)C", "2-((propan-2-ylidene)amino)ethanoic acid"},
        {"O=C(O)c1ccc(cc1)N=Cc1ccc(o1)[N+](=O)[O-]", "4-(((5-nitrofuran-2-yl)methylene)amino)benzoic acid"},
        // On a ring nitrogen, beside the ring's suffix; with none, the imine is the principal group.
        {"O=C1CN(N=Cc2ccc(o2)[N+](=O)[O-])C(=O)N1", "1-(((5-nitrofuran-2-yl)methylene)amino)imidazolidine-2,4-dione"},
        {"c1ccccc1C=NN1CCCCC1", "1-phenyl-<i>N</i>-(piperidin-1-yl)methanimine"},
        {"OC(=O)CN=Cc1ccccc1", "2-(benzylideneamino)ethanoic acid"},
        {"OC(=O)c1ccc(cc1)N=Cc1ccccc1", "4-(benzylideneamino)benzoic acid"},
        {"OCC(N=Cc1ccccc1)C(=O)O", "2-(benzylideneamino)-3-hydroxypropanoic acid"},
        {"OC(=O)CCN=Cc1ccccc1O", "3-((2-hydroxybenzylidene)amino)propanoic acid"},
    };
    Expect(cases);
}

TEST_F(SNNitrogenRichGroupsTest, AminesOnRingNitrogens)
{
    const Case cases[] = {
        {"NN1CCCC1", "pyrrolidin-1-amine"},
        {"NN1CCOCC1", "morpholin-4-amine"},
        {"Nn1cccc1", "1<i>H</i>-pyrrol-1-amine"},
        {"Nn1cnnc1", "4<i>H</i>-1,2,4-triazol-4-amine"},
        // Beside a senior group the amine is an amino prefix on the ring nitrogen.
        {"OC(=O)C1CCCN1N", "1-amino-<i>DL</i>-proline"},
        {"NN1C(=O)CCC1=O", "1-aminopyrrolidine-2,5-dione"},
        {"CC(O)CN1CCN(N)CC1", "1-(4-aminopiperazin-1-yl)propan-2-ol"},
    };
    Expect(cases);
}

TEST_F(SNNitrogenRichGroupsTest, AmidinesTakeTheImidamideSuffix)
{
    // The parent and numbering are the amide's; groups on the amino nitrogen are N-prefixes.
    const Case cases[] = {
        {"NC=N", "methanimidamide"},
        {"CC(=N)N", "ethanimidamide"},
        {"N=C(N)Cc1ccccc1", "2-phenylethanimidamide"},
        {"CC(=N)NC", "<i>N</i>-methylethanimidamide"},
        {"CCCC(=N)N(C)C", "<i>N</i>,<i>N</i>-dimethylbutanimidamide"},
        {"NC(=N)c1ccccc1", "benzenecarboximidamide"},
        {"NC(=N)c1ccc(Cl)cc1", "4-chlorobenzene-1-carboximidamide"},
        {"N=C(N)C1CCCCC1", "cyclohexanecarboximidamide"},
        {"N=C(N)c1ccccn1", "pyridine-2-carboximidamide"},
    };
    Expect(cases);
    // Groups on both nitrogens: alike ones share one entry, the imino nitrogen's locant primed.
    EXPECT_EQ(Name("CC(=NC)NC"), "<i>N</i>,<i>N</i>'-dimethylethanimidamide");
}

TEST_F(SNNitrogenRichGroupsTest, AmidinesBesideSeniorGroupsAreCarbamimidoylPrefixes)
{
    // On a ring, or on a group's chain, the amidine carbon is cited with its group; on the
    // principal chain it is a chain carbon with amino and imino prefixes, as an amide's is.
    const Case cases[] = {
        {"NC(=N)c1ccc(cc1)C(=O)O", "4-carbamimidoylbenzoic acid"},
        {"CCOC(=O)c1ccc(cc1)C(N)=N", "ethyl 4-carbamimidoylbenzoate"},
        {"NC(=N)c1ccc(cc1)C(=O)NC", "4-carbamimidoyl-<i>N</i>-methylbenzamide"},
        {"NC(=N)Cc1ccc(cc1)C(=O)O", "4-(carbamimidoylmethyl)benzoic acid"},
        {"NC(=N)CCC(=O)O", "4-amino-4-iminobutanoic acid"},
    };
    Expect(cases);
}

TEST_F(SNNitrogenRichGroupsTest, HydrazidesTakeTheEndingOfTheirAmide)
{
    // Retained acetic, benzoic and formic acids keep their stems; groups on the inner nitrogen
    // are N-prefixes, those on the outer one N'-prefixes.
    const Case cases[] = {
        {"CC(=O)NN", "acetohydrazide"},
        {"NNC=O", "formohydrazide"},
        {"NNC(=O)c1ccc(Cl)cc1", "4-chlorobenzohydrazide"},
        {"NNC(=O)c1ccncc1", "pyridine-4-carbohydrazide"},
        {"NNC(=O)C1CCCCC1", "cyclohexanecarbohydrazide"},
        {"NNC(=O)CCCCC", "hexanohydrazide"},
        {"NNC(=O)CCO", "3-hydroxypropanohydrazide"},
        {"CN(N)C(=O)c1ccccc1", "<i>N</i>-methylbenzohydrazide"},
        // Groups on the outer nitrogen are N'-prefixes in their alphabetical places; a hydrazone's
        // ylidene is one of them.
        {"CC(C)NNC(=O)c1ccncc1", "<i>N</i>'-isopropylpyridine-4-carbohydrazide"},
        {"CN(C)NC(=O)c1ccccc1", "<i>N</i>',<i>N</i>'-dimethylbenzohydrazide"},
        {"O=C(NNc1ccc(Cl)cc1)c1ccccc1C", "<i>N</i>'-(4-chlorophenyl)-2-methylbenzohydrazide"},
        {"CC(=O)NN=Cc1ccccc1", "<i>N</i>'-benzylideneacetohydrazide"},
        {"CC(=O)NNc1ccccn1", "<i>N</i>'-(pyridin-2-yl)acetohydrazide"},
        {"O=C(NN=Cc1ccc(Cl)cc1)c1ccc(C)cc1", "<i>N</i>'-(4-chlorobenzylidene)-4-methylbenzohydrazide"},
        {"O=C(NN=Cc1ccco1)c1ccccc1", "<i>N</i>'-((furan-2-yl)methylene)benzohydrazide"},
        {"O=C(NN=CCC)c1ccccc1", "<i>N</i>'-propylidenebenzohydrazide"},
        // Groups on both nitrogens, and an ylidene among the acid's prefixes in its own place.
        {"O=C(N(C)N=Cc1ccccc1)c1ccccc1", "<i>N</i>'-benzylidene-<i>N</i>-methylbenzohydrazide"},
        {"O=C(NN=C(C)C)c1ccc(Cl)cc1", "4-chloro-<i>N</i>'-(propan-2-ylidene)benzohydrazide"},
    };
    Expect(cases);
}

TEST_F(SNNitrogenRichGroupsTest, NitroGroupsOnGuanidineNitrogens)
{
    // The imino nitrogen is 2; of the amino nitrogens, the first prefix in alphabetical order
    // takes 1.
    const Case cases[] = {
        {"NC(=N)N[N+](=O)[O-]", "1-nitroguanidine"},
        {"NC(N)=N[N+](=O)[O-]", "2-nitroguanidine"},
        {"CNC(=N)N[N+](=O)[O-]", "1-methyl-3-nitroguanidine"},
        {"CNC(NCc1ccccc1)=N[N+](=O)[O-]", "1-benzyl-3-methyl-2-nitroguanidine"},
    };
    Expect(cases);
}

TEST_F(SNNitrogenRichGroupsTest, AzoCompoundsAreDiazenes)
{
    // Diazene is the parent where no suffix group or nitrogenous ring outranks it; otherwise the
    // azo group is a diazenyl prefix, its N=N descriptor cited as any double bond's.
    const Case cases[] = {
        {"c1ccccc1N=Nc1ccccc1", "diphenyldiazene"},
        {"CC(C)N=NC(C)C", "diisopropyldiazene"},
        {"CN=Nc1ccccc1", "methyl(phenyl)diazene"},
        {"Clc1ccc(cc1)N=Nc1ccccc1", "(4-chlorophenyl)(phenyl)diazene"},
        {"OC(=O)c1ccc(cc1)/N=N/c1ccccc1", "(<i>E</i>)-4-(phenyldiazenyl)benzoic acid"},
        {"Oc1ccc(cc1)N=Nc1ccccn1", "4-((pyridin-2-yl)diazenyl)phenol"},
    };
    Expect(cases);
}

TEST_F(SNNitrogenRichGroupsTest, TheOneDescriptorOfAHydrazoneOrAzoParentStandsInFront)
{
    const Case cases[] = {
        {"c1ccccc1/N=N/c1ccccc1", "(<i>E</i>)-diphenyldiazene"},
        {"c1ccccc1/N=N\\c1ccccc1", "(<i>Z</i>)-diphenyldiazene"},
        {"N/N=C/c1ccccc1", "(<i>E</i>)-benzylidenehydrazine"},
        {"C/C(=N/N)c1ccccc1", "(<i>Z</i>)-(1-phenylethylidene)hydrazine"},
        {"C(=N/Nc1ccccc1)\\c1ccccc1", "(<i>E</i>)-1-benzylidene-2-phenylhydrazine"},
    };
    Expect(cases);
    // Another double bond that could take a descriptor would need locants: refused.
    EXPECT_EQ(Name("C/C=C/C=N/N"), Refused("a hydrazine or hydrazide in this arrangement"));
}

TEST_F(SNNitrogenRichGroupsTest, AnAzineLocatesItsTwoDescriptorsByTheNitrogens)
{
    // Alike ylidene groups on both nitrogens: Z takes the lower locant where the two differ.
    const Case cases[] = {
        {"C(=N\\N=C/c1ccccc1)\\c1ccccc1", "(1<i>Z</i>,2<i>Z</i>)-1,2-dibenzylidenehydrazine"},
        {"c1ccc(cc1)/C=N/N=C/c1ccccc1", "(1<i>E</i>,2<i>E</i>)-1,2-dibenzylidenehydrazine"},
        {"Clc1ccc(/C=N\\N=C\\c2ccc(Cl)cc2)cc1", "(1<i>Z</i>,2<i>E</i>)-1,2-bis(4-chlorobenzylidene)hydrazine"},
    };
    Expect(cases);
    ExpectReadBack(
        {"C(=N\\N=C/c1ccccc1)\\c1ccccc1", "c1ccc(cc1)/C=N/N=C/c1ccccc1", "Clc1ccc(/C=N\\N=C\\c2ccc(Cl)cc2)cc1"});
}

TEST_F(SNNitrogenRichGroupsTest, SemicarbazidesNumberTheirNitrogensOneTwoAndFour)
{
    // A semicarbazone's carbonyl compound is an ylidene group on nitrogen 1.
    const Case cases[] = {
        {"NC(=O)NNc1ccccc1", "1-phenylsemicarbazide"},
        {"NNC(=O)Nc1ccccc1", "4-phenylsemicarbazide"},
        {"CC(C)=NNC(=O)N", "1-(propan-2-ylidene)semicarbazide"},
        {"NC(=S)NN=Cc1ccccc1", "1-benzylidenethiosemicarbazide"},
        {"CNC(=S)NN=C(C)C", "4-methyl-1-(propan-2-ylidene)thiosemicarbazide"},
        {"NC(=O)NN=Cc1ccc(o1)[N+](=O)[O-]", "1-((5-nitrofuran-2-yl)methylene)semicarbazide"},
        // An acyl group on nitrogen 1 makes a hydrazide, junior to the parent: an acyl prefix.
        {"NC(=O)NNC(=O)C", "1-acetylsemicarbazide"},
        {"NC(=S)NNC(=O)c1ccccc1", "1-benzoylthiosemicarbazide"},
        {"CNC(=S)NNC(=O)c1ccccc1O", "1-(2-hydroxybenzoyl)-4-methylthiosemicarbazide"},
        {"NC(=S)NNC(=O)c1ccc(cc1)[N+](=O)[O-]", "1-(4-nitrobenzoyl)thiosemicarbazide"},
        // Ketones rank below the parent: oxo prefixes of its groups (NCI 261).
        {"CC(=O)CC(C)(C)NNC(N)=S", "1-(2-methyl-4-oxopentan-2-yl)thiosemicarbazide"},
        {"CC(C)=NNC(=O)NCC(C)=O", "4-(2-oxopropyl)-1-(propan-2-ylidene)semicarbazide"},
    };
    Expect(cases);
    ExpectReadBack({"NC(=O)NNC(=O)C", "NC(=S)NNC(=O)c1ccccc1", "CNC(=S)NNC(=O)c1ccccc1O",
                    "NC(=S)NNC(=O)c1ccc(cc1)[N+](=O)[O-]", "CC(=O)CC(C)(C)NNC(N)=S", "CC(C)=NNC(=O)NCC(C)=O"});
    // An acyl group elsewhere needs another parent; a ring's onium cation is the parent, the
    // semicarbazone its prefix.
    EXPECT_EQ(Name("NC(=O)N(C(C)=O)N"),
              Refused("a group on a urea, thiourea, guanidine or semicarbazide nitrogen that ranks above it or has no "
                      "prefix name here"));
    EXPECT_EQ(Name("NC(=O)NN=Cc1cccc[n+]1C"), "2-((2-carbamoylhydrazinylidene)methyl)-1-methylpyridin-1-ium");
    ExpectReadBack({"NC(=O)NN=Cc1cccc[n+]1C"});
}

TEST_F(SNNitrogenRichGroupsTest, CarbamoylAndHydrazinecarbonylGroupsOnUreasAndSemicarbazides)
{
    // A second carbonyl centre with a bare amino or hydrazinyl group on a nitrogen of the parent
    // is its carbamoyl or hydrazinecarbonyl prefix; semicarbazide outranks carbonohydrazide,
    // which names the molecule where no semicarbazide centre can (NCI 266, 1923, 2084, 3075). A
    // ring nitrogen bonded to a urea nitrogen is a ring group of the urea (NCI 4858).
    const Case cases[] = {
        {"NNC(=O)NC(N)=O", "4-carbamoylsemicarbazide"},
        {"NNC(=O)NNC(N)=O", "1-(hydrazinecarbonyl)semicarbazide"},
        {"NNC(=O)NC(=O)NN", "4-(hydrazinecarbonyl)semicarbazide"},
        {"NC(=O)NNC(=O)NNC(N)=O", "1,5-dicarbamoylcarbonohydrazide"},
        {"NC(=O)NC(N)=O", "carbamoylurea"},
        {"NC(=O)NC(=O)Nc1ccccc1", "1-carbamoyl-3-phenylurea"},
        {"CC1=NN=C(C)N1NC(=O)NC2=CC=CC=C2", "1-(3,5-dimethyl-4<i>H</i>-1,2,4-triazol-4-yl)-3-phenylurea"},
    };
    Expect(cases);
    ExpectReadBack({"NNC(=O)NC(N)=O", "NNC(=O)NNC(N)=O", "NNC(=O)NC(=O)NN", "NC(=O)NNC(=O)NNC(N)=O", "NC(=O)NC(N)=O",
                    "CC1=NN=C(C)N1NC(=O)NC2=CC=CC=C2"});
}

TEST_F(SNNitrogenRichGroupsTest, AlikeUreasAndGuanidinesOnOneJoiningGroup)
{
    // The joining group with primed locants 1, then the multiplied parent; thioureas take
    // "bis", so that the multiplier does not read as one of the chalcogen (NCI 4374).
    const Case cases[] = {
        {"NC(=O)NCNC(N)=O", "1,1'-methylenediurea"},
        {"NC(=O)NCCNC(N)=O", "1,1'-(ethane-1,2-diyl)diurea"},
        {"NC(=O)Nc1ccc(NC(N)=O)cc1", "1,1'-(1,4-phenylene)diurea"},
        {"NC(=S)NCCNC(N)=S", "1,1'-(ethane-1,2-diyl)bis(thiourea)"},
        {"NC(=N)NCCNC(N)=N", "1,1'-(ethane-1,2-diyl)diguanidine"},
        {"NC(=N)Nc1ccc(cc1)Cc1ccc(NC(N)=N)cc1", "1,1'-(methylenebis(4,1-phenylene))diguanidine"},
    };
    Expect(cases);
    ExpectReadBack(
        {"NC(=O)NCNC(N)=O", "NC(=O)Nc1ccc(NC(N)=O)cc1", "NC(=S)NCCNC(N)=S", "NC(=N)Nc1ccc(cc1)Cc1ccc(NC(N)=N)cc1"});
}

TEST_F(SNNitrogenRichGroupsTest, CarbonohydrazidesNumberTheEndWithTheLowerLocantsFirst)
{
    // Either hydrazine end may be 1,2: lowest locants first, then the first prefix in
    // alphabetical order takes the lower locant; hydrazones are ylidene groups on 1 or 5.
    const Case cases[] = {
        {"NNC(=S)NN", "thiocarbonohydrazide"},
        {"NNC(=O)NN", "carbonohydrazide"},
        {"NNC(=S)NNc1ccccc1", "1-phenylthiocarbonohydrazide"},
        {"c1ccccc1NNC(=S)NN", "1-phenylthiocarbonohydrazide"},
        {"NNC(=S)N(C)N", "2-methylthiocarbonohydrazide"},
        {"CNNC(=S)N(C)N", "1,4-dimethylthiocarbonohydrazide"},
        {"c1ccccc1NNC(=S)NNC", "1-methyl-5-phenylthiocarbonohydrazide"},
        {"O=C(NNc1ccccc1)NNc1ccccc1", "1,5-diphenylcarbonohydrazide"},
        {"NNC(=S)NN=Cc1cccs1", "1-((thiophen-2-yl)methylene)thiocarbonohydrazide"},
        {"CC(=NNC(=S)NN=C(C)c1ccccc1)c1ccccc1", "1,5-bis(1-phenylethylidene)thiocarbonohydrazide"},
        {"NNC(=S)N/N=C/c1cccs1", "(<i>E</i>)-1-((thiophen-2-yl)methylene)thiocarbonohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"NNC(=S)NN", "NNC(=S)N(C)N", "CNNC(=S)N(C)N", "c1ccccc1NNC(=S)NNC", "NNC(=S)N/N=C/c1cccs1",
                    "CC(=NNC(=S)NN=C(C)c1ccccc1)c1ccccc1"});
    // An acyl group makes the molecule a hydrazide of its acid.
    EXPECT_EQ(Name("NNC(=S)NNC(C)=O"),
              Refused("a group on a urea, thiourea, guanidine or semicarbazide nitrogen that ranks above it or has no "
                      "prefix name here"));
}

TEST_F(SNNitrogenRichGroupsTest, CarbazonesNumberTheirDiazeneEndFourAndFive)
{
    // One N=N beside the centre makes a carbazone, numbered 1,2 on its hydrazine end whatever
    // the prefixes; two make a carbodiazone, whose ends are chosen as a carbonohydrazide's.
    const Case cases[] = {
        {"S=C(NNc1ccccc1)N=Nc1ccccc1", "1,5-diphenylthiocarbazone"},
        {"c1ccccc1N=NC(=S)NNc1ccccc1", "1,5-diphenylthiocarbazone"},
        {"O=C(NN)N=Nc1ccccc1", "5-phenylcarbazone"},
        {"CNNC(=O)N=N", "1-methylcarbazone"},
        {"O=C(N=Nc1ccccc1)N=NC", "1-methyl-5-phenylcarbodiazone"},
        {"S=C(N/N=C/C)N=NC", "(1<i>E</i>)-1-ethylidene-5-methylthiocarbazone"},
        {"S=C(NNc1ccccc1)/N=N/c1ccccc1", "(<i>E</i>)-1,5-diphenylthiocarbazone"},
    };
    Expect(cases);
    ExpectReadBack({"S=C(NNc1ccccc1)N=Nc1ccccc1", "O=C(NN)N=Nc1ccccc1", "CNNC(=O)N=N", "O=C(N=Nc1ccccc1)N=NC",
                    "S=C(N/N=C/C)N=NC", "S=C(NNc1ccccc1)/N=N/c1ccccc1"});
}

TEST_F(SNNitrogenRichGroupsTest, HydrazineCarboxylatesNumberTheEstersNitrogenOne)
{
    // Groups on the other nitrogen are 2-prefixes, a hydrazone's carbonyl compound among them;
    // alike esters on both nitrogens make the 1,2-dicarboxylate of hydrazine or diazene.
    const Case cases[] = {
        {"CCOC(=O)NN", "ethyl hydrazine-1-carboxylate"},
        {"NNC(=O)OCc1ccccc1", "benzyl hydrazine-1-carboxylate"},
        {"CCOC(=O)NN=CC", "ethyl 2-ethylidenehydrazine-1-carboxylate"},
        {"COC(=O)N(C)NC", "methyl 1,2-dimethylhydrazine-1-carboxylate"},
        {"CC(C)OC(=O)NN(C)c1ccccc1", "isopropyl 2-methyl-2-phenylhydrazine-1-carboxylate"},
        {"CCOC(=O)NNC(=O)OCC", "diethyl hydrazine-1,2-dicarboxylate"},
        {"CCOC(=O)N=NC(=O)OCC", "diethyl diazene-1,2-dicarboxylate"},
        {"CCOC(=O)N/N=C/C", "ethyl (<i>E</i>)-2-ethylidenehydrazine-1-carboxylate"},
        // The bare diamides (NCI molecules).
        {"NC(=O)NNC(N)=O", "hydrazine-1,2-dicarboxamide"},
        {"NC(=S)NNC(N)=S", "hydrazine-1,2-dicarbothioamide"},
        // A ring ketone's hydrazone (NCI 3180).
        {"CCOC(=O)NN=C1CCCCC1", "ethyl 2-cyclohexylidenehydrazine-1-carboxylate"},
        {"CCOC(=O)NN=C1CCCc2ccccc21", "ethyl 2-(1,2,3,4-tetrahydronaphthalen-1-ylidene)hydrazine-1-carboxylate"},
    };
    Expect(cases);
    ExpectReadBack({"NNC(=O)OCc1ccccc1", "CCOC(=O)NN=CC", "COC(=O)N(C)NC", "CC(C)OC(=O)NN(C)c1ccccc1",
                    "CCOC(=O)N=NC(=O)OCC", "NC(=O)NNC(N)=O", "NC(=S)NNC(N)=S", "CCOC(=O)NN=C1CCCCC1",
                    "CCOC(=O)NN=C1CCCc2ccccc21"});
    // Unlike esters on the two nitrogens: each word takes its nitrogen's locant where the groups
    // there tell the nitrogens apart, the first word in alphanumerical order nitrogen 1 where not.
    const Case unlike[] = {
        {"COC(=O)NNC(=O)OCC", "ethyl methyl hydrazine-1,2-dicarboxylate"},
        {"COC(=O)N=NC(=O)OCC", "ethyl methyl diazene-1,2-dicarboxylate"},
        {"COC(=O)NN(C)C(=O)OCC", "1-ethyl 2-methyl 1-methylhydrazine-1,2-dicarboxylate"},
        {"COC(=O)N(C)NC(=O)OCC", "2-ethyl 1-methyl 1-methylhydrazine-1,2-dicarboxylate"},
        {"CC(C)(C)OC(=O)NN(C)C(=O)OCC", "2-(<i>tert</i>-butyl) 1-ethyl 1-methylhydrazine-1,2-dicarboxylate"},
        {"CC(C)(C)OC(=O)N(C)N(C)C(=O)OCC", "<i>tert</i>-butyl ethyl 1,2-dimethylhydrazine-1,2-dicarboxylate"},
        {"ClCCOC(=O)NN(C)C(=O)OC", "2-(2-chloroethyl) 1-methyl 1-methylhydrazine-1,2-dicarboxylate"},
    };
    ExpectNamesReadBack(unlike);
    // Groups on a diester's nitrogens: the nitrogen whose first group comes first in
    // alphanumerical order is 1 (the fluorinated one a screening molecule).
    const Case diesters[] = {
        {"CCOC(=O)N(C)NC(=O)OCC", "diethyl 1-methylhydrazine-1,2-dicarboxylate"},
        {"CCOC(=O)N(C)N(C)C(=O)OCC", "diethyl 1,2-dimethylhydrazine-1,2-dicarboxylate"},
        {"CCOC(=O)N(c1ccccc1)N(C)C(=O)OCC", "diethyl 1-methyl-2-phenylhydrazine-1,2-dicarboxylate"},
        {"CCOC(=O)N(C)N(C(C)C)C(=O)OCC", "diethyl 1-isopropyl-2-methylhydrazine-1,2-dicarboxylate"},
        {"CCOC(=O)N(C(F)=C(C(F)(F)F)C(F)(F)F)N(C(=O)OCC)C(F)=C(C(F)(F)F)C(F)(F)F",
         "diethyl 1,2-bis(1,3,3,3-tetrafluoro-2-(trifluoromethyl)prop-1-en-1-yl)hydrazine-1,2-dicarboxylate"},
        {"CC(C)(C)OC(=O)N(C[C@H](C)O)NC(=O)OC(C)(C)C",
         "di-<i>tert</i>-butyl (<i>S</i>)-1-(2-hydroxypropyl)hydrazine-1,2-dicarboxylate"},
        {"CCOC(=O)N(/C=C/C)NC(=O)OCC", "diethyl (<i>E</i>)-1-(prop-1-en-1-yl)hydrazine-1,2-dicarboxylate"},
    };
    Expect(diesters);
    ExpectReadBack({"CCOC(=O)N(c1ccccc1)N(C)C(=O)OCC", "CCOC(=O)N(C)N(C(C)C)C(=O)OCC",
                    "CCOC(=O)N(C(F)=C(C(F)(F)F)C(F)(F)F)N(C(=O)OCC)C(F)=C(C(F)(F)F)C(F)(F)F",
                    "CC(C)(C)OC(=O)N(C[C@H](C)O)NC(=O)OC(C)(C)C", "CCOC(=O)N(/C=C/C)NC(=O)OCC"});
    // An acyl group there makes an imide, not written here.
    EXPECT_EQ(Name("CCOC(=O)N(C(=O)C)NC(=O)OCC"),
              Refused("several carbamates that no one linking group or polyol joins"));
}

// Esters of a triazene's or a pentaaz-1,4-diene's carboxylic acids: the esters take the lowest
// locants before the double bonds, the N=N descriptors Z before E (the pentaazadienes a
// screening molecule and its stereoisomers).
TEST_F(SNNitrogenRichGroupsTest, NitrogenChainCarboxylatesNumberTheirEstersFirst)
{
    const Case cases[] = {
        {"CCOC(=O)N=NN(C)N=NC(=O)OCC", "diethyl 3-methylpentaaz-1,4-diene-1,5-dicarboxylate"},
        {"CCOC(=O)/N=N\\N(C)/N=N/C(=O)OCC",
         "diethyl (1<i>Z</i>,4<i>E</i>)-3-methylpentaaz-1,4-diene-1,5-dicarboxylate"},
        {"CCOC(=O)/N=N/N(C)/N=N\\C(=O)OCC",
         "diethyl (1<i>Z</i>,4<i>E</i>)-3-methylpentaaz-1,4-diene-1,5-dicarboxylate"},
        {"CCOC(=O)/N=N/N(C)/N=N/C(=O)OCC", "diethyl (1<i>E</i>,4<i>E</i>)-3-methylpentaaz-1,4-diene-1,5-dicarboxylate"},
        {"CCOC(=O)N=NNN=NC", "ethyl 5-methylpentaaz-1,4-diene-1-carboxylate"},
        {"CCOC(=O)/N=N/N(C)C", "ethyl (<i>E</i>)-3,3-dimethyltriaz-1-ene-1-carboxylate"},
        {"CCOC(=O)N(C)N=NC", "ethyl 1,3-dimethyltriaz-2-ene-1-carboxylate"},
        {"CCOC(=O)NN=NC(=O)OCC", "diethyl triaz-1-ene-1,3-dicarboxylate"},
    };
    ExpectNamesReadBack(cases);
    // Unlike esters are not written on these chains.
    EXPECT_EQ(Name("COC(=O)N=NN(C)N=NC(=O)OCC"),
              Refused("several carbamates that no one linking group or polyol joins"));
}

TEST_F(SNNitrogenRichGroupsTest, OSubstitutedOximesCiteTheirGroupsBeforeOxime)
{
    // The group's name follows the O mark, enclosed where it starts with a locant or italics or
    // holds marks; the C=N descriptor stands in front.
    const Case cases[] = {
        {"CON=C(C)C", "propan-2-one <i>O</i>-methyl oxime"},
        {"CC(=NOCc1ccccc1)C", "propan-2-one <i>O</i>-benzyl oxime"},
        {"CC(=NOC(C)(C)C)C", "propan-2-one <i>O</i>-(<i>tert</i>-butyl) oxime"},
        {"CC(=NOC)C(C)=NOC", "butane-2,3-dione <i>O</i>,<i>O</i>-dimethyl dioxime"},
        // Compound or substituted groups counted with "bis"; italics alone keep "di".
        {"CC(=NOCCCl)C(C)=NOCCCl", "butane-2,3-dione <i>O</i>,<i>O</i>-bis(2-chloroethyl) dioxime"},
        {"CC(=NOC(=O)Nc1ccccc1)C(C)=NOC(=O)Nc1ccccc1",
         "butane-2,3-dione <i>O</i>,<i>O</i>-bis(phenylcarbamoyl) dioxime"},
        {"CC(=NOC(C)(C)C)C(C)=NOC(C)(C)C", "butane-2,3-dione <i>O</i>,<i>O</i>-di(<i>tert</i>-butyl) dioxime"},
        {"CC(=NOC)CC(C)=O", "pentane-2,4-dione <i>O</i>-methyl 2-oxime"},
        {"COc1ccccc1/C=N/OC2CN3CCC2CC3",
         "(<i>E</i>)-2-methoxybenzaldehyde <i>O</i>-(1-azabicyclo[2.2.2]octan-3-yl) oxime"},
    };
    Expect(cases);
    // Hydroxy and amino groups, ethers and sulfides in the O-substituent are its prefixes.
    const Case juniorGroups[] = {
        {"Nc1ccccc1ON=C1c2ccccc2CCc2ccccc21",
         "10,11-dihydro-5<i>H</i>-dibenzo[<i>a</i>,<i>d</i>][7]annulen-5-one <i>O</i>-(2-aminophenyl) oxime"},
        {"Cn1c(ON=C(C)C)nnc1Sc1ccc(Cl)cc1",
         "propan-2-one <i>O</i>-(5-((4-chlorophenyl)sulfanyl)-4-methyl-4<i>H</i>-1,2,4-triazol-3-yl) oxime"},
        {"OCCON=C1CCCCC1", "cyclohexanone <i>O</i>-(2-hydroxyethyl) oxime"},
        {"CNc1ccc(ON=C(C)C)cc1", "propan-2-one <i>O</i>-(4-(methylamino)phenyl) oxime"},
    };
    ExpectNamesReadBack(juniorGroups);
    // Beside a ketone such an oxime stays the (aryloxy)imino prefix of the other oxime.
    EXPECT_EQ(Name("Nc1ccc(ON=C2C=CC(=NO)C=C2)cc1"), "4-((4-aminophenoxy)imino)cyclohexa-2,5-dien-1-one oxime");
    // A senior group in the O-substituent makes the oxime its prefix; beside a bare oxime an
    // O-substituted one is its alkoxyimino prefix; unlike O-substituents are refused.
    EXPECT_EQ(Name("CC(=NOCC(=O)O)C"), "2-(((propan-2-ylidene)amino)oxy)ethanoic acid");
    EXPECT_EQ(Name("CC(=NO)C(C)=NOC"), "3-(methoxyimino)butan-2-one oxime");
    EXPECT_EQ(Name("CC(=NOCC)C(C)=NOC"), Refused("an oxime in this arrangement"));
}

TEST_F(SNNitrogenRichGroupsTest, OximesBesideSeniorGroupsOrOnPrefixes)
{
    const Case cases[] = {
        // A hydroximoyl halide is the imidoyl halide, senior to the ketone; the hydroxy group is
        // its N-prefix, cited among the others.
        {"Cc1ccc(C(=O)/C(Cl)=N/O)cc1", "(<i>Z</i>)-<i>N</i>-hydroxy-2-(4-methylphenyl)-2-oxoethanimidoyl chloride"},
        {"CC(Br)=NO", "<i>N</i>-hydroxyethanimidoyl bromide"},
        {"ClC(=NO)c1ccccc1", "<i>N</i>-hydroxybenzenecarboximidoyl chloride"},
        // Beside other descriptors: the halide's own in front with the oxime's letter, at the
        // imidoyl carbon's locant 1 where they are located; its prefixes' in their words.
        {"C[C@@H](Cl)/C(Cl)=N\\O", "(<i>R</i>,<i>E</i>)-2-chloro-<i>N</i>-hydroxypropanimidoyl chloride"},
        {"C[C@H](Cl)[C@@H](Cl)/C(Cl)=N/O",
         "(1<i>Z</i>,2<i>R</i>,3<i>S</i>)-2,3-dichloro-<i>N</i>-hydroxybutanimidoyl chloride"},
        {"C[C@@H]1CCC(C(=O)/C(Cl)=N\\O)C(=O)C1",
         "(<i>E</i>)-<i>N</i>-hydroxy-2-((4<i>R</i>)-4-methyl-2-oxocyclohexyl)-2-oxoethanimidoyl chloride"},
        // An oxime whose carbonyl would be a prefix stays a hydroxyimino group beside the
        // principal ones; alike ketone units are multiplied.
        {"CC(=NO)C(C)C(C)/C=N/O", "(1<i>E</i>)-4-(hydroxyimino)-2,3-dimethylpentanal oxime"},
        {"CC(=NO)c1nonc1C(C)=NO", "1,1'-(1,2,5-oxadiazole-3,4-diyl)di(ethan-1-one) dioxime"},
        {"CC(=NOC)c1ccc(C(C)=NOC)cc1", "1,1'-(1,4-phenylene)di(ethan-1-one) <i>O</i>,<i>O</i>-dimethyl dioxime"},
        {"CC(CCOCCC(C)=NO)=NO", "4,4'-oxydi(butan-2-one) dioxime"},
        // The second unit's locant primed, Z unprimed where the letters differ.
        {"C/C(=N\\O)c1nonc1/C(C)=N/O",
         "(1<i>E</i>,1'<i>E</i>)-1,1'-(1,2,5-oxadiazole-3,4-diyl)di(ethan-1-one) dioxime"},
        {"C/C(=N/O)c1ccc(/C(C)=N/O)cc1", "(1<i>Z</i>,1'<i>E</i>)-1,1'-(1,4-phenylene)di(ethan-1-one) dioxime"},
        // On a link that tells the units apart each letter stays with its unit, the unit at the
        // link's lower locant unprimed: the E oxime is on the ring with 2-bromo (the Z had been
        // given to it).
        {"O/N=C1/CCCCC1c1ccc(-c2ccc(C3CCCC/C3=N\\O)cc2Br)cc1Br",
         "(1<i>E</i>,1'<i>Z</i>)-2,2'-(2,3'-dibromo-[1,1'-biphenyl]-4,4'-diyl)di(cyclohexan-1-one) dioxime"},
        {"O/N=C1\\CCCCC1c1ccc(-c2ccc(C3CCCC/C3=N/O)cc2)cc1Br",
         "(1<i>E</i>,1'<i>Z</i>)-2,2'-(3-bromo-[1,1'-biphenyl]-4,4'-diyl)di(cyclohexan-1-one) dioxime"},
        // An O-acyl oxime is the ester of its acid, the other oxime a prefix of its alcohol half.
        {"N(=C1C=CC(=NO)C=C1)OC(=O)c2occc2", "(4-(hydroxyimino)cyclohexa-2,5-dien-1-ylidene)amino furan-2-carboxylate"},
    };
    Expect(cases);
    ExpectReadBack({"Cc1ccc(C(=O)/C(Cl)=N/O)cc1", "CC(=NO)c1nonc1C(C)=NO", "CC(=NOC)c1ccc(C(C)=NOC)cc1",
                    "C/C(=N/O)c1ccc(/C(C)=N/O)cc1", "O/N=C1/CCCCC1c1ccc(-c2ccc(C3CCCC/C3=N\\O)cc2Br)cc1Br",
                    "C/C(=N/O)[C@@]1(O)CC[C@H]2[C@@H]3CCC4=C/C(=N\\O)CC[C@]4(C)[C@H]3CC[C@@]21C",
                    "C[C@H](Cl)[C@@H](Cl)/C(Cl)=N/O", "C[C@@H]1CCC(C(=O)/C(Cl)=N\\O)C(=O)C1"});
}

TEST_F(SNNitrogenRichGroupsTest, CarbodiimidesAreMethanediimines)
{
    // Alike groups share the multiplier; different ones take N and N' in citation order.
    const Case cases[] = {
        {"N=C=N", "methanediimine"},
        {"CN=C=N", "<i>N</i>-methylmethanediimine"},
        {"C(=NC1CCCCC1)=NC1CCCCC1", "<i>N</i>,<i>N</i>'-dicyclohexylmethanediimine"},
        {"c1ccccc1N=C=NC1CCCCC1", "<i>N</i>-cyclohexyl-<i>N</i>'-phenylmethanediimine"},
        {"ClCCN=C=NCCCl", "<i>N</i>,<i>N</i>'-bis(2-chloroethyl)methanediimine"},
        {"CC(C)(C)N=C=NC(C)(C)C", "<i>N</i>,<i>N</i>'-di-<i>tert</i>-butylmethanediimine"},
    };
    Expect(cases);
    // An amine on a group outranks the imines.
    EXPECT_EQ(Name("CCN=C=NCCCN(C)C"), Refused("a carbodiimide in this arrangement"));
}

TEST_F(SNNitrogenRichGroupsTest, ImidicEstersAndCarbonimidicDihalidesByFunctionalClass)
{
    // The amidine of the acid gives the anion word, the ester group comes first (NCI 2339, 1884);
    // two alike halogens on an imine carbon make the carbonimidic dihalide (NCI 2039).
    const Case cases[] = {
        {"CCOC(=N)C1=CC=CC=C1", "ethyl benzenecarboximidate"},
        {"CCOC(=N)CC", "ethyl propanimidate"},
        {"COC(=N)c1ccc(Cl)cc1", "methyl 4-chlorobenzene-1-carboximidate"},
        {"CCOC(=N)c1ccc(O)cc1", "ethyl 4-hydroxybenzene-1-carboximidate"},
        {"COC(N)=N", "methyl carbamimidate"},
        // On sulfur the ending takes the thio infix; the S-ester of carbamimidothioic acid is an
        // isothiourea.
        {"CCSC(=N)CCCl", "ethyl 3-chloropropanimidothioate"},
        {"CSC(=N)c1ccccc1", "methyl benzenecarboximidothioate"},
        {"NC(=N)SC", "2-methylisothiourea"},
        {"ClC(Cl)=NC1=CC=CC=C1", "<i>N</i>-phenylcarbonimidic dichloride"},
        {"FC(F)=NC", "<i>N</i>-methylcarbonimidic difluoride"},
    };
    Expect(cases);
    ExpectReadBack({"CCOC(=N)C1=CC=CC=C1", "CCOC(=N)CC", "COC(=N)c1ccc(Cl)cc1", "COC(N)=N", "ClC(Cl)=NC1=CC=CC=C1",
                    "CCSC(=N)CCCl", "CSC(=N)c1ccccc1"});
    // A carbamimidate's nitrogens cite their groups with the amino nitrogen N and the imino
    // nitrogen N' (the isourea of a carbodiimide and a phenol); the ester group may hold what
    // only prefixes name.
    const snkit::NameCase groups[] = {
        {"CNC(=NC)OC", "methyl <i>N</i>,<i>N</i>'-dimethylcarbamimidate"},
        {"C1CCC(CC1)NC(=NC2CCCCC2)Oc1ccccc1", "phenyl <i>N</i>,<i>N</i>'-dicyclohexylcarbamimidate"},
        {"CN(C)C(=Nc1ccccc1)OCC", "ethyl <i>N</i>,<i>N</i>-dimethyl-<i>N</i>'-phenylcarbamimidate"},
        {"CC(C)N=C(N)OC", "methyl <i>N</i>'-isopropylcarbamimidate"},
        {"CC(C)(C)NC(=NC(C)(C)C)OC", "methyl <i>N</i>,<i>N</i>'-di-<i>tert</i>-butylcarbamimidate"},
        {"ClC(Cl)(Cl)C(=N)OCCOC", "2-methoxyethyl trichloroethanimidate"},
        {"ClC(Cl)(Cl)C(=N)OC1CCCCO1", "oxan-2-yl trichloroethanimidate"},
        // Silyl ethers there are its (trialkylsilyl)oxy prefixes; its descriptors are its own
        // word's, which the acid's copy leaves alone.
        {"CC[Si](CC)(CC)OCCOC(=N)C(Cl)(Cl)Cl", "2-((triethylsilyl)oxy)ethyl trichloroethanimidate"},
        {"C[C@H]1CCC[C@@H](O1)OC(=N)C(Cl)(Cl)Cl", "(2<i>S</i>,6<i>S</i>)-6-methyloxan-2-yl trichloroethanimidate"},
        // What the ester outranks there are its group's prefixes: hydroxy, amino, cyano and oxo
        // groups, ring heteroatoms, with their descriptors.
        {"OCCOC(=N)C", "2-hydroxyethyl ethanimidate"},
        {"N#CCCSC(=N)CCCl", "2-cyanoethyl 3-chloropropanimidothioate"},
        {"CC(N)CCCOC(=N)c1ccccc1", "4-aminopentyl benzenecarboximidate"},
        {"N=C(CCCl)Sc1nccs1", "thiazol-2-yl 3-chloropropanimidothioate"},
        {"CC1CCC(SC(=N)CCCl)C(=O)C1", "4-methyl-2-oxocyclohexyl 3-chloropropanimidothioate"},
        // Aldehyde and azo groups, which the ester outranks as well.
        {"N=C(OCC=O)c1ccccc1", "2-oxoethyl benzenecarboximidate"},
        {"N=C(CCCl)SCC(O)C(O)C=O", "2,3-dihydroxy-4-oxobutyl 3-chloropropanimidothioate"},
        {"N=C(Oc1ccc(N=Nc2ccccc2)cc1)c1ccccc1", "4-(phenyldiazenyl)phenyl benzenecarboximidate"},
        {"N=C(OC(C=O)OC(=N)c1ccccc1)c1ccccc1", "2-oxoethane-1,1-diyl dibenzenecarboximidate"},
        {"C[C@@H]1C[C@@H](O)CCC1OC(=N)c1ccccc1",
         "(2<i>R</i>,4<i>S</i>)-4-hydroxy-2-methylcyclohexyl benzenecarboximidate"},
        // Alike esters of one acid on one polyol: its group with a free valence per ester atom.
        {"N=C(CCCl)SC1CCC(SC(=N)CCCl)CC1", "cyclohexane-1,4-diyl bis(3-chloropropanimidothioate)"},
        {"CC(SC(=N)CCCl)SC(=N)CCCl", "ethane-1,1-diyl bis(3-chloropropanimidothioate)"},
        {"ClC(Cl)(Cl)C(=N)OCCOC(=N)C(Cl)(Cl)Cl", "ethane-1,2-diyl bis(trichloroethanimidate)"},
        {"CCC(=N)OCCOC(=N)CC", "ethane-1,2-diyl dipropanimidate"},
        {"N=C(Oc1ccc2ccccc2c1OC(=N)c1ccccc1)c1ccccc1", "naphthalene-1,2-diyl dibenzenecarboximidate"},
        {"Cc1cc(C)c(SC(=N)CCCl)cc1SC(=N)CCCl", "4,6-dimethyl-1,3-phenylene bis(3-chloropropanimidothioate)"},
        {"N=C(CCCl)Sc1nc(SC(=N)CCCl)c(SC(=N)CCCl)[nH]1",
         "1<i>H</i>-imidazole-2,4,5-triyl tris(3-chloropropanimidothioate)"},
        // On a chain beside a senior acid its alkoxy and imino prefixes.
        {"CCOC(=N)CC(=O)O", "3-ethoxy-3-iminopropanoic acid"},
        {"CCOC(=NC)CCC(=O)O", "4-ethoxy-4-(methylimino)butanoic acid"},
        // So beside a cation, which outranks esters.
        {"COC(=N)CCC[n+]1ccccc1", "1-(4-imino-4-methoxybutyl)pyridin-1-ium"},
        {"CCOC(=N)Cc1ccc[n+](C)c1", "3-(2-ethoxy-2-iminoethyl)-1-methylpyridin-1-ium"},
    };
    ExpectNamesReadBack(groups);
    // A group on the imine nitrogen of a carboximidate is not of this form (a senior acid in the
    // ester group or beside a thio analogue makes them its prefixes, tested with those).
    for (const char* smiles : {"CCOC(=NC)c1ccccc1",
                               // Unlike acids, or an oxygen and a sulfur ester, on one polyol.
                               "N=C(CCCl)SCCOC(=N)c1ccccc1", "N=C(CCCl)SCCOC(=N)CCCl"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
    // An amide drawn as its N=C-OH tautomer (a peptide drawn so at every link) is refused as
    // such; an isourea beside a senior acid by its own word.
    const std::pair<const char*, const char*> refused[] = {
        {"CC(O)=NCC(=O)O", "an imidic acid carbon (an amide drawn as its N=C-OH tautomer) in this position"},
        {"OC(=O)CN=C(O)C(C)N", "an imidic acid carbon (an amide drawn as its N=C-OH tautomer) in this position"},
        {"CNC(=NC)OCC(=O)O", "an isourea carbon in this position"},
    };
    for (const auto& [smiles, stop] : refused)
        EXPECT_EQ(Name(smiles), Refused(stop)) << smiles;
}

TEST_F(SNNitrogenRichGroupsTest, CyanamidesCiteTheGroupsOfTheirAminoNitrogen)
{
    // The amino nitrogen's carbon groups are N-prefixes of cyanamide (NCI 3480); a ring
    // nitrogen's nitrile stays a carbonitrile of the ring.
    const Case cases[] = {
        {"C=CCN(CC=C)C#N", "<i>N</i>,<i>N</i>-bis(prop-2-en-1-yl)cyanamide"},
        {"CN(C)C#N", "<i>N</i>,<i>N</i>-dimethylcyanamide"},
        {"N#CNc1ccccc1", "<i>N</i>-phenylcyanamide"},
        {"CN(Cc1ccccc1)C#N", "<i>N</i>-benzyl-<i>N</i>-methylcyanamide"},
        {"N#CN1CCCCC1", "piperidine-1-carbonitrile"},
        // Groups ranking below it are the prefixes' own: hydroxy, amino, ring heteroatoms and
        // ring oxo groups.
        {"OCCN(C)C#N", "<i>N</i>-(2-hydroxyethyl)-<i>N</i>-methylcyanamide"},
        {"N#CN(C1CCC(=O)N1)C1CCC(=O)N1", "<i>N</i>,<i>N</i>-bis(5-oxopyrrolidin-2-yl)cyanamide"},
        {"CCCCC(N)CCCN(C#N)CCCC(N)CCCC", "<i>N</i>,<i>N</i>-bis(4-aminooctyl)cyanamide"},
    };
    Expect(cases);
    ExpectReadBack({"C=CCN(CC=C)C#N", "CN(C)C#N", "N#CNc1ccccc1", "CN(Cc1ccccc1)C#N", "OCCN(C)C#N",
                    "N#CN(C1CCC(=O)N1)C1CCC(=O)N1", "CCCCC(N)CCCN(C#N)CCCC(N)CCCC"});
    // A group that outranks it (an amide) or competes with it (a nitrile) names the molecule,
    // the cyanamide its cyano-amino prefix.
    const Case senior[] = {
        {"N#CN(CCC(N)=O)CCC(N)=O", "3,3'-(cyanoazanediyl)dipropanamide"},
        {"N#CN(CCC#N)CCC#N", "3-(cyano(2-cyanoethyl)amino)propanenitrile"},
    };
    Expect(senior);
    ExpectReadBack({"N#CN(CCC(N)=O)CCC(N)=O", "N#CN(CCC#N)CCC#N"});
}

TEST_F(SNNitrogenRichGroupsTest, ChargeSeparatedGroupsBesideEstersAndAmides)
{
    // The charges of nitro, azido and isocyano groups cancel within the group: they are
    // prefixes of esters, amides, hydrazides and amidines like any other.
    const Case cases[] = {
        {"CCOC(=O)c1ccc(cc1)[N+](=O)[O-]", "ethyl 4-nitrobenzoate"},
        {"NC(=O)c1ccc(cc1)[N+](=O)[O-]", "4-nitrobenzamide"},
        {"[N-]=[N+]=NCCCC(=O)NC", "4-azido-<i>N</i>-methylbutanamide"},
        {"[C-]#[N+]CC(=O)OCC", "ethyl 2-isocyanoethanoate"},
        {"NNC(=O)c1ccc(cc1)[N+](=O)[O-]", "4-nitrobenzohydrazide"},
        {"COc1ccc(cc1)C(=O)NN=Cc1ccc(cc1)[N+](=O)[O-]", "4-methoxy-<i>N</i>'-(4-nitrobenzylidene)benzohydrazide"},
        {"NC(=N)c1ccc(cc1)N=[N+]=[N-]", "4-azidobenzene-1-carboximidamide"},
    };
    Expect(cases);
}

TEST_F(SNNitrogenRichGroupsTest, NamesReadBackToTheirStructures)
{
    // Names the reader reads: azido, ylidene, ylideneamino, hydrazine, diazene, carbodiimide,
    // nitroguanidine and ring N-amines (hydrazinyl, hydrazide, amidine, semicarbazide and oxime
    // ether words it does not read yet).
    ExpectReadBack({"[N-]=[N+]=Nc1ccccc1",
                    "OC(=O)c1ccc(cc1)N=[N+]=[N-]",
                    "OC(=O)CN=Cc1ccccc1",
                    "OC(=O)CCN=Cc1ccccc1O",
                    "NN1CCCC1",
                    "NN1CCOCC1",
                    "Nn1cnnc1",
                    "OC(=O)C1CCCN1N",
                    "CC(O)CN1CCN(N)CC1",
                    "NC(=N)N[N+](=O)[O-]",
                    "CNC(NCc1ccccc1)=N[N+](=O)[O-]",
                    "C(=NC1CCCCC1)=NC1CCCCC1",
                    "c1ccccc1N=C=NC1CCCCC1",
                    "ClCCN=C=NCCCl",
                    "C=C1CCOCC1",
                    "O=C1CCCC1=Cc1ccccn1",
                    "C/C=C1/CCCCC1C",
                    "O=C1OCC/C1=C/c1ccccc1",
                    "OC(=O)CN=C(C)C",
                    "O=C(O)c1ccc(cc1)N=Cc1ccc(o1)[N+](=O)[O-]",
                    "C=C1CCc2ccccc2C1=O",
                    "COc1ccc2c(c1)/C(=C/c1cnc[nH]1)C(=O)N2",
                    "NNc1ccccc1",
                    "NNc1ccc(cc1[N+](=O)[O-])[N+](=O)[O-]",
                    "CN(C)N",
                    "c1ccccc1NNc1ccccc1",
                    "CN(N)c1ccccc1",
                    "CC(C)=NN",
                    "NN=C(c1ccccc1)c1ccccc1",
                    "C(=NNc1ccccc1)c1ccccc1",
                    "CC(C)=NN(C)C",
                    "O=C1CN(N=Cc2ccc(o2)[N+](=O)[O-])C(=O)N1",
                    "c1ccccc1C=NN1CCCCC1",
                    "c1ccccc1N=Nc1ccccc1",
                    "CN=Nc1ccccc1",
                    "Clc1ccc(cc1)N=Nc1ccccc1",
                    "OC(=O)c1ccc(cc1)/N=N/c1ccccc1",
                    "Oc1ccc(cc1)N=Nc1ccccn1",
                    "c1ccccc1/N=N\\c1ccccc1",
                    "C(=N/Nc1ccccc1)\\c1ccccc1",
                    "C/C(=N/N)c1ccccc1",
                    "CCOC(=O)c1ccc(cc1)[N+](=O)[O-]",
                    "NC(=O)c1ccc(cc1)[N+](=O)[O-]",
                    "[N-]=[N+]=NCCCC(=O)NC"});
}

// An azoxy compound with alike groups is its diazene's oxide; with unlike groups the oxidized
// nitrogen takes locant 1, which the oxide word cites.
TEST_F(SNNitrogenRichGroupsTest, AzoxyCompoundsAreDiazeneOxides)
{
    const Case cases[] = {
        {"[O-][N+](=Nc1ccccc1)c1ccccc1", "diphenyldiazene oxide"},
        {"[O-][N+](=O)c1ccc(cc1)N=[N+]([O-])c1ccc(cc1)[N+]([O-])=O", "bis(4-nitrophenyl)diazene oxide"},
        {"[O-][N+](=Nc1ccccc1)C", "1-methyl-2-phenyldiazene 1-oxide"},
        {"C[N+]([O-])=Nc1ccc(Cl)cc1", "2-(4-chlorophenyl)-1-methyldiazene 1-oxide"},
        {"[O-][N+](=Nc1ccccc1)c1ccc(Cl)cc1", "1-(4-chlorophenyl)-2-phenyldiazene 1-oxide"},
        {"C[N+](=N)[O-]", "1-methyldiazene 1-oxide"},
        {"C/[N+]([O-])=N\\c1ccccc1", "(<i>E</i>)-1-methyl-2-phenyldiazene 1-oxide"},
        // Alike units that hold the principal group: the azoxy link, whichever nitrogen holds
        // the oxygen; alike azoxy units on one link: the oxides of the multiplied diazene.
        {"OC(=O)c1ccc(N=[N+]([O-])c2ccc(C(O)=O)cc2)cc1", "4,4'-azoxydibenzoic acid"},
        {"OCc1ccc(N=[N+]([O-])c2ccc(CO)cc2)cc1", "(azoxybis(4,1-phenylene))dimethanol"},
        {"Cc1ccc(N=[N+]([O-])c2ccc(-c3ccc([N+]([O-])=Nc4ccc(C)cc4)cc3)cc2)cc1",
         "1,1'-([1,1'-biphenyl]-4,4'-diyl)bis(2-<i>p</i>-tolyldiazene) 1,1'-dioxide"},
        {"Cc1ccc([N+]([O-])=Nc2ccc(-c3ccc(N=[N+]([O-])c4ccc(C)cc4)cc3)cc2)cc1",
         "1,1'-([1,1'-biphenyl]-4,4'-diyl)bis(2-<i>p</i>-tolyldiazene) 2,2'-dioxide"},
        {"Cc1ccc(/N=[N+]([O-])/c2ccc(-c3ccc(/[N+]([O-])=N/c4ccc(C)cc4)cc3)cc2)cc1",
         "1,1'-([1,1'-biphenyl]-4,4'-diyl)bis((<i>Z</i>)-2-<i>p</i>-tolyldiazene) 1,1'-dioxide"},
        // Two units oxidized one at its link, one at its far nitrogen: alike as diazenes, the
        // oxides at 1 and 2'.
        {"Cc1ccc(N=[N+]([O-])c2ccc(-c3ccc(N=[N+]([O-])c4ccc(C)cc4)cc3)cc2)cc1",
         "1,1'-([1,1'-biphenyl]-4,4'-diyl)bis(2-<i>p</i>-tolyldiazene) 1,2'-dioxide"},
        // A senior group makes the diazene a prefix, which takes the oxide at its oxidized
        // nitrogen's locant, nitrogen 1 on the parent's side; "oxido" stands in alphanumerical
        // order with the group on nitrogen 2.
        {"CC(C)[N+]([O-])=NCC(=O)O", "2-(2-isopropyl-2-oxidodiazen-2-ium-1-yl)ethanoic acid"},
        {"CC(=O)c1ccc([N+]([O-])=Nc2ccccc2)c(Cl)c1",
         "1-(3-chloro-4-(1-oxido-2-phenyldiazen-1-ium-1-yl)phenyl)ethan-1-one"},
        {"OC(=O)c1ccc(N=[N+]([O-])c2ccc(Cl)cc2)cc1", "4-(2-(4-chlorophenyl)-2-oxidodiazen-2-ium-1-yl)benzoic acid"},
        {"OC(=O)CCc1ccc(N=[N+]([O-])c2ccc(cc2Cl)CCC(O)=O)c(Cl)c1",
         "3-(4-(2-(4-(2-carboxyethyl)-2-chlorophenyl)-1-oxidodiazen-1-ium-1-yl)-3-chlorophenyl)propanoic acid"},
        // Nested prefixes, each its own oxide locant.
        {"Clc1ccc(N=[N+]([O-])c2ccc(-c3ccc([N+]([O-])=Nc4ccc(C#N)cc4)cc3)cc2)cc1",
         "4-(2-(4'-(2-(4-chlorophenyl)-1-oxidodiazen-1-ium-1-yl)-[1,1'-biphenyl]-4-yl)-2-oxidodiazen-2-ium-1-yl)"
         "benzonitrile"},
    };
    ExpectNamesReadBack(cases);
    // A ring heteroatom in the units could take the oxide locants ("1'" on a thiophene sulfur).
    EXPECT_EQ(Name("[O-][N+](=Nc1ccc(-c2cccs2)cc1)c1ccc(-c2ccc([N+]([O-])=Nc3ccc(-c4cccs4)cc3)cc2)cc1"),
              Refused("an azoxy compound in this arrangement"));
    // A prefix whose "oxido" would move it before a prefix cited ahead of it keeps the refusal.
    EXPECT_EQ(Name("CC(=O)c1ccc([N+]([O-])=Nc2ccccc2)c(CCCCC)c1"), Refused("an azoxy compound in this arrangement"));
}

// A ring cation outranks the nitrogen parents and the acid halides: it is the parent, or the
// structure is refused, never named with the cation's charge dropped ("pyran-4-yl").
TEST_F(SNNitrogenRichGroupsTest, ARingCationOutranksHydrazinesDiazenesAndCarbamoylHalides)
{
    const Case cases[] = {
        {"c1c[o+]ccc1-c1ccc(NN)cc1", "4-(4-hydrazinylphenyl)pyrylium"},
        {"c1c[o+]ccc1-c1ccc(NNc2ccccc2)cc1", "4-(4-(2-phenylhydrazinyl)phenyl)pyrylium"},
        {"C=CCc1cccc(N=Nc2cccc(-c3cc[o+]cc3)c2)c1", "4-(3-((3-(prop-2-en-1-yl)phenyl)diazenyl)phenyl)pyrylium"},
    };
    ExpectNamesReadBack(cases);
    for (const char* smiles : {"[O-][N+](=Nc1ccc(-c2cc[o+]cc2)c(Cl)c1)c1ccc(-c2cc[o+]cc2)c(Cl)c1",
                               "C[N+]1=C(C=CNC(=O)Cl)C(C)(C)c2ccccc21", "C[n+]1ccc(CCNC(=O)Cl)cc1"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << smiles << " " << name;
    }
}

// Alike azo units of unlike E and Z on a link the flat molecule exchanges cite each letter at its
// unit's N=N, the Z one unprimed; a link that tells the units apart leaves the pairing open, and
// such a molecule is refused.
TEST_F(SNNitrogenRichGroupsTest, UnlikeAzoUnitsOnAnExchangedLinkCiteTheirLetters)
{
    const Case cases[] = {
        {"c1ccccc1/N=N/c1ccc(cc1)/N=N\\c1ccccc1", "(1<i>Z</i>,1'<i>E</i>)-1,1'-(1,4-phenylene)bis(2-phenyldiazene)"},
        {"O=S(=O)(c1ccc(/N=N\\c3ccccc3)cc1)c1ccc(/N=N/c3ccccc3)cc1",
         "(1<i>Z</i>,1'<i>E</i>)-1,1'-(sulfonylbis(4,1-phenylene))bis(2-phenyldiazene)"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("Cc1cc(/N=N/c2ccccc2)ccc1/N=N\\c1ccccc1"), Refused("a hydrazine or hydrazide in this arrangement"));
}

// A hypohalite's halogen on an amino acid's oxygen is an (iodooxy) prefix of the systematic name.
TEST_F(SNNitrogenRichGroupsTest, AHalogenOnAnAminoAcidsOxygenIsAHalooxyPrefix)
{
    const Case cases[] = {
        {"NC(CCOI)C(=O)O", "2-amino-4-(iodooxy)butanoic acid"},
        {"ClNC(C)C(=O)O", "<i>N</i>-chloro-<i>DL</i>-alanine"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
