// The von Baeyer parent: its main ring candidates and bridge sets, the numberings of the best
// descriptor, the descriptor text, and the path and ring helpers it shares with the bridged
// fused and phane parents.

#include "snTestKit.h"

#include "sn_parentHydrideBridgedRing.h"
#include "sn_structutils.h"

#include "vrRingInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using snkit::AllAtoms;
using snkit::Smiles;

class Owner : public SNParentOwner {
public:
    using SNParentOwner::SNParentOwner;
    void GetStereoChemicalInfo(const SNParentHydride&, SNStereoAtomMap&, SNStereoBondMap&, vrSet&,
                               vrSet&) const override
    {
    }
};

class SNBridgedRingTest : public snkit::Engine { };

const std::string& Descriptor(SNParentHydride& parent)
{
    bool one = false, two = false;
    std::string a, b, c;
    return parent.GetName(one, two, a, b, c);
}

TEST_F(SNBridgedRingTest, DescriptorsAndNumberingsOfTheBestMainRingAndBridges)
{
    struct Case {
        const char* smiles;
        const char* descriptor;
        size_t numberings;  // of the best descriptor, before the lowest-locant rules; 0: not checked
        int mainRing;
    };
    const Case cases[] = {
        // Equal segments: either bridgehead first, either segment first.
        {"C1CC2CCC1C2", "bicyclo[2.2.1]", 4, 6},
        {"C1CC2CCC12", "bicyclo[2.2.0]", 4, 6},
        // Unequal segments: the longer one is numbered first, from either bridgehead.
        {"C1CC2CCC(C1)C2", "bicyclo[3.2.1]", 2, 7},
        // A bond across the ring is a main bridge of no atoms.
        {"C1CCC2CCCCC2C1", "bicyclo[4.4.0]", 4, 10},
        {"C1C2CC3CC1CC(C2)C3", "tricyclo[3.3.1.1<sup>3,7</sup>]", 0, 8},
        // A centre joined to four atoms of the ring: one path through it is the main bridge, the
        // others hang on it; the ring it divides most evenly wins over rings that avoid it.
        {"C1CC2CC3CC4CC1C234", "tetracyclo[4.3.1.0<sup>3,10</sup>.0<sup>8,10</sup>]", 0, 9},
        {"C1CC2CC3CCC2C3C1", "tricyclo[4.4.0.0<sup>2,8</sup>]", 0, 10},  // the even split is the main bridge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smiles);
        auto mol = Smiles(c.smiles);
        Owner owner(*mol);
        std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, AllAtoms(*mol), baseTypeBridgedRing));
        auto* vonBaeyer = dynamic_cast<SNParentHydrideBridgedRing*>(parent.get());
        ASSERT_NE(vonBaeyer, nullptr);
        ASSERT_FALSE(vonBaeyer->GetMainRingCandidates().empty());
        EXPECT_EQ(vonBaeyer->GetMainRingCandidates().front().size, c.mainRing);
        EXPECT_EQ(vonBaeyer->GetBridgeCombinations().size(), vonBaeyer->GetMainRingCandidates().size());
        vonBaeyer->GetPossibleChains();
        if (c.numberings > 0) {
            EXPECT_EQ(vonBaeyer->GetNumberingChoices().size(), c.numberings);
        }
        EXPECT_EQ(Descriptor(*parent), c.descriptor);
        EXPECT_EQ(&Descriptor(*parent), &Descriptor(*parent));  // built once
        EXPECT_TRUE(vonBaeyer->GetBridgeAtoms().IsEmpty());
        EXPECT_TRUE(vonBaeyer->GetBridgeSegments().empty());
        EXPECT_FALSE(vonBaeyer->UseIndicatedHydrogen());
    }
}

TEST_F(SNBridgedRingTest, NorbornaneIsNumberedAroundTheRingThenTheBridge)
{
    auto mol = Smiles("C1CC2CCC1C2");
    Owner owner(*mol);
    std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, AllAtoms(*mol), baseTypeBridgedRing));
    parent->GetPossibleChains();
    const vrSet bridgeheads = parent->GetBridgeheadAtoms();
    EXPECT_EQ(bridgeheads.Count(), 2);
    ASSERT_FALSE(parent->GetNumberingChoices().empty());
    for (const SNHydrideNumberingChoice& choice : parent->GetNumberingChoices()) {
        const std::vector<int>& order = choice.GetAtomOrder();
        ASSERT_EQ(order.size(), 7u);
        EXPECT_TRUE(bridgeheads.IsMem(order[0]));
        EXPECT_TRUE(bridgeheads.IsMem(order[3]));
        EXPECT_EQ(order[6], 6);  // the bridge atom is 7
    }
}

TEST_F(SNBridgedRingTest, AMonocycleHasNoMainRingWithABridge)
{
    auto mol = Smiles("C1CCCCC1");
    Owner owner(*mol);
    std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, AllAtoms(*mol), baseTypeBridgedRing));
    EXPECT_EQ(snkit::ThrownCode([&] { Descriptor(*parent); }), 1097);
}

TEST_F(SNBridgedRingTest, SimpleHeteroatomBridgeLengths)
{
    EXPECT_EQ(GetMaximumSimpleHeteroatomBridgeLength(8), 3);
    EXPECT_EQ(GetMaximumSimpleHeteroatomBridgeLength(16), 2);
    EXPECT_EQ(GetMaximumSimpleHeteroatomBridgeLength(6), 1000000);
    EXPECT_EQ(GetMaximumSimpleHeteroatomBridgeLength(17), 0);
}

TEST_F(SNBridgedRingTest, OrthoFusedRingSets)
{
    struct Case {
        const char* smiles;
        int bit;
    };
    const Case cases[] = {
        {"c1ccc2ccccc2c1", 1},  // two rings sharing one bond
        {"C1CCCCC1", 1},  // one ring
        {"C1CC2CCC1C2", 0},  // norbornane's rings share two bonds
        {"C1CC1CC1CC1", 0},  // two rings that do not touch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smiles);
        auto mol = Smiles(c.smiles);
        const vrRingInfo* rings = vrGetRingInfo(*mol);
        EXPECT_EQ(GetFRSProperties(*rings, rings->RingsOfType(vrRingInfo::kSSSR)) & 1, c.bit);
    }
    auto none = Smiles("CCC");
    EXPECT_EQ(GetFRSProperties(*vrGetRingInfo(*none), vrSet()), 0);
}

TEST_F(SNBridgedRingTest, PathsBranchWhereTheAllowedBondsDo)
{
    // Norbornane from one bridgehead over all bonds: three ways to the other bridgehead.
    auto mol = Smiles("C1CC2CCC1C2");
    vrSet allowed;
    for (int b = 0; b < mol->GetNB(); ++b)
        allowed.SetMem(b);
    vrSet stops;
    stops.SetMem(5);
    int arrived = 0;
    std::vector<std::vector<int>> found;
    vrSet visited;
    const vrSet at2 = vrAlpha_AB(*mol, 2);
    FindPathB(*mol, 2, at2.NextMem(-1), stops, allowed, visited, &found, nullptr);
    for (int bond = at2.NextMem(at2.NextMem(-1)); bond >= 0; bond = at2.NextMem(bond)) {
        vrSet fresh;
        FindPathB(*mol, 2, bond, stops, allowed, fresh, &found, nullptr);
    }
    for (const std::vector<int>& path : found) {
        ASSERT_GE(path.size(), 2u);
        EXPECT_EQ(path.front(), 2);
        arrived += path.back() == 5 ? 1 : 0;
    }
    EXPECT_EQ(arrived, 3);
    // No list: nothing happens.
    vrSet untouched;
    FindPathB(*mol, 2, at2.NextMem(-1), stops, allowed, untouched, nullptr, nullptr);
    EXPECT_TRUE(untouched.IsEmpty());
}

}  // namespace
