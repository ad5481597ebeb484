/*
 * Exercises the GUI status layer: data sources that hold an image, a string or a list of commands
 * under a numeric id, and the listeners told when one changes. Nearly everything goes through
 * static calls on the current Context, so a test first creates a context, then adds sources, finds
 * an id by tag, sets a value and compares what it reads back with a listener's counters. The
 * enabling pass is tested from the other end, by invalidating the GUI and counting which toolbars
 * the idle call reaches. The closing tests cover palette and font size texts, and what an update
 * without a document clears.
 */
#include "DocScale.h"
#include "GuiContext.h"
#include "GuiStatusBroadcaster.h"
#include "GuiUpdate.h"
#include "ToolbarLayout.h"
#include "ZvTemplateService.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using namespace ToolbarContext;

namespace {

// A listener that counts what it is told.
class StatusCountingListener : public StatusListener {
public:
    // The id and type are dropped, so a count tells how often something changed but not which
    // source did. Register a listener on one source when its count is to be checked.
    void HandleDataSourceChange(std::uint32_t, DataSourceType) override { ++changes; }
    void HandleEnableChange() override { ++enableChanges; }
    void HandleToggleChange() override { ++toggleChanges; }
    void HandleVisibilityChange() override { ++visibilityChanges; }
    int changes = 0;
    int enableChanges = 0;
    int toggleChanges = 0;
    int visibilityChanges = 0;
};

// The current context and the installed definitions outlive a single test, so both are reset
// before and after each one. Otherwise a tag installed by one test would turn up in the next
// test's context.
class GuiStatus : public ::testing::Test {
protected:
    GuiStatus()
    {
        ClearInstalledSourceDefinitionsForTesting();
        Context::SSetCurrentContext(nullptr);
    }
    ~GuiStatus() override
    {
        // Locals of the test body are already destroyed here, so listeners declared there are gone
        // before the context is let go.
        Context::SSetCurrentContext(nullptr);
        ClearInstalledSourceDefinitionsForTesting();
    }
    // The new context also becomes the current one and is held there, which is why some tests
    // ignore the returned pointer and go straight to the static calls.
    static std::shared_ptr<Context> NewContext() { return CreateContext(); }
};

TEST_F(GuiStatus, InstalledSourcesGetAnIdInEveryNewContext)
{
    // Id 0 in a definition asks for a number to be assigned. That happens per context, so the
    // installer reports 0 until one exists.
    const DataSourceInstaller installer(0, kDataSourceStringArray, "recentDocuments");
    EXPECT_EQ(installer.GetDataSource(), 0u);  // no context yet

    NewContext();
    const std::uint32_t first = installer.GetDataSource();
    // Assigned numbers must stay clear of the fixed ids, such as 28 for currentZoom.
    EXPECT_GE(first, 30u);
    EXPECT_EQ(StatusBroadcaster::SGetSourceType(first), kDataSourceStringArray);

    // A theme switch: the new context numbers the same tag anew.
    StatusBroadcaster::SAddSource({0, kDataSourceString, "other", {}}, false);
    NewContext();
    // Only a nonzero id is expected, not the value of first, because a tag's number belongs to one
    // context and must not be kept across a switch.
    EXPECT_NE(StatusBroadcaster::SGetDataSourceFromTag("recentDocuments"), 0u);
    EXPECT_EQ(StatusBroadcaster::SGetDataSourceFromTag("other"), 0u);  // only installed tags carry over
}

TEST_F(GuiStatus, FixedIdsStayAndTheEmptySubmenuTextNamesTheSourceToo)
{
    NewContext();
    StatusBroadcaster::SAddSources(FixedDataSourceDefinitions());
    EXPECT_EQ(StatusBroadcaster::SGetDataSourceFromTag("currentZoom"), 28u);
    // The number inside a tag is not its id: paletteColorOther22 has id 24.
    EXPECT_EQ(StatusBroadcaster::SGetDataSourceFromTag("paletteColorOther22"), 24u);
    EXPECT_EQ(StatusBroadcaster::SGetSourceType(2), kDataSourceImage);
    // 0 is the answer for a tag that matches nothing, so it cannot serve as a real id.
    EXPECT_EQ(StatusBroadcaster::SGetDataSourceFromTag("none"), 0u);

    StatusBroadcaster::SAddSource({0, kDataSourceStringArray, "openDocuments", "MenuItem_NoOpenDocuments"}, true);
    const std::uint32_t id = StatusBroadcaster::SGetDataSourceFromTag("openDocuments");
    EXPECT_EQ(StatusBroadcaster::SGetDataSourceFromTag("MenuItem_NoOpenDocuments"), id);
}

TEST_F(GuiStatus, AnEmptyListShowsThePlaceholderWhenItsTextIsLocalized)
{
    auto context = NewContext();
    StatusBroadcaster::SAddSource({0, kDataSourceStringArray, "openDocuments", "MenuItem_NoOpenDocuments"}, true);
    const std::uint32_t id = StatusBroadcaster::SGetDataSourceFromTag("openDocuments");
    StatusCountingListener listener;
    StatusBroadcaster::SRegisterListener(id, &listener);

    // Setting an empty list on a source that has never been filled still notifies once.
    StatusBroadcaster::SSetSourcedStringArray(id, {}, false);
    EXPECT_TRUE(StatusBroadcaster::SGetSourcedStringArray(id).empty());  // text not localized
    EXPECT_EQ(listener.changes, 1);

    context->SetLocalizedText("MenuItem_NoOpenDocuments", "No Open Documents");
    StatusBroadcaster::SSetSourcedStringArray(id, {}, false);
    // The same empty input now reads back as one entry, so a size of 1 does not prove there is a
    // real item; the command tells them apart. The check is an ASSERT because the next lines index
    // element 0.
    ASSERT_EQ(StatusBroadcaster::SGetSourcedStringArray(id).size(), 1u);
    EXPECT_EQ(StatusBroadcaster::SGetSourcedStringArray(id)[0].command, kDisabledDummyCommand);
    EXPECT_EQ(StatusBroadcaster::SGetSourcedStringArray(id)[0].text, "No Open Documents");
    EXPECT_EQ(listener.changes, 2);

    const std::vector<DynamicCommandDefinition> entries = {{40, "b", {}}, {41, "a", {}}, {42, "c", {}}};
    // The last argument asks for sorting by text: b, a, c comes back as a, b, c. With false,
    // further down, the given order stays and b is first again.
    StatusBroadcaster::SSetSourcedStringArray(id, entries, true);
    const auto& sorted = StatusBroadcaster::SGetSourcedStringArray(id);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].text + sorted[1].text + sorted[2].text, "abc");
    StatusBroadcaster::SSetSourcedStringArray(id, entries, false);
    EXPECT_EQ(StatusBroadcaster::SGetSourcedStringArray(id)[0].text, "b");
}

TEST_F(GuiStatus, StringsLoseTheirMnemonicMarksAndAnEqualTextNotifiesNobody)
{
    NewContext();
    StatusBroadcaster::SAddSource({0, kDataSourceString, "newDocumentTitle", {}}, true);
    const std::uint32_t id = StatusBroadcaster::SGetDataSourceFromTag("newDocumentTitle");
    StatusCountingListener listener;
    StatusBroadcaster::SRegisterListener(id, &listener);

    StatusBroadcaster::SSetSourcedString(id, std::string("&New Document"));
    EXPECT_EQ(StatusBroadcaster::SGetSourcedString(id), "New Document");
    // The comparison is with the stored text, after the mark is removed. "&New Document" was
    // stored as "New Document", so this call changes nothing and the count stays at 1.
    StatusBroadcaster::SSetSourcedString(id, std::string("New Document"));
    EXPECT_EQ(listener.changes, 1);
    StatusBroadcaster::SSetSourcedString(999, std::string("nobody"));  // no such source
    // An unknown id reads as nullopt, which keeps it distinct from a source holding an empty text.
    EXPECT_EQ(StatusBroadcaster::SGetSourcedString(999), std::nullopt);
}

TEST_F(GuiStatus, SwatchesOfTheSameColourButAnotherAlphaNotifyNobody)
{
    NewContext();
    StatusBroadcaster::SAddSources(FixedDataSourceDefinitions());
    StatusCountingListener listener;
    StatusBroadcaster::SRegisterListener(2, &listener);
    ZVColor red(RGBColor{0xFFFF, 0, 0});
    StatusBroadcaster::SSetSourcedImage(2, Graphic::SCreate(red));
    red.alpha = 0x8000;
    // Only the alpha differs from the stored red, so the count stays at 1. Blue differs in its
    // channels and raises it to 2. A listener therefore cannot rely on being told of a change in
    // transparency alone.
    StatusBroadcaster::SSetSourcedImage(2, Graphic::SCreate(red));
    EXPECT_EQ(listener.changes, 1);
    StatusBroadcaster::SSetSourcedImage(2, Graphic::SCreate(ZVColor(RGBColor{0, 0, 0xFFFF})));
    EXPECT_EQ(listener.changes, 2);
}

TEST_F(GuiStatus, ListenersMoveBetweenSourcesAndADyingSourceLetsThemGo)
{
    NewContext();
    StatusBroadcaster::SAddSources(FixedDataSourceDefinitions());
    auto context = Context::SGetCurrentContext();
    GlobalSource* a = context->GetGlobalSource(3);
    GlobalSource* b = context->GetGlobalSource(4);
    StatusCountingListener listener;
    listener.SetSource(a, kDataSourceImage);
    // A listener has one source per type, so setting b also takes it off a's list.
    listener.SetSource(b, kDataSourceImage);
    EXPECT_TRUE(a->GetListeners().empty());
    ASSERT_EQ(b->GetListeners().size(), 1u);
    EXPECT_EQ(listener.GetDataSourceID(kDataSourceImage), 4u);

    StatusCountingListener others[3];
    {
        // The source dies at the end of this block while its listeners live on. Each must have its
        // pointer reset by then, or GetSource would return a dangling one.
        GlobalSource source({77, kDataSourceString, "scratch", {}});
        for (StatusCountingListener& other : others)
            other.SetSource(&source, kDataSourceString);
    }
    for (const StatusCountingListener& other : others)
        EXPECT_EQ(other.GetSource(kDataSourceString), nullptr);
}

TEST_F(GuiStatus, EnableStatusesShowTheItemAsTheirKindSays)
{
    struct Case {
        EnableStatus status;
        bool enabled;
        bool visible;
    };
    // Statuses three apart show alike: 1 and 4 are enabled and visible, 2 and 5 disabled but
    // visible, 3 and 6 disabled and hidden.
    for (const Case& c : {Case{1, true, true}, Case{4, true, true}, Case{2, false, true}, Case{5, false, true},
                          Case{3, false, false}, Case{6, false, false}}) {
        StatusCountingListener listener;
        listener.Enable(c.status);
        EXPECT_EQ(listener.IsEnabled(), c.enabled) << c.status;
        EXPECT_EQ(listener.IsVisible(), c.visible) << c.status;
    }
    StatusCountingListener mixed;
    mixed.Select(1);
    mixed.SetToggleState(true);  // a mixed state already counts as on
    EXPECT_EQ(mixed.toggleChanges, 1);
    // The state is still 1, so switching on a mixed item does not turn it into a fully selected
    // one.
    EXPECT_EQ(mixed.GetSelectionState(), 1);
}

TEST_F(GuiStatus, TheEnablingPassRunsOncePerInvalidation)
{
    // A showing toolbar that counts the passes that reach it.
    class Toolbar : public NativeWindowModel {
    public:
        compat::Rect CalculateRect(ToolbarLayout::Orientation) const override { return {}; }
        void Show(bool show) override { showing = show; }
        bool IsShowing() const override { return showing; }
        void BringToFront() override { }
        bool Accept(EnableVisitor&, int depth) override
        {
            ++visits;
            lastDepth = depth;
            return true;
        }
        bool showing = true;
        int visits = 0;
        int lastDepth = 0;
    };
    auto context = NewContext();
    auto shown = std::make_shared<Toolbar>();
    auto hidden = std::make_shared<Toolbar>();
    hidden->showing = false;
    context->AddNativeWindowModel(shown);
    context->AddNativeWindowModel(hidden);

    // The template palettes are visited after the toolbars, once per pass.
    struct Templates : ZvTemplateService {
        bool AcceptTemplatePalettes(GUIVisitor* visitor, int depth) override
        {
            // A null visitor is recorded as -1, which makes the later comparison with depth 2
            // fail.
            depths.push_back(visitor != nullptr ? depth : -1);
            return false;
        }
        std::vector<int> depths;
    };
    const auto templates = std::make_shared<Templates>();
    // Install hands back the service it replaces, which is put back below. The checks in between
    // are EXPECTs, so a failing one does not return early and skip that.
    const auto previous = ZvServices::Templates().Install(templates);

    App_InvalGUI();
    EXPECT_FALSE(IsGUIUpToDate());
    ToolbarIdleForDocument(nullptr);
    // The first idle call runs the pass and marks the GUI up to date; the second finds nothing to
    // do, so visits stays at 1.
    ToolbarIdleForDocument(nullptr);
    EXPECT_EQ(shown->visits, 1);
    EXPECT_EQ(shown->lastDepth, 2);
    EXPECT_EQ(hidden->visits, 0);
    EXPECT_EQ(templates->depths, std::vector<int>{2});
    EXPECT_TRUE(IsGUIUpToDate());
    ZvServices::Templates().Install(previous);

    // Invalidated again, since otherwise the final check would pass on the state left by the first
    // pass.
    App_InvalGUI();
    Context::SSetCurrentContext(nullptr);
    context.reset();
    UpdateGUI(nullptr, true);  // without a context the pass still counts as run
    EXPECT_TRUE(IsGUIUpToDate());
}

TEST_F(GuiStatus, AContextLeftByEveryoneIsClearedAndDestroyed)
{
    auto context = NewContext();
    StatusBroadcaster::SAddSources(FixedDataSourceDefinitions());
    StatusBroadcaster::SSetSourcedString(25, "Helvetica");
    EXPECT_EQ(StatusBroadcaster::SGetSourcedString(25), "Helvetica");
    context->StartTimer();
    EXPECT_TRUE(context->HasTimer());
    // Leaving the context clears it (its timer stops) and, with nobody holding it, destroys it.
    const std::weak_ptr<Context> weak = context;
    context.reset();
    Context::SSetCurrentContext(nullptr);
    EXPECT_TRUE(weak.expired());
}

}  // namespace

namespace {

ZVColor Rgb(std::uint16_t r, std::uint16_t g, std::uint16_t b)
{
    ZVColor color(kColorMethodRGB);
    color.red = r;
    color.green = g;
    color.blue = b;
    return color;
}

TEST(GuiDataSources, PaletteAndSizeTexts)
{
    const ZVColor black = Rgb(0, 0, 0);
    const std::set<ZVColor> inUse = {black, Rgb(1, 2, 3), ZVColor(kColorMethodForeground)};
    // No custom colours: the six standard ones, then what is in use but the foreground colour.
    const std::vector<ZVColor> standard = BuildPalette({}, &inUse, black);
    // Six standard colours plus three in use, less two: black, which equals the foreground passed
    // in, and the entry whose method is foreground.
    ASSERT_EQ(standard.size(), 7u);
    EXPECT_EQ(standard[0], Rgb(0xFFFF, 0, 0));
    EXPECT_EQ(standard[5], Rgb(0xFFFF, 0, 0xFFFF));
    EXPECT_EQ(standard[6], Rgb(1, 2, 3));
    // One to four custom colours contribute nothing and bring no standard colours.
    EXPECT_TRUE(BuildPalette({Rgb(9, 9, 9)}, nullptr, black).empty());
    // From the fifth on, they lead; repeats are dropped.
    const std::vector<ZVColor> custom = {Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(3, 3, 3),
                                         Rgb(4, 4, 4), Rgb(5, 5, 5), Rgb(1, 2, 3)};
    // The first four custom colours are skipped, leaving (5,5,5) and (1,2,3). The (1,2,3) in use
    // is a repeat and is dropped.
    EXPECT_EQ(BuildPalette(custom, &inUse, black), (std::vector<ZVColor>{Rgb(5, 5, 5), Rgb(1, 2, 3)}));

    struct Size {
        double points;
        const char* text;
    };
    // Sizes go in as points times kScreenScale and come out in points, without trailing zeros and
    // capped at 327.67, so 400 gives the cap.
    for (const Size& size : {Size{10.5, "10.5"}, Size{12, "12"}, Size{400, "327.67"}, Size{327.67, "327.67"}})
        EXPECT_EQ(FontSizeText(size.points * kScreenScale), size.text) << size.points;
}

TEST(GuiDataSources, WithoutADocumentTextsAndSwatchesAreCleared)
{
    ClearInstalledSourceDefinitionsForTesting();
    StatusBroadcaster::SAddSource({0, kDataSourceImage, "paletteColorForeground", {}}, true);
    StatusBroadcaster::SAddSource({0, kDataSourceString, "currentFontSize", {}}, true);
    // Created after the two installs above, so both tags get ids in this context.
    auto context = CreateContext();
    StatusBroadcaster::SAddSources(FixedDataSourceDefinitions());
    const std::uint32_t foreground = StatusBroadcaster::SGetDataSourceFromTag("paletteColorForeground");
    const std::uint32_t size = StatusBroadcaster::SGetDataSourceFromTag("currentFontSize");
    // Each source is filled first, so that finding it empty after the update shows it was cleared.
    StatusBroadcaster::SSetSourcedImage(foreground, Graphic::SCreate(Rgb(1, 1, 1)));
    for (std::uint32_t slot = 3; slot <= 5; ++slot)
        StatusBroadcaster::SSetSourcedImage(slot, Graphic::SCreate(Rgb(1, 1, 1)));
    StatusBroadcaster::SSetSourcedString(size, "12");
    StatusBroadcaster::SSetSourcedString(1, "Courier");
    UpdateGUIDataSources(nullptr);
    EXPECT_EQ(StatusBroadcaster::SGetSourcedString(size), std::nullopt);
    EXPECT_EQ(StatusBroadcaster::SGetSourcedString(1), std::nullopt);
    for (std::uint32_t slot = 3; slot <= 5; ++slot)
        EXPECT_FALSE(StatusBroadcaster::SGetSourcedImage(slot)) << slot;
    EXPECT_FALSE(StatusBroadcaster::SGetSourcedImage(foreground));
    // This test has no fixture, so it undoes its changes to the shared state itself.
    Context::SSetCurrentContext(nullptr);
    ClearInstalledSourceDefinitionsForTesting();
}

}  // namespace
