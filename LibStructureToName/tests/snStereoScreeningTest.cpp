// Stereoisomers of screening compounds whose flat structures are named: each isomer takes the
// flat name with its descriptors. Hydrazones of hydrazides whose ylidene group cites double
// bonds of its own merge the C=N's descriptor into the group's marker, each at its locant; alike
// ylidene groups of several hydrazide groups cite their C=N in their own words. The oximes of a
// carbaldehyde, whose carbons have no locants, cite their letters alone where that tells the
// configuration. A ring carboxylate whose ring has stereo elements cites them in front of the
// ring's word, from the ring named as the substituent on its nitrogen; so does a ring carboxamide
// or carbothioamide, in front of the whole name. The descriptor of an interior atom, located by
// its superscript, counts as cited. A ring sulfur oxide beside another ring sulfur takes its
// descriptors from the sulfide copy, as the other ring oxides do. Where no road cites the C=N of
// an ylidene group on a hydrazide's or amide's nitrogen, the group's word does, at its ylidene
// atom. Beside oximes, a double bond to the parent's ylidene group takes its parent atom's locant,
// and elements further off the chain are cited by their words, from the copy named with them.
// Each table row is read back to the molecule.

#include "snTestKit.h"

namespace {

class SNStereoScreeningTest : public snkit::AssembledNames { };

TEST_F(SNStereoScreeningTest, YlideneGroupsMergeTheirCNDescriptorIntoTheirOwnMarker)
{
    const snkit::NameCase cases[] = {
        // The C=N at the ylidene atom's locant, the group's C=C at its own.
        {"CC1=NNC(=O)[C@H]1CCC(=O)N/N=C/C(Cl)=C/c1ccccc1",
         "(<i>S</i>)-<i>N</i>'-((1<i>E</i>,2<i>Z</i>)-2-chloro-3-phenylprop-2-en-1-ylidene)-3-(3-methyl-5-oxo-"
         "4,5-dihydro-1<i>H</i>-pyrazol-4-yl)propanohydrazide"},
        {"CC1=NNC(=O)[C@H]1CCC(=O)N/N=C\\C(Cl)=C\\c1ccccc1",
         "(<i>S</i>)-<i>N</i>'-((1<i>Z</i>,2<i>Z</i>)-2-chloro-3-phenylprop-2-en-1-ylidene)-3-(3-methyl-5-oxo-"
         "4,5-dihydro-1<i>H</i>-pyrazol-4-yl)propanohydrazide"},
        // An ylidene atom inside its chain: the C=N at 2, before the C=C at 3.
        {"CC[C@H](Nc1cccc2ccccc12)C(=O)N/N=C(C)/C=C\\c1ccccc1",
         "(<i>S</i>)-2-((naphthalen-1-yl)amino)-<i>N</i>'-((2<i>E</i>,3<i>Z</i>)-4-phenylbut-3-en-2-ylidene)"
         "butanohydrazide"},
        {"CC1=NNC(=O)[C@@H]1CCC(=O)N/N=C/C=C/c1ccco1",
         "(<i>R</i>)-<i>N</i>'-((1<i>E</i>,2<i>E</i>)-3-(furan-2-yl)prop-2-en-1-ylidene)-3-(3-methyl-5-oxo-"
         "4,5-dihydro-1<i>H</i>-pyrazol-4-yl)propanohydrazide"},
        // The group's only double bond beyond the C=N is its substituent's: the C=N stays in
        // front, the copy's only prefix taking the group's word.
        {"O=C(N/N=C\\c1ccc(OC/C=C/Cl)cc1)c1ccncc1",
         "(<i>Z</i>)-<i>N</i>'-((4-(((<i>E</i>)-3-chloroprop-2-en-1-yl)oxy)phenyl)methylene)pyridine-4-"
         "carbohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoScreeningTest, AlikeYlideneGroupsOfSeveralHydrazideGroupsCiteTheirCNInTheirWords)
{
    const snkit::NameCase cases[] = {
        {"O=C(N/N=C\\c1ccccc1)c1cccc(C(=O)N/N=C\\c2ccccc2)n1",
         "<i>N</i>'<sup>2</sup>,<i>N</i>'<sup>6</sup>-bis((<i>Z</i>)-benzylidene)pyridine-2,6-dicarbohydrazide"},
        {"C/C(=N\\NC(=O)C(=O)N/N=C(\\C)C1CC1)C1CC1",
         "<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>2</sup>-bis((<i>E</i>)-1-cyclopropylethylidene)ethanedihydrazide"},
        // Drawn flat the words are as before.
        {"O=C(NN=Cc1ccccc1)c1cccc(C(=O)NN=Cc2ccccc2)n1",
         "<i>N</i>'<sup>2</sup>,<i>N</i>'<sup>6</sup>-dibenzylidenepyridine-2,6-dicarbohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoScreeningTest, YlideneGroupsUnlikeByTheirCNAloneTakeAWordEachTheZAtTheLowerLocant)
{
    const snkit::NameCase cases[] = {
        {"O=C(N/N=C\\c1ccccc1)c1cccc(C(=O)N/N=C/c2ccccc2)n1",
         "<i>N</i>'<sup>2</sup>-((<i>Z</i>)-benzylidene)-<i>N</i>'<sup>6</sup>-((<i>E</i>)-benzylidene)pyridine-2,6-"
         "dicarbohydrazide"},
        {"C/C(=N/NC(=O)C(=O)N/N=C(\\C)C1CC1)C1CC1",
         "<i>N</i>'<sup>1</sup>-((<i>Z</i>)-1-cyclopropylethylidene)-<i>N</i>'<sup>2</sup>-((<i>E</i>)-1-"
         "cyclopropylethylidene)ethanedihydrazide"},
        {"O=C(N/N=C/c1ccccc1)CCC(=O)N/N=C\\c1ccccc1",
         "<i>N</i>'<sup>1</sup>-((<i>Z</i>)-benzylidene)-<i>N</i>'<sup>4</sup>-((<i>E</"
         "i>)-benzylidene)butanedihydrazide"},
    };
    ExpectNamesReadBack(cases);
    // Where the parent tells the two hydrazide groups apart, the copy's locants would not say
    // which group is which: the assembly, which numbers the parent, names them.
    ExpectReadBack({"O=C(N/N=C\\c1ccccc1)c1ccc(C)c(C(=O)N/N=C/c2ccccc2)n1"});
}

TEST_F(SNStereoScreeningTest, CarbaldehydeOximesCiteTheirLettersAloneWhereTheyTellTheConfiguration)
{
    const snkit::NameCase cases[] = {
        {"Cc1cc(/C=N/O)c(O)c(/C=N/O)c1", "(<i>E</i>,<i>E</i>)-2-hydroxy-5-methylbenzene-1,3-dicarbaldehyde dioxime"},
        {"Cc1cc(/C=N\\O)c(O)c(/C=N\\O)c1", "(<i>Z</i>,<i>Z</i>)-2-hydroxy-5-methylbenzene-1,3-dicarbaldehyde dioxime"},
        // Unlike letters on oxime carbons the parent cannot tell apart.
        {"Cc1cc(/C=N\\O)c(O)c(/C=N/O)c1", "(<i>E</i>,<i>Z</i>)-2-hydroxy-5-methylbenzene-1,3-dicarbaldehyde dioxime"},
        {"c1cc(/C=N/O)ccc1/C=N\\O", "(<i>E</i>,<i>Z</i>)-benzene-1,4-dicarbaldehyde dioxime"},
        // Centres left open beside them take no letter.
        {"O=C(c1ccc(/C=N/O)cc1)C(O)c1ccc(/C=N/O)cc1",
         "(<i>E</i>,<i>E</i>)-4,4'-(1-hydroxy-2-oxoethane-1,2-diyl)dibenzaldehyde dioxime"},
        {"O/N=C/c1ccc(C2OC(c3ccc(/C=N/O)cc3)C(O)C2O)cc1",
         "(<i>E</i>,<i>E</i>)-4,4'-(3,4-dihydroxyoxolane-2,5-diyl)dibenzaldehyde dioxime"},
    };
    ExpectNamesReadBack(cases);
    // Unlike letters on carbons the parent tells apart, or beside another double bond, would need
    // locants the oxime carbons do not have.
    for (const char* smiles : {"Cc1ccc(/C=N/O)cc1/C=N\\O", "C/C=C/c1cc(/C=N/O)cc(/C=N/O)c1"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNStereoScreeningTest, RingCarboxylatesCiteTheRingsDescriptorsInFrontOfItsWord)
{
    const snkit::NameCase cases[] = {
        {"CCOC(=O)N1C=C[C@]2(C)C=C[C@H](C)C(=O)N12",
         "ethyl (3a<i>S</i>,6<i>S</i>)-3a,6-dimethyl-7-oxo-1,3a,6,7-tetrahydropyrazolo[1,5-<i>a</i>]pyridine-1-"
         "carboxylate"},
        {"CCOC(=O)N1C=C[C@]2(C)C=C[C@@H](C)C(=O)N12",
         "ethyl (3a<i>S</i>,6<i>R</i>)-3a,6-dimethyl-7-oxo-1,3a,6,7-tetrahydropyrazolo[1,5-<i>a</i>]pyridine-1-"
         "carboxylate"},
        {"CCOC(=O)N1N=C(C(F)(F)F)[C@H]2CCCCC[C@@]21O",
         "ethyl (3a<i>R</i>,8a<i>R</i>)-8a-hydroxy-3-(trifluoromethyl)-1,3a,4,5,6,7,8,8a-octahydrocyclohepta[<i>c</i>]"
         "pyrazole-1-carboxylate"},
        // Drawn flat, as before.
        {"CCOC(=O)N1C=CC2(C)C=CC(C)C(=O)N12",
         "ethyl 3a,6-dimethyl-7-oxo-1,3a,6,7-tetrahydropyrazolo[1,5-<i>a</i>]pyridine-1-carboxylate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoScreeningTest, RingCarbothioamidesCiteTheRingsDescriptorsInFront)
{
    const snkit::NameCase cases[] = {
        {"COc1ccc(OC)c(NC(=S)N2C[C@H]3C[C@H](C2)c2cccc(=O)n2C3)c1",
         "(1<i>R</i>,5<i>S</i>)-<i>N</i>-(2,5-dimethoxyphenyl)-8-oxo-1,3,4,5,6,8-hexahydro-2<i>H</i>-1,5-"
         "methanopyrido[1,2-<i>a</i>][1,5]diazocine-3-carbothioamide"},
        {"COc1ccc(OC)c(NC(=S)N2C[C@@H]3C[C@@H](C2)c2cccc(=O)n2C3)c1",
         "(1<i>S</i>,5<i>R</i>)-<i>N</i>-(2,5-dimethoxyphenyl)-8-oxo-1,3,4,5,6,8-hexahydro-2<i>H</i>-1,5-"
         "methanopyrido[1,2-<i>a</i>][1,5]diazocine-3-carbothioamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoScreeningTest, InteriorAtomsDescriptorsWithSuperscriptLocantsCount)
{
    const snkit::NameCase cases[] = {
        {"COc1cccc2c1N[C@@H]1C(C)(C)C=C3C(C)(C)CC[C@H]2[C@]31C",
         "(3a<sup>1</sup><i>R</i>,5a<i>R</i>,10b<i>S</i>)-7-methoxy-3,3,3a<sup>1</sup>,5,5-pentamethyl-1,2,3,3a<sup>1</"
         "sup>,"
         "5,5a,6,10b-octahydrocyclopenta[<i>gh</i>]phenanthridine"},
        {"COc1cccc2c1N[C@H]1C(C)(C)C=C3C(C)(C)CC[C@H]2[C@]31C",
         "(3a<sup>1</sup><i>R</i>,5a<i>S</i>,10b<i>S</i>)-7-methoxy-3,3,3a<sup>1</sup>,5,5-pentamethyl-1,2,3,3a<sup>1</"
         "sup>,"
         "5,5a,6,10b-octahydrocyclopenta[<i>gh</i>]phenanthridine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoScreeningTest, RingSulfurOxidesBesideAnotherRingSulfurKeepTheirDescriptors)
{
    const snkit::NameCase cases[] = {
        {"NC1=N[C@H]2CS(=O)(=O)C[C@H]2S1",
         "(3a<i>S</i>,6a<i>S</i>)-3a,4,6,6a-tetrahydrothieno[3,4-<i>d</i>]thiazol-2-amine 5,5-dioxide"},
        {"NC1=N[C@@H]2CS(=O)(=O)C[C@H]2S1",
         "(3a<i>R</i>,6a<i>S</i>)-3a,4,6,6a-tetrahydrothieno[3,4-<i>d</i>]thiazol-2-amine 5,5-dioxide"},
        {"C[C@@H]1CSC[C@H](C)S1(=O)=O", "(2<i>R</i>,6<i>S</i>)-2,6-dimethyl-1,4-dithiane 1,1-dioxide"},
        {"O=S1(=O)C[C@@H]2SCC[C@@H]2C1", "(3a<i>R</i>,6a<i>R</i>)-hexahydrothieno[3,4-<i>b</i>]thiophene 5,5-dioxide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoScreeningTest, AnYlideneGroupCitesItsCNWhereNoOtherWordDoes)
{
    const snkit::NameCase cases[] = {
        {"O=C(N/N=C1\\C[C@H]2C=CC[C@H]12)c1cccs1",
         "<i>N</i>'-((1<i>S</i>,5<i>S</i>,6<i>E</i>)-bicyclo[3.2.0]hept-2-en-6-ylidene)thiophene-2-carbohydrazide"},
        {"O=C(N/N=C1/C[C@@H]2C=CC[C@H]12)c1cccs1",
         "<i>N</i>'-((1<i>R</i>,5<i>S</i>,6<i>Z</i>)-bicyclo[3.2.0]hept-2-en-6-ylidene)thiophene-2-carbohydrazide"},
        // So does an N-(aminomethylidene) group of an amide, beside the acid's own C=C.
        {"CN(C)/C=N/C(=O)/C(C#N)=C1\\CCc2ccccc2N1",
         "(<i>E</i>)-2-cyano-<i>N</i>-((<i>E</i>)-(dimethylamino)methylene)-2-(1,2,3,4-tetrahydroquinolin-2-ylidene)"
         "ethanamide"},
        // A hydrazone the hydrazide road names cites its C=N in the ylidene's word where the copy
        // cites a marker in front: two markers in a row are no form a reader expects.
        {"O=C(N/N=C/c1c[nH]c2ccccc12)[C@H]1C[C@H]1c1ccccc1",
         "(1<i>S</i>,2<i>R</i>)-<i>N</i>'-((<i>E</i>)-(1<i>H</i>-indol-3-yl)methylene)-2-phenylcyclopropane-1-"
         "carbohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoScreeningTest, OximesBesideYlideneGroupsCiteTheirBondsAtTheParentsAtomAndInTheirWords)
{
    const snkit::NameCase cases[] = {
        {"CC(=N/N=C/c1ccccc1O)/C(C)=N/O",
         "(2<i>E</i>,3<i>Z</i>)-3-((<i>E</i>)-2-((2-hydroxyphenyl)methylene)hydrazinylidene)butan-2-one oxime"},
        {"CC(=N/O)/C(C)=N\\N=C\\c1ccccc1O",
         "(2<i>Z</i>,3<i>Z</i>)-3-((<i>E</i>)-2-((2-hydroxyphenyl)methylene)hydrazinylidene)butan-2-one oxime"},
        {"o1c(/C=C/2\\CCC\\C2=N/O)ccc1", "(1<i>E</i>,2<i>E</i>)-2-((furan-2-yl)methylene)cyclopentan-1-one oxime"},
        // A lone element off the chain keeps the one marker in front.
        {"O/N=C(\\c1ccccc1)[C@H]1CC2CCC1CC2", "(<i>S</i>,<i>Z</i>)-(bicyclo[2.2.2]octan-2-yl)(phenyl)methanone oxime"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
