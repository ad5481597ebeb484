// Stereo units of drug-like molecules that the flat structure names: each is cited in the word
// that holds it, and the name reads back to the same isomer.

#include "snTestKit.h"

#include <string>

namespace {

class SNDrugStereoTest : public snkit::AssembledNames { };

// The C=N from a hydrazinyl or hydrazinylidene group's far nitrogen to an ylidene group is that
// group's word's descriptor; the parent cites its own C=N to the group, and a centre of its own.
TEST_F(SNDrugStereoTest, HydrazoneDoubleBondsInAHydrazinylWord)
{
    const snkit::NameCase cases[] = {
        {"CC/C=N/N=C(/C)C(=O)O", "(<i>Z</i>)-2-((<i>E</i>)-2-propylidenehydrazinylidene)propanoic acid"},
        // The other C=N drawn without configuration: only the far one is cited.
        {"CC/C=N/N=C(C)C(=O)O", "2-((<i>E</i>)-2-propylidenehydrazinylidene)propanoic acid"},
        {"O=C1CS/C(=N/N=C\\c2cccnc2)N1c1ccccc1",
         "(<i>E</i>)-3-phenyl-2-((<i>Z</i>)-2-((pyridin-3-yl)methylene)hydrazinylidene)thiazolidin-4-one"},
        {"C=CC[C@H]1S/C(=N/N=C\\c2ccc(Cl)cc2)NC1=O",
         "(<i>R</i>,<i>E</i>)-2-((<i>Z</"
         "i>)-2-(4-chlorobenzylidene)hydrazinylidene)-5-(prop-2-en-1-yl)thiazolidin-4-one"},
        {"O=C(O)C[C@H]1S/C(=N\\N=C\\c2ccccc2F)NC1=O",
         "2-((<i>R</i>,<i>Z</i>)-2-((<i>E</i>)-2-(2-fluorobenzylidene)hydrazinylidene)-4-oxothiazolidin-5-yl)ethanoic "
         "acid"},
        // A hydrazinyl group whose ylidene group has a double bond of its own.
        {"CCOC(=O)Cc1csc(N/N=C\\C=C\\c2ccccc2)n1",
         "ethyl 2-(2-((<i>Z</i>)-2-((<i>E</i>)-3-phenylprop-2-en-1-ylidene)hydrazinyl)thiazol-4-yl)ethanoate"},
        // An azine named as a hydrazinylidene group on a methylidene carbon.
        {"N#CCOc1ccccc1/C=N\\N=C\\c1ccccc1OCC#N",
         "2-(2-((<i>Z</i>)-((<i>E</i>)-2-(2-(cyanomethoxy)benzylidene)hydrazinylidene)methyl)phenoxy)ethanenitrile"},
    };
    ExpectNamesReadBack(cases);
}

// Centres and double bonds in the groups of a hydrazine, an azine or a diazene: each group cites
// its own in its word, at its locants where the group holds another possible centre.
TEST_F(SNDrugStereoTest, HydrazineAndDiazeneGroupsCiteTheirOwnDescriptors)
{
    const snkit::NameCase cases[] = {
        {"NNc1ccc(C2OCCC[C@@H]2Br)cc1", "(4-((3<i>S</i>)-3-bromooxan-2-yl)phenyl)hydrazine"},
        {"C[C@@H]1CCCC(c2cc(I)ccc2NN)C1c1cc(I)ccc1NN",
         "1,1'-(((3<i>R</i>)-3-methylcyclohexane-1,2-diyl)bis(4-iodo-2,1-phenylene))dihydrazine"},
        {"C(=N\\N=C/c1ccc(C2OCO[C@H]3COCO[C@@H]23)cc1)\\c1ccc(C2OCOC3COCO[C@H]32)cc1",
         "1-((1<i>Z</i>)-(4-((4a<i>S</i>)-tetrahydro-2<i>H</i>,6<i>H</i>-[1,3]dioxino[5,4-<i>d</i>][1,3]dioxin-4-yl)"
         "phenyl)methylene)-2-((<i>Z</i>)-(4-((4a<i>S</i>,8a<i>S</i>)-tetrahydro-2<i>H</i>,6<i>H</i>-[1,3]dioxino["
         "5,4-<i>d</i>][1,3]dioxin-4-yl)phenyl)methylene)hydrazine"},
        // A diazene's group with a double bond of its own cites it in its word; the N=N stands
        // in front.
        {"Brc1ccc(/N=N/C=C\\c2ccc(C3CCOCC3)cc2)cc1",
         "(<i>E</i>)-(4-bromophenyl)((<i>Z</i>)-2-(4-(oxan-4-yl)phenyl)ethenyl)diazene"},
        {"Brc1ccc(/N=N\\C=C/c2ccccc2)cc1", "(<i>Z</i>)-(4-bromophenyl)((<i>Z</i>)-2-phenylethenyl)diazene"},
        // So it does beside centres of the groups.
        {"Brc1ccc(/N=N/C=C/c2ccc(C3OCCC[C@@H]3Br)cc2)cc1",
         "(<i>E</i>)-((<i>E</i>)-2-(4-((3<i>S</i>)-3-bromooxan-2-yl)phenyl)ethenyl)(4-bromophenyl)diazene"},
    };
    ExpectNamesReadBack(cases);
}

// Ester groups of a phosphorus acid that hold groups the acid outranks only by their kind of
// name (a triazenyl, a sulfonyl) cite their own descriptors in their words.
TEST_F(SNDrugStereoTest, PhosphorusEsterGroupsCiteTheirOwnDescriptors)
{
    const snkit::NameCase cases[] = {
        {"CCP(=O)(Oc1ccc(/N=N/N(C)C)cc1)Oc1ccc(/N=N/N(C)C)cc1",
         "bis(4-((<i>E</i>)-3,3-dimethyltriaz-1-en-1-yl)phenyl) ethylphosphonate"},
        {"CCP(=O)(OC[C@H](Br)CS(=O)(=O)c1ccccc1)OC[C@H](Br)CS(=O)(=O)c1ccccc1",
         "bis((<i>S</i>)-3-(benzenesulfonyl)-2-bromopropyl) ethylphosphonate"},
    };
    ExpectNamesReadBack(cases);
}

// An amidine with groups on both nitrogens, or an amidrazone, beside centres or double bonds of
// those groups: the groups cite theirs in their words, the C=N's letter stands in front.
TEST_F(SNDrugStereoTest, AnNGroupedAmidinesGroupsCiteTheirOwnDescriptors)
{
    const snkit::NameCase cases[] = {
        {"O[C@@H]1[C@H](O)[C@@H](O)C(N/C(=N/c2ccnc3cc(Cl)ccc23)c2ccc(Cl)cc2)O[C@@H]1O",
         "(<i>E</i>)-4-chloro-<i>N</i>'-(7-chloroquinolin-4-yl)-<i>N</i>-((3<i>R</i>,4<i>R</i>,5<i>R</i>,6<i>S</i>)-"
         "3,4,5,6-tetrahydroxyoxan-2-yl)benzene-1-carboximidamide"},
        {"O=[N+]([O-])/C=C/c1ccc(N/C(=N\\c2ccnc3cc(Cl)ccc23)c2ccc(Cl)cc2)cc1",
         "(<i>Z</i>)-4-chloro-<i>N</i>'-(7-chloroquinolin-4-yl)-<i>N</i>-(4-((<i>E</i>)-2-nitroethenyl)phenyl)"
         "benzene-1-carboximidamide"},
        // An amidrazone likewise.
        {"C/C(=N\\Nc1nc2ccccc2s1)NC1OCCC[C@@H]1Br",
         "(<i>E</i>)-<i>N</i>'-(1,3-benzothiazol-2-yl)-<i>N</i>-((3<i>S</i>)-3-bromooxan-2-yl)ethanehydrazonamide"},
    };
    ExpectNamesReadBack(cases);
}

// An ylidene group whose chain double bond ties at its open atom until the group is attached
// ("2-methylbut-2-en-1-ylidene"): its descriptor is that bond's, not the C=N's, also where the
// two descriptors differ.
TEST_F(SNDrugStereoTest, AnYlideneGroupsOwnDescriptorStaysOnItsChainBond)
{
    const snkit::NameCase cases[] = {
        {"C/C=C(C)/C=N\\NC(=O)c1ccccc1", "(<i>Z</i>)-<i>N</i>'-((<i>E</i>)-2-methylbut-2-en-1-ylidene)benzohydrazide"},
        {"C/C=C(C)\\C=N\\NC(=O)c1ccccc1", "(<i>E</i>)-<i>N</i>'-((<i>Z</i>)-2-methylbut-2-en-1-ylidene)benzohydrazide"},
        {"CC(/C=N\\Nc1ccccn1)=C\\c1ccccc1",
         "2-((<i>Z</i>)-2-((<i>E</i>)-2-methyl-3-phenylprop-2-en-1-ylidene)hydrazinyl)pyridine"},
    };
    ExpectNamesReadBack(cases);
}

// An acyl hydrazone whose acid cites its own double bond in front: the C=N goes into the N'
// group's word. Two such C=N bonds, or a group with its own chain descriptors, stay refused.
TEST_F(SNDrugStereoTest, AnAcylHydrazonesCNBesideTheAcidsOwnDescriptor)
{
    const snkit::NameCase cases[] = {
        {"O=C(/C=C\\c1ccccc1)N/N=C\\c1c[nH]c2ccccc12",
         "(<i>Z</i>)-<i>N</i>'-((<i>Z</i>)-(1<i>H</i>-indol-3-yl)methylene)-3-phenylprop-2-enohydrazide"},
        {"O=C(/C=C/c1ccccc1)N/N=C/c1c[nH]c2ccccc12",
         "(<i>E</i>)-<i>N</i>'-((<i>E</i>)-(1<i>H</i>-indol-3-yl)methylene)-3-phenylprop-2-enohydrazide"},
    };
    ExpectNamesReadBack(cases);
    // Groups that differ by their C=N alone on hydrazide groups the parent tells apart: the
    // assembly, which numbers the parent, names them as it does drawn flat.
    const snkit::NameCase apart[] = {
        {"O=C(N/N=C\\c1ccccc1)c1ccc(C)c(C(=O)N/N=C/c2ccccc2)n1",
         "<i>N</i>'<sup>2</sup>-((<i>E</i>)-benzylidene)-<i>N</i>'<sup>6</sup>-((<i>Z</i>)-benzylidene)-3-"
         "methylpyridine-2,6-dicarbohydrazide"},
    };
    ExpectNamesReadBack(apart);
}

// A benzyl or benzylidene word would cite its aryl's groups' descriptors a second time, with or
// without locants in their markers: such an aryl keeps its systematic name with "methyl".
TEST_F(SNDrugStereoTest, AnArylWithLocatedDescriptorsIsNoBenzyl)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)NCc1cccc(O[C@@H]2C[C@H](C)CC[C@H]2C(C)C)c1",
         "<i>N</i>-((3-(((1<i>R</i>,2<i>S</i>,5<i>R</i>)-2-isopropyl-5-methylcyclohexyl)oxy)phenyl)methyl)acetamide"},
        {"C[C@@H]1O[C@H](Oc2ccc(/C=N/NC(N)=O)cc2)[C@H](O)[C@H](O)[C@H]1O",
         "(<i>E</i>)-1-((4-(((2<i>R</i>,3<i>R</i>,4<i>R</i>,5<i>R</i>,6<i>S</"
         "i>)-3,4,5-trihydroxy-6-methyloxan-2-yl)oxy)"
         "phenyl)methylene)semicarbazide"},
        {"C[C@@H]1CCC[C@H]1Sc1ccc(/C=N/Nc2ccccn2)cc1",
         "2-((<i>E</i>)-2-((4-(((1<i>R</i>,2<i>R</"
         "i>)-2-methylcyclopentyl)sulfanyl)phenyl)methylene)hydrazinyl)pyridine"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// A diacylhydrazine's centres beside others: the hydrazide's own in front of the whole name, the
// N'-acyl group's in its word; the ring block the hydrazide's word is matched against is named flat.
TEST_F(SNDrugStereoTest, DiacylHydrazineCentresOnBothHalves)
{
    const snkit::NameCase cases[] = {
        {"O=C(NNC(=O)[C@H]1CCCCN1)[C@H]1CCCCN1",
         "(<i>R</i>)-<i>N</i>'-((<i>R</i>)-piperidine-2-carbonyl)piperidine-2-carbohydrazide"},
        // A lone centre of the hydrazide's half stands in front of the whole name, as everywhere.
        {"Clc1ccc(C(=O)NNC(=O)[C@@H]2CCOC2)cc1", "(<i>R</i>)-<i>N</i>'-(4-chlorobenzoyl)oxolane-3-carbohydrazide"},
        {"O=C(NNC(=O)[C@@H](C)O)c1ccncc1", "<i>N</i>'-((<i>R</i>)-2-hydroxypropanoyl)pyridine-4-carbohydrazide"},
        {"N[C@H]1C[C@H]2NCN[C@H](C(=O)NNC(=O)[C@H]3CCCCN3)[C@@H]2CN1",
         "(4<i>S</i>,4a<i>R</i>,7<i>R</i>,8a<i>R</i>)-7-amino-<i>N</i>'-((<i>R</i>)-piperidine-2-carbonyl)"
         "decahydropyrido[4,3-<i>d</i>]pyrimidine-4-carbohydrazide"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// A stereo element no word can cite is refused with what stopped it, not a catch-all text.
TEST_F(SNDrugStereoTest, AnUncitedStereoElementSaysWhatStoppedIt)
{
    // The oximes of a dicarbaldehyde: its oxime carbons have no locants for their descriptors,
    // and the parent tells them apart.
    EXPECT_EQ(Name("Cc1ccc(/C=N/O)cc1/C=N\\O"),
              snkit::Failure("This structure cannot be named yet: an oxime's E or Z without a locant to cite it at"));
}

// A urea on a ring nitrogen whose ring holds two or more centres: the ring amine's copy keeps
// them, and their marker stands in front of the carboxamide's name.
TEST_F(SNDrugStereoTest, RingCarboxamidesCiteTheRingsCentresInFront)
{
    const snkit::NameCase cases[] = {
        {"C[C@@H]1CN(C(=O)Nc2ccc(Cl)cc2)C[C@H](C)O1",
         "(2<i>R</i>,6<i>S</i>)-<i>N</i>-(4-chlorophenyl)-2,6-dimethylmorpholine-4-carboxamide"},
        {"C[C@@H]1CN(C(=O)NC)C[C@@H](C)O1", "(2<i>R</i>,6<i>R</i>)-<i>N</i>,2,6-trimethylmorpholine-4-carboxamide"},
        {"C[C@@H]1CCN(C(=O)NC)C[C@@H]1C", "(3<i>R</i>,4<i>R</i>)-<i>N</i>,3,4-trimethylpiperidine-1-carboxamide"},
        // One centre set and one drawn without configuration: the set one with its locant.
        {"C[C@@H]1CN(C(=O)Nc2ccc(Cl)cc2)CC(C)O1",
         "(2<i>R</i>)-<i>N</i>-(4-chlorophenyl)-2,6-dimethylmorpholine-4-carboxamide"},
        // A lone centre keeps its marker without locant.
        {"C[C@@H]1CN(C(=O)Nc2ccc(Cl)cc2)CCO1", "(<i>R</i>)-<i>N</i>-(4-chlorophenyl)-2-methylmorpholine-4-carboxamide"},
    };
    ExpectNamesReadBack(cases);
}

// A carbazate's hydrazone: the hydrazine cites its C=N to the ylidene group in front of its
// word where the group or another part of the molecule has stereo elements of its own.
TEST_F(SNDrugStereoTest, CarbazateHydrazonesCiteTheirCNBeforeTheHydrazine)
{
    const snkit::NameCase cases[] = {
        {"CCOC(=O)N/N=C\\C=C\\c1ccco1",
         "ethyl (<i>Z</i>)-2-((<i>E</i>)-3-(furan-2-yl)prop-2-en-1-ylidene)hydrazine-1-carboxylate"},
        {"COC(=O)N/N=C1/C[C@@H]2CC[C@@]1(C)C2(C)C",
         "methyl (<i>Z</i>)-2-((1<i>S</i>,4<i>S</i>)-1,7,7-trimethylbicyclo[2.2.1]heptan-2-ylidene)hydrazine-1-"
         "carboxylate"},
        // A lone C=N's marker stands after the ester's word, as the others do.
        {"CCOC(=O)N/N=C\\CC", "ethyl (<i>Z</i>)-2-propylidenehydrazine-1-carboxylate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
