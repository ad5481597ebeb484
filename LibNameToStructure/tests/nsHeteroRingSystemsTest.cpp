// Ring systems with boron, silicon, germanium, tin, phosphorus, arsenic, antimony, selenium and
// tellurium that the namer writes: the reader builds each as the structure it was written for
// (its connection table compared with the one drawn), and refuses the inner-atom locant that does
// not say which of several inner atoms it means.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

namespace {

class HeteroRingSystemsTest : public nomkit::NameTest<NameToStruct> { };

// Antimony's "stiba"/"stib", and the six-rings of boron, phosphorus, arsenic and antimony as
// fusion prefixes ("inino", as their rings end in "inine").
TEST_F(HeteroRingSystemsTest, AntimonyPrefixesAndIninoFusionPrefixes)
{
    const Case cases[] = {
        {"stibinine", "C1=CC=[Sb]C=C1"},
        {"1H-stibole", "C1=C[SbH]C=C1"},
        {"1-stibabicyclo[2.1.1]hexane", "C1C[Sb]2CC1C2"},
        {"1,2-distibaspiro[3.4]octane", "C1CCC2(C1)C[SbH][SbH]2"},
        {"phosphinino[2,3-b]pyridine", "C1=CN=C2P=CC=CC2=C1"},
        {"arsinino[2,3-b]pyridine", "C1=C[As]=C2N=CC=CC2=C1"},
        {"borinino[2,3-b]pyridine", "B1C=CC=C2C=CC=NC=12"},
        {"stibinino[2,3-b]pyridine", "C1=C[Sb]=C2N=CC=CC2=C1"},
        {"dodecahydrophosphinino[2,1,6-de]phosphinolizine", "C1CC2CCCC3CCCC(C1)P23"},
        {"borinine", "B1=CC=CC=C1"},
        {"tellurophene", "C1=C[Te]C=C1"},
        {"1H-arsindole", "C1=CC=C2[AsH]C=CC2=C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The retained rings of these elements as fusion prefixes, numbered as their parents; the
// selenium and tellurium pyrans whole, as thiopyrano is; phenalene as a prefix.
TEST_F(HeteroRingSystemsTest, RetainedHeteroRingsAsFusionPrefixes)
{
    const Case cases[] = {
        {"isoarsinolino[6,5,4-def]arsinoline", "C1=CC2=CC=[As]C3=CC=C4C=[As]C=C1C4=C23"},
        {"hexadecahydroisophosphindolo[7,1-fg]phosphinoline", "C1CPC2CC3PCC4CCCC(C2C1)C43"},
        {"tetradecahydro-1H-arsindolo[3,2,1-ij]arsinoline", "C1CCC2C(C1)C1CCCC3CCC[As]2C31"},
        {"dodecahydroselenopyrano[2,3-b]indole", "C1CCC2C(C1)NC1[Se]CCCC12"},
        {"dodecahydrotelluropyrano[2,3-b]indole", "C1CCC2C(C1)NC1[Te]CCCC12"},
        {"phenaleno[1,9-bc]siline", "C1=CC2=CC=C3C=C[SiH]=C4C=CC(=C1)C2=C34"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Germanium and tin in rings: a germanium prefix on a carbon parent is a ring atom (it once read
// as germane beside the parent), hydro prefixes reach a germanium or tin ring, and tin takes its
// ring's double bond as germanium does.
TEST_F(HeteroRingSystemsTest, GermaniumAndTinRings)
{
    const Case cases[] = {
        {"2-germabicyclo[3.3.1]nonane", "C1CC2CC[GeH2]C(C1)C2"},
        {"1-germaadamantane", "C1C2CC3CC1C[GeH](C2)C3"},
        {"1-germaspiro[3.4]octane", "C1CCC2(C1)CC[GeH2]2"},
        {"benzo[b]germine", "C1=CC=C2C(=C1)C=CC=[GeH]2"},
        {"1,2,3,4-tetrahydrobenzo[b]germine", "C1=CC=C2[GeH2]CCCC2=C1"},
        {"2,3-dihydro-1H-benzo[c]germole", "C1=CC=C2C[GeH2]CC2=C1"},
        {"5H-dibenzo[b,d]germole", "C1=CC=C2C(=C1)[GeH2]C1=CC=CC=C12"},
        {"stannine", "C1=CC=[SnH]C=C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A neutral P, As or Sb with three ring bonds has its valence filled: the mancude parent puts no
// double bond on it (the P=P of two fusion phosphorus atoms once stood after the hydro prefixes),
// and its system needs the indicated hydrogen the namer writes. A lambda still gives the double
// bond.
TEST_F(HeteroRingSystemsTest, FusionPnictogensOfThreeBonds)
{
    const Case cases[] = {
        {"hexahydro-1H-[1,2]diphospholo[1,2-a][1,2]diphosphinine", "C1CCP2CCCP2C1"},
        {"hexahydro-1H-[1,2]distibolo[1,2-a][1,2]distibinine", "C1CC[Sb]2CCC[Sb]2C1"},
        {"4H-phosphinolizine", "C1=CCP2C=CC=CC2=C1"},
        {"octahydro-2H-stibinino[1,2-a]stibinine", "C1CC[Sb]2CCCCC2C1"},
        {"decahydro-1H,3a1H-3a-stibaphenalene", "C1CC2CCC[Sb]3CCCC(C1)C23"},
        {"[1,3,4]azadiphospholo[1,2-a]pyridine", "C1=CC2=PP=CN2C=C1"},
        {"1,1-diphenyl-1lambda5-phosphinine", "C1=CC=C(C=C1)P1(=CC=CC=C1)C1=CC=CC=C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A heteroatom in the one inner place of a peri-fused system is numbered after the whole
// periphery (9a1 of phenalene, 8a1 of acenaphthylene, 6a1 of a fusion-named system).
TEST_F(HeteroRingSystemsTest, LoneInnerHeteroatomByTheLastFusionLocant)
{
    const Case cases[] = {
        {"dodecahydro-9a1-boraphenalene", "C1CC2CCCC3CCCC(C1)B23"},
        {"dodecahydro-1H-9a1-silaphenalene", "C1CC2CCCC3CCCC(C1)[SiH]23"},
        {"dodecahydro-8a1-silaacenaphthylene", "C1CC2CCCC3CCC(C1)[SiH]23"},
        {"decahydro-6a1-silacyclobuta[cd]indene", "C1CC2CCC3CC(C1)[SiH]23"},
        {"9a1-methyldodecahydro-1H-9a1-silaphenalene", "C[Si]12C3CCCC1CCCC2CCC3"},
        // The older letter and the carbon's own locant read as before.
        {"dodecahydro-1H-9b-silaphenalene", "C1CC2CCCC3CCCC(C1)[SiH]23"},
        {"3a1-methyldodecahydro-1H-phenalene", "CC12C3CCCC1CCCC2CCC3"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Pyrene and perylene have two inner atoms: a heteroatom numbered after the periphery does not
// say which of them it replaces (the namer writes "hexadecahydro-1,10a1-disilapyrene" for two
// structures), so the name is refused with the locant, not read with a default place.
TEST_F(HeteroRingSystemsTest, InnerLocantOfSeveralInnerAtomsIsRefused)
{
    ExpectRefusedNaming("hexadecahydro-10a1-silapyrene", "Could not identify locant '10a1'");
    ExpectRefusedNaming("hexadecahydro-1,10a1-disilapyrene", "Could not identify locant '10a1'");
    ExpectRefusedNaming("icosahydro-12b1-germaperylene", "Could not identify locant '12b1'");
}

// A boron, phosphorus, arsenic or antimony ring atom holds its mancude ring's hydrogen as the
// nitrogen of pyrrole does, and a yl or a group takes its place.
TEST_F(HeteroRingSystemsTest, YlOnTheRingAtomThatHoldsTheHydrogen)
{
    const Case cases[] = {
        {"(1H-phosphol-1-yl)methanol", "OCP1C=CC=C1"},
        {"(1H-borol-1-yl)methanol", "OCB1C=CC=C1"},
        {"2-(3-ethyl-1H-arsol-1-yl)ethanal", "O=CC[As]1C=C(CC)C=C1"},
        {"(5H-dibenzo[b,d]phosphol-5-yl)methanol", "OCP1C2=CC=CC=C2C2=CC=CC=C12"},
        {"(2H-1,2-azaphosphol-2-yl)methanol", "OCP1N=CC=C1"},
        {"1-(10H-dibenzo[b,e][1,4]thiastibinin-10-yl)propan-2-one", "CC(=O)C[Sb]1C2=CC=CC=C2SC2=CC=CC=C12"},
        {"1H-phosphole-1-carboxylic acid", "OC(=O)P1C=CC=C1"},
        {"(1H-silol-1-yl)methanol", "OC[SiH]1C=CC=C1"},
        {"1-(1H-pyrrol-1-yl)ethan-1-one", "CC(=O)N1C=CC=C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A ring system whose first atom is germanium, tin or antimony is a parent, not a metal: the
// anion word after its yl makes the ester, not a salt.
TEST_F(HeteroRingSystemsTest, EstersOfRingsOfMetallicElements)
{
    const Case cases[] = {
        {"octahydrostibolo[1,2-a]stibinin-3-yl acetate", "CC(=O)OC1CCC2CCCC[Sb]21"},
        {"7a-aminooctahydro-1H-benzo[b]germol-3-yl formate", "NC12CCCCC1C(OC=O)C[GeH2]2"},
    };
    Check(std::begin(cases), std::end(cases));
    // A metal's own word still makes the salt.
    EXPECT_EQ(Smiles("tin(II) chloride"), Expected("[Sn+2].[Cl-].[Cl-]"));
}

// An ending on a fusion carbon of a replacement name: the hydro word before the silicon or
// germanium prefixes gives that carbon its hydrogen first, as it does without them.
TEST_F(HeteroRingSystemsTest, EndingOnAFusionCarbonOfAReplacementName)
{
    const Case cases[] = {
        {"decahydro-2-silanaphthalene-4a-carbonitrile", "N#CC12CC[SiH2]CC1CCCC2"},
        {"decahydro-2-azanaphthalene-4a-carbonitrile", "N#CC12CCNCC1CCCC2"},
        {"2-methyldodecahydro-1H-9a1-germaphenalene-3a-carbonitrile", "CC1CC2CCCC3CCCC(C1)(C#N)[GeH]23"},
        {"decahydronaphthalene-4a-carboxylic acid", "OC(=O)C12CCCCC1CCCC2"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Selenium and tellurium in a composite bridge, read as the sulfur one is.
TEST_F(HeteroRingSystemsTest, ChalcogenMethanoBridges)
{
    const Case cases[] = {
        {"9,10-dihydro-9,10-(episelenomethano)anthracene", "C1=CC=C2C(=C1)C1C[Se]C2C2=CC=CC=C21"},
        {"9,10-dihydro-9,10-(epitelluromethano)anthracene", "C1=CC=C2C(=C1)C1C[Te]C2C2=CC=CC=C21"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
