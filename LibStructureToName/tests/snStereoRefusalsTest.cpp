// Stereo descriptors on structures that are named without them: double bonds from a parent to
// its ylidene groups, double bonds inside compound prefixes written as text (ylideneamino,
// diazenyl), and oximes beside other stereo elements. Each name reads back to the molecule.

#include "snTestKit.h"

#include <string>

namespace {

class SNStereoRefusalsTest : public snkit::AssembledNames { };

TEST_F(SNStereoRefusalsTest, YlideneBondsAreCitedByTheirParent)
{
    // The ylidene group's own name cannot cite the bond to its parent, which holds the other
    // end: the parent cites it at its own atom's locant.
    const snkit::NameCase cases[] = {
        {"NC(=S)N/N=C/C=C\\c1ccccc1", "(<i>E</i>)-1-((<i>Z</i>)-3-phenylprop-2-en-1-ylidene)thiosemicarbazide"},
        {"C/C(=N/NC(=O)N)/C=C/C", "(<i>Z</i>)-1-((<i>E</i>)-pent-3-en-2-ylidene)semicarbazide"},
        {"CC1(C)[C@@H]2CC[C@H](/C=N\\NC(N)=S)[C@H]1C2",
         "(<i>Z</i>)-1-(((1<i>R</i>,2<i>S</i>,5<i>R</i>)-6,6-dimethylbicyclo[3.1.1]heptan-2-yl)methylene)"
         "thiosemicarbazide"},
        {"O=C1/C(=C/c2ccccc2)CCC/C1=C\\c1ccccc1", "(2<i>E</i>,6<i>E</i>)-2,6-dibenzylidenecyclohexan-1-one"},
        {"CC(=N\\c1ccccc1)/C(C)=N/c1ccccc1",
         "(2<i>E</i>,3<i>E</i>)-<i>N</i><sup>2</sup>,<i>N</i><sup>3</sup>-diphenylbutane-2,3-diimine"},
        {"OC[C@@H](O)[C@H](O)[C@H](O)C(/C=N\\Nc1ccccc1)=N\\Nc1ccccc1",
         "(2<i>R</i>,3<i>R</i>,4<i>R</i>,5<i>Z</i>,6<i>Z</i>)-5,6-bis(2-phenylhydrazinylidene)hexane-1,2,3,4-tetraol"},
        {"COC(=O)/C=C1\\CC[C@H](C)C1", "methyl (<i>S</i>,<i>E</i>)-2-(3-methylcyclopentylidene)ethanoate"},
    };
    Expect(cases);
    ExpectReadBack({"NC(=S)N/N=C/C=C\\c1ccccc1", "C/C(=N/NC(=O)N)/C=C/C", "CC1(C)[C@@H]2CC[C@H](/C=N\\NC(N)=S)[C@H]1C2",
                    "O=C1/C(=C/c2ccccc2)CCC/C1=C\\c1ccccc1", "CC(=N\\c1ccccc1)/C(C)=N/c1ccccc1",
                    "OC[C@@H](O)[C@H](O)[C@H](O)C(/C=N\\Nc1ccccc1)=N\\Nc1ccccc1", "COC(=O)/C=C1\\CC[C@H](C)C1"});
}

TEST_F(SNStereoRefusalsTest, AlikeHydrazoneEndsGiveZTheLowerLocant)
{
    // A carbonohydrazide's two ends alike but for their descriptors: however the molecule is
    // drawn, the Z end is 1.
    for (const char* smiles :
         {"C/C(=N/NC(=S)N/N=C(\\C)c1ccccc1)c1ccccc1", "N(=C(\\c1ccccc1)C)\\NC(=S)N/N=C(\\C)c1ccccc1",
          "S=C(N/N=C(\\c1ccccc1)C)N/N=C(/c1ccccc1)C"})
        EXPECT_EQ(Name(smiles), "(1<i>Z</i>,5<i>E</i>)-1,5-bis(1-phenylethylidene)thiocarbonohydrazide") << smiles;
    ExpectReadBack({"C/C(=N/NC(=S)N/N=C(\\C)c1ccccc1)c1ccccc1"});
}

TEST_F(SNStereoRefusalsTest, CompoundPrefixesCiteTheirOwnDoubleBond)
{
    // An ylideneamino or diazenyl prefix cites its C=N or N=N in front of its word, enclosed
    // with it, where the molecule has other stereo elements.
    const snkit::NameCase cases[] = {
        {"O=C(/C=C\\c1ccccc1)c1ccc(/N=C\\c2ccccc2)cc1",
         "(<i>Z</i>)-1-(4-((<i>Z</i>)-benzylideneamino)phenyl)-3-phenylprop-2-en-1-one"},
        {"C[C@H](O)c1ccc(/N=C/c2ccccc2)cc1", "(<i>S</i>,<i>E</i>)-1-(4-(benzylideneamino)phenyl)ethan-1-ol"},
        {"CC(C)=CCC/C(C)=C/C=N/NC(=N)NN(O)O",
         "1-(dihydroxyamino)-3-((<i>E</i>)-((<i>E</i>)-3,7-dimethylocta-2,6-dien-1-ylidene)amino)guanidine"},
        {"CN(C)c1ccc(/C=C\\N=N/c2ccc(Br)cc2)cc1",
         "4-((<i>Z</i>)-2-((<i>Z</i>)-(4-bromophenyl)diazenyl)ethenyl)-<i>N</i>,<i>N</i>-dimethylaniline"},
        {"CC(=O)C(/N=N\\c1ccccc1)=N/Nc1ccccc1",
         "(<i>Z</i>)-1-((<i>Z</i>)-phenyldiazenyl)-1-(2-phenylhydrazinylidene)propan-2-one"},
        // An azine's alike groups cite their own double bonds, its C=N bonds stand in front.
        {"C(=C\\c1ccccc1)\\C=N/N=C/C=C\\c1ccccc1",
         "(1<i>Z</i>,2<i>E</i>)-1,2-bis((<i>Z</i>)-3-phenylprop-2-en-1-ylidene)hydrazine"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(/C=C\\c1ccccc1)c1ccc(/N=C\\c2ccccc2)cc1", "C[C@H](O)c1ccc(/N=C/c2ccccc2)cc1",
                    "CC(C)=CCC/C(C)=C/C=N/NC(=N)NN(O)O", "CN(C)c1ccc(/C=C\\N=N/c2ccc(Br)cc2)cc1",
                    "CC(=O)C(/N=N\\c1ccccc1)=N/Nc1ccccc1", "C(=C\\c1ccccc1)\\C=N/N=C/C=C\\c1ccccc1"});
}

TEST_F(SNStereoRefusalsTest, OximesBesideOtherStereoElements)
{
    // The molecule's own descriptors at the carbonyl compound's locants, in one marker: centres
    // with locants where two or more could be, double bonds likewise.
    const snkit::NameCase cases[] = {
        {"C/C(=N/O)/C=C/C", "(2<i>Z</i>,3<i>E</i>)-pent-3-en-2-one oxime"},
        {"CC(/C=C\\c1ccccc1)=N/O", "(2<i>Z</i>,3<i>Z</i>)-4-phenylbut-3-en-2-one oxime"},
        {"CC1(C)[C@@H]2CC[C@@]1(C)/C(=N\\O)C2",
         "(1<i>R</i>,4<i>R</i>,<i>Z</i>)-1,7,7-trimethylbicyclo[2.2.1]heptan-2-one oxime"},
        {"CC1(C)[C@@H]2CC[C@@]1(C)C(=O)/C2=N/O",
         "(1<i>R</i>,4<i>S</i>,<i>E</i>)-1,7,7-trimethylbicyclo[2.2.1]heptane-2,3-dione 3-oxime"},
    };
    Expect(cases);
    ExpectReadBack({"C/C(=N/O)/C=C/C", "CC(/C=C\\c1ccccc1)=N/O", "CC1(C)[C@@H]2CC[C@@]1(C)/C(=N\\O)C2",
                    "CC1(C)[C@@H]2CC[C@@]1(C)C(=O)/C2=N/O"});
}

TEST_F(SNStereoRefusalsTest, SulfonicAcidsFromTheirCationCopy)
{
    // The ammonium copy ranks the ring's centres its own way: its descriptors are turned to the
    // acid's before it is named.
    const snkit::NameCase cases[] = {
        {"CC1(C)[C@H]2CC[C@]1(CS(=O)(=O)O)C(=O)C2",
         "((1<i>R</i>,4<i>S</i>)-7,7-dimethyl-2-oxobicyclo[2.2.1]heptan-1-yl)methanesulfonic acid"},
        {"C[C@]1(CS(=O)(=O)O)[C@H]2CC[C@]1(C)C(=O)[C@H]2Br",
         "((1<i>S</i>,3<i>S</i>,4<i>R</i>,7<i>S</i>)-3-bromo-1,7-dimethyl-2-oxobicyclo[2.2.1]heptan-7-yl)"
         "methanesulfonic acid"},
    };
    Expect(cases);
    ExpectReadBack({"CC1(C)[C@H]2CC[C@]1(CS(=O)(=O)O)C(=O)C2", "C[C@]1(CS(=O)(=O)O)[C@H]2CC[C@]1(C)C(=O)[C@H]2Br"});
}

TEST_F(SNStereoRefusalsTest, RingSulfonesFromTheirSulfideCopy)
{
    EXPECT_EQ(Name("O=S1(=O)c2ccccc2[C@H](Br)[C@@H]1Br"),
              "(2<i>S</i>,3<i>S</i>)-2,3-dibromo-2,3-dihydro-1-benzothiophene 1,1-dioxide");
    ExpectReadBack({"O=S1(=O)c2ccccc2[C@H](Br)[C@@H]1Br", "O=S1(=O)c2ccccc2[C@@H](Br)[C@@H]1Br"});
}

}  // namespace
