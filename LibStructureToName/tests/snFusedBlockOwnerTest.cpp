// What a fused ring block is as a parent is worked out once per named object and kept by it: the
// answer belongs to that object's molecule, never to another with the same atom numbers, and the
// copies that oxime and anhydride names name in a run of their own keep theirs apart.

#include "snTestKit.h"

#include "sn_parentHydride.h"
#include "sn_parentHydrideFusedRing.h"

#include <memory>

namespace {

using snkit::AllAtoms;
using snkit::Smiles;

class FusedBlockOwner : public SNParentOwner {
public:
    using SNParentOwner::SNParentOwner;
    void GetStereoChemicalInfo(const SNParentHydride&, SNStereoAtomMap&, SNStereoBondMap&, vrSet&,
                               vrSet&) const override
    {
    }
};

class SNFusedBlockOwnerTest : public snkit::Engine { };

TEST_F(SNFusedBlockOwnerTest, EachOwnerKeepsItsOwnMoleculesBlocks)
{
    // The same atom numbers, different systems.
    auto naphthalene = Smiles("c1ccc2ccccc2c1");
    auto quinoline = Smiles("c1ccc2ncccc2c1");
    const vrSet atoms = AllAtoms(*naphthalene);
    ASSERT_EQ(atoms, AllAtoms(*quinoline));
    FusedBlockOwner naphthaleneOwner(*naphthalene);
    FusedBlockOwner quinolineOwner(*quinoline);

    EXPECT_TRUE(IsNamedFusedRingBlock(*naphthalene, atoms, &naphthaleneOwner));
    ASSERT_EQ(naphthaleneOwner.FusedBlocks().size(), 1u);
    const SNFusedBlockMatch* kept = naphthaleneOwner.FusedBlocks().front().second.get();
    {
        // The parent takes the monocycle search's answer.
        std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&naphthaleneOwner, atoms, baseTypeNone));
        ASSERT_EQ(parent->GetBaseType(), baseTypeFusedRing);
        EXPECT_EQ(static_cast<const SNParentHydrideFusedRing&>(*parent).GetRetainedName(), "naphthalene");
        EXPECT_EQ(parent->GetNumberingChoices().size(), 4u);
    }
    EXPECT_EQ(naphthaleneOwner.FusedBlocks().size(), 1u);
    EXPECT_EQ(SNMatchFusedBlock(*naphthalene, atoms, &naphthaleneOwner).get(), kept);

    // Asked of a molecule that is not its own, an owner answers afresh and keeps nothing.
    const auto asked = SNMatchFusedBlock(*quinoline, atoms, &naphthaleneOwner);
    EXPECT_NE(asked.get(), kept);
    EXPECT_NE(asked->retainedIndex, kept->retainedIndex);
    EXPECT_EQ(naphthaleneOwner.FusedBlocks().size(), 1u);

    std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&quinolineOwner, atoms, baseTypeNone));
    EXPECT_EQ(static_cast<const SNParentHydrideFusedRing&>(*parent).GetRetainedName(), "quinoline");
    EXPECT_EQ(quinolineOwner.FusedBlocks().size(), 1u);
}

TEST_F(SNFusedBlockOwnerTest, FusionNamesAndRefusalsAreKeptAsGiven)
{
    // A fusion name, asked twice, is the same kept answer with the same numberings.
    auto dioxole = Smiles("c1ccc2OCOc2c1");
    const vrSet atoms = AllAtoms(*dioxole);
    FusedBlockOwner owner(*dioxole);
    const auto first = SNMatchFusedBlock(*dioxole, atoms, &owner);
    EXPECT_LT(first->retainedIndex, 0);
    EXPECT_FALSE(first->refusal);
    EXPECT_EQ(first->fusion.name, "benzo[<i>d</i>][1,3]dioxole");
    std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, atoms, baseTypeNone));
    EXPECT_EQ(static_cast<const SNParentHydrideFusedRing&>(*parent).GetRetainedName(), first->fusion.name);
    EXPECT_EQ(parent->GetNumberingChoices().size(), first->fusion.numberings.size());
    EXPECT_EQ(SNMatchFusedBlock(*dioxole, atoms, &owner).get(), first.get());

    // A block the fusion names refuse gives its refusal each time it is asked.
    auto oxocyne = Smiles("c1ccc2c(c1)OCC#CCC2");
    const vrSet ring = AllAtoms(*oxocyne);
    FusedBlockOwner refusing(*oxocyne);
    const int code = snkit::ThrownCode([&] { SNRefuseUnnamedFusedBlock(*oxocyne, ring, &refusing); });
    EXPECT_EQ(code, 1109);  // a triple bond has no mancude parent
    EXPECT_EQ(snkit::ThrownCode([&] { SNRefuseUnnamedFusedBlock(*oxocyne, ring, &refusing); }), code);
    EXPECT_FALSE(IsNamedFusedRingBlock(*oxocyne, ring, &refusing));
    EXPECT_EQ(refusing.FusedBlocks().size(), 1u);
}

class SNFusedBlockNestedRunsTest : public snkit::AssembledNames { };

TEST_F(SNFusedBlockNestedRunsTest, CopiesNamedInRunsOfTheirOwn)
{
    // The oxime and the anhydride name their carbonyl compound and acid as changed copies, each
    // a named object of its own beside the one that asks.
    const snkit::NameCase cases[] = {
        {"ON=CC1=CC2=C(OCO2)C=C1", "2<i>H</i>-benzo[<i>d</i>][1,3]dioxole-5-carbaldehyde oxime"},
        {"ON=C1CCCc2ccccc21", "3,4-dihydronaphthalen-1(2<i>H</i>)-one oxime"},
        {"ON=Cc1ccc2[nH]ccc2c1", "1<i>H</i>-indole-5-carbaldehyde oxime"},
        {"O=C(OC(=O)c1ccc2OCOc2c1)c1ccc2OCOc2c1", "2<i>H</i>-benzo[<i>d</i>][1,3]dioxole-5-carboxylic anhydride"},
        {"O=C(OC(=O)c1ccc2ccccc2c1)c1ccc2ccccc2c1", "2-naphthoic anhydride"},
    };
    Expect(cases);
}

}  // namespace

namespace {

// In the fusion-name style a benzene ring fused to one heteroring is named benzo + heteroring,
// and the parent says so; otherwise it is a fusion or retained name.
TEST_F(SNFusedBlockOwnerTest, BenzoHeterocycleNamesAreMarked)
{
    for (bool style : {true, false}) {
        SCOPED_TRACE(style);
        StructureToName_GetConfig()->fusionNameStyle = style;
        auto benzoxazole = Smiles("c1ccc2ocnc2c1");
        const vrSet atoms = AllAtoms(*benzoxazole);
        FusedBlockOwner owner(*benzoxazole);
        std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, atoms, baseTypeNone));
        ASSERT_EQ(parent->GetBaseType(), baseTypeFusedRing);
        const auto& fused = static_cast<const SNParentHydrideFusedRing&>(*parent);
        EXPECT_EQ(fused.IsBenzoHeterocycleNotTrivial(), style) << fused.GetRetainedName();
    }
    StructureToName_GetConfig()->fusionNameStyle = false;
}

}  // namespace
