// Pentavalent phosphorus centres that bear ring nitrogens: the ring groups are prefixes of the
// centre, giving phosphinate esters and phosphane oxides, and what the road leaves alone.

#include "snTestKit.h"

namespace {

using SNValenceLeftoversTest = snkit::AssembledNames;

TEST_F(SNValenceLeftoversTest, RingNitrogensOnAPhosphorylCentreArePrefixes)
{
    const snkit::NameCase cases[] = {
        // Two alike ring groups and an ester: a phosphinate.
        {"CCCCOP(=O)(N1CCOCC1)N1CCOCC1", "butyl dimorpholinophosphinate"},
        // A ring group beside a carbon group: each unlike prefix enclosed, in alphanumerical order.
        {"CCOP(=O)(c1ccccc1)N1CCCCC1", "ethyl (phenyl)(piperidin-1-yl)phosphinate"},
        // Three groups: a phosphane oxide.
        {"O=P(N1CCOCC1)(N1CC1)N1CC1", "bis(aziridin-1-yl)(morpholino)phosphane oxide"},
        {"O=P(N1CCCCC1)(N1CCCCC1)N1CCCCC1", "tris(piperidin-1-yl)phosphane oxide"},
    };
    Expect(cases);
}

TEST_F(SNValenceLeftoversTest, TheRingPrefixNamesReadBack)
{
    ExpectReadBack({"CCCCOP(=O)(N1CCOCC1)N1CCOCC1", "CCOP(=O)(c1ccccc1)N1CCCCC1", "O=P(N1CCOCC1)(N1CC1)N1CC1",
                    "O=P(N1CCCCC1)(N1CCCCC1)N1CCCCC1"});
}

TEST_F(SNValenceLeftoversTest, OtherRingNitrogenCentresAreLeftToLaterRoads)
{
    // A thiophosphoryl centre, an amide nitrogen beside a ring nitrogen, and a free acid: none is
    // taken by this road, so none is written as a phosphinate or phosphane oxide.
    for (const char* smiles : {"S=P(N1CC1)(N1CC1)N1CC1", "CNP(=O)(N1CCOCC1)N1CCOCC1", "OP(=O)(N1CCOCC1)N1CCOCC1"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.find("phosphinate"), std::string::npos) << smiles << " as " << name;
        EXPECT_EQ(name.find("phosphane oxide"), std::string::npos) << smiles << " as " << name;
    }
}

}  // namespace
