// Drawn reactions read as steps and schemes: structures, captions, plus signs and arrows laid
// out on a page. The document's bond length (600) is the median bond of every scene here.

#include "AppModelTestBed.h"
#include "ReactionDrawingKit.h"

#include "ArrowObject.h"
#include "ArrowTestKit.h"

#include "Page.h"
#include "RxnInterpreter.h"
#include "RxnSchemeGraph.h"
#include "RxnServices.h"
#include "ZVAtom.h"
#include "ZVXArrowHead.h"
#include "ZvReactionService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

// Each test draws a scene on the one page, then calls Read() and checks the steps, rows or schemes
// that come back. Bounds are given as top, left, bottom, right with y growing down the page, while
// points are x, y. The structures are mostly 600 high, one median bond, so the gaps in the scenes
// can be read in bond lengths.
class RxnInterpreterTest : public ::testing::Test {
protected:
    // A structure: a fragment holding one atom, with the given bounds.
    TestFragment* Structure(double top, double left, double bottom, double right)
    {
        auto* fragment = Make<TestFragment>(page);
        fragment->bounds = {top, left, bottom, right};
        // The atom at the centre is what makes the fragment count as a reaction component:
        // WhatIsNoReactionArrowOrComponent shows that a group without atoms is left out.
        page.MakeZVAtom(Point((left + right) / 2, (top + bottom) / 2, 0), fragment, -1);
        return fragment;
    }
    // A square structure 600 wide with its top left corner at (x, y).
    TestFragment* Structure(double x, double y) { return Structure(y, x, y + 600, x + 600); }
    TestText* Caption(const std::string& text, double top, double left, double bottom, double right)
    {
        auto* caption = Make<TestText>(page);
        caption->text = text;
        caption->bounds = {top, left, bottom, right};
        return caption;
    }
    TestSymbol* PlusSign(double cx, double cy) { return DrawnPlus(page, cx, cy); }
    TestArrow* Arrow(Point tail, Point head) { return DrawnArrow(page, tail, head); }
    // Draw the whole scene before calling this, because the page's objects are gathered at the
    // call. A second call replaces the interpreter, so steps, rows and schemes taken by reference
    // from the earlier one must not be used afterwards.
    const RxnInterpreter& Read()
    {
        interpreter = std::make_unique<RxnInterpreter>(page.AllObjects());
        return *interpreter;
    }
    // Turns fragments, texts and symbols into a vector of base pointers, so that EXPECT_EQ can
    // compare it with a step's lists. The comparison includes order, so Objects({a, b}) also
    // asserts that a is read before b.
    static std::vector<ZVObject*> Objects(std::initializer_list<ZVObject*> objects) { return objects; }
    // Drops the order of the steps, for schemes where a test does not fix which arrow comes first.
    static std::set<ZVObject*> Arrows(const RxnScheme& scheme)
    {
        std::set<ZVObject*> arrows;
        for (const auto& step : scheme.steps)
            arrows.insert(step->arrow);
        return arrows;
    }

    TestServices services;
    TestDocument document;
    // Bound to a page of the document above it, so the document has to be declared, and therefore
    // constructed, first.
    Page& page = document.NewPage();
    UndoDisabler noUndo{&document};
    // Declared last, so it is destroyed before the page and document whose objects its results
    // point to.
    std::unique_ptr<RxnInterpreter> interpreter;
};

// The measure is signed: inside the rectangle it is minus the distance to the nearest edge, on an
// edge it is zero, and outside it is the straight-line distance to the rectangle.
TEST(RxnGeometry, ClosenessOfPointsToRectangles)
{
    struct Case {
        Point p;
        double expected;
    };
    // Top 0, left 0, bottom 4, right 10, so it is 10 wide and 4 high. The point (5, 2) is 2 from
    // the top and bottom but 5 from the sides, giving -2. The point (13, 8) is 3 beyond the right
    // edge and 4 below the bottom, giving 5.
    const Rect r(0, 0, 4, 10);
    const Case cases[] = {
        {{5, 2, 0}, -2},  // the centre: as deep as the nearer edge
        {{1, 2, 0}, -1},  // nearer the left edge
        {{0, 0, 0}, 0},  // a corner
        {{5, 0, 0}, 0},  // on the top edge
        {{5, -3, 0}, 3},  // above
        {{13, 2, 0}, 3},  // right of it
        {{13, 8, 0}, 5},  // beyond a corner
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RxnInterpreter::GetClosenessBetweenPointAndRect(c.p, r), c.expected) << c.p.x << "," << c.p.y;
}

// Code 1 is horizontal, 2 vertical, 3 slanting down the page, 4 slanting up and 0 no usable
// direction. Left and right both give 1, so the code alone does not tell which way a horizontal
// arrow points. The 4 and 6 degree cases bracket the tolerance for counting as horizontal.
TEST_F(RxnInterpreterTest, ArrowDirectionCodes)
{
    const double toRad = std::acos(-1.0) / 180;
    struct Case {
        const char* name;
        double degrees;  // of the arrow's heading, y down the page
        double headSize;
        double arcAngle;
        std::int32_t headPosition;
        std::int32_t tailPosition;
        int expected;
    };
    const Case cases[] = {
        {"4 degrees off horizontal", 4, 1000, 0, kZVXArrowHeadPosition_Full, kZVXArrowHeadPosition_None, 1},
        {"6 degrees down the page", 6, 1000, 0, kZVXArrowHeadPosition_Full, kZVXArrowHeadPosition_None, 3},
        {"6 degrees up the page", -6, 1000, 0, kZVXArrowHeadPosition_Full, kZVXArrowHeadPosition_None, 4},
        {"pointing left", 180, 1000, 0, kZVXArrowHeadPosition_HalfLeft, kZVXArrowHeadPosition_None, 1},
        {"straight down", 90, 1000, 0, kZVXArrowHeadPosition_Full, kZVXArrowHeadPosition_None, 2},
        {"curved", 0, 1000, 90, kZVXArrowHeadPosition_Full, kZVXArrowHeadPosition_None, 0},
        {"no head size", 0, 0, 0, kZVXArrowHeadPosition_Full, kZVXArrowHeadPosition_None, 0},
        {"no heads", 0, 1000, 0, kZVXArrowHeadPosition_None, kZVXArrowHeadPosition_None, 0},
        // A reversed arrow points from its head point to its stored end: 6 degrees down reads up.
        {"reversed", 6, 1000, 0, kZVXArrowHeadPosition_None, kZVXArrowHeadPosition_Full, 4},
    };
    for (const Case& c : cases) {
        // The tail is the origin and the head lies 1000 away. As y grows downwards, a positive
        // angle leads down the page: 6 degrees puts the head near (994.5, 104.5). The reversed
        // case uses these same ends but is read from the head point back to the origin, hence
        // upwards.
        TestArrow* arrow =
            Arrow({0, 0, 0}, {1000 * std::cos(c.degrees * toRad), 1000 * std::sin(c.degrees * toRad), 0});
        arrow->headSize = c.headSize;
        arrow->arcAngle = c.arcAngle;
        arrow->headPosition = c.headPosition;
        arrow->tailPosition = c.tailPosition;
        EXPECT_EQ(FindArrowDirection(arrow), c.expected) << c.name;
    }
    EXPECT_EQ(FindArrowDirection(nullptr), 0);
}

// The first structure sets the band and the second one's top decides whether it joins. With a
// median bond of 600 a quarter is 150, so the 240 high band reaches 240 + 150 = 390. A top at 390
// still joins, while 391 opens a second row. The limit itself is included.
TEST_F(RxnInterpreterTest, RowsAreBandsWidenedWhileThinnerThanAMedianBond)
{
    struct Case {
        double firstHeight;
        double secondTop;
        std::size_t rows;
    };
    // A band 0.4 median high reaches a quarter median beyond its bottom; a full one only to it.
    const Case cases[] = {{240, 390, 1}, {240, 391, 2}, {600, 600, 1}, {600, 601, 2}};
    for (const Case& c : cases) {
        // Clears the scene of the previous case, whose structures would otherwise add to the rows
        // counted here.
        page.KillAllObjects();
        Structure(0, 0, c.firstHeight, 600);
        Structure(c.secondTop, 1000, c.secondTop + 600, 1600);
        EXPECT_EQ(Read().Rows().size(), c.rows) << c.firstHeight << " " << c.secondTop;
    }
}

TEST_F(RxnInterpreterTest, ARealArrowReadsByItsHeadWhicheverWayItIsDrawn)
{
    const ScopedService<ZvArrowService> arrows(ZvServices::Arrows(), std::make_shared<ArrowsWithTestCurves>());
    TestFragment* left = Structure(0, 0);
    TestFragment* right = Structure(2400, 0);
    // Its head point is on the left, but its only head is drawn at the other end: it points right.
    auto* arrow = ZVArrowObject::Of(page.MakeZVArrow(-1));
    ASSERT_NE(arrow, nullptr);
    arrow->ApplySubtype(arrowtype::kSmallSolid);
    // The head point comes first, at x 900, and the stored end second, at x 2100. With the only
    // head at the stored end, the arrow reads from 900 to 2100, which makes the structure on the
    // left the reactant.
    arrow->SetStartAndTail({900, 300, 0}, {2100, 300, 0});
    arrow->SetHeadPositionStart(kZVXArrowHeadPosition_None);
    arrow->SetHeadPositionTail(kZVXArrowHeadPosition_Full);
    ASSERT_TRUE(arrow->IsReversed());

    const std::vector<RxnReactionStep>& steps = Read().GetAllRxnReactionStep();
    // An assertion that stops the test, because front() on an empty vector is undefined.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps.front().arrow, arrow);
    EXPECT_EQ(steps.front().reactants, Objects({left}));
    EXPECT_EQ(steps.front().products, Objects({right}));
}

TEST_F(RxnInterpreterTest, TwoReactantsAndAProductWithConditionsAboveAndBelow)
{
    TestFragment* a = Structure(0, 0);
    // The gap between the two structures runs from x 600 to 1100, so the sign stands at its
    // middle, 850, and at half their height.
    TestSymbol* plus = PlusSign(850, 300);
    TestFragment* b = Structure(1100, 0);
    TestArrow* arrow = Arrow({2000, 300, 0}, {3500, 300, 0});
    // Both captions lie between the arrow's ends, x 2000 and 3500. This one ends 100 above the
    // arrow line at y 300 and the next starts 100 below it, so only the side differs.
    TestText* above = Caption("Pd/C", 50, 2400, 200, 3100);
    TestText* below = Caption("EtOH", 400, 2400, 550, 3100);
    TestFragment* c = Structure(4000, 0);

    const RxnInterpreter& reading = Read();
    ASSERT_EQ(reading.Rows().size(), 1u);
    ASSERT_EQ(reading.PlusCells().size(), 1u);
    const RxnPlusCell& join = *reading.PlusCells().front();
    EXPECT_EQ(join.kind, kPlusConnectHorizontal);
    // Compared as a set because the test does not fix which neighbour the cell holds as first.
    EXPECT_EQ((std::set<ZVObject*>{join.first, join.second}), (std::set<ZVObject*>{a, b}));

    const std::vector<RxnReactionStep>& steps = reading.GetAllRxnReactionStep();
    ASSERT_EQ(steps.size(), 1u);
    const RxnReactionStep& step = steps.front();
    EXPECT_EQ(step.arrow, arrow);
    EXPECT_EQ(step.reactants, Objects({a, b}));  // in reading order
    EXPECT_EQ(step.products, Objects({c}));
    EXPECT_EQ(step.objectsAboveArrow, Objects({above}));
    EXPECT_EQ(step.objectsBelowArrow, Objects({below}));
    // The signs of a step are filed under a reactant beside them. Here the single entry belongs to
    // a, the component before the sign, and b has none.
    ASSERT_EQ(step.plusses.size(), 1u);
    EXPECT_EQ(step.plusses.count(a), 1u);
    EXPECT_EQ(step.plusses.at(a), Objects({plus}));
    // Asked again, the same list.
    EXPECT_EQ(&reading.GetAllRxnReactionStep(), &steps);

    // The scheme reaches its steps through pointers, so its reactants are compared by content with
    // those expected of the step above.
    const std::vector<RxnScheme>& schemes = reading.GetSchemes();
    ASSERT_EQ(schemes.size(), 1u);
    EXPECT_EQ(schemes.front().type, kRxnSchemeLinear);
    ASSERT_EQ(schemes.front().steps.size(), 1u);
    EXPECT_EQ(schemes.front().steps.front()->reactants, Objects({a, b}));

    ZVObjectSet<ZVObject*> named;
    // The collected set goes deeper than the step's own lists: besides the arrow, sign, structure
    // and caption it holds the structure's members, checked here with the atom of a.
    step.GetAllObjects(named);
    for (ZVObject* object : {static_cast<ZVObject*>(arrow), static_cast<ZVObject*>(plus), static_cast<ZVObject*>(a),
                             static_cast<ZVObject*>(above), *a->members.begin()})
        EXPECT_EQ(named.count(object), 1u);
}

// Two rules meet here: a condition must lie between the arrow's ends, and it must be near either
// the arrow or a condition already taken.
TEST_F(RxnInterpreterTest, ConditionsFarFromTheArrowOrOutsideItsEndsAreNotTaken)
{
    TestFragment* a = Structure(0, 0);
    Arrow({800, 300, 0}, {2800, 300, 0});
    TestFragment* b = Structure(3000, 0);
    // Nearer the arrow than two median bonds and stacked on it; too far; beyond the head.
    TestText* near = Caption("H2", 50, 1300, 200, 2300);
    // Its bottom is 1300 above the arrow line, more than two median bonds (1200), but only 1050
    // above the top of the nearer caption. It is therefore taken through that caption, and the
    // result lists it after the nearer one.
    TestText* stacked = Caption("Pt", -1400, 1300, -1000, 2300);
    // Starts 1700 below the arrow line with nothing in between to stack on, so the lower side
    // stays empty. The caption after it starts at x 2900, past the head at 2800, and is dropped
    // although it is close in height.
    TestText* far = Caption("rt", 2000, 1300, 2150, 2300);
    Caption("2 h", -400, 2900, -250, 3400);

    const RxnReactionStep& step = Read().GetAllRxnReactionStep().front();
    EXPECT_EQ(step.reactants, Objects({a}));
    EXPECT_EQ(step.products, Objects({b}));
    EXPECT_EQ(step.objectsAboveArrow, Objects({near, stacked}));
    EXPECT_TRUE(step.objectsBelowArrow.empty());
    EXPECT_EQ(std::count(step.objectsBelowArrow.begin(), step.objectsBelowArrow.end(), far), 0);
}

// The middle structure is both the product of the first step and the reactant of the second. That
// shared component links the two arrows into one scheme, whose steps follow the chain from a to c.
TEST_F(RxnInterpreterTest, TwoArrowsInARowMakeALinearSchemeOfTwoSteps)
{
    TestFragment* a = Structure(0, 0);
    TestArrow* first = Arrow({800, 300, 0}, {1800, 300, 0});
    TestFragment* b = Structure(2000, 0);
    TestArrow* second = Arrow({2800, 300, 0}, {3800, 300, 0});
    TestFragment* c = Structure(4000, 0);

    const std::vector<RxnScheme>& schemes = Read().GetSchemes();
    ASSERT_EQ(schemes.size(), 1u);
    const RxnScheme& scheme = schemes.front();
    EXPECT_EQ(scheme.type, kRxnSchemeLinear);
    ASSERT_EQ(scheme.steps.size(), 2u);
    EXPECT_EQ(scheme.steps[0]->arrow, first);
    EXPECT_EQ(scheme.steps[0]->reactants, Objects({a}));
    EXPECT_EQ(scheme.steps[0]->products, Objects({b}));
    EXPECT_EQ(scheme.steps[1]->arrow, second);
    EXPECT_EQ(scheme.steps[1]->reactants, Objects({b}));
    EXPECT_EQ(scheme.steps[1]->products, Objects({c}));
}

// The rows span y 0 to 600 and 1500 to 2100. Nothing stands to the right of the first arrow's
// head, so its product is the first structure of the next row. That structure is also the second
// arrow's reactant, which keeps both steps in one scheme.
TEST_F(RxnInterpreterTest, AReactionWrappedOntoASecondRow)
{
    // Row one ends with an arrow; its product starts row two, which goes on to a third structure.
    TestFragment* a = Structure(0, 0);
    TestArrow* first = Arrow({1000, 300, 0}, {2000, 300, 0});
    TestFragment* b = Structure(0, 1500);
    TestArrow* second = Arrow({800, 1800, 0}, {1800, 1800, 0});
    TestFragment* c = Structure(2000, 1500);

    const RxnInterpreter& reading = Read();
    ASSERT_EQ(reading.Rows().size(), 2u);
    const std::vector<RxnScheme>& schemes = reading.GetSchemes();
    ASSERT_EQ(schemes.size(), 1u);
    EXPECT_EQ(schemes.front().type, kRxnSchemeLinear);
    ASSERT_EQ(schemes.front().steps.size(), 2u);
    EXPECT_EQ(schemes.front().steps[0]->arrow, first);
    EXPECT_EQ(schemes.front().steps[0]->reactants, Objects({a}));
    EXPECT_EQ(schemes.front().steps[0]->products, Objects({b}));
    EXPECT_EQ(schemes.front().steps[1]->arrow, second);
    EXPECT_EQ(schemes.front().steps[1]->products, Objects({c}));
}

// The mirror case of a wrapped product: the arrow begins at the left edge of the second row with
// nothing before its tail, so the reactant is looked for in the row above.
TEST_F(RxnInterpreterTest, AnArrowStartingARowTakesTheLastStructureOfTheRowAbove)
{
    TestFragment* a = Structure(0, 0);
    Arrow({0, 1800, 0}, {1000, 1800, 0});
    TestFragment* b = Structure(1200, 1500);

    const RxnReactionStep& step = Read().GetAllRxnReactionStep().front();
    EXPECT_EQ(step.reactants, Objects({a}));
    EXPECT_EQ(step.products, Objects({b}));
}

TEST_F(RxnInterpreterTest, AVerticalArrowDownThePageWithItsConditionOnTheRight)
{
    TestFragment* a = Structure(0, 0);
    TestArrow* arrow = Arrow({300, 800, 0}, {300, 1800, 0});
    TestFragment* b = Structure(0, 2000);
    // Right of a downward arrow is its upper side.
    TestText* heat = Caption("heat", 1100, 450, 1250, 900);

    const RxnInterpreter& reading = Read();
    // Only the two structures make rows. The arrow and the caption lie in the space between them
    // and add no third row.
    ASSERT_EQ(reading.Rows().size(), 2u);
    const RxnReactionStep& step = reading.GetAllRxnReactionStep().front();
    EXPECT_EQ(FindArrowDirection(arrow), 2);
    EXPECT_EQ(step.reactants, Objects({a}));
    EXPECT_EQ(step.products, Objects({b}));
    EXPECT_EQ(step.objectsAboveArrow, Objects({heat}));
    EXPECT_TRUE(step.objectsBelowArrow.empty());
    ASSERT_EQ(reading.GetSchemes().size(), 1u);
    EXPECT_EQ(reading.GetSchemes().front().type, kRxnSchemeLinear);
}

// The arrows point at the middle structure from both sides, so there are two starting points. Each
// start gives a scheme of its own with one step, and both schemes have the same product.
TEST_F(RxnInterpreterTest, TwoReactantsConvergingOnOneProduct)
{
    TestFragment* a = Structure(0, 0);
    TestArrow* fromA = Arrow({800, 300, 0}, {1800, 300, 0});
    TestFragment* product = Structure(2000, 0);
    TestArrow* fromB = Arrow({3800, 300, 0}, {2800, 300, 0});
    TestFragment* b = Structure(4000, 0);

    const std::vector<RxnScheme>& schemes = Read().GetSchemes();
    ASSERT_EQ(schemes.size(), 2u);
    std::set<ZVObject*> arrows;
    for (const RxnScheme& scheme : schemes) {
        EXPECT_EQ(scheme.type, kRxnSchemeConverging);
        ASSERT_EQ(scheme.steps.size(), 1u);
        EXPECT_EQ(scheme.steps.front()->products, Objects({product}));
        // The order of the schemes is left open, so the expected reactant is picked by the arrow
        // the step holds.
        EXPECT_EQ(scheme.steps.front()->reactants,
                  Objects({scheme.steps.front()->arrow == fromA ? static_cast<ZVObject*>(a) : b}));
        arrows.insert(scheme.steps.front()->arrow);
    }
    // Two schemes and two different arrows together show that neither arrow was read twice.
    EXPECT_EQ(arrows, (std::set<ZVObject*>{fromA, fromB}));
}

// Both arrows stand in the gap between the same two structures, at heights 200 and 400. Each
// structure is thus reactant of one step and product of the other, and the reading closes into a
// single scheme.
TEST_F(RxnInterpreterTest, ArrowsBackAndForthMakeACyclicScheme)
{
    TestFragment* a = Structure(0, 0);
    TestFragment* b = Structure(2000, 0);
    TestArrow* forth = Arrow({800, 200, 0}, {1800, 200, 0});
    TestArrow* back = Arrow({1800, 400, 0}, {800, 400, 0});

    const std::vector<RxnScheme>& schemes = Read().GetSchemes();
    ASSERT_EQ(schemes.size(), 1u);
    const RxnScheme& scheme = schemes.front();
    EXPECT_EQ(scheme.type, kRxnSchemeCyclic);
    ASSERT_EQ(scheme.steps.size(), 2u);
    EXPECT_EQ(Arrows(scheme), (std::set<ZVObject*>{forth, back}));
    for (const auto& step : scheme.steps) {
        const bool isForth = step->arrow == forth;
        EXPECT_EQ(step->reactants, Objects({isForth ? static_cast<ZVObject*>(a) : b}));
        EXPECT_EQ(step->products, Objects({isForth ? static_cast<ZVObject*>(b) : a}));
    }
    // Whichever arrow comes first, the steps must follow on from each other: what the first one
    // yields is what the second one starts from.
    EXPECT_EQ(scheme.steps[0]->products, scheme.steps[1]->reactants);
}

TEST_F(RxnInterpreterTest, AnArrowWithNothingAtItsHead)
{
    TestFragment* a = Structure(0, 0);
    Arrow({800, 300, 0}, {1800, 300, 0});

    const RxnInterpreter& reading = Read();
    const RxnReactionStep& step = reading.GetAllRxnReactionStep().front();
    EXPECT_EQ(step.reactants, Objects({a}));
    // The step is kept with an empty product list, so code that walks steps has to allow for a
    // side without components.
    EXPECT_TRUE(step.products.empty());
    // The empty side is an entity of its own.
    ASSERT_EQ(reading.GetSchemes().size(), 1u);
    EXPECT_EQ(reading.GetSchemes().front().type, kRxnSchemeLinear);
    EXPECT_EQ(reading.GetSchemes().front().steps.size(), 1u);
}

TEST_F(RxnInterpreterTest, HeadPositionsDecideWhichWayAnArrowReads)
{
    // Head kinds play no part: equilibrium, two-headed and retrosynthetic arrows read from the
    // apparent tail to the apparent start like any other.
    struct Case {
        const char* name;
        std::int32_t atHead;
        std::int32_t atTail;
        bool readsLeftToRight;
    };
    // A head at the head point decides the reading, even when the stored end has one too. The
    // stored end counts as the apparent start only when the head point has no head. As the head
    // point is on the left, that single case reads left to right.
    const Case cases[] = {
        {"head at the head point", kZVXArrowHeadPosition_Full, kZVXArrowHeadPosition_None, false},
        {"half head (equilibrium half)", kZVXArrowHeadPosition_HalfLeft, kZVXArrowHeadPosition_None, false},
        {"only head at the stored end", kZVXArrowHeadPosition_None, kZVXArrowHeadPosition_Full, true},
        {"heads at both ends", kZVXArrowHeadPosition_Full, kZVXArrowHeadPosition_Full, false},
    };
    for (const Case& c : cases) {
        page.KillAllObjects();
        TestFragment* left = Structure(0, 0);
        // The head point is on the left.
        TestArrow* arrow = Arrow({1800, 300, 0}, {800, 300, 0});
        arrow->headPosition = c.atHead;
        arrow->tailPosition = c.atTail;
        TestFragment* right = Structure(2000, 0);
        const RxnReactionStep& step = Read().GetAllRxnReactionStep().front();
        EXPECT_EQ(step.reactants, Objects({c.readsLeftToRight ? left : right})) << c.name;
        EXPECT_EQ(step.products, Objects({c.readsLeftToRight ? right : left})) << c.name;
    }
}

// The arrow cases start from one that would read normally between a and b, and each changes a
// single property.
TEST_F(RxnInterpreterTest, WhatIsNoReactionArrowOrComponent)
{
    TestFragment* a = Structure(0, 0);
    TestFragment* b = Structure(2000, 0);
    Make<TestGroup>(page)->bounds = {0, 5000, 600, 5600};  // a group without atoms
    Caption("not read chemically", 700, 0, 850, 600);
    // A caption becomes a component once it is parseable, as this one is. The caption before it is
    // not, and it is missing from the objects expected at the end.
    TestText* formula = Caption("CH3OH", 0, 6000, 150, 6600);
    formula->parseable = true;
    struct Case {
        const char* name;
        void (*spoil)(TestArrow&);
    };
    const Case spoilt[] = {
        {"no head size", [](TestArrow& arrow) { arrow.headSize = 0; }},
        {"no heads", [](TestArrow& arrow) { arrow.headPosition = kZVXArrowHeadPosition_None; }},
        {"attached to an object", [](TestArrow& arrow) { arrow.source = 7; }},
        {"curved through 180 degrees", [](TestArrow& arrow) { arrow.arcAngle = 180; }},
    };
    for (const Case& c : spoilt) {
        TestArrow* arrow = Arrow({800, 300, 0}, {1800, 300, 0});
        c.spoil(*arrow);
        EXPECT_TRUE(Read().Arrows().empty()) << c.name;
        // Removes the spoilt arrow so that the next case is read with its own arrow only.
        arrow->Delete();
    }
    // Inside a structure's bounds an arrow belongs to the structure.
    Arrow({100, 300, 0}, {400, 300, 0});
    // The arrow just drawn runs from x 100 to 400 at y 300, well inside the first structure's box
    // of 0 to 600, so it is neither an arrow nor an object of the reading.
    const RxnInterpreter& reading = Read();
    EXPECT_TRUE(reading.Arrows().empty());
    EXPECT_EQ(reading.Objects(), (ZVObjectSet<ZVObject*>{a, b, formula}));
}

// The layout is that of the two-reactant scene, which does give a plus cell. The charge assigned
// to the sign is what keeps it from joining the structures.
TEST_F(RxnInterpreterTest, APlusDrawnAsACharge)
{
    Structure(0, 0);
    TestSymbol* charge = PlusSign(850, 300);
    services.tools->charges->assigned[charge] = charge;  // stands for some object's charge
    Structure(1100, 0);
    Arrow({2000, 300, 0}, {3500, 300, 0});
    Structure(4000, 0);
    EXPECT_TRUE(Read().PlusCells().empty());
}

TEST_F(RxnInterpreterTest, SchemesComeThroughTheReactionsSlotAndTheSelectionKeepsItsReading)
{
    TestFragment* a = Structure(0, 0);
    TestSymbol* plus = PlusSign(850, 300);
    Structure(1100, 0);
    Arrow({2000, 300, 0}, {3500, 300, 0});
    Structure(4000, 0);
    // Far from the structures and the arrow, so it has nothing to join and must not be reported as
    // a reaction plus.
    TestSymbol* loose = PlusSign(3000, 3000);
    // Empties the slot and keeps what was in it, so that the services installed next are the ones
    // used and the earlier one can be put back at the end.
    const auto previous = ZvServices::Reactions().Install(nullptr);
    InstallReactionServices();

    const ZvSelection& selection = page.AllObjects();
    const RxnInterpreter* reading = selection.GetRxnInterpreter();
    ASSERT_NE(reading, nullptr);
    // Asking twice gives the same address, so the selection builds its reading once and hands it
    // out again.
    EXPECT_EQ(selection.GetRxnInterpreter(), reading);
    const auto schemes = ZvServices::Reactions()->GetReactionSchemes(selection);
    ASSERT_EQ(schemes.size(), 1u);
    ASSERT_EQ(schemes.front()->steps.size(), 1u);
    EXPECT_EQ(schemes.front()->steps.front()->plusses.at(a), Objects({plus}));
    EXPECT_TRUE(ZvServices::Reactions()->IsReactionPlus(selection, *plus));
    EXPECT_FALSE(ZvServices::Reactions()->IsReactionPlus(selection, *loose));

    // The reading goes with the selection's document-derived results.
    selection.InvalidateDocument();
    // The pointer taken earlier must not be used from here on. Only its replacement is checked for
    // null: a new reading could land at the old address, so comparing the two would prove nothing.
    EXPECT_NE(selection.GetRxnInterpreter(), nullptr);
    ZvServices::Reactions().Install(previous);
}

TEST(RxnSchemeTest, TheTypeOfASchemeMadeElsewhereIsThatOfItsFirstFragment)
{
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    TestObject* objects[6];
    for (TestObject*& object : objects)
        object = Make<TestObject>(page);
    TestArrow* arrow = Make<TestArrow>(page);
    // Builds a step by hand, without any layout. The steps share one arrow, so the expected types
    // follow from the reactants and products alone.
    const auto step = [&](std::vector<ZVObject*> reactants, std::vector<ZVObject*> products) {
        auto made = std::make_unique<RxnReactionStep>();
        made->reactants = std::move(reactants);
        made->products = std::move(products);
        made->arrow = arrow;
        return made;
    };
    RxnScheme scheme;
    // A scheme without steps is unknown, whereas a graph without nodes, at the end of the last
    // test, is empty.
    EXPECT_EQ(scheme.GetType(), kRxnSchemeUnknown);  // no step with an arrow
    // Two separate fragments: a cycle first, then a line.
    scheme.steps.push_back(step({objects[0]}, {objects[1]}));
    // Objects 0 and 1 now lead to each other, so neither is a start. Object 2 has no step leading
    // to it, and its fragment is therefore found first although its step is added last.
    scheme.steps.push_back(step({objects[1]}, {objects[0]}));
    scheme.steps.push_back(step({objects[2]}, {objects[3]}));
    RxnScheme copy = scheme;
    EXPECT_EQ(copy.GetType(), kRxnSchemeLinear);  // the line's source seeds the first fragment
    // Copying a scheme copies its steps too: the two schemes hold steps at different addresses, so
    // neither depends on the other's lifetime.
    EXPECT_NE(copy.steps.front().get(), scheme.steps.front().get());

    RxnScheme lone;
    // Object 4 is on both sides, and the two sides are read as one entity leading to itself.
    lone.steps.push_back(step({objects[4]}, {objects[4], objects[5]}));
    EXPECT_EQ(lone.GetType(), kRxnSchemeSingleEntity);
}

// Edges run from a node to the set of nodes it leads to. A fragment is gathered from a starting
// node along its edges, so two starts that meet give two fragments sharing their tail: 0 to 2 and
// 1 to 2, then 2 to 3, give {0, 2, 3} and {1, 2, 3}. A pure cycle has no start but still yields
// one fragment.
TEST(RxnSchemeTest, GraphFragmentsAndTypes)
{
    struct Case {
        const char* name;
        std::map<int, std::set<int>> edges;
        std::vector<std::vector<int>> fragments;
        std::vector<int> types;
    };
    const Case cases[] = {
        {"one arrow", {{0, {1}}}, {{0, 1}}, {kRxnSchemeLinear}},
        {"two reactions", {{0, {1}}, {2, {3}}}, {{0, 1}, {2, 3}}, {kRxnSchemeLinear, kRxnSchemeLinear}},
        {"branching", {{0, {1, 2}}}, {{0, 1, 2}}, {kRxnSchemeLinear}},
        {"converging and carried on",
         {{0, {2}}, {1, {2}}, {2, {3}}},
         {{0, 2, 3}, {1, 2, 3}},
         {kRxnSchemeConverging, kRxnSchemeConverging}},
        {"back and forth", {{0, {1}}, {1, {0}}}, {{0, 1}}, {kRxnSchemeCyclic}},
        {"one entity to itself", {{0, {0}}}, {{0}}, {kRxnSchemeSingleEntity}},
    };
    for (const Case& c : cases) {
        // Targets have to be added as well as sources: in the single arrow case node 1 has no
        // entry of its own in the edge map.
        std::set<int> nodes;
        for (const auto& [from, to] : c.edges) {
            nodes.insert(from);
            nodes.insert(to.begin(), to.end());
        }
        const RxnGraph graph(nodes, c.edges);
        std::vector<std::vector<int>> fragments;
        graph.FindFragments(fragments);
        EXPECT_EQ(fragments, c.fragments) << c.name;
        std::vector<int> types;
        // The type is asked of the whole graph, not of a cut-out part. Taken alone {0, 2, 3} is a
        // plain chain, and only the edge from 1 to 2 makes it converging.
        for (const auto& fragment : fragments)
            types.push_back(graph.GetGraphType(fragment));
        EXPECT_EQ(types, c.types) << c.name;
    }
    EXPECT_EQ(RxnGraph({}, {}).GetGraphType({}), kRxnSchemeEmpty);
}

}  // namespace
