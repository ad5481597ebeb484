// Hover feedback and cursor choice: the handle cursors, the lassoed-object cursors, and the one
// hovered object that is entered and left.

#include "AppModelTestBed.h"
#include "RecordingPort.h"

#include "Cursors.h"
#include "HoverCursor.h"
#include "TrackingStatistics.h"
#include "ZvPreferenceService.h"
#include "ZvTemplateService.h"

#include "compatCFBundle.h"
#include "compatCursors.h"
#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace testbed;

class HoverObject : public TestObject {
public:
    using TestObject::TestObject;
    void OnEnter(const ObjectHighlighterBase&, bool, bool, bool) override { log.push_back("enter"); }
    void OnExit(const ObjectHighlighterBase&, bool, bool, bool) override { log.push_back("exit"); }
    std::vector<std::string> log;
};

TEST(HoverCursor, ResizeHandlesShowTheirCursors)
{
    struct Row {
        int resizing;
        bool option;
        std::optional<std::int16_t> cursor;
    };
    const Row rows[] = {
        {2, false, 134},   {3, true, 136},    {3, false, std::nullopt}, {101, false, 314},
        {105, false, 314}, {102, false, 323}, {106, false, 323},        {103, false, 313},
        {107, false, 313}, {104, false, 322}, {108, false, 322},        {0, false, std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ResizeHandleCursor(r.resizing, r.option), r.cursor) << r.resizing;
}

TEST(HoverCursor, LassoedObjectsShowTheHandOrTheCopyHand)
{
    EXPECT_EQ(LassoedObjectCursor(0, false, false), 128);
    EXPECT_EQ(LassoedObjectCursor(0, false, true), 129);
    EXPECT_EQ(LassoedObjectCursor(0, true, false), 0);  // with Shift the object's own cursor
    EXPECT_EQ(LassoedObjectCursor(2, true, false), 321);
}

class Hover : public ::testing::Test {
protected:
    Hover()
    {
        page = &document.NewPage();
        document.SetPort(&port);
        document.SetPageRectOnly({0, 0, 16000, 12000});
    }
    ~Hover() override { document.ClearPort(); }
    TestServices services;
    TestDocument document;
    RecordingPort port;
    Page* page = nullptr;
};

TEST_F(Hover, EnteringAnObjectLeavesThePreviousOneAndTheSameOneStaysUntouched)
{
    HoverObject& a = *Make<HoverObject>(*page);
    HoverObject& b = *Make<HoverObject>(*page);
    UpdateObjectHit(document, &a, false, false);
    EXPECT_EQ(document.GetObjectHit(), &a);
    UpdateObjectHit(document, &a, false, false);  // the same object and part: no redraw
    EXPECT_EQ(a.log, (std::vector<std::string>{"enter"}));
    UpdateObjectHit(document, &b, false, false);
    EXPECT_EQ(a.log, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(b.log, (std::vector<std::string>{"enter"}));
    UpdateObjectHit(document, nullptr, false, false);
    EXPECT_EQ(b.log, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(document.GetObjectHit(), nullptr);
}

TEST_F(Hover, LeavingThePaneEndsTheHover)
{
    HoverObject& a = *Make<HoverObject>(*page);
    UpdateObjectHit(document, &a, false, false);
    document.drawingPane = {20, 20, 400, 400};
    DocWindow_AdjustCursor(document, {5, 5, 0}, false, false, false, false);  // over the ruler
    EXPECT_EQ(a.log, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(document.GetObjectHit(), nullptr);
    EXPECT_EQ(MouseSelectionTrackingStatistics::SGetValueForPath("tracking.cursorX").GetKind(), kZVVariantEmpty);
}

TEST_F(Hover, AnInvisibleObjectIsNeitherHoveredNorLeft)
{
    HoverObject& shown = *Make<HoverObject>(*page);
    HoverObject& hidden = *Make<HoverObject>(*page);
    hidden.bounds = {0, 0, 2000, 2000};
    hidden.hitByTools = true;
    hidden.nearInBounds = true;
    hidden.SetVisible(false);
    UpdateObjectHit(document, &shown, false, false);
    services.tools->currentTool = 5;
    DocWindow_AdjustCursor(document, {50, 50, 0}, false, false, false, false);
    EXPECT_TRUE(hidden.log.empty());  // never entered, so never left
    EXPECT_NE(document.GetObjectHit(), &hidden);
}

// The ring tool's cursors: its own, or its alternative form with the key of its ring code.
class RingTools : public TestTools {
public:
    int Resizing(Page&, const qk::PointTemplate3D<long>&) override { return 0; }
    int GetRingCode() override { return ringCode; }
    short GetOptionCursor() override { return 322; }
    short GetCurrentCursor() override { return 323; }
    int ringCode = 6;
};

// No modal window runs: cursors are set.
class NoModalLayout : public TestTextLayout {
public:
    bool IsRunningMocalCocoaWindow() override { return false; }
};

TEST_F(Hover, AViewOnlyDocumentShowsTheArrowAndStillUpdatesTheStatistics)
{
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<NoModalLayout>()};
    auto& lassoed = *Make<HoverObject>(*page);
    lassoed.bounds = {100, 200, 300, 600};
    lassoed.SetLassoed(true);
    page->LassoedOnly().Invalidate();
    services.tools->currentTool = 6;
    compat::SetThemeCursor(compat::ThemeCursor::OpenHand);
    document.SetViewOnly(true);
    DocWindow_AdjustCursor(document, {50, 40, 0}, false, false, false, false);
    EXPECT_EQ(compat::GetCursorState().name, "default");
    const DocScale& scale = *page->GetScale();
    const auto value = [](const char* path) { return MouseSelectionTrackingStatistics::SGetValueForPath(path); };
    EXPECT_DOUBLE_EQ(value("tracking.cursorX").AsDouble(), scale.CurToInternXCoord(50));
    EXPECT_DOUBLE_EQ(value("tracking.cursorY").AsDouble(), scale.CurToInternYCoord(40));
    EXPECT_DOUBLE_EQ(value("tracking.selectionWidth").AsDouble(), 400);
    EXPECT_EQ(value("tracking.cursorDeltaX").GetKind(), kZVVariantEmpty);
}

TEST_F(Hover, CursorsOfSelectedTableCellsTheRingToolTheCrossHairAndTheHotKeyPoint)
{
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<NoModalLayout>()};
    document.drawingPane = {0, 0, 600, 800};
    page->SetInternRect({0, 0, 16000, 12000});
    const auto shown = [this](bool shift, bool option, bool command) {
        DocWindow_AdjustCursor(document, {50, 50, 0}, shift, option, command, shift);
        return compat::GetCursorState().name;
    };

    auto tools = std::make_shared<RingTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    // A selected cell of a table under the selection tool: the hand (the copy hand with Option).
    TestTable& table = *Make<TestTable>(*page);
    table.bounds = {0, 0, 4000, 4000};
    table.nearInBounds = true;
    table.cellSelected = true;
    tools->currentTool = 6;
    EXPECT_EQ(shown(false, false, false), "grab");
    EXPECT_EQ(document.GetHotKeyObject(), nullptr);  // the cell, not the table, is what the mouse is over
    // A cell not selected: the table is the object under the mouse, and where it was is kept.
    table.cellSelected = false;
    shown(false, false, false);
    EXPECT_EQ(document.GetHotKeyObject(), &table);
    const DocScale& scale = *page->GetScale();
    EXPECT_EQ(document.GetHotKeyLastPoint().x, scale.CurToInternXCoord(50));
    EXPECT_EQ(document.GetHotKeyLastPoint().y, scale.CurToInternYCoord(50));
    table.SetDeleted(true);
    table.SetVisible(false);

    // The ring tool: Command (ring sizes) or Shift (the chairs, codes 9 and 10) picks the
    // alternative cursor.
    RingTools* ring = tools.get();
    ring->currentTool = 7;
    EXPECT_EQ(shown(false, false, false), "ew-resize");  // its own (323 here)
    EXPECT_EQ(shown(false, false, true), "ns-resize");  // the alternative (322 here)
    ring->ringCode = 9;
    EXPECT_EQ(shown(false, false, true), "ew-resize");
    EXPECT_EQ(shown(true, false, false), "ns-resize");

    // Over the cross-hair's centre (within the tolerance both ways) the arrow, whatever the tool.
    const int tolerance = ZvServices::Preferences()->GetPrefInteger("tolerance");
    document.SetShowXHair(true);
    document.SetXHairPoint(
        {scale.CurToInternXCoord(50 + tolerance - 1), scale.CurToInternYCoord(50 - tolerance + 1), 0});
    EXPECT_EQ(shown(false, false, false), "default");
    document.SetXHairPoint({scale.CurToInternXCoord(50 + tolerance), scale.CurToInternYCoord(50), 0});
    EXPECT_EQ(shown(false, false, false), "ew-resize");
}

TEST_F(Hover, OverATableCellTheCellsObjectIsHoveredInTheCellsUnits)
{
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<NoModalLayout>()};
    document.drawingPane = {0, 0, 600, 800};
    page->SetInternRect({0, 0, 16000, 12000});
    TestCells cells(document);
    Page& cell = cells.AddTable(*page);
    cell.SetInternRect({2000, 2000, 4000, 4000});  // pixels 100 to 200 at the page's scale
    cell.GetScale()->currentOrigin = cell.GetPagePosition();
    HoverObject& inCell = *Make<HoverObject>(cell);
    inCell.bounds = {0, 0, 2000, 2000};
    inCell.nearInBounds = true;
    inCell.hitByTools = true;
    HoverObject& under = *Make<HoverObject>(*page);  // on the main page below the cell
    under.bounds = {0, 0, 16000, 12000};
    under.nearInBounds = true;
    under.hitByTools = true;
    services.tools->currentTool = 5;

    DocWindow_AdjustCursor(document, {150, 120, 0}, false, false, false, false);
    EXPECT_EQ(document.GetObjectHit(), &inCell);
    EXPECT_TRUE(under.log.empty());
    EXPECT_DOUBLE_EQ(MouseSelectionTrackingStatistics::SGetValueForPath("tracking.cursorX").AsDouble(), 1000);
    EXPECT_DOUBLE_EQ(MouseSelectionTrackingStatistics::SGetValueForPath("tracking.cursorY").AsDouble(), 400);
    // Beside the cell, the main page's object.
    DocWindow_AdjustCursor(document, {250, 120, 0}, false, false, false, false);
    EXPECT_EQ(document.GetObjectHit(), &under);
    EXPECT_EQ(inCell.log, (std::vector<std::string>{"enter", "exit"}));
}

// The enumerated cursor as the platform shows it: its theme name, or its picture's hot spot.
std::pair<std::string, compat::Point> CursorOf(std::int16_t kind)
{
    SetEnumeratedCocoaCursor(kind);
    const compat::CursorState state = compat::GetCursorState();
    return {state.name, state.name == "image" ? state.hotSpot : compat::Point{}};
}

// The picture strip of the enumerated cursors comes from the staged data tree.
class HoverShown : public Hover {
protected:
    HoverShown()
    {
        compat::SetMainBundleFolderForTesting(std::filesystem::path(TOLVARINE_STAGED_DATA));
        document.drawingPane = {0, 0, 600, 800};
        page->SetInternRect({0, 0, 16000, 12000});
    }
    ~HoverShown() override { compat::SetMainBundleFolderForTesting(std::nullopt); }
    std::pair<std::string, compat::Point> Shown(bool shift = false)
    {
        DocWindow_AdjustCursor(document, {50, 50, 0}, shift, false, false, shift);
        const compat::CursorState state = compat::GetCursorState();
        return {state.name, state.name == "image" ? state.hotSpot : compat::Point{}};
    }
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<NoModalLayout>()};
};

class CurveTools : public RingTools {
public:
    int SplineHit(Page&, const qk::PointTemplate3D<double>&, bool, bool) override { return hit; }
    bool IsInExtendSplineMode() override { return extending; }
    int hit = 0;
    bool extending = false;
};

TEST_F(HoverShown, TheCurveToolsShowWhatOfACurveTheyWouldActOn)
{
    auto tools = std::make_shared<CurveTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    auto& curve = *Make<TestSpline>(*page);
    curve.bounds = {0, 0, 4000, 4000};
    struct Row {
        int hit;
        bool curveThere;
        std::int16_t cursor;
    };
    const Row rows[] = {{2, false, 129}, {4, false, 129}, {3, false, 128}, {5, false, 301}, {-1, true, 2},
                        {6, true, 2},    {0, false, 2},   {1, false, 2},   {0, true, 0},    {1, true, 0}};
    for (const std::int32_t tool : {8, 37}) {
        tools->currentTool = tool;
        for (const Row& r : rows) {
            tools->hit = r.hit;
            curve.nearInBounds = r.curveThere;
            page->ResetHitCache();  // the curve changed under the same point
            EXPECT_EQ(Shown(), CursorOf(r.cursor)) << "tool " << tool << " hit " << r.hit;
        }
    }
    // The curve under the mouse is hovered, except while a curve is being extended.
    curve.nearInBounds = true;
    curve.hitByTools = true;
    page->ResetHitCache();
    tools->hit = 3;
    Shown();
    EXPECT_EQ(document.GetObjectHit(), &curve);
    tools->extending = true;
    Shown();
    EXPECT_EQ(document.GetObjectHit(), nullptr);
}

// An arrow whose part under the point the test sets (-1: none of it).
class PartArrow : public TestArrow {
public:
    using TestArrow::TestArrow;
    int GetSubObjectHit(const Point&) const override { return part; }
    int part = -1;
};

TEST_F(HoverShown, AnArrowHoveredOffItsBodyGivesWayToAnArrowWhosePartIsThere)
{
    auto tools = std::make_shared<RingTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    auto& behind = *Make<PartArrow>(*page);
    auto& front = *Make<PartArrow>(*page);
    for (PartArrow* arrow : {&behind, &front}) {
        arrow->bounds = {0, 0, 4000, 4000};
        arrow->nearInBounds = true;
        arrow->hitByTools = true;
    }
    tools->currentTool = 1;
    behind.part = 0;  // its head lies under the mouse
    Shown();
    EXPECT_EQ(document.GetObjectHit(), &behind);
    // No arrow's part there: the arrow tools keep the front arrow, the delete tool too, others drop it.
    behind.part = -1;
    for (const auto& [tool, hovered] :
         {std::pair<std::int32_t, ZVObject*>{1, &front}, {40, &front}, {5, &front}, {4, nullptr}}) {
        tools->currentTool = tool;
        UpdateObjectHit(document, nullptr, false, false);
        Shown();
        EXPECT_EQ(document.GetObjectHit(), hovered) << "tool " << tool;
    }
}

// The template pane asks the templates for its cursor, with the template pane's Shift.
class PaneTemplates : public ZvTemplateService {
public:
    short TplCursor(Document&, const qk::PointTemplate3D<long>& p, bool shift) override
    {
        asked.push_back({p.y, shift});
        return 316;
    }
    bool HittingSplitter(Page&, const qk::PointTemplate3D<double>&) override { return false; }
    std::vector<std::pair<long, bool>> asked;
};

TEST_F(HoverShown, TheTemplatePaneAsksTheTemplatesAboveItsSplit)
{
    auto templates = std::make_shared<PaneTemplates>();
    ScopedService<ZvTemplateService> slot{ZvServices::Templates(), templates};
    auto tools = std::make_shared<RingTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    tools->currentTool = 6;
    port.rect = {0, 0, 600, 800};
    document.SetTemplatePaneHeight(60);
    EXPECT_EQ(Shown(true), CursorOf(316));
    EXPECT_EQ(templates->asked, (std::vector<std::pair<long, bool>>{{50, true}}));
    // Below the split, or when another document draws the pane, the page's own cursors.
    document.SetTemplatePaneHeight(40);
    EXPECT_NE(Shown(), CursorOf(316));
    document.SetTemplatePaneHeight(60);
    document.SetResponsibilityForDrawingEnvironment(false);
    EXPECT_NE(Shown(), CursorOf(316));
    EXPECT_EQ(templates->asked.size(), 1u);
    document.SetResponsibilityForDrawingEnvironment(true);
    document.SetTemplatePaneHeight(0);
}

TEST_F(Hover, TheTextToolWithAnElementSubtypeShowsThatElementsCursor)
{
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<NoModalLayout>()};
    document.drawingPane = {0, 0, 600, 800};
    page->SetInternRect({0, 0, 16000, 12000});
    auto tools = std::make_shared<RingTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    const auto shown = [this] {
        DocWindow_AdjustCursor(document, {50, 50, 0}, false, false, false, false);
        return compat::GetCursorState();
    };
    if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
        qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
    tools->currentTool = 11;
    tools->currentToolSubType = 8;  // oxygen: the element's own drawn cursor
    EXPECT_EQ(shown().name, "image");
    tools->currentToolSubType = 0;  // the plain text tool keeps the text cursor
    EXPECT_NE(shown().name, "image");
}

}  // namespace
