// The document window's view: header and footer templates, the page desk, rulers, cross-hair,
// guides, the window painting, zoom and the template pane's arithmetic.

#include "AppModelTestBed.h"
#include "DocumentWindowKit.h"
#include "RecordingClipboardOffer.h"
#include "RecordingPort.h"

#include "CwOverlayDrawer.h"
#include "CwPict.h"
#include "CwPortMacCarbon.h"
#include "DocumentLayout.h"
#include "DocumentList.h"
#include "DocumentRulers.h"
#include "DocumentWindowDraw.h"
#include "DocumentWindowLife.h"
#include "DocumentZoom.h"
#include "EnableVisitor.h"
#include "FontManager.h"
#include "FontMetrics.h"
#include "HeaderFooter.h"
#include "ModelServices.h"
#include "PageDraw.h"
#include "TemplatePane.h"
#include "ViewServices.h"
#include "ZVObject.h"
#include "ZvModelService.h"

#include "AppGlobals.h"
#include "DocSettings.h"
#include "TimeRec.h"
#include "compatPlatform.h"
#include "compatQuartz.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace testbed;

// Fixture for the view tests that need a document but no window: one page, a port that records
// what is drawn, and preferences a test can set.
class DocumentWindow : public ::testing::Test {
protected:
    // Rectangles are given as top, left, bottom, right, so the page is 14400 units high and 10800
    // wide. At the 20 units per pixel of 100 % that is 720 by 540 pixels, and 1440 units, one
    // inch, are 72 pixels.
    DocumentWindow()
    {
        page = &document.NewPage();
        document.SetPort(&port);
        document.SetPageRectOnly({0, 0, 14400, 10800});
    }
    // The port is declared after the document and so is destroyed before it. The document has to
    // let go of its pointer here, while both still exist.
    ~DocumentWindow() override { document.ClearPort(); }

    // Writes straight into the preference map of the test services, so a value holds for the rest
    // of the test unless it is set again.
    void SetPref(const char* key, ZVVariant value) { services.preferences->values[key] = std::move(value); }
    DocScale& Scale() { return *page->GetScale(); }

    // Declared first, so the services exist before the document is built and outlive it.
    TestServices services;
    TestDocument document;
    RecordingPort port;
    Page* page = nullptr;
};

// The texts of a primitive list, in order.
std::vector<std::string> Texts(const std::vector<GraphicPrimitive>& list)
{
    std::vector<std::string> texts;
    for (const GraphicPrimitive& p : list)
        if (p.kind == GraphicPrimitive::kText)
            texts.push_back(p.text);
    return texts;
}

// ---- header and footer ----

TEST_F(DocumentWindow, HeaderAndFooterTemplatesSplitIntoTheirParts)
{
    document.SetName("Flask");
    document.SetModificationTime(700000000);
    // The expected date goes through the same TimeRec conversion as the document's modification
    // time, so the table holds no date text that would depend on the locale or time zone.
    const std::string date = TimeRec(700000000).GetDateString(TimeRec::kShortDate);
    const struct {
        const char* name;
        std::string templateText;
        std::string left, centre, right;
    } cases[] = {
        {"page cookie", "Page &p of the set", "Page 3 of the set", "", ""},
        {"markers in order", "&Lone&Ctwo&Rthree", "one", "two", "three"},
        {"markers reversed", "&Rfirst&Lsecond", "second", "", "first"},
        {"lower-case markers", "a&cb&rc", "a", "b", "c"},
        {"date twice", "&d and &d", date + " and &d", "", ""},
        {"unknown cookie", "&x stays", "&x stays", "", ""},
        {"one character", "&", "&", "", ""},
        {"ends with the right marker", "left&R", "left", "", ""},
        {"trailing ampersand", "abc&", "abc&", "", ""},
        {"name", "&f", "Flask", "", ""},
        {"thousands of markers",
         [] {
             std::string many;
             for (int i = 0; i < 5000; ++i)
                 many += "&L&C&R";
             // 15000 markers with no text between them leave the three parts empty. Markers may
             // repeat, so the last &C still switches to the centre and "end" lands there.
             return many + "&Cend";
         }(),
         "", "end", ""},
    };
    for (const auto& c : cases) {
        std::string left, centre, right;
        // The page number comes in as text and replaces &p. Text before the first marker belongs
        // to the left part, which is why the rows without markers expect everything on the left.
        GetHeaderOrFooterStrings(document, c.templateText, "3", left, centre, right);
        EXPECT_EQ(left, c.left) << c.name;
        EXPECT_EQ(centre, c.centre) << c.name;
        EXPECT_EQ(right, c.right) << c.name;
    }
}

TEST_F(DocumentWindow, NameHoldingADateCookieIsSubstitutedAfterTheDate)
{
    // The date goes first, so the name's own "&d" comes in afterwards and stays.
    document.SetName("R&D &d");
    std::string left, centre, right;
    // The template is only "&f". The "&D" inside the name stays as well and does not start a new
    // part, so the whole name ends up on the left.
    GetHeaderOrFooterStrings(document, "&f", "1", left, centre, right);
    EXPECT_EQ(left, "R&D &d");
}

TEST_F(DocumentWindow, DefaultFooterShowsNameDateAndTimeAndHeaderNumbersThePage)
{
    SetPref("drawFooter", ZVVariant(true));
    document.SetName("Flask");
    // Only the header gets a template. The footer is left unset, so the text found for it below is
    // the default one.
    document.SetNonDrawSetting(kDocSetting_Header, ZVVariant("&p"));
    DrawHeaderAndFooter(document, port, 3, {0, 0, 14400, 10800});
    std::vector<std::string> texts;
    for (const auto& op : port.ops)
        if (op.name.rfind("text ", 0) == 0) {
            // The port logs a text as "text " followed by the string, so dropping five characters
            // leaves what was drawn. The first recorded value is 0 for a left part.
            texts.push_back(op.name.substr(5));
            EXPECT_EQ(op.values[0], 0) << "every part is a left part";
        }
    // Two texts are one for the header and one for the footer, the header first. More would mean
    // that an empty centre or right part was drawn too.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "3");
    // Only the start is compared, because the date and time after the name vary with the run and
    // its locale. rfind with position 0 is a test for a prefix.
    EXPECT_EQ(texts[1].rfind("Flask ", 0), 0u) << texts[1];
}

// ---- the page desk ----

TEST_F(DocumentWindow, PageDeskLeavesAFillingPageAloneAndShowsNoFrameWhenViewOnly)
{
    // The page rectangle in window pixels. An area of just this size leaves no desk around the
    // page, so nothing may be added to the list.
    const qk::RectTemplate<long> area = Scale().InternToCurRect(document.GetPageRect());
    std::vector<GraphicPrimitive> list;
    FillPageBordersPrimitive(document, area, Scale(), list);
    EXPECT_TRUE(list.empty());

    // Twenty pixels of desk on the four sides, enough for the frame and the shadow to show.
    const qk::RectTemplate<long> larger{area.top - 20, area.left - 20, area.bottom + 20, area.right + 20};
    FillPageBordersPrimitive(document, larger, Scale(), list);
    int colours = 0;
    bool black = false;
    for (const GraphicPrimitive& p : list)
        if (p.kind == GraphicPrimitive::kColor) {
            ++colours;
            black = black || (p.color.red == 0 && p.color.method == kColorMethodRGB);
        }
    // Two colours each for left and top and three each for right and bottom: 2 + 2 + 3 + 3 = 10. A
    // change in the order or number of fills shows up here first.
    EXPECT_EQ(colours, 10);  // light grey and black left and top; with the dark grey shadow right and bottom
    EXPECT_TRUE(black);

    // The primitives of the framed run have to go, or their grey and black would fail the
    // comparison with the background colour.
    list.clear();
    document.SetViewOnly(true);
    FillPageBordersPrimitive(document, larger, Scale(), list);
    for (const GraphicPrimitive& p : list) {
        if (p.kind == GraphicPrimitive::kColor) {
            // With view only set the desk takes the background colour throughout, so neither a
            // frame nor a shadow can stand out.
            EXPECT_EQ(p.color, document.GetBackgroundColor());
        }
    }
}

// ---- rulers ----

TEST_F(DocumentWindow, RulerSeparationFollowsUnitAndZoom)
{
    // In the results n is the number of ticks from one label to the next, m the step between label
    // values and s the distance between ticks in pixels. For inches at 20 units per pixel, 1440 /
    // 20 = 72 pixels over 4 ticks gives 18. For centimetres at 12 %, one centimetre is about 3.4
    // pixels, so a tick stands every 8 centimetres, about 27.2 pixels apart.
    const struct {
        int unit;
        double scale;
        int n, m;
        double s;
    } cases[] = {
        {1, 20, 4, 1, 18},  // inches at 100 %: quarter-inch ticks
        {2, 2000.0 / 12, 1, 8, 1440 / (2000.0 / 12) / 2.54 * 8},  // centimetres far out
        {3, 20, 6, 72, 12},  // points: a tick every 12 points, a label every inch
        {4, 20, 6, 6, 12},  // picas
    };
    for (const auto& c : cases) {
        // The unit comes from the preference and not from an argument, so it has to be set before
        // the call.
        SetPref("prefUnit", ZVVariant(c.unit));
        int n = 0, m = 0;
        double s = 0;
        GetRulerSeparation(DocScale(c.scale), 1, n, m, s);
        EXPECT_EQ(n, c.n) << c.unit;
        EXPECT_EQ(m, c.m) << c.unit;
        EXPECT_NEAR(s, c.s, 1e-9) << c.unit;
    }
    // A scale no ruler can follow gives no spacing rather than an endless adaptation.
    int n = 0, m = 0;
    // Starts at 1 so that the 0 expected below must have been written by the call. The scale
    // 1e-320 is so small that dividing the length of a unit by it overflows a double to infinity.
    double s = 1;
    GetRulerSeparation(DocScale(1e-320), 1, n, m, s);
    EXPECT_EQ(s, 0);
}

TEST_F(DocumentWindow, TopAndLeftRulersTickAndLabelTheUnit)
{
    // A strip 15 pixels high that starts at x = 16, so the tick and label for 0 at pixel 0 fall
    // outside it.
    const qk::RectTemplate<long> top{0, 16, 15, 400};
    std::vector<GraphicPrimitive> list;
    // An empty measurer is passed here because this half of the test looks at ticks alone; the
    // labels are checked further down with a real one.
    FillTopRulerPrimitives(document, top, {}, Scale(), list);
    // Ticks every 18 pixels, the long ones (6 pixels) at each inch.
    std::vector<std::pair<long, long>> ticks;  // x, length
    for (const GraphicPrimitive& p : list)
        if (p.kind == GraphicPrimitive::kRectangle && p.operation == GraphicPrimitive::kFill) {
            // Primitives hold document units, so they are turned back into pixels before they are
            // compared with the strip.
            const qk::RectTemplate<long> r = Scale().InternToCurRect(p.rect);
            // A tick is one pixel wide, stands on the lower edge of the strip and is at most 6
            // pixels high. This keeps out the other fills of the ruler.
            if (r.right - r.left == 1 && r.bottom == top.bottom && r.bottom - r.top <= 6)
                ticks.emplace_back(r.left, r.bottom - r.top);
        }
    ASSERT_GE(ticks.size(), 8u);
    // Tick i lies at 18 * (i + 1) pixels: index 0 at 18, index 3 at 72 for one inch, index 7 at
    // 144 for two. Quarter-inch ticks are 2 pixels long and inch ticks 6.
    EXPECT_EQ(ticks[0], std::make_pair(18L, 2L));
    EXPECT_EQ(ticks[3], std::make_pair(72L, 6L));
    EXPECT_EQ(ticks[7], std::make_pair(144L, 6L));

    const auto measurer = CwFontMeasurerBase::SCreate(*Font_GetMetrics(21, 9, 0));
    list.clear();
    FillTopRulerPrimitives(document, top, measurer, Scale(), list);
    const std::vector<std::string> labels = Texts(list);
    ASSERT_GE(labels.size(), 3u);
    // The labels stand for the inches at pixels 72, 144 and 216. How many more follow depends on
    // the strip's width, so only the first three are compared.
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 3), (std::vector<std::string>{"1", "2", "3"}));

    list.clear();
    FillLeftRulerPrimitives(document, {0, 0, 400, 15}, {}, Scale(), list);
    bool longLeftTick = false;
    for (const GraphicPrimitive& p : list) {
        const qk::RectTemplate<long> r = Scale().InternToCurRect(p.rect);
        // On the left ruler x and y change places: the inch mark at y = 72 is one pixel high and
        // reaches from x = 10 to the right edge at 15. It is 5 pixels long, one less than on the
        // top ruler.
        longLeftTick = longLeftTick || (r.top == 72 && r.bottom == 73 && r.left == 10 && r.right == 15);
    }
    EXPECT_TRUE(longLeftTick);
    EXPECT_EQ(document.GetRulerBox(0), -1);
}

TEST_F(DocumentWindow, RulerScrolledToNegativeCoordinatesShowsNegativeLabels)
{
    // The origin is the document position shown at pixel 0. With -2880 units there, page inch 0
    // lies at pixel 144 and inch -1 at pixel 72, while inch -2 at pixel 0 is left of the strip.
    Scale().documentOrigin.x = -2 * 1440;  // two inches left of the page
    const auto measurer = CwFontMeasurerBase::SCreate(*Font_GetMetrics(21, 9, 0));
    std::vector<GraphicPrimitive> list;
    FillTopRulerPrimitives(document, {0, 16, 15, 400}, measurer, Scale(), list);
    const std::vector<std::string> labels = Texts(list);
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], "-1");
    EXPECT_EQ(labels[1], "0");
    EXPECT_EQ(labels[2], "1");

    // Points label every sixth tick with 72, 144 ...
    SetPref("prefUnit", ZVVariant(3));
    // Back at the page's own origin, 72 points are 1440 units and so 72 pixels, which makes the
    // first label inside the strip 72.
    Scale().documentOrigin.x = 0;
    list.clear();
    FillTopRulerPrimitives(document, {0, 16, 15, 400}, measurer, Scale(), list);
    const std::vector<std::string> points = Texts(list);
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(points[0], "72");
    EXPECT_EQ(points[1], "144");
}

TEST_F(DocumentWindow, CrossHairInInchesWithOneSubdivisionHasNoGridLines)
{
    // Zoomed in so that inch ticks need no subdivision: n = 1 halves to 0.
    document.SetXHairPoint({4000, 4000, 0});
    const qk::RectTemplate<long> b{0, 0, 600, 800};
    // 20 units per pixel gives 72 pixels to the inch, and 1440 / 25 = 57.6 gives 25. The closer
    // the inches lie, the fewer ticks fit between them.
    for (const double scale : {20.0, 1440 / 25.0}) {
        std::vector<GraphicPrimitive> list;
        DocScale ds(scale);
        FillXHairPrimitives(document, b, ds, list, ZVColor(RGBColor{0, 0, 0}));
        int full = 0;
        for (const GraphicPrimitive& p : list) {
            const qk::RectTemplate<long> r = ds.InternToCurRect(p.rect);
            // Counts the rectangles that run the full height of 600 or the full width of 800. The
            // cross itself accounts for two of them.
            if (p.kind == GraphicPrimitive::kRectangle && (r.bottom - r.top == 600 || r.right - r.left == 800))
                ++full;
        }
        int n = 0, m = 0;
        double s = 0;
        // The ruler function is asked which case applies instead of fixing it per scale. Grid
        // lines stand every n / 2 ticks: n = 4 gives every second tick, while n = 1 gives 0 in
        // integer division, a step that must not be used for drawing.
        GetRulerSeparation(ds, 1, n, m, s);
        if (n == 1)
            EXPECT_EQ(full, 2) << "only the cross spans the rectangle at scale " << scale;
        else
            EXPECT_GT(full, 2) << "grid lines every " << n / 2 << " ticks at scale " << scale;
    }
}

TEST_F(DocumentWindow, GuidesAreTwoByThreeOfThePaperAndStayInsideThePane)
{
    document.SetPageRectOnly({0, 0, 10800, 14400});  // landscape
    // The guide takes its direction from the page but its size from fixed lengths: 15120 by 10080
    // units are 10.5 by 7 inches, or 756 by 504 pixels at 100 %. The landscape page puts the long
    // side across.
    qk::RectTemplate<long> g = GetGuideRect(document);
    EXPECT_EQ(g.right - g.left, 15120 / 20);
    EXPECT_EQ(g.bottom - g.top, 10080 / 20);
    document.SetPageRectOnly({0, 0, 12000, 12000});  // square counts as portrait
    g = GetGuideRect(document);
    EXPECT_EQ(g.right - g.left, 10080 / 20);
    EXPECT_EQ(g.bottom - g.top, 15120 / 20);

    // A pane that ends above the guide's bottom and left of its right edge keeps those sides out.
    const std::vector<qk::RectTemplate<long>> lines = GuideLines({0, 0, 300, 300}, {10, 20, 400, 500});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].top, 10);
    EXPECT_EQ(lines[1].left, 20);
}

TEST_F(DocumentWindow, RulerMarksFollowTheMouseInsideThePaneOnly)
{
    RecordingPort topPort, leftPort;
    // Overlay 0 belongs to the top ruler and follows x, overlay 1 to the left ruler and follows y.
    document.SetRulerOverlay(0, std::make_shared<CwOverlayDrawer>(&topPort));
    document.SetRulerOverlay(1, std::make_shared<CwOverlayDrawer>(&leftPort));
    document.SetShowRulers(true);
    // The pane covers x from 16 up to but not including 400 and y from 16 up to but not including
    // 300.
    document.drawingPane = {16, 16, 300, 400};
    DocWindow_UpdateRulers(&document, {100, 50, 0});
    EXPECT_EQ(document.GetRulerTick(0), 100);
    EXPECT_EQ(document.GetRulerTick(1), 50);
    DocWindow_UpdateRulers(&document, {400, 50, 0});  // the right edge is outside
    EXPECT_EQ(document.GetRulerTick(0), -1);
    // Brings the mouse back inside, so that the -1 checked next comes from the move onto the
    // bottom edge and is not left over from the move before.
    DocWindow_UpdateRulers(&document, {100, 50, 0});
    DocWindow_UpdateRulers(&document, {100, 300, 0});  // so is the bottom one
    EXPECT_EQ(document.GetRulerTick(1), -1);
}

// ---- drawing ----

TEST_F(DocumentWindow, NullDocumentWithoutWindowDrawsNothing)
{
    // The null check has to come before the first use of the document or the port, hence both the
    // false result and the untouched log.
    EXPECT_FALSE(DocWindow_Draw(nullptr, port));
    EXPECT_TRUE(port.ops.empty());
}

TEST_F(DocumentWindow, HeadersAndFootersFollowThePageGrid)
{
    // With 1 the document is one continuous drawing area and not a set of pages, so a single
    // header and footer numbered 1 serve the whole of it.
    document.SetNonDrawSetting(kDocSetting_DrawingSpace, ZVVariant(1));
    ASSERT_FALSE(document.IsPages());
    std::vector<HeaderFooterPage> pages = HeaderFooterPages(document);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].number, 1);

    document.SetNonDrawSetting(kDocSetting_DrawingSpace, ZVVariant(0));
    document.SetPagesAcross(2);
    document.SetPagesDown(3);
    // The rectangle covers the full grid, three pages of 14400 down and two of 10800 across; the
    // size of a single page is found by division.
    document.SetPageRectOnly({0, 0, 3 * 14400, 2 * 10800});
    pages = HeaderFooterPages(document);
    std::vector<int> numbers;
    for (const auto& p : pages)
        numbers.push_back(p.number);
    // Numbers run along the rows, but the list is filled column by column: 1, 3, 5 down the first
    // column and 2, 4, 6 down the second.
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 5, 2, 4, 6}));
    // Entry 3 is page 2, the first one of the second column, so it starts one page width to the
    // right and at the very top.
    EXPECT_EQ(pages[3].rect.left, 10800);
    EXPECT_EQ(pages[3].rect.top, 0);

    document.SetPageRectOnly({0, 0, 14400, 40});  // 2 pixels wide
    // The 2 by 3 grid is still set, yet a rectangle this narrow is not split and yields a single
    // entry.
    EXPECT_EQ(HeaderFooterPages(document).size(), 1u);
}

TEST_F(DocumentWindow, PageBreaksNeedAPositiveStep)
{
    document.SetPagesAcross(2);
    document.SetPagesDown(2);
    // Half of 12000 across and half of 8000 down give steps of 6000 and 4000 units.
    document.SetPageRectOnly({0, 0, 2 * 4000, 2 * 6000});
    const std::vector<qk::RectTemplate<double>> lines = PageBreakLines(document);
    // Every step across the whole pane (40 to 15960 by 40 to 11960 units inside its 2-pixel inset).
    ASSERT_EQ(lines.size(), 4u);
    // Vertical lines come first. 6000 and 12000 lie before 15960 and 18000 does not; going down,
    // 4000 and 8000 lie before 11960 and 12000 just misses it. The lines go on past the page
    // rectangle, which ends at 12000 by 8000.
    EXPECT_EQ(lines[0].left, 6000);
    EXPECT_EQ(lines[1].left, 12000);
    EXPECT_EQ(lines[2].top, 4000);
    EXPECT_EQ(lines[3].top, 8000);
    EXPECT_EQ(lines[0].top, 40);
    // A page rectangle still at zero would step by 0 for ever.
    document.SetPageRectOnly({});
    EXPECT_TRUE(PageBreakLines(document).empty());
}

TEST_F(DocumentWindow, BordersAreNeverThinnerThanOnePixel)
{
    EXPECT_EQ(BorderPenSize(document), 1u);  // 20 units at 20 units per pixel
    Scale().scale = 100;  // rounds to 0
    EXPECT_EQ(BorderPenSize(document), 1u);
    Scale().scale = 5;
    // 20 units at 5 units per pixel are 4 pixels. Only results below one pixel are raised; larger
    // ones grow with the zoom.
    EXPECT_EQ(BorderPenSize(document), 4u);
}

TEST_F(DocumentWindow, ChemicalWarningsFollowThePreferenceAndPendingWork)
{
    auto* text = Make<TestText>(*page, 1);
    page->AnalysisErrors().push_back(AnalysisError(text, 1, "valence"));

    SetPref("showChemicalWarnings", ZVVariant(false));
    // An empty primitive stands in for a mark on display, so that clearing the list can be seen.
    document.DisplayedErrors().push_back(GraphicPrimitive(GraphicPrimitive::kNone));
    UpdateErrorsDisplayed(document, port);
    // With the preference off the list is emptied without sending anything to the port.
    EXPECT_EQ(port.Count("primitives"), 0);
    EXPECT_TRUE(document.DisplayedErrors().empty());

    SetPref("showChemicalWarnings", ZVVariant(true));
    UpdateErrorsDisplayed(document, port);
    // One highlighter is made through the tool service to find the marks. The count is checked
    // again below to show whether a second run took place.
    ASSERT_EQ(services.tools->highlighters.size(), 1u);
    EXPECT_EQ(services.tools->highlighters[0].kind, kErrorHighlighter);
    EXPECT_EQ(port.Count("primitives"), 0) << "the test text draws no mark, and none were shown";

    // Marks shown before and changed chemistry pending: they are cleared, not recomputed.
    document.DisplayedErrors().push_back(GraphicPrimitive(GraphicPrimitive::kNone));
    // An object in the changed set means that the recorded errors may no longer fit the drawing,
    // so working out marks from them has to wait.
    page->ChangedChemistry().insert(text);
    UpdateErrorsDisplayed(document, port);
    // The one list sent to the port is empty, which takes the old marks off the screen.
    ASSERT_EQ(port.primitiveLists.size(), 1u);
    EXPECT_TRUE(port.primitiveLists[0].empty());
    EXPECT_EQ(services.tools->highlighters.size(), 1u);

    // While updates are deferred nothing happens at all.
    document.DisplayedErrors().push_back(GraphicPrimitive(GraphicPrimitive::kNone));
    // The hold on updates is a global counter. It is raised and lowered by one, because leaving it
    // raised would silence updates in later tests too.
    ++gDeferUpdate;
    UpdateErrorsDisplayed(document, port);
    --gDeferUpdate;
    EXPECT_EQ(document.DisplayedErrors().size(), 1u);
}

// A bar that every point hits and that logs where tracking started.
class RecordingBar : public ICwScrollbar {
public:
    RecordingBar(std::vector<std::string>& log, std::string name)
        : m_log(log)
        , m_name(std::move(name))
    {
    }
    long GetMax() override { return 1; }
    long GetMin() override { return 0; }
    long GetValue() override { return 0; }
    bool IsVisible() override { return true; }
    void SetVisible(bool) override { }
    bool IsEnabled() override { return true; }
    void SetEnabled(bool) override { }
    void SetMax(long) override { }
    void SetMin(long) override { }
    void SetValue(long) override { }
    void SetViewSize(long) override { }
    void DoThumbwheel(long) override { }
    bool IsHorizontal() override { return true; }
    qk::RectTemplate<long> GetRect() override { return {}; }
    void SetRect(const qk::RectTemplate<long>&) override { }
    // Reports a hit wherever the point lies, so the bars overlap completely and the rectangle need
    // not be set.
    bool HitTest(const qk::PointTemplate3D<long>&) override { return true; }
    void StartTrack(CwScrollbarClient*, CwPortBase*&, const qk::PointTemplate3D<long>&) override
    {
        m_log.push_back(m_name);
    }
    void Draw(CwPortBase*&) override { m_log.push_back("draw " + m_name); }
    void SetPort(CwPortBase*&) override { }

private:
    // The bars of one test write to the same log, which makes its order the order of calls across
    // the bars and not just within one.
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST_F(DocumentWindow, ClickWhereBarsOverlapTracksEveryBarInOrder)
{
    std::vector<std::string> log;
    document.SetScrollBars(std::make_shared<RecordingBar>(log, "horizontal"),
                           std::make_shared<RecordingBar>(log, "vertical"));
    document.SetTemplateScrollBar(std::make_shared<RecordingBar>(log, "template"));
    // The handler must not stop at the first bar that reports a hit, or "vertical" and "template"
    // would be missing from the log.
    HandleScrollbarClick(document, {5, 5, 0}, port);
    EXPECT_EQ(log, (std::vector<std::string>{"horizontal", "vertical", "template"}));
}

// ---- zoom ----

TEST_F(DocumentWindow, ZoomStepsThroughTheTable)
{
    document.SetResponsibilityForDrawingEnvironment(false);
    // Steps go to the nearest table entry in the direction asked for. From 110 %, which is not in
    // the table, that is 150 going in and 100 going out; 800 % has nothing above it, and 13 % and
    // 12 % have no step out.
    const struct {
        double percent;
        double in, out;  // 0: no step
    } cases[] = {
        {100, 150, 75}, {110, 150, 100}, {800, 0, 600}, {13, 25, 0}, {12, 25, 0},
    };
    for (const auto& c : cases) {
        // Percent and scale are reciprocal: the scale is 2000 divided by the percent, so 100 % is
        // 20 units per pixel and 200 % is 10.
        const double start = 2000 / c.percent;
        for (const bool in : {true, false}) {
            Scale().scale = start;
            // Both directions start from a fresh scale and an empty undo list, so a step taken by
            // one cannot hide a missing step of the other.
            document.undoSteps.clear();
            const bool stepped = in ? MagnifyZoomIn(&document, {}) : MagnifyZoomOut(&document, {});
            const double expected = in ? c.in : c.out;
            EXPECT_EQ(stepped, expected != 0) << c.percent << (in ? " in" : " out");
            EXPECT_DOUBLE_EQ(Scale().scale, expected != 0 ? 2000 / expected : start) << c.percent;
            // A refused step changes nothing and so must not leave an undo step that would do
            // nothing either.
            EXPECT_EQ(document.undoSteps.size(), expected != 0 ? 1u : 0u) << c.percent;
        }
    }
}

TEST_F(DocumentWindow, ZoomRefusesTheCurrentScaleAndScalesThatAreNotFinitePositive)
{
    document.SetResponsibilityForDrawingEnvironment(false);
    // 20 is the scale already in force. The others would make later divisions by the scale, or the
    // coordinates they give, meaningless, so they are turned away before an undo step is recorded.
    for (const double scale : std::vector<double>{20.0, 0.0, -5.0, std::nan(""), INFINITY}) {
        DoZoom(&document, {}, scale, true);
        EXPECT_EQ(Scale().scale, 20) << scale;
    }
    EXPECT_TRUE(document.undoSteps.empty());

    double scale = 0;
    // The whole text has to be a number, so a trailing percent sign is refused. 1e400 is too large
    // for a double, and 0 % has no scale because 2000 would be divided by it.
    EXPECT_FALSE(ZoomLevelScale("150%", scale));
    EXPECT_FALSE(ZoomLevelScale("1e400", scale));
    EXPECT_FALSE(ZoomLevelScale("0", scale));
    ASSERT_TRUE(ZoomLevelScale("150", scale));
    // 2000 / 150 = 13.33 units per pixel.
    EXPECT_NEAR(scale, 13.3333333, 1e-6);
}

TEST_F(DocumentWindow, ZoomIsOneUndoStepThatRestoresScaleAndCentre)
{
    document.SetResponsibilityForDrawingEnvironment(false);
    document.drawingPane = {0, 0, 400, 600};
    // Taken before the zoom, because the undo step has to hold the centre as it was and the zoom
    // may move it.
    const qk::PointTemplate3D<double> centre = DrawingPaneCentre(document);
    DoZoom(&document, {}, 10, true);
    EXPECT_EQ(Scale().scale, 10);
    EXPECT_EQ(document.GetZoomText(), "200%");
    // The zoom closes the open undo record, so earlier edits do not end up in the same step as the
    // zoom.
    EXPECT_EQ(services.selections->undoRecordsClosed, 1);
    ASSERT_EQ(document.undoSteps.size(), 1u);
    auto* step = dynamic_cast<UndoMagnify*>(document.undoSteps[0].get());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetLabel(), kUndoZoomLabel);
    // The step carries the scale from before the zoom, 20, and not the new one of 10.
    EXPECT_EQ(step->GetScale(), 20);
    EXPECT_EQ(step->GetCentre().x, centre.x);

    // Undo zooms back and records the step that redoes the zoom.
    std::unique_ptr<UndoCommand> undo = std::move(document.undoSteps[0]);
    document.undoSteps.clear();
    undo->Perform();
    EXPECT_EQ(Scale().scale, 20);
    EXPECT_EQ(document.GetZoomText(), "100%");
    ASSERT_EQ(document.undoSteps.size(), 1u);
    // The same command class serves as redo: performing it swaps the current scale with the stored
    // one again.
    document.undoSteps[0]->Perform();
    EXPECT_EQ(Scale().scale, 10);
}

TEST_F(DocumentWindow, ZoomTextRoundsThePercent)
{
    // 2000 / 30 = 66.67, shown as 67 %. A scale of 0 has no percent and gives an empty text
    // instead of a division by zero.
    EXPECT_EQ(ZoomPercentText(30), "67%");
    EXPECT_EQ(ZoomPercentText(20), "100%");
    EXPECT_EQ(ZoomPercentText(0), "");
    document.SetZoomText("100%");
    // A scale that is not a number leaves the text as it was, so the zoom field does not go blank
    // or show nonsense.
    SetSelectedZoom(document, std::nan(""));
    EXPECT_EQ(document.GetZoomText(), "100%");
}

// Answers for the commands in its map: the level for the key "zoomLevel", a plain text for other
// keys and nothing for unknown commands. A caller that asks with the wrong key gets text that is
// not a number.
class ZoomLevels : public TestGuiModel {
public:
    std::optional<std::string> SGetAuxDataProperty(std::uint32_t command, const std::string& key) override
    {
        const auto found = levels.find(command);
        if (found == levels.end())
            return std::nullopt;
        return key == "zoomLevel" ? found->second : std::string("menu text");
    }
    std::map<std::uint32_t, std::string> levels;
};

TEST_F(DocumentWindow, ZoomLevelCheckMarkNeedsTheExactPercent)
{
    auto levels = std::make_shared<ZoomLevels>();
    levels->levels = {{1, "150"}, {2, "67"}, {3, "150%"}, {4, "200"}};
    ScopedService<ZvGuiModelService> slot{ZvServices::GuiModel(), levels};
    EnableVisitor visitor(&document, nullptr, nullptr);
    // Exactly 150 %. Command 1 matches and gets the mark; command 3 says "150%", which does not
    // parse as a number, and so stays unmarked.
    Scale().scale = 2000.0 / 150;
    EXPECT_EQ(SelectIfZoomLevelSameAsGiven(&visitor, 1, kEnabled).selection, 2);
    EXPECT_EQ(SelectIfZoomLevelSameAsGiven(&visitor, 3, kEnabled).selection, 0);
    Scale().scale = 30;  // 66.67 % shows as 67 % but is not 67 %
    EXPECT_EQ(SelectIfZoomLevelSameAsGiven(&visitor, 2, kEnabled).selection, 0);
    // No level is known for command 9, so the result holds the state handed in and no mark.
    EXPECT_EQ(SelectIfZoomLevelSameAsGiven(&visitor, 9, kEnabled), (SelectionResult{kEnabled, 0}));

    document.SetResponsibilityForDrawingEnvironment(false);
    SetZoomLevel(&document, 3);  // "150%" is not a number
    EXPECT_EQ(Scale().scale, 30);
    // Command 4 stands for 200 %, that is 2000 / 200 = 10 units per pixel.
    SetZoomLevel(&document, 4);
    EXPECT_EQ(Scale().scale, 10);
}

// ---- template pane ----

TEST(TemplatePane, CellsClampAndNeverShrinkBelowSixteenPixels)
{
    const qk::RectTemplate<long> pane{0, 0, 200, 300};
    // The point is x, y while the pane is top, left, bottom, right. Right and bottom edges are
    // outside, so the nearest point inside a pane 300 wide and 200 high is (299, 199).
    const auto p = GetNearestPoint(pane, {300, 200});
    EXPECT_EQ(p.x, 299);
    EXPECT_EQ(p.y, 199);
    const auto q = GetNearestPoint(pane, {-5, -9});
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
    // A range without extent would give cells of size 0; the minimum takes its place, which also
    // keeps a later division by the cell size valid.
    EXPECT_EQ(TemplateCellSize(0, 0, 4), kMinTemplateCellSize);
    // From 0 to 199 in four cells gives 50 and not the 49 that 199 / 4 cuts down to, so no strip
    // is left over at the end.
    EXPECT_EQ(TemplateCellSize(0, 199, 4), 50);
    // The resolution changes at 2000 exactly: 1999 still belongs to the lower step, 2000 to the
    // higher one.
    EXPECT_EQ(Page::TemplatePictureResolution(1999), 20);
    EXPECT_EQ(Page::TemplatePictureResolution(2000), 40);
}

// ---- making and closing windows ----

class DocumentWindowLife : public ::testing::Test {
protected:
    DocumentWindowLife()
    {
        // A static local runs its initializer once per process, so the resource file is opened for
        // the first test only and stays open for the later ones.
        static const bool resourcesOpen = [] {
            compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
            return true;
        }();
        (void)resourcesOpen;
        compat::UseHeadlessBackend();
        SetDefaultSettings(&settings);
    }
    ~DocumentWindowLife() override
    {
        // Works on a copy because closing a document takes it out of the global list, which would
        // invalidate an iterator over that list. This also tidies up after a test that stopped at
        // a failed assertion.
        const std::set<Document*> open = gDocumentList;
        for (Document* document : open)
            CloseDocWindow(document);
    }
    TestServices services;
    // Declared before the slot that hands it to the view service, since members are built in the
    // order of their declaration. Tests also read its count of list changes.
    std::shared_ptr<windowkit::WindowView> windowView = std::make_shared<windowkit::WindowView>();
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), windowView};
    DocSettings settings;
};

TEST_F(DocumentWindowLife, NewWindowIsListedTitledAndGoneAfterClosing)
{
    Document* document = nullptr;
    const qk::RectTemplate<short> frame{40, 40, 500, 700};
    // The call returns 0 on success and stores the new document through its first argument. The
    // fixture's destructor closes it should the test stop early.
    ASSERT_EQ(NewDocWindow(&document, &frame, kDocumentWindowKind, kDocViewNormal, settings, 0), 0);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(gDocumentList.count(document), 1u);
    ASSERT_NE(document->GetWindow(), nullptr);
    // String 13 as it stands; naming the document untitled fills in its number afterwards.
    EXPECT_EQ(document->GetWindow()->Title(), "Untitled-#");
    ASSERT_NE(document->GetPort(), nullptr);
    EXPECT_EQ(document->GetPort()->GetPage(), document->GetMainPage());
    EXPECT_NE(document->GetHScrollBar(), nullptr);
    EXPECT_NE(document->GetVScrollBar(), nullptr);
    EXPECT_GT(document->GetPageRect().bottom, 0);
    EXPECT_GE(document->GetWindow()->Bounds(compat::WindowRegion::Content).Width(), kMinZoomedWindowWidth);
    // Creating the window has already counted changes, so the value from before the close is the
    // one to compare with.
    const int listChanges = windowView->documentListChanges;
    EXPECT_EQ(CloseDocWindow(document), 0);
    EXPECT_TRUE(gDocumentList.empty());
    EXPECT_GT(windowView->documentListChanges, listChanges);  // on leaving the list and on deletion
    EXPECT_TRUE(compat::GetWindowList().empty());
    // Null is accepted and counts as a success, so callers need no check of their own.
    EXPECT_EQ(CloseDocWindow(nullptr), 0);
}

TEST_F(DocumentWindowLife, OffScreenKindGetsAPortButNoWindowOrBars)
{
    Document* document = nullptr;
    // This kind has no window to place, so no frame is passed. Closing below has to cope with a
    // missing window and missing bars.
    ASSERT_EQ(NewDocWindow(&document, nullptr, kOtherOffscreenKind, kDocViewHidden, settings, 0), 0);
    EXPECT_EQ(document->GetWindow(), nullptr);
    EXPECT_NE(document->GetPort(), nullptr);
    EXPECT_EQ(document->GetHScrollBar(), nullptr);
    EXPECT_EQ(CloseDocWindow(document), 0);
}

TEST_F(DocumentWindowLife, DefaultCrossHairLiesOnTheUnitGrid)
{
    TestDocument document;
    document.NewPage();
    // The pane is 29 pixels high and 30 wide, so its centre is (15, 14.5) pixels, times 20 units
    // per pixel.
    document.drawingPane = {0, 0, 29, 30};  // centre (300, 290) in document units
    services.preferences->values["prefUnit"] = ZVVariant(2);
    SetDefaultXHairPt(document);
    // For centimetres the grid step is half a centimetre: 1440 / 2.54 / 2 = 283.46 units. Both 300
    // and 290 lie nearest to one step.
    EXPECT_NEAR(document.GetXHairPoint().x, 283.4645669291338, 1e-9);
    EXPECT_NEAR(document.GetXHairPoint().y, 283.4645669291338, 1e-9);
    services.preferences->values["prefUnit"] = ZVVariant(1);
    SetDefaultXHairPt(document);
    // For inches the step is a quarter inch, 360 units. 300 / 360 is 0.83 and 290 / 360 is 0.81;
    // both round to one step, where cutting off would give 0.
    EXPECT_EQ(document.GetXHairPoint().x, 360);
    EXPECT_EQ(document.GetXHairPoint().y, 360);
}

// A GUI description with one list source whose entries answer for their commands.
class PublishedList : public TestGuiModel {
public:
    bool SHasContext() override { return true; }
    int SGetDataSourceFromTag(const std::string&) override { return 7; }
    void SSetSourcedStringArray(int source, const std::vector<ToolbarContext::DynamicCommandDefinition>& entries,
                                bool) override
    {
        // One entry per publication, so the test can tell how often the list was published as well
        // as where to.
        sources.push_back(source);
        published = entries;
    }
    std::optional<std::string> SGetAuxDataProperty(std::uint32_t command, const std::string& key) override
    {
        for (const auto& entry : published)
            if (entry.command == command) {
                if (key.empty())
                    return entry.text;
                const auto found = entry.properties.find(key);
                // A known command without the property gives an empty string, while an unknown
                // command gives no value at all. Callers can tell the two apart.
                return found != entry.properties.end() ? found->second : std::string();
            }
        return std::nullopt;
    }
    std::vector<int> sources;
    std::vector<ToolbarContext::DynamicCommandDefinition> published;
};

TEST_F(DocumentWindowLife, VisibleDocumentsArePublishedNumberedAndBroughtToTheFront)
{
    windowkit::RealTextServices fonts;  // a window brought to the front draws
    auto list = std::make_shared<PublishedList>();
    ScopedService<ZvGuiModelService> slot{ZvServices::GuiModel(), list};
    std::map<Document*, std::string> names;
    for (const char* name : {"A", "B", "C", "hidden"}) {
        Document* document = nullptr;
        ASSERT_EQ(NewDocWindow(&document, nullptr, kDocumentWindowKind, kDocViewNormal, settings, 0), 0);
        document->SetName(name);
        // The fourth window is created but never shown, so it is in the document list yet must
        // stay out of the published one.
        if (std::string(name) != "hidden")
            document->GetWindow()->Show();
        names[document] = name;
    }
    HandleDocumentListChange();
    ASSERT_EQ(list->sources, std::vector<int>{7});
    std::vector<std::string> expected;
    int n = 0;
    // The list is a set of pointers and so is ordered by address, not by creation. The expected
    // titles are therefore built by walking it, and the number goes up for visible documents only,
    // giving "&1 ", "&2 " and "&3 ".
    for (Document* document : gDocumentList)
        if (names[document] != "hidden")
            expected.push_back("&" + std::to_string(++n) + " " + names[document]);
    std::vector<std::string> titles;
    std::map<std::string, CommandNumber> commands;
    for (const auto& entry : list->published) {
        titles.push_back(entry.text);
        // Commands are registered under names made from the document's name, such as "document_B".
        // Looking them up by name keeps the test free of the order of the list.
        const std::string name = CommandStash::Instance().GetName(entry.command);
        commands[name] = entry.command;
    }
    EXPECT_EQ(titles, expected);
    ASSERT_EQ(commands.size(), 3u);
    ASSERT_EQ(commands.count("document_B"), 1u);

    SetFrontDocument(commands["document_B"]);
    Document* b = nullptr;
    for (const auto& [document, name] : names)
        if (name == "B")
            b = document;
    EXPECT_EQ(compat::FrontNonFloatingWindow(), b->GetWindow());
    EnableVisitor visitor(b, nullptr, nullptr);
    // 2 marks the entry of the front document and 0 leaves it unmarked.
    EXPECT_EQ(SelectIfFrontDocument(&visitor, commands["document_B"], kEnabled).selection, 2);
    EXPECT_EQ(SelectIfFrontDocument(&visitor, commands["document_A"], kEnabled).selection, 0);

    // Republishing replaces the commands of the old list.
    const CommandNumber old = commands["document_A"];
    // Walks the test's own map and not the global list, which shrinks with each close.
    for (const auto& [document, name] : names)
        CloseDocWindow(document);
    HandleDocumentListChange();
    EXPECT_TRUE(list->published.empty());
    // The number was kept from the first publication. Without removal the stash would still run a
    // command for a document that is gone.
    EXPECT_FALSE(CommandStash::Instance().HasHandler(old));
}

// The save question answers as scripted; saving closes when asked to.
class SaveQuestion : public TestShell {
public:
    int AskToSaveDocument(Document&, int alert) override
    {
        // Logging the alert shows both that the question was put and which one it was.
        asked.push_back(alert);
        return answer;
    }
    std::int16_t SaveCurrent(Document& document, bool closeAfterSaving, bool, std::uint32_t) override
    {
        ++saves;
        // Saving may close the document itself, so the caller must not use the document after this
        // returns.
        if (closeAfterSaving)
            CloseDocWindow(&document);
        return 0;
    }
    // In the table below 2 cancels, 6 saves and 7 closes without saving. An unknown answer such as
    // 99 counts as cancel, so no changes are lost through it.
    int answer = 2;
    std::vector<int> asked;
    int saves = 0;
};

TEST_F(DocumentWindowLife, ClosingAsksOnlyForModifiedDocumentsAndKeepsThemOnCancel)
{
    auto shell = std::make_shared<SaveQuestion>();
    ScopedService<ZvShellService> slot{ZvServices::Shell(), shell};
    const struct {
        const char* name;
        bool modified;
        std::uint32_t option;  // 'ask ' goes through the window's close box
        int answer;
        std::int16_t status;
        bool staysOpen, asked, saved;
    } cases[] = {
        {"unmodified", false, kSaveOptionAsk, 2, 0, false, false, false},
        {"cancel", true, kSaveOptionAsk, 2, kUserCanceled, true, true, false},
        {"an answer the question does not have", true, kSaveOptionAsk, 99, kUserCanceled, true, true, false},
        {"don't save", true, kSaveOptionAsk, 7, 0, false, true, false},
        {"save", true, kSaveOptionAsk, 6, 0, false, true, true},
        {"option no", true, kSaveOptionNo, 2, 0, false, false, false},
        {"option yes", true, kSaveOptionYes, 2, 0, false, false, true},
    };
    for (const auto& c : cases) {
        shell->asked.clear();
        shell->saves = 0;
        shell->answer = c.answer;
        Document* document = nullptr;
        ASSERT_EQ(NewDocWindow(&document, nullptr, kDocumentWindowKind, kDocViewNormal, settings, 0), 0);
        document->GetWindow()->Show();
        if (c.modified)
            document->SetModified();
        // Closing through the window asks, as the close box does. The fixed options are passed to
        // the save routine directly, since the window route has no argument for them.
        const std::int16_t status = c.option == kSaveOptionAsk
            ? CloseMyWindow(document->GetWindow())
            : MaybeSaveCurDocument(document, kCloseSaveAlert, c.option, true);
        EXPECT_EQ(status, c.status) << c.name;
        // Only the pointer's value is looked up here. The document may already be deleted, so
        // nothing may be read through the pointer.
        EXPECT_EQ(gDocumentList.count(document) == 1, c.staysOpen) << c.name;
        EXPECT_EQ(shell->asked == std::vector<int>{kCloseSaveAlert}, c.asked) << c.name;
        EXPECT_EQ(shell->saves, c.saved ? 1 : 0) << c.name;
        // A cancelled document is still open. CloseDocWindow does not ask, so it clears the way
        // for the next case without touching the log.
        if (gDocumentList.count(document) == 1)
            CloseDocWindow(document);
    }
    EXPECT_EQ(CloseMyWindow(nullptr), 0);
}

TEST_F(DocumentWindowLife, NestedCloseOfTheDocumentBeingClosedDoesNothing)
{
    // Deselecting during the close tries to close the document again.
    class ReenteringTools : public TestTools {
    public:
        // Called from inside the outer close, this runs CloseDocWindow a second time for the same
        // document and keeps its result.
        void NothingLassoedInDocument(Document& document) override { nested.push_back(CloseDocWindow(&document)); }
        std::vector<int> nested;
    };
    auto tools = std::make_shared<ReenteringTools>();
    ScopedService<ZvToolService> slot{ZvServices::Tools(), tools};
    Document* document = nullptr;
    ASSERT_EQ(NewDocWindow(&document, nullptr, kDocumentWindowKind, kDocViewNormal, settings, 0), 0);
    EXPECT_EQ(CloseDocWindow(document), 0);
    // The inner call is turned down with -1 while the outer one finishes with 0. Without that
    // guard the document would be taken apart twice.
    EXPECT_EQ(tools->nested, std::vector<int>{-1});
    EXPECT_TRUE(gDocumentList.empty());
}

TEST_F(DocumentWindowLife, ClosingTheScratchDocumentOfARunningClipboardPicturePutsItOnTheClipboardFirst)
{
    // The task closes its scratch document through the view slot, as in the program.
    class ClosingView : public windowkit::WindowView {
    public:
        std::int16_t CloseDocWindow(Document* document) override
        {
            // The leading :: picks the free function. Without it the member would call itself
            // without end.
            nested.push_back(::CloseDocWindow(document));
            return nested.back();
        }
        std::vector<std::int16_t> nested;
    };
    auto view = std::make_shared<ClosingView>();
    ScopedService<ZvViewService> slot{ZvServices::View(), view};
    Document* scratch = nullptr;
    ASSERT_EQ(NewDocWindow(&scratch, nullptr, kInvisibleDocumentKind, kDocViewNormal, settings, 0), 0);
    Page* page = scratch->GetMainPage();
    // Gives the page an object, so that the picture task has something to draw.
    Make<TestObject>(*page);
    auto offer = std::make_shared<viewtest::RecordingOffer>();
    DrawStatusRecMac::Create(page->AllObjects(), {0, 0, 1000, 1000}, offer, std::make_unique<CwPict>(), page);
    // The close below takes its special path only while a task is running on the document, so the
    // test stops here if none is.
    ASSERT_TRUE(IsDocRunning(scratch));
    EXPECT_EQ(CloseDocWindow(scratch), 0);
    // The four entries in this order show that the picture was finished and handed over before the
    // document went away.
    EXPECT_EQ(offer->log, (std::vector<std::string>{"promises", "copy", "insert", "put all"}));
    EXPECT_EQ(gDocumentList.count(scratch), 0u);
    // The queued record stays around after the document is deleted, so its page pointer has to be
    // cleared.
    EXPECT_EQ(DrawStatusRecMac::Queued()->GetPage(), nullptr);
    EXPECT_EQ(view->nested, std::vector<std::int16_t>{-1}) << "the close under way is not run again";
}

TEST_F(DocumentWindowLife, TwoPageDocumentIsRenderedHeadlessForReview)
{
    Document* document = nullptr;
    const compat::SurfacePtr surface = windowkit::RenderTwoPageWindow(*windowView, settings, document);
    ASSERT_TRUE(surface);
    // Kept beside the test program for review.
    const std::filesystem::path png =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "DocumentWindowRender.png";
    EXPECT_EQ(cairo_surface_write_to_png(surface.get(), png.c_str()), CAIRO_STATUS_SUCCESS);

    // The ruler strip, the desk and the page show: some black ink, some light grey.
    cairo_surface_flush(surface.get());
    const int width = cairo_image_surface_get_width(surface.get());
    const int height = cairo_image_surface_get_height(surface.get());
    // Rows may be padded, so the step from one row to the next is the stride and not four times
    // the width.
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    int black = 0;
    int lightGray = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A pixel is one 32-bit word with the colour in the lower three bytes. The mask drops
            // the top byte, which is alpha or unused.
            const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF;
            black += pixel == 0;
            lightGray += pixel == 0xDDDDDD;
        }
    // The limits are low on purpose of robustness: they show that ink and desk were drawn at all,
    // not where, so small changes in layout or font do not fail the test.
    EXPECT_GT(black, 50);
    EXPECT_GT(lightGray, 50);
    CloseDocWindow(document);
}

TEST_F(DocumentWindowLife, WindowKindChangesOnlyBetweenOnAndOffScreen)
{
    Document* document = nullptr;
    ASSERT_EQ(NewDocWindow(&document, nullptr, kDocumentWindowKind, kDocViewNormal, settings, 0), 0);
    // A document with a window cannot become one without. The kind is refused with an error and
    // the window stays as it is.
    EXPECT_EQ(ChangeDocWindowKind(document, kOtherOffscreenKind), kErrBadWindowKind);
    EXPECT_EQ(ChangeDocWindowKind(document, kDocumentWindowKind), 0);
    // This kind keeps its window, so only the window's kind changes and the way back stays open.
    EXPECT_EQ(ChangeDocWindowKind(document, kInvisibleDocumentKind), 0);
    ASSERT_NE(document->GetWindow(), nullptr);
    EXPECT_EQ(document->GetWindow()->Kind(), kInvisibleDocumentKind);
    EXPECT_EQ(ChangeDocWindowKind(document, kDocumentWindowKind), 0);
    EXPECT_EQ(document->GetWindow()->Kind(), kDocumentWindowKind);
    EXPECT_NE(document->GetHScrollBar(), nullptr);
    // Still a single window after the round trip, so the changes reused it instead of making
    // another.
    EXPECT_EQ(compat::GetWindowList().size(), 1u);
    CloseDocWindow(document);
}

TEST(DocumentWindowShell, NewWindowsCascadeOrGoToTheAreaTheyAreGiven)
{
    const qk::RectTemplate<long> standard{40, 0, 700, 900};
    const qk::RectTemplate<long> screen{40, 0, 1000, 1280};
    const long h = 40;
    // An area at (0, 0) cascades: with no other window the first one takes the standard top.
    const qk::RectTemplate<long> origin{0, 0, 1000, 1280};
    qk::RectTemplate<long> r = StandardStatePlace(standard, &origin, h, {}, screen, 800, 600);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.left, 0);
    // 800 + 20 = 820 across, and 40 + 600 + 20 = 660 down from the top at 40. The standard
    // rectangle, 900 by 700, is larger and so is cut down to the page.
    EXPECT_EQ(r.right, 820);  // the page and its borders
    EXPECT_EQ(r.bottom, 660);
    // The usual area puts the window at its top left.
    const qk::RectTemplate<long> usual{60, 30, 1000, 1280};
    r = StandardStatePlace(standard, &usual, h, {}, screen, 2000, 2000);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.left, 30);
    // The second cascaded window lies h / 2 lower and h / 4 further right.
    const qk::RectTemplate<long> first = StandardStatePlace(standard, nullptr, h, {}, screen, 0, 0);
    // The list holds the tops of the windows already placed. 40 is taken, so the next place is
    // tried at 40 + 20 = 60, moved 10 to the right.
    const qk::RectTemplate<long> second = StandardStatePlace(standard, nullptr, h, {first.top}, screen, 0, 0);
    EXPECT_EQ(second.top - first.top, h / 2);
    EXPECT_EQ(second.left - first.left, h / 4);
    // Without a menu bar nothing cascades, and the walk still ends.
    EXPECT_EQ(StandardStatePlace(standard, nullptr, 0, {first.top}, screen, 0, 0).top, first.top);
}

TEST(DocumentWindowServices, FillTheViewSlotAndRegisterTheZoomCommands)
{
    // Installing null empties the slot and returns what was in it, so the service found below must
    // come from the install call under test.
    const std::shared_ptr<ZvViewService> previous = ZvServices::View().Install(nullptr);
    InstallDocumentWindowServices();
    EXPECT_EQ(CommandStash::Instance().GetCommandID("zoomToActualSize"), kZoomToActualSizeCommand);
    EXPECT_EQ(CommandStash::Instance().GetCommandID("zoomIn"), kZoomInCommand);
    EXPECT_EQ(CommandStash::Instance().GetCommandID("setZoomLevel"), kSetZoomLevelCommand);
    EXPECT_NE(CommandStash::Instance().GetFactory("setZoomHandler"), nullptr);
    double scale = 0;
    EXPECT_TRUE(ZvServices::View()->CalculateNewScale(50, scale));
    EXPECT_EQ(scale, kScreenScale);
    // A picture object comes back even for a null first argument, so that argument must not be
    // used unchecked.
    EXPECT_NE(ZvServices::View()->CreatePicture(nullptr, {}, 20, {}, false, false), nullptr);
    // Puts the earlier service back for the tests that follow. The checks above are EXPECT and not
    // ASSERT, so this line is reached even when one fails.
    ZvServices::View().Install(previous);
}

}  // namespace
