// The tracker's work buffer: each pass starts from the document's offscreen picture, so the
// feedback of the last pass is gone from the window once the next one is copied; labels stay
// inside the pane; and autoscroll moves the view one step at a time near the pane's edge.

#include "DocumentWindowKit.h"

#include "CwPortBase.h"
#include "CwScrollbar.h"
#include "DocScale.h"
#include "Page.h"
#include "TrackingHandler.h"

#include "compatTicks.h"

#include <gtest/gtest.h>

#include <cairo.h>

namespace {

using LongRect = qk::RectTemplate<long>;

// A tracker whose feedback is a black square of 10 pixels at the current point.
class SquareTracker : public TrackingHandler {
public:
    using TrackingHandler::TrackingHandler;
    void OnMouseMove() override
    {
        CwPortBase* port = GetPort();
        const DocScale& scale = *GetPage()->GetScale();
        const long x = scale.InternToCurXCoord(GetCurrentPoint().x);
        const long y = scale.InternToCurYCoord(GetCurrentPoint().y);
        const LongRect square{y - 5, x - 5, y + 5, x + 5};
        port->SetForeColor(ZVColor(RGBColor{0, 0, 0}));
        port->PaintRect(square);
        DirtyRect() = scale.CurToInternRect(square);
    }
};

class TrackingWorkBuffer : public ::testing::Test {
protected:
    TrackingWorkBuffer()
    {
        compat::UseHeadlessBackend();
        DocSettings settings;
        SetDefaultSettings(&settings);
        const qk::RectTemplate<short> frame{40, 40, 540, 740};
        NewDocWindow(&document, &frame, kDocumentWindowKind, kDocViewNormal, settings, 0);
        view->drawingPane = document->GetContentArea();
        window = document->GetWindow();
        window->Show();
        port = static_cast<CwPortMacCarbon*>(document->GetPort());
        compat::CGContextRef context = port->CreateCGContext();
        compat::CGContextTranslateCTM(context, 0, static_cast<double>(port->GetRect().bottom));
        compat::CGContextScaleCTM(context, 1, -1);
        quartz = std::make_unique<StQuartzContextSetter>(port, context);
        document->OffscreenInvalidate();
        DocWindow_Draw(document, *port);
    }
    ~TrackingWorkBuffer() override
    {
        quartz.reset();
        CloseDocWindow(document);
    }
    // One pass of the tracking loop with the mouse at the window pixel.
    static void Pass(TrackingHandler& tracker, long x, long y)
    {
        tracker.SetNewPoint(qk::PointTemplate3D<long>{x, y, 0});
        tracker.UseWorkBuffer(false);
        tracker.DirtyRect() = {};
        tracker.OnMouseMove();
        tracker.CopyBuffer();
        tracker.SetPreviousPoint(tracker.GetCurrentPoint());
    }
    // The window as shown, 0xRRGGBB at a content pixel.
    std::uint32_t Shown(int x, int y)
    {
        port->FlushBuffer();
        const compat::SurfacePtr surface = compat::CaptureWindowFromScreen(window);
        cairo_surface_flush(surface.get());
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface.get()) +
                                                       x * 4) &
            0xFFFFFF;
    }
    qk::PointTemplate3D<double> At(long x, long y) const
    {
        const DocScale& scale = *document->GetMainPage()->GetScale();
        return {scale.CurToInternXCoord(x), scale.CurToInternYCoord(y), 0};
    }

    testbed::TestServices services;
    windowkit::RealTextServices fonts;
    std::shared_ptr<windowkit::WindowView> view = std::make_shared<windowkit::WindowView>();
    testbed::ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    Document* document = nullptr;
    compat::Window* window = nullptr;
    CwPortMacCarbon* port = nullptr;
    std::unique_ptr<StQuartzContextSetter> quartz;
};

TEST_F(TrackingWorkBuffer, EachPassReplacesTheLastFeedbackInTheWindow)
{
    SquareTracker tracker(document->GetMainPage(), At(200, 200), false, false);
    ASSERT_TRUE(tracker.IsValid());
    const std::uint32_t paper = Shown(300, 200);
    Pass(tracker, 200, 200);
    EXPECT_EQ(Shown(200, 200), 0x000000u);
    Pass(tracker, 300, 200);
    EXPECT_EQ(Shown(300, 200), 0x000000u);
    EXPECT_EQ(Shown(200, 200), paper);  // the first square is gone
    EXPECT_EQ(Shown(250, 200), paper);  // nothing drawn between them

    // The feedback is drawn offscreen: the window shows it only once it is copied.
    tracker.SetNewPoint(qk::PointTemplate3D<long>{400, 200, 0});
    tracker.UseWorkBuffer(false);
    tracker.DirtyRect() = {};
    tracker.OnMouseMove();
    EXPECT_EQ(Shown(400, 200), paper);
    tracker.CopyBuffer();
    EXPECT_EQ(Shown(400, 200), 0x000000u);
}

TEST_F(TrackingWorkBuffer, ALabelStaysBelowThePaneTopAndLeftOfItsRightEdge)
{
    SquareTracker tracker(document->GetMainPage(), At(200, 200), false, false);
    const LongRect pane = document->GetDrawingPaneRect();
    const LongRect centred = tracker.DrawTextLabel("150.0%", At(200, 200), 1);
    EXPECT_GT(centred.right - centred.left, 10);
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 200, 1);  // centred on the point
    EXPECT_EQ(centred.bottom, 200);

    const LongRect corner = tracker.DrawTextLabel("150.0%", At(pane.right - 2, pane.top), 0);
    EXPECT_EQ(corner.right, pane.right);  // pushed left to stay whole
    EXPECT_GT(corner.top, pane.top - 2);  // pushed down below the pane's top
    EXPECT_FALSE(tracker.DirtyRect().IsNull(1e-10));
}

TEST_F(TrackingWorkBuffer, AutoscrollStepsOnlyOnASecondCallThreeTicksLater)
{
    const auto& bar = document->GetVScrollBar();
    ASSERT_TRUE(bar);
    bar->SetEnabled(true);
    bar->SetMax(1000);
    const long before = bar->GetValue();
    const LongRect pane = document->GetDrawingPaneRect();
    SquareTracker tracker(document->GetMainPage(), At(200, 200), false, false);
    // Far below the pane: 16 pixels a step.
    tracker.SetNewPoint(qk::PointTemplate3D<long>{200, pane.bottom + 30, 0});
    compat::SetTickCountForTesting(1000);
    EXPECT_FALSE(tracker.AutoScroll());  // the time is recorded
    compat::SetTickCountForTesting(1002);
    EXPECT_FALSE(tracker.AutoScroll());  // too soon
    compat::SetTickCountForTesting(1003);
    EXPECT_TRUE(tracker.AutoScroll());
    compat::SetTickCountForTesting(std::nullopt);
    EXPECT_EQ(bar->GetValue(), before + 16);
    // Away from the edges nothing scrolls.
    tracker.SetNewPoint(qk::PointTemplate3D<long>{200, 200, 0});
    EXPECT_FALSE(tracker.AutoScroll());
}

}  // namespace
