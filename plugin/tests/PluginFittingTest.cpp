#include "BrowserHost.h"

#include "PluginFitting.h"

#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "ZvSelection.h"

#include <cstdio>

using namespace browser;

namespace {

// A zigzag chain of n carbons running down the page: taller than the view for 24 atoms, but
// within the page, so that reading it moves nothing.
std::string ChainMolfile(int n)
{
    std::string text = "chain\n  test\n\n";
    char line[128];
    std::snprintf(line, sizeof line, "%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", n, n - 1);
    text += line;
    for (int i = 0; i < n; ++i) {
        std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f C   0  0  0  0  0  0  0  0  0  0  0  0\n", (i % 2) * 0.8,
                      -1.5 * i, 0.0);
        text += line;
    }
    for (int i = 1; i < n; ++i) {
        std::snprintf(line, sizeof line, "%3d%3d  1  0\n", i, i + 1);
        text += line;
    }
    return text + "M  END\n";
}

std::string Inline(const std::string& molfile) { return "data:chemical/x-mdl-molfile," + molfile; }

struct Fit {
    double scale;
    qk::RectTemplate<long> shown;
};

Fit FitOf(const Element& element)
{
    Document* document = element.GetDocument();
    Page* page = document->GetMainPage();
    const qk::RectTemplate<double> objects = document->AllObjects()->GetObjectsRect();
    return {page->GetScale()->scale, page->GetScale()->InternToCurRect(objects)};
}

// The inner pane of a 400 by 300 view: 8 pixels in from every side.
const qk::RectTemplate<long> kInner(8, 8, 292, 392);

double FillRatio(const qk::RectTemplate<long>& shown)
{
    return std::max(double(shown.right - shown.left) / double(kInner.right - kInner.left),
                    double(shown.bottom - shown.top) / double(kInner.bottom - kInner.top));
}

Attributes View(std::string source, Attributes more = {})
{
    Attributes attributes{{"WIDTH", "400"}, {"HEIGHT", "300"}, {"SRC", std::move(source)}};
    attributes.insert(attributes.end(), more.begin(), more.end());
    return attributes;
}

}  // namespace

// An outgrown drawing is shrunk until its wider relative extent fills the inner pane, and centred
// in the view.
TEST(PluginFitting, LargeDrawingIsShrunkAndCentred)
{
    Element element(View(Inline(ChainMolfile(24))));
    ASSERT_NE(element.GetDocument(), nullptr);
    const Fit fit = FitOf(element);
    EXPECT_GT(fit.scale, kScreenScale);
    EXPECT_NEAR(FillRatio(fit.shown), 1.0, 0.02);
    EXPECT_LE(std::abs((fit.shown.left + fit.shown.right) / 2 - 200), 1);
    EXPECT_LE(std::abs((fit.shown.top + fit.shown.bottom) / 2 - 150), 1);
}

// A small drawing keeps 100 % unless the page asks for enlarging.
TEST(PluginFitting, SmallDrawingIsEnlargedOnlyWhenAsked)
{
    {
        Element element(View(Inline(kBenzeneMolfile)));
        const Fit fit = FitOf(element);
        EXPECT_DOUBLE_EQ(fit.scale, kScreenScale);
        EXPECT_LT(FillRatio(fit.shown), 0.5);
    }
    {
        Element element(View(Inline(kBenzeneMolfile), {{"ENLARGETOFIT", "true"}}));
        const Fit fit = FitOf(element);
        EXPECT_LT(fit.scale, kScreenScale);
        EXPECT_NEAR(FillRatio(fit.shown), 1.0, 0.02);
    }
}

// Fitting again a drawing that already fills the view changes nothing: the rescale would move its
// edges by less than 1.5 pixels.
TEST(PluginFitting, RefittingAFittedDrawingKeepsItsScale)
{
    Element element(View(Inline(ChainMolfile(24))));
    const Fit before = FitOf(element);
    CenterObjectsForPlugin(element.GetDocument(), false, 0);
    const Fit after = FitOf(element);
    EXPECT_DOUBLE_EQ(after.scale, before.scale);
    EXPECT_EQ(after.shown.left, before.shown.left);
    EXPECT_EQ(after.shown.top, before.shown.top);
}

// Without shrinking or enlarging, centring a small drawing would scroll to a negative position:
// the objects move instead and the scroll values stay at 0.
TEST(PluginFitting, KeptScaleMovesTheDrawingRatherThanScrollingBelowZero)
{
    Element element(View(Inline(kBenzeneMolfile), {{"SHRINKTOFIT", "false"}}));
    const Fit fit = FitOf(element);
    EXPECT_DOUBLE_EQ(fit.scale, kScreenScale);
    EXPECT_LE(std::abs((fit.shown.left + fit.shown.right) / 2 - 200), 1);
    EXPECT_LE(std::abs((fit.shown.top + fit.shown.bottom) / 2 - 150), 1);
    Document* document = element.GetDocument();
    for (const auto* bar : {&document->GetHScrollBar(), &document->GetVScrollBar()}) {
        if (*bar) {
            EXPECT_GE((*bar)->GetValue(), 0);
        }
    }
}

// Without recentring a drawing inside the inner pane stays where it is.
TEST(PluginFitting, WithoutRecentringADrawingInsideThePaneStays)
{
    Element element(View(Inline(kBenzeneMolfile), {{"RECENTERWHENFITTING", "false"}}));
    const Fit before = FitOf(element);
    ASSERT_GE(before.shown.left, kInner.left);
    ASSERT_LE(before.shown.right, kInner.right);
    CenterObjectsForPlugin(element.GetDocument(), false, 0);
    const Fit after = FitOf(element);
    EXPECT_EQ(after.shown.left, before.shown.left);
    EXPECT_EQ(after.shown.top, before.shown.top);
}

TEST(PluginFitting, EmptyDrawingGetsTheFullScale)
{
    Element element(View(""));
    Document* document = element.GetDocument();
    ASSERT_NE(document, nullptr);
    document->GetMainPage()->ChangeScale(2 * kScreenScale);
    CenterObjectsForPlugin(document, false, 0);
    EXPECT_DOUBLE_EQ(document->GetMainPage()->GetScale()->scale, kScreenScale);
    EXPECT_FALSE(ScrollBarsNeeded(document));
}

TEST(PluginFitting, ForcedShrinkAppliesWithoutTheShrinkFlag)
{
    Element element(View(Inline(ChainMolfile(24)), {{"SHRINKTOFIT", "false"}}));
    EXPECT_DOUBLE_EQ(FitOf(element).scale, kScreenScale);
    CenterObjectsForPlugin(element.GetDocument(), true, 0);
    EXPECT_GT(FitOf(element).scale, kScreenScale);
    EXPECT_NEAR(FillRatio(FitOf(element).shown), 1.0, 0.02);
}

TEST(PluginFitting, DocumentNoInstanceShowsIsLeftAlone)
{
    Plugin();
    Document document;
    document.GetMainPage()->ChangeScale(3 * kScreenScale);
    CenterObjectsForPlugin(&document, true, 0);
    EXPECT_DOUBLE_EQ(document.GetMainPage()->GetScale()->scale, 3 * kScreenScale);
}

TEST(PluginFitting, ViewOnlyPageRectReachesAtLeastAThousandPoints)
{
    Plugin();
    Document document;
    document.SetPageRectOnly({100, 50, 300, 400});
    UpdateViewOnlyPageRect(&document);
    const qk::RectTemplate<double> rect = document.GetPageRect();
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.bottom, 20000 * document.GetPagesDown());
    EXPECT_EQ(rect.right, 20000 * document.GetPagesAcross());
}
