// Arrows on a page: the palette presets, head outlines, the arc of a curved arrow, hits and
// handles, attached arrows, the settings' interlocks and their undo.

#include "ArrowObject.h"
#include "ArrowTestKit.h"

#include "AppModelTestBed.h"
#include "RecordingPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

class ArrowTest : public ::testing::Test {
protected:
    ZVArrowObject* Arrow(std::int32_t preset, const Point& head, const Point& tail)
    {
        auto* arrow = ZVArrowObject::Of(page.MakeZVArrow(-1));
        arrow->ApplySubtype(preset);
        arrow->SetStartAndTail(head, tail);
        return arrow;
    }

    TestServices services;
    ScopedService<ZvArrowService> arrows{ZvServices::Arrows(), std::make_shared<ArrowsWithTestCurves>()};
    TestDocument document;
    Page& page = document.NewPage();
};

void ExpectPoint(const Point& actual, const Point& expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(ArrowTest, EveryPresetReadsBackAsItsOwnCode)
{
    const UndoDisabler quiet(&document);
    const std::int32_t codes[] = {0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,
                                  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,
                                  32,  33,  34,  35,  36,  37,  38,  58,  59,  60,  68,  69,  70,  71,  72,  73,
                                  105, 106, 107, 108, 113, 114, 115, 116, 121, 122, 123, 124, 128, 129, 130, 131,
                                  132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143};
    ZVArrowObject* arrow = Arrow(0, Point(1000, 0, 0), Point(0, 0, 0));
    for (std::int32_t code : codes) {
        arrow->ApplySubtype(code);
        EXPECT_EQ(arrow->GetSubtype(), code) << code;
    }
    // Codes outside the table are headless lines.
    for (std::int32_t code : {39, 44, 100}) {
        arrow->ApplySubtype(code);
        EXPECT_EQ(arrow->GetSubtype(), 58) << code;
    }
}

TEST_F(ArrowTest, PresetsGiveTheirSettings)
{
    const UndoDisabler quiet(&document);
    struct Case {
        std::int32_t code;
        double arc;
        double size;
        double centre;
        double width;
        double spacing;
        ZVXArrowHeadPosition head;
        ZVXArrowHeadPosition tail;
        ZVXArrowHeadType type;
        bool bold;
        bool dashed;
        double ratio;
    };
    constexpr auto None = kZVXArrowHeadPosition_None;
    constexpr auto Full = kZVXArrowHeadPosition_Full;
    constexpr auto Left = kZVXArrowHeadPosition_HalfLeft;
    constexpr auto Right = kZVXArrowHeadPosition_HalfRight;
    constexpr auto Solid = kZVXArrowHeadType_Solid;
    const Case cases[] = {
        {2, 0, 10, 8.75, 2.5, 0, Full, None, Solid, false, false, 1},
        {3, 0, 45, 39.375, 11.25, 0, Full, None, Solid, true, false, 1},
        {7, -180, 8, 7, 2, 0, Full, None, Solid, false, false, 1},
        {16, 0, 12, 12, 3, 12, Full, None, kZVXArrowHeadType_Angle, false, false, 1},
        {17, 0, 12, 12, 3, 12, Full, None, kZVXArrowHeadType_Hollow, false, false, 1},
        {24, 0, -22.5, 19.6875, 5.625, 0, Right, None, Solid, false, false, 1},
        {60, 0, 0, 0, 0, 0, None, None, Solid, false, true, 1},
        {68, 0, 22.5, 19.6875, 5.625, 0, Full, Full, Solid, false, false, 1},
        {73, 0, 10, 8.75, 2.5, 3, Left, Left, Solid, false, false, 1},
        {123, -120, 0, 0, 0, 0, None, None, Solid, true, true, 1},
        {141, 0, 10, 8.75, 2.5, 3, Left, Left, Solid, false, false, 3},
    };
    ZVArrowObject* arrow = Arrow(0, Point(1000, 0, 0), Point(0, 0, 0));
    arrow->SetArrowSource(4);
    arrow->SetDipole(true);
    arrow->SetFadePercent(30);
    for (const Case& c : cases) {
        arrow->ApplySubtype(c.code);
        const ArrowSettings& s = arrow->Settings();
        EXPECT_EQ(s.arcAngle, c.arc) << c.code;
        EXPECT_EQ(s.headSize, c.size) << c.code;
        EXPECT_EQ(s.headCenterSize, c.centre) << c.code;
        EXPECT_EQ(s.headWidth, c.width) << c.code;
        EXPECT_EQ(s.shaftSpacing, c.spacing) << c.code;
        EXPECT_EQ(s.headPosition, c.head) << c.code;
        EXPECT_EQ(s.tailPosition, c.tail) << c.code;
        EXPECT_EQ(s.headType, c.type) << c.code;
        EXPECT_EQ(s.bold, c.bold) << c.code;
        EXPECT_EQ(s.dashed, c.dashed) << c.code;
        EXPECT_EQ(s.equilibriumRatio, c.ratio) << c.code;
        // A preset detaches the arrow and clears what the table does not name.
        EXPECT_FALSE(arrow->IsAttached()) << c.code;
        EXPECT_FALSE(s.dipole) << c.code;
        EXPECT_EQ(s.fadePercent, 100) << c.code;
    }
    // The elliptical preset squeezes the major axis.
    arrow->ApplySubtype(142);
    EXPECT_NEAR(std::hypot(arrow->GetMajorAxis().x, arrow->GetMajorAxis().y),
                0.4 * std::hypot(arrow->GetMinorAxis().x, arrow->GetMinorAxis().y), 1e-9);
}

TEST_F(ArrowTest, SubtypesAreReadByTheThresholdsBetweenPresets)
{
    const UndoDisabler quiet(&document);
    ZVArrowObject* arrow = Arrow(2, Point(1000, 0, 0), Point(0, 0, 0));
    for (const auto& [size, code] : {std::pair{12.49, 2}, {12.5, 1}, {18.75, 0}}) {
        arrow->SetHeadSize(size);
        EXPECT_EQ(arrow->GetSubtype(), code) << size;
    }
    arrow->ApplySubtype(5);
    for (const auto& [size, code] : {std::pair{24.9, 5}, {25.0, 4}, {37.5, 3}}) {
        arrow->SetHeadSize(size);
        EXPECT_EQ(arrow->GetSubtype(), code) << size;
    }
    arrow->ApplySubtype(73);
    arrow->SetEquilibriumRatio(1.04);
    EXPECT_EQ(arrow->GetSubtype(), 73);
    arrow->SetEquilibriumRatio(1.06);
    EXPECT_EQ(arrow->GetSubtype(), 141);
    arrow->ApplySubtype(13);
    arrow->SetArcAngle(225);
    EXPECT_EQ(arrow->GetSubtype(), 13);
    arrow->SetArcAngle(226);
    EXPECT_EQ(arrow->GetSubtype(), 12);
    arrow->SetArcAngle(-225);
    EXPECT_EQ(arrow->GetSubtype(), 7);
}

// A head of size 10, centre size 8.75 and width 2.5 on a one-point line (20 units) at 100 %,
// pointing left from (1000, 0) to (0, 0): the feet lie 200 units from the tip, the notch 175;
// the barbs 50.05 off the axis, the one towards smaller y a further pixel.
TEST_F(ArrowTest, HeadOutlinesOfEachKind)
{
    const UndoDisabler quiet(&document);
    struct Case {
        const char* name;
        ZVXArrowHeadPosition position;
        ZVXArrowHeadType type;
        std::vector<Point> corners;
    };
    const Case cases[] = {
        {"full",
         kZVXArrowHeadPosition_Full,
         kZVXArrowHeadType_Solid,
         {{0, 0, 0}, {200, -70.05, 0}, {175, 0, 0}, {200, 50.05, 0}, {0, 0, 0}}},
        {"half left",
         kZVXArrowHeadPosition_HalfLeft,
         kZVXArrowHeadType_Solid,
         // thin pen drawn towards +x: no inner-edge offset
         {{0, 0, 0}, {175, 0, 0}, {200, 50.05, 0}, {0, 0, 0}}},
        {"half right",
         kZVXArrowHeadPosition_HalfRight,
         kZVXArrowHeadType_Solid,
         {{0, 10, 0}, {200, -70.05, 0}, {175, 10, 0}, {0, 10, 0}}},
        {"hollow half left",
         kZVXArrowHeadPosition_HalfLeft,
         kZVXArrowHeadType_Hollow,
         {{0, 10, 0}, {175, 10, 0}, {200, 60.05, 0}, {0, 10, 0}}},
        {"angle full",
         kZVXArrowHeadPosition_Full,
         kZVXArrowHeadType_Angle,
         {{0, 0, 0}, {200, -70.05, 0}, {0, 0, 0}, {200, 50.05, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        ZVArrowObject* arrow = Arrow(2, Point(0, 0, 0), Point(1000, 0, 0));
        arrow->SetHeadPositionStart(c.position);
        arrow->SetArrowHeadType(c.type);
        arrow->Validate();
        ASSERT_NE(arrow->HeadAtStart(), nullptr) << c.name;
        EXPECT_EQ(arrow->HeadAtTail(), nullptr) << c.name;
        const std::vector<Point>& corners = arrow->HeadAtStart()->Corners();
        ASSERT_EQ(corners.size(), c.corners.size()) << c.name;
        for (std::size_t i = 0; i < corners.size(); ++i)
            ExpectPoint(corners[i], c.corners[i], 1e-9);
        ExpectPoint(arrow->GetHeadBase(), Point(175, 0, 0), 1e-9);
    }
}

TEST_F(ArrowTest, AShortArrowTakesHeadsOfTwoThirdsOfItsLength)
{
    const UndoDisabler quiet(&document);
    ZVArrowObject* arrow = Arrow(2, Point(0, 0, 0), Point(150, 0, 0));
    // The head would be 200 long: it becomes 100, the notch 87.5.
    ExpectPoint(arrow->GetHeadBase(), Point(87.5, 0, 0), 1e-9);
    // No length at all: the base is the tip.
    arrow->SetStartAndEnd(Point(50, 50, 0), Point(50, 50, 0));
    ExpectPoint(arrow->GetHeadBase(), Point(50, 50, 0), 1e-9);
}

TEST_F(ArrowTest, ACurvedArrowTurnsItsHeadPointAboutItsCentre)
{
    const UndoDisabler quiet(&document);
    auto* arrow = ZVArrowObject::Of(page.MakeZVArrow(-1));
    arrow->ApplySubtype(15);  // a quarter turn counter-clockwise
    arrow->SetStartAndEnd(Point(100, 0, 0), Point(0, 0, 0));
    ExpectPoint(arrow->GetTailPoint(), Point(0, 100, 0));
    ExpectPoint(arrow->GetCenter(), Point(0, 0, 0));
    // The middle lies on the bisector, pushed out to the drawn arc (which the pen offsets).
    const Point m = arrow->GetMidPoint();
    EXPECT_NEAR(m.x, m.y, 1e-9);
    EXPECT_GT(std::hypot(m.x, m.y), 99.0);
    EXPECT_LT(std::hypot(m.x, m.y), 115.0);
    // The arc runs between the two head bases, so it is shorter than the quarter circle.
    arrow->Validate();
    ASSERT_NE(arrow->ArcCurve(), nullptr);
    const std::vector<Point>& arc = arrow->ArcCurve()->GetDrawnPoints();
    ASSERT_FALSE(arc.empty());
    ExpectPoint(arc.front(), arrow->GetHeadBase(), 1e-6);
    for (const Point& p : arc)
        EXPECT_NEAR(std::hypot(p.x, p.y), 100, 1e-6);

    // Placed from its head and tail, a half turn puts the centre between them, and the two
    // senses of a quarter turn put it on opposite sides of the chord.
    arrow->ApplySubtype(13);
    arrow->SetStartAndTail(Point(100, 0, 0), Point(-100, 0, 0));
    ExpectPoint(arrow->GetEndPoint(), Point(0, 0, 0), 1e-9);
    arrow->ApplySubtype(15);
    arrow->SetStartAndTail(Point(100, 0, 0), Point(0, 100, 0));
    ExpectPoint(arrow->GetEndPoint(), Point(0, 0, 0), 1e-9);
    ExpectPoint(arrow->GetTailPoint(), Point(0, 100, 0), 1e-9);
    arrow->ApplySubtype(9);
    arrow->SetStartAndTail(Point(100, 0, 0), Point(0, 100, 0));
    ExpectPoint(arrow->GetEndPoint(), Point(100, 100, 0), 1e-9);
}

TEST_F(ArrowTest, HitsOnShaftHeadAndHandles)
{
    const UndoDisabler quiet(&document);
    // A headless line at 45 degrees: the shaft counts its full width plus the tolerance.
    ZVArrowObject* line = Arrow(58, Point(0, 0, 0), Point(1000, 1000, 0));
    const double reach = 20 + 100;  // line width plus 5 pixels of 20 units
    const Point middle(500, 500, 0);
    const Point across(-std::sqrt(0.5), std::sqrt(0.5), 0);
    EXPECT_TRUE(line->Near(middle + across * (reach - 1)));
    EXPECT_FALSE(line->Near(middle + across * (reach + 1)));
    EXPECT_FALSE(line->Near(Point(3000, 0, 0)));

    // A curved arrow is hit on its arc, not across the circle.
    auto* arc = ZVArrowObject::Of(page.MakeZVArrow(-1));
    arc->ApplySubtype(15);
    arc->SetStartAndEnd(Point(2100, 0, 0), Point(2000, 0, 0));
    EXPECT_TRUE(arc->Near(Point(2000 + 100 * std::sqrt(0.5), 100 * std::sqrt(0.5), 0)));
    EXPECT_FALSE(arc->Near(Point(2000 - 100 * std::sqrt(0.5), -100 * std::sqrt(0.5), 0)));

    // Handles of a small solid arrow, with a tolerance of one pixel (40 units with the extra
    // pixel of the handles).
    services.preferences->values["tolerance"] = ZVVariant(1);
    ZVArrowObject* arrow = Arrow(2, Point(1000, 3000, 0), Point(0, 3000, 0));
    struct Case {
        Point at;
        int part;
    };
    const Case cases[] = {
        {{1000, 3000, 0}, 0}, {{0, 3000, 0}, 1},   {{500, 3000, 0}, 2},  {{825, 3000, 0}, 3},
        {{800, 2950, 0}, 4},  {{800, 3050, 0}, 5}, {{300, 3300, 0}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arrow->GetSubObjectHit(c.at), c.part) << c.at.x << "," << c.at.y;
    EXPECT_TRUE(arrow->Near(Point(810, 3045, 0)));  // inside the head, off the shaft
    // A wavy line has no middle handle; the points of the table map back.
    ExpectPoint(arrow->GetSubObjectHitPoint(4), arrow->GetHeadBarb(true));
    arrow->ApplySubtype(128);
    arrow->SetStartAndTail(Point(1000, 3000, 0), Point(0, 3000, 0));
    EXPECT_EQ(arrow->GetSubObjectHit(Point(500, 3000, 0)), -1);
}

TEST_F(ArrowTest, AttachedArrowsOfferOnlyBarbsRefuseRotationAndReAim)
{
    const UndoDisabler quiet(&document);
    services.preferences->values["tolerance"] = ZVVariant(1);
    auto* source = Make<TestObject>(page);
    source->bounds = {-50, -50, 50, 50};
    auto* target = Make<TestObject>(page);
    target->bounds = {-50, 950, 50, 1050};
    ZVArrowObject* arrow = Arrow(7, Point(0, 0, 0), Point(500, 500, 0));
    EXPECT_TRUE(arrow->CanRotate());
    arrow->SetArrowSource(source->GetID());
    arrow->SetArrowTarget(target->GetID());
    arrow->Invalidate();
    EXPECT_FALSE(arrow->CanRotate());
    EXPECT_FALSE(arrow->CanScale());
    EXPECT_FALSE(arrow->CanRotate3D());
    arrow->Validate();
    // The centres lie 1000 apart, a bond length of 600 each: an arc of 210 - 100 degrees,
    // keeping the clockwise sense; both ends 110 off the line, to the same side.
    EXPECT_DOUBLE_EQ(arrow->GetArcAngle(), -110);
    ExpectPoint(arrow->GetHeadPoint(), Point(1000, -110, 0), 1e-9);
    ExpectPoint(arrow->GetTailPoint(), Point(0, -110, 0), 1e-6);
    // Its ends are no handles; its barbs are.
    EXPECT_EQ(arrow->GetSubObjectHit(arrow->GetHeadPoint()), -1);
    const int barb = arrow->GetSubObjectHit(arrow->GetHeadBarb(true));
    EXPECT_TRUE(barb == 4 || barb == 5) << barb;
    EXPECT_TRUE(arrow->IsHitByTool(ToolID(40), Point(), false, false));
    EXPECT_FALSE(arrow->IsHitByTool(ToolID(3), Point(), false, false));
}

TEST_F(ArrowTest, SettingsInterlock)
{
    const UndoDisabler quiet(&document);
    ZVArrowObject* arrow = Arrow(58, Point(0, 0, 0), Point(1000, 0, 0));
    arrow->SetHeadPositionStart(kZVXArrowHeadPosition_Full);
    EXPECT_EQ(arrow->Settings().headSize, 10);
    EXPECT_EQ(arrow->Settings().headCenterSize, 8.75);
    EXPECT_EQ(arrow->Settings().headWidth, 2.5);

    arrow->SetDipole(true);
    arrow->SetHeadPositionStart(kZVXArrowHeadPosition_HalfLeft);
    EXPECT_TRUE(arrow->IsDipole());
    arrow->SetHeadPositionTail(kZVXArrowHeadPosition_Full);
    EXPECT_FALSE(arrow->IsDipole());

    arrow->SetShaded(true);
    arrow->SetFaded(true);
    EXPECT_EQ(arrow->GetFadePercent(), 30);
    EXPECT_FALSE(arrow->IsShaded());
    arrow->SetShaded(true);
    arrow->SetFilled(true);
    EXPECT_TRUE(arrow->IsFilled());
    EXPECT_FALSE(arrow->IsShaded());
    EXPECT_EQ(arrow->GetFadePercent(), 100);
    arrow->SetFadePercent(100.5);
    arrow->SetFadePercent(-1);
    EXPECT_EQ(arrow->GetFadePercent(), 100);

    arrow->SetShaftSpacing(3);
    arrow->SetBold(true, true);
    EXPECT_EQ(arrow->Settings().headSize, 20);
    EXPECT_EQ(arrow->Settings().shaftSpacing, 6);
    arrow->SetDashed(true);
    arrow->SetWavy(true);
    EXPECT_FALSE(arrow->IsBold());
    EXPECT_FALSE(arrow->IsDashed());
    EXPECT_EQ(arrow->Settings().headSize, 20);

    arrow->SetNoGo(kZVXNoGoType_Cross);
    arrow->SetHeadPositionStart(kZVXArrowHeadPosition_None);
    arrow->SetHeadPositionTail(kZVXArrowHeadPosition_None);
    EXPECT_EQ(arrow->GetNoGo(), kZVXNoGoType_None);
}

TEST_F(ArrowTest, UndoRestoresEverySettingAndTheRedoIsRecorded)
{
    ZVArrowObject* arrow = nullptr;
    {
        const UndoDisabler quiet(&document);
        arrow = Arrow(71, Point(0, 0, 0), Point(1000, 0, 0));
        arrow->SetShadowed(true);
        arrow->SetHeadPositionTail(kZVXArrowHeadPosition_Full);
    }
    const ArrowSettings before = arrow->Settings();
    // A dipole clears the tail head and the spacing: three settings change in one action.
    arrow->SetDipole(true);
    ASSERT_FALSE(document.undoSteps.empty());
    for (std::int32_t label : document.UndoLabels())
        EXPECT_EQ(label, kUndoLabelArrowSettings);
    EXPECT_EQ(arrow->Settings().shaftSpacing, 0);
    document.PerformUndoSteps();
    const ArrowSettings& after = arrow->Settings();
    EXPECT_EQ(after.dipole, before.dipole);
    EXPECT_EQ(after.tailPosition, before.tailPosition);
    EXPECT_EQ(after.shaftSpacing, before.shaftSpacing);
    EXPECT_EQ(after.shadowed, before.shadowed);
    EXPECT_EQ(after.headSize, before.headSize);
    EXPECT_EQ(after.equilibriumRatio, before.equilibriumRatio);
    // Replaying the setters recorded the redo.
    EXPECT_FALSE(document.undoSteps.empty());
    // An unchanged value records nothing.
    document.undoSteps.clear();
    arrow->SetHeadSize(arrow->GetHeadSize());
    EXPECT_TRUE(document.undoSteps.empty());
}

TEST_F(ArrowTest, DeletingWithoutUndoDestroysAndUndoingADeletionPutsItBack)
{
    ZVArrowObject* arrow = Arrow(2, Point(0, 0, 0), Point(1000, 0, 0));
    document.undoSteps.clear();
    arrow->Delete();
    EXPECT_TRUE(page.Arrows().empty());
    ASSERT_FALSE(document.undoSteps.empty());
    EXPECT_EQ(document.UndoLabels().back(), kUndoLabelDeleteArrow);
    document.PerformUndoSteps();
    ASSERT_EQ(page.Arrows().size(), 1u);
    EXPECT_EQ(page.Arrows().front(), arrow);
    EXPECT_FALSE(arrow->IsDeleted());
    const UndoDisabler quiet(&document);
    arrow->Delete();
    EXPECT_TRUE(page.Arrows().empty());
}

TEST_F(ArrowTest, DrawingBracketsTheArrowAndDrawsItsHeadUnlessHidden)
{
    const UndoDisabler quiet(&document);
    ZVArrowObject* arrow = Arrow(2, Point(0, 0, 0), Point(1000, 0, 0));
    arrow->Validate();
    auto* head = dynamic_cast<TestSpline*>(arrow->HeadAtStart()->Outline());
    ASSERT_NE(head, nullptr);
    head->drawsGraphic = true;
    RecordingPort port;
    CwPortBase* portRef = &port;
    arrow->DrawGraphicQD(portRef);
    const std::vector<std::string> names = port.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "comment"), 2);
    EXPECT_EQ(head->drawnToPort, 1);
    EXPECT_TRUE(head->styles["filled"]);  // a solid head is painted
    RecordingPsSink sink;
    arrow->DrawGraphicPS(&sink);
    ASSERT_FALSE(sink.log.empty());
    EXPECT_EQ(sink.log.front(), "gsave");
    EXPECT_EQ(sink.log.back(), "grestore");
    EXPECT_EQ(head->drawnToSink, 1);

    // Hidden, nothing is written, not even the comments; nor in PostScript for no length.
    arrow->SetVisible(false);
    RecordingPort hidden;
    CwPortBase* hiddenRef = &hidden;
    arrow->DrawGraphicQD(hiddenRef);
    EXPECT_TRUE(hidden.Names().empty());
    arrow->SetVisible(true);
    arrow->SetStartAndEnd(Point(50, 50, 0), Point(50, 50, 0));
    RecordingPsSink none;
    arrow->DrawGraphicPS(&none);
    EXPECT_TRUE(none.log.empty());
}

}  // namespace
