/*
 * Checks how a reaction files its components and keeps its atom mapping, and how a structure
 * mechanic turns a problem into an answer. The reaction tests build small carbon chains, hand them
 * to a reaction and then query roles, totals and mapped partners. The mechanic tests prime an
 * error first and then ask for an answer, which comes from a default, from a stored choice or from
 * the alert hook. That hook is static and shared by the whole program, so a test that sets it puts
 * it back to null before ending.
 */
#include "vrReaction.h"
#include "vrStructureMechanic.h"

#include "vrGlobals.h"

#include <gtest/gtest.h>

namespace {

// Builds a row of n carbons joined by n - 1 bonds; one atom gives no bond. The molecule is
// allocated with new and not deleted here, and the tests pass each one to a reaction as a
// component.
vrMolecule* Chain(int n)
{
    auto* mol = new vrMolecule();
    for (int i = 0; i < n; ++i)
        mol->AddAtom(vrMolecule::MakeAtom(6, i, 0, 0));
    for (int i = 0; i + 1 < n; ++i)
        mol->AddBond(vrMolecule::MakeBond(i, i + 1, 1));
    mol->Modified();
    return mol;
}

} // namespace

TEST(Reaction, ComponentsByRoleCountsAndOrder)
{
    vrReaction rxn;
    vrMolecule* a = Chain(2);
    vrMolecule* agent = Chain(1);
    vrMolecule* b = Chain(3);
    rxn.AddComponentUsingComponentMask(a, vrReaction::kReactantMask);
    rxn.AddComponentUsingComponentMask(agent, vrReaction::kAboveArrowMask);
    rxn.AddComponentUsingComponentMask(b, vrReaction::kProductMask);
    // The totals run over all three roles: 2 + 1 + 3 = 6 atoms and 1 + 0 + 2 = 3 bonds.
    EXPECT_EQ(6, rxn.GetNA());
    EXPECT_EQ(3, rxn.GetNB());
    ASSERT_EQ(1u, rxn.GetSteps().size());
    const vrReactionStep& step = *rxn.GetSteps().front();
    EXPECT_TRUE(step.GetReactants()->Contains(a));
    EXPECT_TRUE(step.GetMoleculesAboveArrow()->Contains(agent));
    EXPECT_TRUE(step.GetProducts()->Contains(b));
    // A role that received no component has no collection at all, so callers must expect null.
    EXPECT_EQ(nullptr, step.GetMoleculesBelowArrow());
    // Null starts the walk, which goes from reactant to agent to product and ends with null.
    EXPECT_EQ(a, rxn.GetNextComponent(nullptr));
    EXPECT_EQ(agent, rxn.GetNextComponent(a));
    EXPECT_EQ(nullptr, rxn.GetNextComponent(b));
    EXPECT_EQ(&rxn, a->GetOwningReaction());
    EXPECT_EQ(3, step.GetProducts()->GetAtoms().at(b).Count());
}

TEST(Reaction, AtomMapFollowsRenumberingAndEmptying)
{
    vrReaction rxn;
    vrMolecule* a = Chain(3);
    vrMolecule* b = Chain(3);
    rxn.AddComponentRaw(a);
    rxn.AddComponentRaw(b);
    // A pair has no direction, so the reversed one on the next line adds nothing and two pairs
    // remain in total.
    rxn.AddAtomMapping({a, 0}, {b, 2});
    rxn.AddAtomMapping({b, 2}, {a, 0}); // the same pair
    rxn.AddAtomMapping({a, 1}, {b, 1});
    ASSERT_EQ(2u, rxn.GetAtomMapping().size());
    ASSERT_EQ(1u, rxn.GetAtomMap({b, 2}).size());
    EXPECT_EQ(0, rxn.GetAtomMap({b, 2})[0].m_index);

    // Old atom 0 of a becomes atom 2, and the partner reported for atom 2 of b must follow it. The
    // mapping thus tracks renumbering in a component without being told by the caller.
    a->RemapAb({2, 1, 0}, nullptr, false);
    EXPECT_EQ(2, rxn.GetAtomMap({b, 2}).at(0).m_index);
    // Both pairs have one end in b, so emptying b removes the whole mapping although a still has
    // its atoms.
    b->Empty();
    EXPECT_TRUE(rxn.GetAtomMapping().empty());
}

TEST(StructureMechanic, AnswersWithoutHostAndStoredAnswers)
{
    vrStructureMechanic_NoGui mechanic;
    mechanic.Prime_Error(nullptr, new vrErr("some problem"), 0x204, {}, {});
    // No alert hook, not quiet: the default answer, Ignore.
    EXPECT_EQ(2, mechanic.ResolveProblem(nullptr, nullptr, false, nullptr));
    {
        // While this object lives the mechanic asks nobody and answers 5, not the 2 given above.
        vrPushNonInteractive quiet;
        EXPECT_EQ(5, mechanic.PutUpAlert());
    }
    // The user ticks "always" with Stop: later problems of that kind stop without asking.
    vrVarnesse::pAlert = [](vrErr*, unsigned, vrFlowType, bool* always) -> vrFlowType {
        *always = true;
        return 256;
    };
    EXPECT_EQ(1, mechanic.PutUpAlert());
    // The new hook would answer 8, yet the result below is still 1: the stored choice is used
    // before the hook is consulted.
    vrVarnesse::pAlert = [](vrErr*, unsigned, vrFlowType, bool*) -> vrFlowType { return 8; };
    mechanic.Prime_Error(nullptr, new vrErr("some problem"), 0x204, {}, {});
    EXPECT_EQ(1, mechanic.ResolveProblem(nullptr, nullptr, false, nullptr));
    vrVarnesse::pAlert = nullptr;
    // Without a repair message the chain is the problem alone.
    EXPECT_EQ(nullptr, mechanic.GetErr()->GetNext());
}

TEST(StructureMechanic, FixersAndRepairMessage)
{
    vrStructureMechanic_NoGui mechanic;
    mechanic.Prime_Error(nullptr, new vrErr("bad valence"), vrStructureMechanic::kOfferTwoFixers, {}, {});
    // With fixers offered, the repair message becomes the head of the error chain.
    EXPECT_EQ("It should be repaired.", mechanic.GetErr()->GetText());
    vrVarnesse::pAlert = [](vrErr*, unsigned answers, vrFlowType, bool*) -> vrFlowType {
        EXPECT_TRUE(answers & 32);
        return 32;
    };
    using Packet = StructureMechanic_Space::SMechCorrector_Packet;
    // The hook's 32 comes back as 4, and because this packet's function returns false the failure
    // flag is added to it.
    Packet failing([](Packet&) { return false; }, "Repair it", nullptr);
    EXPECT_EQ(4 | vrStructureMechanic::kFixFailed, mechanic.ResolveProblem(nullptr, &failing, false, nullptr));
    EXPECT_EQ(&mechanic, failing.m_mechanic);
    // Answer 4 with no second packet runs the empty packet, which succeeds.
    EXPECT_EQ(4, mechanic.ResolveProblem(nullptr, nullptr, false, nullptr));
    vrVarnesse::pAlert = nullptr;
}
