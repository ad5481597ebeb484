#include "FauxScrollbar.h"

#include "CwPortMacCarbon.h"
#include "PortTestKit.h"
#include "ZVObject.h"

#include "compatHeadless.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using porttest::PortTest;
using Point = qk::PointTemplate3D<long>;

// The images of the data tree: the channel's upper end 6 high, arrows 16, thumb ends 5 and body 8.
constexpr double kChannelUpper = 6;
constexpr double kArrow = 16;
constexpr double kThumbEnd = 5;
constexpr double kThumbBody = 8;

class RecordingClient : public CwScrollbarClient {
public:
    void HandleScrollbarUpArrow(CwPortBase*&, ICwScrollbar*) override { parts.push_back(20); }
    void HandleScrollbarDownArrow(CwPortBase*&, ICwScrollbar*) override { parts.push_back(21); }
    void HandleScrollbarPageUp(CwPortBase*&, ICwScrollbar*) override { parts.push_back(22); }
    void HandleScrollbarPageDown(CwPortBase*&, ICwScrollbar*) override { parts.push_back(23); }
    void HandleScrollbarThumbScroll(CwPortBase*&, ICwScrollbar* bar) override
    {
        parts.push_back(129);
        values.push_back(bar->GetValue());
        deferred.push_back(gDeferUpdate);
    }
    std::vector<int> parts;
    std::vector<long> values;
    std::vector<int> deferred;
};

class FauxScrollbarTest : public PortTest {
protected:
    FauxScrollbarTest()
    {
        window = compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{100, 100, 400, 400});
        window->Show();
        port.reset(CwPortMacCarbon::SCreate(window));
    }
    ~FauxScrollbarTest() override
    {
        port.reset();
        compat::DisposeWindow(window);
    }
    // Presses at a local point and releases after `seconds` of virtual time, having moved to
    // `dragTo` half-way when given.
    void PressFor(const Point& local, double seconds, FauxScrollbar& bar, CwScrollbarClient& client,
                  const Point* dragTo = nullptr)
    {
        auto& headless = compat::GetHeadless();
        const auto global = [](const Point& p) {
            return compat::Point{static_cast<std::int16_t>(p.x + 100), static_cast<std::int16_t>(p.y + 100)};
        };
        headless.PressButton(global(local));
        if (dragTo)
            headless.At(seconds / 2, [&headless, to = global(*dragTo)] { headless.MoveMouse(to); });
        headless.At(seconds, [&headless, at = global(dragTo ? *dragTo : local)] { headless.ReleaseButton(at); });
        CwPortBase* base = port.get();
        bar.StartTrack(&client, base, local);
    }

    compat::WindowRef window = nullptr;
    std::unique_ptr<CwPortMacCarbon> port;
};

}  // namespace

TEST_F(FauxScrollbarTest, ValuesAreClampedToTheRangeAndTheMinimumWins)
{
    FauxScrollbar bar(port.get(), {0, 0, 200, 15}, 0, 100, 0, false);
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_TRUE(bar.IsEnabled());
    EXPECT_EQ(bar.GetViewSize(), 0);
    const struct {
        long min, max, value, stored;
    } cases[] = {{0, 100, 150, 100}, {0, 100, -5, 0}, {0, 100, 42, 42}, {50, 10, 30, 50}};
    for (const auto& c : cases) {
        bar.SetMin(c.min);
        bar.SetMax(c.max);
        bar.SetValue(c.value);
        EXPECT_EQ(bar.GetValue(), c.stored) << c.min << ".." << c.max << " <- " << c.value;
    }
}

// The middle of the thumb body runs from the channel's upper end to the arrows.
TEST_F(FauxScrollbarTest, ThumbRunsBetweenTheChannelEndAndTheArrows)
{
    FauxScrollbar bar(port.get(), {0, 0, 200, 15}, 0, 100, 0, false);
    const compat::CGRect atMin = bar.CalcThumbRectForValue(0);
    const compat::CGRect atMax = bar.CalcThumbRectForValue(100);
    EXPECT_DOUBLE_EQ(atMin.origin.y + kThumbEnd + kThumbBody / 2, kChannelUpper + kThumbBody / 2);
    EXPECT_DOUBLE_EQ(atMax.origin.y + kThumbEnd + kThumbBody / 2, 200 - 2 * kArrow - kThumbBody / 2);
    EXPECT_DOUBLE_EQ(atMin.size.height, 2 * kThumbEnd + kThumbBody);
    EXPECT_GT(atMin.size.width, 0);

    bar.SetMax(0);
    EXPECT_EQ(bar.CalcThumbRectForValue(0).size.height, 0);
    bar.SetMax(100);
    bar.SetEnabled(false);
    EXPECT_EQ(bar.CalcThumbRectForValue(0).size.height, 0);
}

// Parts are found along the bar from its own start, vertical or horizontal, wherever the bar
// lies in the port, and also while it is hidden.
TEST_F(FauxScrollbarTest, PartsAreFoundAlongTheBar)
{
    const struct {
        long along;
        long value;
        int part;
    } cases[] = {
        {0, 0, 0},  // above the thumb at the minimum: nothing
        {5, 0, 129},     {100, 0, 23},   {170, 0, 20},
        {190, 0, 21},    {100, 100, 22},  // above the thumb away from the minimum: page up
        {170, 100, 129},  // the thumb at the maximum reaches over the up arrow
    };
    FauxScrollbar vertical(port.get(), {40, 30, 240, 45}, 0, 100, 0, false);
    FauxScrollbar horizontal(port.get(), {60, 20, 75, 235}, 0, 100, 0, true);
    for (const auto& c : cases) {
        vertical.SetValue(c.value);
        horizontal.SetValue(c.value);
        EXPECT_EQ(vertical.FindPart({35, 40 + c.along, 0}), c.part) << "vertical at " << c.along;
        EXPECT_EQ(horizontal.FindPart({20 + c.along, 65, 0}), c.part) << "horizontal at " << c.along;
    }
    EXPECT_EQ(vertical.FindPart({29, 100, 0}), 0);
    EXPECT_TRUE(vertical.HitTest({30, 40, 0}));
    EXPECT_FALSE(vertical.HitTest({45, 40, 0}));
    EXPECT_FALSE(vertical.HitTest({30, 240, 0}));
}

// A held arrow acts at once and again every 0.2 s while the pointer stays on it.
TEST_F(FauxScrollbarTest, HeldArrowRepeatsEveryFifthOfASecond)
{
    FauxScrollbar bar(port.get(), {0, 0, 200, 15}, 0, 100, 0, false);
    RecordingClient client;
    PressFor({7, 190, 0}, 0.5, bar, client);
    EXPECT_EQ(client.parts, (std::vector<int>{21, 21, 21}));
    EXPECT_FALSE(bar.IsPressed(21));
}

// Off the arrow the action stops until the pointer comes back.
TEST_F(FauxScrollbarTest, MovingOffTheArrowStopsTheRepeat)
{
    FauxScrollbar bar(port.get(), {0, 0, 200, 15}, 0, 100, 0, false);
    RecordingClient client;
    const Point away{7, 100, 0};
    PressFor({7, 190, 0}, 1.0, bar, client, &away);
    // Only the ticks before the move at 0.5 s: at once, 0.2 and 0.4.
    EXPECT_EQ(client.parts, (std::vector<int>{21, 21, 21}));
}

// Dragging the thumb past the end leaves the value there; the document scrolls live while pages
// hold back their own drawing.
TEST_F(FauxScrollbarTest, DraggedThumbStopsAtTheEnd)
{
    FauxScrollbar bar(port.get(), {0, 0, 200, 15}, 0, 100, 0, false);
    RecordingClient client;
    const Point past{7, 400, 0};
    const std::int16_t before = gDeferUpdate;
    PressFor({7, 10, 0}, 0.4, bar, client, &past);
    EXPECT_EQ(bar.GetValue(), 100);
    ASSERT_FALSE(client.values.empty());
    EXPECT_EQ(client.values.back(), 100);
    EXPECT_EQ(client.deferred.front(), 1);
    EXPECT_EQ(gDeferUpdate, before);
    EXPECT_FALSE(bar.IsPressed(129));
}

// A hidden bar draws nothing; a visible one draws its channel; with no range no thumb.
TEST_F(FauxScrollbarTest, DrawsOnlyWhenVisible)
{
    porttest::PixelPort pixels(40, 220);
    FauxScrollbar bar(pixels.operator->(), {0, 0, 200, 15}, 0, 100, 0, false);
    CwPortBase* none = nullptr;
    const std::uint32_t white = pixels.At(7, 100);
    bar.Draw(none);
    EXPECT_EQ(pixels.At(7, 100), white);
    bar.SetVisible(true);
    bar.Draw(none);
    EXPECT_NE(pixels.At(7, 100), white);
    EXPECT_EQ(pixels.At(30, 100), white);
    const std::uint32_t thumb = pixels.At(7, 12);
    bar.SetMax(0);
    bar.Draw(none);
    EXPECT_NE(pixels.At(7, 12), thumb);
}
