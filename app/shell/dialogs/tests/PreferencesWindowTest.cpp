// The preferences window: its tab list, OK and Cancel over the preference store, the unit chosen
// by position, the items folder list, the Tarnel mode, every bound preference, the solvents, the
// choosers attached to the window and the switches of the custom installation.
#include "PreferencesWindow.h"

#include "CommandStash.h"
#include "DialogWindowKit.h"
#include "FileReference.h"
#include "PlatformTestSupport.h"
#include "PreferenceItems.h"
#include "PreferenceStore.h"
#include "ZvTextObjectService.h"

#include "DocumentFiles.h"

#include "compatOpenSheet.h"
#include "compatResources.h"

#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

using namespace dialogwindows;

namespace {

// The preferences, the items search path, the solvent source and the reinstall runner are shared
// by the whole process. The constructor puts the preferences into a known state, and the
// destructor undoes what the tests changed, so their order doesn't matter.
class PreferencesWindowTest : public WindowTest {
protected:
    PreferencesWindowTest()
    {
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        // The reset comes before the load, and the three values are set last so that nothing
        // loaded can replace them. Unit 1, sprouting off and stationery changing the default on
        // are the starting points the tests compare with.
        ResetPreferencesForTesting();
        LoadPreferences();
        SetPrefVariant("prefUnit", ZVVariant(std::int32_t(1)));
        SetPrefVariant("sproutRingsInsteadOfSpiro", ZVVariant(false));
        SetPrefVariant("openingStationeryChangesDefault", ZVVariant(true));
    }
    ~PreferencesWindowTest() override
    {
        // The sources and runners set by tests capture or stand for things that end with the test,
        // so they are cleared here.
        SetSolventTypesSource(nullptr);
        SetReinstallRunner(nullptr);
        ForgetLastStationeryPad();
        SetZVItemsSearchPath(savedFolders);
        ResetPreferencesForTesting();
    }

    short Open(std::function<void()> steps)
    {
        return RunWith([] { return PrefDialog(); }, std::move(steps));
    }

    platformtest::Sandbox sandbox{"preferences"};
    // Filled before the constructor body runs, so it holds the search path as it was before the
    // test set its own.
    std::vector<CwFile> savedFolders = GetZVItemsSearchPath();
};

// The rows of the tab list in item 5 count from 0, so row 1 is "Drawing", while the value of the
// unit popup in item 7 counts from 1 and is stored as it is, 2.
TEST_F(PreferencesWindowTest, TheTabListSelectsTheTabsAndOKStoresTheChoices)
{
    std::vector<std::string> tabs;
    bool sproutShown = false;
    Open([&] {
        tabs = Shown()->Item(5)->Rows();
        // Selecting a row only changes the control. The hit on the list is what makes the window
        // switch tabs, so the two always go together.
        Shown()->Item(5)->SetSelectedRow(1);
        Hit(5);
        sproutShown = Shown()->Item(22)->IsVisible();
        Hit(22);
        Shown()->Item(7)->SetValue(2);  // the second unit: centimetres
        Hit(7);
        Hit(1);
    });
    EXPECT_EQ(tabs,
              (std::vector<std::string>{"General", "Drawing", "Folders", "Objects", "Display", "Warnings", "Output",
                                        "Properties", "NMR"}));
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

// The same steps are run twice, first ending in Cancel and then in OK. Tarnel mode turns sprouting
// on and stops stationery from changing the default, and the up button puts the second folder
// first. The window shows the new order at once, but the search path and the preferences follow
// only with OK.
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
        // Rows count from 0, so this is the second folder, the only one of the two that can move
        // up.
        Shown()->Item(12)->SetSelectedRow(1);
        Hit(13);  // up
        shownAfterMove = Shown()->Item(12)->Rows();
        Hit(2);
    });
    // Asserted before indexing, since a list of another length would make the next line read past
    // its end.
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

// Reinstalling drops the edits made to the folder list: it shows the program's items search path
// again. Without the installer (the plug-in, tests) the button is off.
TEST_F(PreferencesWindowTest, ReinstallingShowsTheInstalledItemsPathAndIsOffWithoutTheInstaller)
{
    const int reinstall = PreferencesDialogMac::ReinstallItem();
    const auto first = FileReference::SCreate(u"/tmp/tolvarine-items-a");
    const auto second = FileReference::SCreate(u"/tmp/tolvarine-items-b");
    SetZVItemsSearchPath({CwFile(first), CwFile(second)});
    // Starts as true, so the check fails if the script never gets to read the button.
    bool enabledWithout = true;
    Open([&] {
        enabledWithout = Shown()->Item(reinstall)->IsActive();
        Hit(2);
    });
    EXPECT_FALSE(enabledWithout);

    // Dropping the edits also forgets the nicknames read from the old folders.
    class Nicknames : public ZvTextObjectService {
    public:
        int cleared = 0;
        void ClearNicknames() override { ++cleared; }
    };
    const auto nicknames = std::make_shared<Nicknames>();
    // Puts the counting service in place for the rest of the test; the shared pointer above is
    // kept to read its count afterwards.
    testbed::ScopedService<ZvTextObjectService> labels{ZvServices::TextObjects(), nicknames};
    int runs = 0;
    bool finishes = false;
    // The outcome is captured by reference, so the script can change it between two hits on the
    // button: the first run counts as cancelled, the second as finished.
    SetReinstallRunner([&] {
        ++runs;
        return finishes;
    });
    std::vector<std::string> afterCancelledRun, afterInstall;
    bool enabledWith = false;
    Open([&] {
        Shown()->Item(5)->SetSelectedRow(2);
        Hit(5);
        enabledWith = Shown()->Item(reinstall)->IsActive();
        Shown()->Item(12)->SetSelectedRow(0);
        Hit(15);  // remove the first folder: an edit
        Hit(reinstall);
        // Read between the two runs, as the second one replaces the rows.
        afterCancelledRun = Shown()->Item(12)->Rows();
        finishes = true;
        Hit(reinstall);
        afterInstall = Shown()->Item(12)->Rows();
        Hit(2);
    });
    EXPECT_TRUE(enabledWith);
    EXPECT_EQ(runs, 2);
    // Two runs but one clearing: neither the removal of the folder nor the cancelled run forgets
    // the nicknames.
    EXPECT_EQ(nicknames->cleared, 1);
    // A cancelled run keeps the edit; a finished one shows the program's path again.
    EXPECT_EQ(afterCancelledRun, std::vector<std::string>{CwFile(second).GetFullPathName()});
    // The removal was only pending, so the search path still has both folders and the list gets
    // the first one back.
    EXPECT_EQ(afterInstall,
              (std::vector<std::string>{CwFile(first).GetFullPathName(), CwFile(second).GetFullPathName()}));
}

// A typo in a key would leave a control that stores nothing: every "prefs." path the window binds
// is a defined preference, on a tab of the window, in a control of its kind, one binding an item.
TEST_F(PreferencesWindowTest, EveryBoundPreferenceIsDefinedAndSitsInAControlOfItsKind)
{
    // The bindings can be read from a window object that is never shown. The kinds of the controls
    // need the open window, so the script below collects them and the checks follow after it has
    // closed.
    const std::vector<ItemBinding> bindings = PreferencesDialogMac().GetBindings();
    std::map<int, compat::FourCharCode> kinds;
    int themeRows = -1;
    Open([&] {
        for (const ItemBinding& binding : bindings)
            kinds[binding.item] = Shown()->Item(binding.item)->Kind();
        themeRows = static_cast<int>(Shown()->Item(PreferencesDialogMac::kThemePopup)->Rows().size());
        Hit(2);
    });
    std::set<int> items;
    int preferences = 0;
    for (const ItemBinding& binding : bindings) {
        SCOPED_TRACE(binding.keyPath);
        // The insertion reports false for an item number already in the set, which is how two
        // bindings on one item are found.
        EXPECT_TRUE(items.insert(binding.item).second);
        // The window has nine tabs, numbered 0 to 8.
        EXPECT_LT(binding.tab, 9);
        // Only stored preferences are checked from here on. The items folder list has a "prefs."
        // path too, but it stands for the search path and not for a single stored value.
        if (binding.keyPath.rfind("prefs.", 0) != 0 || binding.keyPath == "prefs.zelvaneitems.path")
            continue;
        ++preferences;
        // The first six characters are the "prefs." prefix; what follows is the key in the store.
        // An undefined key gives an empty value.
        EXPECT_NE(GetPrefVariant(binding.keyPath.substr(6).c_str()).GetKind(), kZVVariantEmpty);
        // Any binding that is neither a check box nor a text must sit in a popup.
        const compat::FourCharCode expected = binding.kind == ItemBindingKind::Check ? compat::FourCC("cbox")
            : binding.kind == ItemBindingKind::Text                                  ? compat::FourCC("etxt")
                                                                                     : compat::FourCC("popb");
        EXPECT_EQ(kinds[binding.item], expected);
    }
    // Guards against a loop that skips nearly everything and so passes without checking.
    EXPECT_GT(preferences, 100);
    // No GUI description is loaded here: no themes to offer.
    EXPECT_EQ(themeRows, 0);
}

TEST_F(PreferencesWindowTest, SwitchesAndNumbersOfTheLaterTabsReachTheStore)
{
    // Both switches start as true, so that one click each must leave false in the store.
    SetPrefVariant("showWarnValence", ZVVariant(true));
    SetPrefVariant("pasteChemicalPropertyLogP", ZVVariant(true));
    struct Case {
        const char* key;
        int tab;
        const char* typed;  // null: the check box is clicked
    } cases[] = {{"showWarnValence", 5, nullptr},
                 {"pasteChemicalPropertyLogP", 7, nullptr},
                 {"tlcLanesDefault", 3, "7"},
                 {"shadowRatio", 3, "0.5"},
                 {"nmrHFrequency", 8, "400"}};
    Open([&] {
        for (const Case& c : cases) {
            // Each control is used on its own tab, as a user would reach it. All the edits stay
            // pending across the changes of tab until the single OK at the end.
            Shown()->Item(5)->SetSelectedRow(c.tab);
            Hit(5);
            // The item is found by its key, so the test doesn't depend on the numbering. A result
            // of 0 means no item is bound to the key.
            const int item = PreferencesDialogMac::ItemForPreference(c.key);
            ASSERT_NE(item, 0) << c.key;
            if (c.typed)
                Type(item, c.typed);
            else
                Hit(item);
        }
        Hit(1);
    });
    EXPECT_FALSE(GetPrefVariant("showWarnValence").AsBool());
    EXPECT_FALSE(GetPrefVariant("pasteChemicalPropertyLogP").AsBool());
    EXPECT_EQ(GetPrefVariant("tlcLanesDefault").AsInt(), 7);
    EXPECT_DOUBLE_EQ(GetPrefVariant("shadowRatio").AsDouble(), 0.5);
    EXPECT_EQ(GetPrefVariant("nmrHFrequency").AsInt(), 400);
}

// The popup's rows come from the solvent source. The popup counts from 1 and the store from 0: a
// stored 1 shows as value 2, the row "DMSO", and choosing value 1 stores 0 for "CDCl3".
TEST_F(PreferencesWindowTest, TheSolventsAreTheEnginesAndAreChosenByItsIndex)
{
    // Looks the popup up by its path and gives 0 when no binding has it, which the assertion below
    // catches before the number is used.
    const auto solventPopup = [] {
        const std::vector<ItemBinding> bindings = PreferencesDialogMac().GetBindings();
        for (const ItemBinding& binding : bindings)
            if (binding.keyPath == "prefs.nmrHSolvent")
                return binding.item;
        return 0;
    }();
    ASSERT_NE(solventPopup, 0);
    // Without the engine the list is empty: no made-up solvents.
    std::vector<std::string> rows;
    Open([&] {
        rows = Shown()->Item(solventPopup)->Rows();
        Hit(2);
    });
    EXPECT_TRUE(rows.empty());

    // Set before the window opens, so that the popup can be filled from it; the fixture's
    // destructor takes it away again.
    SetSolventTypesSource([] { return std::vector<std::string>{"CDCl3", "DMSO"}; });
    SetPrefVariant("nmrHSolvent", ZVVariant(std::int32_t(1)));
    int shownRow = -1;
    Open([&] {
        rows = Shown()->Item(solventPopup)->Rows();
        // Turned into the engine's index by taking off 1, and read before the script chooses
        // another row.
        shownRow = Shown()->Item(solventPopup)->Value() - 1;
        Shown()->Item(5)->SetSelectedRow(8);
        Hit(5);
        Shown()->Item(solventPopup)->SetValue(1);  // the first row: CDCl3
        Hit(solventPopup);
        Hit(1);
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"CDCl3", "DMSO"}));
    // The stored value is the engine's index of the solvent.
    EXPECT_EQ(shownRow, 1);
    EXPECT_EQ(GetPrefVariant("nmrHSolvent").AsInt(), 0);
}

// Each chooser button is hit with its reply already queued. A text file is refused and leaves the
// field empty, while the .zvs file is shown and, after OK, is remembered as the last stationery
// pad.
TEST_F(PreferencesWindowTest, TheChoosersAreAttachedToTheWindowAndStationeryIsAZvsFile)
{
    const std::filesystem::path folder = sandbox.Root() / "items";
    std::filesystem::create_directories(folder);
    const std::string text = (folder / "notes.txt").string();
    const std::string stationery = (folder / "Tarnel Styles.zvs").string();
    std::ofstream(text) << "x";
    std::ofstream(stationery) << "x";
    // The items path leads only to this folder, where the Tarnel mode at the end of the test has
    // to find its style sheet.
    SetZVItemsSearchPath({CwFile(FileReference::SCreate(folder.u16string()))});

    compat::Window* window = nullptr;
    std::string refusedShown, chosenShown, folderShown, tarnelShown;
    compat::OpenSheetRequest stationeryRequest;
    Open([&] {
        window = Shown()->Window();
        // The reply must be there before the button is hit, since the script reads the result
        // straight after the click.
        compat::PushOpenSheetReply({true, text});
        Hit(PreferencesDialogMac::kChooseStationery);
        // Copied now, because the folder chooser further down replaces the last request. What is
        // left after the run is therefore the request for a folder.
        stationeryRequest = compat::LastOpenSheetRequest();
        refusedShown = Shown()->Item(PreferencesDialogMac::kStationery)->Text();
        compat::PushOpenSheetReply({true, stationery});
        Hit(PreferencesDialogMac::kChooseStationery);
        chosenShown = Shown()->Item(PreferencesDialogMac::kStationery)->Text();
        Shown()->Item(5)->SetSelectedRow(2);
        Hit(5);
        compat::PushOpenSheetReply({true, folder.string()});
        Hit(PreferencesDialogMac::kChooseDocumentFolder);
        folderShown = Shown()->Item(PreferencesDialogMac::kDocumentFolder)->Text();
        Hit(1);
    });
    EXPECT_EQ(stationeryRequest.fileTypes, (std::vector<std::string>{"zvs"}));
    EXPECT_FALSE(stationeryRequest.chooseFolders);
    EXPECT_TRUE(compat::LastOpenSheetRequest().chooseFolders);
    EXPECT_NE(window, nullptr);
    EXPECT_EQ(refusedShown, "");
    EXPECT_EQ(chosenShown, stationery);
    EXPECT_EQ(folderShown, folder.string());
    CwFile last;
    // A result of 0 means a pad was found; only then is its path worth comparing.
    ASSERT_EQ(GetLastStationeryPad(last), 0);
    EXPECT_EQ(last.GetFullPathName(), stationery);

    // The Tarnel mode takes the style sheet of the items folders as the stationery.
    ForgetLastStationeryPad();
    // With the pad forgotten, the stationery field can only be filled by the Tarnel mode, which
    // picks "Tarnel Styles.zvs" and not the text file beside it.
    Open([&] {
        Shown()->Item(5)->SetSelectedRow(1);
        Hit(5);
        Hit(PreferencesDialogMac::kTarnelMode);
        tarnelShown = Shown()->Item(PreferencesDialogMac::kStationery)->Text();
        Hit(2);
    });
    EXPECT_EQ(tarnelShown, stationery);
}

// Both switches are read with the "Output" tab chosen, where the second one is visible. That rules
// out a wrong tab as the reason why the first one is hidden.
TEST_F(PreferencesWindowTest, TheSaveWithSwitchesShowOnlyInTheCustomInstallation)
{
    // Each starts as the opposite of what is expected, so a script that never ran would fail.
    bool custom = true, plain = false;
    Open([&] {
        Shown()->Item(5)->SetSelectedRow(6);
        Hit(5);
        custom = Shown()->Item(PreferencesDialogMac::ItemForPreference("saveTIFFWithZVX"))->IsVisible();
        plain = Shown()->Item(PreferencesDialogMac::ItemForPreference("putStructure"))->IsVisible();
        Hit(2);
    });
    EXPECT_FALSE(custom);
    EXPECT_TRUE(plain);
}

TEST_F(PreferencesWindowTest, TheCommandIsRegistered)
{
    // Registered here because the lookup by name depends on it, without any window being opened.
    RegisterPreferencesCommand();
    EXPECT_EQ(GetCommandForName("showApplicationPreferences"), 0x70726566u);
}

}  // namespace
