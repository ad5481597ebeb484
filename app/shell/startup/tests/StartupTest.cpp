/*
 * Covers the way from the command line to a ready application: options, reference seed, menu keys,
 * help topics, events, the greeting window, and the start-up items and folders. AppEvents feeds
 * events to AppEventHandler, directly through Send or by way of the application's event target,
 * and counts the runs of a probe command. StartupFolders builds folders in a sandbox, scripts the
 * answers to alerts and folder choosers, and checks the files, preferences and search path that
 * result. The command stash, idle timer and search path are shared state, so the fixtures put them
 * back afterwards.
 */
#include "AppStartup.h"
#include "DocumentFiles.h"
#include "DocumentsDirectory.h"
#include "FileReference.h"

#include "AboutBox.h"
#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "CommandStash.h"
#include "CwFile.h"
#include "IdleTimer.h"
#include "MainMenu.h"
#include "PlatformTestSupport.h"
#include "PreferenceStore.h"
#include "VersionInfo.h"
#include "ZvPreferenceService.h"

#include "compatAlerts.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using platformtest::WriteFile;

TEST(Startup, CommandLineChoosesTheBackendAndTheFiles)
{
    // With a display set, only the switch can make a case headless; once the variable is removed
    // below, the same bare "tolvarine" turns headless by itself.
    const platformtest::EnvVar display("DISPLAY", ":99");
    struct Case {
        std::vector<std::string> arguments;
        bool headless;
        std::vector<std::string> files;
    };
    // The program name is not counted as a file, the switch may stand between files, and "b c.mol"
    // stays one file despite its space.
    const Case cases[] = {
        {{"tolvarine"}, false, {}},
        {{"tolvarine", "--headless"}, true, {}},
        {{"tolvarine", "a.zvx", "--headless", "b c.mol"}, true, {"a.zvx", "b c.mol"}},
    };
    for (const Case& c : cases) {
        const StartupOptions options = ParseStartupOptions(c.arguments);
        EXPECT_EQ(options.headless, c.headless) << c.arguments.size();
        EXPECT_EQ(options.files, c.files);
    }
    const platformtest::EnvVar noDisplay("DISPLAY", std::nullopt);
    EXPECT_TRUE(ParseStartupOptions({"tolvarine"}).headless);
}

TEST(Startup, ReferenceSeedIsTheLow14BitsOfLocalSecondsSince1904)
{
    EXPECT_EQ(ReferenceSeed(0), 0);
    // 0x3FFF is the largest seed; one more, 0x4000, has only bit 14 set and wraps to 0.
    EXPECT_EQ(ReferenceSeed(0x3FFF), 0x3FFF);
    EXPECT_EQ(ReferenceSeed(0x4000), 0);
    // 1 January 2027 00:00 local time, whole seconds.
    EXPECT_EQ(ReferenceSeed(3881779200.75), static_cast<int>(3881779200ULL & 0x3FFF));
}

TEST(Startup, MenuBarKeysAndHelpTopics)
{
    struct Key {
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        CommandNumber command;
    };
    // Keys are matched by key code and by the exact set of modifiers: code 1 with Command saves,
    // adding Shift makes it Save As, and adding Option to Command and code 12 finds no command,
    // which is reported as 0.
    const Key keys[] = {
        {12, compat::cmdKey, kQuitCommand},
        {45, compat::cmdKey, kNewDocumentCommand},
        {1, compat::cmdKey, kSaveDocumentCommand},
        {1, compat::cmdKey | compat::shiftKey, kSaveDocumentAsCommand},
        {13, compat::cmdKey | compat::shiftKey, kCloseAllDocumentsCommand},
        {12, 0, 0},  // Q alone types a letter
        {12, compat::cmdKey | compat::optionKey, 0},
        {kNewDocumentCommand, compat::cmdKey, 0},  // no item on that key
    };
    for (const Key& key : keys)
        EXPECT_EQ(AcceleratorCommand(key.keyCode, key.modifiers), key.command) << key.keyCode;

    const std::pair<CommandNumber, const char*> topics[] = {
        {1, "0-Intro_10"},
        {2, "Zelvane_HotKeys"},
        {3, "1-Basics_10"},
        {4, "recent additions"},
        {6, "2-Tutorials"},
        {8, "Querying SciFinder"},
        {9, "About This Manual"},
        {5, nullptr},
        {7, nullptr},
        {10, nullptr},
        {11, nullptr},
    };
    for (const auto& [command, topic] : topics) {
        const char* found = HelpTopicFor(command);
        // A missing topic becomes an empty string on both sides, because a std::string must not be
        // built from a null pointer.
        EXPECT_EQ(found ? std::string(found) : "", topic ? std::string(topic) : "") << command;
    }
}

// The application target's handler on the headless backend, with one recording command.
class AppEvents : public ::testing::Test {
protected:
    AppEvents()
    {
        compat::UseHeadlessBackend();
        // The counter is static and keeps its value from one test to the next, so it starts again
        // at zero here.
        sRuns = 0;
        CommandStash::Instance().Add(kProbe, "", new OSErrCommandHandlerVoid(kProbe, "", Probe, nullptr, nullptr));
    }
    ~AppEvents() override
    {
        // The stash is a single instance for the whole process, so the probe would otherwise still
        // be registered in later tests; the timer and the suspended flag are global in the same
        // way.
        CommandStash::Instance().Remove(kProbe);
        StopIdleTimer();
        gSuspended = false;
    }

    static CommandStatus Probe()
    {
        ++sRuns;
        return 0;
    }
    // Calls the handler directly, so these tests do not depend on InstallCarbonEventHandlers. A
    // result of eventNotHandledErr means the event is passed on, even if the handler acted on it.
    static compat::OSStatus Send(compat::EventClass eventClass, compat::EventKind kind, CommandNumber command = 0)
    {
        compat::Event event;
        event.eventClass = eventClass;
        event.kind = kind;
        event.command = command;
        return AppEventHandler(nullptr, event);
    }

    static constexpr CommandNumber kProbe = 0x70726F62;  // 'prob'
    // Probe is handed over as a plain function pointer and has no object to count in, hence a
    // static counter.
    static inline int sRuns = 0;
    testbed::TestServices services;
};

TEST_F(AppEvents, CommandsRunOnlyWithAHandlerAndNoModalWindowInFront)
{
    EXPECT_EQ(Send(kEventClassCommand, kEventCommandProcess, kProbe), compat::noErr);
    EXPECT_EQ(sRuns, 1);
    // Without a handler the standard handler gets it (the platform's own commands).
    EXPECT_EQ(Send(kEventClassCommand, kEventCommandProcess, 0x68696465), compat::eventNotHandledErr);

    compat::WindowRef dialog = compat::CreateNewWindow(compat::WindowClass::MovableModal, 0, {100, 100, 200, 300});
    // While this window is up, both running the command and updating its status are declined,
    // although the probe is registered.
    dialog->SetModality(compat::WindowModality::AppModal);
    dialog->Show();
    EXPECT_EQ(Send(kEventClassCommand, kEventCommandProcess, kProbe), compat::eventNotHandledErr);
    EXPECT_EQ(Send(kEventClassCommand, kEventCommandUpdateStatus, kProbe), compat::eventNotHandledErr);
    EXPECT_EQ(sRuns, 1);
    compat::DisposeWindow(dialog);
    // With the dialog gone the status update is handled again, but it must not run the command:
    // the count stays at 1.
    EXPECT_EQ(Send(kEventClassCommand, kEventCommandUpdateStatus, kProbe), compat::noErr);
    EXPECT_EQ(sRuns, 1);
}

TEST_F(AppEvents, MenuTrackingAndDeactivationStopTheIdleTimer)
{
    StartIdleTimer();
    // The timer stops although the event is reported as not handled, so the menu's normal tracking
    // can go on.
    EXPECT_EQ(Send(kEventClassMenu, kEventMenuBeginTracking), compat::eventNotHandledErr);
    EXPECT_FALSE(IsIdleTimerRunning());
    Send(kEventClassMenu, kEventMenuEndTracking);
    EXPECT_TRUE(IsIdleTimerRunning());

    // Deactivation also sets gSuspended, which menu tracking is not checked for; activation takes
    // back both effects.
    Send(compat::kEventClassApplication, compat::kEventAppDeactivated);
    EXPECT_FALSE(IsIdleTimerRunning());
    EXPECT_TRUE(gSuspended);
    Send(compat::kEventClassApplication, compat::kEventAppActivated);
    EXPECT_TRUE(IsIdleTimerRunning());
    EXPECT_FALSE(gSuspended);
}

TEST_F(AppEvents, CtrlKeyOfAMenuItemSendsItsCommand)
{
    SetUpMenus();
    ASSERT_NE(MainMenuHandle("File"), nullptr);
    EXPECT_EQ(compat::GetMenuItemText(MainMenuHandle("File"), 8), "Quit");
    // The probe takes the place of the real quit command, so the key press can be counted without
    // ending anything.
    CommandStash::Instance().Add(kQuitCommand, "",
                                 new OSErrCommandHandlerVoid(kQuitCommand, "", Probe, nullptr, nullptr));
    compat::Event key;
    key.eventClass = compat::kEventClassKeyboard;
    key.kind = compat::kEventRawKeyDown;
    key.keyCode = 12;
    key.modifiers = compat::cmdKey;
    EXPECT_EQ(compat::SendEventToEventTarget(key, compat::GetApplicationEventTarget()), compat::eventNotHandledErr)
        << "the application's command handler is not installed yet";
    // From here the key goes the whole way: code 12 with Command becomes the quit command, the
    // installed handler finds it in the stash, and the probe runs once. Without the modifier the
    // same key is not handled and the count stays at 1.
    InstallCarbonEventHandlers();
    EXPECT_EQ(compat::SendEventToEventTarget(key, compat::GetApplicationEventTarget()), compat::noErr);
    EXPECT_EQ(sRuns, 1);
    key.modifiers = 0;
    EXPECT_EQ(compat::SendEventToEventTarget(key, compat::GetApplicationEventTarget()), compat::eventNotHandledErr);
    EXPECT_EQ(sRuns, 1);
    // The fixture's destructor removes only kProbe, so this registration has to be taken out here.
    CommandStash::Instance().Remove(kQuitCommand);
}

TEST_F(AppEvents, TheGreetingWindowClosesTwoSecondsAfterTheHandlersAreInstalled)
{
    palettes::App_StartGreeting();
    ASSERT_TRUE(palettes::IsGreetingWindowUp());
    InstallCarbonEventHandlers();
    // The idle tasks need a view; only the greeting's timer is of interest here.
    StopIdleTimer();
    // Time moves only by these calls: after 1.9 seconds the window is still up, and 0.2 more makes
    // 2.1, just past the two seconds.
    compat::GetHeadless().Advance(1.9);
    compat::ProcessPendingEvents();
    EXPECT_TRUE(palettes::IsGreetingWindowUp());
    compat::GetHeadless().Advance(0.2);
    compat::ProcessPendingEvents();
    EXPECT_FALSE(palettes::IsGreetingWindowUp());
    // Closing again, as quitting does, is harmless.
    palettes::App_CloseGreeting();
}

// Items folders in a sandbox: the stored path holds one folder; the bundle has none.
class StartupFolders : public ::testing::Test {
protected:
    StartupFolders()
    {
        compat::UseHeadlessBackend();
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        fs::create_directories(items);
    }
    ~StartupFolders() override
    {
        // Files still in the list belong to the fixture and are deleted here; the search path is
        // shared by the process and is emptied for the next test.
        for (CwFile* file : found)
            delete file;
        SetZVItemsSearchPath({});
    }

    // The least GUI folder the start-up accepts: the default theme in Common and the product's
    // configuration folder.
    static void WriteGuiFolder(const fs::path& gui)
    {
        WriteFile(gui / "Common" / "XML" / "Configuration" / "GUI.xml",
                  R"(<GUIConfig><Theme uniqueID="ZelvaneThemeID">Standard</Theme></GUIConfig>)");
        // The folder name is asked from VersionInfo, so the test follows whichever product
        // configuration is built.
        fs::create_directories(gui / VersionInfo::SCreate()->GetUIConfigFolderName());
    }

    std::vector<std::string> FoundNames() const
    {
        std::vector<std::string> names;
        for (const CwFile* file : found)
            names.push_back(fs::path(file->GetFullPathNameForExternC()).filename().string());
        // Directory listings come in no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    platformtest::Sandbox sandbox{"startup"};
    testbed::ScopedService<ZvPreferenceService> preferences{ZvServices::Preferences(),
                                                            std::make_shared<testbed::TestPreferences>()};
    // Built from the sandbox's root, so it must be declared after the sandbox.
    fs::path items = sandbox.Root() / "My Items";
    // GetStartupItems fills this with raw pointers that the caller must delete.
    std::vector<CwFile*> found;
};

TEST_F(StartupFolders, StartupItemsComeFromTheFolderAndItsThreeSubfolders)
{
    WriteFile(items / "Benzene.zvx", "document");
    WriteFile(items / "Zelvane Items" / "Items.zvx", "document");
    WriteFile(items / "Templates" / "Rings.zvx", "document");
    // A file in a subfolder with any other name is not picked up, so Deeper.zvx is missing from
    // the expected list.
    WriteFile(items / "Other" / "Deeper.zvx", "document");
    WriteFile(items / "ethanol.mol", "ethanol\n");
    // The link's target is never created, which makes the link broken from the start.
    fs::create_symlink(items / "gone.zvx", items / "Link to gone");
    SetZVItemsSearchPath({platformtest::FileAt(items)});

    // Answers the alert about the broken link.
    compat::GetHeadless().PushAnswer(1);
    ASSERT_EQ(GetStartupItems(found), 0);
    EXPECT_EQ(FoundNames(), (std::vector<std::string>{"Benzene.zvx", "Items.zvx", "Rings.zvx", "ethanol.mol"}));
    for (const CwFile* file : found) {
        if (fs::path(file->GetFullPathNameForExternC()).extension() == ".mol") {
            EXPECT_NE(file->type, 0u) << "a text file takes its reopenable type from its extension";
        }
    }

    // The broken link went into the folder for broken links, made on first need.
    EXPECT_FALSE(fs::is_symlink(items / "Link to gone"));
    EXPECT_TRUE(fs::is_symlink(items / "Broken Links" / "Link to gone"));
    ASSERT_FALSE(compat::ShownAlerts().empty());
    EXPECT_NE(compat::ShownAlerts().back().message.find("Link to gone"), std::string::npos);

    const std::size_t alerts = compat::ShownAlerts().size();
    // The first results are deleted and cleared before the second scan, or the pointers would leak
    // and the count could mix both runs. The second scan finds the same four files and shows no
    // new alert, since the link has already been moved away.
    for (CwFile* file : found)
        delete file;
    found.clear();
    ASSERT_EQ(GetStartupItems(found), 0);
    EXPECT_EQ(found.size(), 4u);
    EXPECT_EQ(compat::ShownAlerts().size(), alerts);
}

TEST_F(StartupFolders, MissingItemsFolderAsksAndACancelFailsWithoutWriting)
{
    // The stored path names a folder that is gone: nothing valid is left.
    WritePrefVector("Zelvane Items Paths", {platformtest::FileAt(sandbox.Root() / "Gone")},
                    GetProfGeneralSection().c_str());
    SyncPrefs();
    // Empties the search path in memory, so the stored path to the missing folder is all that is
    // left to try.
    ReplaceZVItemsSearchPath({});
    // An answer without a value is a cancelled folder chooser.
    compat::GetHeadless().PushFolderAnswer(std::nullopt);
    EXPECT_EQ(ReadPreferencesAndValidateDir(), compat::userCanceledErr);
    EXPECT_TRUE(GetZVItemsSearchPath().empty());
}

TEST_F(StartupFolders, ChosenItemsFolderIsStoredAndAGUIFolderIsAskedFor)
{
    WriteFile(items / "Elements.txt", "H 1\n");
    const fs::path gui = sandbox.Root() / "Toolbars";
    // The folder to choose is the parent: GUI is looked for inside Toolbars.
    WriteGuiFolder(gui / "GUI");
    // Folder answers are used in the order they are pushed: first the items folder, then the two
    // tries for a GUI folder.
    compat::GetHeadless().PushFolderAnswer(items.string());
    // A folder without a usable GUI folder (an empty one serves no theme) does not help and is
    // taken out again; the second one does.
    compat::GetHeadless().PushFolderAnswer((sandbox.Root() / "Empty").string());
    fs::create_directories(sandbox.Root() / "Empty" / "GUI");
    compat::GetHeadless().PushFolderAnswer(gui.string());
    EXPECT_EQ(ReadPreferencesAndValidateDir(), 0);
    std::vector<std::string> stored;
    for (const CwFile& file : ReadPrefFileVector("Zelvane Items Paths", GetProfGeneralSection().c_str()))
        stored.push_back(fs::path(file.GetFullPathNameForExternC()).filename().string());
    // The order of choice is kept, and the rejected "Empty" must not appear.
    EXPECT_EQ(stored, (std::vector<std::string>{"My Items", "Toolbars"}));
}

TEST_F(StartupFolders, StoredDocumentsFolderAndStationeryAreReadAndWrittenBack)
{
    WriteFile(items / "Elements.txt", "H 1\n");
    WriteGuiFolder(items / "GUI");
    const fs::path documents = sandbox.Root() / "Drawings";
    fs::create_directories(documents);
    WriteFile(documents / "Pad.zvx", "document");
    // The items folder is already valid and has its GUI folder, so no folder answer is scripted in
    // this test.
    SetZVItemsSearchPath({platformtest::FileAt(items)});
    const CwFile folder = platformtest::FileAt(documents);
    const CwFile pad = platformtest::FileAt(documents / "Pad.zvx");
    WritePref("Documents Directory", &folder, "General");
    WritePref("Last Used Stationery", &pad, "General");
    SyncPrefs();
    // The remembered folder and stationery are dropped from memory after the preferences are
    // written, so the values checked below can only come from reading them back.
    ResetDocumentsDirectoryForTesting();
    ForgetLastStationeryPad();

    EXPECT_EQ(ReadPreferencesAndValidateDir(), 0);
    ASSERT_TRUE(GetDocumentsDirectory());
    EXPECT_EQ(GetDocumentsDirectory()->GetName(), u"Drawings");
    CwFile remembered;
    ASSERT_EQ(GetLastStationeryPad(remembered), 0);
    EXPECT_EQ(fs::path(remembered.GetFullPathNameForExternC()).filename(), "Pad.zvx");
    // Neither value belongs to the fixture, so the test clears both itself before the next one
    // runs.
    ResetDocumentsDirectoryForTesting();
    ForgetLastStationeryPad();
}

}  // namespace
