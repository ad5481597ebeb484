#include "BrowserHost.h"

#include "ScrollFrameLayer.h"

#include "DocScale.h"
#include "Page.h"
#include "ZvSelection.h"

#include "compatHeadless.h"
#include "compatInput.h"

#include <cstdio>

using namespace browser;

namespace {

class RecordingContent : public PluginContentLayer {
public:
    explicit RecordingContent(Document* document)
        : m_document(document)
    {
    }
    Document* GetDocument() const override { return m_document; }
    void HandleMouseClick(const compat::CGPoint&, std::uint32_t, std::uint32_t count) override
    {
        calls.push_back("click " + std::to_string(count));
    }
    void HandleMouseUp(const compat::CGPoint&, std::uint32_t) override { calls.push_back("up"); }
    std::vector<std::string> calls;

private:
    Document* m_document;
};

// A zigzag chain running down: taller than a 400 by 300 view, narrower than it.
std::string TallChain()
{
    std::string text = "chain\n  test\n\n 24 23  0  0  0  0  0  0  0  0999 V2000\n";
    char line[128];
    for (int i = 0; i < 24; ++i) {
        std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f C   0  0  0  0  0  0  0  0  0  0  0  0\n", (i % 2) * 0.8,
                      -1.5 * i, 0.0);
        text += line;
    }
    for (int i = 1; i < 24; ++i) {
        std::snprintf(line, sizeof line, "%3d%3d  1  0\n", i, i + 1);
        text += line;
    }
    return text + "M  END\n";
}

struct Frame {
    explicit Frame(Document* document)
    {
        frame->SetFrame(compat::CGRectMake(0, 0, 400, 300));
        frame->SetupRulers();
        frame->SetupScrollBars();
        content = std::make_shared<RecordingContent>(document);
        frame->AddContentLayer(content);
        frame->LayoutIfNeeded();
    }
    std::shared_ptr<ScrollFrameLayer> frame = ScrollFrameLayer::Layer();
    std::shared_ptr<RecordingContent> content;
};

Attributes Loaded(const std::string& molfile)
{
    return {{"WIDTH", "400"},
            {"HEIGHT", "300"},
            {"SHRINKTOFIT", "false"},
            {"SRC", "data:chemical/x-mdl-molfile," + molfile}};
}

}  // namespace

TEST(ScrollFrameLayer, SmallDrawingHidesBothBarsAndZoomsToFullSize)
{
    Element element(Loaded(kBenzeneMolfile));
    Frame f(element.GetDocument());
    EXPECT_TRUE(f.frame->VerticalScroller()->Hidden());
    EXPECT_TRUE(f.frame->HorizontalScroller()->Hidden());
    Page* page = element.GetDocument()->GetMainPage();
    page->ChangeScale(2 * kScreenScale);
    f.frame->ZoomToFit();
    EXPECT_DOUBLE_EQ(page->GetScale()->scale, kScreenScale);
}

// Taller than the view: only the vertical bar shows, its range half the excess height either side
// of the preferred centre (15 more at the top end, where the horizontal bar's strip lies), its
// proportion the view's height over the drawing's.
TEST(ScrollFrameLayer, TallDrawingShowsOnlyTheVerticalBar)
{
    Element element(Loaded(TallChain()));
    Frame f(element.GetDocument());
    ScrollBarLayer* vertical = f.frame->VerticalScroller();
    EXPECT_FALSE(vertical->Hidden());
    EXPECT_TRUE(f.frame->HorizontalScroller()->Hidden());
    const auto c = element.GetDocument()->AllObjects()->GetObjectsCurRect();
    const double cH = static_cast<double>(c.bottom - c.top);
    ASSERT_GT(cH, 300);
    const float eV = static_cast<float>(cH - 300) / 2;
    const auto p = f.frame->PreferredVisibleCenter();
    EXPECT_FLOAT_EQ(vertical->MinimumValue(), static_cast<float>(p.y) - eV);
    EXPECT_FLOAT_EQ(vertical->MaximumValue(), 15 + static_cast<float>(p.y) + eV);
    EXPECT_FLOAT_EQ(vertical->PercentageValue(), static_cast<float>(300 / cH));
    // The drawable area loses the vertical bar's strip.
    EXPECT_DOUBLE_EQ(f.frame->DrawableFrame().size.height, 285);

    const float before = vertical->CurrentValue();
    f.frame->DoVerticalScroll(-10);
    EXPECT_FLOAT_EQ(vertical->CurrentValue(), std::min(before + 10, vertical->MaximumValue()));
}

TEST(ScrollFrameLayer, RulersShiftTheContentRightAndDown)
{
    Element element(Loaded(kBenzeneMolfile));
    Frame f(element.GetDocument());
    const compat::CGRect without = f.content->Frame();
    element.GetDocument()->SetShowRulers(true);
    f.frame->SetLayout();
    f.frame->LayoutIfNeeded();
    EXPECT_FALSE(f.frame->TopRuler()->Hidden());
    const compat::CGRect with = f.content->Frame();
    EXPECT_DOUBLE_EQ(with.origin.x - without.origin.x, 7.5);
    EXPECT_DOUBLE_EQ(with.origin.y - without.origin.y, -7.5);
    element.GetDocument()->SetShowRulers(false);
}

TEST(ScrollFrameLayer, HiddenVerticalBarIgnoresScrolling)
{
    Element element(Loaded(kBenzeneMolfile));
    Frame f(element.GetDocument());
    const float before = f.frame->VerticalScroller()->CurrentValue();
    f.frame->DoVerticalScroll(50);
    EXPECT_EQ(f.frame->VerticalScroller()->CurrentValue(), before);
}

// A single click waits for the double-click interval and then reaches the drawing as a mouse up;
// the second press of a double click reaches it at once.
TEST(ScrollFrameLayer, SingleClicksAreHeldBackForTheDoubleClickTime)
{
    Element element(Loaded(kBenzeneMolfile));
    Frame f(element.GetDocument());
    auto& headless = compat::GetHeadless();
    const double interval = compat::GetDoubleClickTime();

    f.frame->HandleMouseClick({200, 150}, 0, 1);
    EXPECT_TRUE(f.frame->IsClickPending());
    f.frame->HandleMouseUp({200, 150}, 0);
    f.frame->HandleMouseClick({200, 150}, 0, 2);
    EXPECT_EQ(f.content->calls, (std::vector<std::string>{"click 2"}));
    f.frame->HandleMouseUp({200, 150}, 0);
    headless.Advance(interval + 0.05);
    EXPECT_EQ(f.content->calls, (std::vector<std::string>{"click 2", "up"}));

    // Held past the interval, the release is delivered at once.
    f.content->calls.clear();
    f.frame->HandleMouseClick({200, 150}, 0, 1);
    headless.Advance(interval + 0.05);
    EXPECT_TRUE(f.content->calls.empty());
    f.frame->HandleMouseUp({200, 150}, 0);
    EXPECT_EQ(f.content->calls, (std::vector<std::string>{"up"}));
}

// The plug-in's y runs down, the frame's up: a point at the bottom edge lies in the horizontal
// bar's strip, one at the right edge in the vertical bar's.
TEST(ScrollFrameLayer, ScrollBarStripsAreFoundFromPlugInPoints)
{
    Element element(Loaded(kBenzeneMolfile));
    Frame f(element.GetDocument());
    EXPECT_EQ(f.frame->GetScrollBarForPoint({100, 295}), f.frame->HorizontalScroller());
    EXPECT_EQ(f.frame->GetScrollBarForPoint({395, 100}), f.frame->VerticalScroller());
    EXPECT_EQ(f.frame->GetScrollBarForPoint({100, 5}), nullptr);
    EXPECT_EQ(f.frame->FlipPoint({10, 20}).y, 280);
}
