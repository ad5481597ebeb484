// Fusion names whose prefixes are fused onto a component further to the right than the next one,
// and ring words read as fusion prefixes only in their stated forms (the naphthyridines by their
// bracketed pair, the indacenes by their letters).
#include "NameToStruct.h"
#include "nomManager.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class FusionTargetsAndPrefixWordsTest : public nomkit::NameTest<nomManager> { };

// Two second-order components on one first-order benzo: the unprimed locants after the colon are
// benzo's, so the first prefix passes over its sibling, which carries no own locants.
TEST_F(FusionTargetsAndPrefixWordsTest, SiblingsOfOneOrderAreFusedOntoTheSameComponent)
{
    const Case cases[] = {
        {"6,12-dihydro-5H-azepino[2',3':5,6]cyclohepta[3,4]benzo[1,2-f]indole",
         "C1=CCc2c3c(c4cc5cc[nH]c5cc4c2C=C1)C=CC=CN3"},
        {"1,16-dihydroazepino[3',2':3,4]cyclohepta[5,6]benzo[1,2-f]quinoline",
         "C1=CCc2c3c(c4ccc5ncccc5c4c2C=C1)C=CC=CN3"},
        {"5,16-dihydroazepino[3',2':5,6]cyclohepta[3,4]benzo[1,2-c][1,6]naphthyridine",
         "C1=CCc2c3c(c4cnc5ccncc5c4c2C=C1)NC=CC=C3"},
        // A third-order benzo on the second-order thieno, itself beside cyclohepta on benzo.
        {"1,6-dihydrobenzo[4',5']thieno[2',3':5,6]cyclohepta[3,4]benzo[1,2-b]azepine",
         "C1=CCc2c3c(c4c(sc5ccccc54)c2C=C1)NC=CC=C3"},
        {"5,10-dihydrobenzo[4',5']thieno[2',3':3,4]cyclohepta[5,6]benzo[1,2-b]azepine",
         "C1=CCc2c(c3c(c4sc5ccccc5c24)C=CC=CN3)C=C1"},
        // The bracketed locants of the next component ("[1,3]dioxolo") are not the sibling's.
        {"8,11-dihydro-2H,7H-cyclohepta[3,4][1,3]dioxolo[4',5':5,6]benzo[1,2-d]thiazole",
         "C1=CCc2c3c(c4ncsc4c2CC1)OCO3"},
        // A sibling named by a heteroatom prefix and a ring stem keeps its heteroatom.
        {"13-fluoro-9H-oxazolo[5',4':3,4]oxepino[3',2':5,6]benzo[1,2-b]azepine", "Fc1ccc[nH]c2c3occccc3c3ncoc3c12"},
        // A chain of orders still goes to the next component each time.
        {"pyrido[1'',2'':1',2']imidazo[4',5':5,6]pyrazino[2,3-b]phenazine", "c1ccc2nc3cc4nc5c(nc6ccccn65)nc4cc3nc2c1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Heteroatom prefixes and counts of a component of the first stage stay with it.
TEST_F(FusionTargetsAndPrefixWordsTest, StatedHeteroatomsOfHigherOrderComponents)
{
    const Case cases[] = {
        {"10H-[1,4]diazepino[5',6':4,5]thieno[2,3-c]quinoline", "C1=NCC=Nc2c1sc1cnc3ccccc3c21"},
        // "oxepino" states no locants: the letter before it is thieno's.
        {"15H-cyclohepta[4,5]thieno[2,3-h]oxepino[3,2-f]cinnoline", "C1=CCc2c(sc3c4c(c5ccnnc5c23)C=CC=CO4)C=C1"},
        {"oxepino[2',3':4,5]thieno[2,3-c]quinoline", "c1ccc2c3C4=C(C=CC=CO4)Sc3cnc2c1"},
        // Two locants before a run of one heteroatom are the sibling's, not the run's.
        {"12H-cyclohepta[5,6]oxepino[4',5':3,4]naphtho[2,1-b]oxepine", "C1=CCc2c(ccc3c4ccccoc4c4ccoccc4c23)C=C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A peri-fused higher-order component leaves the locants 1 and 2 of the component it joins
// inside the system; that component is still fused onto the base by its descriptor.
TEST_F(FusionTargetsAndPrefixWordsTest, PeriFusedHigherOrderComponents)
{
    const Case cases[] = {
        {"1,2,3,6-tetrahydroindolizino[5',4',3':1,2,3]isoquino[5,4-gh]quinazoline",
         "C1=Cc2c3n4c(ccc4c4c2c(cc2cncnc24)C1)CCC3"},
        {"1,2,4,8,9,10-hexahydroquino[4',5':1,2,3]indolizino[7,6,5-de]quinazoline",
         "C1=Cc2c3c(c4cc5ncnc6c5c(n24)CCC6)CCN=C3C1"},
        {"1,5-dihydro-11H-isoindolo[7',1':1,2,3]indolizino[8,7,6-de][1,7]naphthyridine",
         "C1=Cc2c[nH]c3c2c(c2c4ccnc5c4c(cn32)CN=C5)C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A counted pair of second-order components beside a third sibling: the sibling cited in front
// passes over the pair, and each copy of the pair takes its own group after the semicolon.
TEST_F(FusionTargetsAndPrefixWordsTest, SiblingBesideACountedPairOfSecondOrderComponents)
{
    const Case cases[] = {
        {"2,6-dihydrofuro[2',3',4':4,5]bis(thiazolo)[4',5':2,3;5'',4'':6,7]naphtho[1,8-cd]pyridine",
         "c1nc2c(s1)c1c3c(CO1)c1c(ncs1)c1c3c2C=NC1"},
        {"8,9,10,11-tetrahydro-2H-cyclopenta[6,7]difuro[2',3',4':1,8;4'',3'',2'':4,5]naphtho[2,3-b]pyrazine",
         "c1cnc2c3c4c(c5c(c6c4c(c2n1)CO6)CCC5)CO3"},
        {"6,12-dihydrofuro[2',3':6,7]dithieno[4',3',2':3,4;4'',3'',2'':8,9]pyreno[2,1-d]oxazole",
         "c1cc2c3c4c(cc5c6ocnc6c6c7c(cc(c2o1)c4c75)SC6)SC3"},
        {"1,6,10,11-tetrahydrofuro[4',3',2':8,9]diimidazo[4',5':3,4;4'',5'':5,6]phenanthro[1,2-d]imidazole",
         "c1nc2c3cc4c5c(cc6nc[nH]c6c5c3c3[nH]cnc3c2[nH]1)CO4"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(FusionTargetsAndPrefixWordsTest, NaphthyridinesAndIndacenesAsFusionPrefixes)
{
    const Case cases[] = {
        {"[1,6]naphthyridino[3,4-h]quinazoline", "c1cc2ncc3ccc4cncnc4c3c2cn1"},
        {"[1,7]naphthyridino[3,4-f]quinazoline", "c1cc2c(cn1)ncc1c3cncnc3ccc21"},
        {"13H-[1,7]naphthyridino[4,3-a]carbazole", "c1ccc2c(c1)[nH]c1c2ccc2cnc3cnccc3c21"},
        {"12H-[1,6]naphthyridino[2,3-a]carbazole", "c1ccc2c(c1)[nH]c1c2ccc2cc3cnccc3nc21"},
        {"1,10-dihydro-as-indaceno[4,5-c][1,7]naphthyridine", "C1=Cc2c(c3c(c4c2cnc2cnccc24)CC=C3)C1"},
        // The pair of the prefix follows the locants of the one before it.
        {"4,5-dihydrocyclopenta[1,8][2,6]naphthyridino[4,3-g]quinazoline", "c1ncc2cc3c(cc2n1)nc1c2c(cncc23)CC1"},
    };
    Check(std::begin(cases), std::end(cases));
    // A phenanthroline prefix takes the pair in front for its nitrogens.
    EXPECT_EQ(Smiles("[3,7]phenanthrolino[8,9-a]thieno[3,2-c]phenazine"),
              Expected("c1ccc2nc3c(nc2c1)c1nc2ccc4cnccc4c2cc1c1ccsc13"));
    EXPECT_EQ(Smiles("3,4-dihydrobenzo[6,7][2,9]phenanthrolino[4,5-ab]phenazine"),
              Expected("C1=NCc2c3c4c(c5nc6ccccc6nc5cc4c4cccc1c24)C=NC3"));
    EXPECT_EQ(Smiles("phenanthrolino[8,9-a]thieno[3,2-c]phenazine")[0], '!');
    // Without its pair, or with a pair that is no naphthyridine, the word names no one isomer.
    EXPECT_EQ(Smiles("naphthyridino[3,4-h]quinazoline")[0], '!');
    EXPECT_EQ(Smiles("[1,4]naphthyridino[3,4-h]quinazoline")[0], '!');
}

// The retained polycyclic parents as prefixes, numbered as the parents themselves; the parents'
// own words with their endings read as before.
TEST_F(FusionTargetsAndPrefixWordsTest, RetainedPolycyclesAsFusionPrefixes)
{
    const Case cases[] = {
        {"1H-phenaleno[1,2-d]thiazole", "C1=Cc2cccc3cc4scnc4c(c23)C1"},
        {"5,6-dihydro-4H-phenaleno[2,1-d:4,5-d']bis(thiazole)", "c1nc2c(cc3c4c(c5scnc5cc42)CCC3)s1"},
        {"13H-quinazolino[8,7-a]carbazole", "c1ccc2c(c1)[nH]c1c2ccc2ccc3cncnc3c21"},
        {"quinoxalino[6,5-h]thiazolo[5,4-f]quinazoline", "c1cnc2c(ccc3c4ncsc4c4cncnc4c32)n1"},
        {"3-methylquinoxalino[5,6-g]quinazoline-11-carbonitrile", "Cc1cnc2c(ccc3cc4ncnc(C#N)c4cc32)n1"},
        {"1H-indazolo[7,6-g]pteridine", "c1ncc2nc3c(ccc4cn[nH]c43)nc2n1"},
        {"5,12-dihydrocarbazolo[3,2-b]carbazole", "c1ccc2c(c1)[nH]c1cc3cc4c(cc3cc12)[nH]c1ccccc14"},
        {"10,11-dihydroaceanthryleno[10,9-b]thiophene", "c1cc2c3c(c4c(ccc5ccsc54)cc3c1)CC2"},
        {"5,6-dihydro-4H-tetrapheno[11,10,9-de]quinoline", "c1ccc2c(c1)ccc1cc3cc4c5c(nccc5c3cc12)CCC4"},
        {"11H-benzo[7,8]tetrapheno[5,6-d]thiazole", "C1=Cc2cc3c4ccccc4c4ncsc4c3c3cccc(c23)C1"},
        {"tetraphenylmethane", "c1ccc(C(c2ccccc2)(c2ccccc2)c2ccccc2)cc1"},
        // A peri-fused higher-order component states no locant of the fusion atom between 6 and 7.
        {"2,3,4,5,6,10-hexahydro-1H-thieno[4',3',2':6,7]tetraceno[1,12-ef]indole",
         "C1=Cc2cc3c4cc5c(c6c4c(cc3c3csc(c23)C1)CCC6)CCN5"},
        {"tetracene-5,12-dione", "O=C1c2ccccc2C(=O)c2cc3ccccc3cc21"},
        {"acridin-9(10H)-one", "O=c1c2ccccc2[nH]c2ccccc12"},
        {"quinazolin-4(3H)-one", "O=c1[nH]cnc2ccccc12"},
        {"pyren-1-ol", "Oc1ccc2ccc3cccc4ccc1c2c34"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A peri descriptor of four locants leaves out the prefix's fusion atom between two of them;
// the walk past each cited atom goes on the way the locants run, also where the first and the
// last lie half the prefix's periphery apart either way round (pentalene's 2 and 5).
TEST_F(FusionTargetsAndPrefixWordsTest, FourLocantPeriDescriptors)
{
    const Case cases[] = {
        {"9,9a-dihydro-1H-pentaleno[2,1,6,5-defg]anthracene", "c1cc2c3c4c5c(cccc5cc3c1)CC4C2"},
        {"hexadecahydro-1H-pentaleno[2,1,6,5-defg]anthracene", "C1CC2CC3CCCC4CC5CC(C1)C2C5C34"},
        {"10H-naphtho[2,1,8,7-defg]tetracene", "C1=Cc2cc3cc4cccc5ccc6ccc(c2=CC1)c3c6c54"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
