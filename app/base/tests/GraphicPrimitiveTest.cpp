/*
 * Builds graphic primitives through their different constructors and checks what each one stores.
 * One test compares GetRect with the expected bounds, the other reads the public kind, operation,
 * rect and text fields directly. Nothing is drawn, and the tests share no state.
 */
#include "GraphicPrimitive.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Rect = GraphicPrimitive::Rect;
using Point = GraphicPrimitive::Point;

// Puts the sides in the order top, left, bottom, right, the order of the expected arrays, so that
// one comparison covers all four.
std::array<double, 4> Sides(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

// The bounding rectangle: a polygon's from its points (none below two), every other kind its own
// rectangle put in order (a Bezier path has none of its own).
TEST(GraphicPrimitive, TheRectangleBoundsWhatIsDrawn)
{
    // x runs from -3 to 10 and y from -5 to 8, which gives top -5, left -3, bottom 8, right 10.
    const std::vector<Point> triangle{Point(10, -5, 0), Point(-3, 8, 0), Point(4, 2, 0)};
    struct Case {
        const char* name;
        GraphicPrimitive primitive;
        std::array<double, 4> expected;
    };
    const Case cases[] = {
        {"polygon",
         GraphicPrimitive(triangle, GraphicPrimitive::kFill, 0, GraphicPrimitive::kPolygon, true),
         {-5, -3, 8, 10}},
        {"polygon of one point",
         GraphicPrimitive(std::vector<Point>{Point(7, 7, 0)}, GraphicPrimitive::kStroke, 1, GraphicPrimitive::kPolygon,
                          true),
         {0, 0, 0, 0}},
        {"Bezier path",
         GraphicPrimitive(triangle, GraphicPrimitive::kStroke, 1, GraphicPrimitive::kBezierPath, false),
         {0, 0, 0, 0}},
        {"oval upside down",
         GraphicPrimitive(Rect{50, 30, 10, 20}, GraphicPrimitive::kStroke, 2, GraphicPrimitive::kOval, 0),
         {10, 20, 50, 30}},
        {"text", GraphicPrimitive("CH3", Rect{0, 0, 12, 30}), {0, 0, 12, 30}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sides(c.primitive.GetRect()), c.expected) << c.name;
}

TEST(GraphicPrimitive, EachConstructorSetsItsKindAndOperation)
{
    const GraphicPrimitive dash(4.5);
    EXPECT_EQ(dash.operation, GraphicPrimitive::kDash);
    EXPECT_EQ(dash.kind, GraphicPrimitive::kNone);
    // The number given for a dash is kept in rect.top.
    EXPECT_EQ(dash.rect.top, 4.5);
    const GraphicPrimitive colour(ZVColor(RGBColor{0xFFFF, 0, 0}), GraphicPrimitive::kSetStrokeColor);
    EXPECT_EQ(colour.kind, GraphicPrimitive::kColor);
    EXPECT_EQ(colour.operation, GraphicPrimitive::kSetStrokeColor);
    const GraphicPrimitive text("OH", Rect{1, 2, 3, 4});
    EXPECT_EQ(text.kind, GraphicPrimitive::kText);
    EXPECT_EQ(text.operation, GraphicPrimitive::kDrawText);
    EXPECT_EQ(text.text, "OH");
    // The cast selects the constructor that takes a scale; a null scale is accepted and still sets
    // the operation.
    const GraphicPrimitive scale(static_cast<const DocScale*>(nullptr));
    EXPECT_EQ(scale.operation, GraphicPrimitive::kPushScale);
}

}  // namespace
