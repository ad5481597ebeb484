// Ring bridges of bridged fused names: the ortho pyridine bridges, their bridgehead locants in
// the order of the ring's own locants, and the bridge atoms numbered from the ring atom at the
// lower bridgehead, the way that gives the nitrogen the lower number (as the namer writes them).
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class RingBridgeNamesTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(RingBridgeNamesTest, PyridineBridgesTakeTheirAttachmentPairs)
{
    const Case cases[] = {
        {"9,10-dihydro-9,10-[3,4]pyridinoanthracene", "c1ccc2c(c1)C1c3ccccc3C2c2ccncc21"},
        {"9,10-dihydro-9,10-[2,3]pyridinoanthracene", "c1ccc2c(c1)C1c3ccccc3C2c2cccnc21"},
        // The first locant is the bridgehead at the ring's 3, the second at its 4.
        {"5,10-dihydro-5,10-[3,4]pyridinobenzo[g]quinoline", "c1ccc2c(c1)C1c3ccncc3C2c2cccnc21"},
        {"5,10-dihydro-10,5-[3,4]pyridinobenzo[g]quinoline", "c1ccc2c(c1)C1c3cnccc3C2c2cccnc21"},
        // The benzeno bridge keeps its reading.
        {"9,10-dihydro-9,10-[1,2]benzenoanthracene", "c1ccc2c(c1)C1c3ccccc3C2c2ccccc21"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(RingBridgeNamesTest, RingBridgeAtomsAreNumberedFromTheLowerBridgehead)
{
    const Case cases[] = {
        // 11 is the pyridine's C3 at C9, then C2, N (13), C6, C5 (15), C4.
        {"15-methyl-9,10-dihydro-9,10-[3,4]pyridinoanthracene", "Cc1cncc2c1C1c3ccccc3C2c2ccccc21"},
        {"12-methyl-9,10-dihydro-9,10-[3,4]pyridinoanthracene", "Cc1nccc2c1C1c3ccccc3C2c2ccccc21"},
        // 11 is the pyridine's C2 at C9, then N (12), C6 (13).
        {"13-methyl-9,10-dihydro-9,10-[2,3]pyridinoanthracene", "c1ccc2c(c1)C1c3ccccc3C2c2ccc(C)nc21"},
    };
    Check(std::begin(cases), std::end(cases));
}

// An oxygen between two bridge pieces in brackets joins them into one composite bridge, its ends
// the two carbons; an "oxy" at either end of the bracket is no bridge piece.
TEST_F(RingBridgeNamesTest, OxygenInsideACompositeBridge)
{
    const Case cases[] = {
        {"4a,8a-(methanooxymethano)naphthalene", "C1=CC=CC23C=CC=CC12COC3"},
        {"octahydro-4a,8a-(methanooxymethano)naphthalene", "C1CCC23COCC2(C1)CCCC3"},
        {"hexahydro-1H-3a,7a-(methanooxymethano)indene", "C1CC23CCCCC2(C1)COC3"},
        {"8-methylhexahydro-1H-3a,7a-(methanooxymethano)indene", "C1CC23CCCCC2(C1)C(C)OC3"},
        {"4a,8a-(epoxymethano)naphthalene", "C1=CC=CC23C=CC=CC12CO3"},
    };
    Check(std::begin(cases), std::end(cases));
    EXPECT_EQ(Smiles("4a,8a-(oxymethano)naphthalene").substr(0, 1), "!");
}

// Sulfur, selenium and an NH between two bridge pieces join them as the oxygen does; the
// nitrogen's bridge locant takes a substituent.
TEST_F(RingBridgeNamesTest, OtherOneAtomLinksInsideACompositeBridge)
{
    const Case cases[] = {
        {"octahydro-4a,8a-(methanothiomethano)naphthalene", "C1CCC23CSCC2(C1)CCCC3"},
        {"octahydro-4a,8a-(methanoselenomethano)naphthalene", "C1CCC23C[Se]CC2(C1)CCCC3"},
        {"octahydro-4a,8a-(methanoiminomethano)naphthalene", "C1CCC23CNCC2(C1)CCCC3"},
        {"10-methyloctahydro-4a,8a-(methanoiminomethano)naphthalene", "C1CCC23CN(C)CC2(C1)CCCC3"},
        // Ends on two atoms of the acenaphthylene beside its central atom.
        {"octahydro-2a1H,3H-2a,5a-(methanoiminomethano)acenaphthylene", "C1CC2CCC34CCCC(C1)(CNC3)C24"},
    };
    Check(std::begin(cases), std::end(cases));
    // A link at the end of the bracket joins nothing.
    EXPECT_EQ(Smiles("4a,8a-(methanothio)naphthalene").substr(0, 1), "!");
}

// The -N=CH- bridge: its nitrogen on the bridgehead of the first locant, whichever is higher.
TEST_F(RingBridgeNamesTest, AzenomethenoBridgeTakesItsNitrogenAtTheFirstLocant)
{
    const Case cases[] = {
        {"3,4-dihydro-2H-2,4a-(azenometheno)naphthalene", "C1=CC2=CC3CCC2(C=C1)C=N3"},
        {"1,2,6,7-tetrahydro-7,1-(azenometheno)naphthalene", "C1=CC2=CCC3C=C2C(C=N3)C1"},
        {"2,3,7,8-tetrahydro-2,7-(methanoazenometheno)naphthalene", "C1=CC2C=NCC3C=C(C2)C1=CC3"},
        {"3,4,5,9-tetrahydro-1H-9a,4-(azenometheno)benzo[c]thiepine", "C1=CCC23CSCC(C=N2)CC3=C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The same double bond cited from its carbon ("methenoazeno", -CH=N-) puts that carbon on the
// first locant's side.
TEST_F(RingBridgeNamesTest, MethenoazenoBridgeTakesItsCarbonAtTheFirstLocant)
{
    const Case cases[] = {
        {"1,2,6,7-tetrahydro-2,6-(methanomethenoazenomethano)naphthalene", "C1=CC2CC=NCC3C=C1C(=CC3)C2"},
        {"1,2,6,7-tetrahydro-2,7-(methanomethenoazenomethano)naphthalene", "C12CC3=CC(CN=CC2)CC=C3C=C1"},
        {"2,3,5,6-tetrahydro-2,6-(azenomethenoetheno)naphthalene", "C1=CC2C=CC3=CC(CC=C3C2)N=C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Two bridges where the second ends on a benzene atom that the first bridge's ring passes
// through: that atom stays in its aromatic ring, and the indicated hydrogen finds its place.
TEST_F(RingBridgeNamesTest, SecondBridgeOnAnAtomOfTheFirstBridgesRing)
{
    const Case cases[] = {
        {"2,3-dihydro-1H-1,5:2,4-dimethanoindene", "c1cc2c3c4c1CC2C(C4)C3"},
        {"5a,6,7,8-tetrahydro-1,5:2,9-dimethenoheptalene", "c1cc2cc3cc4c2cc1C4CCC3"},
        {"6,7,8,9-tetrahydro-5aH-1,5:2,10-dimethenocyclohepta[8]annulene", "c1cc2cc3cc4c2cc1C4CCCC3"},
        // A fusion atom as bridgehead keeps its hydrogen.
        {"octahydro-1H-1,5:2,4-dimethanoindene", "C1CC2C3CC1C1CC3CC12"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The enclosed bridge stands before a locant of its parent's name ("-1-benzofuran", "-1H-indene"):
// the brackets go all the same.
TEST_F(RingBridgeNamesTest, CompositeBridgeBeforeALocantOfItsParent)
{
    const Case cases[] = {
        {"7,7a-dihydro-4H-3a,7-(epoxymethano)-1-benzofuran", "C1=CC2COC3(C=COC23)C1"},
        {"3,7-dihydro-2H-7a,3-(epoxymethano)-1-benzofuran", "C1=CCC23OCC(CO2)C3=C1"},
        {"4,7-dihydro-3aH-7a,4-(epoxymethano)-1-benzothiophene", "C1=CC2COC3(C1)SC=CC23"},
        {"3,7-dihydro-2H-7a,3-(epithiomethano)-1-benzofuran", "C1=CCC23OCC(CS2)C3=C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A composite bridge with one many-ended piece at either end: its open ends take the written
// bridgeheads in order, the first piece's before the last's; a chain piece met last joins the
// piece before it at its last atom, its first atom holding the lowest free valences.
TEST_F(RingBridgeNamesTest, CompositeBridgesOnThreeBridgeheads)
{
    const Case cases[] = {
        {"decahydro-2,5,1-(epimethanetriyloxymethano)naphthalene", "C1CC2C3CCC4C2COC4C3C1"},
        {"decahydro-2,5,1-(epimethanetriyliminomethano)naphthalene", "C1CC2C3CCC4C2CNC4C3C1"},
        {"decahydro-4,7,8-(epimethanetriylthiomethano)quinoline", "C1CC2C3CCC4C(CSC24)C3N1"},
        {"decahydro-8,4,7-(ethanoiminomethanetriyl)quinoline", "C1CC2C3CCC4C(CCNC24)C3N1"},
        {"tetradecahydro-1,2,10-(epoxyethane[1,1,2]triyl)anthracene", "C1CCC2C(C1)CC1C3CCC4C(COC14)C23"},
        {"tetradecahydro-1,2,10-(epiminopropane[1,1,3]triyl)anthracene", "C1CCC2C(C1)CC1C3CCC4C(CCNC41)C23"},
    };
    Check(std::begin(cases), std::end(cases));
    // Two ends written for three open ends.
    EXPECT_EQ(Smiles("decahydro-2,5-(epimethanetriyloxymethano)naphthalene").substr(0, 1), "!");
}

// A double-bonded chain bridge: its double bonds at the bracketed locants of its own numbers,
// its atom 1 on the first cited bridgehead and, inside a composite bridge, next to the piece
// before it.
TEST_F(RingBridgeNamesTest, UnsaturatedChainBridgesTakeTheirDoubleBondsFromTheFirstEnd)
{
    const Case cases[] = {
        {"5,8-dihydro-5,8-prop[1]enoquinoline", "C12=C(N=CC=C2)C2C=CC1C=CC2"},
        {"5,8-dihydro-8,5-prop[1]enoquinoline", "C12=C(N=CC=C2)C2C=CC1CC=C2"},
        {"5,8-dihydro-5,8-buta[1,3]dienoquinoline", "C12=C(N=CC=C2)C2C=CC1C=CC=C2"},
        {"5,8-dihydro-5,8-penta[1,3]dienoquinoline", "C12=C(N=CC=C2)C2C=CC1C=CC=CC2"},
        {"5,8-dihydro-5,8-(prop[1]enoiminomethano)quinoline", "C12=C(N=CC=C2)C2C=CC1C=CCNC2"},
        {"5,8-dihydro-5,8-(methanoiminoprop[1]eno)quinoline", "C12=C(N=CC=C2)C2C=CC1CNC=CC2"},
    };
    Check(std::begin(cases), std::end(cases));
    ExpectRefusedNaming("1,4-dihydro-1,4-buta[1]dienonaphthalene", "do not match their count");
    ExpectRefusedNaming("1,4-dihydro-1,4-prop[3]enonaphthalene", "names no bond of its bridge");
}

// A chain bridge with a double bond to one bridgehead: its single-bonded ("yl") end on the first
// cited bridgehead, its "ylidene" end on the second, double bonds inside at the "en" locants.
TEST_F(RingBridgeNamesTest, YlideneChainBridgesTakeTheirSingleEndAtTheFirstLocant)
{
    const Case cases[] = {
        {"9H-9,10-(epiethanylylidene)anthracene", "C1C=C2c3ccccc3C1c1ccccc12"},
        {"9H-9,10-(epipropan[1]yl[3]ylidene)anthracene", "C1CC=C2c3ccccc3C1c1ccccc12"},
        {"6,7-(epiprop[1]en[1]yl[3]ylidene)benzo[a]cyclohepta[e][8]annulene", "C1=CC2=c3c(cccc3=Cc3ccccc3C=C2)C=C1"},
    };
    Check(std::begin(cases), std::end(cases));
    // The last piece of a composite bridge joins the piece before at its "yl" end.
    const Case composites[] = {
        {"1H-1,4-(epiminoethanylylidene)azulene", "C1=CC2=CCNC3C=CC2=C3C=C1"},
        {"3a,8-(epiminoprop[1]en[1]yl[3]ylidene)azulene", "C1=CNC23C=CC=CC(=C1)C2=CC=C3"},
        // Numbered from its "ylidene" end, the first piece takes the first cited bridgehead
        // there, and "imino" after it is the link.
        {"8,3a-(epiethan[2]yl[1]ylideneiminomethano)azulene", "C1=CC2=CCNCC3(C=C1)C=CC=C23"},
        {"8,3a-(epiethan[2]yl[1]ylideneazenometheno)azulene", "C1=CC2=CCN=CC3(C=C1)C=CC=C23"},
    };
    Check(std::begin(composites), std::end(composites));
    ExpectRefusedNaming("9H-9,10-(epipropan[2]yl[3]ylidene)anthracene", "do not fit their chain");
    ExpectRefusedNaming("9H-9,10-(epiprop[2]en[1]yl[3]ylidene)anthracene", "names no bond of its bridge");
}

// A cage whose ring fused on one bond meets the layout's first ring at one more atom: the
// layout draws it afresh, and the name reads (it was refused as a structure with no layout).
TEST_F(RingBridgeNamesTest, ACageTheLayoutDrawsAfreshIsRead)
{
    const Case cases[] = {
        {"octahydro-1,5:4,7a-dimethanoindene", "C1CC23CC4C1CC2CCC43"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace

namespace {

// A benzo prefix on an even all-carbon annulene takes any of its edges, all alike: no choice is
// reported, though the ring's bonds could take a configuration once laid out. A prefix on a ring
// whose free edges differ still reports its choice.
TEST_F(RingBridgeNamesTest, ABenzoPrefixOnAnAnnuleneMakesNoChoice)
{
    const Case alike[] = {
        {"benzo[8]annulene", "c1ccc2C=CC=CC=Cc2c1"},
        {"benzo[12]annulene", "c1ccc2C=CC=CC=CC=CC=Cc2c1"},
        {"1,2,3,4,4a,5,6,7,10,10a-decahydrobenzo[8]annulene", "C1CCC2CCCC=CCC2C1"},
        {"5,6,7,8,9,10-hexahydrobenzo[8]annulene", "c1ccc2CCCCCCc2c1"},
    };
    for (const Case& c : alike) {
        bool ambiguous = true;
        EXPECT_EQ(Smiles(c.name, &ambiguous), Expected(c.smiles)) << c.name;
        EXPECT_FALSE(ambiguous) << c.name;
    }
    bool ambiguous = false;
    EXPECT_EQ(Smiles("benzopyran", &ambiguous), Expected("c1ccc2CC=COc2c1"));
    EXPECT_TRUE(ambiguous);
}

}  // namespace
