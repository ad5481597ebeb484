// Names the reader now reads back: fused systems with carbocyclic components of higher order
// cited by their partner's locants only, a fused carbon common to three rings, and a bonding
// number beside indicated hydrogen on carbon, and oximes of ring sulfur oxides.

#include "snTestKit.h"

#include <string>

namespace {

using SNValenceFusionLateRoundTest = snkit::AssembledNames;

TEST_F(SNValenceFusionLateRoundTest, HigherOrderCarbocycleComponentsOnAFusionCarbonOfThreeRings)
{
    // A 9,19-cyclo steroid amine and a 9,11-epoxy steroid enone: the cyclopropane and the oxirane
    // each hold a carbon common to three rings. It has four ring bonds, no place for a double
    // bond and no hydrogen: it is no hydro position, and it leaves the others to pair up.
    const snkit::NameCase cases[] = {
        {"CC(C)CCCC(C)C1CCC2C3CC(NCc4ccccc4)C45CC4CCC5(C)C3CCC12C",
         "<i>N</i>-benzyl-3a,5a-dimethyl-6-(6-methylheptan-2-yl)hexadecahydrocyclopenta[<i>a</i>]"
         "cyclopropa[2,3]cyclopenta[1,2-<i>f</i>]naphthalen-10-amine"},
        // The ketone takes added hydrogen.
        {"CC1(O)CCC2C3CCC4=CC(=O)CCC4(C)C34OC4CC21C",
         "7-hydroxy-4a,6a,7-trimethyl-4,4a,5a,6,6a,7,8,9,9a,9b,10,11-dodecahydrocyclopenta[1,2]phenanthro[4,4a-"
         "<i>b</i>]oxiren-2(3<i>H</i>)-one"},
        // Benzo of higher order as before.
        {"c1ccc2c(c1)nc1ccccn12", "benzo[4,5]imidazo[1,2-<i>a</i>]pyridine"},
    };
    Expect(cases);
    ExpectReadBack(
        {"CC(C)CCCC(C)C1CCC2C3CC(NCc4ccccc4)C45CC4CCC5(C)C3CCC12C", "CC1(O)CCC2C3CCC4=CC(=O)CCC4(C)C34OC4CC21C"});
}

TEST_F(SNValenceFusionLateRoundTest, BridgesOfSeveralKindsOnOneParent)
{
    // The prefixes stand in alphabetical order, each with its own locants; the bridge on the
    // higher bridgeheads is numbered first (brucine's methano on 2,14 before its ethano on 9,10,
    // and the ethano on 5,8 before the nitrogen on 1,4).
    const snkit::NameCase cases[] = {
        {"CN1C2CCC1C1=C2C2CCC1CC2", "11-methyl-1,2,3,4,5,6,7,8-octahydro-1,4-epimino-5,8-ethanonaphthalene"},
        {"C1=CC2OC1C1=C2C2CCC1C2", "1,4,5,6,7,8-hexahydro-1,4-epoxy-5,8-methanonaphthalene"},
    };
    Expect(cases);
    const char* brucine = "COc1cc2c(cc1OC)C13CCN4CC5=CCOC6CC(=O)N2C1C6C5C3C4";
    const std::string name = Name(brucine);
    EXPECT_NE(name.find("-9,10-ethano-2,14-methano"), std::string::npos) << name;
    ExpectReadBack({brucine, "CN1C2CCC1C1=C2C2CCC1CC2", "C12CCC(CO1)C1=C2C2CCC1C2",
                    "COC1C(N)CC2OC1(C)n1c3ccccc3c3c4c(c5c6ccccc6n2c5c31)C(=O)NC4"});
    EXPECT_EQ(Name("C1=CC2C3CCC(C3)C2C1"), "3a,4,5,6,7,7a-hexahydro-1<i>H</i>-4,7-methanoindene");
}

TEST_F(SNValenceFusionLateRoundTest, BondingNumberBesideIndicatedHydrogenOnCarbon)
{
    StructureToName_GetConfig()->symbolFontMarkup = false;
    const snkit::NameCase cases[] = {
        {"CC1=C(N2CCCCC2)S(=O)(=O)C3=CC=CC=C3C1", "1-(3-methyl-1,1-dioxo-4H-1lambda6-thiochromen-2-yl)piperidine"},
        {"O=S1(=O)C=CCc2ccccc21", "4H-thiochromene 1,1-dioxide"},
    };
    Expect(cases);
    ExpectReadBack({"CC1=C(N2CCCCC2)S(=O)(=O)C3=CC=CC=C3C1"});
    StructureToName_GetConfig()->symbolFontMarkup = true;
}

TEST_F(SNValenceFusionLateRoundTest, OximesOfRingSulfurOxidesTakeOxoPrefixes)
{
    // The ketone alone keeps its oxide term; before "oxime" the oxo groups are prefixes.
    StructureToName_GetConfig()->symbolFontMarkup = false;
    const snkit::NameCase cases[] = {
        {"O=C1c2ccccc2S(=O)(=O)c2ccccc12", "9H-thioxanthen-9-one 10,10-dioxide"},
        {"ON=C1C2=C(C=CC=C2)S(=O)(=O)C3=CC=CC=C13", "10,10-dioxo-9H-10lambda6-thioxanthen-9-one oxime"},
        {"CON=C1c2ccccc2S(=O)(=O)c2ccccc12", "10,10-dioxo-9H-10lambda6-thioxanthen-9-one O-methyl oxime"},
        {"ON=C1CCS(=O)(=O)CC1", "1,1-dioxo-1lambda6-thian-4-one oxime"},
        {"ON=C1c2ccccc2Sc2ccccc12", "9H-thioxanthen-9-one oxime"},
    };
    Expect(cases);
    ExpectReadBack({"ON=C1C2=C(C=CC=C2)S(=O)(=O)C3=CC=CC=C13", "CON=C1c2ccccc2S(=O)(=O)c2ccccc12",
                    "ON=C1CCS(=O)(=O)CC1", "ON=C1CCS(=O)CC1"});
    StructureToName_GetConfig()->symbolFontMarkup = true;
}

}  // namespace
