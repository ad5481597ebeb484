// Bridges of bridged fused parents named by their own objects: the hydride name of a chain
// bridge without its bonding suffix, one-heteroatom and chalcogen-chain bridges, a benzene
// bridge from its saturated working copy, and the prefixes made from them; bridges under
// skeletal replacement and ring bridges with hydro prefixes; the whole names read back.

#include "snTestKit.h"

#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_parentHydrideBridgedRing.h"
#include "vrAtom.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using snkit::Smiles;
using BridgedFused = SNParentHydrideBridgedFusedRing;

class SNBridgeNamesTest : public snkit::AssembledNames { };

// The fragments of the first candidate's bridges, in citation order, after naming the molecule.
std::vector<const BridgedFused::BFRS_BRIDGE*> FragmentsOf(SNNamedObject& root, std::string& name)
{
    name = root.GetStructureName(false, nullptr, nullptr, nullptr);
    std::vector<const BridgedFused::BFRS_BRIDGE*> fragments;
    const auto* parent = dynamic_cast<const BridgedFused*>(&root.GetParentBaseChain());
    if (!parent || parent->GetCandidates().empty())
        return fragments;
    for (const auto& bridge : parent->GetCandidates().front().bridges)
        for (const auto& f : bridge.fragments)
            fragments.push_back(&f);
    return fragments;
}

// A molecule named whole, with its bridge fragments.
struct NamedBridges {
    explicit NamedBridges(const char* smiles)
        : mol(Smiles(smiles))
        , root(std::make_unique<SNNamedObject>(*mol, mol.get(), nullptr))
        , fragments(FragmentsOf(*root, name))
    {
    }
    std::unique_ptr<vrMolecule> mol;
    std::unique_ptr<SNNamedObject> root;
    std::string name;
    std::vector<const BridgedFused::BFRS_BRIDGE*> fragments;
};

TEST_F(SNBridgeNamesTest, FragmentObjectsGiveTheBridgeNames)
{
    struct Case {
        const char* smiles;
        const char* name;
        std::vector<std::string> own;  // the fragment objects' base names
        std::vector<std::string> prefixes;  // the fragments' names in the bridge prefix
    } cases[] = {
        {"C1CC2CC1C1=CC=CC=C12", "1,2,3,4-tetrahydro-1,4-methanonaphthalene", {"methane"}, {"methano"}},
        {"C1CC2C3=CC=CC=C3C1C1=CC=CC=C21", "9,10-dihydro-9,10-ethanoanthracene", {"ethane"}, {"ethano"}},
        {"C1=CC2C=CC1C1=CC=CC=C12", "1,4-dihydro-1,4-ethenonaphthalene", {"ethene"}, {"etheno"}},
        {"C1=CC2OC1C1=CC=CC=C12", "1,4-dihydro-1,4-epoxynaphthalene", {"oxy"}, {"epoxy"}},
        {"C1=CC2SC1C1=CC=CC=C12", "1,4-dihydro-1,4-epithionaphthalene", {"thio"}, {"epithio"}},
        {"C1=CC2NC1C1=CC=CC=C12", "1,4-dihydro-1,4-epiminonaphthalene", {"imine"}, {"epimino"}},
        {"C1=CC2[Se]C1C1=CC=CC=C12", "1,4-dihydro-1,4-episelenonaphthalene", {"seleno"}, {"episeleno"}},
        {"C1=CC2[Te]C1C1=CC=CC=C12", "1,4-dihydro-1,4-epitelluronaphthalene", {"telluro"}, {"epitelluro"}},
        {"C1=CC2OOC1C1=CC=CC=C12", "1,4-dihydro-1,4-epidioxynaphthalene", {"dioxy"}, {"epidioxy"}},
        {"C1=CC2SSC1C1=CC=CC=C12", "1,4-dihydro-1,4-epidithionaphthalene", {"dithio"}, {"epidithio"}},
        {"C1=CC=C2C(=C1)C1C3=CC=CC=C3C2C2=CC=CC=C21",
         "9,10-dihydro-9,10-[1,2]benzenoanthracene",
         // A carbocycle is named from its saturated working copy.
         {"cyclohexane-1,2-diyl"},
         {"[1,2]benzeno"}},
        // A composite bridge: the oxygen end is cited first and alone carries the epi prefix.
        {"C1CC2OCC1C1=CC=CC=C12",
         "1,2,3,4-tetrahydro-1,4-(epoxymethano)naphthalene",
         {"oxy", "methane"},
         {"epoxy", "methano"}},
    };
    for (const Case& c : cases) {
        const NamedBridges whole(c.smiles);
        const auto& fragments = whole.fragments;
        EXPECT_EQ(whole.name, c.name) << c.smiles;
        ASSERT_EQ(fragments.size(), c.own.size()) << c.smiles;
        for (size_t i = 0; i < fragments.size(); ++i) {
            auto* named = dynamic_cast<SNNamedObject*>(fragments[i]->namedObject.get());
            ASSERT_TRUE(named) << c.smiles;
            EXPECT_EQ(named->GetBaseName("-", "-"), c.own[i]) << c.smiles;
            // A chain bridge leaves its bonding suffix out; a ring keeps its suffix.
            EXPECT_EQ(named->GetNoAttSuffix(), !fragments[i]->ring) << c.smiles;
            EXPECT_EQ(fragments[i]->name, c.prefixes[i]) << c.smiles;
        }
        ExpectReadBack({c.smiles});
    }
}

TEST_F(SNBridgeNamesTest, TheBondingSuffixStaysUnlessTheFlagIsSet)
{
    // The same fragments as fresh bridge objects: without the flag they are named as
    // substituents on their two bridgeheads.
    struct Case {
        const char* smiles;
        const char* suffixed;
        const char* bare;
    } cases[] = {
        {"C1CC2CC1C1=CC=CC=C12", "methylene", "methane"},
        {"C1CC2C3=CC=CC=C3C1C1=CC=CC=C21", "ethane-1,2-diyl", "ethane"},
        {"C1=CC2C=CC1C1=CC=CC=C12", "ethene-1,2-diyl", "ethene"},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject root(*mol, mol.get(), nullptr);
        std::string name;
        const auto fragments = FragmentsOf(root, name);
        ASSERT_EQ(fragments.size(), 1u) << c.smiles;
        const auto& f = *fragments.front();
        const auto* built = dynamic_cast<const SNNamedObjectBridge*>(f.namedObject.get());
        ASSERT_TRUE(built) << c.smiles;
        for (const bool flag : {false, true}) {
            SNNamedObjectBridge bridge(f.molecule.get(), &root, built->GetAttachmentAtoms(), f.attachmentAtoms,
                                       f.fragmentToAtom, f.fragmentToBond, f.atomToFragment, f.bondToFragment, f.kind,
                                       built->GetBridgedBaseChain());
            bridge.SetNoAttSuffix(flag);
            bridge.GetStructureName(false, nullptr, nullptr, nullptr);
            EXPECT_EQ(bridge.GetBaseName("-", "-"), flag ? c.bare : c.suffixed) << c.smiles;
        }
    }
}

// The working copy of a ring part: charges and valence overrides go; every bond single on
// request, else one double bond into a saturated lone ring at its first bond between two atoms
// with hydrogens; the source keeps its own.
TEST_F(SNBridgeNamesTest, RingWorkingCopiesAreCleanedAndSaturatedOrGivenOneDouble)
{
    auto canonical = [](const vrMolecule& m) { return vrGetSmilesForMolecule_Priv(&m, nullptr, kvrSmilesCanonical); };
    struct Case {
        const char* smiles;
        bool allSingle;
        bool addOneDouble;
        const char* copy;  // canonical SMILES of the copy
    } cases[] = {
        {"C1CCCCC1", false, true, "C1=CCCCC1"},
        {"C1=CCCCC1", false, true, "C1=CCCCC1"},
        {"C1CCC2CCCCC2C1", false, true, "C1CCC2CCCCC2C1"},
        {"C1CC[NH2+]CC1", false, true, "C1=CCNCC1"},
        {"c1ccccc1", true, false, "C1CCCCC1"},
        {"C1CC[NH2+]CC1", false, false, "C1CCNCC1"},
        // A ring whose atoms carry no hydrogens gets no double bond.
        {"CC1(C)C(C)(C)C(C)(C)1", false, true, "CC1(C)C(C)(C)C1(C)C"},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        const vrSet atoms = snkit::AllAtoms(*mol);
        const std::string before = canonical(*mol);
        std::vector<int> atomMap, bondMap, newToOldAtoms, newToOldBonds;
        const auto copy = SNNamedObject::PrepareRingFusionMolecule(*mol, atoms, c.allSingle, c.addOneDouble, &atomMap,
                                                                   &bondMap, &newToOldAtoms, &newToOldBonds, nullptr);
        ASSERT_TRUE(copy) << c.smiles;
        EXPECT_EQ(canonical(*copy), canonical(*Smiles(c.copy))) << c.smiles;
        EXPECT_EQ(canonical(*mol), before) << c.smiles;
        EXPECT_EQ(newToOldAtoms.size(), static_cast<size_t>(copy->GetNA())) << c.smiles;
        EXPECT_EQ(atomMap.size(), static_cast<size_t>(mol->GetNA())) << c.smiles;
    }
    // Without maps the copy is made all the same.
    auto ring = Smiles("C1CCCCC1");
    EXPECT_TRUE(SNNamedObject::PrepareRingFusionMolecule(*ring, snkit::AllAtoms(*ring), false, true, nullptr, nullptr,
                                                         nullptr, nullptr, nullptr));
}

// A fused system that only its carbon skeleton names (boron inside phenalene): its bridges are
// named as carbon bridges from all-carbon fragment molecules, never with epi for a heteroatom,
// a chain of two elements stays one fragment, and every heteroatom, the bridges' too, takes its
// replacement prefix in front of the whole name.
TEST_F(SNBridgeNamesTest, SkeletalReplacementNamesTheBridgesAsCarbon)
{
    struct Case {
        const char* smiles;
        const char* name;
        std::vector<std::string> prefixes;
    } cases[] = {
        {"C5C1CC5C2CCCC3CCCC1B23", "dodecahydro-3a<sup>1</sup>-bora-1,3-methanophenalene", {"methano"}},
        {"O5C1CC5C2CCCC3CCCC1B23", "dodecahydro-10-oxa-3a<sup>1</sup>-bora-1,3-methanophenalene", {"methano"}},
        {"C1CC23CCCC4CCCC(C1CO2)B34",
         "decahydro-1<i>H</i>-10-oxa-3a<sup>1</sup>-bora-1,3a-ethanophenalene",
         {"ethano"}},
        {"C1CC23CCCC4CCCC(C1OC2)B34",
         "decahydro-1<i>H</i>-11-oxa-3a<sup>1</sup>-bora-1,3a-ethanophenalene",
         {"ethano"}},
        {"C5C1C=C5C2=CC=CC3=CC=CC1B23", "1,9a-dihydro-3a<sup>1</sup>-bora-1,3-methanophenalene", {"methano"}},
    };
    for (const Case& c : cases) {
        const NamedBridges whole(c.smiles);
        const auto& fragments = whole.fragments;
        EXPECT_EQ(whole.name, c.name) << c.smiles;
        const auto* parent = dynamic_cast<const BridgedFused*>(&whole.root->GetParentBaseChain());
        ASSERT_TRUE(parent) << c.smiles;
        EXPECT_TRUE(parent->UseSkeletalReplacement()) << c.smiles;
        ASSERT_EQ(fragments.size(), c.prefixes.size()) << c.smiles;
        for (size_t i = 0; i < fragments.size(); ++i) {
            EXPECT_EQ(fragments[i]->name, c.prefixes[i]) << c.smiles;
            ASSERT_TRUE(fragments[i]->molecule) << c.smiles;
            for (int a = 0; a < fragments[i]->molecule->GetNA(); ++a)
                EXPECT_EQ(fragments[i]->molecule->GetAtom(a)->GetElement(), 6) << c.smiles;
        }
        ExpectReadBack({c.smiles});
    }
    // The same bridges on a fused system with a fusion name keep their heteroatom names.
    const snkit::NameCase named[] = {
        {"O5C1CC5C2CCCC3CCCC1C23", "dodecahydro-1<i>H</i>-1,3-epoxyphenalene"},
    };
    Expect(named);
    ExpectReadBack({"O5C1CC5C2CCCC3CCCC1C23"});
    // A bridge on 3a leaves twelve positions that cannot all pair up: the mancude parent needs
    // two indicated hydrogens ("dodecahydro" alone was wrong).
    const snkit::NameCase twoHydrogens[] = {
        {"C1CC23CCCC4CCCC(C1CO2)C34", "decahydro-1<i>H</i>,3a<sup>1</sup><i>H</i>-3a,1-(epoxymethano)phenalene"},
    };
    Expect(twoHydrogens);
    ExpectReadBack({"C1CC23CCCC4CCCC(C1CO2)C34"});
}

// A ring bridge is cited as its mancude ring: its atoms without a double bond take hydro
// prefixes beside the fused system's, numbered from the attachment atoms (a saturated ring was
// named as the benzene bridge before). A double bond out of the ring other than a pair of ring
// ketones (a lone one leaves a hydro position unpaired), and ring bridges the reader does not
// read (cyclopenta, pyridino), are refused.
TEST_F(SNBridgeNamesTest, RingBridgesAreCitedMancudeWithHydroPrefixes)
{
    const std::pair<const char*, const char*> refused[] = {
        {"O=C1C=CCC2C1C1C3=CC=CC=C3C2C2=CC=CC=C21", "a ring bridge with a double bond to outside it"},  // an enone
        {"C1=CC2=C(C1)C1C3=CC=CC=C3C2C2=CC=CC=C21", "a ring bridge other than benzeno, ortho pyridino or [3,4]furano"},
    };
    for (const auto& [smiles, why] : refused)
        EXPECT_EQ(Name(smiles), snkit::Failure(std::string("This structure cannot be named yet: ") + why)) << smiles;
    const snkit::NameCase named[] = {
        {"C1CCC2C(C1)C1C3=CC=CC=C3C2C2=CC=CC=C21", "9,10,11,12,13,14,15,16-octahydro-9,10-[1,2]benzenoanthracene"},
        {"C1=CCC2C(C1)C1C3=CC=CC=C3C2C2=CC=CC=C21", "9,10,11,12,13,16-hexahydro-9,10-[1,2]benzenoanthracene"},
        {"C1=CCCC2C1C1C3=CC=CC=C3C2C2=CC=CC=C21", "9,10,11,12,13,14-hexahydro-9,10-[1,2]benzenoanthracene"},
        {"C1CCC2C(C1)C1C3CCCCC3C2C2CCCCC21", "icosahydro-9,10-[1,2]benzenoanthracene"},
        // The bridged nitrogen has no place for a double bond or a hydrogen: the parent's
        // indicated hydrogen is at 9.
        {"c1ccc2c(c1)C1c3ccccc3N2c2ccccc21", "9<i>H</i>-9,10-[1,2]benzenoacridine"},
        {"c1ccc2c(c1)C1c3ccccc3C2c2cc3ccccc3cc21", "5,12-dihydro-5,12-[1,2]benzenotetracene"},
        {"C1CCC23CCCCC2(C1)CC3", "octahydro-4a,8a-ethanonaphthalene"},
    };
    Expect(named);
    ExpectReadBack({"C1CCC2C(C1)C1C3=CC=CC=C3C2C2=CC=CC=C21", "C1=CCC2C(C1)C1C3=CC=CC=C3C2C2=CC=CC=C21",
                    "C1=CCCC2C1C1C3=CC=CC=C3C2C2=CC=CC=C21", "C1CCC2C(C1)C1C3CCCCC3C2C2CCCCC21",
                    "c1ccc2c(c1)C1c3ccccc3N2c2ccccc21", "c1ccc2c(c1)C1c3ccccc3C2c2cc3ccccc3cc21",
                    "C1CCC23CCCCC2(C1)CC3"});
}

// Citation order of a composite bridge's fragments: heteroatoms first, a ring before a chain,
// two rings by their own parents (whose kind must be known), two chains by size and name.
TEST_F(SNBridgeNamesTest, FragmentsAreComparedForCitation)
{
    const NamedBridges composite("C1CC2OCC1C1=CC=CC=C12");  // epoxymethano
    const NamedBridges ring("C1=CC=C2C(=C1)C1C3=CC=CC=C3C2C2=CC=CC=C21");  // [1,2]benzeno
    ASSERT_EQ(composite.fragments.size(), 2u);
    ASSERT_EQ(ring.fragments.size(), 1u);
    const BridgedFused::BFRS_BRIDGE& oxy = *composite.fragments[0];
    const BridgedFused::BFRS_BRIDGE& methano = *composite.fragments[1];
    const BridgedFused::BFRS_BRIDGE& benzeno = *ring.fragments[0];
    EXPECT_EQ(oxy.name, "epoxy");
    auto compare = [](const BridgedFused::BFRS_BRIDGE& a, const BridgedFused::BFRS_BRIDGE& b, const vrMolecule& mol) {
        return BridgedFused::Compare2BridgesForCitation(a, b, mol);
    };
    EXPECT_EQ(compare(oxy, methano, *composite.mol), 1);
    EXPECT_EQ(compare(methano, oxy, *composite.mol), 0);
    EXPECT_EQ(compare(methano, methano, *composite.mol), 2);
    // Neither has heteroatoms: the ring is cited first.
    EXPECT_EQ(compare(benzeno, methano, *ring.mol), 1);
    EXPECT_EQ(compare(methano, benzeno, *ring.mol), 0);
    // Two rings of one kind, size and unsaturation tie.
    EXPECT_EQ(compare(benzeno, benzeno, *ring.mol), 2);
    // A larger chain before a smaller, then the earlier name.
    BridgedFused::BFRS_BRIDGE ethano = methano, propano = methano;
    ethano.atoms.SetMem(100);
    ethano.name = "ethano";
    propano.atoms.SetMem(100);
    propano.name = "propano";
    EXPECT_EQ(compare(ethano, methano, *composite.mol), 1);
    EXPECT_EQ(compare(ethano, propano, *composite.mol), 1);
    EXPECT_EQ(compare(propano, ethano, *composite.mol), 0);
    // A fused ring before a monocycle: a naphthalene fragment named by its own bridge object.
    BridgedFused::BFRS_BRIDGE fused = benzeno;
    fused.molecule = std::shared_ptr<vrMolecule>(Smiles("C1=CC=C2C=CC=CC2=C1").release());
    std::vector<int> same(static_cast<size_t>(fused.molecule->GetNA()));
    std::vector<int> sameBonds(static_cast<size_t>(fused.molecule->GetNB()));
    for (size_t i = 0; i < same.size(); ++i)
        same[i] = static_cast<int>(i);
    for (size_t i = 0; i < sameBonds.size(); ++i)
        sameBonds[i] = static_cast<int>(i);
    vrSet ends;
    ends.SetMem(0);
    ends.SetMem(1);
    fused.namedObject.reset(ring.root->MakeBridge(*fused.molecule, ends, vrSet(), same, sameBonds, same, sameBonds,
                                                  BridgedFused::kCyclic, &ring.root->GetParentBaseChain()));
    auto* own = dynamic_cast<SNNamedObject*>(fused.namedObject.get());
    ASSERT_TRUE(own);
    // Only its parent is wanted: its name text, without a real parent around it, may be refused.
    snkit::ThrownCode([&] { own->GetStructureName(true, nullptr, nullptr, nullptr); });
    ASSERT_EQ(own->GetParentBaseChain().GetBaseType(), baseTypeFusedRing);
    for (int a = 0; a < 10; ++a)
        fused.atoms.SetMem(a);
    EXPECT_EQ(compare(fused, benzeno, *ring.mol), 1);
    EXPECT_EQ(compare(benzeno, fused, *ring.mol), 0);
    // A ring whose own parent is unknown cannot be placed.
    BridgedFused::BFRS_BRIDGE bare = benzeno;
    bare.namedObject.reset();
    EXPECT_EQ(snkit::ThrownCode([&] { compare(bare, benzeno, *ring.mol); }), 1239);
    EXPECT_EQ(snkit::ThrownCode([&] { compare(benzeno, bare, *ring.mol); }), 1239);
    EXPECT_EQ(snkit::ThrownCode([&] { compare(bare, methano, *ring.mol); }), -1);
    // Composite bridges read from the oxygen end whichever way the chain is drawn, and a chain
    // that reads the same from both ends is symmetric.
    const snkit::NameCase named[] = {
        {"C1CC2OCC1C1=CC=CC=C12", "1,2,3,4-tetrahydro-1,4-(epoxymethano)naphthalene"},
        {"C1CC2COC1C1=CC=CC=C12", "1,2,3,4-tetrahydro-1,4-(epoxymethano)naphthalene"},
        {"C1CC23CCCCC2(C1)COC3", "hexahydro-1<i>H</i>-3a,7a-(methanooxymethano)indene"},
    };
    Expect(named);
    const NamedBridges symmetric("C1CC23CCCCC2(C1)COC3");
    const auto* parent = dynamic_cast<const BridgedFused*>(&symmetric.root->GetParentBaseChain());
    ASSERT_TRUE(parent);
    ASSERT_EQ(parent->GetCandidates().front().bridges.size(), 1u);
    EXPECT_TRUE(parent->GetCandidates().front().bridges.front().symmetric);
    EXPECT_FALSE(dynamic_cast<const BridgedFused*>(&composite.root->GetParentBaseChain())
                     ->GetCandidates()
                     .front()
                     .bridges.front()
                     .symmetric);
    ExpectReadBack({"C1CC2COC1C1=CC=CC=C12", "C1CC23CCCCC2(C1)COC3"});
}

// The choice among cuts of a block, and among main paths of a branched bridge: fewer
// polyvalent fragments, fewer and smaller dependents, then the valence maps; the bridges'
// orders for numbering and for citation.
TEST_F(SNBridgeNamesTest, BridgeSetsAndBridgeOrders)
{
    using Candidate = BridgedFused::FRS_AND_BRIDGES;
    using Bridge = BridgedFused::BFRS_BRIDGE;
    Candidate a, b;
    a.fragmentValences = {{2, {2, 3}}};
    b.fragmentValences = {{2, {2, 3}}};
    EXPECT_EQ(BridgedFused::CompareAllBridges(a, b), 2);
    EXPECT_EQ(BridgedFused::CompareAllBridges(b, a), 2);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    Candidate empty;  // no valence entries: ties with a candidate of equal counts
    EXPECT_EQ(BridgedFused::CompareAllBridges(empty, a), 2);
    b.fragmentValences = {{2, {2, 2}}};
    EXPECT_EQ(BridgedFused::CompareAllBridges(a, b), 1);
    EXPECT_TRUE(b < a);
    b.dependentCount = 1;
    EXPECT_EQ(BridgedFused::CompareAllBridges(a, b), 0);
    a.dependentCount = 1;
    a.dependentAtomCount = 3;
    b.dependentAtomCount = 2;
    EXPECT_EQ(BridgedFused::CompareAllBridges(a, b), 1);
    a.polyvalentCount = 0;
    b.polyvalentCount = 1;
    EXPECT_EQ(BridgedFused::CompareAllBridges(a, b), 0);

    // Main paths: the dependents' polyvalent fragments count with the path's own.
    Bridge path1, path2, dependent;
    dependent.polyvalentCount = 1;
    dependent.atoms.SetMem(1);
    path1.polyvalentCount = 2;
    path2.dependents.push_back(dependent);
    EXPECT_EQ(BridgedFused::Compare2BridgeCombis(path1, path2), 1);
    path1.polyvalentCount = 1;  // equal polyvalent counts: fewer dependents
    EXPECT_EQ(BridgedFused::Compare2BridgeCombis(path1, path2), 0);
    path1.polyvalentCount = 0;
    path1.dependents.push_back(dependent);
    EXPECT_EQ(BridgedFused::Compare2BridgeCombis(path1, path2), 2);
    path2.dependents.back().atoms.SetMem(2);  // then fewer dependent atoms
    EXPECT_EQ(BridgedFused::Compare2BridgeCombis(path1, path2), 0);
    path1.fragmentValences = {{2, {3}}};  // then the valence maps, dependents' included
    path2.dependents.back().atoms.SetMem(2, false);
    path2.dependents.back().fragmentValences = {{2, {2}}};
    EXPECT_EQ(BridgedFused::Compare2BridgeCombis(path1, path2), 1);
    EXPECT_TRUE(BridgedFused::BEST_DEPENDENT()(path2, path1));
    EXPECT_FALSE(BridgedFused::BEST_DEPENDENT()(path1, path2));

    // Two bridges named alike at 4,7 and 1,10: numbered from the greater bridgehead, cited
    // from the lower attachment locants.
    Bridge x, y;
    x.name = y.name = "methano";
    x.locants = {SNLocant(7, ""), SNLocant(4, "")};
    x.attachmentLocants = {SNLocant(4, ""), SNLocant(7, "")};
    y.locants = {SNLocant(10, ""), SNLocant(1, "")};
    y.attachmentLocants = {SNLocant(1, ""), SNLocant(10, "")};
    EXPECT_TRUE(BridgedFused::GREATER_ATT_LOCANTS()(y, x));
    EXPECT_FALSE(BridgedFused::GREATER_ATT_LOCANTS()(x, y));
    EXPECT_TRUE(BridgedFused::BEST_ATT_LOCANTS3()(y, x));
    EXPECT_FALSE(BridgedFused::BEST_ATT_LOCANTS3()(x, y));
    // Names come first in citation, locants first in numbering.
    x.name = "epoxy";
    EXPECT_TRUE(BridgedFused::BEST_ATT_LOCANTS3()(x, y));
    EXPECT_TRUE(BridgedFused::GREATER_ATT_LOCANTS()(y, x));
    Bridge first, second;
    first.position = 0;
    second.position = 1;
    EXPECT_TRUE(BridgedFused::COMPOSITE_MEMBERS_CHAIN()(first, second));
    Candidate low, high;
    low.locants = {SNLocant(1, ""), SNLocant(4, "")};
    high.locants = {SNLocant(1, ""), SNLocant(5, "")};
    EXPECT_TRUE(BridgedFused::BEST_ATT_LOCANTS()(low, high));
    EXPECT_FALSE(BridgedFused::BEST_ATT_LOCANTS()(high, low));
}

// Ortho pyridine bridges: cited "[2,3]pyridino" or "[3,4]pyridino" with the bridgehead locants
// in the order of the ring's own locants (10,5- where the lower sits at its 4), numbered from
// the ring atom at the lower bridgehead the way that gives the nitrogen the lower number.
TEST_F(SNBridgeNamesTest, PyridineBridgesAreNamedByTheirOwnNumbering)
{
    const snkit::NameCase named[] = {
        {"c1ccc2c(c1)C1c3ccccc3C2c2ccncc21", "9,10-dihydro-9,10-[3,4]pyridinoanthracene"},
        {"c1ccc2c(c1)C1c3ccccc3C2c2cccnc21", "9,10-dihydro-9,10-[2,3]pyridinoanthracene"},
        {"c1ccc2c(c1)C1c3ccncc3C2c2cccnc21", "5,10-dihydro-5,10-[3,4]pyridinobenzo[<i>g</i>]quinoline"},
        {"c1ccc2c(c1)C1c3cnccc3C2c2cccnc21", "5,10-dihydro-10,5-[3,4]pyridinobenzo[<i>g</i>]quinoline"},
        // The bridge atoms follow C10: C3 of the pyridine (at C9) is 11, its C5 15.
        {"Cc1cncc2c1C1c3ccccc3C2c2ccccc21", "15-methyl-9,10-dihydro-9,10-[3,4]pyridinoanthracene"},
        {"Cc1nccc2c1C1c3ccccc3C2c2ccccc21", "12-methyl-9,10-dihydro-9,10-[3,4]pyridinoanthracene"},
        {"c1ccc2c(c1)C1c3ccccc3C2c2ccc(C)nc21", "13-methyl-9,10-dihydro-9,10-[2,3]pyridinoanthracene"},
        {"c1ccc2c(c1)C1c3cnc(C)cc3C2c2ccncc21", "3-methyl-5,10-dihydro-10,5-[3,4]pyridinobenzo[<i>g</i>]isoquinoline"},
    };
    Expect(named);
    ExpectReadBack({"c1ccc2c(c1)C1c3ccccc3C2c2ccncc21", "c1ccc2c(c1)C1c3ccccc3C2c2cccnc21",
                    "c1ccc2c(c1)C1c3ccncc3C2c2cccnc21", "c1ccc2c(c1)C1c3cnccc3C2c2cccnc21",
                    "Cc1cncc2c1C1c3ccccc3C2c2ccccc21", "Cc1nccc2c1C1c3ccccc3C2c2ccccc21",
                    "c1ccc2c(c1)C1c3ccccc3C2c2ccc(C)nc21", "c1ccc2c(c1)C1c3cnc(C)cc3C2c2ccncc21"});
    // The bridge atoms' locants: the ring from its atom at the lower bridgehead.
    const NamedBridges whole("C1=CC=C2C(=C1)C1C3=CC=CC=C3C2C2=CC=NC=C21");
    ASSERT_EQ(whole.fragments.size(), 1u);
    const auto* parent = dynamic_cast<const BridgedFused*>(&whole.root->GetParentBaseChain());
    ASSERT_TRUE(parent);
    const SNHydrideNumberingChoice& choice = parent->GetNumberingChoices().front();
    const vrMolecule& mol = *whole.mol;
    const vrSet& atoms = parent->GetChainAtoms();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (mol.GetAtom(a)->GetElement() == 7) {
            EXPECT_EQ(choice.GetAtomLocants().at(a).Get(), "13");
        }
    const auto& bridge = parent->GetCandidates().front().bridges.front();
    ASSERT_EQ(bridge.attachmentLocants.size(), 2u);
    EXPECT_EQ(bridge.attachmentLocants[0].Get() + "," + bridge.attachmentLocants[1].Get(), "9,10");
}

// Bridge atoms follow the fused system's highest number; two bridges of one name share the
// candidate's key, each with its own attachment locants; the atom-to-bridge map follows the
// bridges' last order.
TEST_F(SNBridgeNamesTest, BridgeAtomsAreNumberedAfterTheFusedSystem)
{
    struct Case {
        const char* smiles;
        const char* name;
        std::vector<std::string> bridgeLocants;  // of the bridge atoms, ascending
        std::string key;  // the candidate's bridge-locant key
    } cases[] = {
        {"C1CC2CC1C1=CC=CC=C12", "1,2,3,4-tetrahydro-1,4-methanonaphthalene", {"9"}, "1,4"},
        {"C1CC2CC1C1=CC3=C(C=C12)C1CCC3C1",
         "1,2,3,4,5,6,7,8-octahydro-1,4:5,8-dimethanoanthracene",
         {"11", "12"},
         "1,4,5,8"},
        {"C1CC2C3=CC=CC=C3C1C1=CC=CC=C21", "9,10-dihydro-9,10-ethanoanthracene", {"11", "12"}, "9,10"},
    };
    for (const Case& c : cases) {
        const NamedBridges whole(c.smiles);
        EXPECT_EQ(whole.name, c.name) << c.smiles;
        const auto* parent = dynamic_cast<const BridgedFused*>(&whole.root->GetParentBaseChain());
        ASSERT_TRUE(parent) << c.smiles;
        const auto& candidate = parent->GetCandidates().front();
        std::string key;
        for (const SNLocant& l : candidate.locants)
            key += (key.empty() ? "" : ",") + l.Get();
        EXPECT_EQ(key, c.key) << c.smiles;
        const SNHydrideNumberingChoice& choice = parent->GetNumberingChoices().front();
        std::vector<std::string> locants;
        for (int a = candidate.bridgeAtoms.NextMem(-1); a >= 0; a = candidate.bridgeAtoms.NextMem(a))
            locants.push_back(choice.GetAtomLocants().at(a).Get());
        std::sort(locants.begin(), locants.end());
        EXPECT_EQ(locants, c.bridgeLocants) << c.smiles;
        for (const auto& [atom, place] : candidate.atomFragment)
            EXPECT_TRUE(candidate.bridges.at(static_cast<size_t>(place.first))
                            .fragments.at(static_cast<size_t>(place.second))
                            .atoms.IsMem(atom))
                << c.smiles;
    }
}

}  // namespace
