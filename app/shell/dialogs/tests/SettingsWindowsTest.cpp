// The document and object settings windows on a test document: committing, the question about
// objects already drawn, the remembered tabs, the document type's fields, the view-only case, the
// text, label, biopolymer and colour tabs and the page setup.
#include "SettingsWindows.h"

#include "CommandStash.h"
#include "CwPrint.h"
#include "DialogWindowKit.h"
#include "Document.h"
#include "Page.h"
#include "PrintSession.h"

#include "ZVXDrawingSettings.h"

#include "compatAlerts.h"
#include "compatPrinting.h"
#include "compatResources.h"

#include <gtest/gtest.h>

using namespace dialogwindows;

namespace {

// Font names for the font pop-ups' current values.
class FontNames : public testbed::TestTextLayout {
public:
    // Id 3 and "Helvetica" translate into each other. Any other id reads as "Times" and any other
    // name gives 20, so "Times" also survives the round trip.
    std::string FontIDToName(short font) override { return font == 3 ? "Helvetica" : "Times"; }
    short FontNameToID(const std::string& name) override { return name == "Helvetica" ? 3 : 20; }
};

// A printing system whose page setup answers at once with a landscape page, or is refused.
class PageSetupSession : public PrintSession {
public:
    bool accept = true;
    // The callback runs before this call returns, so a test can hit OK or Cancel right after the
    // page setup button. Orientation 2 is passed even when accept is false, so the refused case
    // shows that the window drops the format it was given.
    std::int16_t RunPageSetupDialog(const PrintPageFormat& format, compat::Window* window,
                                    StlDialogDoneCallback done) override
    {
        parent = window;
        PrintPageFormat chosen = format;
        chosen.orientation = 2;
        done(accept, chosen);
        return 0;
    }
    std::int16_t DefaultPageFormat(PrintPageFormat& format) override
    {
        format.defined = true;
        return 0;
    }
    std::int16_t DefaultPrintSettings(PrintJobSettings&) override { return 0; }
    std::int16_t ValidatePageFormat(PrintPageFormat&, bool& changed) override
    {
        changed = false;
        return 0;
    }
    std::int16_t ValidatePrintSettings(PrintJobSettings&, bool& changed) override
    {
        changed = false;
        return 0;
    }
    // Static because the session belongs to whoever asked for it, while the test reads the parent
    // after the window has closed.
    static compat::Window* parent;
};
compat::Window* PageSetupSession::parent = nullptr;

// Both flags are read each time a session is created, so a test can change them between two
// windows. Without a printer the caller's session pointer is left untouched.
class Printing : public testbed::TestPlatform {
public:
    bool printer = true;
    bool accept = true;
    short CreatePrintSession(std::unique_ptr<PrintSession>& session) override
    {
        if (!printer)
            return compat::kPMNoDefaultPrinter;
        auto made = std::make_unique<PageSetupSession>();
        made->accept = accept;
        session = std::move(made);
        return 0;
    }
};

// Opens the real settings windows on a one-page document and drives them by item number: 1 is OK,
// 2 Cancel, 3 Apply and 4 the tab row. The members are built before the constructor body, so the
// font and platform services are already in place when it runs.
class SettingsWindowsTest : public WindowTest {
protected:
    SettingsWindowsTest()
    {
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        document.SetPageRectOnly({0, 0, 1000, 1000});
        // Lengths are stored at 1440 to the inch, so the field shows "1 in" and a typed "0.5 in"
        // is stored as 720.
        document.SetDrawSetting(kZVXProp_BondLength, ZVVariant(1440.0));
        // The remembered tabs are static and outlive a test, so they are reset here to keep the
        // tests independent of their order.
        DocumentSettingsDialogMac::LastTabDocument() = 0;
        DocumentSettingsDialogMac::LastTabObjects() = 0;
    }

    // The steps run while the window is up and must end by closing it with OK or Cancel. A tab of
    // -1 asks for the remembered one. What the tests need from the window is copied out in the
    // steps and checked after this returns.
    short Open(bool objects, int tab, std::function<void()> steps)
    {
        return RunWith(
            [&] {
                DoSettingsDialog(&document, objects, tab);
                return short(0);
            },
            std::move(steps));
    }

    // The object starts with the document's own bond length, so a later difference between the two
    // shows whether a change reached it.
    testbed::TestObject* Drawn()
    {
        auto* object = testbed::Make<testbed::TestObject>(page);
        object->validSettings.insert(kZVXProp_BondLength);
        object->SetDrawSetting(kZVXProp_BondLength, ZVVariant(1440.0));
        return object;
    }

    // Selects the tab (from 0) as a click on the tab row does.
    void ChooseTab(int tab)
    {
        // Control values count from 1, so tab 2 is value 3. The value is set before the hit so
        // that the window finds the new tab when it handles the click.
        Shown()->Item(4)->SetValue(tab + 1);
        Hit(4);
    }
    // Chooses the pop-up's row (from 0).
    void ChooseRow(int item, int row)
    {
        Shown()->Item(item)->SetValue(row + 1);
        Hit(item);
    }

    testbed::TestDocument document;
    Page& page = document.NewPage();
    testbed::ScopedService<ZvTextLayoutService> fonts{ZvServices::TextLayout(), std::make_shared<FontNames>()};
    // Kept as a member so that tests can switch its flags, and declared before the platform
    // service, whose initializer uses it.
    std::shared_ptr<Printing> printing = std::make_shared<Printing>();
    testbed::ScopedService<ZvPlatformService> platform{ZvServices::Platform(), printing};
};

TEST_F(SettingsWindowsTest, OKCommitsTheDocumentSettingsAndTheTabIsRemembered)
{
    std::string shown;
    Open(false, 2, [&] {
        shown = Shown()->Item(22)->Text();
        Type(22, "0.5 in");
        Hit(1);
    });
    EXPECT_EQ(shown, "1 in");
    EXPECT_DOUBLE_EQ(document.GetSetting(kZVXProp_BondLength).AsDouble(), 720);
    EXPECT_EQ(DocumentSettingsDialogMac::LastTabDocument(), 2);

    // Opened again it shows the drawing tab; Cancel leaves the document as it was.
    int tabShown = 0;
    bool bondFieldShown = false;
    // No tab is named, so the window must fall back on the remembered 2, which the tab row reports
    // as 3.
    Open(false, -1, [&] {
        tabShown = Shown()->Item(4)->Value();
        bondFieldShown = Shown()->Item(22)->IsVisible();
        // Committed, this would store 2880; the 720 found afterwards shows that Cancel discarded
        // it.
        Type(22, "2 in");
        Hit(2);
    });
    EXPECT_EQ(tabShown, 3);
    EXPECT_TRUE(bondFieldShown);
    EXPECT_DOUBLE_EQ(document.GetSetting(kZVXProp_BondLength).AsDouble(), 720);
    // Nothing is drawn on the page, so the earlier OK had no existing objects to ask about.
    EXPECT_TRUE(compat::ShownAlerts().empty());
}

TEST_F(SettingsWindowsTest, ChangesThatReachDrawnObjectsAskFirst)
{
    auto* object = Drawn();
    // Answer 1 applies the change to the drawn object as well. Answer 3 leaves the object at 1440,
    // while the document takes 720 in both cases.
    struct Case {
        int answer;
        double objectBond;
    } cases[] = {{1, 720}, {3, 1440}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Both start again from 1440; otherwise the second case would find the document already at
        // 720 and the typed value would change nothing.
        object->SetDrawSetting(kZVXProp_BondLength, ZVVariant(1440.0));
        document.SetDrawSetting(kZVXProp_BondLength, ZVVariant(1440.0));
        compat::ClearShownAlerts();
        Open(false, 2, [&] {
            Type(22, "0.5 in");
            // The answer is queued before the hit because the question comes up while the hit is
            // being handled.
            headless.PushAnswer(c.answer);
            Hit(1);
        });
        // An assertion that stops the test, since the next check reads the first alert.
        ASSERT_EQ(compat::ShownAlerts().size(), 1u);
        EXPECT_EQ(compat::ShownAlerts()[0].buttons[0], "Apply to Existing");
        EXPECT_DOUBLE_EQ(document.GetSetting(kZVXProp_BondLength).AsDouble(), 720);
        EXPECT_DOUBLE_EQ(object->GetDrawSetting(kZVXProp_BondLength).AsDouble(), c.objectBond);
    }

    // Apply asks too, applies after the answer and keeps the window open.
    bool openAfterApply = false;
    object->SetDrawSetting(kZVXProp_BondLength, ZVVariant(1440.0));
    document.SetDrawSetting(kZVXProp_BondLength, ZVVariant(1440.0));
    Open(false, 2, [&] {
        Type(22, "0.5 in");
        headless.PushAnswer(1);
        Hit(3);
        openAfterApply = IsOpen();
        // Cancel only closes the window here; what Apply has stored stays, as the two 720 values
        // below show.
        Hit(2);
    });
    EXPECT_TRUE(openAfterApply);
    EXPECT_DOUBLE_EQ(document.GetSetting(kZVXProp_BondLength).AsDouble(), 720);
    EXPECT_DOUBLE_EQ(object->GetDrawSetting(kZVXProp_BondLength).AsDouble(), 720);

    // Cancel in the question keeps the window open with its edit; the tab is remembered even so.
    bool open = false;
    document.SetDrawSetting(kZVXProp_BondLength, ZVVariant(1440.0));
    // The earlier windows left 2 here, so it is cleared to make sure that the value checked below
    // comes from this one.
    DocumentSettingsDialogMac::LastTabDocument() = 0;
    Open(false, 2, [&] {
        Type(22, "0.5 in");
        headless.PushAnswer(2);
        Hit(1);
        // IsOpen is asked first, so the field is not looked up if the window has closed.
        open = IsOpen() && Shown()->Item(22)->Text() == "0.5 in";
        Hit(2);
    });
    EXPECT_TRUE(open);
    EXPECT_DOUBLE_EQ(document.GetSetting(kZVXProp_BondLength).AsDouble(), 1440);
    EXPECT_EQ(DocumentSettingsDialogMac::LastTabDocument(), 2);
}

TEST_F(SettingsWindowsTest, TheDocumentTypeChoosesTheLayoutFields)
{
    std::vector<bool> widthActive;
    std::vector<bool> rowsActive;
    Open(false, 0, [&] {
        // Item 5 makes the rows field active and the width field inactive; item 6 does the
        // reverse. Each pass appends one entry, so the expected lists read in the order 5, 6.
        for (const int type : {5, 6}) {
            Hit(type);
            widthActive.push_back(Shown()->Item(15)->IsActive());
            rowsActive.push_back(Shown()->Item(7)->IsActive());
        }
        Hit(2);
    });
    EXPECT_EQ(widthActive, (std::vector<bool>{false, true}));
    EXPECT_EQ(rowsActive, (std::vector<bool>{true, false}));
}

TEST_F(SettingsWindowsTest, TheObjectWindowOfAViewOnlyDocumentCoversTheWholeDrawing)
{
    // The object is not lassoed by the test, so the lasso seen in the steps comes from opening the
    // window.
    auto* object = Drawn();
    document.SetViewOnly(true);
    bool lassoed = false;
    int tabShown = 0;
    Open(true, 4, [&] {
        lassoed = object->IsAnythingLassoed();
        tabShown = Shown()->Item(4)->Value();
        Hit(2);
    });
    EXPECT_TRUE(lassoed);
    // Tab 4 of the document window is the object window's third.
    EXPECT_EQ(DocumentSettingsDialogMac::LastTabObjects(), 2);
    EXPECT_EQ(tabShown, 3);
}

TEST_F(SettingsWindowsTest, TheTextLabelBiopolymerAndColourTabsCommitTheirSettings)
{
    using D = DocumentSettingsDialogMac;
    std::vector<std::string> sizes, levels, colours;
    bool customShownEmpty = false;
    // The edits are spread over several tabs and committed by one OK on the last of them, so each
    // tab's values must survive the switch to the next.
    Open(false, 3, [&] {
        sizes = Shown()->Item(D::kFirstCaptionItem + 1)->Rows();
        levels = Shown()->Item(D::kFirstCaptionItem + 7)->Rows();
        // Read before a row is chosen, so it describes the field as the window opened.
        customShownEmpty = Shown()->Item(D::kFirstCaptionItem + 10)->Text().empty();
        ChooseRow(D::kFirstCaptionItem + 1, 9);  // 18 pt
        Hit(D::kFirstCaptionItem + 2);  // bold
        ChooseRow(D::kFirstCaptionItem + 7, 1);  // subscript
        ChooseRow(D::kFirstCaptionItem + 8, 1);  // centred
        ChooseTab(4);
        Hit(D::kFirstLabelItem + 12);  // hide implicit hydrogens
        ChooseTab(6);
        ChooseRow(D::kFirstBiopolymerItem, 1);  // NH2 / COOH
        Type(D::kFirstBiopolymerItem + 6, "12");
        ChooseTab(7);
        colours = Shown()->Item(D::kForegroundColor)->Rows();
        Hit(1);
    });
    EXPECT_EQ(sizes.size(), 11u);
    EXPECT_EQ(sizes[9], "18");
    EXPECT_EQ(levels, (std::vector<std::string>{"Plain", "Subscript", "Superscript", "Formula"}));
    EXPECT_TRUE(customShownEmpty);
    // Row 0 stands for no colour of the list; the list follows from row 1.
    ASSERT_GE(colours.size(), 2u);
    EXPECT_EQ(colours[0], "");
    // Sizes are stored in twentieths of a point: row 9 is "18", and 18 times 20 is 360.
    EXPECT_EQ(document.GetSetting(kZVXProp_CaptionStyleSize).AsInt(), 360);
    EXPECT_EQ(document.GetSetting(kZVXProp_CaptionStyleFace).AsInt() & 1, 1);
    // The mask 96 covers the bits 32 and 64. Subscript must set the first and leave the second
    // clear.
    EXPECT_EQ(document.GetSetting(kZVXProp_CaptionStyleFace).AsInt() & 96, 32);
    EXPECT_EQ(document.GetSetting(kZVXProp_CaptionJustification).AsInt(), 1);
    EXPECT_TRUE(document.GetSetting(kZVXProp_HideImplicitHydrogens).AsBool());
    // The stored value is one above the row, so row 1 is stored as 2 and must come back as row 1
    // when the window is opened again.
    EXPECT_EQ(document.GetSetting(kZVXProp_AminoAcidTermini).AsInt(), 2);
    EXPECT_EQ(document.GetSetting(kZVXProp_ResidueWrapCount).AsInt(), 12);

    // Opened again the termini pop-up shows the stored choice.
    int terminiRow = -1;
    Open(false, 6, [&] {
        terminiRow = Shown()->Item(D::kFirstBiopolymerItem)->Value() - 1;
        Hit(2);
    });
    EXPECT_EQ(terminiRow, 1);
}

TEST_F(SettingsWindowsTest, TheObjectWindowsLabelTabSetsOnlyTheSelection)
{
    auto* object = Drawn();
    object->validSettings.insert(kZVXProp_HideImplicitHydrogens);
    // With a selection of its own the window changes just that object. The document is set to
    // false beforehand, so a change leaking into it would show.
    object->SetLassoed(true);
    document.SetDrawSetting(kZVXProp_HideImplicitHydrogens, ZVVariant(false));
    Open(true, 4, [&] {
        Hit(ObjectSettingsDialogCocoa::kFirstLabelItem + 12);
        Hit(1);
    });
    EXPECT_TRUE(compat::ShownAlerts().empty());
    EXPECT_TRUE(object->GetDrawSetting(kZVXProp_HideImplicitHydrogens).AsBool());
    EXPECT_FALSE(document.GetSetting(kZVXProp_HideImplicitHydrogens).AsBool());
}

TEST_F(SettingsWindowsTest, ThePageSetupReachesTheDocumentOnlyWithOK)
{
    using D = DocumentSettingsDialogMac;
    // Evaluated anew at each call. A document without a print record counts as 1, the same as an
    // unchanged orientation.
    const auto orientation = [&] {
        return document.GetPrintRecord() ? document.GetPrintRecord()->GetPageFormat().orientation : 1;
    };
    compat::Window* window = nullptr;
    Open(false, 0, [&] {
        // The page setup is accepted with orientation 2, but the window is then cancelled, so the
        // document must still answer 1.
        Hit(D::kPageSetup);
        window = Shown()->Window();
        Hit(2);
    });
    EXPECT_EQ(PageSetupSession::parent, window);
    EXPECT_EQ(orientation(), 1);

    // Refused in the page setup, nothing changes even with OK.
    printing->accept = false;
    Open(false, 0, [&] {
        Hit(D::kPageSetup);
        Hit(1);
    });
    EXPECT_EQ(orientation(), 1);

    printing->accept = true;
    Open(false, 0, [&] {
        Hit(D::kPageSetup);
        Hit(1);
    });
    EXPECT_EQ(orientation(), 2);

    // Without a printer the user is told, and the window stays usable.
    printing->printer = false;
    compat::ClearShownAlerts();
    bool open = false;
    Open(false, 0, [&] {
        // Queued before the hit, since the alert about the missing printer appears during it.
        headless.PushAnswer(1);
        Hit(D::kPageSetup);
        open = IsOpen();
        Hit(2);
    });
    EXPECT_EQ(compat::ShownAlerts().size(), 1u);
    EXPECT_TRUE(open);
}

TEST_F(SettingsWindowsTest, TheCommandsAreRegisteredUnderTheirNames)
{
    // The names are looked up only after registration, which is what ties each one to its command
    // number.
    RegisterSettingsWindowCommands();
    EXPECT_EQ(GetCommandForName("showDocumentSettings"), 26u);
    EXPECT_EQ(GetCommandForName("showObjectSettingsDialog"), 224u);
}

}  // namespace
