// Hover feedback and cursor choice: the handle cursors, the lassoed-object cursors, and the one
// hovered object that is entered and left.

#include "AppModelTestBed.h"
#include "RecordingPort.h"

#include "HoverCursor.h"
#include "TrackingStatistics.h"
#include "ZvPreferenceService.h"

#include "compatCursors.h"
#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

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
