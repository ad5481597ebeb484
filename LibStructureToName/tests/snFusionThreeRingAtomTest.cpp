// Fused systems in which two rings meet at a single atom, which is then common to three rings:
// the numberings that place the fusion atoms alike still differ in where that atom falls, and
// the one that numbers it first is the numbering, so that a name means one structure whatever
// the atom order and the reader finds that structure again.

#include "snTestKit.h"

namespace {

struct TieCase {
    std::vector<const char*> orders;
    const char* name;
};

class SNFusionThreeRingAtomTest : public snkit::AssembledNames {
protected:
    static void ExpectOneNameReadBack(const std::vector<TieCase>& cases)
    {
        for (const auto& c : cases) {
            for (const char* smiles : c.orders)
                EXPECT_EQ(WithoutMarks(Name(smiles)), c.name) << smiles;
            ExpectReadBack({c.orders.front(), c.orders.back()});
        }
    }
};

TEST_F(SNFusionThreeRingAtomTest, IndicatedHydrogenBesideOrAwayFromTheSharedAtomNamesTwoStructures)
{
    // The shared atom is 3a, not 9a: the ring hydrogen beside it is 3H, the one across the ring 1H;
    // numbered either way, both would have been 1H.
    ExpectOneNameReadBack({
        {{"C123C=CC=C1C=CC=C2C=CC3", "C1=CC2=CC=CC23CC=CC3=C1"}, "3H-cyclopenta[d]indene"},
        {{"C123C=CC=C1C=CC=C2CC=C3", "C1=CC2=CC=CC23C=CCC3=C1"}, "1H-cyclopenta[d]indene"},
    });
}

TEST_F(SNFusionThreeRingAtomTest, EveryMethylPositionReadsBackToItsStructure)
{
    ExpectOneNameReadBack({
        {{"C1=C2C3(CC=C(C)C3=CC=C2)C=C1", "C1=C2C=CC=C3C(C)=CCC23C=C1"}, "1-methyl-3H-cyclopenta[d]indene"},
        {{"CC1=CC2=CC=CC3=CC=CC23C1", "C12=CC=CC13C(=CC=C2)C=C(C)C3"}, "2-methyl-3H-cyclopenta[d]indene"},
        {{"C1=CC=C2C=CC(C)C23C=CC=C13", "C1=CC2=CC=CC3=CC=CC23C1C"}, "3-methyl-3H-cyclopenta[d]indene"},
        {{"C1=C(C)C23CC=CC2=CC=CC3=C1", "C1C=CC2=CC=CC3=CC=C(C)C123"}, "4-methyl-3H-cyclopenta[d]indene"},
        {{"C1(C)=CC23C(=CC=CC2=C1)C=CC3", "CC1=CC23CC=CC2=CC=CC3=C1"}, "5-methyl-3H-cyclopenta[d]indene"},
        {{"C1=CC2=CC=CC3=C(C)C=CC23C1", "C1=CC=C2C=CCC23C1=C(C)C=C3"}, "6-methyl-3H-cyclopenta[d]indene"},
        {{"C1=CCC23C1=CC=C(C)C2=CC=C3", "C1=C2C(C)=CC=C3C=CCC32C=C1"}, "7-methyl-3H-cyclopenta[d]indene"},
        {{"CC1=CC2=CC=CC23C(=C1)C=CC3", "C1=C2C3(CC=C2)C=CC=C3C=C1C"}, "8-methyl-3H-cyclopenta[d]indene"},
        {{"C1=C2C=CC(C)=C3C=CCC23C=C1", "C1=CC=C2C=CC(C)=C3C=CCC132"}, "9-methyl-3H-cyclopenta[d]indene"},
        // The benzo and cyclobuta rings meet at 2a; numbered the other way it would be 10a.
        {{"C1=CC2=CC=CC=C3C(C)=CC23C=C1", "C1=CC=C2C3(C=CC=C2)C=C(C)C3=C1"}, "1-methylbenzo[a]cyclobuta[b][7]annulene"},
        {{"C1=CC=C2C=CC=CC23C(=C1)C=C3C", "C1=CC=C2C=CC=CC23C(C)=CC3=C1"}, "2-methylbenzo[a]cyclobuta[b][7]annulene"},
        {{"C1=CC=C2C=CC=C(C)C23C(=C1)C=C3", "C1=CC2=CC=CC=C3C=CC=C(C)C123"}, "3-methylbenzo[a]cyclobuta[b][7]annulene"},
        {{"C12=CC=CC=C3C=CC13C=C(C)C=C2", "CC1=CC23C(=CC=CC=C2C=C1)C=C3"}, "4-methylbenzo[a]cyclobuta[b][7]annulene"},
        {{"CC1=CC2=CC=CC=C3C=CC23C=C1", "C1=CC23C(=CC=CC=C2C=C1C)C=C3"}, "5-methylbenzo[a]cyclobuta[b][7]annulene"},
        {{"C1=CC=C(C)C2=CC=CC=C3C=CC132", "C1=CC23C(=CC=CC=C12)C(C)=CC=C3"}, "6-methylbenzo[a]cyclobuta[b][7]annulene"},
        {{"C1=CC23C=CC2=CC=CC(C)=C3C=C1", "C1=C2C3(C=CC=CC3=C(C)C=C1)C=C2"}, "7-methylbenzo[a]cyclobuta[b][7]annulene"},
        {{"C123C=CC=CC1=CC(C)=CC=C2C=C3", "C12=CC(C)=CC=C3C=CC13C=CC=C2"}, "8-methylbenzo[a]cyclobuta[b][7]annulene"},
        {{"C1=CC23C(=CC(C)=CC=C2C=C1)C=C3", "C1=C2C=CC23C(=CC=C1C)C=CC=C3"}, "9-methylbenzo[a]cyclobuta[b][7]annulene"},
        {{"C123C=CC1=C(C)C=CC=C2C=CC=C3", "C1=CC=C2C3(C=CC=C2)C(=C1C)C=C3"},
         "10-methylbenzo[a]cyclobuta[b][7]annulene"},
    });
}

}  // namespace
