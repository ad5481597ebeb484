// Ring systems the namer writes that the reader once refused: von Baeyer chains of more than
// forty atoms, replacement prefixes on a large monocycle named as a fusion component, twenty-two
// hydro prefixes, nine- and ten-membered rings that state their heteroatoms, and hydro prefixes
// on azulene's Kekule-stored double bonds.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

namespace {

class RingSystemsRoundSixTest : public nomkit::NameTest<NameToStruct> { };

// A cryptand cage: forty-seven ring atoms, and the secondary bridges' superscripts flattened
// on the line ("17,10" for 1^{7,10}).
TEST_F(RingSystemsRoundSixTest, VonBaeyerSystemsOfMoreThanFortyAtoms)
{
    const Case cases[] = {
        {"45,46,47-trioxa-1,5,12,16,20,27,34,41-octaazapentacyclo[14.14.14.17,10.122,25.136,39]heptatetraconta-"
         "5,7,9,11,20,22,24,26,34,36,38,40-dodecaene",
         "C1=NCCCN2CCCN=Cc3ccc(o3)C=NCCCN(CCCN=Cc3ccc1o3)CCCN=Cc1ccc(o1)C=NCCC2"},
        {"bicyclo[20.20.1]tritetracontane", "C12CCCCCCCCCCCCCCCCCCCCC(CCCCCCCCCCCCCCCCCCCC1)C2"},
        // The chain stems themselves.
        {"hentetracontane", "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC"},
        {"pentacontan-1-ol", "OCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Crown ether rings with fused benzene rings: the heteroatom prefixes, each with its locants
// in brackets, go into the large ring before it is fused.
TEST_F(RingSystemsRoundSixTest, ReplacementPrefixesOnALargeMonocycleComponent)
{
    const Case cases[] = {
        {"8,9,10,11,20,21,23,24-octahydrodibenzo[b,k][1,4,7,10,13]pentaoxa[16,19]diazacyclohenicosine-7,12(6H,"
         "13H)-dione",
         "O=C1COc2ccccc2OCCOCCOc2ccccc2OCC(=O)NCCN1"},
        {"6,7,9,10,17,18,20,21-octahydrodibenzo[b,k][1,4,7,10,13,16]hexaoxacyclooctadecine",
         "c1ccc2c(c1)OCCOCCOc1ccccc1OCCOCCO2"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Twenty-two hydro prefixes on a saturated hexacyclic alkaloid skeleton with an epoxy bridge;
// the chain stem of the same letters stays a chain.
TEST_F(RingSystemsRoundSixTest, DocosahydroCountsTwentyTwoHydroPrefixes)
{
    const Case cases[] = {
        {"(3S,4S,4aS,6aS,6bR,8S,8aS,9aS,12S,15aS,15bR,16aR,16bS)-4,6b,8,8a,9,15b-hexahydroxy-9,12,16b-"
         "trimethyldocosahydro-2H-4,16a-epoxybenzo[4,5]indeno[1,2-h]pyrido[1,2-b]isoquinolin-3-yl isobutyrate",
         "CC(C)C(=O)O[C@H]1CC[C@@]2(C)[C@@H]3CC[C@H]4[C@]5(O)C[C@H](O)[C@@]6(O)[C@@H](CN7C[C@@H](C)CC[C@H]7C6(C)O)"
         "[C@]5(O)C[C@@]42O[C@]13O"},
        {"docosahydro-2H-4,16a-epoxybenzo[4,5]indeno[1,2-h]pyrido[1,2-b]isoquinoline",
         "C1C2C(CCC3CC(CCCC4)N4CC23)C5CCC6C7C15OC6CCC7"},
        {"docosanoic acid", "CCCCCCCCCCCCCCCCCCCCCC(O)=O"},
        {"docosa-4,7,10,13,16,19-hexaenoic acid", "CCC=CCC=CCC=CCC=CCC=CCC=CCCC(O)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Unsaturated nine- and ten-membered rings that state their heteroatoms, alone and fused
// ("cyclopenta[b]oxonine").
TEST_F(RingSystemsRoundSixTest, NineAndTenMemberedStatedHeteroatomRings)
{
    const Case cases[] = {
        {"(10-methyl-3-methylene-2,8-dioxo-2,3,4,5,6,8-hexahydro-4,10a-methanocyclopenta[b]oxonin-7-yl)methanol",
         "C=C1C(=O)OC23CC1CCC(CO)=C2C(=O)C=C3C"},
        {"2,3,4,5,6,7-hexahydrooxonine", "O1CCCCCCC=C1"},
        {"3,4,5,6,7,8-hexahydro-2H-oxecine", "O1CCCCCCCC=C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Hydro prefixes on azulene, stored in one Kekule form, that fall across its stored double bonds:
// the double bonds left are laid out afresh.
TEST_F(RingSystemsRoundSixTest, HydroPrefixesAcrossAzulenesStoredDoubleBonds)
{
    const Case cases[] = {
        {"1,3a,4,5,6,7,8,8a-octahydroazulene", "C1=CC2CCCCCC2C1"},
        {"5-methyl-1,3a,4,5,6,7,8,8a-octahydroazulene", "CC1CCCC2C(C=CC2)C1"},
        {"3a-hydroxy-3-methyl-1,3a,4,5,6,7,8,8a-octahydroazulen-1-one", "CC1=CC(=O)C2CCCCCC12O"},
        {"(2R,3S,4R,5R,6R)-4,5-dihydroxy-2-(hydroxymethyl)-6-((10-methyl-3-methylene-2,8-dioxo-2,3,4,5,6,8-"
         "hexahydro-4,10a-methanocyclopenta[b]oxonin-7-yl)methoxy)oxan-3-yl 2-((3aR,5R)-3a-hydroxy-8-"
         "(hydroxymethyl)-3-methyl-1-oxo-1,3a,4,5,6,7,8,8a-octahydroazulen-5-yl)propanoate",
         "C=C1C(=O)OC23CC1CCC(CO[C@@H]1O[C@H](CO)[C@@H](OC(=O)C(C)[C@@H]4CCC(CO)C5C(=O)C=C(C)[C@@]5(O)C4)[C@H](O)"
         "[C@H]1O)=C2C(=O)C=C3C"},
        // Locants that match the stored form keep it.
        {"1,2,3,3a,8,8a-hexahydroazulene", "C1CC2CC=CC=CC2C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Decahydroazulene saturates the whole Kekule-stored system, and frees its fusion carbon for a yl;
// a hydro count that does not cover the system still names no places.
TEST_F(RingSystemsRoundSixTest, PerhydroAzuleneAndItsFusionAtomYl)
{
    const Case cases[] = {
        {"decahydroazulene", "C1CCC2CCCC2CC1"},
        {"decahydroazulen-1-yl acetate", "CC(=O)OC1CCC2CCCCCC21"},
        {"1-(2-methyldecahydroazulen-3a-yl)ethan-1-one", "CC(=O)C12CC(C)CC1CCCCC2"},
        {"1-((2R,3aS,8aS)-2-(triphenylsilyl)decahydroazulen-3a-yl)ethan-1-one",
         "CC(=O)[C@]12CCCCC[C@H]1C[C@@H]([Si](c1ccccc1)(c1ccccc1)c1ccccc1)C2"},
    };
    Check(std::begin(cases), std::end(cases));
    EXPECT_EQ(Smiles("dihydroazulene").substr(0, 1), "!");
}

}  // namespace
