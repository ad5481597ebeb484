#include "ObjectHighlighters.h"
#include "PageLasso.h"

#include "AppModelTestBed.h"
#include "RecordingPort.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

// Remembers what it was asked to highlight.
class HighlightPort : public RecordingPort {
public:
    using RecordingPort::RecordingPort;
    void ClipAndHighlightPrimitives(const std::vector<GraphicPrimitive>& list, LongRect& clip, bool flag) override
    {
        drawn.push_back(list);
        clips.push_back(clip);
        obliterate.push_back(flag);
    }
    std::vector<std::vector<GraphicPrimitive>> drawn;
    std::vector<LongRect> clips;
    std::vector<bool> obliterate;
};

struct HighlighterTest : ::testing::Test {
    HighlighterTest()
    {
        services.preferences->values["tolerance"] = ZVVariant(2);
        port.DoAntiAliasing(true);
    }
    TestServices services;
    HighlightPort port{20.0};
};

TEST_F(HighlighterTest, HitBoxesAreTheToleranceAroundThePointOrAlongTheSegment)
{
    std::vector<GraphicPrimitive> list;
    {
        const HitBoxHighlighter highlighter(nullptr, &port, &list);
        // Size 0: half a side of the tolerance, 2 pixels of 20 units.
        const Rect standard = highlighter.HitBox(Point(100, 100, 0), 0);
        EXPECT_DOUBLE_EQ(standard.left, 60);
        EXPECT_DOUBLE_EQ(standard.bottom, 140);
        // 200 units are 10 pixels: 5 more on each side.
        const Rect sized = highlighter.HitBox(Point(100, 100, 0), 200);
        EXPECT_DOUBLE_EQ(sized.right - sized.left, 2 * 140);

        // A nearly vertical segment is made vertical at its mean x; width 0 takes the tolerance.
        const std::vector<Point> box = highlighter.SegmentHitBox(Point(100, 0, 0), Point(105, 400, 0), 0, false);
        ASSERT_EQ(box.size(), 5u);
        EXPECT_DOUBLE_EQ(box[0].x, 102.5 + 40);
        EXPECT_DOUBLE_EQ(box[0].y, 100);  // the middle half only
        EXPECT_DOUBLE_EQ(box[2].x, 102.5 - 40);
        EXPECT_DOUBLE_EQ(box[2].y, 300);
        EXPECT_TRUE(box[4] == box[0]);
    }
    // The scale, two filled squares and one filled polygon reached the list instead of the port.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].operation, GraphicPrimitive::kPushScale);
    EXPECT_EQ(list[3].kind, GraphicPrimitive::kPolygon);
    EXPECT_EQ(list[3].operation, GraphicPrimitive::kFill);
    EXPECT_TRUE(port.drawn.empty());

    // Without anti-aliasing the bottom and right edges grow by one unit.
    port.DoAntiAliasing(false);
    const HitBoxHighlighter plain(nullptr, &port, &list);
    EXPECT_DOUBLE_EQ(plain.HitBox(Point(100, 100, 0), 0).right, 141);
}

TEST_F(HighlighterTest, WithoutAScaleNothingIsCollected)
{
    const HitBoxHighlighter highlighter(nullptr, nullptr);
    highlighter.Fill(Rect{0, 0, 100, 100});
    highlighter.Frame(Rect{0, 0, 100, 100});
    highlighter.FillRect(Rect{0, 0, 100, 100});
    EXPECT_TRUE(highlighter.SegmentHitBox(Point(0, 0, 0), Point(100, 0, 0), 1, true).empty());
    EXPECT_TRUE(highlighter.GetPrimitives().empty());
}

TEST_F(HighlighterTest, TheEndDrawsOnThePortUnlessNothingChanged)
{
    {
        HitBoxHighlighter quiet(nullptr, &port);
        quiet.SetHighlightingUnchanged(true);
    }
    EXPECT_TRUE(port.drawn.empty());
    {
        // Nothing but the scale: an empty list still goes out, to clear earlier highlights.
        const HitBoxHighlighter empty(nullptr, &port);
    }
    ASSERT_EQ(port.drawn.size(), 1u);
    EXPECT_TRUE(port.drawn[0].empty());
    {
        const LassoHighlighter lasso(nullptr, &port);
        lasso.Frame(Rect{0, 0, 400, 400});
    }
    ASSERT_EQ(port.drawn.size(), 2u);
    EXPECT_EQ(port.drawn[1].size(), 2u);
    EXPECT_TRUE(port.obliterate[1]);  // the lasso replaces other highlights
    EXPECT_EQ(port.drawn[1][1].width, 2);
}

TEST_F(HighlighterTest, ErrorMarksAreOneRedZigZagPerShape)
{
    const ErrorHighlighter highlighter(nullptr, &port);
    highlighter.Fill(Rect{10, 10, 0, 0});  // inverted: nothing
    EXPECT_EQ(highlighter.GetPrimitives().size(), 1u);

    highlighter.Frame(Rect{0, 0, 100, 200});
    highlighter.Fill(Rect{0, 300, 100, 400});
    const std::vector<GraphicPrimitive>& list = highlighter.GetPrimitives();
    // The scale, the colour once (fill and stroke), then two outlines.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1].operation, GraphicPrimitive::kSetFillColor);
    EXPECT_TRUE(list[1].color == ErrorHighlightColor());
    EXPECT_EQ(list[2].operation, GraphicPrimitive::kSetStrokeColor);
    const GraphicPrimitive& outline = list[3];
    EXPECT_EQ(outline.operation, GraphicPrimitive::kStroke);
    EXPECT_EQ(outline.width, 1);
    // Points zig and zag by one pixel on either side of each edge.
    ASSERT_GT(outline.points.size(), 5u);
    EXPECT_TRUE(outline.points[0] == Point(0, 0, 0));
    bool above = false;
    bool below = false;
    for (const Point& p : outline.points) {
        if (p.x > 0 && p.x < 200 && p.y == -20)
            above = true;
        if (p.x > 0 && p.x < 200 && p.y == 20)
            below = true;
    }
    EXPECT_TRUE(above && below);
}

}  // namespace
