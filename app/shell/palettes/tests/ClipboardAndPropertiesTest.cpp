/*
 * Covers the clipboard palette, the chemical properties table with its palette, and the about and
 * greeting windows. Clipboard tests put data on the headless scrap and advance time so that the
 * palette's poll picks it up. Property tests replace the extractor with a lambda: `computed`
 * supplies the values and `newStructure` says whether the structure counts as new, so a test
 * steers each update through these two fields. The greeting and about tests reuse that fixture for
 * its environment.
 */
#include "PaletteKit.h"

#include "AboutBox.h"
#include "ChemicalPropertiesPalette.h"
#include "ClipboardPalette.h"

#include "compatScrap.h"

#include <cairo.h>

using namespace palettes;

namespace {

// An uncompressed two-pixel RGB TIFF (red, green), little-endian.
std::string TwoPixelTIFF()
{
    // The offsets used below follow from the layout: 8 header bytes, 2 for the entry count, 9
    // entries of 12 bytes and 4 closing bytes reach 122, where three 16-bit values sit. These take
    // 6 bytes, so the pixels start at 128. Adding or removing an entry shifts both offsets by 12.
    std::string b = {'I', 'I', 42, 0, 8, 0, 0, 0};
    const auto u16 = [&](unsigned v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8);
    };
    const auto u32 = [&](unsigned v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const auto entry = [&](unsigned tag, unsigned type, unsigned count, unsigned value) {
        u16(tag);
        u16(type);
        u32(count);
        // A single 16-bit value fills the first half of the four-byte value field and is padded
        // with zeros; anything else is written as one 32-bit value or offset.
        if (type == 3 && count == 1) {
            u16(value);
            u16(0);
        } else {
            u32(value);
        }
    };
    u16(9);
    entry(256, 3, 1, 2);
    entry(257, 3, 1, 1);
    entry(258, 3, 3, 122);
    entry(259, 3, 1, 1);
    entry(262, 3, 1, 2);
    entry(273, 4, 1, 128);
    entry(277, 3, 1, 3);
    entry(278, 3, 1, 1);
    entry(279, 4, 1, 6);
    u32(0);
    u16(8);
    u16(8);
    u16(8);
    // The length is given because the bytes contain zeros; without it the string would end after
    // the first byte.
    b += std::string("\xFF\x00\x00\x00\xFF\x00", 6);
    return b;
}

// The palette is shown for the whole test, so `Controller()` can dereference the model's
// controller without a check, and it is hidden again before the model is destroyed.
class Clipboard : public palettekit::PaletteTest {
protected:
    Clipboard() { model.Show(true); }
    ~Clipboard() override { model.Show(false); }
    ClipboardWindowMac& Controller() { return *static_cast<ClipboardWindowMac*>(model.GetController()); }
    ClipboardModelMac model;
};

TEST_F(Clipboard, TextComesBeforeAPicture)
{
    // The picture flavor is listed first, so the text wins by the palette's own preference and not
    // by the order on the scrap.
    headless.SetForeignScrap({{compat::FourCC("TIFF"), TwoPixelTIFF()}, {compat::kScrapFlavorTypeUTF8Text, "CCO"}});
    headless.Advance(0.25);
    EXPECT_EQ(Controller().SelectedTab(), ClipboardWindowMac::kTextTab);
    EXPECT_EQ(Controller().Text(), "CCO");
    EXPECT_EQ(Controller().MimeLabel(), "public.utf8-plain-text");
}

TEST_F(Clipboard, APictureIsShownInThePictureTab)
{
    headless.SetForeignScrap({{compat::FourCC("TIFF"), TwoPixelTIFF()}});
    headless.Advance(0.25);
    EXPECT_EQ(Controller().SelectedTab(), ClipboardWindowMac::kPictureTab);
    // Asserted because the width is read from this surface on the next line.
    ASSERT_TRUE(Controller().Image());
    EXPECT_EQ(cairo_image_surface_get_width(Controller().Image()), 2);
    EXPECT_EQ(Controller().MimeLabel(), "public.tiff");
    // Bytes that are no picture leave the picture view empty.
    headless.SetForeignScrap({{compat::FourCC("TIFF"), "not a tiff"}});
    headless.Advance(0.25);
    EXPECT_FALSE(Controller().Image());
}

TEST_F(Clipboard, NoKnownTypeEmptiesTheLabelAndLeavesTheViews)
{
    // Text is shown first so that there is something to survive: the unknown flavor must clear the
    // label but leave "kept" in the view.
    headless.SetForeignScrap({{compat::kScrapFlavorTypeUTF8Text, "kept"}});
    headless.Advance(0.25);
    headless.SetForeignScrap({{compat::FourCC("XYZW"), "other"}});
    headless.Advance(0.25);
    EXPECT_EQ(Controller().MimeLabel(), "");
    EXPECT_EQ(Controller().Text(), "kept");
}

TEST_F(Clipboard, CopyingTheSameTextTwiceStillRefreshes)
{
    // Showing the palette has already caused reads, so the counts are compared with this starting
    // value.
    const int before = Controller().Reads();
    for (int i = 0; i < 2; ++i) {
        // Clearing starts a new scrap on each pass, and the reference is fetched after it. The
        // text is the same both times, so the second read shows that a change is not judged by
        // comparing contents.
        compat::ClearCurrentScrap();
        compat::ScrapRef scrap = nullptr;
        compat::GetCurrentScrap(scrap);
        compat::PutScrapFlavor(scrap, compat::kScrapFlavorTypeUTF8Text, 0, 3, "abc");
        headless.Advance(0.25);
    }
    EXPECT_EQ(Controller().Reads(), before + 2);
    // Nothing changed: no read.
    headless.Advance(1);
    EXPECT_EQ(Controller().Reads(), before + 2);
}

TEST_F(Clipboard, RichTextIsShownAsItsText)
{
    struct Case {
        const char* rtf;
        std::optional<std::string> text;
    };
    for (const Case& c : {
             Case{R"({\rtf1\ansi{\fonttbl{\f0 Helvetica;}}\f0 Benzene\par C\sub 6\nosupersub H\'b76})",
                  "Benzene\nC6H\u00B76"},
             Case{R"({\rtf1{\*\generator x;}caf\u233?e \{\}})", "caf\u00E9e {}"},
             Case{"plain text", std::nullopt},
         })
        EXPECT_EQ(RTFToPlainText(c.rtf), c.text) << c.rtf;
    // Nesting deeper than any document is refused, not followed.
    EXPECT_EQ(RTFToPlainText("{\\rtf1" + std::string(100000, '{')), std::nullopt);
}

// ---- chemical properties ----

class ChemicalProperties : public palettekit::PaletteTest {
protected:
    ChemicalProperties()
    {
        // The rows are set up first, since the loop at the end of this constructor walks them to
        // turn off each row's include preference. Tests therefore start with nothing to paste.
        table.SetChemicalPropertiesToDisplay();
        // The lambda reads the fixture's fields at each call, so tests can change `computed` and
        // `newStructure` between updates.
        table.SetExtractorForTesting([this](PropertiesDialogModel::PropertyMap& values, Document*) {
            ++extractions;
            values = computed;
            return newStructure;
        });
        for (const PropertyInfoRecord& row : table.Rows())
            services.preferences->values[row.preferenceKey] = ZVVariant(false);
    }
    void Front()
    {
        document.NewPage();
        front->front = &document;
    }
    testbed::TestDocument document;
    ChemicalPropertiesTableModel table;
    PropertiesDialogModel::PropertyMap computed;
    bool newStructure = true;
    int extractions = 0;
};

TEST_F(ChemicalProperties, TheRowsAreTheThirteenPropertiesInTableOrder)
{
    ASSERT_EQ(table.Rows().size(), 13u);
    EXPECT_EQ(table.Rows()[3].preferenceKey, "pasteChemicalPropertyCriticalPressure");
    EXPECT_EQ(table.Rows()[3].type, 10);
    // Row 0 uses label setting 3002 in the tests below, and row 12 uses 3014.
    EXPECT_EQ(table.Rows()[12].labelSetting, 3014);
    EXPECT_EQ(table.GetTableRowsCount(kChemicalPropertyValueColumn), 13);
    EXPECT_EQ(table.GetTableRowsCount("other"), 0);
}

TEST_F(ChemicalProperties, AnUncomputableSelectionReportsAChangeOnEveryPoll)
{
    Front();
    // `computed` is empty as well, so no value is ever held; in that state each update reports a
    // change, even when repeated.
    newStructure = false;
    EXPECT_TRUE(table.UpdateForCurrentDocument());
    EXPECT_TRUE(table.UpdateForCurrentDocument());
    EXPECT_FALSE(table.IsReportEnabled());
    EXPECT_FALSE(table.IsPasteEnabled());
    EXPECT_EQ(table.GetTableCellValue(kChemicalPropertyValueColumn, 0).GetKind(), kZVVariantEmpty);
}

TEST_F(ChemicalProperties, WithoutAFrontDocumentHeldValuesGoOnce)
{
    Front();
    // Property 7 belongs to row 0, so its value and label are read back through that row.
    computed = {{7, ZVVariant("373.15 K")}};
    EXPECT_TRUE(table.UpdateForCurrentDocument());
    EXPECT_TRUE(table.IsReportEnabled());
    EXPECT_EQ(table.GetTableCellValue(kChemicalPropertyValueColumn, 0).AsString(), "373.15 K");
    // While a value is held the label comes from the document's own settings; once the values are
    // gone it falls back to the default label, as checked at the end.
    EXPECT_EQ(table.GetTableCellValue(kChemicalPropertyLabelColumn, 0).AsString(),
              document.GetSetting(ZVXDatumID(3002)).AsString());
    front->front = nullptr;
    // The first update without a document drops the held values and reports that; the second has
    // nothing left to drop.
    EXPECT_TRUE(table.UpdateForCurrentDocument());
    EXPECT_FALSE(table.UpdateForCurrentDocument());
    EXPECT_FALSE(table.IsReportEnabled());
    // Nothing computed: the default label.
    EXPECT_EQ(table.GetTableCellValue(kChemicalPropertyLabelColumn, 0).AsString(),
              Document::SGetDefaultLabelForProperty(ZVXDatumID(3002)).AsString());
}

TEST_F(ChemicalProperties, APreferenceTurnedOnCountsAsOneChange)
{
    Front();
    computed = {{7, ZVVariant("1")}, {19, ZVVariant("2")}};
    EXPECT_TRUE(table.UpdateForCurrentDocument());
    // The extractor still supplies the same values but no longer calls the structure new. With
    // values held this means no change, unlike the empty case above.
    newStructure = false;
    EXPECT_FALSE(table.UpdateForCurrentDocument());
    EXPECT_FALSE(table.IsPasteEnabled());
    // Writing the include column stores the row's preference, here the one for the boiling point.
    // The next update reports this once, and paste becomes enabled because an included row now has
    // a value.
    table.SetTableCellValue(kChemicalPropertyIncludeColumn, 0, ZVVariant(true));
    EXPECT_TRUE(services.preferences->values["pasteChemicalPropertyBoilingPoint"].AsBool());
    EXPECT_TRUE(table.GetTableCellValue(kChemicalPropertyIncludeColumn, 0).AsBool());
    EXPECT_TRUE(table.UpdateForCurrentDocument());
    EXPECT_FALSE(table.UpdateForCurrentDocument());
    EXPECT_TRUE(table.IsPasteEnabled());
    // The label and value columns are read only.
    table.SetTableCellValue(kChemicalPropertyValueColumn, 0, ZVVariant("x"));
    EXPECT_EQ(table.GetTableCellValue(kChemicalPropertyValueColumn, 0).AsString(), "1");
}

TEST_F(ChemicalProperties, ThePaletteReloadsOnlyOnAChangeAndSendsTheReportCommand)
{
    Front();
    computed = {{8, ZVVariant("273 K")}};
    MacChemicalPropertiesToolbarModel model;
    model.Show(true);
    auto& controller = *static_cast<ChemicalPropertiesToolbarMac*>(model.GetController());
    // The palette's controller has its own data model, separate from the fixture's `table`, so the
    // extractor has to be installed here too.
    controller.GetDataModel()->SetExtractorForTesting([this](PropertiesDialogModel::PropertyMap& values, Document*) {
        values = computed;
        return newStructure;
    });
    const int reloads = controller.TableReloads();
    headless.Advance(0.25);
    EXPECT_EQ(controller.TableReloads(), reloads + 1);
    EXPECT_EQ(controller.ValueForKeyPath(kIsReportEnabledSelectorName), "1");
    // The report needs just a computed value, while paste also needs an included property, and the
    // fixture turned those preferences off.
    EXPECT_EQ(controller.ValueForKeyPath(kIsPasteEnabledSelectorName), "0");
    newStructure = false;
    headless.Advance(1);
    EXPECT_EQ(controller.TableReloads(), reloads + 1);
    controller.SaveDocument();
    ASSERT_EQ(guikit::Sent().size(), 1u);
    EXPECT_EQ(guikit::Sent()[0], (std::pair<CommandNumber, std::string>{33, ""}));
    model.Show(false);
}

TEST_F(ChemicalProperties, PasteWithNoIncludedPropertyDoesNothing)
{
    Front();
    // The fixture has turned off the include preferences, so the call must leave the page without
    // a new object.
    table.ObjectPasteProperties();
    EXPECT_TRUE(document.GetMainPage()->GetObjects().empty());
}

// ---- about and greeting ----

TEST_F(ChemicalProperties, TheGreetingOpensOnceAndHasNoTitleBar)
{
    EXPECT_FALSE(IsGreetingWindowUp());
    App_StartGreeting();
    ASSERT_TRUE(IsGreetingWindowUp());
    // Kept to show that the second start returns to the same box instead of opening another.
    AboutBox* box = GreetingBoxForTesting();
    App_StartGreeting();
    EXPECT_EQ(GreetingBoxForTesting(), box);
    EXPECT_TRUE(IsWindowTheGreetingWindow(box->Window()));
    EXPECT_FALSE(IsWindowTheGreetingWindow(nullptr));
    EXPECT_EQ(box->Window()->Class(), compat::WindowClass::Plain);
    // No bundle name: the default edition's picture and the window's own title.
    EXPECT_TRUE(box->ZelvaneBackgroundShown());
    EXPECT_FALSE(box->TolvarineBackgroundShown());
    EXPECT_EQ(box->Window()->Title(), "About");
    EXPECT_FALSE(box->VersionLabel().empty());
    App_CloseGreeting();
    // The second close finds no greeting and must do nothing.
    App_CloseGreeting();
    EXPECT_FALSE(IsGreetingWindowUp());
}

TEST_F(ChemicalProperties, TheAboutBoxRunsUntilDismissed)
{
    // Both callbacks are scheduled before time advances. The box opens at 0.1 and `DoAboutBox`
    // stays in its modal loop until this callback ends the loop at 0.5; `ran` turns true only
    // after that return.
    headless.At(0.5, [] {
        for (compat::WindowRef window : compat::GetWindowList())
            if (window->Title() == "About")
                compat::QuitAppModalLoopForWindow(window);
    });
    bool ran = false;
    headless.At(0.1, [&] {
        DoAboutBox(nullptr);
        ran = true;
    });
    headless.Advance(1.0);
    EXPECT_TRUE(ran);
}

}  // namespace
