// Parent hydrides on small molecules: kinds from the topology, chain and ring numberings, the
// lowest-locant rules with substituents, and the mancude double-bond count.

#include "snTestKit.h"

#include "sn_parentHydride.h"
#include "sn_parentHydrideRing.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using snkit::AllAtoms;
using snkit::Set;
using snkit::Smiles;
using snkit::ThrownCode;

// The locant texts of the atoms in the numbering in force.
std::vector<std::string> Locants(const SNParentHydride& parent, const std::vector<int>& atoms)
{
    std::vector<std::string> texts;
    for (int a : atoms)
        texts.push_back(parent.GetAtomLocant(a).Get());
    return texts;
}

std::string Joined(const std::list<SNLocant>& locants)
{
    std::string text;
    for (const SNLocant& l : locants)
        text += (text.empty() ? "" : ",") + l.Get();
    return text;
}

// A named object of a molecule without stereo centres.
class Owner : public SNParentOwner {
public:
    using SNParentOwner::SNParentOwner;
    void GetStereoChemicalInfo(const SNParentHydride&, SNStereoAtomMap&, SNStereoBondMap&, vrSet&,
                               vrSet&) const override
    {
    }
};

class SNParentHydrideTest : public snkit::Engine { };

TEST_F(SNParentHydrideTest, KindsFollowTheTopology)
{
    struct Case {
        const char* smiles;
        molecularBaseType kind;
    };
    const Case cases[] = {
        {"CCCCCC", baseTypeHydrocarbon},
        {"CCOCC", baseTypeHeterochain},
        {"C1CCCCC1", baseTypeHydrocarbon},
        {"c1ccncc1", baseTypeHeteroMonocycle},
        {"c1ccc2ccccc2c1", baseTypeFusedRing},
        {"C1CCC2(CC1)CCCC2", baseTypeSpiro},
        // Rings of fewer than five atoms sharing a bond, and rings sharing two bonds, are
        // named as bridged systems.
        {"C1CC2CCC12", baseTypeBridgedRing},
        {"C1CC2CCC1C2", baseTypeBridgedRing},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        EXPECT_EQ(SNParentHydride::DetermineChainType(*mol, AllAtoms(*mol)), c.kind) << c.smiles;
    }
    // One spiro atom whose second ring lies outside the set is not a spiro union.
    auto spiro = Smiles("C1CCC2(CC1)CCCC2");
    EXPECT_EQ(SNParentHydride::DetermineChainType(*spiro, Set({0, 1, 2, 3, 4, 5})), baseTypeHydrocarbon);
}

TEST_F(SNParentHydrideTest, FactoryPicksTheClassAndRefusesKindsItCannotName)
{
    auto hexane = Smiles("CCCCCC");
    Owner owner(*hexane);
    EXPECT_EQ(MakeParentHydride(nullptr, AllAtoms(*hexane), baseTypeNone), nullptr);
    {
        std::unique_ptr<SNParentHydride> chain(MakeParentHydride(&owner, AllAtoms(*hexane), baseTypeNone));
        ASSERT_NE(chain, nullptr);
        EXPECT_FALSE(chain->IsRing());
        EXPECT_EQ(chain->GetBaseType(), baseTypeHydrocarbon);
        EXPECT_EQ(owner.GetSiblings().size(), 1u);
    }
    EXPECT_TRUE(owner.GetSiblings().empty());

    auto ring = Smiles("C1CCCCC1");
    Owner ringOwner(*ring);
    std::unique_ptr<SNParentHydride> monocycle(MakeParentHydride(&ringOwner, AllAtoms(*ring), baseTypeNone));
    EXPECT_TRUE(monocycle->IsRing());

    auto naphthalene = Smiles("c1ccc2ccccc2c1");
    Owner fusedOwner(*naphthalene);
    {
        std::unique_ptr<SNParentHydride> fused(MakeParentHydride(&fusedOwner, AllAtoms(*naphthalene), baseTypeNone));
        EXPECT_EQ(fused->GetBaseType(), baseTypeFusedRing);
        EXPECT_EQ(fused->GetNumberingChoices().size(), 4u);  // the four symmetric numberings
    }
    auto norbornane = Smiles("C1CC2CCC1C2");
    Owner vonBaeyerOwner(*norbornane);
    {
        std::unique_ptr<SNParentHydride> vonBaeyer(
            MakeParentHydride(&vonBaeyerOwner, AllAtoms(*norbornane), baseTypeNone));
        EXPECT_EQ(vonBaeyer->GetBaseType(), baseTypeBridgedRing);
        // Either main bridgehead first, either segment first: four numberings of one descriptor.
        EXPECT_EQ(vonBaeyer->GetNumberingChoices().size(), 4u);
    }
    // A bridged fused system (1,4-methanonaphthalene skeleton).
    auto bridged = Smiles("c1ccc2c(c1)C1CCC2C1");
    Owner bridgedOwner(*bridged);
    {
        std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&bridgedOwner, AllAtoms(*bridged), baseTypeNone));
        EXPECT_EQ(parent->GetBaseType(), baseTypeBridgedFusedRing);
        // Naphthalene's mirror numberings both give the bridgeheads 1 and 4.
        EXPECT_EQ(parent->GetNumberingChoices().size(), 2u);
    }
    EXPECT_TRUE(bridgedOwner.GetSiblings().empty());

    // A parent whose construction fails is not left in its owner's list.
    class FailingOwner : public Owner {
    public:
        using Owner::Owner;
        void GetStereoChemicalInfo(const SNParentHydride&, SNStereoAtomMap&, SNStereoBondMap&, vrSet&,
                                   vrSet&) const override
        {
            ThrowSNException(1240);
        }
    };
    FailingOwner failing(*ring);
    EXPECT_EQ(ThrownCode([&] { delete MakeParentHydride(&failing, AllAtoms(*ring), baseTypeNone); }), 1240);
    EXPECT_TRUE(failing.GetSiblings().empty());
}

TEST_F(SNParentHydrideTest, ChainIsNumberedFromEitherEnd)
{
    auto hexane = Smiles("CCCCCC");
    Owner owner(*hexane);
    std::unique_ptr<SNParentHydride> chain(MakeParentHydride(&owner, AllAtoms(*hexane), baseTypeNone));
    const SNNumberingChoices& choices = chain->GetNumberingChoices();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices.front().GetAtomOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(choices.back().GetAtomOrder(), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(choices.back().GetAtomLocant(*chain, 0).Get(), "6");
    EXPECT_EQ(Locants(*chain, {0, 5}), (std::vector<std::string>{"1", "6"}));
    // A chain has no bond letters.
    EXPECT_TRUE(chain->GetBondLocant(0).IsEmpty());

    // Given as a sequence, the numbering is the caller's and is not reversed.
    std::unique_ptr<SNParentHydride> given(MakeParentHydride(&owner, std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(given->GetNumberingChoices().size(), 1u);
    EXPECT_EQ(given->GetAtomLocant(5).Get(), "1");
}

TEST_F(SNParentHydrideTest, LowestSubstituentLocantsChooseTheNumbering)
{
    // 2-methylhexane drawn so that its lower-numbered end is the far end from the methyl.
    auto mol = Smiles("CCCCC(C)C");
    Owner owner(*mol);
    std::unique_ptr<SNParentHydride> chain(MakeParentHydride(&owner, Set({0, 1, 2, 3, 4, 6}), baseTypeNone));
    ASSERT_EQ(chain->GetNumberingChoices().size(), 2u);
    ASSERT_EQ(chain->GetSubstituents().size(), 0u);
    EXPECT_TRUE(chain->HasSubstituents());
    ASSERT_EQ(chain->GetSubstituents().count(4), 1u);
    const SNParentSubstituent* methyl = chain->GetSubstituents().at(4).front();
    EXPECT_EQ(methyl->GetMolecule().GetNA(), 1);
    EXPECT_EQ(methyl->GetParentAttachmentAtoms(), Set({4}));

    std::list<SNLocant> lowest;
    chain->FindLowestSubstituentLocants(&lowest);
    EXPECT_EQ(Joined(lowest), "2");
    ASSERT_EQ(chain->GetNumberingChoices().size(), 1u);
    EXPECT_EQ(Locants(*chain, {6, 4, 0}), (std::vector<std::string>{"1", "2", "6"}));

    // With one numbering left, a filter changes nothing and gives that numbering's list, so
    // that parents numbered already still compare on their prefixes.
    std::list<SNLocant> settled{SNLocant(7, "")};
    chain->FindLowestSubstituentLocants(&settled);
    EXPECT_EQ(Joined(settled), "2");
    EXPECT_EQ(chain->GetNumberingChoices().size(), 1u);
}

// Names a one-atom substituent by its element, as the name assembly would.
class NamedSubstituent : public SNParentSubstituent {
public:
    using SNParentSubstituent::SNParentSubstituent;
    std::string GetAlphabetizationName() const override
    {
        return GetMolecule().GetAtom(0)->GetElement() == 17 ? "chloro" : "methyl";
    }
    std::string GetStructureName() const override { return GetAlphabetizationName(); }
};

class NamingOwner : public Owner {
public:
    using Owner::Owner;
    SNParentSubstituent* MakeSubstituent(const vrMolecule& sub, const vrSet& attachment, const vrSet& parentAttachment,
                                         std::vector<int> a, std::vector<int> b, std::vector<int> c,
                                         std::vector<int> d) const override
    {
        return new NamedSubstituent(sub, attachment, parentAttachment, std::move(a), std::move(b), std::move(c),
                                    std::move(d));
    }
};

TEST_F(SNParentHydrideTest, AlphabeticalOrderBreaksATieOfSubstituentLocants)
{
    // 3-chloro-5-methylheptane: both numberings give {3,5}; chloro is cited first and gets 3.
    auto mol = Smiles("CCC(Cl)CC(C)CC");
    const vrSet chainAtoms = Set({0, 1, 2, 4, 5, 7, 8});
    NamingOwner owner(*mol);
    std::unique_ptr<SNParentHydride> chain(MakeParentHydride(&owner, chainAtoms, baseTypeNone));
    chain->FindLowestSubstituentLocants(nullptr);
    ASSERT_EQ(chain->GetNumberingChoices().size(), 2u);
    std::list<SNLocant> lowest;
    chain->FindLowestAlphabeticalSubstituentLocants(&lowest);
    EXPECT_EQ(Joined(lowest), "3,5");
    ASSERT_EQ(chain->GetNumberingChoices().size(), 1u);
    EXPECT_EQ(Locants(*chain, {0, 2, 5}), (std::vector<std::string>{"1", "3", "5"}));

    // Without a name assembly the names are refused, not made up.
    Owner plain(*mol);
    std::unique_ptr<SNParentHydride> unnamed(MakeParentHydride(&plain, chainAtoms, baseTypeNone));
    EXPECT_EQ(ThrownCode([&] { unnamed->FindLowestAlphabeticalSubstituentLocants(nullptr); }), kSNFreeTextError);
}

TEST_F(SNParentHydrideTest, AtomAndBondRulesPreferLowerLists)
{
    // Hex-2-ene drawn from the wrong end: the double bond decides; equal lists keep both.
    auto hexene = Smiles("CCCC=CC");
    Owner owner(*hexene);
    std::unique_ptr<SNParentHydride> chain(MakeParentHydride(&owner, AllAtoms(*hexene), baseTypeNone));
    chain->FindLowestAtomLocants({{1, 1}, {4, 1}}, false);
    EXPECT_EQ(chain->GetNumberingChoices().size(), 2u);
    chain->FindLowestBondLocants(Set({3}));
    ASSERT_EQ(chain->GetNumberingChoices().size(), 1u);
    EXPECT_EQ(chain->GetAtomLocant(5).Get(), "1");

    // A count of two cites an atom twice: {2,2,6} beats {2,6,6}; once each, the two tie.
    auto heptane = Smiles("CCCCCCC");
    Owner heptaneOwner(*heptane);
    std::unique_ptr<SNParentHydride> seven(MakeParentHydride(&heptaneOwner, AllAtoms(*heptane), baseTypeNone));
    seven->FindLowestAtomLocants({{1, 1}, {5, 1}}, false);
    EXPECT_EQ(seven->GetNumberingChoices().size(), 2u);
    seven->FindLowestAtomLocants({{1, 2}, {5, 1}}, false);
    ASSERT_EQ(seven->GetNumberingChoices().size(), 1u);
    EXPECT_EQ(seven->GetAtomLocant(0).Get(), "1");
}

TEST_F(SNParentHydrideTest, MonocycleNumberingsStartWhereTheRulesAllow)
{
    struct Case {
        const char* smiles;
        size_t choices;
        std::set<int> starts;
    };
    const Case cases[] = {
        {"C1CCCCC1", 12, {0, 1, 2, 3, 4, 5}},
        {"c1ccncc1", 2, {3}},
        // The middle nitrogen of a 1,2,3-triazine is no start; the outer ones step inward.
        {"c1cnnnc1", 2, {2, 4}},
        // Oxygen outranks nitrogen; from it the walk goes the short way to the nitrogen.
        {"c1cocn1", 1, {2}},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        Owner owner(*mol);
        std::unique_ptr<SNParentHydride> ring(MakeParentHydride(&owner, AllAtoms(*mol), baseTypeNone));
        const SNNumberingChoices& choices = ring->GetNumberingChoices();
        EXPECT_EQ(choices.size(), c.choices) << c.smiles;
        std::set<int> starts;
        for (const SNHydrideNumberingChoice& choice : choices) {
            EXPECT_EQ(choice.GetAtomOrder().size(), static_cast<size_t>(mol->GetNA())) << c.smiles;
            starts.insert(choice.GetAtomOrder().front());
        }
        EXPECT_EQ(starts, c.starts) << c.smiles;
    }
}

TEST_F(SNParentHydrideTest, RingSubstituentsNarrowTwelveNumberingsToOneThreeLocants)
{
    // 1,3-dimethylcyclohexane: ring atoms 1, 2, 3, 4, 5, 7; methyls on 1 and 5.
    auto mol = Smiles("CC1CCCC(C)C1");
    Owner owner(*mol);
    const vrSet ringAtoms = Set({1, 2, 3, 4, 5, 7});
    std::unique_ptr<SNParentHydride> ring(MakeParentHydride(&owner, ringAtoms, baseTypeNone));
    ASSERT_EQ(ring->GetNumberingChoices().size(), 12u);
    bool sawOneFive = false;
    for (const SNHydrideNumberingChoice& choice : ring->GetNumberingChoices())
        sawOneFive =
            sawOneFive || (choice.GetAtomLocant(*ring, 1).Get() == "1" && choice.GetAtomLocant(*ring, 5).Get() == "5");
    EXPECT_TRUE(sawOneFive);

    std::list<SNLocant> lowest;
    ring->FindLowestSubstituentLocants(&lowest);
    EXPECT_EQ(Joined(lowest), "1,3");
    EXPECT_EQ(ring->GetNumberingChoices().size(), 2u);
    for (const SNHydrideNumberingChoice& choice : ring->GetNumberingChoices())
        EXPECT_EQ(choice.GetAtomLocant(*ring, 7).Get(), "2");

    // Ring bonds take letters around the ring: 1-2 is a, 6-1 is f.
    const SNHydrideNumberingChoice& first = ring->GetNumberingChoices().front();
    const std::vector<int>& order = first.GetAtomOrder();
    EXPECT_EQ(ring->GetBondLocant(SNFindBond(*mol, order[0], order[1])).Get(), "a");
    EXPECT_EQ(ring->GetBondLocant(SNFindBond(*mol, order[5], order[0])).Get(), "f");
}

TEST_F(SNParentHydrideTest, MancudeCountOfRings)
{
    struct Case {
        const char* smiles;
        int count;
    };
    const Case cases[] = {
        {"C1CCCCC1", 3},
        {"c1ccccc1", 3},
        {"c1cc[nH]c1", 2},
        {"C1COCC1", 2},
        // A sulfone's sulfur is saturated; the rest of the ring holds two double bonds.
        {"C1CCS(=O)(=O)C1", 2},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        const vrRingInfo* rings = vrGetRingInfo(*mol);
        const vrSet ring = vrMakeSet(0);
        const vrSet& bonds = rings->GetRing(0).bonds;
        const vrSet& atoms = rings->GetRing(0).atoms;
        EXPECT_EQ(GetDoubleBondsMaxCount(*mol, ring, bonds, vrSet(), atoms, bonds, nullptr), c.count) << c.smiles;
    }
    auto benzene = Smiles("c1ccccc1");
    const vrSet& bonds = vrGetRingInfo(*benzene)->GetRing(0).bonds;
    EXPECT_EQ(GetDoubleBondsMaxCount(*benzene, vrSet(), bonds, vrSet(), AllAtoms(*benzene), bonds, nullptr), -1);
    EXPECT_EQ(GetDoubleBondsMaxCount(*benzene, vrMakeSet(0), vrSet(), vrSet(), AllAtoms(*benzene), bonds, nullptr), 0);

    // The parent's cached count, and benzene recognised as such in the Kekule form that
    // naming works on.
    auto kekule = Smiles("C1=CC=CC=C1");
    Owner owner(*kekule);
    std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, AllAtoms(*kekule), baseTypeNone));
    const auto* ring = dynamic_cast<const SNParentHydrideRing*>(parent.get());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetDoubleBondCount(), 3);
    EXPECT_EQ(ring->GetDoubleBondsMaxCount(vrMakeSet(0), bonds, vrSet(), nullptr), 3);
    EXPECT_TRUE(ring->IsBenzene());
    EXPECT_FALSE(ring->MinimizeUnsaturationLocants());
}

TEST_F(SNParentHydrideTest, BiphenylIsAnAssemblyNumberedWithPrimes)
{
    // Atoms 0-5 and 6-11 are the two rings, joined by the bond 3-6.
    auto mol = Smiles("C1=CC=C(C=C1)C2=CC=CC=C2");
    Owner owner(*mol);
    std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, AllAtoms(*mol), baseTypeNone));
    EXPECT_TRUE(parent->IsRingAssembly());
    EXPECT_TRUE(parent->IsBenzene());
    EXPECT_EQ(parent->GetNumRingBlocks(), 2);
    EXPECT_EQ(parent->GetAssemblyEndpointRings().Count(), 2);
    // Two numberings per ring, from its junction atom, in either order of the rings.
    ASSERT_EQ(parent->GetNumberingChoices().size(), 8u);
    const std::vector<int>& order = parent->GetNumberingChoices().front().GetAtomOrder();
    ASSERT_EQ(order.size(), 12u);
    EXPECT_EQ(order[0], 3);
    EXPECT_EQ(order[6], 6);
    EXPECT_EQ(Locants(*parent, {order[0], order[1], order[5], order[6], order[7]}),
              (std::vector<std::string>{"1", "2", "6", "1'", "2'"}));
    // A primed position can be cited by its unprimed equivalent in the other ring.
    EXPECT_EQ(parent->GetParentAtomLocant(order[7], false).Get(), "2'");
    EXPECT_EQ(parent->GetParentAtomLocant(order[7], true).Get(), "2");
    EXPECT_EQ(ThrownCode([&] { parent->SetFixedLocants(SNFixedSpecialLocants({}, nullptr, nullptr)); }), 1012);
}

TEST_F(SNParentHydrideTest, TerphenylIsNumberedAlongItsLongestChainOfRings)
{
    auto mol = Smiles("C1=CC=C(C=C1)C2=CC=C(C=C2)C3=CC=CC=C3");
    Owner owner(*mol);
    std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, AllAtoms(*mol), baseTypeNone));
    ASSERT_TRUE(parent->IsRingAssembly());
    EXPECT_EQ(parent->GetNumRingAssemblyBlocks(), 3);
    // End rings two numberings each, the middle ring four; both orders of the rings.
    ASSERT_EQ(parent->GetNumberingChoices().size(), 32u);
    const SNAtomSequences& chains = parent->GetRingBlockChains();
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains.front().size(), 3u);
    EXPECT_EQ(chains.back(), std::vector<int>(chains.front().rbegin(), chains.front().rend()));
    const std::vector<int>& order = parent->GetNumberingChoices().front().GetAtomOrder();
    EXPECT_EQ(Locants(*parent, {order[0], order[6], order[12], order[17]}),
              (std::vector<std::string>{"1", "1'", "1''", "6''"}));

    std::list<SNParentHydride*> longest;
    parent->GetLongestRBChainsHydrides(&owner, longest);
    EXPECT_EQ(longest.size(), 2u);
    for (SNParentHydride* candidate : longest) {
        EXPECT_EQ(candidate->GetChainAtoms().Count(), 18);
        delete candidate;
    }
}

TEST_F(SNParentHydrideTest, PhanesAreRecognisedByTheirMancudeBeads)
{
    struct Case {
        const char* smiles;
        molecularBaseType kind;
        bool simpleMonocycle;
    };
    const Case cases[] = {
        {"C1CC2=CC=C(CCC3=CC=C1C=C3)C=C2", baseTypePhane, false},
        {"C1CC2CCC(CCC3CCC1CC3)CC2", baseTypeBridgedRing, false},
        {"C1CCCCC1", baseTypeHydrocarbon, true},
        {"C1CCC=CC1", baseTypeHydrocarbon, false},
        {"c1ccncc1", baseTypeHeteroMonocycle, false},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        EXPECT_EQ(SNParentHydride::DetermineChainType(*mol, AllAtoms(*mol)), c.kind) << c.smiles;
        if (c.kind < baseTypeHeteroMonocycle)
            continue;
        Owner owner(*mol);
        std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, AllAtoms(*mol), baseTypeNone));
        EXPECT_EQ(parent->IsSimpleMonocyclicRing(), c.simpleMonocycle) << c.smiles;
    }
}

TEST_F(SNParentHydrideTest, FixedLocantsReplaceTheNumbering)
{
    auto mol = Smiles("C1CCCCC1");
    Owner owner(*mol);
    std::unique_ptr<SNParentHydride> ring(MakeParentHydride(&owner, AllAtoms(*mol), baseTypeNone));
    SNLocantMap locants;
    for (int a = 0; a < 6; ++a)
        locants[a] = SNLocant(6 - a, "");
    ring->SetFixedLocants(SNFixedSpecialLocants(locants, nullptr, nullptr));
    ASSERT_EQ(ring->GetNumberingChoices().size(), 1u);
    EXPECT_EQ(Locants(*ring, {5, 0}), (std::vector<std::string>{"1", "6"}));
    // Bond letters are walked from the bond of locants 1 and 2.
    EXPECT_EQ(ring->GetBondLocant(SNFindBond(*mol, 5, 4)).Get(), "a");
    EXPECT_EQ(ring->GetBondLocant(SNFindBond(*mol, 0, 5)).Get(), "f");
}

TEST_F(SNParentHydrideTest, IndicatedHydrogenPositionsKeepTheMancudeCount)
{
    auto mol = Smiles("C1=CC=CC=C1");
    Owner owner(*mol);
    std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, AllAtoms(*mol), baseTypeNone));
    const auto& ring = dynamic_cast<const SNParentHydrideRing&>(*parent);
    const vrSet rings = vrMakeSet(0);
    const vrSet atoms = AllAtoms(*mol);
    const vrSet& bonds = parent->GetChainBonds();
    const std::vector<int> order{2, 0, 1, 3, 4, 5};
    std::vector<vrSet> results;
    vrSet chosen;
    // One atom taken out of six leaves a chain of five: two double bonds, never three.
    EXPECT_FALSE(ring.TakeCombis(rings, chosen, atoms, bonds, atoms, 1, 3, results, order, 0, nullptr));
    EXPECT_TRUE(ring.TakeCombis(rings, chosen, atoms, bonds, atoms, 1, 2, results, order, 0, nullptr));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.front(), Set({2}));
    // Two atoms out keeping two double bonds: only para positions leave two pairs (2 and 0
    // leave a chain of three and a lone atom).
    std::vector<vrSet> pairs;
    vrSet none;
    EXPECT_TRUE(ring.TakeCombis(rings, none, atoms, bonds, atoms, 2, 2, pairs, order, 0, nullptr));
    EXPECT_EQ(pairs.front(), Set({2, 5}));
    EXPECT_TRUE(ring.TakeCombis(rings, none, atoms, bonds, vrSet(), 2, 2, pairs, order, 0, nullptr));
}

// A ring parent whose fusion atoms are those of the ring perception, numbered as given.
class GivenFusedRing : public SNParentHydrideRing {
public:
    GivenFusedRing(const SNParentOwner* owner, const SNAtomSequences& sequences)
        : SNParentHydrideRing(owner, sequences, baseTypeFusedRing)
    {
        fusionAtoms = vrGetRingInfo(GetMolecule())->FusionAtoms();
    }
    void GetPossibleChains() const override { }
};

TEST_F(SNParentHydrideTest, FusionAtomsTakeLettersAfterTheirNumber)
{
    // Naphthalene numbered 9 (1), 0, 1, 2 (4), 3 (4a), 4 ... 7 (8), 8 (8a).
    auto mol = Smiles("C1=CC=C2C=CC=CC2=C1");
    Owner owner(*mol);
    GivenFusedRing ring(&owner, {{9, 0, 1, 2, 3, 4, 5, 6, 7, 8}});
    ring.Initialize();
    EXPECT_EQ(Locants(ring, {9, 2, 3, 4, 7, 8}), (std::vector<std::string>{"1", "4", "4a", "5", "8", "8a"}));
    EXPECT_EQ(ring.GetBondLocant(SNFindBond(*mol, 9, 0)).Get(), "a");
    EXPECT_EQ(ring.GetBondLocant(SNFindBond(*mol, 2, 3)).Get(), "d");
    EXPECT_EQ(ring.GetBondLocant(SNFindBond(*mol, 3, 4)).Get(), "e");
    EXPECT_EQ(ring.GetBondLocant(SNFindBond(*mol, 8, 9)).Get(), "j");
    // The fusion bond is inside the periphery and has no letter.
    EXPECT_TRUE(ring.GetBondLocant(SNFindBond(*mol, 3, 8)).IsEmpty());
}

// A principal group given by its matches, each hanging on the atom next to it.
class GivenGroup : public SNPrincipalGroup {
public:
    GivenGroup(const vrMolecule& mol, std::vector<vrSet> matches)
        : m_mol(mol)
        , m_matches(std::move(matches))
    {
    }
    int GetNumMatches() const override { return static_cast<int>(m_matches.size()); }
    vrSet GetMemberAtoms() const override
    {
        vrSet all;
        for (const vrSet& m : m_matches)
            all += m;
        return all;
    }
    std::vector<vrSet> GetMatches() const override { return m_matches; }
    int GetMatchParentAtom(int match) const override
    {
        return vrAlpha_AA(m_mol, m_matches[static_cast<size_t>(match)]).NextMem(-1);
    }
    bool HasSubstituents() const override { return false; }
    bool GroupIsSubstituted(int) const override { return false; }
    std::vector<const SNParentSubstituent*> GetSubstituents() const override { return {}; }
    bool SubstituentNamesOutFront() const override { return false; }
    bool IsEster() const override { return false; }

private:
    const vrMolecule& m_mol;
    std::vector<vrSet> m_matches;
};

TEST_F(SNParentHydrideTest, RepeatedGroupsAndSeniority)
{
    // Cyclohexane-1,3,5-triol: the hydroxy oxygens 0, 4 and 7 are equivalent.
    auto mol = Smiles("OC1CC(O)CC(O)C1");
    Owner owner(*mol);
    const vrSet ring = Set({1, 2, 3, 5, 6, 8});
    std::unique_ptr<SNParentHydride> triol(MakeParentHydride(&owner, ring, baseTypeNone));
    triol->AddPrincipalGroup(new GivenGroup(*mol, {Set({0}), Set({4}), Set({7})}));
    EXPECT_EQ(triol->rank(), 3);
    EXPECT_EQ(triol->GetAllPrincipalAtoms(), Set({0, 4, 7}));
    // The oxygens are not substituents of the ring: they are its principal group.
    EXPECT_FALSE(triol->HasSubstituents());

    const vrSymmetry symmetry(*mol, 0x416u, nullptr, nullptr, vrSymCanVers::kDefaultVersion,
                              static_cast<const vrColoringData*>(nullptr), nullptr);
    ASSERT_TRUE(symmetry.Perceive());
    SNLocantMap locants{{0, SNLocant(4, "")}};
    SetupCustomMultiplicativeLocants(symmetry, *triol, locants);
    ASSERT_EQ(locants.size(), 3u);
    EXPECT_EQ(locants[4].Get(), "4'");
    EXPECT_EQ(locants[7].Get(), "4''");

    // More principal-group matches outrank more atoms; without groups, size decides.
    auto hexane = Smiles("CCCCCC");
    Owner other(*hexane);
    std::unique_ptr<SNParentHydride> chain(MakeParentHydride(&other, AllAtoms(*hexane), baseTypeNone));
    std::unique_ptr<SNParentHydride> shorter(MakeParentHydride(&other, Set({0, 1, 2}), baseTypeNone));
    EXPECT_TRUE(*chain > *shorter);
    EXPECT_FALSE(*shorter > *chain);
    shorter->AddPrincipalGroup(new GivenGroup(*hexane, {Set({0})}));
    EXPECT_TRUE(*shorter > *chain);
    chain->AddPrincipalGroup(new GivenGroup(*hexane, {Set({5})}));
    EXPECT_TRUE(*chain > *shorter);
    chain->ClearPrincipalGroup();
    EXPECT_EQ(chain->rank(), 0);
}

TEST_F(SNParentHydrideTest, FusionLettersAndAssemblyCombinations)
{
    const SNHydrideNumberingChoice choice(std::vector<int>{});
    std::string letter;
    choice.GetFusionAtomLocantAppendage(0, letter);
    EXPECT_EQ(letter, "a");
    letter = "y";
    choice.GetFusionAtomLocantAppendage(0, letter);
    EXPECT_EQ(letter, "z");
    EXPECT_EQ(ThrownCode([&] { choice.GetFusionAtomLocantAppendage(0, letter); }), 1122);

    // Two components of two and three numberings: six forward and six reversed concatenations.
    std::vector<SNNumberingChoices> components(2);
    components[0] = {SNHydrideNumberingChoice({0}), SNHydrideNumberingChoice({1})};
    components[1] = {SNHydrideNumberingChoice({2}), SNHydrideNumberingChoice({3}), SNHydrideNumberingChoice({4})};
    SNNumberingChoices out;
    EnumeratePossibleFusionChainSequences(nullptr, components, out, true, 0);
    ASSERT_EQ(out.size(), 12u);
    EXPECT_TRUE(components.empty());
    EXPECT_EQ(out.front().GetAtomOrder(), (std::vector<int>{0, 2}));
    EXPECT_EQ(out.back().GetAtomOrder(), (std::vector<int>{4, 1}));
}

}  // namespace

namespace {

// The locants of a numbering's indicated-hydrogen sets, as "prefix | suffix | hydro".
std::string IndicatedHydrogenLocants(const char* smiles)
{
    const auto mol = snkit::Smiles(smiles);
    Owner owner(*mol);
    vrSet ringAtoms;
    for (int a = 0; a < mol->GetNA(); ++a)
        if (vrIsAtomInRing(*mol, a))
            ringAtoms.SetMem(a);
    std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, ringAtoms, baseTypeNone));
    auto* ring = dynamic_cast<SNParentHydrideRing*>(parent.get());
    if (!ring || ring->GetNumberingChoices().empty())
        return "no ring numbering";
    SNHydrideNumberingChoice choice = ring->GetNumberingChoices().front();
    choice.AssignIndicatedHydrogens(ring);
    std::string text;
    bool first = true;
    for (const vrSet* atoms : {&choice.GetPrefixIndicatedHydrogenAtoms(), &choice.GetSuffixIndicatedHydrogenAtoms(),
                               &choice.GetHydroAtoms()}) {
        std::vector<SNLocant> locants;
        for (int a = atoms->NextMem(-1); a >= 0; a = atoms->NextMem(a))
            locants.push_back(choice.GetAtomLocant(*ring, a));
        std::sort(locants.begin(), locants.end());
        if (!first)
            text += " |";
        first = false;
        for (const SNLocant& locant : locants)
            text += " " + locant.Get();
    }
    return text;
}

// Links of multiplied units at one locant: Z before E before any other kind, the rest alike.
TEST(SNMultipliedUnitOrder, LinksByTheKindOfTheirStereoBond)
{
    const int kinds[] = {3, 2, 1, 0};
    for (int i : kinds)
        for (int j : kinds) {
            const bool before = (i == 3 && j != 3) || (i == 2 && j != 3 && j != 2);
            EXPECT_EQ(before, (STEREOBONDS{0, i} < STEREOBONDS{1, j})) << i << " " << j;
        }
    std::vector<STEREOBONDS> links = {{1, 1}, {2, 2}, {3, 0}, {4, 3}, {5, 2}};
    std::stable_sort(links.begin(), links.end());
    std::vector<int> atoms;
    for (const STEREOBONDS& link : links)
        atoms.push_back(link.atom);
    EXPECT_EQ((std::vector<int>{4, 2, 5, 1, 3}), atoms);
}

}  // namespace

TEST_F(SNParentHydrideTest, EachNumberingPlacesItsIndicatedHydrogen)
{
    const struct {
        const char* smiles;
        const char* sets;
    } cases[] = {
        // One saturated position of a mancude parent: it is the indicated hydrogen.
        {"C1=CC=C2CC=CC2=C1", " 1 | |"},
        // Three: the first that still lets the rest be mancude, the others hydro prefixes.
        {"C1CC2=CC=CC=C2C1", " 1 | | 2 3"},
        // A CH2 between two ring oxygens is no position of a double bond: saturated in every form
        // of the ring, it is the indicated hydrogen where the other positions pair up, and beside
        // an odd count of them it is cited by neither.
        {"C1OC=CO1", " 2 | |"},
        {"C1OCC=CO1", " 6 | |"},
        {"C1C=CC=CO1", " 2 | |"},
        // A ring sulfur whose two oxides explain its valence is no position either.
        {"O=S1(=O)C=CC=C1", " | |"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndicatedHydrogenLocants(c.smiles), c.sets) << c.smiles;
}

TEST_F(SNParentHydrideTest, AFusedParentsNumberingHoldsWhatItsNameCites)
{
    const struct {
        const char* smiles;
        const char* sets;
    } cases[] = {
        // Between two ring oxygens the saturated position is the fused name's indicated hydrogen.
        {"C1OC2=CC=CC=C2O1", " 2 | |"},
        // A saturated name (indoline) cites no hydrogen at all.
        {"C1CC2=CC=CC=C2N1", " | |"},
        {"C1CNC2=CC=CC=C2C1", " | | 1 2 3 4"},
        {"C1NCCC2=C1NC1=CC=CC=C21", " 1 | | 2 3 4 9"},
        // Two places no double bond of the mancude form reaches: each is indicated hydrogen
        // (tetrahydro-2H,4H-[1,3]dioxolo[4,5-c]pyran).
        {"C1OC2COCCC2O1", " 2 4 | | 3a 6 7 7a"},
        // A bridged fused parent: placed over the rings of the fused system its numbering numbers
        // (this numbering cites 3H; the lowest-locant rules later keep one that cites 1H).
        {"C1=CC2C3CC(C=C3)C2C1", " 3 | | 3a 4 7 7a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndicatedHydrogenLocants(c.smiles), c.sets) << c.smiles;
}
