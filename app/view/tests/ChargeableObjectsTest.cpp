// Which object a charge or mark belongs to: the nearest atom of the selection within the reach
// (half of the larger of the bond length and thirty caption points), else the nearest caption.

#include "ChargeableObjects.h"

#include "AtomTestKit.h"
#include "ZVSymbol.h"
#include "ZvSelection.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

// The test document's bond length 600 and caption size 240 give a reach of 300 units.
struct ChargeableTest : AtomPageTest {
    ZVObject* At(double x, double y, const ZVObject* skip = nullptr, int scale = 1, int* index = nullptr)
    {
        return FindClosestChargeableObjectExact(page.AllObjects(), Point(x, y, 0), index, skip, scale);
    }
    TestText* Caption(const std::string& text, const ZVObject::Rect& bounds)
    {
        TestText* caption = Make<TestText>(page);
        caption->text = text;
        caption->bounds = bounds;
        return caption;
    }
};

TEST_F(ChargeableTest, AtomsWithinReachComeBeforeCaptions)
{
    ZVAtom* first = AtomAt(0, 0);
    ZVAtom* second = AtomAt(500, 0);
    TestText* caption = Caption("+", {-10, 990, 10, 1010});
    Caption("", {-10, 240, 10, 260});  // no text: never a target
    EXPECT_EQ(At(240, 0), first);
    EXPECT_EQ(At(260, 0), second);
    EXPECT_EQ(At(-280, 0), first);
    EXPECT_EQ(At(-330, 0), nullptr);  // beyond the reach
    EXPECT_EQ(At(1200, 0), caption);  // no atom in reach: the caption
    EXPECT_EQ(At(1400, 0), nullptr);
    EXPECT_EQ(At(0, 0, first), nullptr);  // the skipped atom, and nothing else near
    // Only the selection's objects count.
    const ZvSetSelection justSecond(&page, ZVObjectSet<ZVObject*>{second}, false);
    EXPECT_EQ(FindClosestChargeableObjectExact(justSecond, Point(0, 0, 0), nullptr, nullptr, 1), nullptr);
    EXPECT_EQ(FindClosestChargeableObjectExact(justSecond, Point(250, 0, 0), nullptr, nullptr, 1), second);
}

TEST_F(ChargeableTest, TheNearestLabelCharacterIsNamedAndRectanglesMeasureTheirGaps)
{
    ZVAtom* atom = AtomAt(0, 0);
    TestText& label = Label(atom, "NH3");
    label.bounds = {-10, 0, 10, 3 * label.charWidth};
    int index = 7;
    EXPECT_EQ(At(3 * label.charWidth + 40, 0, nullptr, 1, &index), atom);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(At(-40, 0, nullptr, 1, &index), atom);
    EXPECT_EQ(index, 0);
    Caption("x", {-10, 600, 10, 620});
    At(610, 0, nullptr, 1, &index);
    EXPECT_EQ(index, -1);

    EXPECT_DOUBLE_EQ(RectDistanceSquared({0, 0, 10, 10}, {13, 14, 20, 20}), 9 + 16);
    EXPECT_DOUBLE_EQ(RectDistanceSquared({13, 14, 20, 20}, {0, 0, 10, 10}), 9 + 16);
    EXPECT_DOUBLE_EQ(RectDistanceSquared({0, 0, 10, 10}, {5, 5, 20, 20}), 0);
}

TEST_F(ChargeableTest, ASymbolFindsItsAtomJoinsItsGroupAndStereoMarksReachFurther)
{
    TestFragment* fragment = Make<TestFragment>(page);
    ZVAtom* atom = AtomAt(0, 0);
    atom->SetGroup(fragment);
    ASSERT_EQ(atom->GetOwnGroup(), fragment);
    // A charge by its bounds, any other symbol by its position.
    auto* plus = dynamic_cast<TestSymbol*>(page.MakeZVSymbol(ZVXSymbolType(8), -1));
    ASSERT_NE(plus, nullptr);
    plus->bounds = {-5, 95, 5, 105};
    plus->canBeInFragment = true;
    EXPECT_EQ(FindClosestChargeableObject(page.AllObjects(), *plus), atom);
    EXPECT_EQ(plus->GetOwnGroup(), fragment);

    // 1000 units away: out of a radical's reach, inside sixteen times it for a stereo mark.
    ZVSymbol* radical = page.MakeZVSymbol(ZVXSymbolType(1), -1);
    radical->SetPos({1000, 0, 0});
    ZVSymbol* racemic = page.MakeZVSymbol(ZVXSymbolType(10), -1);
    racemic->SetPos({1000, 0, 0});
    EXPECT_EQ(FindClosestChargeableObject(page.AllObjects(), *radical), nullptr);
    EXPECT_EQ(FindClosestChargeableObject(page.AllObjects(), *racemic), atom);
}

}  // namespace
