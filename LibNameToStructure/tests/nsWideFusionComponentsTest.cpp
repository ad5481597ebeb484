// Fusion components that the namer writes for screening-set structures: seven-rings whose
// heteroatoms are all stated in front of the bare stem ("[1,3,4]thiadiazepino").
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

class WideFusionComponentsTest : public nomkit::NameTest<NameToStruct> { };

// "thiazepino" had been read as "thi" + the whole word "azepino", whose nitrogen stood at 1 where
// the locants put the sulfur ("[1,4]thiazepino" failed bare, "[1,3,4]thiadiazepino" as a
// replacement prefix that could not be detached). The plain "azepino" keeps its nitrogen at 1.
TEST_F(WideFusionComponentsTest, HeteroatomsStatedBeforeTheSevenRingPrefix)
{
    const Case cases[] = {
        {"[1,4]thiazepino[2,3-b]quinoline", "c1ccc2nc3SC=CC=Nc3cc2c1"},
        {"[1,4]oxazepino[2,3-b]quinoline", "c1ccc2nc3OC=CC=Nc3cc2c1"},
        {"[1,3,4]thiadiazepino[7,6-b]quinoline", "c1ccc2nc3SC=NN=Cc3cc2c1"},
        {"azepino[2,3-b]quinoline", "c1ccc2cc3C=CC=CNc3nc2c1"},
        {"pyrido[2,3-b][1,4]thiazepine", "c1cnc2SC=CC=Nc2c1"},
        {"5H-dibenzo[b,e][1,4]diazepine", "c1ccc2c(c1)Nc1ccccc1C=N2"},
        // Three components: the triazole is fused onto the thiadiazepine prefix first.
        {"[1,2,4]triazolo[3',4':2,3][1,3,4]thiadiazepino[7,6-b]quinoline", "c1ccc2nc3Sc4nncn4N=Cc3cc2c1"},
        {"11-methyl-[1,2,4]triazolo[3',4':2,3][1,3,4]thiadiazepino[7,6-b]quinoline", "Cc1cccc2cc3C=Nn4cnnc4Sc3nc12"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A bridge of three ends: its ends on the stem's own numbers in brackets, the parent's atoms
// before it in the same order, its atoms numbered on from the end at the highest-numbered
// bridgehead that holds an end of the chain (8 is the middle carbon here). Locants that do not
// match its ends are refused.
TEST_F(WideFusionComponentsTest, PolyvalentBridgesAcrossAFusedSystem)
{
    const Case cases[] = {
        {"octahydro-2,4,1-(epipropane[1,1,3]triyl)pentalene", "C1CC2C3C4C(CC3)C1C2C4"},
        {"octahydro-2,4,1-(epipropane[1,1,3]triyl)pentalene-5,8-diol", "OC1CC2C3CC(O)C4C3CC2C14"},
        {"(1S,2R,3aR,4S,5S,6aR,7R,8R)-octahydro-2,4,1-(epipropane[1,1,3]triyl)pentalene-5,8-diol",
         "O[C@@H]1C[C@H]2[C@H]3C[C@H](O)[C@H]4[C@@H]3C[C@H]2[C@H]41"},
        {"(1R,2S,3aS,4S,5R,6aS,7S,8R)-octahydro-2,4,1-(epipropane[1,1,3]triyl)pentalene-5,8-diol",
         "O[C@@H]1C[C@@H]2[C@@H]3C[C@@H](O)[C@H]4[C@H]3C[C@@H]2[C@@H]41"},
        {"octahydro-2,4,1-(epibutane[1,1,4]triyl)pentalene-9-ol", "OC1CC2C3CCC4C(C1)C2CC34"},
        // An inner atom of the chain on a bridgehead: the numbering enters at the highest
        // bridgehead holding an end, so 9 is the end at 3 (not the end at 2) and 10 the inner
        // atom at 6.
        {"3,6,2-(epibutane[1,2,4]triyl)naphthalene", "c1cc2cc3c4cc2cc1C(CC3)C4"},
        {"3,6,2-(epibutane[1,2,4]triyl)naphthalen-9-ol", "OC1c2cc3cc4ccc3cc2CCC41"},
        {"3,6,2-(epibutane[1,2,4]triyl)naphthalen-10-ol", "OC12CCc3cc4ccc1cc4cc3C2"},
        {"3,5,1-(epibutane[1,2,4]triyl)naphthalene", "c1cc2c3cc4cc(c3c1)CCC2C4"},
        {"decahydro-3,5,1-(epibutane[1,2,4]triyl)naphthalene", "C1CC2C3CCC4CC(C3)CC2C4C1"},
        {"2,6,3-(epipropane[1,2,3]triyl)naphthalene", "c1cc2cc3c4cc2cc1C(C3)C4"},
        {"dodecahydro-1H-1,8a,3-(epipentane[1,3,5]triyl)anthracene", "C1CCC23CC4C5CCC2CCC(C5)CC4CC3C1"},
        {"octahydro-1H-1,4,2-(epiethane[1,1,2]triyl)indene", "C1CC2C3CC4CC2C4C3C1"},
        // One carbon names no ends: all three are on it.
        {"2,3,6-(epimethanetriyl)naphthalene", "c1cc2cc3c4cc2cc1C34"},
        {"dodecahydro-2,5,9-(epimethanetriyl)benzo[8]annulene", "C1CC2CC3CC4CCC3C(C1)C24"},
        // Azulene, stored in one Kekule form, takes aromatic bonds first as for a bivalent bridge.
        {"decahydro-4,1,7-(epipropane[1,2,3]triyl)azulene", "C1CC2CC3CC1CC1C2CCC31"},
    };
    Check(std::begin(cases), std::end(cases));
    const struct {
        const char* name;
        const char* message;
    } refused[] = {
        {"octahydro-2,4-(epipropane[1,1,3]triyl)pentalene", "Could not identify bridge connection locations"},
        {"octahydro-2,4,1-(epipropane[1,3]triyl)pentalene", "Bridge ends do not match their count"},
        {"3,6,2-(epibutane[1,2]triyl)naphthalene", "Bridge ends do not match their count"},
        {"3,6,2-(epibutane[1,2,4,4]triyl)naphthalene", "Bridge ends do not match their count"},
        {"3,6,2-(epibutanetriyl)naphthalene", "Bridge ends do not match their count"},
        {"3,6,2-(epimethanediyl)naphthalene", "Bridge ends do not match their count"},
        {"3,6,2-(epibutane[1,2,5]triyl)naphthalene", "Bridge end names no atom of its stem"},
        {"3,6,12-(epibutane[1,2,4]triyl)naphthalene", "Could not identify bridge connection locations"},
        {"3,3,2-(epibutane[1,2,4]triyl)naphthalene", "Could not identify bridge connection locations"},
        {"1,3,6,2-(epibutane[1,2,4]triyl)naphthalene", "Could not identify bridge connection locations"},
        {"3,6-(epibutane[1,2,4]triyl)naphthalene", "Could not identify bridge connection locations"},
    };
    for (const auto& r : refused)
        ExpectRefusedNaming(r.name, r.message);
}

// Rings of eleven atoms and more as fusion components, named by heteroatom prefixes on the mancude
// carbon ring ("[1]oxacyclotridecine", the prefix form "[1]oxacyclotridecino"): the prefixes go
// into the component before it is fused, never into the base.
TEST_F(WideFusionComponentsTest, LargeHeteroMonocyclesAsComponents)
{
    const Case cases[] = {
        {"cyclododecine", "C1=CC=CC=CC=CC=CC=C1"},
        {"[1]oxacyclotridecino[4,5-b]pyridine", "c1cc2C=CC=CC=CC=COC=Cc2nc1"},
        {"2H-[1]oxacyclododecino[2,3-b]pyridine", "c1cc2C=CC=CC=CC=CCOc2nc1"},
        {"1,13-dihydroxy-6-methyl-1,6,7,8,9,11a,12,13,14,14a-decahydro-4H-cyclopenta[f][1]oxacyclotridecin-4-one",
         "CC1CCCC=CC2CC(O)CC2C(O)C=CC(=O)O1"},
        {"(1S,6R,11aR,13S,14aR)-1,13-dihydroxy-6-methyl-1,6,7,8,9,11a,12,13,14,14a-decahydro-4H-cyclopenta[f][1]"
         "oxacyclotridecin-4-one",
         "C[C@@H]1CCCC=C[C@H]2C[C@H](O)C[C@H]2[C@@H](O)C=CC(=O)O1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Azulene is stored in one Kekule form; as the base of a fusion name it takes aromatic bonds, so
// that skeletal replacement prefixes of the whole name and its indicated hydrogen find their
// places ("Valence appears to be exceeded" and "Could not attach aromatic hydrogens" before).
// Azulene alone keeps its stored form: a hydro count without locants still fails.
TEST_F(WideFusionComponentsTest, ReplacementPrefixesOnAFusedAzulene)
{
    const Case cases[] = {
        {"1H-2,6-dioxa-8a-azacyclopenta[cd]azulene", "C1=CC2=COC=CN3C2=C1OC3"},
        {"2H-1-oxacyclopenta[cd]azulene", "c1cc2ccccc3OCc1c-23"},
        {"octahydro-1H-2,6-dioxa-8a-azacyclopenta[cd]azulen-1-one", "C1CC2COCCN3C2C1OC3=O"},
        {"2a,2a1,5,5-tetramethyloctahydro-1H-2,6-dioxa-8a-azacyclopenta[cd]azulen-1-one",
         "N31C2(C(OC1=O)(CCC2C(OCC3)(C)C)C)C"},
    };
    Check(std::begin(cases), std::end(cases));
    EXPECT_EQ(Smiles("dihydroazulene").substr(0, 1), "!");
}

}  // namespace
