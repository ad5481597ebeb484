/*
 * Checks the geometry that decides where a tool bar palette lands: first plain rectangle
 * arithmetic, then snapping of a dragged bar to screen edges, then the lists of docked palettes.
 * The snapping tests feed pointer positions to a layout and compare the edge, rectangle and grab
 * offset it hands back through reference arguments. The docking tests place rectangles in a frame
 * 800 high and 1000 wide, and the last ones go through a real palette to the free screen area and
 * the document windows. Rectangles are given as top, left, bottom, right, while points are given
 * horizontal first.
 */
#include "CwToolBar.h"

#include "AppGlobals.h"
#include "WindowUtilities.h"

#include "PaletteTestKit.h"

#include <gtest/gtest.h>

namespace {

using palettetest::R;
using palettetest::Sides;
using ShortRect = qk::RectTemplate<short>;
using ToolbarLayout::LayoutPoint;

TEST(PaletteRects, UnionOverlapAndEquality)
{
    // The rectangle runs from 10 to 20 down and from 10 to 30 across. An empty rectangle must
    // leave a union unchanged: counted as a spot at the origin, it would pull the top and left
    // sides from 10 to 0.
    const ShortRect a(10, 10, 20, 30);
    EXPECT_EQ(Sides(ShortRect() | a), Sides(a));
    EXPECT_EQ(Sides(a | ShortRect()), Sides(a));
    EXPECT_EQ(Sides(a | ShortRect(5, 25, 15, 40)), (std::vector<long>{5, 10, 20, 40}));
    const qk::RectTemplate<long> l(0, 0, 4, 4);
    EXPECT_EQ((qk::RectTemplate<long>() | l).right, 4);
    // Touching rectangles do not overlap; one shared pixel does.
    EXPECT_FALSE(a.Overlaps(ShortRect(20, 10, 30, 30)));
    EXPECT_FALSE(a.Overlaps(ShortRect(10, 30, 20, 40)));
    // Bottom and right sides are exclusive, so the last pixel of the first rectangle is row 19,
    // column 29, just where this one starts.
    EXPECT_TRUE(a.Overlaps(ShortRect(19, 29, 30, 40)));
    // The second argument is a tolerance for each side. Here the four sides differ by 1 and pass;
    // in the next check the top alone differs by 2, which is enough to fail.
    EXPECT_TRUE(a.IsEqual(ShortRect(11, 9, 21, 31), 1));
    EXPECT_FALSE(a.IsEqual(ShortRect(12, 10, 20, 30), 1));
}

// Snapping of a 300 by 40 bar (vertical 40 by 300) to the screens.
struct SnapCase {
    const char* what;
    std::vector<compat::Rect> screens;
    bool horizontal;
    int edge;
    LayoutPoint pointer;
    // Where the bar was grabbed, measured from its top left corner: pointer minus offset is the
    // corner of an unsnapped bar. The call may rewrite it, which is why the expected value
    // afterwards is listed as well.
    LayoutPoint offset;
    // -1 stands for no snap, 1 for the top, 2 for the right; later tests also get 4 for the left.
    int outEdge;
    compat::Rect rect;
    LayoutPoint offsetAfter;
};

TEST(SnapLayout, SnapsWithinFifteenPixelsInTheSearchOrder)
{
    const compat::Rect screen = R(0, 0, 800, 1000);
    // In the first case, pointer 25 less offset 10 puts the bar's top at 15, the largest distance
    // that still snaps, so the top becomes 0. In the tie, the bar's top is at 15 - 5 = 10 and the
    // pointer is 1000 - 990 = 10 from the right side. Right wins, the bar turns vertical, and the
    // offset (0, 5) swaps to (5, 0), so the bar's top is 15 - 0 = 15.
    const std::vector<SnapCase> cases = {
        {"15 from the top snaps", {screen}, true, -1, {500, 25}, {10, 10}, 1, R(0, 490, 40, 790), {10, 10}},
        {"16 from the top does not", {screen}, true, -1, {500, 26}, {10, 10}, -1, R(16, 490, 56, 790), {10, 10}},
        {"a pointer on the right border is inside",
         {screen},
         true,
         -1,
         {1000, 400},
         {10, 10},
         2,
         R(390, 960, 690, 1000),
         {10, 10}},
        {"a pointer beyond it is on no screen",
         {screen},
         true,
         -1,
         {1001, 400},
         {10, 10},
         -1,
         R(390, 991, 430, 1291),
         {10, 10}},
        {"right wins over top at equal distances",
         {screen},
         true,
         -1,
         {990, 15},
         {0, 5},
         2,
         R(15, 960, 315, 1000),
         {5, 0}},
        {"a screen narrower than the bar is no target at its top",
         {R(0, 0, 800, 200)},
         true,
         -1,
         {100, 5},
         {10, 10},
         -1,
         R(-5, 90, 35, 390),
         {10, 10}},
        {"no screens, no snap", {}, true, -1, {500, 5}, {10, 10}, -1, R(-5, 490, 35, 790), {10, 10}},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The layout takes both shapes of the bar, horizontal first, because a snap to a side edge
        // changes the orientation of the result.
        const auto layout = ToolbarLayout::SnapLayout::SCreate(c.screens, R(0, 0, 40, 300), R(0, 0, 300, 40));
        compat::Rect rect;
        LayoutPoint offset = c.offset;
        // Starts at a value no case expects, so a call that leaves the edge unwritten fails even
        // where -1 is the right answer.
        int outEdge = 99;
        layout->CalculateSnappedRect(c.horizontal, c.edge, c.pointer, rect, offset, outEdge);
        EXPECT_EQ(outEdge, c.outEdge);
        EXPECT_EQ(Sides(rect), Sides(c.rect));
        EXPECT_EQ(offset, c.offsetAfter);
    }
}

// The search order only shows when two distances are equal, so the screens here are made small
// enough for a tie. In the first one the pointer at 10 is 10 away from both 0 and 20.
TEST(SnapLayout, TiesGoToTheEarlierEdge)
{
    // Left and right of a 20-wide screen at equal distance: left.
    auto layout = ToolbarLayout::SnapLayout::SCreate({R(0, 0, 800, 20)}, R(0, 0, 40, 300), R(0, 0, 300, 10));
    compat::Rect rect;
    LayoutPoint offset{0, 0};
    int edge = 0;
    layout->CalculateSnappedRect(true, -1, {10, 400}, rect, offset, edge);
    EXPECT_EQ(edge, 4);
    // Top and bottom of a 50-high screen at equal distance: top.
    layout = ToolbarLayout::SnapLayout::SCreate({R(0, 0, 50, 1000)}, R(0, 0, 40, 300), R(0, 0, 300, 40));
    // The offset is cleared again because the call before may have changed it. With offset 0 the
    // bar, 40 high, covers 5 to 45 on a screen 50 high, which leaves 5 on either side.
    offset = {0, 0};
    layout->CalculateSnappedRect(true, -1, {500, 5}, rect, offset, edge);
    EXPECT_EQ(edge, 1);
}

TEST(SnapLayout, AVerticalBarSnappedToTheTopComesBackHorizontalWithItsOffsetSwappedAndClamped)
{
    const auto layout = ToolbarLayout::SnapLayout::SCreate({R(0, 0, 800, 1000)}, R(0, 0, 40, 300), R(0, 0, 300, 60));
    compat::Rect rect;
    LayoutPoint offset{50, 100};
    int edge = 0;
    layout->CalculateSnappedRect(false, 4, {500, 5}, rect, offset, edge);
    EXPECT_EQ(edge, 1);
    EXPECT_EQ(offset, (LayoutPoint{100, 40}));  // (100, 50) with v kept within the height 40
    // The left side comes from the new offset, not the old one: 500 - 100 = 400. With the old
    // horizontal offset of 50 the bar would start at 450.
    EXPECT_EQ(Sides(rect), Sides(R(0, 400, 40, 700)));
}

class PaletteDocking : public palettetest::PaletteTest { };

TEST_F(PaletteDocking, DockingSideByShapeAndDistance)
{
    using DRL = DockRectList;
    // Shape comes before distance. The first rectangle is only 100 from the left but 380 from the
    // bottom, and still goes to the bottom because it is wide. For the square ones the nearest
    // side counts: the fourth is 10 from the top and 50 from the right.
    const std::vector<std::pair<ShortRect, DRL::DockPosition>> cases = {
        {ShortRect(380, 100, 420, 400), DRL::kBottom},  // wide, equally far from top and bottom
        {ShortRect(100, 480, 400, 520), DRL::kRight},  // tall, equally far from left and right
        {ShortRect(100, 900, 150, 950), DRL::kRight},  // square, nearest the right
        {ShortRect(10, 900, 60, 950), DRL::kTop},  // square, nearer the top
        {ShortRect(300, 10, 350, 60), DRL::kLeft},  // square, nearest the left
    };
    for (const auto& [rect, side] : cases)
        EXPECT_EQ(DRL::GetDockingSide(rect, nullptr, nullptr), side) << Sides(rect)[0] << "," << Sides(rect)[1];
}

TEST_F(PaletteDocking, PalettesTouchTheBorderInUnbrokenColumns)
{
    DockRectList list;
    const ShortRect frame(0, 0, 800, 1000);
    // An empty side counts as touching, and pushing an empty list reports false.
    EXPECT_TRUE(list.DockedRectsTouchBorder(DockRectList::kLeft, frame));
    EXPECT_FALSE(list.PushDockedRectsToFrame(frame));
    list.Add(ShortRect(0, 0, 300, 40), nullptr, DockRectList::kLeft);
    list.Add(ShortRect(0, 40, 300, 80), nullptr, DockRectList::kLeft);  // touching
    list.Add(ShortRect(0, 79, 300, 120), nullptr, DockRectList::kLeft);  // on the last pixel of the one before
    EXPECT_TRUE(list.DockedRectsTouchBorder(DockRectList::kLeft, frame));
    // The column before ends at 120, exclusive, so pixel 120 is covered by nothing. One such gap
    // is enough to break the chain to the border, while touching or overlapping by a pixel is not.
    list.Add(ShortRect(0, 121, 300, 160), nullptr, DockRectList::kLeft);  // a pixel left free
    EXPECT_FALSE(list.DockedRectsTouchBorder(DockRectList::kLeft, frame));
    DockRectList bottom;
    bottom.Add(ShortRect(760, 0, 800, 300), nullptr, DockRectList::kBottom);
    bottom.Add(ShortRect(720, 0, 760, 300), nullptr, DockRectList::kBottom);
    EXPECT_TRUE(bottom.DockedRectsTouchBorder(DockRectList::kBottom, frame));
    // The frame of a side is the union of its rectangles: 720 to 760 and 760 to 800 join into 720
    // to 800. A side without palettes gives a zero rectangle.
    EXPECT_EQ(Sides(bottom.GetFrame(DockRectList::kBottom)), (std::vector<long>{720, 0, 800, 300}));
    EXPECT_EQ(Sides(bottom.GetFrame(DockRectList::kTop)), (std::vector<long>{0, 0, 0, 0}));
}

TEST_F(PaletteDocking, FindPlaceBesideOrBelowADockedPalette)
{
    CwToolBar moving(palettetest::WideModel());
    const ShortRect frame(0, 0, 800, 1000);
    struct Case {
        const char* what;
        ShortRect docked;
        ShortRect rect;
        std::vector<long> placed;
    };
    // The moving rectangle is 40 wide, so half is 20. In the first case it overlaps the docked one
    // from 30 to 40, which is 10, and moves beside it to left 40. In the second the overlap is 30,
    // so it goes below, to top 300. In the third, below would mean 700 to 900 in a frame 800 high,
    // so it goes beside although the overlap is again 30.
    const std::vector<Case> cases = {
        {"overlapping by less than half its width: beside",
         ShortRect(0, 0, 300, 40),
         ShortRect(100, 30, 300, 70),
         {100, 40, 300, 80}},
        {"by half or more: below", ShortRect(0, 0, 300, 40), ShortRect(100, 10, 300, 50), {300, 0, 500, 40}},
        {"running off the bottom: beside in any case",
         ShortRect(0, 0, 700, 40),
         ShortRect(100, 10, 300, 50),
         {100, 40, 300, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DockRectList list;
        list.Add(c.docked, nullptr, DockRectList::kLeft);
        // A copy, since the search moves the rectangle in place.
        ShortRect rect = c.rect;
        EXPECT_EQ(list.FindPlace(DockRectList::kDockMode1, rect, frame, false, &moving, nullptr, nullptr),
                  DockRectList::kLeft);
        EXPECT_EQ(Sides(rect), c.placed);
    }
}

TEST_F(PaletteDocking, FindPlaceStopsBetweenPalettesOnOppositeSides)
{
    // Every place of a 40-wide rectangle in a 100-wide frame overlaps the left or the right one,
    // which push it back and forth; the search stops and keeps the place reached.
    CwToolBar left(palettetest::WideModel()), right(palettetest::WideModel());
    // The sides are set on the palettes first, because the Add calls below name none.
    left.SetDockingSide(DockRectList::kLeft);
    right.SetDockingSide(DockRectList::kRight);
    DockRectList list;
    list.Add(ShortRect(0, 0, 100, 50), &left);
    list.Add(ShortRect(0, 50, 100, 100), &right);
    ShortRect rect(0, 30, 100, 70);
    list.FindPlace(DockRectList::kDockMode1, rect, ShortRect(0, 0, 100, 100), false, nullptr, nullptr, nullptr);
    // Only the width is checked. A left side below 50 overlaps the left palette and one above 10
    // the right palette, so no place is free, and the test does not fix where the search ends.
    EXPECT_EQ(rect.right - rect.left, 40);
}

TEST_F(PaletteDocking, AModelPaletteFloatsFarFromTheEdgesAndDocksInTheBand)
{
    auto model = palettetest::WideModel();
    CwToolBar palette(model);
    compat::Rect rect;
    LayoutPoint offset{10, 10};
    int edge = 0;
    palette.CalculateSnappedRect(true, -1, {500, 400}, rect, offset, edge);
    EXPECT_EQ(edge, -1);
    EXPECT_TRUE(palette.IsFloating());
    EXPECT_EQ(Sides(rect), Sides(R(390, 490, 430, 790)));  // the default, horizontal orientation

    // Reset before each call, since a snap that turns the bar also swaps the offset.
    offset = {10, 10};
    palette.CalculateSnappedRect(true, -1, {500, 12}, rect, offset, edge);
    EXPECT_EQ(edge, 1);  // the top edge
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.Width(), 300);
    EXPECT_TRUE(palette.IsFloating());  // the drag is still under way from a floating place

    offset = {10, 10};
    palette.CalculateSnappedRect(true, -1, {-5, 400}, rect, offset, edge);
    EXPECT_EQ(edge, 4);  // the left edge, vertical
    EXPECT_EQ(rect.Width(), 40);
    EXPECT_EQ(rect.left, 0);

    // Calculating a snapped place changes neither the docking side nor the model; completing the
    // drag does. It takes the edge and rectangle worked out above and passes side and orientation
    // on to the model.
    palette.HandleDragComplete(4, rect);
    EXPECT_EQ(palette.GetDockingSide(), DockRectList::kLeft);
    EXPECT_EQ(model->GetDockPosition(), 4);
    EXPECT_EQ(model->GetOrientation(), ToolbarLayout::kVertical);
    EXPECT_GT(model->accepts, 0);
    EXPECT_EQ(model->lastDepth, 2147483647);
}

TEST_F(PaletteDocking, DockedPalettesNarrowTheFreeScreenArea)
{
    auto model = palettetest::WideModel();
    CwToolBar palette(model);
    model->showing = true;
    palette.SetIsFloating(false);
    palette.SetDockingSide(DockRectList::kTop);
    model->SetLocation({0, 0}, false);
    // The palette lies at the top and is 40 high, so the free area starts at 40. It stops counting
    // when it is passed as the palette to leave out, as below, or when its model is not showing.
    EXPECT_EQ(Sides(Screen_GetRectWithinDockedToolBars()), (std::vector<long>{40, 0, 800, 1000}));
    EXPECT_EQ(Sides(Screen_GetRectWithinDockedToolBars(nullptr, nullptr, false, &palette)),
              (std::vector<long>{0, 0, 800, 1000}));
    model->showing = false;
    EXPECT_EQ(Sides(Screen_GetRectWithinDockedToolBars()), (std::vector<long>{0, 0, 800, 1000}));
}

// Document windows are keys here; their windows are real.
class DocumentWindows : public ZvViewService {
public:
    // The lookup throws for a document that was not entered in the map, so a test must fill the
    // map before the palette asks for windows.
    compat::Window* DocumentWindow(Document& document) override { return windows.at(&document); }
    void SSetupDocumentsMaxZoomSize(Document& document) override { zoomed.push_back(&document); }
    qk::RectTemplate<short> SCalculateDocumentWindowsStandardRectangle(Document&) override
    {
        return ShortRect(60, 50, 400, 600);
    }
    void SMoveDocumentWindowToLocation(Document& document, std::int16_t h, std::int16_t v) override
    {
        windows.at(&document)->Move(h, v);
    }
    void SetMySize(Document& document, long width, long height) override
    {
        windows.at(&document)->Size(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
    }
    std::map<Document*, compat::Window*> windows;
    // The documents whose windows were about to be moved, in call order; this tells which ones the
    // palette picked.
    std::vector<Document*> zoomed;
};

TEST_F(PaletteDocking, OnlyDocumentWindowsThatOverlapThePaletteMove)
{
    auto documents = std::make_shared<DocumentWindows>();
    porttest::Scoped<ZvViewService> scoped(ZvServices::View(), documents);
    Document* touching = porttest::DocumentKey(1);
    Document* overlapping = porttest::DocumentKey(2);
    // Its top is at 40, exactly where the palette's rectangle ends, so the two share no pixel. The
    // other window starts at 30 and overlaps by 10 rows.
    documents->windows[touching] = compat::CreateNewWindow(compat::WindowClass::Plain, 0, R(40, 0, 300, 400));
    documents->windows[overlapping] = compat::CreateNewWindow(compat::WindowClass::Plain, 0, R(30, 500, 300, 900));
    gDocumentList = {touching, overlapping};
    CwToolBar palette(palettetest::WideModel());
    palette.AdjustDocumentWindowsToAvoidRect(ShortRect(0, 0, 40, 1000));
    // The document list is global and holds keys that are no real documents, so it must be emptied
    // before other code walks it.
    gDocumentList.clear();
    EXPECT_EQ(documents->zoomed, std::vector<Document*>{overlapping});
    EXPECT_EQ(Sides(documents->windows[touching]->Bounds(compat::WindowRegion::Content)), Sides(R(40, 0, 300, 400)));
    EXPECT_EQ(Sides(documents->windows[overlapping]->Bounds(compat::WindowRegion::Content)),
              Sides(R(60, 50, 400, 600)));
}

}  // namespace
