/*
 * Checks the table that ties command numbers to names and handlers, then runs handlers that serve
 * several numbers. Each Fixture registers the commands anew in the one shared CommandStash, so a
 * test may register another variant without affecting the next.
 */
#include "ContextTestKit.h"

#include <gtest/gtest.h>

namespace {

using namespace contextkit;

TEST(ContextRegistrations, NamesAndNumbersMeetInTheRegistry)
{
    Fixture f;
    CommandStash& stash = CommandStash::Instance();
    // Names are compared letter for letter, so the spellings here have to match the registered
    // ones exactly.
    const std::pair<CommandNumber, const char*> samples[] = {
        {416, "editAtomLabel"},
        {434, "toggleEnhancedStereochemistry"},
        {658, "setBondPostionCentered"},
        {767, "setAtomSubstituentQueryExactly4"},
        {1106, "setBracketRepeatPatternEitherOrUknown"},
        {1188, "changeEnhancedStereochemistry_CreateAndGroup"},
        {2067, "mergeResidue"},
        {377, "convertStructureToName"},
        {1046, "clearTableContents"},
        {371, "predict13C_NMR_Shifts"},
    };
    for (const auto& [number, name] : samples) {
        SCOPED_TRACE(name);
        CommandHandler* handler = stash.GetHandler(number);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->GetName(), name);
        EXPECT_EQ(handler->GetCommandID(), number);
        EXPECT_FALSE(handler->IsOwned());
        // Without a target nothing runs.
        EXPECT_EQ(handler->Execute(), kCommandParamErr);
    }
}

TEST(ContextRegistrations, OneFunctionTellsItsCommandsApartByNumber)
{
    Fixture f;
    auto* a = testbed::Make<testbed::TestAtom>(f.page);
    a->SetLassoed(true);
    // The handler derives the count from the command number: 805 gives 4 and 801 gives 0, which is
    // the number less 801. 818 sets another field, the unsaturation.
    RunCommand(f.page, 805);
    EXPECT_EQ(a->GetQueryFields().ringBondCount, 4);
    RunCommand(f.page, 801);
    EXPECT_EQ(a->GetQueryFields().ringBondCount, 0);
    RunCommand(f.page, 818);
    EXPECT_EQ(a->GetQueryFields().unsaturation, 2);
}

TEST(ContextRegistrations, ThePluginHidesTheShiftPredictionsAndTheProgramDisablesThem)
{
    Fixture f;
    EXPECT_EQ(StatusOf(f.document, 370).enable, kDisabled);
    RegisterContextMenuCommandsForTesting(true);
    EXPECT_EQ(StatusOf(f.document, 370).enable, kHidden);
    EXPECT_EQ(StatusOf(f.document, 371).enable, kHidden);
    // RunCommand does not ask for the status first, so even a hidden command can be run; here it
    // returns 0.
    EXPECT_EQ(RunCommand(f.page, 370), 0);
}

}  // namespace
