/*
 * Exercises commands on atoms and arrows whose effect depends on the state of the whole selection.
 * Objects are lassoed one after another, the mark is read through StatusOf, the command is run and
 * the objects are inspected. The cases cover a toggle made object by object, one decided by the
 * last object, and items that are disabled or hidden by a preference, an arrow's shape or the kind
 * of selection.
 */
#include "ContextTestKit.h"

#include "ArrowObject.h"
#include "ArrowServices.h"

#include <gtest/gtest.h>

namespace {

using namespace contextkit;
using testbed::Make;
using testbed::TestAtom;

class ObjectCommands : public ::testing::Test {
protected:
    ZVArrowObject* LassoedArrow(ZVXNoGoType noGo)
    {
        auto* arrow = ZVArrowObject::Of(f.page.MakeZVArrow(-1));
        arrow->ApplySubtype(2);  // a full head at the head point
        // The head lies at x = 1000 and the tail at the origin. Each call adds its arrow to the
        // lasso and leaves the earlier ones in it.
        arrow->SetStartAndTail({1000, 0, 0}, {0, 0, 0});
        arrow->SetNoGo(noGo);
        arrow->SetLassoed(true);
        return arrow;
    }
    Fixture f;
    // Declared after the fixture, so the arrow service leaves its slot before the document and the
    // other services are torn down.
    testbed::ScopedService<ZvArrowService> arrows{ZvServices::Arrows(), std::make_shared<ArrowObjectServices>()};
};

TEST_F(ObjectCommands, ShowingWarningsSwapsEachObjectOnItsOwn)
{
    f.services.preferences->values["showChemicalWarnings"] = ZVVariant(true);
    TestAtom* a = Make<TestAtom>(f.page);
    TestAtom* b = Make<TestAtom>(f.page);
    a->SetIgnoreErrors(true);
    a->SetLassoed(true);
    b->SetLassoed(true);
    // The item is checked for objects that do show warnings, here b alone, so the mark is 1. The
    // command flips each object separately: a and b change places and the mark stays 1, where a
    // common toggle would have made them equal.
    EXPECT_EQ(StatusOf(f.document, 543).selection, 1);
    RunCommand(f.page, 543);
    EXPECT_FALSE(a->GetIgnoreErrors());
    EXPECT_TRUE(b->GetIgnoreErrors());
    EXPECT_EQ(StatusOf(f.document, 543).selection, 1);
    // Nothing to explain: the item is left out.
    EXPECT_EQ(StatusOf(f.document, 545).enable, kHidden);
}

TEST_F(ObjectCommands, WithWarningsOffTheirItemsAreDisabledAndUnchecked)
{
    f.services.preferences->values["showChemicalWarnings"] = ZVVariant(false);
    Make<TestAtom>(f.page)->SetLassoed(true);
    for (const CommandNumber item : {543u, 544u}) {
        EXPECT_EQ(StatusOf(f.document, item).enable, kDisabled) << item;
        EXPECT_EQ(StatusOf(f.document, item).selection, 0) << item;
    }
    EXPECT_EQ(StatusOf(f.document, 545).enable, kHidden);
}

TEST_F(ObjectCommands, TheLastArrowDecidesWhetherAllGetTheCross)
{
    ZVArrowObject* crossed = LassoedArrow(kZVXNoGoType_Cross);
    EXPECT_EQ(StatusOf(f.document, 1299).selection, 2);
    // The only arrow has the cross, so the command removes it.
    RunCommand(f.page, 1299);
    EXPECT_EQ(crossed->GetNoGo(), kZVXNoGoType_None);
    ZVArrowObject* hashed = LassoedArrow(kZVXNoGoType_Hash);
    // The last arrow now has a hash and not a cross, so every arrow gets the cross: the first goes
    // from none back to a cross and the hash is replaced.
    RunCommand(f.page, 1299);
    EXPECT_EQ(crossed->GetNoGo(), kZVXNoGoType_Cross);
    EXPECT_EQ(hashed->GetNoGo(), kZVXNoGoType_Cross);
}

TEST_F(ObjectCommands, AnEquilibriumArrowDisablesTheNoGoAndDipoleItemsOnly)
{
    ZVArrowObject* arrow = LassoedArrow(kZVXNoGoType_None);
    // Half heads at both ends, a shaft spacing and a ratio together make the equilibrium arrow; a
    // plain arrow with one full head does not count.
    arrow->SetHeadPositionStart(kZVXArrowHeadPosition_HalfLeft);
    arrow->SetHeadPositionTail(kZVXArrowHeadPosition_HalfLeft);
    arrow->SetShaftSpacing(100);
    arrow->SetEquilibriumRatio(1);
    for (const CommandNumber item : {1299u, 1300u, 1301u})
        EXPECT_EQ(StatusOf(f.document, item).enable, kDisabled) << item;
    for (const CommandNumber item : {1296u, 1297u})
        EXPECT_EQ(StatusOf(f.document, item).enable, kEnabled) << item;
}

TEST_F(ObjectCommands, CommandsWhoseWorkIsNotBuiltStayDisabled)
{
    // The selection is a single atom. 1122, for one, does become available in the bracket tests,
    // where a suitable bracket is lassoed.
    Make<TestAtom>(f.page)->SetLassoed(true);
    for (const CommandNumber item : {1040u, 1046u, 1056u, 1072u, 1122u, 480u, 2054u})
        EXPECT_EQ(StatusOf(f.document, item).enable, kDisabled) << item;
    // Structure to name is left out while its engine is missing.
    EXPECT_EQ(StatusOf(f.document, 377).enable, kHidden);
}

}  // namespace
