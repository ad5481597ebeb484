// The document and object settings models: reading paths, the selection's mixed values, label
// tables, committing values and colours, and validation.
#include "DocumentSettingsDialogModel.h"

#include "AtomTestKit.h"
#include "Document.h"
#include "PlatformGlue.h"
#include "PlatformTestSupport.h"
#include "ResourceStrings.h"
#include "ZvSelection.h"

#include "ZVXDrawingSettings.h"
#include "ZVXMLNames.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

std::string Name(ZVXDatumID id) { return ZVXMLAttributeName(static_cast<std::uint16_t>(id)); }

struct SettingsModelTest : AtomPageTest {
    SettingsModelTest() { document.SetPageRectOnly({0, 0, 1000, 1000}); }

    // Makes an object that takes the one setting, gives it the value and selects it. Nothing is
    // deselected, so repeated calls build up a selection, which is how the tests get mixed values.
    TestObject* Selected(ZVXDatumID id, const ZVVariant& value)
    {
        auto* object = Make<TestObject>(page);
        object->validSettings.insert(id);
        object->SetDrawSetting(id, value);
        object->SetLassoed(true);
        return object;
    }
};

TEST_F(SettingsModelTest, ColourListAndTabs)
{
    // With these four colours in the document the model lists eight. Once grey makes five, the
    // list is the document's table without its first two entries: red, green, grey, which puts
    // grey at index 2.
    document.DocumentColors() = {ZVColor(0, 0, 0, 1), ZVColor(1, 1, 1, 1), ZVColor(1, 0, 0, 1), ZVColor(0, 1, 0, 1)};
    DocumentSettingsDialogModel standard(document, true);
    EXPECT_EQ(standard.GetColorList().size(), 8u);
    EXPECT_EQ(standard.GetTableRowsCount("tabLabels"), 8);

    const ZVColor grey(0.5, 0.5, 0.5, 1);
    document.DocumentColors().push_back(grey);
    ObjectSettingsDialogModel own(document);
    ASSERT_EQ(own.GetColorList().size(), 3u);
    EXPECT_EQ(own.GetColorList()[2], grey);
    // The object settings have the eight tabs of the document settings less the three named in the
    // loop.
    ASSERT_EQ(own.GetTableRowsCount("tabLabels"), 5);
    for (int i = 0; i < 5; ++i) {
        const std::string title = own.GetTableCellValue("tabLabels", i).AsString();
        EXPECT_NE(title, "Layout");
        EXPECT_NE(title, "Header/Footer");
        EXPECT_NE(title, "Colors");
    }

    // Colours outside the list.
    document.SetForegroundColor(ZVColor(0.3, 0.2, 0.1, 1));
    document.SetBackgroundColor(ZVColor(0.1, 0.2, 0.3, 1));
    // The two colours do not share one not-found index: the background falls back to -2 and the
    // foreground to -1.
    EXPECT_EQ(own.GetValueForPath("document.bgcolor.index"), ZVVariant(-2));
    EXPECT_EQ(own.GetValueForPath("document.color.index"), ZVVariant(-1));
    EXPECT_EQ(own.GetValueForPath("document.colors_2"), ZVVariant(grey));
    // List indices count from 0, so with three colours colors_3 is one past the end and reads as
    // an empty variant, not as an error.
    EXPECT_EQ(own.GetValueForPath("document.colors_3").GetKind(), kZVVariantEmpty);
    EXPECT_FALSE(own.ValueIsEnabled("document.colors_1"));
    EXPECT_TRUE(own.ValueIsEnabled("document.colors_2"));
}

TEST_F(SettingsModelTest, SelectionValuesMixOrFallBack)
{
    DocumentSettingsDialogModel model(document, true);
    const std::string bond = "document.selection." + Name(kZVXProp_BondLength);
    const std::string stereo = "document.selection." + Name(kZVXProp_ShowAtomStereo);

    // Nothing selected that takes the setting: the document's value.
    EXPECT_EQ(model.GetValueForPath(bond), document.GetSetting(kZVXProp_BondLength));
    EXPECT_FALSE(model.ValueIsEnabled(bond));

    Selected(kZVXProp_BondLength, ZVVariant(300.0));
    Selected(kZVXProp_ShowAtomStereo, ZVVariant(true));
    // Two objects are selected, but the second does not take a bond length. It is left out of the
    // comparison, so the value is 300 and not mixed.
    EXPECT_EQ(model.GetValueForPath(bond), ZVVariant(300.0));
    EXPECT_TRUE(model.ValueIsEnabled(bond));

    Selected(kZVXProp_BondLength, ZVVariant(400.0));
    Selected(kZVXProp_ShowAtomStereo, ZVVariant(false));
    // The first model has already read the selection while it held one value per setting. A new
    // one is made so that the result does not depend on whether a model notices a later change.
    DocumentSettingsDialogModel fresh(document, true);
    // Lengths of 300 and 400 have no common value and read as empty, while a mixed on/off setting
    // has a state of its own, kTristateNotSet.
    EXPECT_EQ(fresh.GetValueForPath(bond).GetKind(), kZVVariantEmpty);
    EXPECT_EQ(fresh.GetValueForPath(stereo), ZVVariant(kTristateNotSet));
}

TEST_F(SettingsModelTest, LabelFaceIsMixedWhenStyleRunsDiffer)
{
    ZVAtom* atom = AtomAt(0, 0);
    TestText& label = Label(atom, "OH");
    // The two style runs start at characters 0 and 1 and have the faces 1 and 0. Bold is bit 1 of
    // the face, so it differs between the runs and is mixed; Italic is bit 2, clear in both, so it
    // reads as a plain false.
    label.styles = {CaptionStyleElement{0, 21, 10, 1, {}}, CaptionStyleElement{1, 21, 10, 0, {}}};
    atom->SetLassoed(true);
    DocumentSettingsDialogModel model(document, true);
    EXPECT_EQ(model.GetValueForPath("document.selection.LabelFace.Bold"), ZVVariant(kTristateNotSet));
    EXPECT_EQ(model.GetValueForPath("document.selection.LabelFace.Italic"), ZVVariant(false));
    // Without "selection" in the path the label is ignored and the bold bit comes from the
    // document's own face.
    EXPECT_EQ(model.GetValueForPath("document.LabelFace.Bold"),
              ZVVariant((document.GetSetting(kZVXProp_LabelStyleFace).AsInt() & 1) != 0));
}

TEST_F(SettingsModelTest, ListIndicesAndJustification)
{
    DocumentSettingsDialogModel model(document, true);
    const std::string size = "document." + Name(ZVXDatumID(2076));
    // A value that is not in the list has index -1, and an index without a value, such as 11,
    // gives an empty variant. Callers must handle both.
    EXPECT_EQ(model.GetListIndexForPath(size, ZVVariant(220)), ZVVariant(-1));
    EXPECT_EQ(model.GetValueForListIndex(size, ZVVariant(6)), ZVVariant(240));
    EXPECT_EQ(model.GetValueForListIndex(size, ZVVariant(11)).GetKind(), kZVVariantEmpty);

    const std::string justification = "document.CaptionJustification";
    ASSERT_NE(ZVXMLAttributeID("CaptionJustification"), 0);
    // What is set is the list index, but what waits for the commit is the attribute's value: index
    // 2 is kept as -1 and turned back into 2 on reading.
    EXPECT_TRUE(model.SetValueForPath(ZVVariant(2), justification));
    EXPECT_EQ(model.PendingValues().at(justification), ZVVariant(-1));
    EXPECT_EQ(model.GetValueForPath(justification), ZVVariant(2));
    // An index without a justification is refused, and the value already pending stays as it was.
    EXPECT_FALSE(model.SetValueForPath(ZVVariant(4), justification));
    EXPECT_EQ(model.PendingValues().at(justification), ZVVariant(-1));
}

TEST_F(SettingsModelTest, RevertRewritesOnlyTheTablesRead)
{
    DocumentSettingsDialogModel model(document, true);
    // A label table is reverted only after one of its cells has been read. This first call
    // therefore queues nothing; reading cell 0 below, though its value is thrown away, is what
    // makes the second call queue 19 values.
    model.RevertLabelsToDefault();
    EXPECT_FALSE(model.HasOutstandingChanges());

    (void)model.GetTableCellValue("document.selection.customAnalysisLabel", 0);
    model.RevertLabelsToDefault();
    ASSERT_EQ(model.PendingValues().size(), 19u);
    for (const auto& [path, value] : model.PendingValues())
        EXPECT_TRUE(PathHasPrefix(path, "document.selection.")) << path;
    const std::string formula = "document.selection.KelmiroFormula";
    // The count is asserted first because at() throws when the path is missing.
    ASSERT_EQ(model.PendingValues().count(formula), 1u);
    EXPECT_EQ(model.PendingValues().at(formula).AsString(),
              Document::SGetDefaultLabelForProperty(ZVXDatumID(2997)).AsString() + ":");
}

TEST_F(SettingsModelTest, ValidationStopsAtTheFirstBadLength)
{
    // The expected messages are read from the string resources, so these must be open before the
    // cases run.
    platformtest::OpenStagedResourcesOnce(TOLVARINE_STAGED_DATA);
    const std::string bond = "document." + Name(kZVXProp_BondLength);
    const std::string line = "document.LineWidth";
    const std::string bold = "document.BoldWidth";
    const std::string hash = "document.HashSpacing";
    struct Case {
        double bondLength, lineWidth, boldWidth, hashSpacing;
        int alert;  // 0: valid
        const char* path;
    };
    // The rows sit on either side of the limits. A bond length of 80 passes and 79.9 fails, a line
    // width of 0.1 passes and 0.05 fails. The bold width is measured against the line width: with
    // lines of 20, 20 passes and 19.99 fails. Each failing row breaks one limit only, so the alert
    // and path expected are unambiguous.
    const Case cases[] = {
        {79.9, 20, 40, 50, 643, "BondLength"},
        {80, 20, 40, 50, 0, ""},
        {14400, 20, 40, 50, 0, ""},
        {300, 0.05, 40, 50, 642, "LineWidth"},
        {300, 0.1, 40, 50, 0, ""},
        {300, 20, 20, 50, 0, ""},
        {300, 20, 19.99, 50, 639, "BoldWidth"},
        {300, 20, 40, 0.5, 641, "HashSpacing"},
    };
    for (const Case& c : cases) {
        // A new model for each row keeps the pending values of the row before out of the
        // validation.
        DocumentSettingsDialogModel model(document, true);
        model.SetValueForPath(ZVVariant(c.bondLength), bond);
        model.SetValueForPath(ZVVariant(c.lineWidth), line);
        model.SetValueForPath(ZVVariant(c.boldWidth), bold);
        model.SetValueForPath(ZVVariant(c.hashSpacing), hash);
        // The margin width is the same in every row, so the outcome turns on the row's four
        // lengths.
        model.SetValueForPath(ZVVariant(0.0), "document.MarginWidth");
        const ValidationRecord record = model.ValidateDialog();
        if (c.alert == 0) {
            EXPECT_FALSE(record.HasErrors()) << c.bondLength << " " << c.lineWidth << " " << c.boldWidth;
            continue;
        }
        ASSERT_TRUE(record.HasErrors()) << c.path;
        EXPECT_EQ(record.GetPath(), std::string("document.") + c.path);
        EXPECT_EQ(StringFromUserString(record.GetErrorMessage()), Rsrc_GetString(static_cast<std::int16_t>(c.alert)));
    }
}

TEST_F(SettingsModelTest, ColourCommitsRecolourAndDeduplicate)
{
    const ZVColor black(0, 0, 0, 1), white(1, 1, 1, 1), red(1, 0, 0, 1), grey(0.5, 0.5, 0.5, 1);
    const ZVColor blue(0, 0, 1, 1), cyan(0, 1, 1, 1);
    // The first two entries are not in the model's list, so colors_3 is the 0.2 grey and colors_4
    // the 0.4 grey.
    document.DocumentColors() = {black, white, grey, blue, cyan, ZVColor(0.2, 0.2, 0.2, 1), ZVColor(0.4, 0.4, 0.4, 1)};
    DocumentSettingsDialogModel model(document, true);
    // Entry 5 of the table is colour 3 of the list.
    model.SetValueForPath(ZVVariant(red), "document.colors_3");
    model.SetValueForPath(ZVVariant(blue), "document.colors_4");  // repeats colour 1
    model.Commit();
    ASSERT_EQ(model.GetColorReplacements().count(ZVColor(0.2, 0.2, 0.2, 1)), 1u);
    EXPECT_EQ(model.GetColorReplacements().at(ZVColor(0.2, 0.2, 0.2, 1)), red);
    // Seven colours become six. Red takes the place of the 0.2 grey, and the 0.4 grey, changed to
    // a blue the table already has, loses its entry instead of leaving blue in twice.
    EXPECT_EQ(document.DocumentColors(), (std::vector<ZVColor>{black, white, grey, blue, cyan, red}));
}

TEST_F(SettingsModelTest, CommitsReachTheDocumentOrOnlyTheSelection)
{
    // Read before anything is committed, so the check holds whatever bond length the document
    // starts with.
    const double before = document.GetSetting(kZVXProp_BondLength).AsDouble();
    DocumentSettingsDialogModel model(document, true);
    // Nothing on the page: nothing to apply changes to.
    model.SetValueForPath(ZVVariant(before + 100), "document." + Name(kZVXProp_BondLength));
    EXPECT_FALSE(model.CouldChangesBeAppliedToPreexistingObjects());
    model.SetValueForPath(ZVVariant(0), "document.labelFontIndex");  // index 0 commits nothing
    model.SetValueForPath(ZVVariant(72.0), "document.PrintMargins.Left");
    model.Commit();
    EXPECT_DOUBLE_EQ(document.GetSetting(kZVXProp_BondLength).AsDouble(), before + 100);
    EXPECT_DOUBLE_EQ(document.GetPrintMargins().left, 72.0);

    TestObject* picked = Selected(kZVXProp_LabelStyleFace, ZVVariant(0));
    // This object takes the same setting but is not selected; it is there to show that the commit
    // leaves it alone.
    TestObject* other = Make<TestObject>(page);
    other->validSettings.insert(kZVXProp_LabelStyleFace);
    other->SetDrawSetting(kZVXProp_LabelStyleFace, ZVVariant(0));
    // Taken after the first commit, as the baseline for the second.
    const int documentFace = document.GetSetting(kZVXProp_LabelStyleFace).AsInt();
    ObjectSettingsDialogModel selection(document);
    selection.SetValueForPath(ZVVariant(true), "document.selection.LabelFace.Italic");
    // The page has objects by now, but a change made under "document.selection." already goes to
    // the selected ones, so there is nothing further to offer.
    EXPECT_FALSE(selection.CouldChangesBeAppliedToPreexistingObjects());
    selection.Commit();
    // Bit 2 of the face is italic. It must be set on the selected object, clear on the other, and
    // the document's own face must not move.
    EXPECT_EQ(picked->GetDrawSetting(kZVXProp_LabelStyleFace).AsInt() & 2, 2);
    EXPECT_EQ(other->GetDrawSetting(kZVXProp_LabelStyleFace).AsInt() & 2, 0);
    EXPECT_EQ(document.GetSetting(kZVXProp_LabelStyleFace).AsInt(), documentFace);
}

}  // namespace
