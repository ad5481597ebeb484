// The bracket menu: shapes, polymer usages, repeat patterns and flip types with their marks.

#include "ContextTestKit.h"

#include "BracketObject.h"
#include "GraphicObjectServices.h"
#include "ZVAtom.h"

#include <gtest/gtest.h>

namespace {

using namespace contextkit;
using Point = ZVObject::Point;

class BracketCommands : public ::testing::Test {
protected:
    // Install(nullptr) empties the graphics slot and hands back what was there, so previous can be
    // put back by the destructor. f is declared before previous, so the test document and its
    // services already exist when the slot is swapped.
    BracketCommands()
        : previous(ZvServices::Graphics().Install(nullptr))
    {
        InstallGraphicObjectServices();
    }
    ~BracketCommands() override { ZvServices::Graphics().Install(previous); }

    ZVBracketObject* Bracket(Point start, Point end, bool lassoed = true)
    {
        auto* bracket = ZVBracketObject::Of(f.page.MakeZVBracket(kZVXBracketType_Square, -1));
        bracket->SetStartAndEnd(start, end);
        bracket->SetLassoed(lassoed);
        return bracket;
    }
    ZVAtom* Atom(double x, double y) { return f.page.MakeZVAtom(Point(x, y, 0), nullptr, -1); }

    Fixture f;
    std::shared_ptr<ZvGraphicService> previous;
};

TEST_F(BracketCommands, ShapesAndUsagesGoToEverySelectedBracketAndAreMarked)
{
    ZVBracketObject* a = Bracket({0, -300, 0}, {0, 300, 0});
    ZVBracketObject* b = Bracket({900, -300, 0}, {900, 300, 0});
    RunCommand(f.page, 1057);  // parentheses
    EXPECT_EQ(a->GetBracketType(), kZVXBracketType_Round);
    EXPECT_EQ(b->GetBracketType(), kZVXBracketType_Round);
    // The mark counts agreement over the lassoed brackets: 2 when all have the shape, 1 when some
    // do, 0 when none does. With both round, 1057 shows 2; once b turns curly, 1057 and 1058 each
    // match one bracket of two and both show 1.
    EXPECT_EQ(StatusOf(f.document, 1057).selection, 2);
    EXPECT_EQ(StatusOf(f.document, 1056).selection, 0);
    b->SetType(kZVXBracketType_Curly);
    EXPECT_EQ(StatusOf(f.document, 1057).selection, 1);
    EXPECT_EQ(StatusOf(f.document, 1058).selection, 1);

    RunCommand(f.page, 1088);  // structural repeat unit
    EXPECT_EQ(a->GetUsage(), kZVXBracketUsage_SRU);
    EXPECT_EQ(b->GetUsage(), kZVXBracketUsage_SRU);
    EXPECT_EQ(StatusOf(f.document, 1088).selection, 2);
    EXPECT_EQ(StatusOf(f.document, 1072).selection, 0);

    RunCommand(f.page, 1105);  // head to head
    EXPECT_EQ(a->GetRepeatPattern(), kZVXPolymerRepeatPattern_HeadToHead);
    EXPECT_EQ(StatusOf(f.document, 1105).selection, 2);
    EXPECT_EQ(StatusOf(f.document, 1104).selection, 0);
}

TEST_F(BracketCommands, FlipTypesNeedABracketCrossedByTwoBonds)
{
    // The bracket runs down x = 300 from y = -300 to 300. The bond along y = 0 from x = 0 to 600
    // crosses it once, which is not enough for a flip type.
    ZVBracketObject* single = Bracket({300, -300, 0}, {300, 300, 0});
    f.page.MakeZVBond(Atom(0, 0), Atom(600, 0), 1, 0, -1, -1, -1);
    EXPECT_EQ(StatusOf(f.document, 1122).enable, kDisabled);

    // Out of the lasso, the first bracket no longer counts, and the last check can show that the
    // command leaves it alone.
    single->SetLassoed(false);
    // Reaching down to y = 900, this bracket is crossed by the bond at y = 0 and by the next one
    // at y = 600, and the item becomes available.
    ZVBracketObject* both = Bracket({300, -300, 0}, {300, 900, 0});
    f.page.MakeZVBond(Atom(0, 600), Atom(600, 600), 1, 0, -1, -1, -1);
    EXPECT_EQ(StatusOf(f.document, 1122).enable, kEnabled);
    RunCommand(f.page, 1122);
    EXPECT_EQ(both->GetFlipType(), kZVXPolymerFlipType_Flip);
    EXPECT_EQ(StatusOf(f.document, 1122).selection, 2);
    EXPECT_EQ(single->GetFlipType(), kZVXPolymerFlipType_Unspecified);
}

}  // namespace
