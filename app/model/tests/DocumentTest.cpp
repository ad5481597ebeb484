/*
 * Checks a Document against a headless backend: its defaults, name and times, pages, settings,
 * colours, printer units, page rectangle and scrolling. The tests change a document and then read
 * back its own state, the window's title or the counters kept by the test services. Where a port
 * is needed, a Window is attached to the document; it is declared first and so outlives the
 * document whose port draws on it. The scrolling tests add fake scroll bars, which turn the
 * computed ranges and positions into plain numbers. Page rectangles and origins are in document
 * units, 20 to a pixel at full size, while windows and scroll bars count pixels.
 */
#include "AppModelTestBed.h"

#include "AppGlobals.h"
#include "CwFile.h"
#include "CwPortMacCarbon.h"
#include "DocumentLayout.h"
#include "ZVTable.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include "ZVXDrawingSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testbed;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A document window with a port on it (the fixture selects the headless backend once: selecting
// it again disposes of every window); the document owns the port.
struct Window {
    explicit Window(long width = 500, long height = 400)
    {
        // The rectangle's order is top, left, bottom, right, so the height goes into the third
        // place and the width into the fourth. The default window reaches from 40, 40 to 440, 540.
        window = compat::CreateNewWindow(
            compat::WindowClass::Document, 0,
            compat::Rect{40, 40, static_cast<std::int16_t>(40 + height), static_cast<std::int16_t>(40 + width)});
        // The kind makes this count as a user's window; the visibility test overrides it to get a
        // hidden one.
        window->SetKind(kDocumentWindowKind);
        window->Show();
    }
    ~Window() { compat::DisposeWindow(window); }
    // The window is set before the port is made on it. Tests that only look at the title set the
    // window alone and do without a port.
    void Attach(Document& document)
    {
        document.SetWindow(window);
        document.SetPort(CwPortMacCarbon::SCreate(window));
    }
    compat::Window* window;
};

// A scroll bar that keeps whatever it is given.
struct FakeBar : ICwScrollbar {
    long GetMax() override { return max; }
    long GetMin() override { return min; }
    long GetValue() override { return value; }
    bool IsVisible() override { return visible; }
    void SetVisible(bool on) override { visible = on; }
    bool IsEnabled() override { return enabled; }
    void SetEnabled(bool on) override { enabled = on; }
    void SetMax(long v) override { max = v; }
    void SetMin(long v) override { min = v; }
    // The value is not held between min and max, so a test sees the very number the document
    // computed, such as -192 after a page up.
    void SetValue(long v) override { value = v; }
    void SetViewSize(long v) override { viewSize = v; }
    // Wheel, tracking and drawing do nothing here, because the tests call the document's own
    // scroll handlers directly.
    void DoThumbwheel(long) override { }
    bool IsHorizontal() override { return horizontal; }
    qk::RectTemplate<long> GetRect() override { return rect; }
    void SetRect(const qk::RectTemplate<long>& r) override { rect = r; }
    bool HitTest(const qk::PointTemplate3D<long>&) override { return false; }
    void StartTrack(CwScrollbarClient*, CwPortBase*&, const qk::PointTemplate3D<long>&) override { }
    void Draw(CwPortBase*&) override { }
    void SetPort(CwPortBase*&) override { }
    long min = 0, max = 1, value = 0, viewSize = 0;
    bool visible = true, enabled = true, horizontal = false;
    qk::RectTemplate<long> rect;
};

// Lists the edges as top, left, bottom, right, so that a failed comparison prints the numbers.
std::vector<long> RectEdges(const qk::RectTemplate<long>& r) { return {r.top, r.left, r.bottom, r.right}; }

struct DocumentTest : ::testing::Test {
    // The backend is selected in the base constructor, which has finished before a test or
    // ScrollingTest creates its window.
    DocumentTest() { compat::UseHeadlessBackend(); }
    TestServices services;
};

TEST_F(DocumentTest, ANewDocumentHasOnePageTheLayoutDefaultsAndTheNextReferenceNumber)
{
    Document first;
    Document document;
    // The numbers run on through the whole program, so the second document is compared with the
    // first and not with a fixed value.
    EXPECT_EQ(document.GetRefCon(), first.GetRefCon() + 1);
    ASSERT_EQ(document.GetTopLevelPages().size(), 1u);
    EXPECT_EQ(document.GetMainPage(), document.GetTopLevelPages()[0]);
    EXPECT_EQ(document.GetMainPage()->GetDocument(), &document);
    EXPECT_EQ(document.GetPagesAcross(), 1);
    EXPECT_EQ(document.GetPagesDown(), 1);
    // With 720 units to half an inch, the poster of 10800 by 14400 units is 7.5 by 10 inches, or
    // 540 by 720 pixels.
    EXPECT_EQ(document.GetPosterWidth(), 10800);
    EXPECT_EQ(document.GetPosterHeight(), 14400);
    EXPECT_TRUE(document.IsPages());
    EXPECT_TRUE(document.GetPrintTrimMarks());
    EXPECT_EQ(document.GetHeaderPosition(), 720);
    EXPECT_EQ(document.GetFooterPosition(), 720);
    EXPECT_EQ(document.GetCurFile(), nullptr);
    EXPECT_EQ(document.GetParentType(), 0);
    EXPECT_EQ(document.GetPrinterScaleValue(), 1.0);
    EXPECT_FALSE(document.Exists());
    EXPECT_FALSE(document.IsModified());
    // A new document has a modification time from the start, but its clean time stays NaN until
    // the first change. NaN is unequal even to itself, so it has to be tested with isnan.
    EXPECT_FALSE(std::isnan(document.GetModificationTime()));
    EXPECT_TRUE(std::isnan(document.GetCleanTime()));
    // The new-document settings, margins of half an inch.
    EXPECT_EQ(document.GetDrawSetting(kZVXProp_BondLength).AsDouble(), 600.0);
    EXPECT_EQ(document.GetPrintMargins().top, 720);
    EXPECT_FALSE(Document(kDocViewNormal).IsViewOnly());
    EXPECT_TRUE(Document(kDocViewOnly).IsViewOnly());
}

TEST_F(DocumentTest, DestroyingADocumentDeletesItsAutosaveFileFromDisk)
{
    auto file = std::make_unique<CwFile>();
    ASSERT_EQ(CwFile::GetTempFile(*file), 0);
    // The path is read before the file object is moved into the document, since it is needed after
    // both are gone.
    const std::string path = file->GetFullPathName();
    ASSERT_EQ(file->TestExist(), 0);
    {
        // The inner scope ends the document's life before the check; its destructor is what
        // removes the file.
        Document document;
        document.SetAutosaveFile(std::move(file));
    }
    CwFile gone;
    gone.SetFullPathName(path);
    // Any status other than 0 will do, as the test only asks that the file can no longer be found.
    EXPECT_NE(gone.TestExist(), 0);
}

TEST_F(DocumentTest, NamingRetitlesWithTheModifiedMarkAndRepublishesOnlyOnChange)
{
    Window window;
    Document document;
    document.SetWindow(window.window);
    document.SetName("Benzene");
    EXPECT_EQ(window.window->Title(), "Benzene");
    EXPECT_EQ(services.view->documentListChanges, 1);

    // The first change adds " *" to the window's title but not to the document's name, and sets
    // the clean time to the same moment as the modification time.
    document.SetModified();
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(window.window->Title(), "Benzene *");
    EXPECT_EQ(document.GetCleanTime(), document.GetModificationTime());

    document.SetName("Benzene");  // same name, same title
    EXPECT_EQ(window.window->Title(), "Benzene *");
    // The count is still 1, so neither the mark added by SetModified nor the repeated name
    // republished the list.
    EXPECT_EQ(services.view->documentListChanges, 1);
    window.window->SetTitle("stale");  // the title changes back: the list hears of it
    document.SetName("Benzene");
    EXPECT_EQ(window.window->Title(), "Benzene *");
    EXPECT_EQ(services.view->documentListChanges, 2);
    document.SetName("");  // ignored
    EXPECT_EQ(document.GetName(), "Benzene");

    document.ClearModified();
    EXPECT_EQ(window.window->Title(), "Benzene");
    // While changes are suppressed, SetModified leaves the document unmodified.
    document.SetModificationSuppressed(true);
    document.SetModified();
    EXPECT_FALSE(document.IsModified());
}

TEST_F(DocumentTest, VisibilityAndUserDocumentsFollowPortKinds)
{
    EXPECT_FALSE(CwDocument::SIsDocumentVisible(nullptr));
    Document offscreen;
    EXPECT_FALSE(CwDocument::SIsDocumentVisible(&offscreen));  // responsible, no window
    // A document that is not responsible for its drawing environment counts as visible even
    // without a window.
    offscreen.SetResponsibilityForDrawingEnvironment(false);
    EXPECT_TRUE(CwDocument::SIsDocumentVisible(&offscreen));

    Window invisible;
    invisible.window->SetKind(kInvisibleDocumentKind);
    Document hidden;
    invisible.Attach(hidden);
    EXPECT_TRUE(hidden.HasInvisiblePortKind());
    // Exists() asks whether the document is in this list. Documents do not enter it on their own,
    // so the test fills it by hand.
    gDocumentList = {&offscreen, &hidden};
    EXPECT_TRUE(offscreen.Exists());
    EXPECT_TRUE(Document::SAreUserDocumentsClosed());  // kinds 12 and no port

    Window user;
    Document shown;
    user.Attach(shown);
    EXPECT_TRUE(CwDocument::SIsDocumentVisible(&shown));
    EXPECT_TRUE(CwDocument::SIsDocumentAssociatedWithWindow(&shown, user.window));
    EXPECT_FALSE(CwDocument::SIsDocumentAssociatedWithWindow(&shown, invisible.window));
    gDocumentList.insert(&shown);
    // One listed document with a port on an ordinary document window is enough to make the answer
    // false.
    EXPECT_FALSE(Document::SAreUserDocumentsClosed());
    // The list holds plain pointers to locals of this test, so it is emptied before they are
    // destroyed. An empty list also counts as all closed.
    gDocumentList.clear();
    EXPECT_TRUE(Document::SAreUserDocumentsClosed());
}

TEST_F(DocumentTest, PagesListEachTopLevelPageFollowedByItsTablesCells)
{
    TestDocument document;
    Page& first = document.NewPage();
    Page& second = document.NewPage();
    TestCells cells(document);
    // The cells are added after both top-level pages exist, yet each must be listed right behind
    // the page that holds its table: first, a, b, second, c. Appending in order of creation would
    // put second before a.
    Page& a = cells.AddTable(first);
    Page& b = cells.AddTable(first);
    Page& c = cells.AddTable(second);
    EXPECT_EQ(document.GetPages(), (std::vector<Page*>{&first, &a, &b, &second, &c}));
    EXPECT_EQ(document.GetMainPage(), &first);
}

TEST_F(DocumentTest, AddingPagesToFitGrowsTheCountsOnlyAndKeepsThemIn16Bits)
{
    // One row holds a page rectangle, a point, and the counts that must result from a start of one
    // page each way.
    struct Case {
        const char* what;
        qk::RectTemplate<double> pageRect;
        qk::PointTemplate3D<double> point;
        bool grows;
        int across;
        int down;
    };
    // Rectangles are given as top, left, bottom, right but points as x, y, so this page is 10800
    // wide and 14400 high.
    const qk::RectTemplate<double> page{0, 0, 14400, 10800};
    // The count is the number of page sizes needed to reach the point: x = 16200 is 1.5 widths and
    // gives 2 across, y = 28810 is just over 2 heights and gives 3 down. A huge point, or a page
    // without size, stops at kMaxPageCount. NaN must not grow anything, and a point on the edge of
    // an empty page needs no more pages.
    const Case cases[] = {
        {"inside", page, {5000, 5000, 0}, false, 1, 1},
        {"half a page right", page, {10800 + 5400, 100, 0}, true, 2, 1},
        {"below", page, {100, 14400 * 2 + 10, 0}, true, 1, 3},
        {"far away", page, {1e300, 1e300, 0}, true, kMaxPageCount, kMaxPageCount},
        {"not a number", page, {kNaN, kNaN, 0}, false, 1, 1},
        {"no width or height", {0, 0, 0, 0}, {500, 500, 0}, true, kMaxPageCount, kMaxPageCount},
        {"no width, point on the edge", {0, 0, 0, 0}, {0, 0, 0}, false, 1, 1},
    };
    for (const Case& c : cases) {
        TestDocument document;
        // The rectangle is set directly, because a layout would not yield the empty ones tried
        // here.
        document.SetPageRectOnly(c.pageRect);
        EXPECT_EQ(document.AddPagesToFit(c.point), c.grows) << c.what;
        EXPECT_EQ(document.GetPagesAcross(), c.across) << c.what;
        EXPECT_EQ(document.GetPagesDown(), c.down) << c.what;
    }
}

TEST_F(DocumentTest, ExpandingAPosterReachesOnePastThePointAsOneUndoStep)
{
    TestDocument document;
    document.NewPage();
    // The value 1 turns the drawing space from pages into a poster, whose size can grow by single
    // units instead of whole pages.
    document.SetNonDrawSetting(kDocSetting_DrawingSpace, ZVVariant(1));
    // Changing the setting does not replace this call, which works out the rectangle that the next
    // lines start from.
    CalcPageRect(&document);
    ASSERT_EQ(document.GetPageRect().right, 10800);

    // A point on the right edge counts as outside, so x = 10800 widens the page to 10801. The y of
    // 100 is inside and leaves the height alone.
    document.ExpandToFit({10800, 100, 0});
    EXPECT_EQ(document.calls, std::vector<std::string>{"SaveSettingsForUndo"});
    EXPECT_EQ(document.GetPageRect().right, 10801);
    EXPECT_EQ(document.GetPageRect().bottom, 14400);
    EXPECT_EQ(document.GetPosterWidth(), 10801);  // the poster keeps the new size

    document.calls.clear();
    document.ExpandToFit({100, 100, 0});  // inside: the step is saved, nothing changes
    EXPECT_EQ(document.GetPageRect().right, 10801);
}

TEST_F(DocumentTest, DataChangeCallsTheCallbacksOncePerModification)
{
    Document document;
    std::vector<long> calls;
    // The callbacks are registered as 2 and then 1 but must run as 1 and then 2, in the order of
    // their keys.
    document.DataChangeCallbacks()[2] = [&](Document*) { calls.push_back(2); };
    document.DataChangeCallbacks()[1] = [&](Document*) { calls.push_back(1); };
    document.CheckDataChange(false);  // nothing changed since the document was made
    EXPECT_TRUE(calls.empty());
    // Moving the time by any amount makes the document differ from the one last reported; the next
    // check calls both callbacks and remembers the new time, so the check after it stays quiet.
    document.SetModificationTime(document.GetModificationTime() + 1);
    document.CheckDataChange(false);
    EXPECT_EQ(calls, (std::vector<long>{1, 2}));
    document.CheckDataChange(false);
    EXPECT_EQ(calls.size(), 2u);
    // Passing true calls them even though the time has not changed.
    document.CheckDataChange(true);
    EXPECT_EQ(calls.size(), 4u);
    document.SetModificationTime(kNaN);
    // Even after this call the check below fires, because a remembered NaN still differs from the
    // present NaN.
    document.ClearDataChangedEvent();
    document.CheckDataChange(false);  // NaN never equals itself
    EXPECT_EQ(calls.size(), 6u);
}

// ---- settings ----

TEST_F(DocumentTest, ChangingADrawSettingKeepsTheLookOfExistingObjects)
{
    TestDocument document;
    Page& page = document.NewPage();
    auto* inherits = Make<TestObject>(page);
    auto* own = Make<TestObject>(page);
    // The test objects have to accept every setting, or the bond length would not be stored on
    // them.
    inherits->takesAllSettings = own->takesAllSettings = true;
    own->SetDrawSetting(kZVXProp_BondLength, ZVVariant(900.0));

    // Before the default changes, the old value is written to objects that relied on it. So the
    // inheriting object now owns 600, the other keeps its own 900, and an object made afterwards
    // takes the new 300.
    document.SetDrawSetting(kZVXProp_BondLength, ZVVariant(300.0));
    EXPECT_EQ(document.GetDrawSetting(kZVXProp_BondLength).AsDouble(), 300.0);
    EXPECT_EQ(inherits->GetDrawSetting(kZVXProp_BondLength).AsDouble(), 600.0);
    EXPECT_EQ(own->GetDrawSetting(kZVXProp_BondLength).AsDouble(), 900.0);
    auto* later = Make<TestObject>(page);
    later->takesAllSettings = true;
    EXPECT_EQ(later->GetDrawSetting(kZVXProp_BondLength).AsDouble(), 300.0);

    // A new id or a colour is only stored.
    const ZVXDatumID fresh = ZVXDatumID(0x7001);
    document.SetDrawSetting(fresh, ZVVariant(1));
    EXPECT_TRUE(inherits->GetOwnDrawSettings().count(fresh) == 0);
    EXPECT_EQ(document.GetDrawSetting(ZVXDatumID(0x7002)).GetKind(), sZVVariantDummy.GetKind());
    // A miss returns a reference to one shared dummy, so the address is compared as well as the
    // kind.
    EXPECT_EQ(&document.GetDrawSetting(ZVXDatumID(0x7002)), &sZVVariantDummy);
}

// A setting once read is read again without a search; replacing the settings, ids that share a
// slot of the lookup and ids stored after a miss still read their own values.
TEST_F(DocumentTest, SettingsReadAgainAfterTheMapChanges)
{
    TestDocument document;
    const ZVXDatumID a = ZVXDatumID(0x7001);
    // Ids that lie 64 apart fall into the same slot of the lookup, so reading one pushes out the
    // other.
    const ZVXDatumID sharing = ZVXDatumID(0x7001 + 64);
    const ZVXDatumID later = ZVXDatumID(0x7002);
    document.Settings() = {{a, ZVVariant(1)}, {sharing, ZVVariant(2)}};
    // Reading a, then the sharing id, then a again shows that a slot is checked against the id and
    // not trusted for its position alone.
    EXPECT_EQ(document.GetDrawSetting(a).AsInt(), 1);
    EXPECT_EQ(document.GetDrawSetting(sharing).AsInt(), 2);
    EXPECT_EQ(document.GetDrawSetting(a).AsInt(), 1);
    // This miss comes before the id is stored below; a remembered miss must not hide the value
    // that arrives later.
    EXPECT_EQ(&document.GetDrawSetting(later), &sZVVariantDummy);

    // Assigning the map reuses its nodes for other ids and values.
    document.Settings() = {{sharing, ZVVariant(3)}, {later, ZVVariant(4)}};
    EXPECT_EQ(&document.GetDrawSetting(a), &sZVVariantDummy);
    EXPECT_EQ(document.GetDrawSetting(sharing).AsInt(), 3);
    EXPECT_EQ(document.GetDrawSetting(later).AsInt(), 4);

    // The id was last read as missing, so storing it has to make the new value visible at once.
    document.SetDrawSetting(a, ZVVariant(5));
    document.SetDrawSetting(later, ZVVariant(6));
    EXPECT_EQ(document.GetDrawSetting(a).AsInt(), 5);
    EXPECT_EQ(document.GetDrawSetting(later).AsInt(), 6);
}

TEST_F(DocumentTest, ColoursReachThePortsOnlyWhenTheyChange)
{
    Window window;
    Document document;
    window.Attach(document);
    CwPortBase* port = document.GetPort();
    EXPECT_EQ(port->GetDefaultFGColor(), document.GetForegroundColor());

    const ZVColor red(1.0, 0.0, 0.0, 1.0);
    port->SetDefaultFGColor(red);  // a mark: an equal colour leaves it
    // The new colour is compared with the document's own and not with the port's red, so nothing
    // is passed on and the mark survives.
    document.SetForegroundColor(document.GetForegroundColor());
    EXPECT_EQ(port->GetDefaultFGColor(), red);

    const ZVColor blue(0.0, 0.0, 1.0, 1.0);
    // This colour differs from the document's, so it is stored and replaces the mark on the port.
    document.SetForegroundColor(blue);
    EXPECT_EQ(port->GetDefaultFGColor(), blue);
    EXPECT_EQ(document.GetForegroundColor(), blue);
    document.SetBackgroundColor(red);
    EXPECT_EQ(port->GetDefaultBGColor(), red);
    EXPECT_EQ(document.GetBackgroundColor(), red);
}

TEST_F(DocumentTest, NonDrawSettingsReadAndWriteTheirFields)
{
    TestDocument document;
    EXPECT_EQ(document.GetSetting(kDocSetting_DrawingSpace).AsInt(), 0);
    // The result tells whether the id belongs to a field of the document; true also means that the
    // value has been taken over.
    EXPECT_TRUE(document.SetNonDrawSetting(kDocSetting_DrawingSpace, ZVVariant(1)));
    EXPECT_EQ(document.GetSetting(kDocSetting_DrawingSpace).AsInt(), 1);
    EXPECT_FALSE(document.IsPages());

    EXPECT_TRUE(document.SetNonDrawSetting(kDocSetting_Header, ZVVariant("&p")));
    EXPECT_EQ(document.GetSetting(kDocSetting_Header).AsString(), "&p");
    // The text is converted to a number on the way in, so "36.5" arrives as 36.5.
    EXPECT_TRUE(document.SetNonDrawSetting(kDocSetting_PageOverlap, ZVVariant("36.5")));
    EXPECT_EQ(document.GetPageOverlap(), 36.5);
    EXPECT_TRUE(document.SetNonDrawSetting(kDocSetting_PrintTrimMarks, ZVVariant(false)));
    EXPECT_FALSE(document.GetSetting(kDocSetting_PrintTrimMarks).AsBool());

    // Counts that later divide stay within 1..32767.
    for (const auto& [given, kept] : {std::pair{0, 1}, {-4, 1}, {5, 5}, {70000, kMaxPageCount}}) {
        ASSERT_TRUE(document.SetNonDrawSetting(kDocSetting_WidthPages, ZVVariant(given)));
        ASSERT_TRUE(document.SetNonDrawSetting(kDocSetting_HeightPages, ZVVariant(given)));
        EXPECT_EQ(document.GetSetting(kDocSetting_WidthPages).AsInt(), kept) << given;
        EXPECT_EQ(document.GetPagesDown(), kept) << given;
    }

    // A copy of the map from before the call, so that the sizes can differ if the call adds
    // something.
    const auto settings = document.Settings();
    // A drawing setting is refused here and must not slip into the map either; it has to go
    // through SetDrawSetting.
    EXPECT_FALSE(document.SetNonDrawSetting(kZVXProp_BondLength, ZVVariant(1.0)));
    EXPECT_EQ(document.Settings().size(), settings.size());
    EXPECT_EQ(document.GetSetting(ZVXDatumID(0x7003)).GetKind(), ZVVariant().GetKind());
}

TEST_F(DocumentTest, ChemicalPropertiesHaveDefaultLabels)
{
    // The ids 2995 and 3017 lie just outside the labelled range, 2996 to 3016, and give an empty
    // variant, so both ends are checked.
    EXPECT_EQ(Document::SGetDefaultLabelForProperty(ZVXDatumID(2995)).GetKind(), ZVVariant().GetKind());
    EXPECT_EQ(Document::SGetDefaultLabelForProperty(ZVXDatumID(2996)).AsString(), "Name");
    EXPECT_EQ(Document::SGetDefaultLabelForProperty(ZVXDatumID(3000)).AsString(), "m/z");
    EXPECT_EQ(Document::SGetDefaultLabelForProperty(ZVXDatumID(3008)).AsString(), "Log P");
    EXPECT_EQ(Document::SGetDefaultLabelForProperty(ZVXDatumID(3016)).AsString(), "pKa");
    EXPECT_EQ(Document::SGetDefaultLabelForProperty(ZVXDatumID(3017)).GetKind(), ZVVariant().GetKind());
}

// ---- printer units ----

TEST_F(DocumentTest, PrinterUnitsConvertThroughBothScales)
{
    TestDocument document;
    document.NewPage();
    // Towards the screen a value is divided by the printer scale and then by 20: 15 / 0.5 = 30
    // units, or 1.5 pixels, which rounds away from zero to 2, and likewise to -2 for -15. The way
    // back multiplies: 3 * 20 * 0.5 = 30.
    document.SetPrinterScaleValue(0.5);
    EXPECT_EQ(document.PrintToCurHCoord(15), 2);  // 30 document units
    EXPECT_EQ(document.PrintToCurVCoord(-15), -2);
    EXPECT_EQ(document.PrintToCurDistance(15), 2);
    EXPECT_EQ(document.CurToPrintDistance(3), 30.0);
    EXPECT_EQ(document.CurToPrintRect({1, 2, 3, 4}).right, 40.0);

    // A scale of 0 must not divide, so 30 units count as they are, 1.5 pixels, and round to 2.
    document.SetPrinterScaleValue(0);  // divides as 1, multiplies to 0
    EXPECT_EQ(document.PrintToCurHCoord(30), 2);
    EXPECT_EQ(document.PrintToCurDistance(30), 2);
    EXPECT_EQ(document.CurToPrintDistance(3), 0.0);
    const auto rect = document.CurToPrintRect({1, 2, 3, 4});
    EXPECT_EQ(rect.top, 0.0);
    EXPECT_EQ(rect.right, 0.0);

    // Coordinates from files saturate; NaN gives 0.
    document.SetPrinterScaleValue(1);
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // Converting a double that is out of range, or NaN, to int is undefined in C++, so the value
    // has to be limited before the cast. Each conversion is tried, since each could miss the limit
    // on its own.
    for (const auto& [value, pixels] : {std::pair{1e300, most}, {kInf, most}, {-kInf, least}, {kNaN, 0}}) {
        EXPECT_EQ(document.PrintToCurHCoord(value), pixels) << value;
        EXPECT_EQ(document.PrintToCurDistance(value), pixels) << value;
        EXPECT_EQ(document.PrintToCurRect({value, value, value, value}).bottom, pixels) << value;
    }
}

// ---- page rectangle, content area and scrolling ----

TEST_F(DocumentTest, ThePageRectangleComesFromTheLayoutWithoutAPrinter)
{
    struct Case {
        const char* what;
        int across;
        int down;
        double overlap;
        bool poster;
        double bottom;
        double right;
    };
    // Neighbouring pages share the overlap, so it is taken off once less than there are pages: 3 *
    // 14400 - 2 * 720 = 41760 down and 2 * 10800 - 720 = 20880 across. A poster ignores both the
    // counts and the overlap.
    const Case cases[] = {
        {"one page", 1, 1, 0, false, 14400, 10800},
        {"2 across, 3 down, overlapping", 2, 3, 720, false, 41760, 20880},
        {"poster", 4, 4, 720, true, 14400, 10800},
    };
    for (const Case& c : cases) {
        Document document;
        document.SetPagesAcross(c.across);
        document.SetPagesDown(c.down);
        document.SetNonDrawSetting(kDocSetting_PageOverlap, ZVVariant(c.overlap));
        document.SetNonDrawSetting(kDocSetting_DrawingSpace, ZVVariant(c.poster ? 1 : 0));
        // The setters above do not stand in for this call; the rectangle is read only after it has
        // run.
        CalcPageRect(&document);
        EXPECT_EQ(document.GetPageRect().top, 0) << c.what;
        EXPECT_EQ(document.GetPageRect().bottom, c.bottom) << c.what;
        EXPECT_EQ(document.GetPageRect().right, c.right) << c.what;
    }
}

TEST_F(DocumentTest, AnOffscreenDocumentsContentAreaIsThePosterAtFullSize)
{
    Document document;
    document.SetResponsibilityForDrawingEnvironment(false);
    const auto area = document.GetContentArea();
    // The area is in pixels: 14400 / 20 = 720 high and 10800 / 20 = 540 wide.
    EXPECT_EQ(area.bottom, 720);
    EXPECT_EQ(area.right, 540);
    // Without a window there is no standard size, and x comes back as 0.
    EXPECT_EQ(DocWindow_ComputeStdState(&document, nullptr).x, 0);
}

// A document with a window, a port and two fake bars. The window is declared before the document
// and is therefore destroyed after it.
struct ScrollingTest : DocumentTest {
    ScrollingTest()
    {
        window.Attach(document);
        document.SetScrollBars(horizontal, vertical);
        // A FakeBar is vertical unless told otherwise.
        horizontal->horizontal = true;
        // The page is set directly, so the scroll ranges below do not depend on the layout
        // settings.
        document.SetPageRectOnly({0, 0, 14400, 10800});
    }
    Window window;
    Document document;
    std::shared_ptr<FakeBar> horizontal = std::make_shared<FakeBar>();
    std::shared_ptr<FakeBar> vertical = std::make_shared<FakeBar>();
};

TEST_F(ScrollingTest, RangesFollowThePageTheBarsAndTheRulers)
{
    document.SetMySize(500, 400);
    // The page is 540 pixels wide. With 10 pixels of margin and 15 for the other scroll bar, less
    // the window's 500, 65 remain to scroll; the height works the same way and gives 345.
    EXPECT_EQ(horizontal->max, 10800 / 20 + 10 - 500 + 15);  // 65
    EXPECT_EQ(vertical->max, 14400 / 20 + 10 - 400 + 15);
    EXPECT_EQ(horizontal->min, -10);
    EXPECT_EQ(horizontal->viewSize, 500);
    // Each bar starts 15 pixels inside the far edge, reaches one pixel past it, and ends where the
    // other bar begins, which leaves the corner free.
    EXPECT_EQ(RectEdges(horizontal->rect), (std::vector<long>{385, 0, 401, 486}));
    EXPECT_EQ(RectEdges(vertical->rect), (std::vector<long>{0, 485, 386, 501}));

    document.SetShowRulers(true);
    document.SetMySize(500, 400);
    // The rulers take 16 pixels from the view, so the range grows by as much.
    EXPECT_EQ(horizontal->max, 65 + 16);

    // With the rulers on, a page 10 pixels wide would give 10 + 10 - 500 + 15 + 16 = -449. The
    // maximum is held at the minimum, -10, so the range never turns around.
    document.SetPageRectOnly({0, 0, 200, 200});  // a small page still scrolls 10 pixels
    document.SetMySize(500, 400);
    EXPECT_EQ(horizontal->max, -10);
    EXPECT_EQ(vertical->max, -10);
}

TEST_F(ScrollingTest, AWindowWiderThanThePageCentresIt)
{
    // Content: 500 - 15 pixels = 9700 units; the page is 200 units narrower.
    document.SetPageRectOnly({0, 0, 100000, 9500});
    CwPortBase* port = nullptr;
    // Null for both distances moves neither axis and only settles the origin: half of 9500 - 9700
    // is -100, which leaves 100 units free on each side.
    document.DoScrolling(port, nullptr, nullptr);
    EXPECT_EQ(document.GetMainPage()->GetScale()->documentOrigin.x, -100);

    const long dx = 3;
    // The distance is in pixels, and it is added to the centred origin: -100 + 60 = -40.
    document.DoScrolling(port, &dx, nullptr);
    EXPECT_EQ(document.GetMainPage()->GetScale()->documentOrigin.x, -100 + 3 * 20);
}

TEST_F(ScrollingTest, BarActionsMoveByArrowsAndHalfPages)
{
    CwPortBase* port = nullptr;
    document.HandleScrollbarPageUp(port, vertical.get());
    // A page is half of the height without the horizontal bar. 385 / 2 is cut to 192 by
    // whole-number division, and the origin follows at 20 units a pixel.
    EXPECT_EQ(vertical->value, (15 - 400) / 2);  // -192
    EXPECT_EQ(document.GetMainPage()->GetScale()->documentOrigin.y, -192 * 20);
    EXPECT_EQ(services.view->windowDraws, 1);
    document.HandleScrollbarPageDown(port, vertical.get());
    EXPECT_EQ(vertical->value, -192 + 192);
    document.HandleScrollbarDownArrow(port, horizontal.get());
    // An arrow moves by 10 pixels, or 200 units of the origin.
    EXPECT_EQ(horizontal->value, 10);
    EXPECT_EQ(document.GetMainPage()->GetScale()->documentOrigin.x, 200);
    document.HandleScrollbarUpArrow(port, horizontal.get());
    EXPECT_EQ(horizontal->value, 0);
}

TEST_F(ScrollingTest, AThumbLetGoWhereItWasChangesAndDrawsNothing)
{
    CwPortBase* port = nullptr;
    // The first scroll settles the origin, so that the value recorded next is the one a needless
    // scroll must preserve.
    document.DoScrolling(port, nullptr, nullptr);
    const auto origin = document.GetMainPage()->GetScale()->documentOrigin;
    compat::Window* shown = window.window;
    // The window has areas waiting to be redrawn from being shown and scrolled. They are cleared
    // over its whole 400 by 500 pixels, so that an invalid area found below can only come from the
    // thumb.
    shown->ValidRect({0, 0, 400, 500});
    document.HandleScrollbarThumbScroll(port, horizontal.get());
    EXPECT_EQ(document.GetMainPage()->GetScale()->documentOrigin, origin);
    EXPECT_EQ(services.view->windowDraws, 0);
    EXPECT_FALSE(shown->HasInvalidArea());

    // The handler takes the new position from the bar itself: 7 pixels become 140 units, and this
    // time the window is drawn once and marked for redrawing.
    horizontal->value = 7;
    document.HandleScrollbarThumbScroll(port, horizontal.get());
    EXPECT_EQ(document.GetMainPage()->GetScale()->documentOrigin.x, 140);
    EXPECT_EQ(services.view->windowDraws, 1);
    EXPECT_TRUE(shown->HasInvalidArea());
}

TEST_F(ScrollingTest, TheStandardSizeHoldsThePageBarsAndRoom)
{
    const auto size = DocWindow_ComputeStdState(&document, window.window);
    // The page's 540 by 720 pixels, 20 pixels of room and 15 for a scroll bar make a standard size
    // of 575 by 755.
    EXPECT_EQ(size.x, 540 + 20 + 15);
    EXPECT_EQ(size.y, 720 + 20 + 15);
}

}  // namespace
