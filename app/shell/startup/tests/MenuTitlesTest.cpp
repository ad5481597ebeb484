/*
 * Runs the menu title update against a real GUI context, reads back the strings it publishes, and
 * then builds the shipped menus from the staged GUI description and runs an item of them. The
 * fixture puts small view, shell and context-menu services in place, and tests steer them through
 * plain pointers such as the front document and the context page. App_SetMenus publishes a title
 * under a tag and Title reads it back through StatusBroadcaster. The update does nothing until the
 * menus are invalidated, so after changing state a test goes through Refresh before it looks
 * again. Handlers, menus and the current context are global, so what a test registers must be
 * undone.
 */
#include "MenuTitles.h"

#include "AppMenus.h"
#include "AppStartup.h"
#include "EditCommands.h"
#include "FolderMenus.h"

#include "AnalysisCommands.h"
#include "AnalysisError.h"
#include "AppModelTestBed.h"
#include "CommandStash.h"
#include "ContextMenus.h"
#include "CwFile.h"
#include "GenericStructure.h"
#include "GuiContext.h"
#include "GuiFolder.h"
#include "GuiMenuBar.h"
#include "GuiModelServices.h"
#include "GuiStatusBroadcaster.h"
#include "GuiXml.h"
#include "MainMenu.h"
#include "ModelServices.h"
#include "NameToStructureFrontEnd.h"
#include "NicknameCommands.h"
#include "NicknameFromSelection.h"
#include "Page.h"
#include "PlatformTestSupport.h"
#include "RLogicDialog.h"
#include "RxnAutoMap.h"
#include "SpecialFolders.h"
#include "SpectrumAssignment.h"
#include "StereoDisplay.h"
#include "StoichiometryGridCommands.h"
#include "StructureCleanUp.h"
#include "StructureCommands.h"
#include "TextStyleCommands.h"
#include "TransformDialogs.h"
#include "VersionInfo.h"
#include "ZvContextMenuService.h"
#include "ZvReactionService.h"

#include "compatEvents.h"
#include "compatMenus.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
using ToolbarContext::Context;
using ToolbarContext::StatusBroadcaster;

// The one pointer decides which document this view knows. DocumentExists compares addresses, so
// while it is null no document exists, and the fixture's document counts as the front one only
// after a test stores its address.
class FrontView : public testbed::TestView {
public:
    Document* FrontDocument() override { return front; }
    bool CanPasteClipBoard(Document&, bool) override { return false; }
    bool DocumentExists(const Document& document) override { return &document == front; }
    void CheckDataChange(Document&, bool) override { }
    Document* front = nullptr;
};

// The call in App_SetMenus needs the leading "::". The bare name would find this member again and
// recurse without end instead of reaching the program's update.
class CheckingShell : public testbed::TestShell {
public:
    void App_CheckOpenDocuments(Document&, bool) override { ++checks; }
    // The menus' own update, as the program's shell runs it.
    void App_SetMenus(Document* document, bool enable) override { ::App_SetMenus(document, enable); }
    int checks = 0;
};

// The drawing's edit commands, recorded.
class EditRecorder : public testbed::TestDocumentIO {
public:
    // Returns 0, the status for no error, so the command that called it counts as done. The
    // document and command are kept as a pair, which lets a test check both what ran and on which
    // document.
    std::int16_t EditStructure(Document& document, std::uint32_t command) override
    {
        edits.emplace_back(&document, command);
        return 0;
    }
    std::vector<std::pair<Document*, std::uint32_t>> edits;
};

// Nothing to undo or redo, no atom or bond selected.
class NoUndo : public testbed::TestSelections {
public:
    bool UndoEnabled(const Document&) override { return false; }
    bool RedoEnabled(const Document&) override { return false; }
    int EnableIfAtomOrBondSelected(EnableVisitor*) override { return kDisabled; }
};

class NoReactions : public ZvReactionService {
public:
    bool IsNeatenableSelection(const ZvSelection&) override { return false; }
};

// A null page means that no context menu is in play. The update then leaves the warning and
// repeat-label titles unpublished.
class ContextPage : public ZvContextMenuService {
public:
    Page* GetContextMenuPage() override { return page; }
    void HandleCompletedContextMenu(Document&) override { }
    Page* page = nullptr;
};

// The enable callbacks are plain functions without state of their own, so they read what a test
// wants through this map. It lives as long as the process, not the fixture, which is why the
// constructor sets both flips back to disabled before each test.
std::map<CommandNumber, EnableStatus>& Statuses()
{
    static std::map<CommandNumber, EnableStatus> statuses;
    return statuses;
}
// The subscript adds a value-initialised entry when the key is absent. Tests assign the whole map
// at once, so they give both 239 and 240 each time.
EnableStatus FlipH(EnableVisitor*) { return Statuses()[239]; }
EnableStatus FlipV(EnableVisitor*) { return Statuses()[240]; }
CommandStatus Nothing(Document*, CommandNumber) { return 0; }

// The real GUI model with a context holding the title sources, our resource strings and English
// texts of our own for each title.
class MenuTitles : public ::testing::Test {
protected:
    // The context is created before the texts are set, because the static SSetLocalizedText calls
    // name no context. The base services are already in place here, since the members are
    // constructed before this body runs.
    MenuTitles()
    {
        compat::UseHeadlessBackend();
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        InstallGuiModelServices();
        InstallFolderMenuSources();
        SetZVItemsSearchPath({platformtest::FileAt(items)});
        fs::create_directories(items);
        context = ToolbarContext::CreateContext();
        // Each text is its own tag without the nine characters of "MenuItem_":
        // "MenuItem_File_Close" gives "File_Close". A wrong title in a failed check therefore
        // names the tag it was taken from.
        for (const char* name :
             {"MenuItem_File_Close", "MenuItem_File_Save", "MenuItem_File_Save_As", "MenuItem_File_Quit",
              "MenuItem_Save_Stationery", "MenuItem_Explain_This_Warning", "MenuItem_Explain_Warnings",
              "MenuItem_Repeat_Last_Label_Default", "MenuItem_Object_FlipHorizontal_Chemical",
              "MenuItem_Object_FlipHorizontal_Normal", "MenuItem_Object_Rotate180Horizontal_Chemical",
              "MenuItem_Object_Rotate180Horizontal_Normal"})
            Context::SSetLocalizedText(name, std::string(name).substr(9), true);
        // The "^0" is where the last label goes: with the label "OMe" the published title is
        // "Repeat OMe".
        Context::SSetLocalizedText("MenuItem_Repeat_Last_Label", std::string("Repeat ^0"), true);
        Statuses() = {{239, kDisabled}, {240, kDisabled}};
        (new OSErrCommandHandlerDocCmd(239, "flipObjectsHorizontal", Nothing, FlipH, nullptr))->SetOwned(true);
        (new OSErrCommandHandlerDocCmd(240, "flipObjectsVertical", Nothing, FlipV, nullptr))->SetOwned(true);
        // The folder lists remember a time of their own and the titles have a separate
        // invalidation. Both are reset, so that the first App_SetMenus of a test does the full
        // work whatever ran before it.
        ForgetFolderMenuTimeForTesting();
        App_InvalMenus();
    }
    // This body runs before any member is destroyed, so the file commands are cleaned up while the
    // services, the context and the sandbox still exist. The current context is cleared only after
    // the lists are cleaned. The last invalidation keeps the next update from relying on titles
    // published here.
    ~MenuTitles() override
    {
        RemoveHandler(239);
        RemoveHandler(240);
        for (const char* tag :
             {kAvailableStationeryTag, kDocumentSettingsSourcesTag, kObjectSettingsSourcesTag, kArdentelMenuItemsTag})
            CleanFileCommands(tag);
        Context::SSetCurrentContext(nullptr);
        SetZVItemsSearchPath({});
        App_InvalMenus();
    }

    // An empty optional means that nothing was published under the tag, which is not the same as
    // an empty title. Comparing it with a text is then simply false, so a missing title fails a
    // check without being dereferenced.
    static std::optional<std::string> Title(const char* tag)
    {
        return StatusBroadcaster::SGetSourcedString(StatusBroadcaster::SGetDataSourceFromTag(tag));
    }
    // The titles again after a change.
    void Refresh(Document* document)
    {
        // The invalidation has to come first: without it App_SetMenus returns with the old titles
        // still in place.
        App_InvalMenus();
        App_SetMenus(document, false);
    }

    // Members are built from top to bottom and destroyed in reverse. Each service is made before
    // the slot that installs it, and the document, declared last, goes first while all the
    // services are still there.
    testbed::TestServices services;
    std::shared_ptr<FrontView> view = std::make_shared<FrontView>();
    testbed::ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    std::shared_ptr<CheckingShell> shell = std::make_shared<CheckingShell>();
    testbed::ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), shell};
    std::shared_ptr<ContextPage> contextMenus = std::make_shared<ContextPage>();
    testbed::ScopedService<ZvContextMenuService> contextSlot{ZvServices::ContextMenus(), contextMenus};
    platformtest::Sandbox sandbox{"menutitles"};
    // Points the user's documents folder into the sandbox, so that a lookup through this variable
    // does not find the real files of whoever runs the tests. It reads sandbox.Root(), so it must
    // stay below the sandbox, as must the items path.
    platformtest::EnvVar documentsDir{"XDG_DOCUMENTS_DIR", (sandbox.Root() / "Documents").string()};
    fs::path items = sandbox.Root() / "Items";
    // Tests that load the shipped description assign a new context here. The constructor's texts
    // belong to the first one.
    std::shared_ptr<Context> context;
    testbed::TestDocument document;
};

TEST_F(MenuTitles, TitlesArePublishedOncePerInvalidation)
{
    App_SetMenus(nullptr, false);
    EXPECT_EQ(Title(gCloseTitle), "File_Close");
    EXPECT_EQ(Title(gSaveTitle), "File_Save");
    EXPECT_EQ(Title(gSaveAsTitle), "File_Save_As");
    EXPECT_EQ(Title(gQuitTitle), "File_Quit");
    // Undo and Redo are not among the texts set in the constructor; they come from the resource
    // strings.
    EXPECT_EQ(Title(gUndoTitle), "Undo");
    EXPECT_EQ(Title(gRedoTitle), "Redo");

    // A second call without an invalidation does nothing.
    StatusBroadcaster::SSetSourcedString(StatusBroadcaster::SGetDataSourceFromTag(gQuitTitle), "changed");
    // The enable argument differs from the first call, yet it does not force an update. The title
    // written by hand survives until Refresh invalidates the menus.
    App_SetMenus(nullptr, true);
    EXPECT_EQ(Title(gQuitTitle), "changed");
    Refresh(nullptr);
    EXPECT_EQ(Title(gQuitTitle), "File_Quit");
}

TEST_F(MenuTitles, UndoTitleNamesTheStepOnlyForTheFrontDocument)
{
    compat::ResourceMap labels;
    // A Pascal string: the length byte 6, then the six letters of "Delete". It is joined from two
    // pieces because in a single literal the D and e would be read as further hex digits of the
    // escape.
    labels.Add(compat::kStringResType, 207, std::string("\x06") + "Delete");
    const std::int16_t labelFile = compat::OpenResourceMap(std::move(labels));
    document.SetUndoLabel(207);
    // Checked first so that the bare "Undo" below can only come from the document not being in
    // front, and not from there being nothing to undo.
    ASSERT_TRUE(document.UndoEnabled());
    App_SetMenus(&document, false);
    EXPECT_EQ(Title(gUndoTitle), "Undo") << "not the front document: the bare string";
    EXPECT_EQ(Title(gRedoTitle), "Redo");

    view->front = &document;
    // The undo label is unchanged since the first update; only the front document differs. The
    // step's text now joins the command: "Undo" and "Delete" give "Undo Delete".
    Refresh(&document);
    EXPECT_EQ(Title(gUndoTitle), "Undo Delete");
    EXPECT_EQ(Title(gRedoTitle), "Redo") << "nothing to redo: label 200 has no text";
    // Closes the extra resource map so that label 207 is not found by later tests in the same
    // process.
    compat::CloseResFile(labelFile);
}

TEST_F(MenuTitles, AnEmptyChangedDocumentIsSavedAsStationery)
{
    // The document gets no page in this test, so it counts as empty throughout. Only the modified
    // flag changes between the two checks, and clearing it is enough to bring back the ordinary
    // Save title.
    view->front = &document;
    document.SetModified();
    Refresh(&document);
    EXPECT_EQ(Title(gSaveTitle), "Save_Stationery");
    document.SetModifiedFlag(false);
    Refresh(&document);
    EXPECT_EQ(Title(gSaveTitle), "File_Save");
}

TEST_F(MenuTitles, FlipTitlesAreChemicalOnlyWhenOnlyTheHorizontalFlipIsEnabled)
{
    struct MenuTitlesCase {
        EnableStatus horizontal, vertical;
        const char* flip;
        const char* rotate;
    };
    // The rows give horizontal, then vertical. Only the first, enabled and disabled, asks for the
    // chemical wording; with both enabled or both disabled the normal titles are used, so the
    // horizontal state alone does not decide.
    for (const MenuTitlesCase& c :
         {MenuTitlesCase{kEnabled, kDisabled, "Object_FlipHorizontal_Chemical", "Object_Rotate180Horizontal_Chemical"},
          MenuTitlesCase{kEnabled, kEnabled, "Object_FlipHorizontal_Normal", "Object_Rotate180Horizontal_Normal"},
          MenuTitlesCase{kDisabled, kDisabled, "Object_FlipHorizontal_Normal", "Object_Rotate180Horizontal_Normal"}}) {
        // Replaces the whole map, so no state is left over from the previous row.
        Statuses() = {{239, c.horizontal}, {240, c.vertical}};
        // Called directly and not through App_SetMenus, so the rows need no invalidation between
        // them.
        SetHorizonalFlipTitles(&document);
        EXPECT_EQ(Title(gFlipHorizontalTitle), c.flip) << c.horizontal << c.vertical;
        EXPECT_EQ(Title(gRotateHorizontalTitle), c.rotate) << c.horizontal << c.vertical;
    }
}

TEST_F(MenuTitles, ContextPageGivesTheWarningAndRepeatLabelTitles)
{
    Page& page = document.NewPage();
    auto* a = testbed::Make<testbed::TestObject>(page);
    auto* b = testbed::Make<testbed::TestObject>(page);
    auto* c = testbed::Make<testbed::TestObject>(page);
    // One warning for each object, so the number of lassoed objects is also the number of warnings
    // on the lasso. The steps below go through one, two and none, and only one gives the title for
    // a single warning.
    for (ZVObject* object : {a, b, c})
        page.AnalysisErrors().emplace_back(object, 1, "valence");
    a->SetLassoed(true);

    // Without a context page the titles stay as they were.
    App_SetMenus(&document, false);
    EXPECT_FALSE(Title(gExplainWarningsTitle));
    EXPECT_FALSE(Title(gRepeatLastLabelTitle));

    // The page alone brings both titles into being. No atom has been labelled yet, so the repeat
    // title is the default one without a label in it.
    contextMenus->page = &page;
    Refresh(&document);
    EXPECT_EQ(Title(gExplainWarningsTitle), "Explain_This_Warning") << "one of three warnings is on the lasso";
    EXPECT_EQ(Title(gRepeatLastLabelTitle), "Repeat_Last_Label_Default");
    b->SetLassoed(true);
    // The atom is not lassoed and has no warning, so it changes the repeat title without
    // disturbing the warning count, which goes to two through b.
    auto* atom = testbed::Make<testbed::TestAtom>(page);
    atom->SetLabel("OMe");
    page.SetLastLabelledAtom(atom);
    Refresh(&document);
    EXPECT_EQ(Title(gExplainWarningsTitle), "Explain_Warnings");
    EXPECT_EQ(Title(gRepeatLastLabelTitle), "Repeat OMe");
    for (ZVObject* object : {a, b})
        object->SetLassoed(false);
    Refresh(&document);
    EXPECT_EQ(Title(gExplainWarningsTitle), "Explain_Warnings") << "no warning on the lasso";
    // Both pointers are borrowed. The context-menu service outlives the document, so its page is
    // cleared before the document and its objects are destroyed.
    page.SetLastLabelledAtom(nullptr);
    contextMenus->page = nullptr;
}

TEST_F(MenuTitles, TheStationeryListIsBuiltWithTheTitles)
{
    // The file goes into the Stationery folder below the search path set by the constructor. The
    // list shows its name without the extension, so "Letter.zws" becomes "Letter".
    platformtest::WriteFile(items / "Stationery" / "Letter.zws", "stationery");
    App_SetMenus(nullptr, false);
    const auto& list =
        StatusBroadcaster::SGetSourcedStringArray(StatusBroadcaster::SGetDataSourceFromTag(kAvailableStationeryTag));
    // Asserted and not just expected, because the next line reads element 0.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text, "Letter");
}

TEST_F(MenuTitles, CleaningAListOfOnlyThePlaceholderFreesNothing)
{
    // The placeholder entry stands in the list when there is nothing to show, and its command
    // number is shared and not made for one file. Cleaning must therefore leave both the entry and
    // its handler alone, while the commands of real files are removed.
    const std::uint32_t source = StatusBroadcaster::SGetDataSourceFromTag(kAvailableStationeryTag);
    (new OSErrCommandHandlerDocCmd(ToolbarContext::kDisabledDummyCommand, "disabledDummyCommand", Nothing, FlipH,
                                   nullptr))
        ->SetOwned(true);
    StatusBroadcaster::SSetSourcedStringArray(source, {{ToolbarContext::kDisabledDummyCommand, "none", {}}}, false);
    CleanFileCommands(kAvailableStationeryTag);
    ASSERT_EQ(StatusBroadcaster::SGetSourcedStringArray(source).size(), 1u);
    EXPECT_EQ(StatusBroadcaster::SGetSourcedStringArray(source)[0].command, ToolbarContext::kDisabledDummyCommand);
    EXPECT_TRUE(CommandStash::Instance().HasHandler(ToolbarContext::kDisabledDummyCommand));
    // CleanFileCommands leaves this handler in place and the fixture removes only 239 and 240, so
    // the test has to remove it itself.
    RemoveHandler(ToolbarContext::kDisabledDummyCommand);
}

// The program's own description: the File menu built at set-up lists the stationery and shows
// the titles the update published.
TEST_F(MenuTitles, TheShippedFileMenuListsTheStationery)
{
    // Written before SetUpMenus, since the menu is filled from the folder as it is built.
    platformtest::WriteFile(items / "Stationery" / "Letter.zws", "stationery");
    // The description finds its items' commands by name as it loads, and a menu with nothing
    // that can run is left out of the bar: the commands come first.
    RegisterFileCommands();
    const fs::path gui = fs::path(TOLVARINE_STAGED_DATA) / "SpecialPurpose" / "GUI";
    const std::string product = VersionInfo::SCreate()->GetUIConfigFolderName();
    // A fresh context takes its texts from the description. That is why the checks below look for
    // "Close" and "Quit" and not for the constructor's "File_Close" and "File_Quit".
    context = ToolbarContext::CreateContext();
    context->LoadGUIFolder(platformtest::FileAt(gui).GetReference(), u"en", product, ToolbarContext::kDefaultThemeID);
    // The built menus are kept globally. They are dropped here so that SetUpMenus builds them from
    // this context and not from an earlier one.
    ForgetMainMenusForTesting();
    SetUpMenus();
    const compat::MenuRef file = MainMenuHandle("File");
    ASSERT_NE(file, nullptr);
    std::vector<std::string> titles;
    // Menu items count from 1 but the vector from 0, so titles[1] is item 2. "Letter" is thus item
    // 2, and "Memo", added below, is read as item 3.
    for (compat::MenuItemIndex i = 1; i <= compat::CountMenuItems(file); ++i)
        titles.push_back(compat::GetMenuItemText(file, i));
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ(titles[1], "Letter");
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Close"), titles.end());
    EXPECT_EQ(titles.back(), "Quit");

    // A stationery pad added later shows after the next update.
    platformtest::WriteFile(items / "Stationery" / "Memo.zws", "stationery");
    // The remembered folder time has to be forgotten as well as the titles invalidated; otherwise
    // a file written this soon after the first scan could be missed.
    ForgetFolderMenuTimeForTesting();
    Refresh(nullptr);
    EXPECT_EQ(compat::GetMenuItemText(file, 3), "Memo");
    ForgetMainMenusForTesting();
}

// The Structure and Text menus of the program's own description run commands the program
// registers.
TEST_F(MenuTitles, TheShippedStructureAndTextMenusRunRegisteredCommands)
{
    // All the commands are registered before the folder is loaded. An item whose command is not
    // registered by then would fail the handler check in itemsOf.
    RegisterCleanUpCommands();
    RegisterStereoDisplayCommands();
    RegisterAnalysisCommands();
    RegisterTextStyleCommands();
    RegisterStoichiometryGridCommands();
    RegisterRLogicQueryCommand();
    RegisterStructureCommands();
    RegisterExpandGenericStructureCommand();
    RegisterNameToStructureCommands();
    InstallContextMenus();  // the structure-to-name command is the context menus'
    RegisterReactionMapCommands();
    RegisterSpectrumAssignmentCommands();
    RegisterScaleCommand();
    RegisterRotateDialogCommand();
    RegisterDefineNicknameCommand();
    RegisterNicknameListCommand();
    const fs::path gui = fs::path(TOLVARINE_STAGED_DATA) / "SpecialPurpose" / "GUI";
    const std::string product = VersionInfo::SCreate()->GetUIConfigFolderName();
    context = ToolbarContext::CreateContext();
    context->LoadGUIFolder(platformtest::FileAt(gui).GetReference(), u"en", product, ToolbarContext::kDefaultThemeID);
    // Reads the description as data, without building menu handles, so no SetUpMenus or clean-up
    // of built menus is needed here.
    const std::vector<DescribedMenu> menus = DescribedMainMenuBar();
    // Collects a menu's titles and, on the way, checks that each item has a handler. An unknown
    // title gives an empty list, so the comparison fails with a readable difference and the end
    // iterator is not dereferenced.
    const auto itemsOf = [&menus](const char* title) {
        const auto menu =
            std::find_if(menus.begin(), menus.end(), [title](const DescribedMenu& m) { return m.title == title; });
        std::vector<std::string> titles;
        if (menu == menus.end())
            return titles;
        for (const DescribedMenuItem& item : menu->items) {
            // Separators carry no command to look up, and leaving them out keeps them from
            // counting towards the lists and sizes below.
            if (item.separator)
                continue;
            titles.push_back(item.title);
            EXPECT_TRUE(CommandStash::Instance().HasHandler(item.command)) << item.title;
        }
        return titles;
    };
    // The comparison covers order as well as content, so an item added to or moved within the
    // shipped Structure menu must be changed here too.
    EXPECT_EQ(itemsOf("Structure"),
              (std::vector<std::string>{"Clean Up Structure",
                                        "Clean Up Reaction",
                                        "Scale\u2026",
                                        "Rotate\u2026",
                                        "Analyze Stoichiometry",
                                        "Show Stereochemistry",
                                        "R-Logic Query\u2026",
                                        "Expand Label",
                                        "Contract Label",
                                        "Define Nickname\u2026",
                                        "List Nicknames\u2026",
                                        "Check Structure",
                                        "Expand Generic Structure",
                                        "Convert Name to Structure\u2026",
                                        "Convert Structure to Name",
                                        "Map Reaction Atoms",
                                        "Clear Reaction Map",
                                        "Assign Spectrum to Structure",
                                        "Clear Spectrum Assignment",
                                        "Insert Formula",
                                        "Insert Exact Mass",
                                        "Insert Molecular Weight",
                                        "Insert m/z",
                                        "Insert Elemental Analysis",
                                        "Insert Complete Analysis"}));
    const std::vector<std::string> text = itemsOf("Text");
    // The size is asserted first because text[1] and back() need a list with entries. The 16
    // leaves out separators.
    ASSERT_EQ(text.size(), 16u);
    EXPECT_EQ(text[1], "Bold");
    EXPECT_EQ(text.back(), "Size\u2026");
}

// The program's own description on the menu bar: its menus in order, a list item, the states the
// enable callbacks give as a menu opens, and a chosen item run on the front document.
TEST_F(MenuTitles, TheShippedMenuBarRunsItsItemsOnTheFrontDocument)
{
    // Held in a variable and not made in place, as the other services are, because the test reads
    // its edits at the end. These local slots are released when the test body ends, before the
    // fixture is torn down.
    const auto io = std::make_shared<EditRecorder>();
    testbed::ScopedService<ZvDocumentIOService> ioSlot{ZvServices::DocumentIO(), io};
    testbed::ScopedService<ZvSelectionService> selectionSlot{ZvServices::Selection(), std::make_shared<NoUndo>()};
    testbed::ScopedService<ZvReactionService> reactionSlot{ZvServices::Reactions(), std::make_shared<NoReactions>()};
    InstallModelServices();
    RegisterFileCommands();
    RegisterEditCommands();
    RegisterCleanUpCommands();
    RegisterStereoDisplayCommands();
    RegisterAnalysisCommands();
    RegisterTextStyleCommands();
    // The application's handler of commands, without its idle timer.
    compat::InstallEventHandler(compat::GetApplicationEventTarget(),
                                {{compat::kEventClassCommand, compat::kEventCommandProcess}}, AppEventHandler);
    Page& page = document.NewPage();
    // Two objects, neither lassoed: there is something to select but nothing to copy, which gives
    // the opposite states of Select All and Copy below.
    testbed::Make<testbed::TestObject>(page);
    testbed::Make<testbed::TestObject>(page);
    view->front = &document;
    platformtest::WriteFile(items / "Samples" / "Benzene.zvx", "sample");
    const fs::path gui = fs::path(TOLVARINE_STAGED_DATA) / "SpecialPurpose" / "GUI";
    const std::string product = VersionInfo::SCreate()->GetUIConfigFolderName();
    context = ToolbarContext::CreateContext();
    context->LoadGUIFolder(platformtest::FileAt(gui).GetReference(), u"en", product, ToolbarContext::kDefaultThemeID);
    // Comes after the sample file is written and the context loaded, and before SetUpMenus, so
    // that "Benzene" is known when the File menu is filled.
    BuildSamplesMenu();
    ForgetMainMenusForTesting();
    SetUpMenus();

    std::vector<std::string> bar;
    // Menus without items are passed over, so the expected list names only those with something in
    // them.
    for (const compat::MenuRef menu : compat::MenuBarMenus())
        if (compat::CountMenuItems(menu) > 0)
            bar.push_back(compat::GetMenuTitleText(menu));
    EXPECT_EQ(bar,
              (std::vector<std::string>{"Tolvarine", "File", "Edit", "Structure", "Object", "Text", "Color", "Help"}));
    // Opening a menu asks every item's enable and check callbacks: none may stop on a part that
    // is not there.
    for (const char* title : {"Structure", "Object", "Text", "Color"}) {
        ASSERT_NE(MainMenuHandle(title), nullptr) << title;
        EXPECT_NO_THROW(compat::OpenMenu(MainMenuHandle(title))) << title;
    }
    const auto titles = [](compat::MenuRef menu) {
        std::vector<std::string> texts;
        for (compat::MenuItemIndex i = 1; i <= compat::CountMenuItems(menu); ++i)
            texts.push_back(compat::GetMenuItemText(menu, i));
        return texts;
    };
    const std::vector<std::string> file = titles(MainMenuHandle("File"));
    EXPECT_NE(std::find(file.begin(), file.end(), "Benzene"), file.end()) << "the samples are listed";

    const compat::MenuRef edit = MainMenuHandle("Edit");
    ASSERT_NE(edit, nullptr);
    // The enable callbacks are asked as the menu opens, so the states read below are those for the
    // current front document and selection.
    compat::OpenMenu(edit);
    const std::vector<std::string> editTitles = titles(edit);
    // Adds 1 because menu items count from 1: the first title, at offset 0, is item 1. A title
    // that is not found is reported here, and the number returned then lies one past the last
    // item.
    const auto index = [&](const char* title) {
        const auto found = std::find(editTitles.begin(), editTitles.end(), title);
        EXPECT_NE(found, editTitles.end()) << title;
        return static_cast<compat::MenuItemIndex>(found - editTitles.begin() + 1);
    };
    EXPECT_TRUE(compat::IsMenuItemEnabled(edit, index("Select All"))) << "nothing is selected yet";
    EXPECT_FALSE(compat::IsMenuItemEnabled(edit, index("Copy"))) << "nothing to copy";
    // A disabled item refuses to be chosen. That it ran nothing is confirmed further down, where
    // the recorder holds a single edit.
    EXPECT_FALSE(compat::ChooseMenuItem(edit, index("Copy")));
    ASSERT_TRUE(compat::ChooseMenuItem(edit, index("Select All")));
    // The chosen command is handled with the pending events, through the handler installed above,
    // so this has to run before the recorded edits are read.
    compat::ProcessPendingEvents();
    EXPECT_EQ(io->edits, (std::vector<std::pair<Document*, std::uint32_t>>{{&document, compat::FourCC("sall")}}));
    // Lets go of the document and the built menus, so that a later test does not meet menus made
    // from this context.
    view->front = nullptr;
    ForgetMainMenusForTesting();
}

}  // namespace
