// The document and object settings windows on a test document: committing, the question about
// objects already drawn, the remembered tabs, the document type's fields and the view-only case.
#include "SettingsWindows.h"

#include "CommandStash.h"
#include "DialogWindowKit.h"
#include "Document.h"
#include "Page.h"

#include "ZVXDrawingSettings.h"

#include "compatAlerts.h"
#include "compatResources.h"

#include <gtest/gtest.h>

using namespace dialogwindows;

namespace {

class SettingsWindowsTest : public WindowTest {
protected:
    SettingsWindowsTest()
    {
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        document.SetPageRectOnly({0, 0, 1000, 1000});
        document.SetDrawSetting(kZVXProp_BondLength, ZVVariant(1440.0));
        DocumentSettingsDialogMac::LastTabDocument() = 0;
        DocumentSettingsDialogMac::LastTabObjects() = 0;
    }

    short Open(bool objects, int tab, std::function<void()> steps)
    {
        return RunWith(
            [&] {
                DoSettingsDialog(&document, objects, tab);
                return short(0);
            },
            std::move(steps));
    }

    testbed::TestObject* Drawn()
    {
        auto* object = testbed::Make<testbed::TestObject>(page);
        object->validSettings.insert(kZVXProp_BondLength);
        object->SetDrawSetting(kZVXProp_BondLength, ZVVariant(1440.0));
        return object;
    }

    testbed::TestDocument document;
    Page& page = document.NewPage();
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
    Open(false, -1, [&] {
        tabShown = Shown()->Item(4)->Value();
        bondFieldShown = Shown()->Item(22)->IsVisible();
        Type(22, "2 in");
        Hit(2);
    });
    EXPECT_EQ(tabShown, 3);
    EXPECT_TRUE(bondFieldShown);
    EXPECT_DOUBLE_EQ(document.GetSetting(kZVXProp_BondLength).AsDouble(), 720);
    EXPECT_TRUE(compat::ShownAlerts().empty());
}

TEST_F(SettingsWindowsTest, ChangesThatReachDrawnObjectsAskFirst)
{
    auto* object = Drawn();
    struct Case {
        int answer;
        double objectBond;
    } cases[] = {{1, 720}, {3, 1440}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        object->SetDrawSetting(kZVXProp_BondLength, ZVVariant(1440.0));
        document.SetDrawSetting(kZVXProp_BondLength, ZVVariant(1440.0));
        compat::ClearShownAlerts();
        Open(false, 2, [&] {
            Type(22, "0.5 in");
            headless.PushAnswer(c.answer);
            Hit(1);
        });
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
        Hit(2);
    });
    EXPECT_TRUE(openAfterApply);
    EXPECT_DOUBLE_EQ(document.GetSetting(kZVXProp_BondLength).AsDouble(), 720);
    EXPECT_DOUBLE_EQ(object->GetDrawSetting(kZVXProp_BondLength).AsDouble(), 720);

    // Cancel in the question keeps the window open with its edit; the tab is remembered even so.
    bool open = false;
    document.SetDrawSetting(kZVXProp_BondLength, ZVVariant(1440.0));
    DocumentSettingsDialogMac::LastTabDocument() = 0;
    Open(false, 2, [&] {
        Type(22, "0.5 in");
        headless.PushAnswer(2);
        Hit(1);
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

TEST_F(SettingsWindowsTest, TheCommandsAreRegisteredUnderTheirNames)
{
    RegisterSettingsWindowCommands();
    EXPECT_EQ(GetCommandForName("showDocumentSettings"), 26u);
    EXPECT_EQ(GetCommandForName("showObjectSettingsDialog"), 224u);
}

}  // namespace
