#include "vrReaction.h"

#include "vrServices.h"
#include "vrSmilesTestMolecule.h"
#include "vrStartup.h"
#include "vrStereoModel.h"
#include "vrStereoTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

class ReactionCenters : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }

    // One step, reactant -> product, with the given atom pairs mapped from outside.
    void Build(std::unique_ptr<vrMolecule> reactant, std::unique_ptr<vrMolecule> product, const Pairs& pairs)
    {
        r = rxn.AddComponentUsingComponentMask(reactant.release(), vrReaction::kReactantMask, kTakeOwnership);
        p = rxn.AddComponentUsingComponentMask(product.release(), vrReaction::kProductMask, kTakeOwnership);
        for (const auto& [a, b] : pairs)
            rxn.AddAtomMapping({r, a}, {p, b});
    }
    const vrReaction::OneReactionCenter& Centre() const { return rxn.GetCenters().at(0); }
    std::string Atoms(bool product) const
    {
        return (product ? Centre().m_product : Centre().m_reactant).m_atoms.SetToText();
    }
    std::string Bonds(bool product) const
    {
        return (product ? Centre().m_product : Centre().m_reactant).m_bonds.SetToText();
    }

    vrReaction rxn;
    vrMolecule* r = nullptr;
    vrMolecule* p = nullptr;
};

Pairs Identity(int n)
{
    Pairs pairs;
    for (int i = 0; i < n; ++i)
        pairs.emplace_back(i, i);
    return pairs;
}

// Fills the atom mapper slot with a double that maps the given pairs between the first two
// components and counts its calls; puts the previous mapper back.
class CountingMapper {
public:
    explicit CountingMapper(Pairs pairs)
        : m_previous(
              vrServices::AtomMapper().Install([this, pairs](vrReaction& rxn, qkTimeout*, unsigned short, unsigned) {
                  ++calls;
                  for (const auto& [a, b] : pairs)
                      rxn.AddAtomMapping({rxn.GetComponent(0), a}, {rxn.GetComponent(1), b});
              }))
    {
    }
    ~CountingMapper() { vrServices::AtomMapper().Install(std::move(m_previous)); }
    int calls = 0;

private:
    vrServices::AtomMapperSlot::Factory m_previous;
};

// A carbon (0) with F, Cl, Br and I; the mark on the bond to F sets the configuration.
std::unique_ptr<vrMolecule> DrawnCentre(vrGStereoCode onF)
{
    return Drawn({{6, 0, 0}, {9, 0, -1}, {17, 0, 1}, {35, -0.87, -0.5}, {53, 0.87, -0.5}},
                 {{0, 1, 1, onF}, {0, 2}, {0, 3}, {0, 4}});
}

}  // namespace

TEST_F(ReactionCenters, ChargeAndBondOrderChangesFromTheMap)
{
    auto product = MolFromLine("C=CC");
    product->GetAtom(2)->SetCharge(1);
    product->Modified();
    Build(MolFromLine("CCC"), std::move(product), Identity(3));
    rxn.PerceiveReactionCentersAsNeeded(0, 0, nullptr);
    ASSERT_EQ(1u, rxn.GetCenters().size());
    EXPECT_EQ("0-2", Atoms(false));
    EXPECT_EQ("0-2", Atoms(true));
    // Only the bond whose order changed; it carries "changed" on both sides.
    EXPECT_EQ("0", Bonds(false));
    EXPECT_EQ("0", Bonds(true));
    EXPECT_EQ(3, Centre().m_reactant.m_marks[0]);
    EXPECT_EQ(3, Centre().m_product.m_marks[0]);
    EXPECT_EQ(0, Centre().m_reactant.m_marks[1]);
    EXPECT_TRUE(rxn.IsAtomInReactionCenter(p, 2));
    EXPECT_TRUE(rxn.IsBondInReactionCenter(r, 0));
    EXPECT_FALSE(rxn.IsBondInReactionCenter(r, 1));
    EXPECT_EQ(1, rxn.ReactionCenterOrigin());
    EXPECT_EQ(vrReaction::kCentersGenerated, rxn.GetCenterInfo() & vrReaction::kCentersGenerated);
}

TEST_F(ReactionCenters, AlternatingRingBondsCompareByAlternationNotByCode)
{
    // The same Kekule ring mapped one atom round: every double bond meets a single one.
    Pairs rotated;
    for (int i = 0; i < 6; ++i)
        rotated.emplace_back(i, (i + 1) % 6);
    Build(MolFromLine("C1=CC=CC=C1"), MolFromLine("C1=CC=CC=C1"), rotated);
    rxn.PerceiveReactionCentersAsNeeded(0, 0, nullptr);
    EXPECT_EQ("empty", Bonds(false));
    EXPECT_EQ("empty", Atoms(false));

    // A ring bond mapped to one outside an alternating ring is changed, even at equal order.
    vrReaction other;
    vrMolecule* a = other.AddComponentUsingComponentMask(MolFromLine("C1=CC=CC=C1").release(), 0x01, kTakeOwnership);
    vrMolecule* b = other.AddComponentUsingComponentMask(MolFromLine("C=CC=CC=C").release(), 0x02, kTakeOwnership);
    for (int i = 0; i < 6; ++i)
        other.AddAtomMapping({a, i}, {b, i});
    const vrSetPerMolecule bonds = other.GetRxnCtrBonds();
    EXPECT_TRUE(bonds.at(a).IsMem(0));
    EXPECT_TRUE(bonds.at(b).IsMem(0));
}

TEST_F(ReactionCenters, AnInvertedStereocentreIsChanged)
{
    Build(DrawnCentre(vrGStereo::Up), DrawnCentre(vrGStereo::Down), Identity(5));
    EXPECT_TRUE(rxn.IsAtomInReactionCenter(r, 0));
    EXPECT_TRUE(rxn.IsAtomInReactionCenter(p, 0));

    vrReaction kept;
    vrMolecule* a = kept.AddComponentUsingComponentMask(DrawnCentre(vrGStereo::Up).release(), 0x01, kTakeOwnership);
    vrMolecule* b = kept.AddComponentUsingComponentMask(DrawnCentre(vrGStereo::Up).release(), 0x02, kTakeOwnership);
    for (int i = 0; i < 5; ++i)
        kept.AddAtomMapping({a, i}, {b, i});
    EXPECT_FALSE(kept.IsAtomInReactionCenter(a, 0));
}

TEST(MappedStereocentersChange, ReadsTheReactantInTheProductsOrder)
{
    // Reactant centre 0 with neighbours 1-4, product centre 0 with neighbours 5-8; partners
    // 1->5, 2->6, 3->7, 4->8 (or fewer).
    const auto half = [](const Pairs& pairs) {
        vrReaction::OneHalfPairMap h(nullptr);
        h.m_atomPartners.assign(5, vrSet(9));
        for (const auto& [a, b] : pairs)
            h.m_atomPartners[static_cast<size_t>(a)].SetMem(b);
        return h;
    };
    const auto change = [&](std::vector<int> productSlots, vrStereoCode productCode, const Pairs& pairs) {
        vrStereo_sp3 reactant(0, 1, 2, 3, 4, -1, -1, -1, -1, vrStereoCodes::P1);
        vrStereo_sp3 product(0, productSlots[0], productSlots[1], productSlots[2], productSlots[3], -1, -1, -1, -1,
                             productCode);
        return MappedStereocentersChange(&product, &reactant, half(pairs));
    };
    const Pairs all = {{1, 5}, {2, 6}, {3, 7}, {4, 8}};
    EXPECT_FALSE(change({5, 6, 7, 8}, vrStereoCodes::P1, all));
    EXPECT_TRUE(change({5, 6, 7, 8}, vrStereoCodes::P2, all));
    // The same configuration written in another slot order (one exchange flips the code).
    EXPECT_FALSE(change({6, 5, 7, 8}, vrStereoCodes::P2, all));
    // The fourth neighbour moves too: an even permutation through slot 3.
    EXPECT_FALSE(change({8, 6, 5, 7}, vrStereoCodes::P1, all));
    EXPECT_TRUE(change({8, 6, 5, 7}, vrStereoCodes::P2, all));
    // A reactant neighbour without a partner: no answer from the configuration.
    EXPECT_FALSE(change({5, 6, 7, 8}, vrStereoCodes::P2, {{1, 5}, {2, 6}, {3, 7}}));
    // One leaving group replaced by a new neighbour is still compared; two are not.
    EXPECT_TRUE(change({5, 6, 7, 9}, vrStereoCodes::P2, {{1, 5}, {2, 6}, {3, 7}, {4, 0}}));
    EXPECT_FALSE(change({5, 6, 9, 9}, vrStereoCodes::P2, {{1, 5}, {2, 6}, {3, 0}, {4, 0}}));
}

TEST_F(ReactionCenters, Version22GrowsOverHeteroatomsLaterVersionsMarkUnmappedBonds)
{
    // Ester reduced at the carbonyl: the C=O bond changes.
    Build(MolFromLine("CC(=O)OC"), MolFromLine("CC(O)OC"), Identity(5));
    rxn.PerceiveReactionCentersAsNeeded(0, 22, nullptr);
    EXPECT_EQ("1-3", Atoms(false));  // the ester oxygen joins
    EXPECT_EQ("1,2", Bonds(false));
    // The bond MakeHet adds keeps mark 0.
    EXPECT_EQ(3, Centre().m_reactant.m_marks[1]);
    EXPECT_EQ(0, Centre().m_reactant.m_marks[2]);

    rxn.ClearReactionCenters();
    rxn.PerceiveReactionCentersAsNeeded(0, 78, nullptr);
    EXPECT_EQ("1,2", Atoms(false));
    EXPECT_EQ("1", Bonds(false));
}

TEST_F(ReactionCenters, Version78MarksUnmappedAndMadeOrBrokenBonds)
{
    // Ethyl ester hydrolysed: the ethyl group leaves unmapped.
    Build(MolFromLine("CC(=O)OCC"), MolFromLine("CC(=O)O"), Identity(4));
    rxn.PerceiveReactionCentersAsNeeded(0, 78, nullptr);
    EXPECT_EQ("3,4", Atoms(false));
    EXPECT_EQ("3", Bonds(false));
    EXPECT_EQ(2, Centre().m_reactant.m_marks[3]);  // mapped O to unmapped C
    EXPECT_EQ(7, Centre().m_reactant.m_marks[4]);  // between two unmapped atoms
    EXPECT_EQ("empty", Bonds(true));

    // Version 22 takes the unmapped part in whole.
    rxn.ClearReactionCenters();
    rxn.PerceiveReactionCentersAsNeeded(0, 22, nullptr);
    EXPECT_EQ("3-5", Atoms(false));
    EXPECT_EQ("3,4", Bonds(false));
}

TEST_F(ReactionCenters, CentresFromBondMarks)
{
    auto reactant = MolFromLine("CCC");
    auto product = MolFromLine("CCC");
    reactant->GetBond(0)->SetRxnCenter(4);
    product->GetBond(1)->SetRxnCenter(6);
    Build(std::move(reactant), std::move(product), {{0, 0}});
    EXPECT_TRUE(rxn.HasCenterInfo(false));
    rxn.PerceiveReactionCentersAsNeeded(0, 0, nullptr);
    EXPECT_TRUE(rxn.AreCentersPerceived());
    EXPECT_EQ("empty", Atoms(false));
    EXPECT_EQ("empty", Bonds(true));

    // A centre mark on one side brings the mapped partners of its atoms into the other side.
    vrReaction marked;
    auto a = MolFromLine("CCC");
    a->GetBond(0)->SetRxnCenter(2);
    vrMolecule* ra = marked.AddComponentUsingComponentMask(a.release(), 0x01, kTakeOwnership);
    vrMolecule* pb = marked.AddComponentUsingComponentMask(MolFromLine("CCC").release(), 0x02, kTakeOwnership);
    marked.AddAtomMapping({ra, 0}, {pb, 2});
    marked.AddAtomMapping({ra, 1}, {pb, 1});
    marked.PerceiveReactionCentersAsNeeded(0, 0, nullptr);
    const auto& centre = marked.GetCenters().at(0);
    EXPECT_EQ("0,1", centre.m_reactant.m_atoms.SetToText());
    EXPECT_EQ(2, centre.m_reactant.m_marks[0]);
    EXPECT_EQ("1,2", centre.m_product.m_atoms.SetToText());
    EXPECT_EQ("empty", centre.m_product.m_bonds.SetToText());
    EXPECT_EQ(0, marked.ReactionCenterOrigin());
}

TEST_F(ReactionCenters, TwoStepsAlwaysUseTheMap)
{
    auto a = MolFromLine("CC");
    a->GetBond(0)->SetRxnCenter(1);  // involved, yet nothing changes
    vrMolecule* ma = rxn.AddComponentRaw(a.release());
    vrMolecule* mb = rxn.AddComponentRaw(MolFromLine("CC").release());
    vrMolecule* mc = rxn.AddComponentRaw(MolFromLine("CC").release());
    vrReactionUnit* units[3];
    for (int i = 0; i < 3; ++i) {
        units[i] = rxn.AddUnitRaw();
        units[i]->AddMolecule(rxn.GetComponent(i));
    }
    for (int s = 0; s < 2; ++s) {
        vrReactionStep* step = rxn.AddStepRaw();
        step->SetReactants(units[s], false);
        step->SetProducts(units[s + 1], false);
    }
    for (int i = 0; i < 2; ++i) {
        rxn.AddAtomMapping({ma, i}, {mb, i});
        rxn.AddAtomMapping({mb, i}, {mc, i});
    }
    EXPECT_TRUE(rxn.HasCenterInfo(true));
    // From the mark the bond would be a centre; the map says nothing changed.
    const vrSetPerMolecule bonds = rxn.GetRxnCtrBonds();
    for (const vrMolecule* mol : {ma, mb, mc})
        EXPECT_TRUE(bonds.count(mol) == 0 || bonds.at(mol).IsEmpty());
    EXPECT_EQ(1, rxn.ReactionCenterOrigin());
}

TEST_F(ReactionCenters, QueriesPerceiveOnceAndGenerationExtendsAUsersMap)
{
    {
        CountingMapper mapper({{0, 0}, {1, 1}});
        Build(MolFromLine("CC"), MolFromLine("C=C"), {});
        EXPECT_FALSE(rxn.AreCentersPerceived());
        const vrSetPerMolecule atoms = rxn.GetRxnCtrAtoms();
        EXPECT_EQ("0,1", atoms.at(r).SetToText());
        rxn.GetRxnCtrAtoms();
        EXPECT_EQ(1, mapper.calls);
    }
    vrReaction user;
    CountingMapper mapper({{1, 1}});
    vrMolecule* a = user.AddComponentUsingComponentMask(MolFromLine("CC").release(), 0x01, kTakeOwnership);
    vrMolecule* b = user.AddComponentUsingComponentMask(MolFromLine("C=C").release(), 0x02, kTakeOwnership);
    user.AddAtomMapping({a, 0}, {b, 0});
    user.GenerateCtrInfo(vrReaction::kExtendMap, 0, nullptr);
    EXPECT_EQ(1, mapper.calls);
    EXPECT_EQ(1u, user.GetAtomMap({a, 0}).count({b, 0}));
    EXPECT_EQ(1u, user.GetAtomMap({a, 1}).count({b, 1}));
    EXPECT_EQ(0x14, user.GetCenterInfo());
    EXPECT_EQ(78, user.GetMappingVersion());
    EXPECT_TRUE(user.IsBondInReactionCenter(b, 0));
}
