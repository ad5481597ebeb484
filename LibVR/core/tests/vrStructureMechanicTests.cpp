#include "vrStructureMechanic.h"

#include "vrGlobals.h"

#include <gtest/gtest.h>

TEST(StructureMechanic, AnswersWithoutHostAndStoredAnswers)
{
    vrStructureMechanic_NoGui mechanic;
    mechanic.Prime_Error(nullptr, new vrErr("some problem"), 0x204, {}, {});
    // No alert hook, not quiet: the default answer, Ignore.
    EXPECT_EQ(2, mechanic.ResolveProblem(nullptr, nullptr, false, nullptr));
    {
        vrPushNonInteractive quiet;
        EXPECT_EQ(5, mechanic.PutUpAlert());
    }
    // The user ticks "always" with Stop: later problems of that kind stop without asking.
    vrVarnesse::pAlert = [](vrErr*, unsigned, vrFlowType, bool* always) -> vrFlowType {
        *always = true;
        return 256;
    };
    EXPECT_EQ(1, mechanic.PutUpAlert());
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
    EXPECT_EQ("It should be repaired.", mechanic.GetErr()->GetText());
    vrVarnesse::pAlert = [](vrErr*, unsigned answers, vrFlowType, bool*) -> vrFlowType {
        EXPECT_TRUE(answers & 32);
        return 32;
    };
    using Packet = StructureMechanic_Space::SMechCorrector_Packet;
    Packet failing([](Packet&) { return false; }, "Repair it", nullptr);
    EXPECT_EQ(4 | vrStructureMechanic::kFixFailed, mechanic.ResolveProblem(nullptr, &failing, false, nullptr));
    EXPECT_EQ(&mechanic, failing.m_mechanic);
    // Answer 4 with no second packet runs the empty packet, which succeeds.
    EXPECT_EQ(4, mechanic.ResolveProblem(nullptr, nullptr, false, nullptr));
    vrVarnesse::pAlert = nullptr;
}
