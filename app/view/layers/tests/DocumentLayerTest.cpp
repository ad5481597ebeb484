// The document layer: its page drawn through layer ports against the same page drawn on a plain
// port, the page bounds and layout, the primitive list layers, the highlight routing of the
// track-and-highlight port, the drag tracking passes and the drop target's copy-or-move choice.

#include "LayerTestKit.h"

#include "CALayerViewPort.h"
#include "ModelServices.h"
#include "ViewServices.h"
#include "ZVDocumentLayer.h"
#include "ZVPrimitiveListLayer.h"

#include "CwPortMacCarbon.h"
#include "DocScale.h"
#include "Document.h"
#include "GraphicPrimitive.h"

#include "compatHeadless.h"
#include "compatLayer.h"
#include "compatPlatform.h"
#include "compatQuartz.h"
#include "compatQuickDraw.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace testbed;
using layertest::OwnedPortDocument;

// Parent whose rectangle a test can change between calls, and which counts how often the layer
// reports a new content size.
class LayerFixedParent : public DocumentLayerDelegate {
public:
    qk::RectTemplate<long> ParentRect() override { return parent; }
    void UpdateContentSize(ZVDocumentLayer*) override { ++contentSizeUpdates; }
    qk::RectTemplate<long> parent{0, 0, 100, 200};
    int contentSizeUpdates = 0;
};

// Prints top, left, bottom, right, so one string comparison checks all four sides and a failure
// shows the whole rectangle.
std::string Text(const qk::RectTemplate<long>& r)
{
    return std::to_string(r.top) + " " + std::to_string(r.left) + " " + std::to_string(r.bottom) + " " +
        std::to_string(r.right);
}

// Reads one 32-bit pixel, with y counted down from the top row. The flush makes pending cairo
// drawing reach memory first, and rows are stepped by the stride in bytes, which may exceed the
// width times 4. The caller must keep x and y inside the surface.
std::uint32_t PixelFromTop(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Largest difference over the four 8-bit channels. For 0x00FF0100 and 0x00FE0300 the channels
// differ by 0, 1, 2 and 0, so the result is 2; subtracting the whole pixels would mix the
// channels.
int ChannelDifference(std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// Gives each test a one-page document and a framed layer that do not know each other yet. A test
// first arranges the page or the parent as it needs and then attaches the document itself.
class DocumentLayerTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    DocumentLayerTest()
    {
        compat::UseHeadlessBackend();
        // Install returns the service it replaces. Both old services are kept and go back in the
        // destructor, so other tests in the process find them unchanged.
        m_previousModel = ZvServices::Model().Install(nullptr);
        InstallModelServices();
        m_previousText = ZvServices::TextLayout().Install(nullptr);
        InstallTextLayoutServices();
        // A page of 200 by 100 pixels at 100 %.
        document.Settings()[kDocSetting_Width] = ZVVariant(kWidth * kScreenScale);
        document.Settings()[kDocSetting_Height] = ZVVariant(kHeight * kScreenScale);
        document.Settings()[kDocSetting_WidthPages] = ZVVariant(1.0);
        document.Settings()[kDocSetting_HeightPages] = ZVVariant(1.0);
        layer->SetDocumentLayerDelegate(&parent);
        layer->SetFrame(compat::CGRectMake(0, 0, kWidth, kHeight));
    }
    ~DocumentLayerTest() override
    {
        // The layer is released before the services are swapped back, and before the document and
        // the parent it points to are destroyed.
        layer.reset();
        ZvServices::TextLayout().Install(m_previousText);
        ZvServices::Model().Install(m_previousModel);
    }

    // Takes document units, not pixels.
    ZVAtom* AtomAt(double x, double y) { return page.MakeZVAtom(ZVObject::Point(x, y, 0), nullptr, -1); }

    TestServices services;
    OwnedPortDocument document;
    Page& page = document.NewPage();
    LayerFixedParent parent;
    std::shared_ptr<ZVDocumentLayer> layer = std::make_shared<ZVDocumentLayer>();

private:
    decltype(ZvServices::Model().Install(nullptr)) m_previousModel;
    decltype(ZvServices::TextLayout().Install(nullptr)) m_previousText;
};

TEST_F(DocumentLayerTest, PageLayerDrawsWhatAPlainPortDrawsOfTheSamePage)
{
    // Two bonds, one single and one double, give both drawings something to compare.
    page.MakeZVBond(AtomAt(400, 1000), AtomAt(3600, 1000), 1, 1, -1, -1, -1);
    page.MakeZVBond(AtomAt(3600, 1000), AtomAt(2000, 1800), 2, 1, -1, -1, -1);
    layer->SetZVDocument(&document);
    // Rendering also does the layout: the page layer checked below exists because of this call.
    compat::CGContextRef composite = compat::CALayer::RenderToBitmap(*layer);
    ASSERT_NE(composite, nullptr);

    ASSERT_NE(layer->PageLayer(), nullptr);
    EXPECT_EQ(layer->PageLayer()->Frame().size.width, kWidth);

    // The same page on a plain port over a white offscreen world.
    compat::CGrafPtr world = compat::NewGWorld(compat::Rect{0, 0, kHeight, kWidth});
    {
        std::unique_ptr<CwPortMacCarbon> port(CwPortMacCarbon::SCreate(world));
        compat::CGContextRef context = nullptr;
        compat::QDBeginCGContext(world, &context);
        // Turns the y-up context into one with y running down from the top. A point at y 10 lands
        // at 100 - 10 = 90 above the bottom edge. The translation has to precede the scaling, or
        // the shift would go the other way.
        compat::CGContextTranslateCTM(context, 0, kHeight);
        compat::CGContextScaleCTM(context, 1, -1);
        port->SetQuartzContext(context);
        compat::CGContextRelease(context);
        const qk::RectTemplate<double> clip = page.GetPageInternRectInOwnCoords();
        ASSERT_EQ(page.DrawAllObjects(port.get(), nullptr, &clip, nullptr), 0);
    }
    cairo_surface_t* plain = compat::GetGWorldSurface(world);
    cairo_surface_t* layered = compat::CGContextGetSurface(composite);
    int inked = 0, differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t a = PixelFromTop(plain, x, y), b = PixelFromTop(layered, x, y);
            // Anything but opaque white counts as ink.
            if (a != 0xFFFFFFFFu)
                ++inked;
            // A channel may be off by 2; a difference of 3 makes the pixel count.
            if (ChannelDifference(a, b) > 2)
                ++differing;
        }
    // Without this check two blank pictures would pass as equal.
    EXPECT_GT(inked, 100) << "the bonds are drawn";
    EXPECT_EQ(differing, 0);
    compat::CGContextRelease(composite);
    compat::DisposeGWorld(world);
}

TEST_F(DocumentLayerTest, PageBoundsCentreOnThePageAndNeverShrinkBelowTheParent)
{
    layer->SetZVDocument(&document);
    EXPECT_EQ(Text(layer->PageBounds()), "0 0 100 200");
    // The parent is now 300 high and 260 wide, larger than the page both ways. The bounds grow
    // around the page's centre: top 50 - 150 = -100, left 100 - 130 = -30, bottom 50 + 150 = 200,
    // right 100 + 130 = 230.
    parent.parent = {0, 0, 300, 260};
    // Centre (100, 50); half-width 130, half-height 150.
    EXPECT_EQ(Text(layer->PageBounds()), "-100 -30 200 230");

    // An infinite page follows the drawing; an empty drawing falls back to the page size.
    parent.parent = {0, 0, 10, 10};
    layer->SetHasInfinitePageSize(true);
    EXPECT_EQ(Text(layer->PageBounds()), "0 0 100 200");
    AtomAt(1000, 1000);
    AtomAt(1400, 1200);
    const qk::RectTemplate<long> drawing = layer->PageBounds();
    EXPECT_LT(drawing.right - drawing.left, kWidth);
    EXPECT_GE(drawing.right - drawing.left, 10);
}

TEST_F(DocumentLayerTest, LayoutWaitsForLiveRedrawAndSyncPageSizeTellsOnlyChanges)
{
    layer->SetZVDocument(&document);
    // With live redraw off, a layout pass makes no page layer.
    layer->SetLiveRedraw(false);
    layer->LayoutIfNeeded();
    EXPECT_EQ(layer->PageLayer(), nullptr);
    layer->SetLiveRedraw(true);
    // Layout is requested again, so that the second pass has work to do after the first one held
    // back.
    layer->SetNeedsLayout();
    layer->LayoutIfNeeded();
    ASSERT_NE(layer->PageLayer(), nullptr);
    EXPECT_EQ(layer->PageLayer()->Name(), "Page Layer");
    EXPECT_EQ(layer->HighlightLayer()->ZPosition(), 2);
    EXPECT_TRUE(layer->HighlightLayer()->UseFlippedDrawing());
    EXPECT_NE(dynamic_cast<CALayerViewPort*>(document.GetPort()), nullptr) << "the document draws through the layer";

    // Nothing has changed since the document was attached, so the parent is not told.
    EXPECT_FALSE(layer->SyncPageSize());
    EXPECT_EQ(parent.contentSizeUpdates, 0);
    // Doubling the pages across changes the page size, which the next sync reports to the parent
    // once.
    document.Settings()[kDocSetting_WidthPages] = ZVVariant(2.0);
    EXPECT_TRUE(layer->SyncPageSize());
    EXPECT_EQ(parent.contentSizeUpdates, 1);
}

TEST_F(DocumentLayerTest, CrossHairGoesToTheGridLayerAndNeverIntoThePage)
{
    // The setting is made before the document is attached, and the layer then shows its grid
    // without being asked to.
    document.SetShowXHair(true);
    layer->SetZVDocument(&document);
    EXPECT_TRUE(layer->ShowGrid());
    compat::CGContextRef composite = compat::CALayer::RenderToBitmap(*layer);
    ASSERT_NE(layer->GridLayer(), nullptr);
    ASSERT_NE(layer->GridLayer()->Primitives(), nullptr);
    // Level 0 of the grid layer holds the cross hair.
    EXPECT_EQ(layer->GridLayer()->Primitives()->count(0), 1u);
    EXPECT_TRUE(document.ShowXHair()) << "the setting is back after the page pass";
    compat::CGContextRelease(composite);

    layer->SetShowGrid(false);
    // Null, not merely empty: clearing a map that holds something deletes it.
    EXPECT_EQ(layer->GridLayer()->Primitives(), nullptr);
}

// One stroked rectangle, despite the name. The tests use it as a list that is not empty and do not
// look at its shape.
std::vector<GraphicPrimitive> OneLine()
{
    return {GraphicPrimitive(GraphicPrimitive::Rect{0, 0, 200, 200}, GraphicPrimitive::kStroke, 1,
                             GraphicPrimitive::kRectangle, 0)};
}

TEST(PrimitiveListLayer, RedrawsOnlyWhenALevelReallyChanges)
{
    ZVPrimitiveListLayer layer;
    const std::vector<GraphicPrimitive> empty;
    const std::vector<GraphicPrimitive> line = OneLine();
    // Counts are compared with this start value, so requests made during construction do not
    // matter.
    const int start = layer.DisplayRequests();

    layer.ClearPrimitives();  // no map yet
    layer.SetPrimitives(&empty, 1);
    layer.SetPrimitives(nullptr, 2);
    EXPECT_EQ(layer.DisplayRequests(), start);
    ASSERT_NE(layer.Primitives(), nullptr) << "the map exists from the first call";

    layer.ClearPrimitives();  // an empty map stays
    EXPECT_NE(layer.Primitives(), nullptr);
    EXPECT_EQ(layer.DisplayRequests(), start);

    layer.SetPrimitives(&line, 1);
    EXPECT_EQ(layer.DisplayRequests(), start + 1);
    // Going from one primitive to none is a change and redraws. The level is removed from the map,
    // not kept with an empty list.
    layer.SetPrimitives(&empty, 1);
    EXPECT_EQ(layer.DisplayRequests(), start + 2);
    EXPECT_EQ(layer.Primitives()->count(1), 0u);

    // Setting level 3 is the third request and clearing it the fourth.
    layer.SetPrimitives(&line, 3);
    layer.ClearPrimitives();
    EXPECT_EQ(layer.Primitives(), nullptr);
    EXPECT_EQ(layer.DisplayRequests(), start + 4);

    layer.SetScale(20);
    const int afterScale = layer.DisplayRequests();
    layer.SetScale(20);
    EXPECT_EQ(layer.DisplayRequests(), afterScale);
    // The first NaN is stored, and the second still differs from it, so both calls request a
    // redraw.
    layer.SetScale(std::nan(""));
    layer.SetScale(std::nan(""));
    EXPECT_EQ(layer.DisplayRequests(), afterScale + 2) << "a NaN always counts as a change";
}

// Follows highlights through the port into its collection and the highlight layer, then checks
// which invalidations reach the layer and how many rows an erase covers.
TEST(LayerPorts, ObliteratingHighlightsReplaceTheCollectionAndEraseIsOneRowTaller)
{
    compat::UseHeadlessBackend();
    TestServices services;
    auto layer = std::make_shared<compat::CALayer>();
    layer->SetFrame(compat::CGRectMake(0, 0, 40, 30));
    ZVPrimitiveListLayer highlight;
    CATrackAndHighlightPort port(layer, nullptr, false, &highlight);
    const std::vector<GraphicPrimitive> line = OneLine();
    CwPortBase::LongRect clip{};

    // The collection goes from one list to one to two and stays at two: the ordinary list is
    // collected, the first obliterating list replaces it, the second is appended, and a later
    // ordinary list is left out.
    port.ClipAndHighlightPrimitives(line, clip, false);
    EXPECT_EQ(port.CollectedPrimitives().size(), 1u);
    port.ClipAndHighlightPrimitives(line, clip, true);
    port.ClipAndHighlightPrimitives(line, clip, true);
    EXPECT_EQ(port.CollectedPrimitives().size(), 2u) << "the first obliterating list empties the collection";
    port.ClipAndHighlightPrimitives(line, clip, false);
    EXPECT_EQ(port.CollectedPrimitives().size(), 2u);
    EXPECT_EQ(highlight.Primitives()->count(1), 1u) << "later ordinary highlights still reach level 1";
    // Obliterating lists go to a level of their own, so the ordinary ones on level 1 do not
    // overwrite them.
    EXPECT_EQ(highlight.Primitives()->count(2), 1u);

    // Invalidations pass only when asked for.
    const int before = layer->DisplayRequests();
    // This port was made with its third argument false, so the layer hears nothing; the port below
    // is made with true.
    port.InvalRect({0, 0, 5, 5});
    EXPECT_EQ(layer->DisplayRequests(), before);
    CATrackAndHighlightPort passing(layer, nullptr, true, &highlight);
    // The order is top 2, left 3, bottom 6, right 9. The dirty height is 6 - 2 + 1 = 5, while the
    // width has no extra column: 9 - 3 = 6.
    passing.InvalidateRects({{2, 3, 6, 9}});
    EXPECT_DOUBLE_EQ(layer->DirtyRect().size.height, 5) << "bottom - top + 1";
    EXPECT_DOUBLE_EQ(layer->DirtyRect().size.width, 6);

    // Erasing without a context does nothing; with one it clears bottom - top + 1 rows.
    port.EraseRect({0, 0, 4, 4});
    compat::CGContextRef context = compat::CGBitmapContextCreate(10, 10);
    // A solid red ground makes every cleared pixel stand out.
    compat::CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    compat::CGContextFillRect(context, compat::CGRectMake(0, 0, 10, 10));
    {
        CALayerViewPort drawing(layer, true, context);
        drawing.EraseRect({2, 0, 4, 10});  // y 2 to 4 of the y-up bitmap: three rows
    }
    cairo_surface_t* surface = compat::CGContextGetSurface(context);
    // The bitmap has 10 rows and y runs up, so row y is 10 - 1 - y from the top. Rows 1 and 5,
    // just outside the erased band, must still be red, and its edges 2 and 4 must be fully
    // transparent.
    EXPECT_EQ(PixelFromTop(surface, 5, 10 - 1 - 1), 0xFFFF0000u);
    EXPECT_EQ(PixelFromTop(surface, 5, 10 - 1 - 2), 0u);
    EXPECT_EQ(PixelFromTop(surface, 5, 10 - 1 - 4), 0u);
    EXPECT_EQ(PixelFromTop(surface, 5, 10 - 1 - 5), 0xFFFF0000u);
    compat::CGContextRelease(context);

    // No document layer above: no drag tracker, and overlays go nowhere.
    EXPECT_EQ(port.GetDragTracker(nullptr, {}, false, 0, true), nullptr);
    port.SetOverlayPrimitives(line, 7);
}

TEST_F(DocumentLayerTest, LocalDragsMoveUnlessOptionIsHeldAndReadOnlyDocumentsOfferNothing)
{
    layer->SetZVDocument(&document);
    layer->LayoutIfNeeded();
    ASSERT_NE(layer->PageLayer(), nullptr);
    // One case each: where the drag comes from, the modifier keys held, and the operations that
    // must be offered.
    struct Row {
        bool local;
        std::uint32_t flags;
        std::uint32_t expected;
    };
    const Row rows[] = {
        {true, 0, ZVDocumentLayer::kDragOperationMove},
        {true, kLayerOptionKey, ZVDocumentLayer::kDragOperationMove | ZVDocumentLayer::kDragOperationCopy},
        {false, 0, ZVDocumentLayer::kDragOperationMove | ZVDocumentLayer::kDragOperationCopy},
    };
    for (const Row& row : rows) {
        ZVDocumentLayer::DragInfo info;
        info.modifierFlags = row.flags;
        // A local drag offers a copy only while Option is held; a drag from elsewhere offers both
        // without any key.
        EXPECT_EQ(layer->SyncCopyMoveDragForSender(info, row.local), row.expected) << row.local << " " << row.flags;
    }
    EXPECT_EQ(layer->DragOperationToModifierKeys(ZVDocumentLayer::kDragOperationCopy, 0), kLayerCommandKey);
    // 17 is 16 + 1: inside the program one more operation is offered than to other programs, which
    // get just 1.
    EXPECT_EQ(layer->DraggingSourceOperationMaskForLocal(true), 17u);
    EXPECT_EQ(layer->DraggingSourceOperationMaskForLocal(false), 1u);
    // Has to come after the checks above, which need a document that can be edited.
    document.SetViewOnly(true);
    EXPECT_EQ(layer->DraggingSourceOperationMaskForLocal(true), 0u);

    // A local drop without a tracker fails and changes nothing.
    EXPECT_FALSE(layer->PerformDragOperation({}, {10, 10}, true, {5, 5}));
    // Folders and paths that are gone are skipped: nothing is dropped.
    ZVDocumentLayer::DragInfo files;
    // The temporary directory exists but is a folder, and the other path does not exist, so
    // neither reason for skipping hides the other.
    files.AddFilenames({std::filesystem::temp_directory_path().string(), "/nonexistent/dropped.mol"});
    EXPECT_FALSE(layer->PerformDragOperation(files, {10, 10}, false, {5, 5}));
    // A null rectangle means that the page has no objects: neither failed drop left anything
    // behind.
    EXPECT_EQ(page.AllObjects().GetObjectsRect().IsNull(1e-10), true);
}

TEST(LayerModifiers, SystemFlagsBecomeTheClassicModifierBits)
{
    // The classic bits are 0x0100 for Command and 0x0200 for Shift, together 0x0300. Below, Option
    // 0x0800 and Control 0x1000 give 0x1800.
    EXPECT_EQ(LayerFlagsToClassicModifiers(kLayerCommandKey | kLayerShiftKey), 0x0300u);
    EXPECT_EQ(LayerFlagsToClassicModifiers(kLayerOptionKey | kLayerControlKey), 0x1800u);
    EXPECT_EQ(LayerFlagsToClassicModifiers(0), 0u);
}

}  // namespace

namespace {

using namespace testbed;

// Walks one drag from its first move to its end. Mouse and modifier calls only set flags on the
// tracker and mark layers; the next rendering acts on those flags and clears them. The checks
// therefore depend on the exact order of events and renderings.
TEST_F(DocumentLayerTest, DragPassesRedrawThePageOnceThenOnlyTheTrackLayer)
{
    ZVAtom* atom = AtomAt(1000, 1000);
    page.MakeZVBond(atom, AtomAt(2000, 1000), 1, 1, -1, -1, -1);
    layer->SetZVDocument(&document);
    // A first rendering creates the layers and settles their first drawing, so the counts taken
    // next cover the drag alone.
    compat::CGContextRelease(compat::CALayer::RenderToBitmap(*layer));
    const int pageDraws = layer->PageLayer()->DisplayRequests();

    const bool handOff = layer->HandleMouseDraggedToPoint({10, 10}, {5, 5}, 0);
    EXPECT_FALSE(handOff);
    ASSERT_NE(layer->Tracker(), nullptr) << "a drag on the page gets a tracker";
    EXPECT_TRUE(layer->Tracker()->redrawPage);
    EXPECT_GT(layer->PageLayer()->DisplayRequests(), pageDraws);
    // This pass draws the page once for the drag, clears the redraw flag and leaves the tracker
    // prepared.
    compat::CGContextRelease(compat::CALayer::RenderToBitmap(*layer));
    EXPECT_FALSE(layer->Tracker()->redrawPage);
    EXPECT_TRUE(layer->Tracker()->prepared);

    const int afterFirst = layer->PageLayer()->DisplayRequests();
    const int trackBefore = layer->TrackLayer()->DisplayRequests();
    // From the second move on the page's request count stays put and just the track layer is
    // marked.
    layer->HandleMouseDraggedToPoint({20, 14}, {5, 5}, 0);
    EXPECT_EQ(layer->PageLayer()->DisplayRequests(), afterFirst);
    EXPECT_GT(layer->TrackLayer()->DisplayRequests(), trackBefore);

    // A modifier change marks only the track layer and reaches the tracker on its pass.
    layer->HandleModifiersChange(kLayerShiftKey);
    EXPECT_TRUE(layer->Tracker()->modifiersChanged);
    EXPECT_EQ(layer->PageLayer()->DisplayRequests(), afterFirst);
    compat::CGContextRelease(compat::CALayer::RenderToBitmap(*layer));
    ASSERT_NE(layer->Tracker(), nullptr);
    EXPECT_FALSE(layer->Tracker()->modifiersChanged);

    // The release completes the drag; its end runs after the drawing pass that shows it.
    layer->HandleMouseDragCompletedToPoint({20, 14}, {5, 5}, kLayerShiftKey);
    ASSERT_NE(layer->Tracker(), nullptr);
    EXPECT_TRUE(layer->Tracker()->completed);
    compat::CGContextRelease(compat::CALayer::RenderToBitmap(*layer));
    // Advancing the headless clock lets the postponed end of the drag run. Without it the finish
    // would still be pending at the next check.
    compat::GetHeadless().Advance(0.01);
    EXPECT_FALSE(layer->IsFinishPending());
    // One more rendering is needed: the tracker outlives the end of the drag and is dropped by
    // this page pass.
    compat::CGContextRelease(compat::CALayer::RenderToBitmap(*layer));
    EXPECT_EQ(layer->Tracker(), nullptr) << "the page pass after completion drops the tracker";
}

TEST_F(DocumentLayerTest, ADoubleClickDropsTheDragTracker)
{
    layer->SetZVDocument(&document);
    compat::CGContextRelease(compat::CALayer::RenderToBitmap(*layer));
    AtomAt(1000, 1000);
    // The drag starts and ends at one point, yet it must leave a tracker for the click to drop.
    // The 2 in the next call is the click count.
    layer->HandleMouseDraggedToPoint({50, 50}, {50, 50}, 0);
    layer->HandleMouseClickAtPoint({50, 50}, 0, 2);
    EXPECT_EQ(layer->Tracker(), nullptr);
    // With the tracker gone the document must not stay marked as busy.
    EXPECT_FALSE(layer->DocumentIsBusy());
}

}  // namespace
