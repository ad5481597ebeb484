// Names of fused ring systems that carry bridges: the base fused system, the bridge prefixes
// with their locants, the numbering of the bridge atoms after the fused system, and hydro
// prefixes and indicated hydrogen of the fused part; round trips through the name reader.

#include "snTestKit.h"

#include "NameToStruct.h"
#include "qkTimer.h"
#include "sn_fusionNames.h"
#include "sn_namedObject.h"
#include "sn_parentHydrideBridgedRing.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_structutils.h"
#include "vrMolToSmiles.h"
#include "vrRingInfo.h"

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using snkit::AllAtoms;
using snkit::Smiles;
using BFR = SNParentHydrideBridgedFusedRing;

class SNBridgedFusedTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        StructureToName_GetConfig()->useTrivialNames = false;
    }
    static std::string Name(const std::string& smiles) { return StructureToName_GetName(*Smiles(smiles)); }
};

struct Case {
    const char* smiles;
    const char* name;
    bool reads = true;  // whether the name reader knows the prefix (it has no etheno, epoxy ...)
};

std::string Plain(std::string name)
{
    for (const char* tag : {"<i>", "</i>"})
        for (size_t at = name.find(tag); at != std::string::npos; at = name.find(tag))
            name.erase(at, std::strlen(tag));
    return name;
}

std::string Canonical(const vrMolecule& mol) { return vrGetSmilesForMolecule_Priv(&mol, nullptr, kvrSmilesCanonical); }

// A named object of a molecule without stereo centres.
class Owner : public SNParentOwner {
public:
    using SNParentOwner::SNParentOwner;
    void GetStereoChemicalInfo(const SNParentHydride&, SNStereoAtomMap&, SNStereoBondMap&, vrSet&,
                               vrSet&) const override
    {
    }
};

// The parent made for the whole of a molecule, with its owner.
struct WholeParent {
    explicit WholeParent(const char* smiles)
        : mol(Smiles(smiles))
        , owner(*mol)
        , parent(MakeParentHydride(&owner, AllAtoms(*mol), baseTypeNone))
        , bridged(dynamic_cast<BFR*>(parent.get()))
    {
    }
    std::unique_ptr<vrMolecule> mol;
    Owner owner;
    std::unique_ptr<SNParentHydride> parent;
    BFR* bridged;
};

const Case kNames[] = {
    // One bivalent bridge on an ortho-fused parent; the bridgeheads are hydro positions.
    {"C1=CC2CC1c1ccccc12", "1,4-dihydro-1,4-methanonaphthalene"},
    {"c1ccc2c(c1)C1CCC2C1", "1,2,3,4-tetrahydro-1,4-methanonaphthalene"},
    {"C1CC2c3ccccc3C1c1ccccc21", "9,10-dihydro-9,10-ethanoanthracene"},
    {"C1=CC2c3ccccc3C1c1ccccc21", "9,10-dihydro-9,10-ethenoanthracene", false},
    {"C1=CC2OC1c1ccccc12", "1,4-dihydro-1,4-epoxynaphthalene", false},
    {"C1=CC2SC1c1ccccc12", "1,4-dihydro-1,4-epithionaphthalene", false},
    {"C1=CC2NC1c1ccccc12", "1,4-dihydro-1,4-epiminonaphthalene", false},
    // The base with more ring atoms wins over the one a longer bridge would leave: benzo[7]annulene
    // bridged by etheno, not naphthalene bridged by propano.
    {"C1=CC2CCCC1c1ccccc12", "6,7,8,9-tetrahydro-5<i>H</i>-5,9-ethenobenzo[7]annulene", false},
    // An odd number of mancude positions leaves an indicated hydrogen.
    {"C1=CC2C3CC(C=C3)C2C1", "3a,4,7,7a-tetrahydro-1<i>H</i>-4,7-methanoindene"},
    // Two bridges of one name: locant pairs joined by a colon, "di".
    {"C1=CC2CC1C1=C2C2CC1C=C2", "1,4,5,8-tetrahydro-1,4:5,8-dimethanonaphthalene"},
    // A benzene ring as the bridge.
    {"c1ccc2c(c1)C1c3ccccc3C2c2ccccc21", "9,10-dihydro-9,10-[1,2]benzenoanthracene", false},
    // The three benzene rings take turns as the bridge; the substituent settles which.
    {"c1ccc2c(c1)C1c3ccccc3C2c2c(C)cccc21", "1-methyl-9,10-dihydro-9,10-[1,2]benzenoanthracene", false},
    // A fully hydrogenated base cites no hydro locants.
    {"C1CC2CC1C1CCCCC21", "decahydro-1,4-methanonaphthalene"},
    // Substituents on the fused system and on the bridge (the bridge atom follows 8a as 9).
    {"CC1=CC2CC1c1ccccc12", "2-methyl-1,4-dihydro-1,4-methanonaphthalene"},
    {"CC1C2C=CC1c1ccccc21", "9-methyl-1,4-dihydro-1,4-methanonaphthalene"},
    // As a substituent, with a suffix, and on a heterocyclic base (numbered by its own rules).
    {"C[Si](C)(C)C1=CC2CC1c1ccccc12", "(1,4-dihydro-1,4-methanonaphthalen-2-yl)trimethylsilane"},
    {"O=C1C2C=CC1c1ccccc21", "1,4-dihydro-1,4-methanonaphthalen-9-one"},
    {"C1=CC2CC1c1ccncc12", "5,8-dihydro-5,8-methanoisoquinoline"},
    // Equal ring atoms: the base with more double bonds keeps them (not an etheno bridge).
    {"C1=CC2CCC1c1ccccc12", "1,4-dihydro-1,4-ethanonaphthalene"},
    // A fusion atom a bridge joins has four bonds: no position for a double bond, so no hydro
    // prefix either; an odd number of positions left takes indicated hydrogen.
    {"C1=CC23C=CC=CC2(C=C1)CC3", "4a,8a-ethanonaphthalene"},
    // Hydro prefixes count only the parent's positions: of the fourteen ring carbons the 4a
    // bridgehead has none, so twelve hydro and one indicated hydrogen ("tetradecahydro" was
    // written once); the name reads back to the structure.
    {"CC(C)C1CCC2(C)C(CCC3C4(C)CCCC32OC4=O)C1",
     "1,4b-dimethyl-7-(propan-2-yl)dodecahydro-2<i>H</i>-4a,1-(epoxymethano)phenanthren-12-one"},
    // Of two naphthalenes of the block, one leaves a branched bridge (a main path with a bridge
    // hanging from it); the other, two plain ethano bridges, is preferred.
    {"C1CCC23CCC4CC2CCC4C3C1", "octahydro-2<i>H</i>-1,4:2,4a-diethanonaphthalene"},
    {"C1CC2CCC3CCC4CC3C2CC14", "decahydro-1,7:4,6-diethanonaphthalene"},
    // Cut over anthracene the block leaves a T-shaped bridge (a main path with a bridge hanging
    // from it, which the name has no place for); cut over cyclopenta[a]anthracene, a 6-6-6-5
    // system that is no steroid skeleton, it leaves one methano bridge.
    {"c1cc2cc3ccc4c5c3cc2cc1CC(C4)C5", "2,3-dihydro-1<i>H</i>-2,9-methanocyclopenta[<i>a</i>]anthracene"},
    // A bridge of three ends: the parent locants in the order of the chain's own locants, and
    // one carbon on three bridgeheads; mancude, hydro and indicated-hydrogen forms.
    {"c1cc2cc3c4cc2cc1C(CC3)C4", "3,6,2-(epibutane[1,2,4]triyl)naphthalene"},
    {"C1CC2C3CCC4CC(C3)CC2C4C1", "decahydro-3,5,1-(epibutane[1,2,4]triyl)naphthalene"},
    {"c1cc2cc3c4cc2cc1C34", "2,3,6-(epimethanetriyl)naphthalene"},
    {"C1CC2C3CC4CC2C4C3C1", "octahydro-1<i>H</i>-1,4,2-(epiethane[1,1,2]triyl)indene"},
    {"C1CCC23CC4C5CCC2CCC(C5)CC4CC3C1", "dodecahydro-1<i>H</i>-1,8a,3-(epipentane[1,3,5]triyl)anthracene"},
    {"C1=C2c3cc4ccccc4c4c3C(=C1)C2CC4", "1,4,9-(epipropane[1,1,3]triyl)anthracene"},
    // Two benzo rings on adjacent bonds of a cyclobutane share its C1.
    {"C1CC2CC3CCC24C(C1)CC4C3", "decahydro-1<i>H</i>-1,7-methanocyclobuta[1,2-<i>a</i>:1,4-<i>a'</i>]dibenzene"},
    // A one-carbon bridge with a double bond to one end (=CH-): metheno, unenclosed and without
    // epi; the end it holds has no double bond in the fused system, nor hydro or indicated
    // hydrogen. The 1,3-bridged indoles are named on the larger benzazocine, their pyrrole
    // carbon the bridge.
    {"O=C1CCCc2cn1c1ccccc21", "4,5-dihydro-1,6-methenobenzo[<i>b</i>]azocin-2(3<i>H</i>)-one"},
    {"O=C1CCCc2c(C)n1c1ccc(Cl)cc21",
     "8-chloro-11-methyl-4,5-dihydro-1,6-methenobenzo[<i>b</i>]azocin-2(3<i>H</i>)-one"},
    {"C1CCCc2cn1c1ccccc21", "2,3,4,5-tetrahydro-1,6-methenobenzo[<i>b</i>]azocine"},
    {"O=C1CCc2cn1c1ccccc21", "3,4-dihydro-2<i>H</i>-1,5-methenobenzo[<i>b</i>]azepin-2-one"},
    {"C12C=CC(c3ccccc32)=C1", "1<i>H</i>-1,4-methenonaphthalene"},
    {"C12CCC(=C1)c1ccccc12", "2,3-dihydro-1<i>H</i>-1,4-methenonaphthalene"},
    {"OC(=O)C12C=CC(c3ccccc32)=C1C", "9-methyl-1<i>H</i>-1,4-methenonaphthalene-1-carboxylic acid"},
    {"C12c3ccccc3C(=C1Br)c1ccccc12", "11-bromo-9<i>H</i>-9,10-methenoanthracene"},
    // A ring on the bridge carbon is a substituent, not more bridge.
    {"COc1ccc2c(c1)C1C=CC2=C1c1ccccc1", "7-methoxy-9-phenyl-1<i>H</i>-1,4-methenonaphthalene"},
    // A carbon piece of a composite bridge with a double bond to the nitrogen beside it is cited
    // as metheno on that side and the rest as its own bridge, from either end of the bridge.
    {"C1=CCC23N=CCCC(CC=N2)C3=C1", "3,4,5,9-tetrahydro-9a,5-(azenomethenomethano)benzo[<i>b</i>]azepine"},
    {"C1=CC2CCC=NC3C=C1C(=CC3)C2", "2,3,5,6-tetrahydro-2,6-(azenomethenoethano)naphthalene"},
    {"C1=NC2CCC3CC(CCC1)CCC3C2", "1,2,3,4,4a,5,6,7,8,8a-decahydro-2,6-(azenomethenopropano)naphthalene"},
    {"C1=CC2CC=NCC3C=C1C(=CC3)C2", "1,2,6,7-tetrahydro-2,6-(methanomethenoazenomethano)naphthalene"},
    {"C1=CC2C=CC3=CC(CC=C3C2)N=C1", "2,3,5,6-tetrahydro-2,6-(azenomethenoetheno)naphthalene"},
    // Double-bonded carbon chains between single bonds: the chain's word with its double bonds'
    // locants, the first bridgehead cited at its atom 1; inside a composite bridge the chain is
    // numbered along the citation, from the piece before it (or the bridgehead, first), and a
    // metheno piece's rest likewise.
    {"C1=CC23C=CCC(=C1)C=C2C=CC3", "3<i>H</i>-3a,7-prop[1]enoazulene"},
    {"C1=CC2CCC=CC3(C=C1)C=CC=C23", "8<i>H</i>-3a,8-but[1]enoazulene"},
    {"C1=CC2=CC34C=CC=CC3=CC2(C=C1)CC=CC4", "4a,8a-but[2]enoanthracene"},
    {"C1=CC2C=CC=CC3(C=C1)C=CC=C23", "8<i>H</i>-3a,8-buta[1,3]dienoazulene"},
    {"C1=CCC2CCCC3CC(C=C1)CC3C2", "1,2,3,3a,4,5,6,7,8,8a-decahydro-2,5-penta[1,3]dienoazulene"},
    {"C1=CCC2CCC3C(CC1)CCCCC23", "1,2,3,3a,4,5,6,7,8,8a-decahydro-1,4-pent[2]enoazulene"},
    {"C1=CC2CC=CNC3(C=C1)C=CC=C23", "8<i>H</i>-3a,8-(epiminoprop[1]eno)azulene"},
    {"C1=CC2C=CCNC3(C=C1)C=CC=C23", "8<i>H</i>-3a,8-(epiminoprop[2]eno)azulene"},
    {"C1=CC2CCC3CC(CNC1)CC3CC2", "1,2,3,3a,4,5,6,7,8,8a-decahydro-6,2-(prop[1]enoiminomethano)azulene"},
    {"C1=CNCC2CCCCC3C(C1)CCC23", "1,2,3,3a,4,5,6,7,8,8a-decahydro-1,4-(prop[2]enoiminomethano)azulene"},
    {"C1=CCC2CC3CCC(CCC3C2)N=C1", "1,2,3,3a,4,5,6,7,8,8a-decahydro-6,2-(azenomethenoprop[1]eno)azulene"},
    {"C1=CN=CC2CC3CCCC(C1)CC3C2", "1,2,3,3a,4,5,6,7,8,8a-decahydro-5,2-(prop[2]enoazenometheno)azulene"},
    // A carbon chain with a double bond to one bridgehead: a polyvalent bridge numbered from its
    // single bond's end, which is cited first, its double bonds inside at their locants.
    {"C1C=C2c3ccccc3C1c1ccccc12", "9<i>H</i>-9,10-(epiethanylylidene)anthracene"},
    {"C1=CC2=CCCC3(C=C1)C=CC=C23", "3a,8-(epipropan[1]yl[3]ylidene)azulene"},
    {"C1=CC2=CC=CC3(C=C1)C=CC=C23", "3a,8-(epiprop[1]en[1]yl[3]ylidene)azulene"},
    {"C1=CCC2C=CC3=C2C=CC=CC3=C1", "1<i>H</i>-1,4-(epibut[2]en[1]yl[4]ylidene)azulene"},
    {"C1=CCCN2CCCC3C(=C1)CCCC32", "2,3,4,4a,6,7,8,8a-octahydro-1,5-(epipent[3]en[1]yl[5]ylidene)quinoline"},
    // The same chain as the last piece of a composite bridge, numbered from the piece before.
    {"C1=CC2=CCNC3C=CC2=C3C=C1", "1<i>H</i>-1,4-(epiminoethanylylidene)azulene"},
    {"C1=CNC23C=CC=CC(=C1)C2=CC=C3", "3a,8-(epiminoprop[1]en[1]yl[3]ylidene)azulene"},
    {"C1=CNN2CCCC3C(=CC1)CCCC32", "2,3,4,4a,6,7,8,8a-octahydro-1,5-(epiminobut[1]en[1]yl[4]ylidene)quinoline"},
    // Cited first, numbered from its bridgehead: the double bond's end is 1.
    {"C1=CC2=CCNCC3(C=C1)C=CC=C23", "8,3a-(epiethan[2]yl[1]ylideneiminomethano)azulene"},
    {"C1=CN2CCCC3C(=CCN1)CCCC32", "2,3,4,4a,6,7,8,8a-octahydro-5,1-(epiethan[2]yl[1]ylideneiminoetheno)quinoline"},
    {"C1=NCCC=C2CCCC3C2CCCN13", "2,3,4,4a,6,7,8,8a-octahydro-5,1-(epipropan[3]yl[1]ylideneazenometheno)quinoline"},
    // Steroid dienes' maleic anhydride adducts: with the rings around the etheno bridge (and the
    // epoxide) the block has more than sixteen rings, all searched for the largest fused system.
    {"C1CCC2(C)C3=CCC4(C)CCCC4C34C=CC2(C1)C1C(=O)OC(=O)C14",
     "4a,6a-dimethyl-2,3,4,4a,6,6a,7,8,9,9a,9c,12a-dodecahydro-1<i>H</i>-9b,12b-ethenocyclopenta[1,2]phenanthro"
     "[9,10-<i>c</i>]furan-10,12-dione"},
    {"C1CCC2(C)C3(C1)C=CC4(C5CCCC5(C)CC6OC246)C7C3C(=O)OC7=O",
     "4a,6a-dimethyl-2,3,4,4a,6,6a,7,8,9,9a,9c,12a-dodecahydro-1<i>H</i>,5a<i>H</i>-9b,12b-ethenocyclopenta[1,2]"
     "oxireno[2',3':4,4a]phenanthro[9,10-<i>c</i>]furan-10,12-dione"},
    // Quinone adducts: ring ketones in pairs on a ring bridge stand in for its double bonds; the
    // fused system is the one with more double bonds, so the ketones are the bridge's.
    {"O=C1C=CC(=O)C2C1C1c3ccccc3C2c2ccccc21", "9,10,11,12-tetrahydro-9,10-[1,2]benzenoanthracene-13,16-dione"},
    {"O=C1C=CC(=O)C2=C1C1c3ccccc3C2c2ccccc21", "9,10-dihydro-9,10-[1,2]benzenoanthracene-13,16-dione"},
    {"O=C1CCC(=O)C2C1C1c3ccccc3C2c2ccccc21", "9,10,11,12,14,15-hexahydro-9,10-[1,2]benzenoanthracene-13,16-dione"},
    {"O=C1C=NC(=O)C2C1C1c3ccccc3C2c2ccccc21", "9,10,11,16-tetrahydro-9,10-[3,4]pyridinoanthracene-12,15-dione"},
    // Maleic anhydride adducts: the anhydride ring is a [3,4]furano bridge, its oxygen no hydro
    // position.
    {"O=C1OC(=O)C2C1C1c3ccccc3C2c2ccccc21", "9,10,11,15-tetrahydro-9,10-[3,4]furanoanthracene-12,14-dione"},
    {"O=C1OC(=O)C2=C1C1c3ccccc3C2c2ccccc21", "9,10-dihydro-9,10-[3,4]furanoanthracene-12,14-dione"},
    {"c1occ2c1C1c3ccccc3C2c2ccccc21", "9,10-dihydro-9,10-[3,4]furanoanthracene"},
    // Pentiptycene: two benzeno bridges over pentacene, more than sixteen rings with those around them.
    {"c1ccc2c(c1)C1c3ccccc3C2c2cc3c(cc21)C1c2ccccc2C3c2ccccc21",
     "5,7,12,14-tetrahydro-5,14:7,12-bis([1,2]benzeno)pentacene"},
};

TEST_F(SNBridgedFusedTest, NamesOfBridgedFusedSystems)
{
    for (const Case& c : kNames)
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
}

// The name reader gives back the structure each name was made from.
TEST_F(SNBridgedFusedTest, NamesReadBackToTheirStructures)
{
    NameToStruct reader;
    ASSERT_TRUE(reader.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON));
    for (const Case& c : kNames) {
        if (!c.reads)
            continue;
        std::string cleaned, message;
        bool ambiguous = false;
        std::unique_ptr<vrMolecule> mol(
            reader.NameToMolecule(Plain(c.name), cleaned, message, true, false, false, &ambiguous));
        EXPECT_TRUE(mol) << c.name << ": " << message;
        if (mol) {
            EXPECT_EQ(Canonical(*mol), Canonical(*Smiles(c.smiles))) << c.name;
        }
    }
}

// The base is the fused system with fewer heteroatoms (naphthalene, not isochromene), and the
// composite bridge is cited from its oxygen end. Its locants follow the fragments' citation
// order from the numbering with the lowest bridge locants, which puts the oxygen next to C1 and
// numbers it 10: this engine's rule ranks the bridge locants before the bridge heteroatoms.
TEST_F(SNBridgedFusedTest, CompositeBridgeOnTheFusedSystemWithFewerHeteroatoms)
{
    EXPECT_EQ(Name("C1=CC2OCC1c1ccccc12"), "1,4-dihydro-1,4-(epoxymethano)naphthalene");
}

// Systems without two ortho-fused rings of five or more stay von Baeyer systems; a saturated
// pentalene base is bridged like any other.
TEST_F(SNBridgedFusedTest, WhichSystemsAreBridgedFused)
{
    EXPECT_EQ(Name("C1CC2CCC1C2"), "bicyclo[2.2.1]heptane");
    EXPECT_EQ(Name("C1CC2CC3CCC2C13"), "octahydro-1,4-methanopentalene");
}

TEST_F(SNBridgedFusedTest, RefusedBridges)
{
    const struct {
        const char* smiles;
        const char* message;
    } cases[] = {
        // A long bridge over an unsaturated system is a phane.
        {"C1CCC2c3ccccc3C(CC1)c1ccccc21", "Unable to name phanes/porphyrins etc.; failed"},
        // A ring of the bridge on one atom of the fused system (a cyclopropane at C9 of
        // 9,10-ethanoanthracene).
        {"c1ccc2c(c1)C1CC3CC23c2ccccc21", "Unable to name not bipodal bridges in bridged fused ring system; failed"},
        // A carbon on two ring atoms and doubly bonded to a third is no metheno (=CH-) bridge:
        // "1,2,5-(ethenoazenometheno)naphthalene" named another compound.
        {"c1cc2c3ccc4c2ccnc4c3c1", "a one-carbon bridge of three bonds with a double bond"},
        // A carbon chain piece double-bonded to a bridgehead inside a composite bridge
        // (-N=CH-CH2-CH=, named "(azenoethane)" as its hydride), or at both ends (=CH-CH2-CH=),
        // has no bridge word.
        {"C1=NC2CCC3CCC(=C1)CC3N2", "a chain bridge with multiple bonds other than etheno"},
        {"C1=CC2=CCC=C3C=CCC4=C3C(=C1)C2C=C4", "a chain bridge with multiple bonds other than etheno"},
        // One ring ketone on a ring bridge leaves a hydro position unpaired; a methylidene on it
        // is no ketone.
        {"O=C1C=CCC2C1C1c3ccccc3C2c2ccccc21", "a ring bridge with a double bond to outside it"},
        {"C=C1C=CC(=C)C2C1C1c3ccccc3C2c2ccccc21", "a ring bridge with a double bond to outside it"},
    };
    for (const auto& c : cases) {
        const std::string name = Name(c.smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << c.smiles << " gave " << name;
        EXPECT_NE(name.find(c.message), std::string::npos) << name;
    }
}

// The parent object: one fragment per one-element run, with its classification, the bridge
// atoms numbered from the end next to the highest-numbered bridgehead, and the atom classes.
TEST_F(SNBridgedFusedTest, ParentAnalysesAndNumbersItsBridges)
{
    // 9,10-ethanoanthracene: atoms 0-1 are the bridge, 2 and 9 the bridgeheads.
    auto mol = Smiles("C1CC2c3ccccc3C1c1ccccc21");
    Owner owner(*mol);
    std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, AllAtoms(*mol), baseTypeNone));
    ASSERT_EQ(parent->GetBaseType(), baseTypeBridgedFusedRing);
    auto* bridged = dynamic_cast<BFR*>(parent.get());
    ASSERT_NE(bridged, nullptr);
    ASSERT_EQ(bridged->GetCandidates().size(), 1u);
    const BFR::BFRS_BRIDGE& bridge = bridged->GetCandidates().front().bridges.at(0);
    ASSERT_EQ(bridge.fragments.size(), 1u);
    EXPECT_EQ(bridge.fragments[0].kind, BFR::kBivalent | BFR::kSimple);
    EXPECT_EQ(bridge.fragmentValences, (std::map<int, std::vector<int>>{{2, {2}}}));
    EXPECT_EQ(bridged->GetBridgeAtoms(), snkit::Set({0, 1}));
    EXPECT_EQ(bridged->GetBridgeheadAtoms(), snkit::Set({2, 9}));
    EXPECT_EQ(bridged->GetFusionAtoms().Count(), 4);
    const SNHydrideNumberingChoice& first = parent->GetNumberingChoices().front();
    // The bridgeheads are 9 and 10; C11 is bonded to C10.
    const SNLocant at2 = first.GetAtomLocant(*parent, 2), at9 = first.GetAtomLocant(*parent, 9);
    const int ten = at2 == 10 ? 2 : 9;
    EXPECT_TRUE((at2 == 9 && at9 == 10) || (at2 == 10 && at9 == 9));
    const int nextToTen = ten == 2 ? 1 : 0;
    EXPECT_EQ(first.GetAtomLocant(*parent, nextToTen), 11);
    EXPECT_EQ(first.GetAtomLocant(*parent, 1 - nextToTen), 12);
    // A choice that no candidate holds has no atom classes.
    const SNHydrideNumberingChoice stranger(std::vector<int>{5, 4, 3});
    EXPECT_EQ(bridged->GetBridgeheadAtoms(&stranger).Count(), 0);
    EXPECT_EQ(bridged->GetChainBridgeAtoms(&stranger).Count(), 0);
}

// The search over the ring combinations of a large block keeps the naming time limit: past it,
// the parent is not made (1240), and the composite rings it read are gone from the ring
// perception again. The clock ticks 60 times a second.
TEST_F(SNBridgedFusedTest, TheRingCombinationSearchStopsAtTheTimeLimit)
{
    auto mol = Smiles("C1CCC2(C)C3(C1)C=CC4(C5CCCC5(C)CC6OC246)C7C3C(=O)OC7=O");
    const Owner owner(*mol);
    qkTimeout passed(1, false);
    usleep(60000);
    const SNRunTimeoutScope run(&passed);
    EXPECT_EQ(snkit::ThrownCode([&] { MakeParentHydride(&owner, AllAtoms(*mol), baseTypeBridgedFusedRing); }), 1240);
    EXPECT_EQ(vrGetRingInfo(*mol)->GetCompositeLevel(), 0);
}

// Each numbering's hydrogen is placed over the rings of the fused system it numbers: the
// naphthalene of 1,4-methanonaphthalene, whose ring across the bridgeheads is a composite ring
// the ring perception holds only while the hydrogen is placed.
TEST_F(SNBridgedFusedTest, EachNumberingPlacesItsHydrogenOverItsFusedSystemsRings)
{
    const WholeParent made("C1=CC2CC1C1=CC=CC=C12");
    const vrMolecule* mol = made.mol.get();
    BFR* bridged = made.bridged;
    ASSERT_NE(bridged, nullptr);
    const SNHydrideNumberingChoice& first = bridged->GetNumberingChoices().front();
    const bool held = bridged->HoldBaseRings();
    EXPECT_TRUE(held);
    const vrSet* rings = bridged->GetBaseRingSet(&first);
    ASSERT_NE(rings, nullptr);
    EXPECT_EQ(rings->Count(), 2);
    EXPECT_EQ(vrGetRingInfo(*mol)->GetAtoms(*rings), bridged->GetCandidates().front().fusedAtoms);
    // A numbering no candidate holds has no base ring set.
    const SNHydrideNumberingChoice stranger(std::vector<int>{5, 4, 3});
    EXPECT_EQ(bridged->GetBaseRingSet(&stranger), nullptr);
    if (held)
        bridged->ReleaseBaseRings();
    // Its hydrogen cannot be placed.
    SNHydrideNumberingChoice placed(stranger);
    try {
        placed.AssignIndicatedHydrogens(bridged);
        ADD_FAILURE() << "placed without a base ring set";
    } catch (const SNException& e) {
        EXPECT_EQ(e.m_code, kSNFreeTextError);
        EXPECT_EQ(e.m_text, "Cannot find base ring subset for a bridged FRS!");
    }
    // The first numbering's own: indicated hydrogen none, the bridgeheads hydro.
    SNHydrideNumberingChoice own(first);
    own.AssignIndicatedHydrogens(bridged);
    EXPECT_TRUE(own.GetPrefixIndicatedHydrogenAtoms().IsEmpty());
    EXPECT_EQ(own.GetHydroAtoms(), bridged->GetBridgeheadAtoms());
    EXPECT_EQ(vrGetRingInfo(*mol)->GetCompositeLevel(), 0);
}

TEST_F(SNBridgedFusedTest, CompositeBridgeFragments)
{
    const WholeParent made("C1=CC2OCC1c1ccccc12");
    const BFR* bridged = made.bridged;
    ASSERT_NE(bridged, nullptr);
    const BFR::BFRS_BRIDGE& bridge = bridged->GetCandidates().at(0).bridges.at(0);
    ASSERT_EQ(bridge.fragments.size(), 2u);
    EXPECT_EQ(bridge.fragments[0].name, "epoxy");
    EXPECT_EQ(bridge.fragments[0].kind, BFR::kBivalent | BFR::kSimpleHetero | BFR::kOneAtom);
    EXPECT_EQ(bridge.fragments[1].name, "methano");
    EXPECT_EQ(bridge.fragments[1].kind, BFR::kBivalent | BFR::kSimple | BFR::kOneAtom);
    EXPECT_FALSE(bridge.symmetric);
    EXPECT_EQ(bridge.GetName().name, "epoxymethano");
    EXPECT_EQ(bridge.fragmentValences, (std::map<int, std::vector<int>>{{2, {2, 2}}}));
}

TEST_F(SNBridgedFusedTest, BridgePrefixForms)
{
    const struct {
        const char* given;
        bool hetero, notBivalent;
        int atoms, element;
        const char* prefix;
        bool epi;
    } cases[] = {
        {"methane", false, false, 1, 6, "methano", false},
        {"ethene", false, false, 2, 6, "etheno", false},
        {"prop-1-ene", false, false, 3, 6, "prop[1]eno", false},
        {"buta-1,3-diene", false, false, 4, 6, "buta[1,3]dieno", false},
        {"oxy", true, false, 1, 8, "oxy", true},
        {"dioxy", true, false, 2, 8, "dioxy", true},
        {"imino", true, false, 1, 7, "imino", true},
        // A carbon atom never asks for epi when bivalent; a polyvalent part keeps its ending.
        {"methane", true, false, 1, 6, "methano", false},
        {"ethane-1,1,2-triyl", false, true, 2, 6, "ethane[1,1,2]triyl", true},
    };
    for (const auto& c : cases) {
        BFR::BFRS_BRIDGE fragment;
        for (int a = 0; a < c.atoms; ++a)
            fragment.atoms.SetMem(a);
        std::string out;
        bool epi = false;
        BFR::MakeCorrectBridgeName(fragment, c.given, c.hetero, c.notBivalent, c.element, out, epi);
        EXPECT_EQ(out, c.prefix) << c.given;
        EXPECT_EQ(epi, c.epi) << c.given;
    }
}

// Candidates are compared by polyvalent fragments, then by their valence maps.
TEST_F(SNBridgedFusedTest, CandidateComparison)
{
    BFR::FRS_AND_BRIDGES a, b;
    a.fragmentValences = {{2, {2}}};
    b.fragmentValences = {{2, {2}}};
    EXPECT_EQ(BFR::CompareAllBridges(a, b), 2);
    EXPECT_EQ(BFR::CompareAllBridges(b, a), 2);
    b.polyvalentCount = 1;
    EXPECT_EQ(BFR::CompareAllBridges(a, b), 0);
    EXPECT_EQ(BFR::CompareAllBridges(b, a), 1);
    b.polyvalentCount = 0;
    b.fragmentValences = {{3, {3}}};
    EXPECT_EQ(BFR::CompareAllBridges(a, b), 0);
    // No valence entries tie with anything of equal counts.
    BFR::FRS_AND_BRIDGES empty;
    EXPECT_EQ(BFR::CompareAllBridges(empty, a), 2);
}

// Each ring block of the molecule as a candidate fused system (its smallest rings), its row
// counted as the parent counts it.
std::vector<BFR::FRS_AND_BRIDGES> Systems(const vrMolecule& mol)
{
    const vrRingInfo* info = vrGetRingInfo(mol);
    std::vector<BFR::FRS_AND_BRIDGES> out;
    for (int block = 0; block < info->GetNumRBlocks(); ++block) {
        BFR::FRS_AND_BRIDGES c;
        const vrSet rings = info->GetRBlocksRings(block, vrRingInfo::kSSSR);
        for (int r = rings.NextMem(-1); r >= 0; r = rings.NextMem(r)) {
            c.fusedAtoms += info->GetRing(r).atoms;
            c.ringBonds.push_back(info->GetRing(r).bonds);
        }
        c.rowLength = GetMaxMembersInHzRow(mol, rings);
        out.push_back(std::move(c));
    }
    return out;
}

// The choice of the fused system that carries the bridges, each pair both ways round: more
// rings, more ring atoms, fewer heteroatoms, the larger ring at the first difference of the
// ascending sizes, the longer horizontal row, more double bonds.
TEST_F(SNBridgedFusedTest, FusedSystemForBridging)
{
    struct Pair {
        const char* smiles;  // the two systems, first and second
        int doubleBonds[2];
        int expected;  // 0 the first preferred, 1 the second, 2 neither
    };
    const Pair pairs[] = {
        {"c1ccc2cc3ccccc3cc2c1.c1ccc2ccccc2c1", {7, 5}, 0},  // anthracene over naphthalene: rings
        {"c1ccc2ccccc2c1.C1=Cc2ccccc2C1", {5, 4}, 0},  // naphthalene over indene: atoms
        {"c1ccc2ncccc2c1.c1ccc2ccccc2c1", {5, 5}, 1},  // naphthalene over quinoline: heteroatoms
        {"C1=CC2=CC3=CC=CC=CC3=CC2=C1.c1ccc2cc3ccccc3cc2c1", {7, 7}, 1},  // 6-6-6 over 5-6-7
        {"c1ccc2c(c1)ccc1ccccc12.c1ccc2cc3ccccc3cc2c1", {7, 7}, 1},  // anthracene's row over phenanthrene's
        {"c1ccc2ccccc2c1.C1=CC=C2CCC=CC2=C1", {5, 4}, 0},  // more double bonds
        {"c1ccc2ccccc2c1.c1ccc2ccccc2c1", {5, 5}, 2},
    };
    auto flip = [](int r) { return r == 2 ? 2 : 1 - r; };
    for (const Pair& p : pairs) {
        auto mol = Smiles(p.smiles);
        std::vector<BFR::FRS_AND_BRIDGES> systems = Systems(*mol);
        ASSERT_EQ(systems.size(), 2u) << p.smiles;
        for (int k = 0; k < 2; ++k) {
            auto fused = std::make_shared<SNFusedSubsystem>();
            fused->doubleBonds = p.doubleBonds[k];
            systems[static_cast<size_t>(k)].fusedSystem = fused;
        }
        EXPECT_EQ(BFR::CompareTwoFRSForBridging(*mol, systems[0], systems[1]), p.expected) << p.smiles;
        EXPECT_EQ(BFR::CompareTwoFRSForBridging(*mol, systems[1], systems[0]), flip(p.expected)) << p.smiles;
        const bool firstFirst = BFR::SORT_FOR_SELECTING_BEST_FRS_FOR_BRIDGING{*mol}(systems[0], systems[1]);
        EXPECT_EQ(firstFirst, p.expected == 0) << p.smiles;
    }
}

// A row that is not known (a composite ring among the rings) decides nothing: anthracene and
// phenanthrene then go on to their double bonds.
TEST_F(SNBridgedFusedTest, UnknownRowDecidesNothing)
{
    auto mol = Smiles("c1ccc2c(c1)ccc1ccccc12.c1ccc2cc3ccccc3cc2c1");
    std::vector<BFR::FRS_AND_BRIDGES> systems = Systems(*mol);
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_EQ(systems[0].rowLength, 2);
    EXPECT_EQ(systems[1].rowLength, 3);
    systems[0].rowLength = 0;
    EXPECT_EQ(BFR::CompareTwoFRSForBridging(*mol, systems[0], systems[1]), 2);
    EXPECT_EQ(BFR::CompareTwoFRSForBridging(*mol, systems[1], systems[0]), 2);
}

}  // namespace
namespace {
TEST_F(SNBridgedFusedTest, Charged)
{
    auto mol = Smiles("C1=CC2[NH2+]C1c1ccccc12");
    Owner owner(*mol);
    EXPECT_EQ(snkit::ThrownCode([&] { delete MakeParentHydride(&owner, AllAtoms(*mol), baseTypeNone); }), 1230);
}
}  // namespace
namespace {

// The T-shaped chain part of c1cc2cc3ccc4c5c3cc2cc1CC(C4)C5: centre 15, arms 14, 16 and 17 bonded
// to anthracene atoms 13, 7 and 8. Each pair of arms gives a main path through the centre with
// the third arm hanging from it; a path and its dependent each count as for a plain bridge.
TEST_F(SNBridgedFusedTest, BranchedChainPartGivesMainPathsWithDependents)
{
    auto mol = Smiles("c1cc2cc3ccc4c5c3cc2cc1CC(C4)C5");
    Owner owner(*mol);
    // Made without its analysis, which refuses the system (above).
    const BFR parent(&owner, AllAtoms(*mol), baseTypeBridgedFusedRing);
    BFR::BFRS_BRIDGE bridge;
    std::vector<BFR::BFRS_BRIDGE> paths;
    parent.ParseBranches(snkit::Set({14, 15, 16, 17}), bridge, paths, 0, false);
    EXPECT_TRUE(bridge.fragments.empty());
    ASSERT_EQ(paths.size(), 3u);
    const vrSet expectedPaths[] = {snkit::Set({14, 15, 16}), snkit::Set({14, 15, 17}), snkit::Set({15, 16, 17})};
    const int hanging[] = {17, 16, 14};
    for (size_t k = 0; k < 3; ++k) {
        const BFR::BFRS_BRIDGE& path = paths[k];
        EXPECT_EQ(path.atoms, expectedPaths[k]);
        // One carbon run with three attachment bonds (two to the fused system, one to the branch).
        ASSERT_EQ(path.fragments.size(), 1u);
        EXPECT_EQ(path.fragments[0].kind, BFR::kPolyvalent | BFR::kPolyvalentChain);
        EXPECT_EQ(path.polyvalentCount, 1);
        EXPECT_EQ(path.fragmentValences, (std::map<int, std::vector<int>>{{3, {3}}}));
        ASSERT_EQ(path.dependents.size(), 1u);
        const BFR::BFRS_BRIDGE& dependent = path.dependents[0];
        EXPECT_EQ(dependent.atoms, snkit::Set({hanging[k]}));
        ASSERT_EQ(dependent.fragments.size(), 1u);
        EXPECT_EQ(dependent.fragments[0].kind, BFR::kBivalent | BFR::kSimple | BFR::kOneAtom);
        EXPECT_EQ(dependent.polyvalentCount, 0);
        EXPECT_EQ(dependent.fragmentValences, (std::map<int, std::vector<int>>{{2, {2}}}));
    }
    // The three paths tie, so all stand as the bridge's choices.
    EXPECT_EQ(BFR::Compare2BridgeCombis(paths[0], paths[1]), 2);
    EXPECT_EQ(BFR::Compare2BridgeCombis(paths[2], paths[0]), 2);

    // A chain part of three atoms all bonded outside it is unbranched: dissected between its
    // outer atoms into the bridge itself.
    BFR::BFRS_BRIDGE plain;
    std::vector<BFR::BFRS_BRIDGE> none;
    parent.ParseBranches(snkit::Set({14, 15, 16}), plain, none, 0, false);
    EXPECT_TRUE(none.empty());
    ASSERT_EQ(plain.fragments.size(), 1u);
    EXPECT_EQ(plain.atoms, snkit::Set({14, 15, 16}));
    EXPECT_EQ(plain.polyvalentCount, 1);

    // The totals of a candidate read the first main path of each choice with its dependents,
    // and a plain bridge's own counts.
    BFR::FRS_AND_BRIDGES branched;
    BFR::BFRS_BRIDGE withChoices;
    withChoices.polyvalentCount = 7;  // not read: its main paths stand for it
    withChoices.mainPathChoices.push_back(paths);
    BFR::BFRS_BRIDGE ethano;
    ethano.fragmentValences = {{2, {2}}};
    branched.bridges = {withChoices, ethano};
    BFR::CountBridges(branched);
    EXPECT_EQ(branched.polyvalentCount, 1);
    EXPECT_EQ(branched.dependentCount, 1);
    EXPECT_EQ(branched.dependentAtomCount, 1);
    EXPECT_EQ(branched.fragmentValences, (std::map<int, std::vector<int>>{{2, {2}}, {3, {3}}}));
    // Beside a cut of equal polyvalent count without dependents it loses, both ways round.
    BFR::FRS_AND_BRIDGES flat;
    flat.polyvalentCount = 1;
    flat.fragmentValences = branched.fragmentValences;
    EXPECT_EQ(BFR::CompareAllBridges(flat, branched), 0);
    EXPECT_EQ(BFR::CompareAllBridges(branched, flat), 1);
}

// The failure path lets the working list go and throws; a system an entry already holds lives on
// with the entry and goes with it, once.
TEST_F(SNBridgedFusedTest, FailurePathFreesEachSystemOnce)
{
    auto system = std::make_shared<SNFusedSubsystem>();
    std::weak_ptr<const SNFusedSubsystem> watch = system;
    std::vector<BFR::FRS_AND_BRIDGES> working(2);
    working[0].fusedSystem = system;
    working[1].fusedSystem = std::make_shared<SNFusedSubsystem>();
    std::weak_ptr<const SNFusedSubsystem> second = working[1].fusedSystem;
    auto entry = std::make_unique<BFR::FRS_AND_BRIDGES>(working[0]);
    system.reset();
    for (const int code : {1235, 1236}) {
        std::vector<BFR::FRS_AND_BRIDGES> list = working;
        EXPECT_EQ(snkit::ThrownCode([&] { BFR::ReleaseMemoryAndThrowException(list, code); }), code);
        EXPECT_TRUE(list.empty());
    }
    working.clear();
    EXPECT_TRUE(second.expired());
    EXPECT_FALSE(watch.expired());
    entry.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
namespace {

// Each ring block of the molecule as a candidate fused system named as it would be under the
// bridges.
std::vector<BFR::FRS_AND_BRIDGES> NamedSystems(const vrMolecule& mol)
{
    std::vector<BFR::FRS_AND_BRIDGES> out = Systems(mol);
    for (BFR::FRS_AND_BRIDGES& c : out) {
        std::optional<SNFusedSubsystem> system = SNNameFusedSubsystem(mol, c.fusedAtoms, true);
        if (system)
            c.fusedSystem = std::make_shared<const SNFusedSubsystem>(std::move(*system));
    }
    return out;
}

// Systems alike in rings, atoms, heteroatoms, ring sizes and row: the lower fusion locants of
// their names (the number side, then the letter side), then their components by seniority, and
// for two retained names the systems themselves by seniority; each pair both ways round.
TEST_F(SNBridgedFusedTest, FusedSystemForBridgingByItsFusionName)
{
    const struct {
        const char* smiles;  // the preferred system first
        const char* names[2];
    } pairs[] = {
        // Number side: 2,3 before 3,4.
        {"c1cc2ccsc2o1.c1cc2cscc2o1", {"thieno[2,3-<i>b</i>]furan", "thieno[3,4-<i>b</i>]furan"}},
        // Letter side (no numbers cited): b before c.
        {"C1C=Cc2occc12.C1C=Cc2cocc12", {"cyclopenta[<i>b</i>]furan", "cyclopenta[<i>c</i>]furan"}},
        // Equal locants, the senior attached component: furan before thiophene.
        {"c1cnc2occc2c1.c1cnc2sccc2c1", {"furo[2,3-<i>b</i>]pyridine", "thieno[2,3-<i>b</i>]pyridine"}},
        // Two retained names: quinoline, its nitrogen at 1, before isoquinoline.
        {"c1ccc2ncccc2c1.c1ccc2cnccc2c1", {"quinoline", "isoquinoline"}},
    };
    for (const auto& p : pairs) {
        auto mol = Smiles(p.smiles);
        std::vector<BFR::FRS_AND_BRIDGES> systems = NamedSystems(*mol);
        ASSERT_EQ(systems.size(), 2u) << p.smiles;
        ASSERT_TRUE(systems[0].fusedSystem && systems[1].fusedSystem) << p.smiles;
        EXPECT_EQ(systems[0].fusedSystem->name, p.names[0]);
        EXPECT_EQ(systems[1].fusedSystem->name, p.names[1]);
        EXPECT_EQ(BFR::CompareTwoFRSForBridging(*mol, systems[0], systems[1]), 0) << p.smiles;
        EXPECT_EQ(BFR::CompareTwoFRSForBridging(*mol, systems[1], systems[0]), 1) << p.smiles;
        EXPECT_TRUE(BFR::SORT_FOR_SELECTING_BEST_FRS_FOR_BRIDGING{*mol}(systems[0], systems[1])) << p.smiles;
        EXPECT_FALSE(BFR::SORT_FOR_SELECTING_BEST_FRS_FOR_BRIDGING{*mol}(systems[1], systems[0])) << p.smiles;
    }
}

// A name with components against one without: the components decide nothing, and the double
// bonds follow.
TEST_F(SNBridgedFusedTest, ComponentsAgainstNoneDecideNothing)
{
    auto mol = Smiles("c1ccc2ncccc2c1.c1cnc2occc2c1");
    std::vector<BFR::FRS_AND_BRIDGES> systems = NamedSystems(*mol);
    ASSERT_EQ(systems.size(), 2u);
    ASSERT_TRUE(systems[0].fusedSystem && systems[1].fusedSystem);
    EXPECT_TRUE(systems[0].fusedSystem->chosenComponents.empty());
    EXPECT_FALSE(systems[1].fusedSystem->chosenComponents.empty());
    EXPECT_EQ(BFR::CompareComponentsForBridging(*mol, systems[0], systems[1]), 2);
    EXPECT_EQ(BFR::CompareComponentsForBridging(*mol, systems[1], systems[0]), 2);
}

}  // namespace
namespace {

// The classification of a part from its atoms and attachment bonds: one atom, bivalent, simple
// (heteroatom) bridges within their element's length, polyvalent parts, and the irregular
// two-atom and mixed parts; under skeletal replacement every part reads as carbon.
TEST_F(SNBridgedFusedTest, BridgePartClassification)
{
    const struct {
        const char* smiles;
        std::initializer_list<int> atoms;
        bool skeletal;
        int kind;
    } cases[] = {
        {"CCC", {1}, false, BFR::kOneAtom | BFR::kBivalent | BFR::kSimple},
        {"COC", {1}, false, BFR::kOneAtom | BFR::kBivalent | BFR::kSimpleHetero},
        {"CCCC", {1, 2}, false, BFR::kBivalent | BFR::kSimple},
        // Three oxygens are a simple bridge, four are bivalent only.
        {"COOOC", {1, 2, 3}, false, BFR::kBivalent | BFR::kSimpleHetero},
        {"COOOOC", {1, 2, 3, 4}, false, BFR::kBivalent},
        // Two phosphorus atoms are too long a bridge of phosphorus; oxygen with sulfur is mixed.
        {"CPPC", {1, 2}, false, BFR::kIrregular},
        {"COSC", {1, 2}, false, BFR::kIrregular},
        {"COSC", {1, 2}, true, BFR::kBivalent | BFR::kSimple},
        // Three attachment bonds: polyvalent; a longer polyvalent run of one element, or mixed.
        {"CC(C)C", {1}, false, BFR::kOneAtom | BFR::kPolyvalent},
        {"CC(C)CC", {1, 3}, false, BFR::kPolyvalent | BFR::kPolyvalentChain},
        {"CC(C)OC", {1, 3}, false, BFR::kIrregular},
        // One double bond to a part makes it bivalent; a double and a single bond do not.
        {"C=CC", {0}, false, BFR::kOneAtom | BFR::kBivalent | BFR::kSimple},
        {"C=CC", {1}, false, BFR::kOneAtom | BFR::kPolyvalent},
    };
    for (const auto& c : cases) {
        auto mol = Smiles(c.smiles);
        Owner owner(*mol);
        const BFR parent(&owner, AllAtoms(*mol), baseTypeBridgedFusedRing);
        BFR::BFRS_BRIDGE part;
        part.atoms = snkit::Set(c.atoms);
        part.attachmentBonds = vrAlpha_AB(*mol, part.atoms) - vrJoiningBonds(*mol, part.atoms);
        parent.AnalyzeBridge(part, c.skeletal);
        EXPECT_EQ(part.kind, c.kind) << c.smiles;
    }
}

}  // namespace
namespace {

// Rings that are bridged among themselves are no base: a seven-membered ring on the 4a,9a bond
// of anthracene puts that bond in three rings, so the four rings get no fused name, while the
// anthracene under them does.
TEST_F(SNBridgedFusedTest, RingsOnABondOfThreeRingsAreNoBase)
{
    auto mol = Smiles("C1=CC23C=c4ccccc4=CC2(C=C1)CCCCC3");
    EXPECT_FALSE(SNNameFusedSubsystem(*mol, AllAtoms(*mol), true));
    // Atoms 14-18 are the rest of the seven-membered ring.
    const vrSet anthracene = snkit::Set({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    const std::optional<SNFusedSubsystem> system = SNNameFusedSubsystem(*mol, anthracene, true);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->name, "anthracene");
}

// Blocks whose largest fused-looking part is such a system take a real fused base instead, and
// the names read back to their structures (before, [4a,9a]-fused annulene names that read back
// to other structures or not at all).
TEST_F(SNBridgedFusedTest, BaseOfABlockWithABondOfThreeRingsReadsBack)
{
    const Case cases[] = {
        {"C1=CC23C=c4ccccc4=C4CC(CC2)CCC43C=C1", "1,2,3,4-tetrahydro-2,8a-ethanobenzo[e]anthracene"},
        {"C1CCC23CC4CCC5(CCCCC52CC4)CC3C1", "tetradecahydro-4a,11-ethanobenzo[e]fluorene"},
        {"C1CCC2C(C1)CC13CCC4CCC21CCCC3C4", "tetradecahydro-7bH-3,7a-ethanobenzo[j]fluorene"},
    };
    NameToStruct reader;
    ASSERT_TRUE(reader.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON));
    for (const Case& c : cases) {
        const std::string name = Plain(Name(c.smiles));
        EXPECT_EQ(name, c.name) << c.smiles;
        std::string cleaned, message;
        bool ambiguous = false;
        std::unique_ptr<vrMolecule> mol(reader.NameToMolecule(name, cleaned, message, true, false, false, &ambiguous));
        ASSERT_TRUE(mol) << name << ": " << message;
        EXPECT_EQ(Canonical(*mol), Canonical(*Smiles(c.smiles))) << name;
    }
}

}  // namespace
