#include "BrowserHost.h"

#include "FauxScrollbar.h"
#include "PluginWind.h"

#include "compatQuartz.h"
#include "compatResources.h"

using namespace browser;

namespace {

bool IsIdentity(const compat::CGAffineTransform& t)
{
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0;
}

}  // namespace

TEST(PluginWind, WithoutAWindowRecordTheAreaIsEmptyAndPointsPassUnchanged)
{
    Plugin();
    PluginWind wind(nullptr, nullptr);
    CwPortMacCarbon plain;
    const auto rect = wind.GetRect();
    EXPECT_EQ(rect.bottom - rect.top, 0);
    EXPECT_EQ(rect.right - rect.left, 0);
    const CwPortBase::ShortPoint global{30, 40, 0};
    EXPECT_EQ(wind.GlobalToCurPoint(global).x, plain.GlobalToCurPoint(global).x);
    EXPECT_EQ(wind.GlobalToCurPoint(global).y, plain.GlobalToCurPoint(global).y);
    EXPECT_EQ(wind.CurToGlobalPoint({5, 6, 0}).x, plain.CurToGlobalPoint({5, 6, 0}).x);
    EXPECT_EQ(wind.GetMousePos().x, plain.GetMousePos().x);
}

// The area is measured by the record and points are moved by its position in the browser window;
// the visible clip is the browser's clip in area coordinates until the instance sets its own.
TEST(PluginWind, AreaComesFromTheWindowRecord)
{
    Plugin();
    NPWindow record{nullptr, 20, 30, 400, 300, {35, 25, 200, 300}, nullptr, NPWindowTypeWindow};
    PluginWind wind(&record, nullptr);
    CwPortMacCarbon plain;
    const auto rect = wind.GetRect();
    EXPECT_EQ(rect.bottom, 300);
    EXPECT_EQ(rect.right, 400);
    const CwPortBase::ShortPoint global{100, 100, 0};
    EXPECT_EQ(wind.GlobalToCurPoint(global).x, plain.GlobalToCurPoint(global).x - 20);
    EXPECT_EQ(wind.GlobalToCurPoint(global).y, plain.GlobalToCurPoint(global).y - 30);
    EXPECT_EQ(wind.CurToGlobalPoint({0, 0, 0}).x, plain.CurToGlobalPoint({0, 0, 0}).x + 20);
    auto clip = wind.GetVisibleClipRect();
    EXPECT_EQ(clip.top, 5);
    EXPECT_EQ(clip.left, 5);
    EXPECT_EQ(clip.bottom, 170);
    EXPECT_EQ(clip.right, 280);
    wind.SetPluginClipRect(compat::CGRectMake(1.5, 2.7, 10.2, 20.6));
    clip = wind.GetVisibleClipRect();
    EXPECT_EQ(clip.top, 2);
    EXPECT_EQ(clip.left, 1);
    EXPECT_EQ(clip.bottom, 23);
    EXPECT_EQ(clip.right, 11);
    wind.SetOrigin(7, 8);
    EXPECT_EQ(wind.GetOrigin().x, 7);
    EXPECT_EQ(wind.GetOrigin().y, 8);
}

// Any invalidation asks the browser to redraw the whole area, except while a mouse tracking runs.
TEST(PluginWind, InvalidationRequestsTheWholeArea)
{
    Element element(Attributes{{"WIDTH", "400"}, {"HEIGHT", "300"}});
    ASSERT_NE(element.Instance(), nullptr);
    PluginWind wind(&element.window, element.Instance());
    Browser().invalidated.clear();
    wind.InvalRect({10, 10, 20, 20});
    ASSERT_EQ(Browser().invalidated.size(), 1u);
    const NPRect& asked = Browser().invalidated.back();
    EXPECT_EQ(asked.top, 0);
    EXPECT_EQ(asked.left, 0);
    EXPECT_EQ(asked.bottom, 300);
    EXPECT_EQ(asked.right, 400);
    wind.SetTracking(true);
    wind.InvalRect({10, 10, 20, 20});
    EXPECT_EQ(Browser().invalidated.size(), 1u);
}

TEST(PluginWind, MakesSelfDrawnBarsOnItself)
{
    Plugin();
    NPWindow record{nullptr, 0, 0, 400, 300, {0, 0, 300, 400}, nullptr, NPWindowTypeWindow};
    PluginWind wind(&record, nullptr);
    const auto bar = wind.MakeScrollbar(nullptr, {285, 0, 300, 385}, 0, 50, 10, true);
    auto* faux = dynamic_cast<FauxScrollbar*>(bar.get());
    ASSERT_NE(faux, nullptr);
    EXPECT_FALSE(faux->IsVisible());
    EXPECT_TRUE(faux->IsHorizontal());
    EXPECT_EQ(faux->GetValue(), 10);
}

// A context the browser reset is moved by the transform of the last draw and flipped, once per
// request; one whose transform is set is kept as it is.
TEST(PluginWind, ResetBrowserContextIsMovedAndFlippedOnce)
{
    Element element(Attributes{{"WIDTH", "400"}, {"HEIGHT", "300"}});
    compat::CGContextRef context = compat::CGBitmapContextCreate(400, 300);
    ASSERT_TRUE(IsIdentity(compat::CGContextGetCTM(context)));
    NP_CGContext drawing{context, nullptr};
    NPWindow record{&drawing, 0, 0, 400, 300, {0, 0, 300, 400}, nullptr, NPWindowTypeWindow};
    element.Instance()->SetContextTransform({1, 0, 0, 1, 10, 300});
    PluginWind wind(&record, element.Instance());
    EXPECT_EQ(wind.GetRawQuartzContext(), context);
    EXPECT_EQ(wind.GetQuartzContext(), context);
    compat::CGAffineTransform t = compat::CGContextGetCTM(context);
    EXPECT_EQ(t.tx, 10);
    EXPECT_EQ(t.ty, 300);
    EXPECT_EQ(t.d, -1);
    wind.GetQuartzContext();
    t = compat::CGContextGetCTM(context);
    EXPECT_EQ(t.ty, 300);
    EXPECT_EQ(t.d, -1);
    compat::CGContextRelease(context);
}

// Only the outermost guard enters and leaves the plug-in environment; the resource file current
// before it is current again after it.
TEST(ZvBrowserStack, GuardsNestAndRestoreTheResourceFile)
{
    Plugin();
    PluginWind wind(nullptr, nullptr);
    CwPortBase* port = &wind;
    const std::int16_t before = compat::CurResFile();
    {
        const ZvBrowserStack outer(port);
        EXPECT_EQ(wind.GetEnvironment(), 1);
        {
            const ZvBrowserStack inner(port);
            EXPECT_EQ(wind.GetEnvironment(), 1);
        }
        EXPECT_EQ(wind.GetEnvironment(), 1);
    }
    EXPECT_EQ(wind.GetEnvironment(), 0);
    EXPECT_EQ(compat::CurResFile(), before);

    CwPortMacCarbon plain;
    CwPortBase* other = &plain;
    const ZvBrowserStack nothing(other);
    EXPECT_EQ(compat::CurResFile(), before);
}
