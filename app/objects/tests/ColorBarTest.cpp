/*
 * Drives the colour palette through its public calls and checks the cells, the layout, the painted
 * pixels and the current colour that result. The fixture puts its own view into the global view
 * slot, so a bar finds the test's document as the front one and takes custom colours from its
 * colour list and from the selection's status style. Both sources are therefore filled before a
 * bar is initialised, reread or idled. The last part runs the table borders dialog with scripted
 * mouse events and follows a colour from the popped-up bar into the border lines of a table.
 */
#include "CwColorBar.h"

#include "AppModelTestBed.h"
#include "DialogScriptKit.h"
#include "TableDialogWindows.h"
#include "TableObject.h"
#include "TableObjectServices.h"
#include "ZvSelection.h"

#include "compatColors.h"
#include "compatHeadless.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace testbed;
using CB = CwColorBar;

ZVColor Rgb(std::uint16_t r, std::uint16_t g, std::uint16_t b) { return ZVColor(RGBColor{r, g, b}); }

// A view whose front document the test chooses.
class FrontView : public TestView {
public:
    // Null until the fixture's constructor sets it; a test sets it back to null to get the case
    // without a front document.
    Document* FrontDocument() override { return front; }
    Document* front = nullptr;
};

class ColorBarTest : public ::testing::Test {
protected:
    ColorBarTest()
    {
        dialogscript::UseProgramResources();
        view->front = &document;
        // Install hands back the service it replaces. The destructor puts that one back, so the
        // slot does not keep this fixture's view, whose front pointer refers to a document that
        // dies with the fixture.
        m_previous = ZvServices::View().Install(view);
    }
    ~ColorBarTest() override { ZvServices::View().Install(m_previous); }

    // The cast is unchecked and relies on TestDocument handing out a TestStatusStyle. Its colors
    // member is optional: tests assign a set, assign an empty set or reset it.
    TestStatusStyle& SelectionStyle() { return static_cast<TestStatusStyle&>(document.StatusStyle(false)); }
    // A hidden item is told by its rectangle lying left of the window, with a negative right edge,
    // so no separate visibility flag is read.
    static bool Hidden(CwWindow& bar, int item) { return bar.GetItemCurRect(item).right < 0; }
    // Only red varies, so the colours are distinct and, with green at 0x1234, none equals a
    // standard colour. Red is 0x0F00 for i = 1 and 0xF000 for i = 16; it fits 16 bits up to i = 17
    // and would wrap from 18 on. A shorter list is a prefix of a longer one, so Greys(1)[0] is
    // also the first entry of Greys(16).
    static std::vector<ZVColor> Greys(int n)
    {
        std::vector<ZVColor> colours;
        for (int i = 1; i <= n; ++i)
            colours.push_back(Rgb(static_cast<std::uint16_t>(i * 0x0F00), 0x1234, 0x4321));
        return colours;
    }

    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    std::shared_ptr<FrontView> view = std::make_shared<FrontView>();

private:
    std::shared_ptr<ZvViewService> m_previous;
};

TEST(ColorBarTable, StandardColoursAndDocumentColoursHaveFixedCells)
{
    // Lookup goes from colour to item number, with -1 for a colour that has no cell. It is called
    // on the class, without any bar, so these numbers must hold before a palette has been set up.
    const struct {
        ZVColor colour;
        int item;
    } cases[] = {
        {Rgb(0, 0, 0), 1},
        {Rgb(0xFFFF, 0, 0), 2},
        {Rgb(0xFFFF, 0xFFFF, 0), 3},
        {Rgb(0, 0xFFFF, 0), 4},
        {Rgb(0, 0xFFFF, 0xFFFF), 5},
        {Rgb(0, 0, 0xFFFF), 6},
        {Rgb(0xFFFF, 0, 0xFFFF), 7},
        {Rgb(0xFFFF, 0xFFFF, 0xFFFF), 8},
        {ZVColor(1.0, 0.0, 0.0, 0.5), 2},  // alpha is not compared
        {ZVColor(kColorMethodForeground), 28},
        {ZVColor(kColorMethodBackground), 29},
        {Rgb(0x8000, 0x8000, 0x8000), -1},
        {ZVColor(kColorMethodNone), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CB::FindColorCorrespondence(c.colour), c.item) << c.colour.Serialize();
}

TEST_F(ColorBarTest, CustomCellsFillInRowsOfFourAndTheRestFollowsTheLastRow)
{
    // lastRow is the first item of the last row in use. Custom cells start at 9 in rows of four,
    // so 4 colours still end in row 9, the fifth opens row 13, and 16 end in row 21, which holds
    // items 21 to 24. Without custom colours the white cell closes the last row.
    const struct {
        int customs;
        int lastRow;
    } cases[] = {{0, CB::kWhiteItem}, {1, 9}, {4, 9}, {5, 13}, {12, 17}, {16, 21}};
    for (const auto& c : cases) {
        // Has to come before InitializeToolBar, which reads the document's colours. Each case
        // makes a new bar, so no layout carries over from the case before.
        document.DocumentColors() = Greys(c.customs);
        CB bar;
        bar.InitializeToolBar(true);
        ASSERT_TRUE(bar.IsSetUp()) << c.customs;
        EXPECT_EQ(bar.GetCustomColors().size(), static_cast<std::size_t>(c.customs));
        for (int item = CB::kFirstCustomItem; item <= CB::kLastCustomItem; ++item)
            EXPECT_EQ(Hidden(bar, item), item >= CB::kFirstCustomItem + c.customs) << c.customs << " item " << item;
        // Item 26 keeps the distance of the spacing item below the standard rows.
        const long gap = bar.GetItemCurRect(CB::kSpacingItem).top - bar.GetItemCurRect(CB::kWhiteItem).bottom;
        const long rowEnd = bar.GetItemCurRect(CB::kRowEndItem).top;
        // Any item of the last row would do for the bottom edge; the row's first is used because
        // it is filled even when the row holds a single colour, as with 1 or 5 customs.
        EXPECT_EQ(rowEnd, bar.GetItemCurRect(c.lastRow).bottom + gap) << c.customs;
        const CwWindow::LongRect other = bar.GetItemCurRect(CB::kOtherColorItem);
        EXPECT_EQ(other.top - rowEnd, 6) << c.customs;
        long width = 0, height = 0;
        bar.GetClientSize(width, height);
        EXPECT_EQ(height, other.bottom + 6) << c.customs;
        if (c.customs > 0) {
            ASSERT_TRUE(bar.GetGraphic(CB::kFirstCustomItem)->swatch);
            EXPECT_EQ(*bar.GetGraphic(CB::kFirstCustomItem)->swatch, Greys(1)[0]);
            // The table belongs to the class and not to one bar, so setting up a bar also enters
            // its custom colours where the static lookup finds them.
            EXPECT_EQ(CB::ColorCorrespondence().at(CB::kFirstCustomItem), Greys(1)[0]);
        }
    }
}

TEST_F(ColorBarTest, ACellIsPaintedInsideItsFrame)
{
    const ZVColor teal = Rgb(0, 0x8080, 0x8080);
    document.DocumentColors() = {teal};
    CB bar;
    // There is no InitializeToolBar call here, so showing the bar has to be enough to set it up
    // and fill the custom cell.
    bar.Show(true);
    bar.UpdateWindowNow();
    cairo_surface_t* surface = bar.GetWindow()->Surface();
    // Cairo may hold back drawing; the flush is required before the pixel memory is read directly.
    cairo_surface_flush(surface);
    // Pixels are 4 bytes wide and rows are stride bytes apart, which can be more than 4 times the
    // width. The mask drops the top byte and leaves 0xRRGGBB, so 16-bit channels of 0, 0x8080,
    // 0x8080 read back as 0x008080.
    const auto pixel = [&](long x, long y) {
        std::uint32_t value = 0;
        std::memcpy(&value, cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + 4 * x,
                    4);
        return value & 0xFFFFFF;
    };
    const CwWindow::LongRect cell = bar.GetItemCurRect(CB::kFirstCustomItem);
    EXPECT_EQ(pixel((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2), 0x008080u);
    EXPECT_NE(pixel(cell.left + 1, cell.top + 1), 0x008080u) << "the swatch keeps 3 pixels from the edge";
}

TEST_F(ColorBarTest, CustomColoursSkipWhatACellShowsAndStopAtSixteen)
{
    // Red has its standard cell, the foreground its own, a repeat is listed once; the selection's
    // colours come after the document's own.
    document.DocumentColors() = {Rgb(0xFFFF, 0, 0), Greys(1)[0], ZVColor(kColorMethodForeground), Greys(1)[0]};
    SelectionStyle().colors = std::set<ZVColor>{Greys(2)[1]};
    CB bar;
    bar.InitializeToolBar(true);
    EXPECT_EQ(bar.GetCustomColors(), (std::vector<ZVColor>{Greys(1)[0], Greys(2)[1]}));

    document.DocumentColors() = Greys(16);
    // With the optional reset the selection adds nothing, so the sixteen colours come from the
    // document alone.
    SelectionStyle().colors.reset();
    bar.RereadCustomColors(document);
    ASSERT_EQ(bar.GetCustomColors().size(), 16u);
    const CwWindow::LongRect before = bar.GetItemCurRect(CB::kRowEndItem);
    // This colour has neither a standard nor a custom cell, so only the full list keeps it out.
    // The unchanged position of the row-end item shows that no further row was opened either.
    bar.AddToCustomColors(Rgb(0x1111, 0x2222, 0x3333));
    EXPECT_EQ(bar.GetCustomColors(), Greys(16));
    EXPECT_EQ(bar.GetItemCurRect(CB::kRowEndItem).top, before.top);
}

TEST_F(ColorBarTest, TheColourChooserMakesItsColourCurrentAndAddsOnlyNewColours)
{
    CB bar;
    bar.InitializeToolBar(true);
    bar.Show(true);
    // Red has a standard cell: it becomes current there and no custom cell is made.
    compat::PushColorPickerAnswer(compat::RGBColor16{0xFFFF, 0, 0});
    // The chooser opens inside OnItemHit and takes the queued answer, so each answer must be
    // pushed before the hit.
    bar.OnItemHit(CB::kOtherColorItem);
    EXPECT_EQ(bar.CurrentColor(), Rgb(0xFFFF, 0, 0));
    EXPECT_TRUE(bar.IsItemPushed(2));
    EXPECT_TRUE(bar.GetCustomColors().empty());
    EXPECT_FALSE(bar.IsVisible());  // the chooser hid the palette

    const ZVColor teal = Rgb(0, 0x8080, 0x8080);
    compat::PushColorPickerAnswer(compat::RGBColor16{0, 0x8080, 0x8080});
    // The palette is still hidden from the first choice, so the hit also has to work on a bar that
    // is not visible.
    bar.OnItemHit(CB::kOtherColorItem);
    EXPECT_EQ(bar.GetCustomColors(), std::vector<ZVColor>{teal});
    EXPECT_EQ(bar.CurrentColor(), teal);
    EXPECT_TRUE(bar.IsItemPushed(CB::kFirstCustomItem));
    EXPECT_FALSE(bar.IsItemPushed(2));
    EXPECT_FALSE(Hidden(bar, CB::kFirstCustomItem));

    // Cancelled: nothing changes.
    compat::PushColorPickerAnswer(std::nullopt);
    bar.OnItemHit(CB::kOtherColorItem);
    EXPECT_EQ(bar.CurrentColor(), teal);
    EXPECT_TRUE(bar.IsItemPushed(CB::kFirstCustomItem));
    EXPECT_EQ(bar.GetCustomColors().size(), 1u);
}

TEST_F(ColorBarTest, CellsChooseTheirColourAndEmptyCellsNothing)
{
    document.DocumentColors() = Greys(2);
    CB bar;
    bar.InitializeToolBar(true);
    bar.OnItemHit(6);
    EXPECT_EQ(bar.CurrentColor(), Rgb(0, 0, 0xFFFF));
    bar.OnItemHit(CB::kFirstCustomItem + 1);
    EXPECT_EQ(bar.CurrentColor(), Greys(2)[1]);
    bar.OnItemHit(CB::kForegroundItem);
    EXPECT_EQ(bar.CurrentColor().method, kColorMethodForeground);
    EXPECT_TRUE(bar.IsItemPushed(CB::kForegroundItem));
    bar.OnItemHit(CB::kBackgroundItem);
    EXPECT_EQ(bar.CurrentColor().method, kColorMethodBackground);
    // The first empty custom cell, the layout items and beyond the last item: nothing.
    for (const int item : {CB::kFirstCustomItem + 2, int{CB::kSpacingItem}, int{CB::kRowEndItem}, 30}) {
        bar.OnItemHit(item);
        EXPECT_EQ(bar.CurrentColor().method, kColorMethodBackground) << item;
    }
    // Without a front document no cell does anything.
    view->front = nullptr;
    // Item 2 would make red current if a front document were there.
    bar.OnItemHit(2);
    EXPECT_EQ(bar.CurrentColor().method, kColorMethodBackground);
}

TEST_F(ColorBarTest, TheIdlePassFollowsTheSelectionAndTheOwnerButtonShowsIt)
{
    CwWindow owner(-1);
    owner.LoadCIconHandle(1, 11500);
    auto* bar = new CB();
    owner.AssignPopup(1, bar, true);
    bar->InitializeToolBar(true);

    SelectionStyle().colors = std::set<ZVColor>{Rgb(0, 0xFFFF, 0)};
    bar->OnIdle();
    EXPECT_EQ(bar->CurrentColor(), Rgb(0, 0xFFFF, 0));
    // Green has cell 4, and the owner's button must carry the graphic of that cell.
    EXPECT_EQ(owner.GetGraphic(1), bar->GetGraphic(4));
    EXPECT_TRUE(bar->IsItemPushed(4));

    // Two colours: none is current and the button shows the mixed image.
    SelectionStyle().colors = std::set<ZVColor>{Rgb(0, 0xFFFF, 0), Rgb(0xFFFF, 0, 0)};
    bar->OnIdle();
    EXPECT_EQ(bar->CurrentColor().method, kColorMethodNone);
    EXPECT_EQ(owner.GetIconId(1), kColorBarDialogID);
    EXPECT_FALSE(bar->IsItemPushed(4));

    // No colours leave it; a bar that does not follow the selection ignores it.
    SelectionStyle().colors = std::set<ZVColor>{};
    bar->OnIdle();
    EXPECT_EQ(bar->CurrentColor().method, kColorMethodNone);
    // Green made itself current in the first idle pass, so its having no effect now is due to the
    // flags.
    bar->SetFlags(false, false);
    SelectionStyle().colors = std::set<ZVColor>{Rgb(0, 0xFFFF, 0)};
    bar->OnIdle();
    EXPECT_EQ(bar->CurrentColor().method, kColorMethodNone);
}

class TableBordersColour : public ColorBarTest {
protected:
    // Runs after the base constructor, so the table services are added to a slot set that already
    // holds the test's view.
    TableBordersColour() { InstallTableObjectServices(); }

    // Returns a table of two columns and two rows, matching the three edges given in each
    // direction. The page keeps the table; a failed cast to the reference would throw.
    ZVTableObject& MakeTable()
    {
        auto& table = dynamic_cast<ZVTableObject&>(*page.MakeZVTable(-1));
        {
            UndoDisabler noUndo(&table);
            table.AddCol(table.Columns(), -1);
            table.AddRow(table.Rows(), -1);
        }
        table.SetEdges({0, 500, 1000}, {0, 500, 1000});
        // The undo disabler ended with its block, before SetEdges, so this drops whatever that
        // call recorded and the caller starts with an empty list.
        document.undoSteps.clear();
        return table;
    }

    // Being a member of the derived class, it is constructed after the base constructor installed
    // the view and covers it. A test that needs the front document must install the view again.
    const dialogscript::IdleWithoutView idle;
};

TEST_F(TableBordersColour, TheColourButtonPopsUpTheBarAndItsColourDrawsTheLines)
{
    ZVTableObject& table = MakeTable();
    ZvSetSelection selection(&page, ZVObjectSet<ZVObject*>{&table}, false);
    view->front = &document;
    ZvServices::View().Install(view);  // over the idle double
    // Read before the dialog runs, because the script enters twice this width and the final check
    // compares against it.
    const double width = table.GetCellPage(0)->BorderLines()[kBorderTop]->width;
    compat::Headless& headless = compat::GetHeadless();
    // Turns an item rectangle in dialog coordinates into the screen point at its centre. With the
    // content area starting at x = 100, an item from 10 to 30 gives 100 + 20 = 120.
    const auto global = [](compat::DialogRef dialog, const compat::Rect& r) {
        const compat::Rect content = dialog->Window()->Bounds(compat::WindowRegion::Content);
        return compat::Point{static_cast<std::int16_t>(content.left + (r.left + r.right) / 2),
                             static_cast<std::int16_t>(content.top + (r.top + r.bottom) / 2)};
    };
    compat::Rect preview;
    bool popped = false;
    // The first argument opens the dialog and the list holds the steps played on it in order: pick
    // the colour, enter the width and click the line, then press item 1 to close. The colour must
    // be picked before the line is clicked, as the click applies it.
    const bool closed = dialogscript::Run(
        [&] { DoTableBordersDialog(selection); },
        {[&](compat::DialogRef dialog) {
             // An ASSERT inside a lambda leaves only that lambda; the later steps still run.
             ASSERT_NE(dialog, nullptr);
             EXPECT_TRUE(dialog->Item(TableBordersDialog::kColorItem)->IsActive());
             preview = dialog->Item(TableBordersDialog::kPreviewItem)->Bounds();
             // Press the colour button, slide onto the red cell of the bar and let go.
             headless.PressButton(global(dialog, dialog->Item(TableBordersDialog::kColorItem)->Bounds()));
             // The bar is looked up only after the press has had time to pop it up, and the
             // release follows the move in a callback of its own. The inner lambda copies the
             // point because the outer one, which owns it, has returned by then.
             headless.At(0.02, [&] {
                 const std::vector<CwToolBar*> palettes = CwToolBar::SRegisteredToolBars();
                 ASSERT_EQ(palettes.size(), 1u);
                 const compat::DialogRef bar = palettes.front()->GetNativeDialog();
                 ASSERT_NE(bar, nullptr);
                 popped = palettes.front()->IsVisible();
                 const compat::Point red = global(bar, bar->Item(2)->Bounds());
                 headless.MoveMouse(red);
                 headless.At(0.02, [&headless, red] { headless.ReleaseButton(red); });
             });
         },
         [&](compat::DialogRef dialog) {
             dialog->Item(TableBordersDialog::kWidthItem)->SetText(TableWidthText(2 * width));
             // The outer top line: a new width turns it on in the chosen colour.
             dialogscript::ClickAt(dialog, (preview.left + preview.right) / 2, preview.top + 12);
         },
         [&](compat::DialogRef dialog) { compat::HitDialogItem(dialog->Item(1)); }});
    EXPECT_TRUE(closed);
    EXPECT_TRUE(popped);
    const auto& top = *table.GetCellPage(0)->BorderLines()[kBorderTop];
    EXPECT_EQ(top.color, Rgb(0xFFFF, 0, 0));
    EXPECT_EQ(top.width, 2 * width);
}

}  // namespace
