// Drawing a page's objects (clip, deferral, memory, interrupted tasks, PostScript set-up) and
// the widened and dashed lines.

#include "AppModelTestBed.h"
#include "RecordingPort.h"

#include "CwPict.h"
#include "PageDraw.h"
#include "ZVTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testbed;

namespace {

using P = ZVObject::Point;
using Values = std::vector<double>;

// Turns a rectangle of any coordinate type into doubles in the order top, left, bottom, right,
// which is also how the port records its rectangles.
template <class T>
Values Edges(const qk::RectTemplate<T>& r)
{
    return {double(r.top), double(r.left), double(r.bottom), double(r.right)};
}

// The scale of 20 means twenty document units to a pixel. Line widths, dashes and bounds in these
// tests are in units and are divided by it to reach pixels.
struct PageDrawTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    RecordingPort port;
    DocScale scale{20};

    // The object keeps the address of the log, so the log must outlive every drawing of the page.
    TestObject* Drawn(const ZVObject::Rect& bounds, std::vector<std::string>& log)
    {
        TestObject* object = Make<TestObject>(page);
        object->bounds = bounds;
        object->drawsGraphic = true;
        object->drawLog = &log;
        return object;
    }
};

TEST_F(PageDrawTest, LinesWiderThanOneAndAHalfPixelsArePainted)
{
    // 30 units at scale 20 is 1.5 pixels: a one-pixel line, its right end pulled in a pixel.
    DrawPolyLine(&scale, &port, P(0, 0, 0), P(200, 0, 0), 30);
    EXPECT_EQ(port.Names(), (std::vector<std::string>{"pen size", "move", "line"}));
    EXPECT_EQ(port.First("line")->values, (Values{0, 0, 180, 0}));
    // A line running down loses its lower pixel.
    port.Clear();
    // A width of 20 units is exactly one pixel, so this is a pen line as well.
    DrawPolyLine(&scale, &port, P(0, 0, 0), P(0, 200, 0), 20);
    EXPECT_EQ(port.First("line")->values, (Values{0, 0, 0, 180}));

    // 31 units: a polygon two whole pixels across (1.55 rounds to 2).
    port.Clear();
    DrawPolyLine(&scale, &port, P(0, 0, 0), P(200, 0, 0), 31);
    ASSERT_EQ(port.Count("paint poly"), 1);
    EXPECT_EQ(port.Count("line"), 0);
    // Two pixels are 40 units, split evenly about the line, so the corners lie 20 units above and
    // below it.
    EXPECT_EQ(port.First("paint poly")->values, (Values{0, -20, 200, -20, 200, 20, 0, 20}));
}

TEST_F(PageDrawTest, ExplicitDashesAreBracketedAndBounded)
{
    const std::vector<std::string> empty{"comment", "comment"};
    struct Case {
        const char* what;
        P to;
        double dash;
    };
    // Ordered comparisons with NaN are false, so a check for a dash of zero or less would let it
    // through to the walk along the line.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {Case{"coincident ends", P(0, 0, 0), 50}, Case{"dash 0", P(0, 200, 0), 0},
                          Case{"negative dash", P(0, 200, 0), -54}, Case{"dash not a number", P(0, 200, 0), nan}}) {
        port.Clear();
        DrawPolyDash(&scale, &port, P(0, 0, 0), c.to, 20, c.dash);
        EXPECT_EQ(port.Names(), empty) << c.what;
        // Comment 140 opens the dashed stretch and 141 closes it. Both appear even when nothing is
        // drawn, so a reader of the output finds them in pairs.
        EXPECT_EQ(port.ops.front().values, (Values{140, 0})) << c.what;
        EXPECT_EQ(port.ops.back().values, (Values{141, 0})) << c.what;
    }

    // 200 units down in dashes of 50: drawn, skipped, drawn, skipped.
    port.Clear();
    DrawPolyDash(&scale, &port, P(0, 0, 0), P(0, 200, 0), 20, 50);
    EXPECT_EQ(port.Count("line"), 2);
    EXPECT_EQ(port.ops.front().name, "comment");
    EXPECT_EQ(port.ops.back().values, (Values{141, 0}));

    // Up and to the left the walk ends too, every dash between the ends.
    port.Clear();
    DrawPolyDash(&scale, &port, P(300, 300, 0), P(0, 0, 0), 20, 50);
    // The diagonal is about 424 units long, a little over eight steps of 50. With every other step
    // drawn, at least four lines come out.
    EXPECT_GE(port.Count("line"), 4);
    for (const RecordingPort::Op& op : port.ops) {
        if (op.name != "line")
            continue;
        // The last dash must be cut at the end point, and a walk towards smaller coordinates must
        // not run past zero.
        for (double v : op.values) {
            EXPECT_TRUE(v >= 0 && v <= 300) << v;
        }
    }

    // Dashes shorter than a pixel: one solid line.
    port.Clear();
    // Five units are a quarter of a pixel. Walking this line dash by dash would take 200 million
    // steps.
    DrawPolyDash(&scale, &port, P(0, 0, 0), P(0, 1e9, 0), 20, 5);
    EXPECT_EQ(port.Count("line"), 1);
}

TEST_F(PageDrawTest, AntiAliasedPortsDashThePen)
{
    port.antiAliasing = true;
    // Here the port does the dashing, so a single line is enough and no bracketing comments are
    // written. The dash of 54 units is 2.7 pixels and becomes 3.
    DrawPolyDash(&scale, &port, P(0, 0, 0), P(0, 200, 0), 50, 54);
    EXPECT_EQ(port.Count("comment"), 0);
    EXPECT_EQ(port.First("pen size")->values, Values{3});  // 2.5 pixels rounds away from zero
    EXPECT_EQ(port.First("dash")->values, Values{3});
    EXPECT_EQ(port.First("line")->values, (Values{0, 0, 0, 200}));
    // A thin line keeps a one-pixel pen.
    port.Clear();
    // Two units are a tenth of a pixel and would round to a pen of 0.
    DrawPolyDash(&scale, &port, P(0, 0, 0), P(0, 200, 0), 2, 54);
    EXPECT_EQ(port.First("pen size")->values, Values{1});
}

TEST_F(PageDrawTest, ObjectsOutsideTheClipOrTouchingItsEdgeAreSkipped)
{
    std::vector<std::string> inside, edge, outside;
    Drawn({0, 0, 100, 100}, inside);
    Drawn({0, 100, 100, 200}, edge);  // shares only the clip's right edge
    Drawn({500, 500, 600, 600}, outside);
    const ZVObject::Rect clip{0, 0, 100, 100};
    // Sharing an edge does not count as overlap. The skipped objects are no error, so the result
    // is still 0.
    EXPECT_EQ(page.DrawSomeObjects(&port, nullptr, page.AllObjects(), &clip, nullptr), 0);
    EXPECT_EQ(inside, std::vector<std::string>{"graphic to port"});
    EXPECT_TRUE(edge.empty());
    EXPECT_TRUE(outside.empty());
    // The port draws for the page only during the walk.
    EXPECT_EQ(port.GetPage(), nullptr);

    // Without a clip everything is drawn.
    EXPECT_EQ(page.DrawAllObjects(&port, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(edge.size(), 1u);
    EXPECT_EQ(outside.size(), 1u);
}

TEST_F(PageDrawTest, DeferredUpdatesAndShortMemoryDrawNothing)
{
    std::vector<std::string> log;
    Drawn({0, 0, 100, 100}, log);
    // A counter and not a flag, so it must be lowered again, or later drawings would stay deferred
    // too.
    ++gDeferUpdate;
    EXPECT_EQ(page.DrawAllObjects(&port, nullptr, nullptr, nullptr), 0);
    --gDeferUpdate;
    services.platform->memoryLevel = 1;
    // A deferred drawing reports 0 and short memory reports -108, so a caller can tell
    // postponement from failure.
    EXPECT_EQ(page.DrawAllObjects(&port, nullptr, nullptr, nullptr), -108);
    services.platform->memoryLevel = 0;
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(page.DrawAllObjects(&port, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PageDrawTest, AnInterruptedTaskResumesAtTheRememberedObject)
{
    std::vector<std::string> logs[3];
    TestObject* objects[3];
    for (int i = 0; i < 3; ++i)
        objects[i] = Drawn({0, 0, 100, 100}, logs[i]);
    RecordingPsSink sink;
    // Allows two objects before the task is interrupted, which leaves the third as the place to
    // resume.
    TestDrawStatus status(2);
    page.DrawManyObjects(&port, &sink, page.AllObjects(), nullptr, &status);
    const std::vector<std::string> once{"graphic to port", "graphic to sink"};
    EXPECT_EQ(logs[0], once);
    EXPECT_EQ(logs[1], once);
    EXPECT_TRUE(logs[2].empty());
    EXPECT_EQ(status.resume, objects[2]);
    // The output was started once and stays open while the task is interrupted.
    EXPECT_EQ(std::count(sink.log.begin(), sink.log.end(), "init"), 1);
    EXPECT_EQ(std::count(sink.log.begin(), sink.log.end(), "done"), 0);

    status.NextSlice();
    page.DrawManyObjects(&port, &sink, page.AllObjects(), nullptr, &status);
    // Still a single entry for each target: the resumed walk starts at the remembered object and
    // does not repeat those already drawn.
    EXPECT_EQ(logs[0], once);
    EXPECT_EQ(logs[2], once);
    EXPECT_EQ(std::count(sink.log.begin(), sink.log.end(), "init"), 1);
    EXPECT_EQ(sink.log.back(), "done");
}

TEST_F(PageDrawTest, PostScriptStartsWithTheClipInPixelsAndThePortsBackground)
{
    std::vector<std::string> log;
    Drawn({0, 0, 100, 100}, log);
    RecordingPsSink sink;
    // At 20 units to a pixel the clip of 200 by 400 becomes the 10 by 20 checked below.
    const ZVObject::Rect clip{0, 0, 200, 400};
    port.SetBackColor(ZVColor(RGBColor{0xFFFF, 0, 0}));
    EXPECT_EQ(page.DrawManyObjects(&port, &sink, page.AllObjects(), &clip, nullptr), 0);
    EXPECT_EQ(sink.log.front(), "init");
    EXPECT_EQ(sink.log.back(), "done");
    EXPECT_EQ(sink.initRect.bottom, 10);
    EXPECT_EQ(sink.initRect.right, 20);
    ASSERT_TRUE(sink.settings.background.has_value());
    EXPECT_EQ(sink.settings.background->red, 0xFFFF);
    EXPECT_EQ(sink.settings.document, &document);

    // Nothing to draw: no output at all.
    Page& empty = document.NewPage();
    // A sink of its own shows that neither a start nor an end is written for a page without
    // objects.
    RecordingPsSink none;
    EXPECT_EQ(empty.DrawManyObjects(&port, &none, empty.AllObjects(), nullptr, nullptr), 0);
    EXPECT_TRUE(none.log.empty());
}

TEST_F(PageDrawTest, TextLayoutIsOffWhileAPictureIsRecorded)
{
    std::vector<std::string> log;
    Drawn({0, 0, 100, 100}, log);
    // Collects only the first value of each comment, its kind, and ignores the other operations.
    const auto comments = [this] {
        Values kinds;
        for (const RecordingPort::Op& op : port.ops)
            if (op.name == "comment")
                kinds.push_back(op.values.front());
        return kinds;
    };
    port.recordingPicture = true;
    page.DrawAllObjects(&port, nullptr, nullptr, nullptr);
    // The two kinds must come as a pair: without the closing 156 the setting made by 155 would
    // stay in force for the rest of the picture.
    EXPECT_EQ(comments(), (Values{155, 156}));
    port.Clear();
    port.recordingPicture = false;
    page.DrawAllObjects(&port, nullptr, nullptr, nullptr);
    EXPECT_TRUE(comments().empty());
}

TEST_F(PageDrawTest, AChangeOfScaleCarriesTheOriginTablesAndZoomAlong)
{
    page.GetScale()->documentOrigin = P(100, 200, 10);
    TestTable* table = Make<TestTable>(page);
    TestObject* object = Make<TestObject>(page);
    // Validated first, so the invalid state found below must come from the change of scale.
    object->Validate();
    page.ChangeScale(40);
    EXPECT_EQ(page.GetScale()->scale, 40);
    // Going from 20 to 40 doubles each coordinate of the origin, the third included.
    EXPECT_EQ(page.GetScale()->documentOrigin, P(200, 400, 20));
    EXPECT_EQ(table->scales, Values{40});
    EXPECT_EQ(services.view->zooms, Values{40});
    EXPECT_FALSE(object->IsValid());
    EXPECT_TRUE(page.IsTimeToCheckForErrors());
    // The same scale again changes nothing.
    page.ChangeScale(40);
    EXPECT_EQ(services.view->zooms.size(), 1u);
}

TEST_F(PageDrawTest, APictureOpensAtThePictureScaleAndAFailureLeavesItSet)
{
    std::vector<std::string> log;
    Drawn({100, 100, 300, 500}, log);
    document.SetPort(&port);
    // Moves the page away from the picture scale, so that the switch made by opening a picture can
    // be seen.
    page.ChangeScale(40);
    services.view->failPictures = true;
    ZVObject::Rect rect;
    EXPECT_EQ(page.MyOpenPicture(page.AllObjects(), &rect, 0, false), nullptr);
    EXPECT_EQ(page.GetScale()->scale, kScreenScale);  // the caller restores it
    EXPECT_FALSE(gAlwaysDraw);

    page.ChangeScale(40);
    services.view->failPictures = false;
    port.Clear();
    const std::unique_ptr<CwPict> picture = page.MyOpenPicture(page.AllObjects(), &rect, 0, false);
    ASSERT_NE(picture, nullptr);
    // Success leaves the global set while the picture is being recorded; the failed open above
    // left it clear. The caller has to reset it.
    EXPECT_TRUE(gAlwaysDraw);
    // Computed after the call, so it uses the picture scale that the call has set.
    const PixelRect pixels = page.GetScale()->InternToCurRect(rect);
    EXPECT_EQ(Edges(services.view->pictureRects.back()), Edges(pixels));
    ASSERT_NE(port.First("clip"), nullptr);
    EXPECT_EQ(port.First("clip")->values, Edges(pixels));
    EXPECT_EQ(port.Count("creator comment"), 1);
    gAlwaysDraw = false;
    // The port is declared after the document in the fixture and is destroyed before it, so the
    // document must not keep the pointer.
    document.SetPort(nullptr);
}

TEST_F(PageDrawTest, TheOffscreenMapRedrawsItsDirtyAreaGrownByFivePixels)
{
    std::vector<std::string> inside;
    std::vector<std::string> outside;
    Drawn({200, 200, 400, 400}, inside);
    Drawn({6000, 6000, 6200, 6200}, outside);
    auto* offscreen = new RecordingPort;  // the document owns it; as large as the drawing pane
    document.SetOffscreenWorld(offscreen);
    // The changed area is in pixels. Grown by five it runs from 5 to 25, which is 100 to 500 in
    // units. The first object, from 200 to 400, lies inside that, and the second is far off.
    document.SetOffscreenChangedArea({10, 10, 20, 20});
    page.DrawOffscreen(page.AllObjects());
    EXPECT_EQ(services.view->drawLog, (std::vector<std::string>{"cross-hair", "guides"}));
    ASSERT_EQ(services.view->xHairRects.size(), 1u);
    EXPECT_EQ(Edges(services.view->xHairRects[0]), (Values{100, 100, 500, 500}));
    EXPECT_EQ(offscreen->First("erase rect")->values, (Values{5, 5, 25, 25}));
    EXPECT_EQ(inside, std::vector<std::string>{"graphic to port"});
    EXPECT_TRUE(outside.empty());
    // Set when the map was redrawn and cleared when there was nothing to do, as the second call
    // below shows.
    EXPECT_TRUE(gCurRedraw);
    EXPECT_EQ(Edges(document.GetOffscreenChangedArea()), (Values{0, 0, 0, 0}));

    // A clean map is left as it is.
    services.view->drawLog.clear();
    page.DrawOffscreen(page.AllObjects());
    EXPECT_TRUE(services.view->drawLog.empty());
    EXPECT_FALSE(gCurRedraw);
}

}  // namespace

TEST_F(PageDrawTest, MovedBoundsPassOverFarObjectsForOneDrawingOnly)
{
    // Laid out, both objects would lie in the clip; their moved bounds say where they went.
    std::vector<std::string> far, near;
    TestObject* farObject = Drawn({0, 0, 100, 100}, far);
    TestObject* nearObject = Drawn({0, 0, 100, 100}, near);
    const ZVObject::Rect clip{0, 0, 100, 100};
    // A lambda, because each drawing uses up the kept bounds and they have to be set again before
    // the next case.
    const auto keep = [&] {
        // One unit right of the clip is within the slack a fresh layout may need.
        KeepMovedBounds(page, {{farObject, {5000, 5000, 5100, 5100}}, {nearObject, {0, 101, 100, 200}}});
    };
    keep();
    EXPECT_EQ(page.DrawSomeObjects(&port, nullptr, page.AllObjects(), &clip, nullptr), 0);
    EXPECT_TRUE(far.empty());
    EXPECT_EQ(near.size(), 1u);
    // The far object was passed over on its kept bounds alone, without being laid out. Sparing
    // that layout is the point of keeping them.
    EXPECT_EQ(farObject->validations, 0);

    // The next drawing measures every object.
    EXPECT_EQ(page.DrawSomeObjects(&port, nullptr, page.AllObjects(), &clip, nullptr), 0);
    EXPECT_EQ(far.size(), 1u);

    // An object moved meanwhile ends the bounds kept; another page's end leaves them.
    far.clear();
    farObject->Invalidate();
    keep();
    // The kept bounds no longer hold once an object has been transformed, so the next drawing must
    // measure again.
    farObject->Transform(qk::MatrixTemplate2D<double>());
    EXPECT_EQ(page.DrawSomeObjects(&port, nullptr, page.AllObjects(), &clip, nullptr), 0);
    EXPECT_EQ(far.size(), 1u);
    far.clear();
    farObject->Invalidate();
    keep();
    {
        // This document dies at the closing brace. The end of its page must drop only bounds that
        // belong to that page, and the far object is still skipped afterwards.
        TestDocument other;
        other.NewPage();
    }
    EXPECT_EQ(page.DrawSomeObjects(&port, nullptr, page.AllObjects(), &clip, nullptr), 0);
    EXPECT_TRUE(far.empty());
}
