/*
 * Drives the periodic table palette through its controller: a test chooses an element or sets a
 * colour, then checks the rows, fields and buttons it leads to. The outcome outside the palette is
 * read from the recorders of the base fixture, which note tool choices and typed keys, and from
 * the element colours kept in the preferences. The fixture shows the palette before each test body
 * and hides it afterwards. Tests that place an element first set a front document, and one with an
 * edited caption turns the same click into typing.
 */
#include "PaletteKit.h"

#include "ElementColors.h"
#include "PeriodicTablePalette.h"
#include "PreferenceStore.h"

#include "compatColors.h"

#include "qkPeriodicTable.h"

using namespace palettes;

namespace {

class PeriodicTable : public palettekit::PaletteTest {
protected:
    PeriodicTable() { model.Show(true); }
    // This body runs before the base fixture's members go, so the palette is hidden while the
    // services it was shown with are still installed.
    ~PeriodicTable() override { model.Show(false); }
    // The cast is unchecked and relies on the model's controller being a PeriodicTableMac. It is
    // asked for anew on each call, so no test holds a controller across a hide and show by way of
    // this helper.
    PeriodicTableMac& Controller() { return *static_cast<PeriodicTableMac*>(model.GetController()); }
    std::string Value(int row)
    {
        // A missing value becomes "?", which keeps it apart from a value that is there but empty,
        // as in the isotope row of technetium.
        return Controller().ObjectValue(kPeriodicTableColumnValueIdentifier, row).value_or("?");
    }

    MacPeriodicTableModel model;
};

TEST_F(PeriodicTable, TheDefaultElementColoursAreTheFourteenOfTheTable)
{
    const std::map<int, ZVColor> colours = GetElementColors();
    ASSERT_EQ(colours.size(), 14u);
    // Four hex digits for each of red, green, blue and alpha: full red, no green, no blue, opaque.
    EXPECT_EQ(colours.at(8).Serialize(), "FFFF00000000FFFF");
    EXPECT_EQ(colours.at(6).Serialize(), "000000000000FFFF");
    EXPECT_FALSE(colours.count(1));
    // Only oxygen stored: carbon loses its default black.
    SaveElementColors({{8, colours.at(8)}, {200, colours.at(6)}});
    const std::vector<ZVVariant> stored = ReadPrefVariantVector(kZVVariantText, "Atom Colors", "General");
    // The atomic number is the index into the stored list. Element 200 lies beyond its 113 entries
    // and is dropped, and an element without a colour gets the placeholder seen at index 6.
    ASSERT_EQ(stored.size(), 113u);
    EXPECT_EQ(stored[6].AsString(), "FOREGRND");
    EXPECT_EQ(stored[8].AsString(), "FFFF00000000FFFF");
    const std::map<int, ZVColor> read = GetElementColors();
    // Once a list is stored it replaces the defaults as a whole, and placeholder entries are not
    // read back as colours.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read.count(8));
}

TEST_F(PeriodicTable, WithoutASelectedElementTheTableAndFieldsAreEmpty)
{
    EXPECT_EQ(Controller().NumberOfRows(), 0);
    EXPECT_EQ(Controller().NameFieldText(), "");
    EXPECT_EQ(Controller().NumberFieldText(), "");
    EXPECT_FALSE(Controller().IsSelectedElementColorSet());
    EXPECT_EQ(Controller().ValueForKeyPath("selectedElementColor"), PaletteColour::Clear());
    EXPECT_FALSE(Controller().ObjectValue(kPeriodicTableColumnValueIdentifier, 0));
}

TEST_F(PeriodicTable, ChoosingAnElementShowsItsPropertiesAndPlacesItWithTheTextTool)
{
    testbed::TestDocument document;
    document.NewPage();
    front->front = &document;
    Controller().SetElement(8);
    // The recorder writes tool, subtype and "!" for automatic selection, so the atomic number 8
    // travels as the subtype of tool 11.
    EXPECT_EQ(tools->chosen, (std::vector<std::string>{"11.8!"}));
    EXPECT_EQ(typing->typed, "");
    EXPECT_EQ(Controller().NameFieldText(), "Oxygen");
    EXPECT_EQ(Controller().NumberFieldText(), "8");
    EXPECT_TRUE(Controller().ControlWithTag(8)->on);
    // Valid rows are 0 to 9; row 10 is asked for below and must give no value.
    ASSERT_EQ(Controller().NumberOfRows(), 10);
    EXPECT_EQ(Controller().ObjectValue(kPeriodicTableColumnLabelIdentifier, 4), "Boiling Point (°C)");
    const qk::qkElement& oxygen = qk::qkPeriodicTable::m_pActiveTable->GetElements()[8];
    oxygen.m_mass.MakeString();
    EXPECT_EQ(Value(0), oxygen.m_mass.GetText());
    EXPECT_EQ(Value(0).substr(0, 5), "15.99");
    EXPECT_EQ(Value(2), "2");
    // Oxygen's three stable isotopes, most abundant first as the table lists them.
    EXPECT_EQ(Value(1).substr(0, 4), "16 (");
    EXPECT_NE(Value(1).find(", 17 ("), std::string::npos);
    EXPECT_EQ(Value(9), oxygen.m_discovery);
    EXPECT_FALSE(Controller().ObjectValue(kPeriodicTableColumnValueIdentifier, 10));
    EXPECT_FALSE(Controller().ObjectValue("other", 0));

    Controller().SetElement(26);
    // One element is chosen at a time, so choosing 26 has to release the button of 8.
    EXPECT_FALSE(Controller().ControlWithTag(8)->on);
    EXPECT_TRUE(Controller().ControlWithTag(26)->on);
}

TEST_F(PeriodicTable, AnElementWithoutNaturalIsotopesShowsAnEmptyIsotopeRow)
{
    // No front document is set here; the rows and fields are filled all the same.
    Controller().SetElement(43);  // technetium
    EXPECT_EQ(Value(1), "");
    EXPECT_EQ(Controller().NameFieldText(), "Technetium");
}

TEST_F(PeriodicTable, ClickingWhileACaptionIsEditedTypesTheSymbolAndKeepsTheTool)
{
    testbed::TestDocument document;
    EditCaption(document.NewPage());
    front->front = &document;
    Controller().SetElement(17);
    // TitleKey records one character per call, so a two-letter symbol arrives as two keys. The
    // capital is in the character itself, and the shift flag stays off.
    EXPECT_EQ(typing->typed, "Cl");
    EXPECT_EQ(typing->flags, 0);
    EXPECT_TRUE(tools->chosen.empty());
}

TEST_F(PeriodicTable, ColoursAreStoredShownWithAShadowAndRemoved)
{
    Controller().SetElement(1);
    EXPECT_FALSE(Controller().IsSelectedElementColorSet());
    // A transparent colour changes nothing.
    Controller().SetValueForKeyPath(PaletteColour{1, 0, 0, 0}, "selectedElementColor");
    EXPECT_FALSE(Controller().IsSelectedElementColorSet());
    EXPECT_FALSE(GetElementColors().count(1));

    Controller().SetValueForKeyPath(PaletteColour{1, 0, 0, 1}, "selectedElementColor");
    EXPECT_TRUE(Controller().IsSelectedElementColorSet());
    EXPECT_EQ(GetElementColors().at(1).Serialize(), "FFFF00000000FFFF");
    // The pointer is read again after the colour is removed, so the controller must update its
    // control in place and not replace it.
    const PaletteControl* hydrogen = Controller().ControlWithTag(1);
    EXPECT_TRUE(hydrogen->shadow);
    EXPECT_EQ(hydrogen->colour[0], 1);
    EXPECT_EQ(hydrogen->shadowOffset, 2);
    // Another path is ignored.
    Controller().SetValueForKeyPath(std::nullopt, "other");
    EXPECT_TRUE(Controller().IsSelectedElementColorSet());

    Controller().ClearElementColor();
    EXPECT_FALSE(Controller().IsSelectedElementColorSet());
    EXPECT_FALSE(GetElementColors().count(1));
    EXPECT_FALSE(hydrogen->shadow);
    EXPECT_EQ(hydrogen->colour[0], 0);
    // The default colours of the others stay.
    EXPECT_TRUE(GetElementColors().count(8));
    EXPECT_TRUE(Controller().ControlWithTag(8)->shadow);
}

TEST_F(PeriodicTable, TheColourChooserGivesTheSelectedElementItsColour)
{
    Controller().SetElement(7);
    // An empty answer stands for a cancelled chooser: nitrogen keeps its default blue.
    compat::PushColorPickerAnswer(std::nullopt);
    Controller().ChooseElementColor();
    EXPECT_EQ(GetElementColors().at(7).Serialize(), "00000000FFFFFFFF");
    compat::PushColorPickerAnswer(compat::RGBColor16{0x8080, 0, 0x8080});
    Controller().ChooseElementColor();
    // The chooser's answer has no alpha, and the stored colour comes out opaque.
    EXPECT_EQ(GetElementColors().at(7).Serialize(), "808000008080FFFF");
    // The 16-bit channels are scaled by 65535: 0x8080 is 32896, which gives about 0.502.
    EXPECT_EQ(Controller().ValueForKeyPath("selectedElementColor"),
              (PaletteColour{0x8080 / 65535.0, 0, 0x8080 / 65535.0, 1}));
}

TEST_F(PeriodicTable, TheSelectedElementOutlivesAHide)
{
    Controller().SetElement(6);
    model.Show(false);
    model.Show(true);
    // Hiding must not reset the choice, and showing must bring the button and the name field back
    // in line with it.
    EXPECT_EQ(Controller().SelectedElement(), 6);
    EXPECT_TRUE(Controller().ControlWithTag(6)->on);
    EXPECT_EQ(Controller().NameFieldText(), "Carbon");
}

}  // namespace
