// Names the structure namer writes that must read back: the metal element words of its salts and
// the stereo descriptors of its stereo names, each read or refused by name rather than given a
// wrong structure.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StereoWordsLateTest : public nomkit::NameTest<NameToStruct> { };

// Every metal the namer names by its element name is an element word; gold, palladium, the
// lanthanides and actinides and the others had been unknown words, so "gold(III) chloride" the
// namer writes was refused.
TEST_F(StereoWordsLateTest, EveryMetalTheNamerNamesIsAnElementWord)
{
    const Case cases[] = {
        {"gold(I) chloride", "[Au+].[Cl-]"},
        {"gold(III) chloride", "[Au+3].[Cl-].[Cl-].[Cl-]"},
        {"palladium(II) chloride", "[Pd+2].[Cl-].[Cl-]"},
        {"cadmium(II) chloride", "[Cd+2].[Cl-].[Cl-]"},
        {"indium(III) chloride", "[In+3].[Cl-].[Cl-].[Cl-]"},
        {"zirconium(IV) chloride", "[Zr+4].[Cl-].[Cl-].[Cl-].[Cl-]"},
        {"tungsten(IV) chloride", "[W+4].[Cl-].[Cl-].[Cl-].[Cl-]"},
        {"uranium(III) chloride", "[U+3].[Cl-].[Cl-].[Cl-]"},
        {"lanthanum(III) chloride", "[La+3].[Cl-].[Cl-].[Cl-]"},
        {"beryllium chloride", "[Be+2].[Cl-].[Cl-]"},
        {"francium chloride", "[Fr+].[Cl-]"},
        {"radium chloride", "[Ra+2].[Cl-].[Cl-]"},
        {"thallium(I) chloride", "[Tl+].[Cl-]"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A bare (S) in a substituent whose centre is the group's own attach atom waits for the group to
// be attached, as a bare (R) does; it had been handed up to the whole molecule and set an open
// centre elsewhere (the ring carbon of a dioxane, a ring alcohol) while the group's centre stayed
// open.
TEST_F(StereoWordsLateTest, ABareDescriptorInAGroupSetsTheGroupsAttachAtom)
{
    const Case cases[] = {
        {"2-((S)-1-hydroxyethyl)cyclohexan-1-ol", "OC1CCCCC1[C@H](C)O"},
        {"2-((R)-1-hydroxyethyl)cyclohexan-1-ol", "OC1CCCCC1[C@@H](C)O"},
        {"2-((S)-butan-2-yl)cyclohexan-1-ol", "OC1CCCCC1[C@@H](C)CC"},
        {"2-((S)-1,2-dihydroxyethyl)cyclohexan-1-ol", "OC1CCCCC1[C@H](O)CO"},
        {"4-((S)-1,2-dihydroxyethyl)-1,3-dioxan-5-ol", "OC1COCOC1[C@@H](O)CO"},
        {"(S)-1-((4R,6R)-6-((S)-1,2-dihydroxyethyl)-5-hydroxy-1,3-dioxan-4-yl)ethane-1,2-diol",
         "OC[C@H](O)[C@H]1OCO[C@H]([C@@H](O)CO)C1O"},
        {"tris((S)-4-methylpentan-2-yl) propane-1,2,3-tricarboxylate",
         "CC(C)C[C@H](C)OC(=O)CC(CC(=O)O[C@@H](C)CC(C)C)C(=O)O[C@@H](C)CC(C)C"},
        // Unchanged: the descriptor written for the whole name.
        {"(S)-2-(butan-2-yl)cyclohexan-1-ol", "O[C@H]1CCCCC1C(C)CC"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A bare descriptor on a fused parent names its one real centre, not a ring-fusion carbon on a
// double bond that the perception still leaves open while the hydrogens are placed (the (S)
// had been dropped).
TEST_F(StereoWordsLateTest, ABareDescriptorSkipsATrigonalFusionCarbon)
{
    const Case cases[] = {
        {"(S)-1-methyl-6-phenyl-5,6-dihydro-4H-benzo[f][1,2,4]triazolo[4,3-a]azepine",
         "CC1=NN=C2N1C3=CC=CC=C3[C@H](C4=CC=CC=C4)CC2"},
        {"(R)-8-chloro-6-(2-fluorophenyl)-1-methyl-5,6-dihydro-4H-benzo[f][1,2,4]triazolo[4,3-a]azepine",
         "Cc1nnc2n1-c1ccc(Cl)cc1[C@H](c1ccccc1F)CC2"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A bare descriptor before a phosphoryl group word names that phosphorus: handed up, it had set
// the parent's open centre (the C2 of the acid) and left the phosphorus open.
TEST_F(StereoWordsLateTest, ABareDescriptorInAPhosphorylGroupSetsItsPhosphorus)
{
    const Case cases[] = {
        {"4-((R)-methoxy(methyl)phosphoryl)-2-methylbutanoic acid", "OC(=O)C(C)CC[P@](C)(=O)OC"},
        {"2-amino-4-((R)-methoxy(methyl)phosphoryl)butanoic acid", "OC(=O)C(N)CC[P@](C)(=O)OC"},
        {"2-amino-4-((S)-methoxy(methyl)phosphoryl)butanoic acid", "OC(=O)C(N)CC[P@@](C)(=O)OC"},
        {"(S)-2-amino-4-((R)-methoxy(methyl)phosphoryl)butanoic acid", "N[C@@H](CC[P@](C)(=O)OC)C(=O)O"},
        // Unchanged: the group alone on its parent, and a sulfinyl group beside a parent's centre.
        {"((R)-methoxy(methyl)phosphoryl)benzene", "O=[P@@](c1ccccc1)(OC)C"},
        {"2-methyl-4-((R)-methylsulfinyl)butanoic acid", "OC(=O)C(C)CC[S@@](C)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The numbers of descriptors before a hydro prefix name the centres only: they had been taken as
// the hydro prefix's locants too, which refused "hexahydro" as short of locants.
TEST_F(StereoWordsLateTest, DescriptorsBeforeAHydroPrefixAreNotItsLocants)
{
    const Case cases[] = {
        {"dimethyl (4R,4aR,8R,8aS)-hexahydro[1,3]dioxino[5,4-d][1,3]dioxine-4,8-dicarboxylate",
         "COC(=O)[C@@H]1OCO[C@H]2[C@H]1OCO[C@H]2C(=O)OC"},
        {"methyl (4aR,8aS)-octahydro-2H-chromene-2-carboxylate", "COC(=O)C1CC[C@H]2CCCC[C@@H]2O1"},
        // Unchanged: the same numbers written as the hydro locants too.
        {"(4aR,8aS)-decahydronaphthalene", "[C@H]12CCCC[C@@H]1CCCC2"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The descriptor of an ester's group word names that word's centre, never the anion's: a
// phosphite's phosphorus had taken it ("(R)-butan-2-yl methyl hydrogen phosphite" set the
// phosphorus and left the butyl open), and of two group words the higher-ranked one had taken the
// first word's descriptor.
TEST_F(StereoWordsLateTest, AnEsterGroupWordsDescriptorNamesItsOwnCentre)
{
    const Case cases[] = {
        {"(R)-butan-2-yl methyl hydrogen phosphite", "CC[C@@H](C)OP(O)OC"},
        {"methyl (R)-butan-2-yl hydrogen phosphite", "CC[C@@H](C)OP(O)OC"},
        {"(R)-butan-2-yl (S)-butan-2-yl hydrogen phosphite", "CC[C@@H](C)OP(O)O[C@@H](C)CC"},
        {"(R)-butan-2-yl (S)-pentan-2-yl hydrogen phosphite", "CC[C@@H](C)OP(O)O[C@@H](C)CCC"},
        {"(R)-1-phenylethyl (S)-1-phenylethyl hydrogen phosphite", "C[C@@H](c1ccccc1)OP(O)O[C@H](C)c1ccccc1"},
        // Unchanged: anions whose centre is no open one.
        {"(R)-butan-2-yl (S)-butan-2-yl carbonate", "CC[C@@H](C)OC(=O)O[C@@H](C)CC"},
        {"(R)-butan-2-yl (S)-butan-2-yl hydrogen phosphate", "CC[C@@H](C)OP(=O)(O)O[C@@H](C)CC"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A located E or Z on a double bond at an open end of a linking group names that bond once the
// group is attached; it had been discarded with a caution, since the bond is no stereo unit
// while the end is open.
TEST_F(StereoWordsLateTest, ALinkingGroupsLocatedDoubleBondDescriptorsAreKept)
{
    const Case cases[] = {
        {"4,4'-((1E,3E)-buta-1,3-diene-1,4-diyl)diphenol", "Oc1ccc(/C=C/C=C/c2ccc(O)cc2)cc1"},
        {"4,4'-((1Z,3E)-buta-1,3-diene-1,4-diyl)diphenol", "Oc1ccc(/C=C\\C=C\\c2ccc(O)cc2)cc1"},
        {"4,4'-((1E)-prop-1-ene-1,3-diyl)diphenol", "Oc1ccc(/C=C/Cc2ccc(O)cc2)cc1"},
        {"1,1'-((1Z)-prop-1-ene-1,3-diyl)dibenzene", "c1ccccc1/C=C\\Cc1ccccc1"},
        {"2,2'-((1E,1'E)-hydrazine-1,2-diylidenebis(methanylylidene))diphenol", "Oc1ccccc1/C=N/N=C/c1ccccc1O"},
        // Unchanged: the bare and the inner forms.
        {"4,4'-((E)-ethene-1,2-diyl)dibenzoic acid", "OC(=O)c1ccc(/C=C/c2ccc(C(=O)O)cc2)cc1"},
        {"1,1'-((2E)-but-2-ene-1,4-diyl)dibenzene", "c1ccccc1C/C=C/Cc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A bare E or Z in a group whose only double bond is at its open end names that bond; handed up,
// it had taken the enclosing group's bond and swapped the two descriptors.
TEST_F(StereoWordsLateTest, ABareDoubleBondDescriptorAtAGroupsOpenEndStaysWithTheGroup)
{
    const Case cases[] = {
        {"4-((Z)-2-((E)-(4-bromophenyl)diazenyl)ethenyl)-N,N-dimethylbenzenamine",
         "CN(C)c1ccc(/C=C\\N=N\\c2ccc(Br)cc2)cc1"},
        {"4-((E)-2-((Z)-(4-bromophenyl)diazenyl)ethenyl)-N,N-dimethylbenzenamine",
         "CN(C)c1ccc(/C=C/N=N\\c2ccc(Br)cc2)cc1"},
        {"4-((E)-phenyldiazenyl)phenol", "Oc1ccc(/N=N/c2ccccc2)cc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A group's E or Z whose double bond is a stereo unit only once the group is attached (its ends
// alike until then) stays with the group: handed up, the descriptors of two such groups had
// taken each other's bonds.
TEST_F(StereoWordsLateTest, AGroupsDoubleBondDescriptorThatAttachmentRanksStaysWithTheGroup)
{
    const Case cases[] = {
        {"2-((E)-2-(hydroxyimino)cyclohexyl)-3-((Z)-2-(hydroxyimino)cyclohexyl)propanenitrile",
         "N#CC(C1CCCC/C1=N\\O)CC1CCCC/C1=N/O"},
        {"3-((E)-2-(hydroxyimino)cyclohexyl)-2-((Z)-2-(hydroxyimino)cyclohexyl)propanenitrile",
         "N#CC(C1CCCC/C1=N/O)CC1CCCC/C1=N\\O"},
        {"2-((E)-2-(hydroxyimino)propyl)-3-((Z)-2-(hydroxyimino)propyl)butanenitrile",
         "CC(C/C(C)=N\\O)C(C/C(C)=N/O)C#N"},
        {"2,3-bis((E)-2-(hydroxyimino)cyclohexyl)-5-((Z)-2-(hydroxyimino)cyclohexyl)-5-oxopentanenitrile",
         "N#CC(C1CCCC/C1=N\\O)C(C1CCCC/C1=N\\O)CC(=O)C1CCCC/C1=N/O"},
        {"(1Z)-2-(3-bromo-5-((E)-2-(hydroxyimino)cyclohexyl)-2-((Z)-2-(hydroxyimino)cyclohexyl)-6-"
         "nitrophenyl)cyclohexan-1-one oxime",
         "O/N=C1/CCCCC1c1c(Br)cc(C2CCCC/C2=N\\O)c([N+](=O)[O-])c1C1CCCC/C1=N/O"},
        // Unchanged: one such group alone.
        {"2-((Z)-2-(hydroxyimino)cyclohexyl)propanenitrile", "CC(C#N)C1CCCC/C1=N/O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A located R or S of an anion word after a group word names the anion's own atom: looked up
// later by its number on the whole name, it had landed on the group word's atom of that number
// ("(R)-butan-2-yl (2S)-2-hydroxypropanoate" an (S)-butyl ester of racemic lactic acid) or been
// lost.
TEST_F(StereoWordsLateTest, ALocatedDescriptorOfAnAnionWordNamesItsOwnAtom)
{
    const Case cases[] = {
        {"(R)-butan-2-yl (2S)-2-hydroxypropanoate", "CC[C@@H](C)OC(=O)[C@H](C)O"},
        {"(S)-2-hydroxypropyl (2S)-2-hydroxypropanoate", "C[C@H](O)COC(=O)[C@H](C)O"},
        {"(S)-2-hydroxypropyl (9Z,12R)-12-hydroxyoctadec-9-enoate", "C[C@H](O)COC(=O)CCCCCCC/C=C\\C[C@H](O)CCCCCC"},
        {"methyl (2S)-2-hydroxypropanoate", "COC(=O)[C@H](C)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A bracketed set of descriptors without locants after a group word ("2-hydroxypropyl
// (R,Z)-...") describes the anion word after it, as a lone descriptor there does. Moved to the
// whole name, its bare R had gone to the highest-ranked open centre, the propyl's C2, its E or Z
// to the first open double bond, the group word's in "but-2-en-1-yl (Z)-but-2-enoate", and after a
// first word that opens with a descriptor the set had been refused.
TEST_F(StereoWordsLateTest, ADescriptorSetAfterAGroupWordDescribesTheAnionWord)
{
    const Case cases[] = {
        {"2-hydroxypropyl (R,Z)-12-hydroxyoctadec-9-enoate", "CC(O)COC(=O)CCCCCCC/C=C\\C[C@H](O)CCCCCC"},
        {"(S)-2-hydroxypropyl (R,Z)-12-hydroxyoctadec-9-enoate", "C[C@H](O)COC(=O)CCCCCCC/C=C\\C[C@H](O)CCCCCC"},
        {"2-hydroxypropyl (S,E)-4-hydroxypent-2-enoate", "CC(O)COC(=O)/C=C/[C@H](C)O"},
        {"(R)-butan-2-yl (R,E)-4-hydroxypent-2-enoate", "CC[C@@H](C)OC(=O)/C=C/[C@@H](C)O"},
        {"(S)-butan-2-yl (S,S)-2,3-dihydroxybutanoate", "CC[C@H](C)OC(=O)[C@@H](O)[C@H](C)O"},
        // A lone bare descriptor before the anion word names its centre or double bond too.
        {"2-hydroxypropyl (R)-2-hydroxypropanoate", "CC(O)COC(=O)[C@@H](C)O"},
        {"but-2-en-1-yl (Z)-but-2-enoate", "CC=CCOC(=O)/C=C\\C"},
        {"hex-3-en-1-yl (R,E)-4-hydroxypent-2-enoate", "CCC=CCCOC(=O)/C=C/[C@@H](C)O"},
        {"but-2-en-1-yl (E,E)-hexa-2,4-dienoate", "CC=CCOC(=O)/C=C/C=C/C"},
        {"(E)-but-2-en-1-yl (R,Z)-4-hydroxypent-2-enoate", "C/C=C/COC(=O)/C=C\\[C@@H](C)O"},
        // Unchanged: no other open centre, or a double bond only.
        {"methyl (R,Z)-12-hydroxyoctadec-9-enoate", "COC(=O)CCCCCCC/C=C\\C[C@H](O)CCCCCC"},
        {"ethyl (E,E)-hexa-2,4-dienoate", "CCOC(=O)/C=C/C=C/C"},
        {"2-hydroxyethyl (Z)-octadec-9-enoate", "OCCOC(=O)CCCCCCC/C=C\\CCCCCCCC"},
        // After a salt's cation and another anion's word the set is the last anion word's too.
        {"titanium(IV) trichloride (S,Z)-4-methoxypent-2-en-3-olate",
         "C/C=C(\\[O-])[C@H](C)OC.[Cl-].[Cl-].[Cl-].[Ti+4]"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A bare E or Z in the marks of an ylidene group names the group's own double bond, the one in
// front of the name the bond the group forms. Where the group's "2-en" ranks its ends only once
// the group is attached (the 2-methyl beside C1), the group's descriptor had gone to the C=N and
// the one in front to the C=C, the two swapped.
TEST_F(StereoWordsLateTest, AnYlideneGroupsBareDescriptorNamesItsOwnDoubleBond)
{
    const Case cases[] = {
        {"(Z)-4-fluoro-N'-((E)-3-(4-isopropylphenyl)-2-methylprop-2-en-1-ylidene)benzohydrazide",
         "CC(/C=N\\NC(=O)c1ccc(F)cc1)=C\\c1ccc(C(C)C)cc1"},
        {"(E)-2-((4,6-dimethylpyrimidin-2-yl)sulfanyl)-N'-((Z)-2-methyl-3-phenylprop-2-en-1-ylidene)"
         "ethanohydrazide",
         "CC(=C/c1ccccc1)/C=N/NC(=O)CSc1nc(C)cc(C)n1"},
        {"(Z)-N'-((Z)-2-methyl-3-phenylprop-2-en-1-ylidene)benzohydrazide", "CC(/C=N\\NC(=O)c1ccccc1)=C/c1ccccc1"},
        // The group's descriptor alone leaves the C=N open.
        {"N'-((E)-2-methyl-3-phenylprop-2-en-1-ylidene)benzohydrazide", "C/C(C=NNC(=O)c1ccccc1)=C\\c1ccccc1"},
        // Unchanged: located descriptors, and a group whose double bond is ranked alone.
        {"4-fluoro-N'-((1Z,2E)-3-(4-isopropylphenyl)-2-methylprop-2-en-1-ylidene)benzohydrazide",
         "CC(/C=N\\NC(=O)c1ccc(F)cc1)=C\\c1ccc(C(C)C)cc1"},
        {"(Z)-N'-((E)-3-phenylprop-2-en-1-ylidene)benzohydrazide", "O=C(N/N=C\\C=C\\c1ccccc1)c1ccccc1"},
        {"(E)-N'-(propan-2-ylidene)benzohydrazide", "CC(C)=NNC(=O)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The descriptors in front of a name whose first word is an ester's group word name that word's
// atoms: looked up by number in the finished ester, "(3Z)" had named the anion's C3, and the
// anion's own "(2E)" then gave its double bond E again, the group's left open without a word.
TEST_F(StereoWordsLateTest, DescriptorsInFrontOfAFirstGroupWordNameItsAtoms)
{
    const Case cases[] = {
        {"(3Z)-pent-3-en-1-yl methyl (2E)-but-2-enedioate", "C/C=C\\CCOC(=O)/C=C/C(=O)OC"},
        {"(3Z)-pent-3-en-1-yl (2E)-but-2-enedioate", "C/C=C\\CCOC(=O)/C=C/C(=O)O"},
        {"(2E)-but-2-en-1-yl methyl (2Z)-but-2-enedioate", "C/C=C/COC(=O)/C=C\\C(=O)OC"},
        {"(2Z,6E)-3,7-dimethylnona-2,6-dien-1-yl methyl (2E)-but-2-enedioate",
         "CC/C(C)=C/CC/C(C)=C\\COC(=O)/C=C/C(=O)OC"},
        // Unchanged: the group word second, and an anion word without descriptors.
        {"methyl (3Z)-pent-3-en-1-yl (2E)-but-2-enedioate", "C/C=C\\CCOC(=O)/C=C/C(=O)OC"},
        {"(3Z)-pent-3-en-1-yl methyl butanedioate", "C/C=C\\CCOC(=O)CCC(=O)OC"},
        {"(R)-butan-2-yl methyl (2E)-but-2-enedioate", "CC[C@@H](C)OC(=O)/C=C/C(=O)OC"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The namer's lone marker stands after an ester's words: a descriptor before a group's locant is
// no locant of the group ("2-propylidene" had read as propan-2-ylidene), and a label's count
// that ends its word is the label's, whatever numbers the next word holds (the "d3" of
// "methyl-d3" had been weighed against the "3-" of "3-methylbutanoate" and left unread).
TEST_F(StereoWordsLateTest, DescriptorsAfterTheEsterWordsReadAsTheNamerWritesThem)
{
    const Case cases[] = {
        {"ethyl (E)-2-propylidenehydrazine-1-carboxylate", "CC/C=N/NC(=O)OCC"},
        {"ethyl (Z)-2-butylidenehydrazine-1-carboxylate", "CCC/C=N\\NC(=O)OCC"},
        {"ethyl (E)-2-(4-fluoro-3-phenoxybenzylidene)hydrazine-1-carboxylate", "CCOC(=O)N/N=C/c1ccc(F)c(Oc2ccccc2)c1"},
        {"benzyl (E)-N-cyclohexyl-N'-methylcarbamimidothioate", "C/N=C(\\NC1CCCCC1)SCc1ccccc1"},
        {"ethyl methyl (R)-2-ethyl-2-phenylpropanedioate", "CCOC(=O)[C@](CC)(c1ccccc1)C(=O)OC"},
        {"ethyl (S)-3-((5-acetamido-2-methoxyphenyl)amino)butanoate", "CCOC(=O)C[C@H](C)Nc1cc(NC(C)=O)ccc1OC"},
        {"ethyl (3S)-3-((5-acetamido-2-methoxyphenyl)amino)butanoate", "CCOC(=O)C[C@H](C)Nc1cc(NC(C)=O)ccc1OC"},
        {"methyl-d3 (S)-2-(amino-d2)-3-phenylpropanoate", "[2H]N([2H])[C@@H](Cc1ccccc1)C(=O)OC([2H])([2H])[2H]"},
        {"methyl-d3 (S)-2-bromo-3-methylbutanoate", "[2H]C([2H])([2H])OC(=O)[C@@H](Br)C(C)C"},
        {"methyl-d3 (2S)-2-bromo-3-methylbutanoate", "[2H]C([2H])([2H])OC(=O)[C@@H](Br)C(C)C"},
        // A doubly bonded group takes one locant, so the descriptor's number is none of its:
        // the configuration had been lost ("(1R)" read as a second locant of "2-oxo").
        {"methyl (1R)-2-oxocyclohexane-1-carboxylate", "COC(=O)[C@@H]1CCCCC1=O"},
        {"ethyl (2Z)-2-(hydroxyimino)-3-oxobutanoate", "CCOC(=O)/C(=N\\O)C(C)=O"},
        {"methyl (4aR)-2-oxodecahydronaphthalene-1-carboxylate", "COC(=O)C1C(=O)CC[C@H]2CCCCC12"},
        // Unchanged: the descriptor in front of the whole name, and no descriptor at all.
        {"(E)-ethyl 2-propylidenehydrazine-1-carboxylate", "CC/C=N/NC(=O)OCC"},
        {"(S)-methyl-d3 2-(amino-d2)-3-phenylpropanoate", "[2H]N([2H])[C@@H](Cc1ccccc1)C(=O)OC([2H])([2H])[2H]"},
        {"methyl-d3 2-bromo-3-methylbutanoate", "[2H]C([2H])([2H])OC(=O)C(Br)C(C)C"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Double bonds that come from a ring system's alternating form state no configuration: in a ring
// large enough to have one, the drawing's geometry had given them E or Z that the name does not
// cite. Descriptors the name does cite still set theirs.
TEST_F(StereoWordsLateTest, KekuleDoubleBondsOfLargeRingsStateNoConfiguration)
{
    const Case cases[] = {
        {"6,7,8,10,11,18,19,20,22,23-decahydrodicyclohepta[e,n][1,10]dithia[4,7,13,16]tetraazacyclooctadecine",
         "C1=CC=C2NCCSCCN=C3C=CC=CC=C3NCCSCCN=C2C=C1"},
        {"benzo[12]annulene", "c1ccc2C=CC=CC=CC=CC=Cc2c1"},
        // Unchanged: a monocycle's double bonds, and an E or Z the name cites.
        {"cyclododecene", "C1=CCCCCCCCCCC1"},
        {"(E)-cyclododecene", "C1=C/CCCCCCCCCC/1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A located E or Z of an ylidene group names the group's own end, whose double bond forms once
// the group is attached; read as the first locant 1 of a double bond in the group, it had set the
// imine inside the group and left the ylidene bond open.
TEST_F(StereoWordsLateTest, AnYlideneGroupsLocatedDescriptorIsItsOwnEnds)
{
    const Case cases[] = {
        {"1-carbamothioyl-3-((1E)-(4-((Z)-(methylimino)methyl)phenyl)methylene)thiourea",
         "NC(=S)NC(=S)/N=C/c1ccc(/C=N\\C)cc1"},
        {"1-carbamothioyl-3-((1Z)-(4-((E)-(methylimino)methyl)phenyl)methylene)thiourea",
         "NC(=S)NC(=S)/N=C\\c1ccc(/C=N/C)cc1"},
        // A multiplied link's own locants still name the units' imines in turn.
        {"(1E,1'E)-(methylenebis(3,1-phenylene))bis(N-phenylmethanimine)",
         "c1ccccc1/N=C/c1cccc(Cc2cccc(/C=N/c3ccccc3)c2)c1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
