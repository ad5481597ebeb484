// The curve style commands on real curves, arrows and rectangles: which are enabled and marked
// for what is selected (or, with nothing selected and a pen active, for the current-object
// style), and what running them changes.

#include "CurveStyleCommands.h"
#include "ArrowObject.h"
#include "CurveServices.h"
#include "CurveStyleStats.h"
#include "GraphicObjectServices.h"
#include "GraphicShapes.h"
#include "ModelSlotKit.h"

#include "AtomTestKit.h"
#include "CommandDispatch.h"
#include "CurveEditingState.h"
#include "EnableVisitor.h"
#include "SplineCurve.h"
#include "ZvGuiModelService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testbed;
using namespace curvestyle;

namespace {

using Point = ZVObject::Point;

constexpr auto kNone = kZVXArrowHeadPosition_None;
constexpr auto kFull = kZVXArrowHeadPosition_Full;
constexpr auto kHalfLeft = kZVXArrowHeadPosition_HalfLeft;

class GuiWithContext : public TestGuiModel {
public:
    bool SHasContext() override { return true; }
};

// Fixture for curves, arrows and rectangles on a page. The current-object style and the extend
// mode are global, so they are reset both before and after each test; otherwise a style set by one
// test would show in the next.
struct CurveStyles : AtomPageTest {
    // Runs once for the whole suite, before its first test, so the commands are registered a
    // single time.
    static void SetUpTestSuite() { RegisterCurveStyleCommands(); }

    CurveStyles()
        : previousGraphics(ZvServices::Graphics().Install(nullptr))
    {
        ResetCurObjStyle();
        SetExtendSplineMode(nullptr, kExtendSplineOff);
        InstallCurveServices();
        InstallGraphicObjectServices();
        // With this tool and nothing selected the commands are disabled; PenActive switches to 37,
        // with which they are enabled.
        services.tools->currentTool = 3;
    }
    ~CurveStyles() override
    {
        ZvServices::Graphics().Install(previousGraphics);
        ResetCurObjStyle();
        SetExtendSplineMode(nullptr, kExtendSplineOff);
    }

    // Makes an open curve through three corners. Passing false keeps it out of the selection, for
    // tests in which nothing may be selected.
    SplineCurve* Curve(bool lassoed = true)
    {
        auto* curve = dynamic_cast<SplineCurve*>(page.MakeZVSpline(-1));
        curve->SetCorners({Point(0, 0, 0), Point(300, 100, 0), Point(600, 0, 0)});
        Lasso(curve, lassoed);
        return curve;
    }
    ZVArrowObject* Arrow(bool lassoed = true)
    {
        ZVArrowObject* arrow = ZVArrowObject::Of(page.MakeZVArrow(-1));
        arrow->SetStartAndEnd(Point(1000, 0, 0), Point(0, 0, 0));
        Lasso(arrow, lassoed);
        return arrow;
    }
    // A double-shafted arrow with solid heads: drawn as one closed outline.
    ZVArrowObject* BlockArrow()
    {
        ZVArrowObject* arrow = Arrow();
        arrow->SetHeadPositionStart(kFull);
        arrow->SetArrowHeadType(kZVXArrowHeadType_Solid);
        arrow->SetShaftSpacing(4);
        return arrow;
    }
    // Centre at (0, 2000), with axis ends 300 along x and 200 along y, so the axes are
    // perpendicular.
    ZVGraphicRectangle* Rectangle()
    {
        ZVGraphicRectangle* rectangle = page.MakeZVRectangle(-1);
        rectangle->SetPos(Point(0, 2000, 0));
        rectangle->SetMajorAxisEnd(Point(300, 2000, 0));
        rectangle->SetMinorAxisEnd(Point(0, 2200, 0));
        Lasso(rectangle, true);
        return rectangle;
    }
    // The document's lassoed selection has to be invalidated after the flag changes, or later
    // status and command calls could work on the earlier selection.
    void Lasso(ZVObject* object, bool on)
    {
        object->SetLassoed(on);
        document.LassoedOnly()->Invalidate();
    }
    void PenActive() { services.tools->currentTool = 37; }

    // Builds a new visitor for each question, so the answer reflects the present objects and
    // style. The selection part is 0 when the property is off, 1 when the targets differ and 2
    // when it is on throughout.
    SelectionResult Status(CommandNumber command)
    {
        EnableVisitor visitor(&document, nullptr, nullptr);
        TempEnableable item(command);
        return visitor.FindStatus(&item);
    }
    EnableStatus Enabled(CommandNumber command) { return Status(command).enable; }
    SelectionStatus Mark(CommandNumber command) { return Status(command).selection; }
    // Calls the menu routine directly without asking whether the command is enabled, so a test can
    // also run a disabled one.
    void Run(CommandNumber command) { SplineMenu(&document, command); }

    // Filled in the constructor's initialiser list by installing null, so the slot is empty when
    // the body installs the graphic services. The destructor returns the earlier service to it.
    std::shared_ptr<ZvGraphicService> previousGraphics;
    ModelSlot modelSlot;
    ScopedService<ZvGuiModelService> guiSlot{ZvServices::GuiModel(), std::make_shared<GuiWithContext>()};
};

// Used to check that each command is off without a pen; a new command has to be added here to be
// covered.
const CommandNumber kAllCommands[] = {kPlain,
                                      kDashed,
                                      kBold,
                                      kDoubled,
                                      kFullArrowAtStart,
                                      kFullArrowAtEnd,
                                      kHalfArrowAtStartLeft,
                                      kHalfArrowAtStartRight,
                                      kHalfArrowAtEndLeft,
                                      kHalfArrowAtEndRight,
                                      kClosed,
                                      kFilled,
                                      kShaded,
                                      kShadowed,
                                      kFaded};

// ---- nothing selected ----

TEST_F(CurveStyles, WithNothingSelectedOnlyAPenEnablesTheCommands)
{
    for (const CommandNumber command : kAllCommands)
        EXPECT_EQ(Enabled(command), kDisabled) << command;

    PenActive();
    // No style is set after the reset, which counts as plain, hence the mark 2.
    EXPECT_EQ(Status(kPlain), (SelectionResult{kEnabled, 2}));
    EXPECT_EQ(Status(kDashed), (SelectionResult{kEnabled, 0}));
    EXPECT_EQ(Status(kFullArrowAtEnd), (SelectionResult{kEnabled, 0}));

    SetCurObjDoubled(true);
    // Doubled and dashed exclude each other: while one is set, the other is disabled, in both
    // directions.
    EXPECT_EQ(Enabled(kDashed), kDisabled);
    EXPECT_EQ(Mark(kDoubled), 2);
    EXPECT_EQ(Mark(kPlain), 0);
    SetCurObjDoubled(false);
    SetCurObjDashed(true);
    EXPECT_EQ(Enabled(kDoubled), kDisabled);
}

TEST_F(CurveStyles, WithNothingSelectedCommandsSetTheStyleOfTheNextCurve)
{
    PenActive();
    SetCurObjArrowheadEnd(kFull);
    // Set beforehand so that the next command has something to clear: filled, shaded and faded are
    // alternatives, and choosing one turns the others off.
    SetCurObjFaded(true);
    EXPECT_EQ(Mark(kFullArrowAtEnd), 2);

    Run(kFilled);
    EXPECT_TRUE(GetCurObjFilled());
    EXPECT_FALSE(GetCurObjFaded());
    EXPECT_FALSE(GetCurObjShaded());
    Run(kFilled);
    EXPECT_FALSE(GetCurObjFilled());

    Run(kHalfArrowAtStartLeft);
    EXPECT_EQ(GetCurObjArrowheadStart(), kHalfLeft);
    Run(kHalfArrowAtStartLeft);  // marked now: turns it off
    EXPECT_EQ(GetCurObjArrowheadStart(), kNone);

    SetCurObjBold(true);
    SetCurObjShadowed(true);
    Run(kPlain);
    EXPECT_FALSE(GetCurObjBold());
    EXPECT_FALSE(GetCurObjShadowed());
    EXPECT_EQ(GetCurObjArrowheadEnd(), kFull);  // heads are not style

    // The next curve made comes out in the current style.
    Run(kDashed);
    // Left out of the selection, so the style is applied by SetDefaults alone. The dashes come
    // from the command just run, the end head from the setting at the top, which kPlain left in
    // place.
    SplineCurve* next = Curve(false);
    next->SetDefaults();
    EXPECT_TRUE(next->IsDashedFlag());
    EXPECT_EQ(next->GetHeadPositionAtEnd(), kFull);
}

TEST_F(CurveStyles, ClosedAlwaysEndsTheExtendMode)
{
    PenActive();
    // The mode is set again before the second run, because the first already ended it. Closed goes
    // on, then off, and the mode ends in both directions.
    SetExtendSplineMode(&document, kExtendSplineAtEnd);
    Run(kClosed);
    EXPECT_TRUE(GetCurObjClosed());
    EXPECT_EQ(GetExtendSplineMode(), kExtendSplineOff);
    SetExtendSplineMode(&document, kExtendSplineAtStart);
    Run(kClosed);
    EXPECT_FALSE(GetCurObjClosed());
    EXPECT_EQ(GetExtendSplineMode(), kExtendSplineOff);
}

// ---- selections ----

TEST_F(CurveStyles, MixedSelectionsAreMarkedMixedAndTheCommandTurnsThePropertyOn)
{
    SplineCurve* a = Curve();
    SplineCurve* b = Curve();
    // Set on one curve only, which gives the mixed mark 1. A mixed state is first turned on for
    // both; from the mark 2 the same command turns it off for both.
    a->SetDashed(true);
    EXPECT_EQ(Status(kDashed), (SelectionResult{kEnabled, 1}));
    Run(kDashed);
    EXPECT_TRUE(a->IsDashed());
    EXPECT_TRUE(b->IsDashed());
    EXPECT_EQ(Mark(kDashed), 2);
    Run(kDashed);
    EXPECT_FALSE(a->IsDashed());
    EXPECT_FALSE(b->IsDashed());

    // This time the second curve has the property, so the outcome cannot depend on which of the
    // two comes first.
    b->SetBold(true);
    Run(kBold);
    EXPECT_TRUE(a->IsBold() && b->IsBold());
    Run(kBold);
    EXPECT_FALSE(a->IsBold() || b->IsBold());
    // A curve among the targets leaves the current-object style alone.
    EXPECT_FALSE(GetCurObjDashed());
}

TEST_F(CurveStyles, AFullHeadGoesToACurveAndToTheTailEndOfAnArrow)
{
    SplineCurve* curve = Curve();
    // Filled first, so that the head's clearing of the fill can be seen.
    curve->SetFilled(true);
    ZVArrowObject* arrow = Arrow();
    ASSERT_EQ(Enabled(kFullArrowAtEnd), kEnabled);
    Run(kFullArrowAtEnd);
    EXPECT_EQ(curve->GetHeadPositionAtEnd(), kFull);
    EXPECT_FALSE(curve->IsFilled());  // a head clears the filling
    // The end of a curve corresponds to the tail of an arrow; the start command stays unmarked, as
    // the other end was not touched.
    EXPECT_EQ(arrow->GetHeadPositionTail(), kFull);
    EXPECT_EQ(Mark(kFullArrowAtEnd), 2);
    EXPECT_EQ(Mark(kFullArrowAtStart), 0);
}

TEST_F(CurveStyles, DoubledAndFillingReachOnlyWhatCanTakeThem)
{
    SplineCurve* curve = Curve();
    ZVArrowObject* line = Arrow();
    // An arrow among the curves disables Doubled; run anyway, it reaches only the curve.
    EXPECT_EQ(Enabled(kDoubled), kDisabled);
    Run(kDoubled);
    EXPECT_TRUE(curve->IsDoubled());
    EXPECT_EQ(line->GetShaftSpacing(), 0);

    // Takes the curve out of the selection, so the fill command meets the plain arrow alone.
    Lasso(curve, false);
    Run(kFilled);
    EXPECT_FALSE(line->IsFilled());  // a plain line has no outline to fill
    Lasso(line, false);
    ZVArrowObject* block = BlockArrow();
    Run(kFilled);
    EXPECT_TRUE(block->IsFilled());
}

TEST_F(CurveStyles, BlockAndAngleArrowsCountAsClosedAndDoubled)
{
    // The block and the angle arrow below share start head and shaft spacing and differ only in
    // head type. Solid heads give a closed outline that is not marked doubled; angle heads give an
    // arrow marked doubled.
    ZVArrowObject* block = BlockArrow();
    EXPECT_EQ(Mark(kClosed), 2);
    EXPECT_EQ(Enabled(kFilled), kEnabled);
    EXPECT_EQ(Enabled(kFullArrowAtStart), kEnabled);
    EXPECT_EQ(Mark(kDoubled), 0);

    // Without this both arrows would be selected and the marks could come out mixed.
    Lasso(block, false);
    ZVArrowObject* angle = Arrow();
    angle->SetHeadPositionStart(kFull);
    angle->SetArrowHeadType(kZVXArrowHeadType_Angle);
    angle->SetShaftSpacing(4);
    EXPECT_EQ(Mark(kDoubled), 2);
    EXPECT_EQ(Mark(kFilled), 0);
}

TEST_F(CurveStyles, AnEquilibriumArrowTakesNoFullHead)
{
    ZVArrowObject* arrow = Arrow();
    arrow->SetHeadPositionStart(kHalfLeft);
    arrow->SetHeadPositionTail(kHalfLeft);
    arrow->SetShaftSpacing(4);
    arrow->SetEquilibriumRatio(1);
    // Half heads at both ends, a shaft spacing and a ratio together make the equilibrium form.
    // Were it not reached, the checks below would say nothing about it, so the test stops here.
    ASSERT_TRUE(arrow->IsEquilibriumForm());
    EXPECT_EQ(Enabled(kFullArrowAtStart), kDisabled);
    EXPECT_EQ(Enabled(kFullArrowAtEnd), kDisabled);
    EXPECT_EQ(Enabled(kHalfArrowAtEndLeft), kEnabled);
    EXPECT_EQ(Mark(kHalfArrowAtEndLeft), 2);
}

TEST_F(CurveStyles, DifferentStartHeadsForbidClosingButDifferentEndHeadsDoNot)
{
    SplineCurve* a = Curve();
    SplineCurve* b = Curve();
    EXPECT_EQ(Enabled(kClosed), kEnabled);
    // Only one curve has an end head now, and closing stays allowed. A start head on only one
    // curve forbids it, and so do end heads on both, as the steps below show.
    a->SetHeadPositionAtEnd(kFull);
    EXPECT_EQ(Enabled(kClosed), kEnabled);
    EXPECT_EQ(Enabled(kFilled), kEnabled);
    a->SetHeadPositionAtEnd(kNone);
    b->SetHeadPositionAtStart(kFull);
    EXPECT_EQ(Enabled(kClosed), kDisabled);
    EXPECT_EQ(Enabled(kFilled), kDisabled);
    // One head on every end forbids it too.
    b->SetHeadPositionAtStart(kNone);
    a->SetHeadPositionAtEnd(kFull);
    b->SetHeadPositionAtEnd(kFull);
    EXPECT_EQ(Enabled(kClosed), kDisabled);
}

TEST_F(CurveStyles, PlainAndShadowReachRectangles)
{
    ZVGraphicRectangle* rectangle = Rectangle();
    ZVGraphicShape* shape = ShapeOf(rectangle);
    EXPECT_EQ(Enabled(kShadowed), kEnabled);
    EXPECT_EQ(Mark(kShadowed), 0);
    // Passes the selection explicitly, where Run passes the document. The command toggles: off to
    // on with mark 2, then off again.
    ContextGraphicMenu(*document.LassoedOnly(), kShadowed);
    EXPECT_TRUE(shape->IsShadowed());
    EXPECT_EQ(Mark(kShadowed), 2);
    ContextGraphicMenu(*document.LassoedOnly(), kShadowed);
    EXPECT_FALSE(shape->IsShadowed());

    // Bold and dashed can stand together on a rectangle, and kPlain has to clear both at once.
    Run(kBold);
    Run(kDashed);
    EXPECT_TRUE(shape->IsBoldStyle() && shape->IsDashedStyle());
    EXPECT_EQ(Mark(kPlain), 0);
    Run(kPlain);
    EXPECT_TRUE(shape->IsPlain());
    EXPECT_EQ(Mark(kPlain), 2);
}

TEST_F(CurveStyles, AReadOnlyDocumentIgnoresTheCommands)
{
    SplineCurve* curve = Curve();
    // Set after the curve has been made and lassoed, so the command is the only thing that meets
    // the read-only state.
    document.SetViewOnly(true);
    Run(kBold);
    EXPECT_FALSE(curve->IsBold());
}

TEST_F(CurveStyles, TheCommandsAreRegisteredUnderTheirNames)
{
    const std::pair<CommandNumber, std::string> names[] = {
        {kPlain, "curveStyle_Plain"},       {kFullArrowAtStart, "curveStyle_FullArrowAtStart"},
        {kShadowed, "curveStyle_Shadowed"}, {kHalfArrowAtEndRight, "curveStyle_HalfArrowAtEndRight"},
        {kFaded, "curveStyle_Faded"},
    };
    for (const auto& [command, name] : names) {
        const CommandHandler* handler = CommandStash::Instance().GetHandler(command);
        // Stops the test before the name is read through a null handler. The handlers come from
        // the registration done once for the suite.
        ASSERT_NE(handler, nullptr) << name;
        EXPECT_EQ(handler->GetName(), name);
    }
}

}  // namespace
