// Reshaping arrows: drawing arcs, bending them by the middle or an end, which tracker a press on
// an arrow starts, equilibrium halves, heads, reaction steps picked by a double click, and
// electron-pushing arrows between bonds.

#include "ToolTrackersKit.h"

#include "ToolTrackers.h"

#include "ArrowShaping.h"
#include "Document.h"
#include "RxnScheme.h"
#include "ZVArrow.h"
#include "ZvArrowService.h"
#include "ZvReactionService.h"
#include "ZvTextLayoutService.h"

#include <algorithm>
#include <map>
#include <numbers>

namespace {

using namespace trackerkit;

constexpr double kPi = std::numbers::pi;

// An arrow with a real arc: the stored end point E is the circle's centre of an arc, and the
// tail is the head turned about E by the arc angle, as the arrow object keeps them.
class ArcArrow : public testbed::TestArrow, public ArrowShaping {
public:
    using Point = testbed::Point;
    using TestArrow::TestArrow;

    // Turns p about a point, positive angles running from the x axis towards the y axis, which is
    // clockwise on a page whose y grows downwards; z stays p's. Turning (1000, 1000) by 90 about
    // (2000, 1000) gives (2000, 0).
    static Point Turn(const Point& p, const Point& about, double degrees)
    {
        const double a = degrees * kPi / 180;
        const double dx = p.x - about.x;
        const double dy = p.y - about.y;
        return {about.x + dx * std::cos(a) - dy * std::sin(a), about.y + dx * std::sin(a) + dy * std::cos(a), p.z};
    }

    // The stored point as it is: the tail of a straight arrow but the centre of an arc, so code
    // that wants the real tail has to ask GetTailPoint.
    Point GetEndPoint() const override { return tail; }
    Point GetTailPoint() const override { return arcAngle == 0 ? tail : Turn(head, tail, arcAngle); }
    // An arc's middle lies on the curve, half the sweep on from the head, not on the chord.
    Point GetMidPoint() const override { return arcAngle == 0 ? (head + tail) * 0.5 : Turn(head, tail, arcAngle / 2); }
    // Finds the stored end that puts the ends at h and t with the present sweep, so arcAngle must
    // be set first. For an arc the centre lies on the chord's perpendicular bisector, l / 2 *
    // tan((180 - sweep) / 2) from its middle, the sign choosing the side. From (1000, 1000) to
    // (3000, 1000) with -90, n is (0, 1) and the factor is 1000 * tan(135) = -1000, so the centre
    // is (2000, 0).
    void SetHeadAndTail(const Point& h, const Point& t) override
    {
        if (arcAngle == 0) {
            SetStartAndEnd(h, t);
            return;
        }
        const double l = std::hypot(h.x - t.x, h.y - t.y);
        // A chord of no length has no direction; leaving the difference undivided avoids a
        // division by zero.
        const Point n = l > 1e-10 ? Point((h.y - t.y) / l, -(h.x - t.x) / l, 0) : Point(h.y - t.y, t.x - h.x, 0);
        SetStartAndEnd(h, (h + t) * 0.5 + n * (l / 2 * std::tan((kPi - arcAngle * kPi / 180) / 2)));
    }
    // A type missing from the table gives a straight arrow. Only the sweep changes: the stored end
    // isn't moved, though its meaning shifts between tail and centre, so the ends have to be laid
    // again with SetHeadAndTail afterwards.
    void ApplySubtype(std::int32_t type) override
    {
        subtype = type;
        static const std::map<std::int32_t, double> arcs{{7, -180}, {13, 180}, {28, -180}, {32, 180}, {9, -90}};
        arcAngle = arcs.contains(type) ? arcs.at(type) : 0;
    }
    std::int32_t GetSubtype() const override { return subtype; }
    // Handles placed by a test are tried first and win over the arrow's own points: 0 for the
    // head, 1 for the tail and 2 for the middle. A distance under 30 is a hit; -1 means none.
    int GetSubObjectHit(const Point& p) const override
    {
        for (const auto& [code, at] : handles)
            if (std::hypot(p.x - at.x, p.y - at.y) < 30)
                return code;
        const Point points[] = {head, GetTailPoint(), GetMidPoint()};
        for (int code = 0; code < 3; ++code)
            if (std::hypot(p.x - points[code].x, p.y - points[code].y) < 30)
                return code;
        return -1;
    }

    void SetStartAndEnd(const Point& h, const Point& e) override
    {
        head = h;
        tail = e;
    }
    void SetArcAngle(double degrees) override { arcAngle = degrees; }
    void FlipHead() override { ++headFlips; }
    bool IsDipole() const override { return dipole; }
    void SetDipole(bool d) override { dipole = d; }
    bool IsWavy() const override { return wavy; }
    void SetDashed(bool d) override { dashed = d; }
    ZVXArrowHeadType GetArrowHeadType() const override { return headType; }
    double GetShaftSpacing() const override { return shaftSpacing; }
    void SetHeadSize(double s) override { headSize = s; }
    void SetHeadCenterSize(double s) override { headCenterSize = s; }
    void SetEquilibriumRatio(double r) override { ratio = r; }
    bool IsEquilibriumForm() const override { return equilibrium; }
    // Mirrors GetSubObjectHit: the first three codes are worked out from the arrow's present
    // shape, others come from handles, and an unknown code gives a default Point.
    Point GetSubObjectHitPoint(int code) const override
    {
        if (code == 0)
            return head;
        if (code == 1)
            return GetTailPoint();
        if (code == 2)
            return GetMidPoint();
        return handles.contains(code) ? handles.at(code) : Point();
    }
    int GetEquilibriumAdjustmentPoints(Point& first, Point& second) const override
    {
        if (!adjustment.empty())
            first = adjustment[0];
        if (adjustment.size() > 1)
            second = adjustment[1];
        return static_cast<int>(adjustment.size());
    }
    void ComputeHeadSize(int code, Point p) override { headFits.emplace_back(code, p); }
    // Laid from the source towards the target, with the arc kept.
    void AlignWithTarget(const Point& source, const Point& target) override
    {
        if (source != target)
            SetHeadAndTail(target, source);
    }
    Point PageToArrowPlane(const Point& p) const override { return p; }
    Point ArrowPlaneToPage(const Point& p) const override { return p; }

    std::map<int, Point> handles;
    std::vector<Point> adjustment;
    std::vector<std::pair<int, Point>> headFits;
    ZVXArrowHeadType headType = kZVXArrowHeadType_Solid;
    double shaftSpacing = 0;
    double headCenterSize = 0;
    double ratio = 1;
    bool equilibrium = false;
    bool dipole = false;
    bool dashed = false;
    int headFlips = 0;
};

// Makes the arrows that trackers create ArcArrows, which the cast in NewestArrow relies on.
class ArcArrows : public ZvArrowService {
public:
    std::unique_ptr<ZVArrow> MakeArrow(Page* page) override { return std::make_unique<ArcArrow>(page); }
};

void ExpectNear(const Point& a, const Point& b, double tolerance = 1e-6)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// Cursors change only while no modal window runs.
struct NoModalWindow : testbed::TestTextLayout {
    bool IsRunningMocalCocoaWindow() override { return false; }
};

// Puts a tool in hand and swaps in services for the life of one test. Straight lays an arrow
// directly, Press hands it to TrackArrow, and the test then drives the tracker it gets back with
// MoveTo and FinishTracking.
struct ArrowShapes : TrackerPage {
    ArrowShapes()
    {
        tools->currentTool = 1;
        tools->currentToolSubType = 2;
    }
    testbed::ScopedService<ZvTextLayoutService> textSlot{ZvServices::TextLayout(), std::make_shared<NoModalWindow>()};
    testbed::ScopedService<ZvArrowService> arrowSlot{ZvServices::Arrows(), std::make_shared<ArcArrows>()};

    // Writes the fields directly rather than through SetHeadAndTail. A test that sets arcAngle
    // afterwards therefore turns the second point into the centre of the circle.
    ArcArrow* Straight(const Point& head, const Point& tail)
    {
        auto* arrow = testbed::Make<ArcArrow>(page);
        arrow->head = head;
        arrow->tail = tail;
        arrow->headPosition = kZVXArrowHeadPosition_Full;
        return arrow;
    }
    ArcArrow* NewestArrow() { return page.Arrows().empty() ? nullptr : dynamic_cast<ArcArrow*>(page.Arrows().back()); }
    TrackerHandle Press(ZVArrow* arrow, const Point& p, bool option = false, int clicks = 0)
    {
        // Cleared first, so a true left by an earlier press can't pass for this one's answer.
        handled = false;
        return TrackArrow(&page, arrow, p, clicks, false, option, false, true, handled);
    }
    bool handled = false;
};

TEST_F(ArrowShapes, ANewArcRunsFromThePressToTheMouseWhateverItsSweep)
{
    // Each arc preset: the tail stays at the press and the head follows the mouse, the centre
    // taking the side the preset's sweep asks for.
    for (const std::int16_t preset : {7, 13, 9}) {
        tools->currentToolSubType = preset;
        TrackerHandle tracker = TrackArrow(&page, Point(1000, 1000, 0), nullptr, false);
        ASSERT_NE(tracker, nullptr);
        MoveTo(*tracker, {3000, 2000, 0});
        ArcArrow* arc = NewestArrow();
        ASSERT_NE(arc->arcAngle, 0) << preset;
        ExpectNear(arc->head, {3000, 2000, 0});
        ExpectNear(arc->GetTailPoint(), {1000, 1000, 0});
        tracker->FinishTracking();
    }
}

TEST_F(ArrowShapes, DraggingTheTailOfAnArcKeepsItsHeadAndSweep)
{
    ArcArrow* arc = Straight({1000, 1000, 0}, {2000, 1000, 0});
    arc->arcAngle = -90;
    // The sweep is already -90, so this puts the centre at (2000, 0) and the tail at (3000, 1000).
    arc->SetHeadAndTail({1000, 1000, 0}, {3000, 1000, 0});
    const Point tail = arc->GetTailPoint();
    tools->currentTool = 6;
    bool shiftHandled = false;
    // Called directly because Press never passes shift. The press must start an ArrowTracker,
    // which moves an end and keeps the sweep, not the AdjustArcTracker that changes it.
    TrackerHandle tracker = TrackArrow(&page, arc, tail, 0, true, false, false, true, shiftHandled);
    ASSERT_NE(dynamic_cast<ArrowTracker*>(tracker.get()), nullptr);
    MoveTo(*tracker, {2500, 3000, 0});
    ExpectNear(arc->head, {1000, 1000, 0});
    ExpectNear(arc->GetTailPoint(), {2500, 3000, 0});
    EXPECT_EQ(arc->arcAngle, -90);
}

TEST_F(ArrowShapes, AClickOnAnArcOfTheSamePresetRunsItTheOtherWay)
{
    tools->currentToolSubType = 9;
    ArcArrow* arc = Straight({1000, 1000, 0}, {0, 0, 0});
    arc->ApplySubtype(9);
    arc->SetHeadAndTail({1000, 1000, 0}, {3000, 1000, 0});
    // The call below names no arrow; bounds and nearInBounds let the test arrow be found from the
    // press alone. The arc's middle, about (2000, 1414), lies inside them.
    arc->bounds = {0, 0, 4000, 4000};
    arc->nearInBounds = true;
    const Point head = arc->head;
    const Point tail = arc->GetTailPoint();
    EXPECT_EQ(TrackArrow(&page, arc->GetMidPoint(), nullptr, false), nullptr);
    ExpectNear(arc->head, tail);
    ExpectNear(arc->GetTailPoint(), head);
    // Swapping the ends and negating the sweep leaves the centre at (2000, 0), so the curve is the
    // same and only its direction changes.
    EXPECT_EQ(arc->arcAngle, 90);
    EXPECT_EQ(arc->headFlips, 1);

    // Another preset: taken, with the ends and the dipole flag kept.
    arc->dipole = true;
    tools->currentToolSubType = 7;
    TrackArrow(&page, arc->GetMidPoint(), nullptr, false);
    EXPECT_EQ(arc->subtype, 7);
    EXPECT_TRUE(arc->dipole);
    ExpectNear(arc->head, tail);
    ExpectNear(arc->GetTailPoint(), head);
}

TEST_F(ArrowShapes, APressOnAnArrowStartsTheTrackerOfWhatLiesUnderIt)
{
    ArcArrow* arrow = Straight({1000, 1000, 0}, {3000, 1000, 0});
    // About 141 from the head, well outside the 30 that GetSubObjectHit allows, so the press
    // reaches the barb alone.
    arrow->handles[4] = {1100, 1100, 0};
    enum Kind { kNone, kEnd, kArc, kHead, kRatio };
    const auto kind = [](const TrackerHandle& t) {
        return dynamic_cast<ArrowTracker*>(t.get())      ? kEnd
            : dynamic_cast<AdjustArcTracker*>(t.get())   ? kArc
            : dynamic_cast<ArrowHeadTracker*>(t.get())   ? kHead
            : dynamic_cast<EquilibriumTracker*>(t.get()) ? kRatio
                                                         : kNone;
    };
    EXPECT_EQ(kind(Press(arrow, {3000, 1000, 0})), kEnd);  // the tail of a straight arrow
    EXPECT_EQ(kind(Press(arrow, {2000, 1000, 0})), kArc);  // the middle bends it
    EXPECT_EQ(kind(Press(arrow, {1100, 1100, 0})), kHead);  // a barb
    EXPECT_TRUE(handled);

    arrow->headSize = 0;  // no head to resize
    EXPECT_EQ(kind(Press(arrow, {1100, 1100, 0})), kNone);
    EXPECT_FALSE(handled);
    arrow->headSize = 1000;

    arrow->wavy = true;  // a wavy shaft has no middle to bend
    EXPECT_EQ(kind(Press(arrow, {2000, 1000, 0})), kNone);
    EXPECT_FALSE(handled);
    arrow->wavy = false;

    // The stored (3000, 1000) now counts as the centre while the head stays where it was, so the
    // head is the point pressed.
    arrow->arcAngle = 90;  // an arc is bent by its ends too
    EXPECT_EQ(kind(Press(arrow, arrow->head)), kArc);
    arrow->arcAngle = 0;

    arrow->equilibrium = true;
    arrow->adjustment = {{1500, 1000, 0}};
    EXPECT_EQ(kind(Press(arrow, {1500, 1000, 0}, true)), kRatio);
    EXPECT_EQ(kind(Press(arrow, {2500, 1000, 0}, true)), kNone);  // not at a half's point

    tools->currentTool = 3;  // the bond tool leaves arrows alone
    EXPECT_EQ(kind(Press(arrow, {2000, 1000, 0})), kNone);
    EXPECT_FALSE(handled);
}

TEST_F(ArrowShapes, DraggingTheMiddleBendsTheArcThroughTheMouse)
{
    // Chord 2000 long; the bulge h gives a sweep of 4 atan(h / 1000), away from the snaps.
    struct Case {
        double bulge;
        double degrees;
    };
    for (const Case c : {Case{500, 106.26}, Case{1500, 225.24}, Case{-300, -66.80}}) {
        ArcArrow* arrow = Straight({1000, 1000, 0}, {3000, 1000, 0});
        TrackerHandle tracker = Press(arrow, {2000, 1000, 0});
        ASSERT_NE(tracker, nullptr);
        // y grows downwards, so a positive bulge lies above the chord. With 500 the sweep is 4 *
        // atan(0.5), or 106.26 degrees.
        const Point grabbed(2000, 1000 - c.bulge, 0);
        MoveTo(*tracker, grabbed);
        EXPECT_NEAR(std::fabs(arrow->arcAngle), std::fabs(c.degrees), 0.01) << c.bulge;
        ExpectNear(arrow->GetMidPoint(), grabbed, 1e-6);
        ExpectNear(arrow->head, {1000, 1000, 0});
        ExpectNear(arrow->GetTailPoint(), {3000, 1000, 0}, 1e-6);

        // Back onto the chord: straight again, with the same ends.
        MoveTo(*tracker, {2000, 1000.5, 0});
        // Half a unit off the chord asks for about 0.11 degrees, which counts as straight. The
        // stored end must then turn from centre back into tail, or the arrow would end in the
        // wrong place.
        EXPECT_EQ(arrow->arcAngle, 0);
        ExpectNear(arrow->tail, {3000, 1000, 0});
        tracker->FinishTracking();
        EXPECT_FALSE(arrow->IsDeleted());
    }
}

TEST_F(ArrowShapes, SweepsNearTheRoundAnglesSnapToThem)
{
    struct Case {
        double sweep;  // degrees the mouse asks for
        double snapped;
    };
    // The cases that snap are 2 to 5 degrees off a round angle; 100 is 10 from 90 and has to stay
    // as asked.
    for (const Case c : {Case{92, 90}, Case{-116, -120}, Case{176, 180}, Case{265, 270}, Case{100, 100}}) {
        ArcArrow* arrow = Straight({1000, 1000, 0}, {3000, 1000, 0});
        TrackerHandle tracker = Press(arrow, {2000, 1000, 0});
        ASSERT_NE(tracker, nullptr);
        // The bulge formula turned round: h = 1000 * tan(sweep / 4), where dividing by 720 takes
        // both the quarter and the change to radians. For 92 that is 1000 * tan(23), about 424
        // above the chord.
        MoveTo(*tracker, {2000, 1000 - 1000 * std::tan(c.sweep * kPi / 720), 0});
        EXPECT_NEAR(std::fabs(arrow->arcAngle), std::fabs(c.snapped), 1e-9) << c.sweep;
        EXPECT_EQ(arrow->arcAngle > 0, c.snapped > 0) << c.sweep;
    }
}

TEST_F(ArrowShapes, DraggingAnArcsHeadSlidesItAlongTheCircle)
{
    ArcArrow* arc = Straight({1000, 1000, 0}, {2000, 1000, 0});
    arc->arcAngle = 100;  // centre (2000, 1000), radius 1000
    // The head is at 180 degrees round the centre and the sweep is 100, so the tail sits at 280,
    // or -80, about (2174, 15).
    const Point tail = arc->GetTailPoint();
    TrackerHandle tracker = Press(arc, arc->head);
    ASSERT_NE(dynamic_cast<AdjustArcTracker*>(tracker.get()), nullptr);
    // The mouse is 2000 from the centre, twice the radius; only its direction counts, and the head
    // lands on the circle at (2000, 2000).
    MoveTo(*tracker, {2000, 3000, 0});  // straight below the centre: a quarter turn back from the tail
    ExpectNear(arc->tail, {2000, 1000, 0});
    ExpectNear(arc->head, {2000, 2000, 0});
    ExpectNear(arc->GetTailPoint(), tail);
    tracker->FinishTracking();
    EXPECT_FALSE(arc->IsDeleted());

    // Just short of its own tail: the ends meet, and the arc is gone.
    tracker = Press(arc, arc->head);
    // Half a degree before the tail's -80, which leaves a sweep of 0.5 and the ends less than 9
    // apart. Finishing then deletes the arrow.
    const double a = -80.5 * kPi / 180;
    MoveTo(*tracker, {2000 + 1000 * std::cos(a), 1000 + 1000 * std::sin(a), 0});
    EXPECT_NEAR(arc->arcAngle, 0.5, 1e-9);
    tracker->FinishTracking();
    EXPECT_TRUE(arc->IsDeleted());
}

TEST_F(ArrowShapes, AnEquilibriumHalfChangesTheRatioButNotBelowTheLine)
{
    ArcArrow* arrow = Straight({1000, 1000, 0}, {3000, 1000, 0});  // half length b = 1000
    arrow->equilibrium = true;
    arrow->adjustment = {{1500, 1020, 0}};
    // A hit code at the grabbed point is what selects the side; once the handles are cleared the
    // same press hits nothing and the ratio is turned over.
    arrow->handles[9] = {1500, 1020, 0};  // the side grabbed: the ratio is c / b
    TrackerHandle tracker = Press(arrow, {1500, 1020, 0}, true);
    ASSERT_NE(tracker, nullptr);
    // Only the foot on the shaft counts: x = 1400 is 600 from the middle at 2000, so the ratio is
    // 600 / 1000, and the 300 off the line is dropped.
    MoveTo(*tracker, {1400, 1300, 0});  // foot 600 from the middle
    EXPECT_NEAR(arrow->ratio, 0.6, 1e-12);
    MoveTo(*tracker, {2000, 900, 0});  // on the middle: as short as the line allows
    // c would be 0 here and is held at the line width instead.
    EXPECT_NEAR(arrow->ratio, arrow->GetPropLineWid() / 1000, 1e-12);
    MoveTo(*tracker, {-5000, 1000, 0});  // beyond the end: never longer than the arrow
    EXPECT_NEAR(arrow->ratio, 1, 1e-12);

    arrow->handles.clear();  // the other side: b / c
    tracker = Press(arrow, {1500, 1020, 0}, true);
    ASSERT_NE(tracker, nullptr);
    MoveTo(*tracker, {1500, 1000, 0});
    EXPECT_NEAR(arrow->ratio, 2, 1e-12);
}

TEST_F(ArrowShapes, AHeadHandleFitsTheHeadToTheMouse)
{
    ArcArrow* arrow = Straight({1000, 1000, 0}, {3000, 1000, 0});
    arrow->handles[3] = {1200, 1000, 0};
    TrackerHandle tracker = Press(arrow, {1200, 1000, 0});
    ASSERT_NE(tracker, nullptr);
    MoveTo(*tracker, {1400, 1000, 0});
    ASSERT_EQ(arrow->headFits.size(), 1u);
    EXPECT_EQ(arrow->headFits[0].first, 3);
    EXPECT_EQ(arrow->headFits[0].second, Point(1400, 1000, 0));
}

// Answers with the same scheme whatever the selection; the test fills its steps before the press.
class StepReactions : public ZvReactionService {
public:
    std::vector<std::shared_ptr<const RxnScheme>> GetReactionSchemes(const ZvSelection&) override { return {scheme}; }
    std::shared_ptr<RxnScheme> scheme = std::make_shared<RxnScheme>();
};

TEST_F(ArrowShapes, ADoubleClickWithTheSelectionToolSelectsTheArrowsStep)
{
    tools->currentTool = 6;
    ArcArrow* arrow = Straight({1000, 1000, 0}, {3000, 1000, 0});
    ArcArrow* other = Straight({1000, 5000, 0}, {3000, 5000, 0});
    ZVAtom* reactant = AtomAt(0, 1000);
    ZVAtom* product = AtomAt(4000, 1000);
    const ZVAtom* bystander = AtomAt(4000, 4000);
    auto reactions = std::make_shared<StepReactions>();
    auto step = std::make_unique<RxnReactionStep>();
    step->arrow = arrow;
    step->reactants = {reactant};
    step->products = {product};
    reactions->scheme->steps.push_back(std::move(step));
    testbed::ScopedService<ZvReactionService> slot{ZvServices::Reactions(), reactions};
    // Counts the "NothingLassoed" entries in the document's call log, which is how the test sees a
    // selection being cleared.
    const auto Clears = [&] { return std::count(document.calls.begin(), document.calls.end(), "NothingLassoed"); };

    EXPECT_EQ(Press(arrow, {2000, 1000, 0}, false, 2), nullptr);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(arrow->IsAnythingLassoed());
    EXPECT_TRUE(reactant->IsAnythingLassoed());
    EXPECT_TRUE(product->IsAnythingLassoed());
    EXPECT_FALSE(bystander->IsAnythingLassoed());
    EXPECT_EQ(Clears(), 1);  // the selection replaced without shift

    arrow->SetLassoed(false);
    bool shifted = false;
    TrackArrow(&page, arrow, {2000, 1000, 0}, 2, true, false, false, true, shifted);
    EXPECT_EQ(Clears(), 1);  // added to with shift
    EXPECT_TRUE(arrow->IsAnythingLassoed());

    Press(other, {2000, 5000, 0}, false, 2);  // in no step
    EXPECT_FALSE(handled);
}

// Bonds A-B and B-C meeting at B, an electron-pushing arrow from the first to the second.
struct ElectronPushing : ArrowShapes {
    // Runs after the ArrowShapes constructor and replaces its tool. The bond centres, (500, 0) and
    // (1000, 500), are the points the tests press and drag to.
    ElectronPushing()
    {
        tools->currentTool = 40;
        tools->currentToolSubType = 0;
        a = AtomAt(0, 0);
        b = AtomAt(1000, 0);
        c = AtomAt(1000, 1000);
        first = Bond(a, b);
        second = Bond(b, c);
    }
    double Clearance(const ZVArrow& arrow) const
    {
        const Point m = arrow.GetMidPoint();
        const Point s = b->GetPos();
        return std::hypot(m.x - s.x, m.y - s.y);
    }
    ZVAtom* a;
    ZVAtom* b;
    ZVAtom* c;
    ZVBond* first;
    ZVBond* second;
};

TEST_F(ElectronPushing, AnArrowBetweenBondsBowsAwayFromTheAtomTheyShare)
{
    // Either starting sweep: the arrow ends on the far side of the shared atom.
    for (const bool option : {false, true}) {
        TrackerHandle tracker = TrackElectronPushArrow(&page, nullptr, {500, 0, 0}, 0, false, option, false, true);
        ASSERT_NE(tracker, nullptr);
        ArcArrow* arrow = NewestArrow();
        EXPECT_EQ(arrow->subtype, option ? 13 : 7);
        EXPECT_EQ(arrow->headSize, 4);
        EXPECT_EQ(arrow->GetArrowSource(), first->GetID());

        MoveTo(*tracker, {5000, 5000, 0});  // over nothing: dashed, no target
        EXPECT_TRUE(arrow->dashed);
        EXPECT_EQ(arrow->GetArrowTarget(), -1);

        MoveTo(*tracker, {1000, 500, 0});
        EXPECT_FALSE(arrow->dashed);
        EXPECT_EQ(arrow->GetArrowTarget(), second->GetID());
        ExpectNear(arrow->head, {1000, 500, 0}, 10);  // onto the target's centre
        tracker->FinishTracking();
        EXPECT_FALSE(arrow->IsDeleted());
        // Between the two bond centres one half circle has its middle at (1000, 0), right on the
        // shared atom, and the other at (500, 500), about 707 away. The near one can't pass this
        // check, whichever sweep the drag began with.
        EXPECT_GE(Clearance(*arrow), first->GetDrawSetting(kZVXProp_BondLength).AsDouble() / 2) << option;
        // Still from the source's centre to the target's.
        ExpectNear(arrow->head, {1000, 500, 0}, 10);
        ExpectNear(arrow->GetTailPoint(), {500, 0, 0}, 10);
    }
}

TEST_F(ElectronPushing, OptionAndADoubleClickFlipTheCurveAndNothingUnderTheMouseDeletesIt)
{
    TrackerHandle tracker = TrackElectronPushArrow(&page, nullptr, {500, 0, 0}, 0, false, false, false, true);
    ASSERT_NE(tracker, nullptr);
    ArcArrow* arrow = NewestArrow();
    MoveTo(*tracker, {1000, 500, 0});
    const double sweep = arrow->arcAngle;
    // The first report of option being down flips the sweep and answers true; the same state
    // reported again is no change and answers false.
    EXPECT_TRUE(tracker->KeyModifiersChanged(false, true, false, false));
    EXPECT_EQ(arrow->arcAngle, -sweep);
    EXPECT_FALSE(tracker->KeyModifiersChanged(false, true, false, false));
    tracker->FinishTracking();

    // A double click on the attached arrow with the same tool flips it.
    const double kept = arrow->arcAngle;
    EXPECT_EQ(Press(arrow, arrow->GetMidPoint(), false, 2), nullptr);
    EXPECT_EQ(arrow->arcAngle, -kept);

    tracker = TrackElectronPushArrow(&page, nullptr, {500, 0, 0}, 0, false, false, false, true);
    MoveTo(*tracker, {6000, 6000, 0});
    tracker->FinishTracking();
    // Deleted arrows can stay in the page's list, so they are left out of the count: the first
    // arrow remains and the one dropped over nothing does not.
    EXPECT_EQ(std::count_if(page.Arrows().begin(), page.Arrows().end(), [](ZVArrow* x) { return !x->IsDeleted(); }), 1);

    // Nothing to push from: no arrow.
    EXPECT_EQ(TrackElectronPushArrow(&page, nullptr, {7000, 7000, 0}, 0, false, false, false, true), nullptr);
}

}  // namespace
