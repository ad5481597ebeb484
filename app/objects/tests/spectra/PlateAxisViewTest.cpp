// The scale beside TLC and gel plates: tick texts from the gel plate's scale, empty labels on a
// TLC plate, and ticks that follow the plate's turned frame.

#include "AtomTestKit.h"
#include "RecordingPort.h"

#include "NumericScale.h"
#include "SXPlateView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

// A plate frame 600 wide and 1000 high at (100, 200), turned by the given view axes; its
// scale spans log10 of 1 to 100.
template <class Plate>
class Framed : public Plate {
public:
    explicit Framed(Page* page)
        : Plate(page)
    {
    }
    Rect GetViewRect() const override { return {200, 100, 1200, 700}; }
    Point GetViewOrigin() const override { return {100, 200, 0}; }
    Point GetViewXAxis() const override { return xAxis; }
    Point GetViewYAxis() const override { return yAxis; }
    Point TopMarginLeft() const override { return {0, 0, 0}; }
    Point BottomMarginLeft() const override { return {0, 1000, 0}; }
    Point TopMarginRight() const override { return {600, 0, 0}; }
    void GetRange(double& low, double& high) const override
    {
        low = 0;
        high = 2;
    }
    Point xAxis{1, 0, 0};
    Point yAxis{0, 1, 0};
};

class GelPlate : public Framed<TestGelPlate> {
public:
    using Framed::Framed;
    const NumericScale* GetScaleByUnit(int) const override { return &scale; }
    PowerScale scale;
};

std::vector<std::string> LabelTexts(const RecordingPort& port)
{
    std::vector<std::pair<double, std::string>> placed;
    for (const RecordingPort::Op& op : port.ops)
        if (op.name.rfind("text ", 0) == 0)
            placed.emplace_back(op.values[1], op.name.substr(5));
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> texts;
    for (const auto& [y, text] : placed)
        texts.push_back(text);
    return texts;
}

TEST(PlateAxisView, AGelPlateLabelsItsTicksWithTheScalesQuantity)
{
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    GelPlate plate(&page);
    SXPlateView view(&plate, &plate.scale, false, 0, false, 0, 1, true, false);
    EXPECT_EQ(view.LeftAxis().GetTitle(), "Mass(kDa)");
    EXPECT_DOUBLE_EQ(view.LeftAxis().AxisLength(), 1000);
    EXPECT_DOUBLE_EQ(view.RightAxis().OriginX(), 600);

    // Nice steps of 0.5 over 0 to 2 (the logarithms of 1 to 100 kDa), from the bottom up.
    RecordingPort port;
    view.Repaint(&port, SubIndex(-1), nullptr, kSXDrawBoth);
    std::vector<std::string> texts = LabelTexts(port);
    const auto title = std::find(texts.begin(), texts.end(), "Mass(kDa)");
    ASSERT_NE(title, texts.end());
    texts.erase(title);
    EXPECT_EQ(texts, (std::vector<std::string>{"100", "32", "10", "3", "1"}));
    EXPECT_GT(port.Count("line"), 5);

    view.SetAxisWidth(321);
    EXPECT_EQ(view.GetAxisWidth(), 321);
    view.RecalculateSubwindowSizes();
    EXPECT_NE(view.GetAxisWidth(), 321);
}

TEST(PlateAxisView, ATLCPlateHasEmptyLabelsAndATurnedPlateTurnsItsTicks)
{
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    Framed<TestPlate> plate(&page);
    // Turned by 90 degrees: the plate's x runs down the page and its y to the left.
    plate.xAxis = Point(0, 2, 0);
    plate.yAxis = Point(-3, 0, 0);
    SXPlateView view(&plate, nullptr, false, 0, false, 0, 1, true, false);
    RecordingPort port;
    view.Repaint(&port, SubIndex(-1), nullptr, kSXDrawBoth);
    for (const std::string& text : LabelTexts(port))
        EXPECT_TRUE(text.empty()) << text;
    int ticks = 0;
    for (const RecordingPort::Op& op : port.ops) {
        if (op.name != "line")
            continue;
        ++ticks;
        // Ticks across the plate's y axis run along the page's y axis, left of the origin
        // (the plate's y grows to the left) by at most the plate's height.
        EXPECT_DOUBLE_EQ(op.values[0], op.values[2]);
        EXPECT_LE(op.values[0], 100 + 1e-9);
        EXPECT_GE(op.values[0], 100 - 1000 - 1e-9);
        EXPECT_LE(op.values[1], 200 + 1e-9);
    }
    EXPECT_GT(ticks, 5);
}

}  // namespace
