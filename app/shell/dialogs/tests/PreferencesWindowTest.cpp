// The preferences window: its tab list, OK and Cancel over the preference store, the unit chosen
// by position, the items folder list and the Tarnel mode.
#include "PreferencesWindow.h"

#include "CommandStash.h"
#include "DialogWindowKit.h"
#include "FileReference.h"
#include "PlatformTestSupport.h"
#include "PreferenceItems.h"
#include "PreferenceStore.h"

#include "compatResources.h"

#include <gtest/gtest.h>

using namespace dialogwindows;

namespace {

class PreferencesWindowTest : public WindowTest {
protected:
    PreferencesWindowTest()
    {
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        ResetPreferencesForTesting();
        LoadPreferences();
        SetPrefVariant("prefUnit", ZVVariant(std::int32_t(1)));
        SetPrefVariant("sproutRingsInsteadOfSpiro", ZVVariant(false));
        SetPrefVariant("openingStationeryChangesDefault", ZVVariant(true));
    }
    ~PreferencesWindowTest() override
    {
        SetZVItemsSearchPath(savedFolders);
        ResetPreferencesForTesting();
    }

    short Open(std::function<void()> steps)
    {
        return RunWith([] { return PrefDialog(); }, std::move(steps));
    }

    platformtest::Sandbox sandbox{"preferences"};
    std::vector<CwFile> savedFolders = GetZVItemsSearchPath();
};

TEST_F(PreferencesWindowTest, TheTabListSelectsTheTabsAndOKStoresTheChoices)
{
    std::vector<std::string> tabs;
    bool sproutShown = false;
    Open([&] {
        tabs = Shown()->Item(5)->Rows();
        Shown()->Item(5)->SetSelectedRow(1);
        Hit(5);
        sproutShown = Shown()->Item(22)->IsVisible();
        Hit(22);
        Shown()->Item(7)->SetValue(2);  // the second unit: centimetres
        Hit(7);
        Hit(1);
    });
    EXPECT_EQ(tabs, (std::vector<std::string>{"General", "Drawing", "Folders"}));
    EXPECT_TRUE(sproutShown);
    EXPECT_TRUE(GetPrefVariant("sproutRingsInsteadOfSpiro").AsBool());
    EXPECT_EQ(GetPrefVariant("prefUnit").AsInt(), 2);

    // Cancel drops every change.
    Open([&] {
        Shown()->Item(5)->SetSelectedRow(1);
        Hit(5);
        Hit(22);
        Hit(2);
    });
    EXPECT_TRUE(GetPrefVariant("sproutRingsInsteadOfSpiro").AsBool());
}

TEST_F(PreferencesWindowTest, TarnelModeAndTheFolderListArePendingUntilOK)
{
    const auto first = FileReference::SCreate(u"/tmp/tolvarine-items-a");
    const auto second = FileReference::SCreate(u"/tmp/tolvarine-items-b");
    SetZVItemsSearchPath({CwFile(first), CwFile(second)});
    std::vector<std::string> shownAfterMove;
    Open([&] {
        Shown()->Item(5)->SetSelectedRow(1);
        Hit(5);
        Hit(18);  // Tarnel mode
        Shown()->Item(5)->SetSelectedRow(2);
        Hit(5);
        Shown()->Item(12)->SetSelectedRow(1);
        Hit(13);  // up
        shownAfterMove = Shown()->Item(12)->Rows();
        Hit(2);
    });
    ASSERT_EQ(shownAfterMove.size(), 2u);
    EXPECT_EQ(shownAfterMove[0], CwFile(second).GetFullPathName());
    EXPECT_FALSE(GetPrefVariant("sproutRingsInsteadOfSpiro").AsBool());
    EXPECT_EQ(GetZVItemsSearchPath()[0].GetFullPathName(), CwFile(first).GetFullPathName());

    Open([&] {
        Shown()->Item(5)->SetSelectedRow(1);
        Hit(5);
        Hit(18);
        Shown()->Item(5)->SetSelectedRow(2);
        Hit(5);
        Shown()->Item(12)->SetSelectedRow(1);
        Hit(13);
        Hit(1);
    });
    EXPECT_TRUE(GetPrefVariant("sproutRingsInsteadOfSpiro").AsBool());
    EXPECT_FALSE(GetPrefVariant("openingStationeryChangesDefault").AsBool());
    ASSERT_EQ(GetZVItemsSearchPath().size(), 2u);
    EXPECT_EQ(GetZVItemsSearchPath()[0].GetFullPathName(), CwFile(second).GetFullPathName());
}

TEST_F(PreferencesWindowTest, TheCommandIsRegistered)
{
    RegisterPreferencesCommand();
    EXPECT_EQ(GetCommandForName("showApplicationPreferences"), 0x70726566u);
}

}  // namespace
