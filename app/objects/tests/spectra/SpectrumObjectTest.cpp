// Spectrum files opened onto a page: the spectrum object's layout, axes and tick labels, its
// drawing, peak hits and selection, its exchange node, and the error road of damaged files.

#include "AtomTestKit.h"
#include "ReadBackKit.h"
#include "RecordingPort.h"

#include "ErrorReporting.h"
#include "OpenFile.h"
#include "SXAxis.h"
#include "SXView.h"
#include "Spectrum.h"
#include "TableObjectServices.h"
#include "ToolTrackers.h"
#include "ZVSpectrumObject.h"
#include "ZVXTestKit.h"
#include "ZvTableService.h"
#include "ZvToolService.h"

#include "ZVXPage.h"
#include "ZVXSpectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace testbed;
using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

// 1H NMR, 60 points from 0 to 14.75 ppm: two three-point lines at 2.0 and 7.25 ppm on a zero
// baseline, so that the peaks are picked as lines 1.5 points either side of each top.
const char* const kNMRSpectrumText =
    "##TITLE=ethyl fragment\n##JCAMP-DX=4.24\n##DATA TYPE=NMR SPECTRUM\n"
    "##XUNITS=PPM\n##YUNITS=ARBITRARY UNITS\n##XFACTOR=1\n##YFACTOR=1\n"
    "##FIRSTX=0\n##LASTX=14.75\n##NPOINTS=60\n##XYDATA=(X++(Y..Y))\n"
    "0 0 0 0 0 0 0 0 20 60 20\n2.5 0 0 0 0 0 0 0 0 0 0\n5 0 0 0 0 0 0 0 0 30 100\n"
    "7.5 30 0 0 0 0 0 0 0 0 0\n10 0 0 0 0 0 0 0 0 0 0\n12.5 0 0 0 0 0 0 0 0 0 0\n##END=\n";

// Infrared transmittance, 36 points from 4000 down to 500 per cm: a C=O band at 1700 and a
// C-H band at 2900 below a 90 % baseline.
const char* const kIR = "##TITLE=a ketone\n##JCAMP-DX=4.24\n##DATA TYPE=INFRARED SPECTRUM\n"
                        "##XUNITS=1/CM\n##YUNITS=TRANSMITTANCE\n##XFACTOR=1\n##YFACTOR=1\n"
                        "##FIRSTX=4000\n##LASTX=500\n##NPOINTS=36\n##XYDATA=(X++(Y..Y))\n"
                        "4000 90 90 90 90 90 90\n3400 90 90 90 90 70 50\n2800 70 90 90 90 90 90\n"
                        "2200 90 90 90 90 55 20\n1600 55 90 90 90 90 90\n1000 90 90 90 90 90 90\n##END=\n";

// Tools that lay the read spectra out (they stay where they were made).
class SpectrumStackingTools : public TestTools {
public:
    void DistributePictLikeThingsVertically(Page&, const std::vector<ZVObject*>&) override { }
};

struct Text {
    std::string text;
    double x;
    double y;
};

struct SpectrumOnPage : AtomPageTest {
    SpectrumOnPage()
        : previous(ZvServices::Tables().Install(nullptr))
    {
        InstallTableObjectServices();
    }
    ~SpectrumOnPage() override { ZvServices::Tables().Install(previous); }

    std::int16_t ReadText(const std::string& text)
    {
        std::istringstream in(text);
        return ReadSpectrum(&page, in);
    }
    ZVSpectrumObject* Open(const std::string& text)
    {
        EXPECT_EQ(ReadText(text), 0);
        if (page.PictLikeThings().empty())
            return nullptr;
        return dynamic_cast<ZVSpectrumObject*>(page.PictLikeThings().back());
    }
    // The numeric labels drawn, each by the centre of its text.
    std::vector<Text> Labels(const ZVSpectrumObject& object)
    {
        RecordingPort port;
        CwPortBase* ref = &port;
        object.DrawNonGraphicQD(ref);
        std::vector<Text> labels;
        for (const RecordingPort::Op& op : port.ops) {
            if (op.name.rfind("text ", 0) != 0)
                continue;
            const std::string text = op.name.substr(5);
            if (text.find_first_not_of("0123456789.-") != std::string::npos)
                continue;
            // The port's text is 0.6 of its font size (pixels) a character.
            const double width =
                static_cast<double>(static_cast<long>(0.6 * port.fontSize * text.size())) * kScreenScale;
            labels.push_back({text, op.values[0] + width / 2, op.values[1]});
        }
        return labels;
    }

    std::shared_ptr<ZvTableService> previous;
    ScopedService<ZvToolService> tools{ZvServices::Tools(), std::make_shared<SpectrumStackingTools>()};
};

void ExpectRect(const Rect& r, const Rect& expected)
{
    EXPECT_NEAR(r.top, expected.top, 1e-9);
    EXPECT_NEAR(r.left, expected.left, 1e-9);
    EXPECT_NEAR(r.bottom, expected.bottom, 1e-9);
    EXPECT_NEAR(r.right, expected.right, 1e-9);
}

std::vector<std::string> Texts(std::vector<Text> labels, bool byX)
{
    std::sort(labels.begin(), labels.end(),
              [byX](const Text& a, const Text& b) { return byX ? a.x < b.x : a.y < b.y; });
    std::vector<std::string> texts;
    for (const Text& t : labels)
        texts.push_back(t.text);
    return texts;
}

TEST_F(SpectrumOnPage, AxesAreLaidOutAndLabelledWithTheAbscissaGrowingToTheLeft)
{
    ZVSpectrumObject* ir = Open(kIR);
    ASSERT_NE(ir, nullptr);
    ASSERT_NE(ir->GetSpect(), nullptr);
    EXPECT_EQ(ir->GetSpect()->TypeName(), 2);
    // A new object is 4500 x 3000; the labelled left axis takes 800 of a frame 3000 or more
    // wide, the bottom axis with its title 600 of one 3000 high, the unlabelled ones 20.
    const Rect frame = ir->GetBoundsWithoutTags();
    ExpectRect(frame, Rect(0, 0, 3000, 4500));
    const SXView& view = ir->GetView();
    ExpectRect(view.PlotArea(), Rect(20, 800, 2400, 4480));
    EXPECT_EQ(view.BottomAxis().GetTitle(), "Wavenumbers");
    EXPECT_EQ(view.LeftAxis().GetTitle(), "Transmittance");

    // 500 to 4100 per cm over 3680 units: two major steps of 1000, minor ticks every 500. The
    // ordinates 20 to 90 (5 % margins) get nice steps of 20.
    std::vector<Text> bottom;
    std::vector<Text> left;
    for (const Text& t : Labels(*ir))
        (t.y > view.PlotArea().bottom ? bottom : left).push_back(t);
    EXPECT_EQ(Texts(bottom, true), (std::vector<std::string>{"4000", "3000", "2000", "1000"}));
    EXPECT_EQ(Texts(left, false), (std::vector<std::string>{"80", "60", "40", "20"}));
    for (const Text& t : bottom) {
        const double wavenumber = std::atof(t.text.c_str());
        EXPECT_NEAR(t.x, 800 + (4100 - wavenumber) / 3600 * 3680, 1) << t.text;
    }

    // NMR in ppm runs high to low as well; its ordinate axis has no labels, so the left axis
    // is only as thick as its ticks: 2380 long gives ticks of 74.5 and a gap of 14.9.
    ZVSpectrumObject* nmr = Open(kNMRSpectrumText);
    ASSERT_NE(nmr, nullptr);
    EXPECT_EQ(nmr->GetSpect()->TypeName(), 6);
    EXPECT_NEAR(nmr->GetView().PlotArea().left, 89.4, 1e-9);
    EXPECT_FALSE(nmr->GetView().LeftAxis().IsLabeled());
    EXPECT_EQ(Texts(Labels(*nmr), true), (std::vector<std::string>{"10", "5", "0"}));
    EXPECT_GT(nmr->GetView().GetXMap().GetLogicalLow(), nmr->GetView().GetXMap().GetLogicalHigh());
}

// A plot frame of a given size for the axes alone.
class Frame : public IAxisDataSource {
public:
    explicit Frame(Rect r)
        : rect(r)
    {
    }
    bool IsYAxisLabeled() const override { return true; }
    Rect GetRect() const override { return rect; }
    const SXMap& GetXMap() const override { return map; }
    const SXMap& GetYMap() const override { return map; }
    void GetTickText(char*, int, double, int) const override { }
    Rect rect;
    SXMap map;
};

TEST(PlotAxes, TickSizesAndThicknessFollowTheAxisLength)
{
    Frame frame(Rect(0, 0, 1000, 1000));
    SXAxisX bottom(&frame, true, true, false, true);
    SXAxisTopX top(&frame, false, false, false, false);
    struct Case {
        double length;
        double longTick;
        double shortTick;
        double gap;
    };
    for (const Case& c : {Case{300, 25, 15, 5}, Case{2000, 65, 39, 13}, Case{5000, 115, 69, 23}}) {
        bottom.SetLength(c.length);
        top.SetLength(c.length);
        EXPECT_DOUBLE_EQ(bottom.TickLengthLong(), c.longTick) << c.length;
        EXPECT_DOUBLE_EQ(bottom.TickLengthShort(), c.shortTick) << c.length;
        EXPECT_DOUBLE_EQ(bottom.TickGap(), c.gap) << c.length;
        EXPECT_DOUBLE_EQ(top.TickLengthLong(), -c.longTick) << c.length;
        EXPECT_EQ(top.AxisThickness(), 20);
    }
    // The bottom band of an object 1000 high, smaller without a title.
    EXPECT_EQ(bottom.AxisThickness(), 175);
    bottom.SetTitle("Wavenumbers");
    EXPECT_EQ(bottom.AxisThickness(), 250);
}

TEST_F(SpectrumOnPage, TickTextsDropTheSignOfZero)
{
    ZVSpectrumObject* nmr = Open(kNMRSpectrumText);
    ASSERT_NE(nmr, nullptr);
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    for (const Case& c : {Case{-0.0, 2, "0.00"}, Case{0.5, 1, "0.5"}, Case{4000, 0, "4000"}, Case{-3, 0, "-3"},
                          Case{7.25, 2, "7.25"}, Case{123456, 0, "12345"}}) {
        char buffer[6] = {};
        nmr->GetView().GetTickText(buffer, sizeof buffer, c.value, c.decimals);
        EXPECT_STREQ(buffer, c.text) << c.value;
    }
}

TEST_F(SpectrumOnPage, DrawsItsTraceAndAxesInsideItsFrameAndNothingWhenHidden)
{
    ZVSpectrumObject* nmr = Open(kNMRSpectrumText);
    ASSERT_NE(nmr, nullptr);
    nmr->SetPos(Point(1000, 500, 0));
    const Rect frame = nmr->GetBoundsWithoutTags();
    ExpectRect(frame, Rect(500, 1000, 3500, 5500));
    RecordingPort port;
    CwPortBase* ref = &port;
    nmr->DrawGraphicQD(ref);
    ASSERT_GT(port.Count("line"), 60);
    EXPECT_EQ(port.Count("text"), 0);
    double topX = 0;
    double topY = frame.bottom;
    for (const RecordingPort::Op& op : port.ops) {
        if (op.name != "line")
            continue;
        // Axis lines and ticks run straight up or across; the trace's peaks do not.
        const bool straight = op.values[0] == op.values[2] || op.values[1] == op.values[3];
        for (int k = 0; k < 4; k += 2) {
            EXPECT_GE(op.values[k], frame.left);
            EXPECT_LE(op.values[k], frame.right);
            EXPECT_GE(op.values[k + 1], frame.top);
            EXPECT_LE(op.values[k + 1], frame.bottom);
            if (!straight && op.values[k + 1] < topY) {
                topY = op.values[k + 1];
                topX = op.values[k];
            }
        }
    }
    // The tallest line (7.25 ppm) lies 7.75 / 15 of the plot's width from its left end, and
    // 5 % of the range below the top.
    const Rect area = nmr->GetView().PlotArea();
    EXPECT_NEAR(topX, frame.left + area.left + (15 - 7.25) / 15 * (area.right - area.left), 1e-6);
    EXPECT_NEAR(topY, frame.top + area.top + (area.bottom - area.top) * 5 / 110, 1e-6);

    nmr->SetVisible(false);
    port.Clear();
    nmr->DrawGraphicQD(ref);
    nmr->DrawNonGraphicQD(ref);
    EXPECT_TRUE(port.ops.empty());
}

TEST_F(SpectrumOnPage, IsolatedLinesAreDrawnAsSticksOnABaseline)
{
    ZVSpectrum* object = page.MakeZVSpectrum(-1);
    ASSERT_NE(object, nullptr);
    std::vector<double> data(30, 0.0);
    data[5] = 40;
    data[20] = 100;
    ZvServices::Tables()->SetSpectrumData(*object, data, 0.5, 0, kSpectrumXPartsPerMillion);
    ASSERT_NE(object->GetSpect(), nullptr);
    EXPECT_EQ(object->GetSpect()->GetPeaks().size(), 2u);
    RecordingPort port;
    CwPortBase* ref = &port;
    object->DrawGraphicQD(ref);
    int vertical = 0;
    bool baseline = false;
    const auto& view = dynamic_cast<ZVSpectrumObject&>(*object).GetView();
    const double zero = view.GetYMap().LogicalToPhysical(0);
    for (const RecordingPort::Op& op : port.ops) {
        if (op.name != "line")
            continue;
        if (op.values[0] == op.values[2] && op.values[1] != op.values[3])
            ++vertical;
        if (op.values[1] == zero && op.values[3] == zero && std::fabs(op.values[2] - op.values[0]) > 1000)
            baseline = true;
    }
    // Up and down at each line, and the ticks of the left axis.
    EXPECT_GE(vertical, 4);
    EXPECT_TRUE(baseline);
}

TEST_F(SpectrumOnPage, ClicksSelectPeaksWhichKeepTheObjectFromBeingDeletedOrRecoloured)
{
    ZVSpectrumObject* nmr = Open(kNMRSpectrumText);
    ASSERT_NE(nmr, nullptr);
    const std::vector<SpectrumPeak>& peaks = nmr->GetSpect()->GetPeaks();
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_DOUBLE_EQ(peaks[0].low, 1.625);
    EXPECT_DOUBLE_EQ(peaks[1].high, 7.625);

    const SXView& view = nmr->GetView();
    auto at = [&](double ppm, double y) {
        return Point(view.GetXMap().LogicalToPhysical(ppm), view.GetYMap().LogicalToPhysical(y), 0);
    };
    const Point onFirst = at(2.0, 60);
    const Point onSecond = at(7.25, 100);
    const Point onBaseline = at(12, 0);
    EXPECT_EQ(nmr->GetSubObjectHit(onSecond), 1);
    EXPECT_EQ(nmr->GetSubObjectHit(onFirst), 0);
    EXPECT_EQ(nmr->GetSubObjectHit(onBaseline), -1);  // on the trace, outside every peak
    EXPECT_EQ(nmr->GetSubObjectHit(Point(onSecond.x, onSecond.y - 400, 0)), -1);  // far above it
    EXPECT_EQ(nmr->GetSubObjectHit(Point(10, 2800, 0)), -1);  // in the axis band
    EXPECT_FALSE(nmr->WillTrack(onSecond, 1, false, false, false, false));
    EXPECT_TRUE(nmr->WillTrack(onBaseline, 1, false, false, false, false));

    bool handled = true;
    EXPECT_EQ(TrackSpectrum(&page, nmr, onBaseline, 1, false, false, false, true, handled), nullptr);
    EXPECT_FALSE(handled);
    TrackSpectrum(&page, nmr, onSecond, 1, false, false, false, true, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(nmr->GetSelectedSet().Numbers(), (std::set<int>{1}));
    TrackSpectrum(&page, nmr, onFirst, 1, false, false, true, true, handled);
    EXPECT_EQ(nmr->GetSelectedSet().Numbers(), (std::set<int>{0, 1}));
    EXPECT_EQ(nmr->GetSelectionString(), "1.625-2.375,6.875-7.625,");
    TrackSpectrum(&page, nmr, onFirst, 1, false, false, false, true, handled);
    EXPECT_EQ(nmr->GetSelectedSet().Numbers(), (std::set<int>{0}));

    // The selected peak's box holds its top; the whole object's selection bounds are the peak's.
    const Rect box = nmr->GetSubselectionBounds();
    EXPECT_LT(box.left, onFirst.x);
    EXPECT_GT(box.right, onFirst.x);
    EXPECT_LT(box.top, onFirst.y);
    EXPECT_LT(box.right - box.left, 1000);

    const int beeps = services.platform->beeps;
    nmr->Delete();
    nmr->SetColor(ZVColor(RGBColor{0xFFFF, 0, 0}));
    EXPECT_EQ(services.platform->beeps, beeps + 2);
    EXPECT_FALSE(nmr->IsDeleted());
    EXPECT_FALSE(nmr->ValidSetting(ZVXDatumID(0x0301)));
    EXPECT_TRUE(nmr->ValidSetting(ZVXDatumID(0x081C)));
}

TEST(SpectrumAssignments, ValuesSplitIntoTheirIntervals)
{
    using Pairs = std::vector<std::pair<double, double>>;
    EXPECT_EQ(ZVSpectrum::ExtractTagPairs("1.5-2,7.25-7.5,"), (Pairs{{1.5, 2}, {7.25, 7.5}}));
    EXPECT_EQ(ZVSpectrum::ExtractTagPairs("1.5-2"), Pairs{});
    EXPECT_EQ(ZVSpectrum::ExtractTagPairs("-1e2--5,x,"), (Pairs{{-100, -5}}));
}

TEST_F(SpectrumOnPage, ADamagedFileGivesItsMessageAndLeavesThePageAsItWas)
{
    std::string damaged = kIR;
    damaged.replace(damaged.find("(X++(Y..Y))"), 11, "(XY..XY)");
    struct Case {
        std::string text;
        const char* message;
    };
    // A file of two spectra whose second is damaged adds neither (the last block is the first).
    const std::string linked = std::string("##TITLE=both\n") + damaged + kNMRSpectrumText + "##END=\n";
    for (const Case& c : {Case{damaged, "Can't find spectrum 0"}, Case{linked, "Can't find spectrum 1"},
                          Case{"##TITLE=x\n##NPOINTS=3\n", nullptr},
                          Case{std::string(300, 'x'), "The data is not a recognizable spectrum data format."}}) {
        const std::int16_t status = ReadText(c.text);
        EXPECT_NE(status, 0);
        if (c.message) {
            EXPECT_EQ(GetOneStringError(), c.message);
        }
        EXPECT_TRUE(page.PictLikeThings().empty()) << c.text;
        EXPECT_TRUE(page.GetObjects().empty());
    }
}

struct SpectrumExchange : SpectrumOnPage {
    static const ZVXSpectrum* Node(const ZVXObject& object)
    {
        for (const auto& [tag, child] : object.Children()) {
            if (auto* spectrum = dynamic_cast<const ZVXSpectrum*>(child))
                return spectrum;
            if (const ZVXSpectrum* found = Node(*child))
                return found;
        }
        return nullptr;
    }
    std::unique_ptr<ZVXDocument> Written(Page& from) { return kit.Written(from); }
    Page& Read(const ZVXDocument& tree) { return kit.Read(tree); }

    ReadBackServices kit;
};

TEST_F(SpectrumExchange, TheExchangeNodeReadsBackAndWritesTheSame)
{
    ZVSpectrumObject* ir = Open(kIR);
    ASSERT_NE(ir, nullptr);
    ir->SetPos(Point(100, 200, 0));
    const std::unique_ptr<ZVXDocument> first = Written(page);
    ASSERT_TRUE(first);
    const ZVXSpectrum* node = Node(*first);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Class, kZVXSpectrumClass_Infrared);
    EXPECT_EQ(node->XType, kZVXSpectrumXType_Wavenumbers);
    EXPECT_EQ(node->YType, kZVXSpectrumYType_Transmittance);
    EXPECT_EQ(node->XLow, 500);
    EXPECT_EQ(node->XSpacing, 100);
    EXPECT_EQ(node->XAxisLabel.Text(), "Wavenumbers");
    EXPECT_EQ(node->YAxisLabel.Text(), "Transmittance");
    ASSERT_EQ(node->DataPoints.size(), 36u);
    EXPECT_EQ(node->DataPoints.front(), 90);
    ASSERT_TRUE(node->boundingBox.present);
    // 16.16 points: 200 units are 10 points.
    EXPECT_EQ(node->boundingBox.value, (ZVXRectangle{10 << 16, 5 << 16, 160 << 16, 230 << 16}));

    Page& read = Read(*first);
    ASSERT_EQ(read.PictLikeThings().size(), 1u);
    const auto* back = dynamic_cast<const ZVSpectrumObject*>(read.PictLikeThings().front());
    ASSERT_NE(back, nullptr);
    ExpectRect(back->GetBoundsWithoutTags(), ir->GetBoundsWithoutTags());
    EXPECT_EQ(back->GetSpect()->GetData(), ir->GetSpect()->GetData());
    EXPECT_EQ(back->GetSpect()->GetPeaks().size(), ir->GetSpect()->GetPeaks().size());
    ExpectRect(back->GetView().PlotArea(), ir->GetView().PlotArea());

    const std::unique_ptr<ZVXDocument> second = Written(read);
    ASSERT_TRUE(second);
    EXPECT_EQ(zvxkit::WriteXML(*second), zvxkit::WriteXML(*first));
    EXPECT_EQ(zvxkit::WriteBinary(*second), zvxkit::WriteBinary(*first));
}

}  // namespace
