/*
 * Takes the template manager from start to quit over files in a scratch folder: which templates it
 * lists and in what order, what it publishes to the menus, when documents are opened and closed,
 * and how palettes and editors are toggled and remembered. Tests that need stored templates write
 * the files before Start(), because the manager looks for them when it is created; Find() then
 * gets a wrapper by its name. SaveAsTest goes one step further and starts with an open document,
 * then follows the list as that document is saved to other places.
 */
#include "TemplateManagerKit.h"

#include "CommandStash.h"
#include "CwFile.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "PreferenceStore.h"
#include "TemplateSelection.h"

#include <algorithm>

namespace {

using tplmgr::ManagerTest;
using tplmgr::OpenTemplate;

// The preference section of the template named Rings. The name is part of the section, so each
// template name has its own entries.
constexpr const char* kRings = "ToolBars:Rings:Application";

// An editor window that is only a visibility flag.
class Editor : public TemplateEditorController {
public:
    bool IsWindowVisible() const override { return visible; }
    void ShowWindow() override { visible = true; }
    void CloseWindow() override { visible = false; }
    void SetTemplateDocumentWrapper(MacTemplateDocumentWrapper*) override { }
    void ClearDocument() override { }
    void UpdateThumbnailAtIndex(unsigned long) override { }
    void HandleGridResized() override { }
    bool visible = false;
};

class TemplateManagerTest : public ManagerTest {
protected:
    std::shared_ptr<TemplateManager> Start() { return TemplateManager::SCreateCurrentTemplateManagerIfNeeded(); }
    // Needs a running manager, so call Start() first. Answers the first wrapper of that name, or
    // an empty pointer if there is none.
    std::shared_ptr<TemplateDocumentWrapper> Find(const std::string& name)
    {
        for (const auto& wrapper : TemplateManager::SGetCurrentTemplateManager()->GetTemplates())
            if (Name(*wrapper) == name)
                return wrapper;
        return {};
    }
    // Gives an empty string for a number that has no handler.
    std::string CommandName(CommandNumber number)
    {
        CommandHandler* handler = CommandStash::Instance().GetHandler(number);
        return handler ? handler->GetName() : std::string();
    }
};

TEST_F(TemplateManagerTest, FindsTemplatesByTypeOrExtensionAndTheFirstOfANameWins)
{
    Touch(Templates() / "Rings.zwp");
    Touch(Templates() / "Reaction.zwr");
    Touch(Templates() / "Pad.zvs");
    Touch(Templates() / "Sub/Deep.zwp");
    // A Finder type of a template makes any name one.
    const std::shared_ptr<FileReference> typed = Touch(Templates() / "Typed");
    // Sets the type on a file whose name has no extension, so only the type can get it listed.
    ASSERT_EQ(CwFile(typed).SetFinderInfo(compat::FourCC("ZVTT"), compat::FourCC("ZVTD"), 0), 0);
    const std::shared_ptr<FileReference> shadowed = Touch(Items() / "Rings.zwp");
    const std::shared_ptr<FileReference> bundled = Touch(Items() / "Bundled.zwp");
    // Startup items come after the files of the templates folder, so the second Rings loses to the
    // one already found and only Bundled is added.
    TemplateManager::SetStartupItemsProvider([&] { return std::vector{shadowed, bundled}; });

    gui->hasContext = false;
    EXPECT_FALSE(Start());  // no GUI description, no manager
    gui->hasContext = true;
    const std::shared_ptr<TemplateManager> manager = Start();
    // Reaction.zwr and Pad.zvs are left out for their extensions, and Deep.zwp because it lies in
    // a subfolder.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Rings", "Typed", "Bundled"}));
    EXPECT_EQ(CwFile(Find("Rings")->GetFileReference()).GetFullPathNameForExternC(),
              (Templates() / "Rings.zwp").string());
    EXPECT_TRUE(opens.empty());  // nothing is opened to be listed
    EXPECT_EQ(TemplateManager::SCreateCurrentTemplateManagerIfNeeded(), manager);
    // Clearing answers the manager it removes, so the caller can still hold it.
    EXPECT_EQ(TemplateManager::SClearCurrentTemplateManager(), manager);
    EXPECT_FALSE(TemplateManager::SGetCurrentTemplateManager());
}

TEST_F(TemplateManagerTest, MenusListStoredTemplatesByCaseSensitiveNameBeforeUnsavedOnes)
{
    Touch(Templates() / "beta.zwp");
    Touch(Templates() / "Alpha.zwp");
    Touch(Templates() / "Zeta.zwp");
    const std::shared_ptr<TemplateManager> manager = Start();
    auto* unsaved = new OpenTemplate(1, 1);
    unsaved->SetName("Aardvark");
    // No file reference is given, which is what makes this template an unsaved one.
    manager->AddTemplateWrapper(TemplateDocumentWrapper::SCreate(unsaved, nullptr));

    TemplateManager::SUpdateTemplatesMenuIfNeeded();
    EXPECT_FALSE(manager->MenuNeedsUpdate());
    // Capitals sort before small letters, so Zeta precedes beta. Aardvark would be first by name
    // but has no file, so it follows the stored ones.
    const std::vector<std::string> order{"Alpha", "Zeta", "beta", "Aardvark"};
    EXPECT_EQ(gui->Titles(kAvailableTemplateToolbarsTag), order);
    EXPECT_EQ(gui->Titles(kAvailableTemplatesTag), order);
    EXPECT_EQ(Names(), order);  // the registry is sorted in place

    const std::shared_ptr<TemplateDocumentWrapper> alpha = Find("Alpha");
    const CommandNumber palette = alpha->GetPalletteToggleCommand();
    EXPECT_EQ(alpha->GetPalletteToggleCommand(), palette);  // made once
    EXPECT_EQ(CommandName(palette), "toggle_template_pallette_Alpha");
    EXPECT_EQ(CommandName(alpha->GetTemplateEditorToggleCommmand()), "toggle_template_editor_Alpha");
    // Entries in the toolbar list carry the palette's command, not the editor's.
    EXPECT_EQ(gui->arrays[gui->SGetDataSourceFromTag(kAvailableTemplateToolbarsTag)].front().command, palette);
    // The editor's command leads back to the same wrapper.
    EXPECT_EQ(manager->GetTemplateWithCommand(alpha->GetTemplateEditorToggleCommmand()), alpha);
}

TEST_F(TemplateManagerTest, AnEmptyRegistryPublishesTwoEmptyLists)
{
    // No manager is started here. The planted entry shows that an empty list is really published,
    // because a list never written would read as empty too.
    gui->arrays[gui->SGetDataSourceFromTag(kAvailableTemplatesTag)] = {{1, "stale", {}}};
    TemplateManager::SUpdateTemplatesMenuIfNeeded();
    EXPECT_TRUE(gui->Titles(kAvailableTemplateToolbarsTag).empty());
    EXPECT_TRUE(gui->Titles(kAvailableTemplatesTag).empty());
}

TEST_F(TemplateManagerTest, TemplateNamesDropTheLastExtension)
{
    struct Case {
        const char* file;
        const char* name;
    };
    // Only the last extension goes, so a.b.zwp becomes a.b, and a name without a dot stays whole.
    for (const Case& c : {Case{"Rings.zwp", "Rings"}, Case{"a.b.zwp", "a.b"}, Case{"plain", "plain"}}) {
        // Ref() writes no file: the name comes from the path alone.
        const auto wrapper = TemplateDocumentWrapper::SCreate(nullptr, Ref(Templates() / c.file));
        EXPECT_EQ(Name(*wrapper), c.name) << c.file;
    }
    // A new document without name or file is named by the window that shows it, if any.
    auto* untitled = new OpenTemplate(1, 1);
    const auto wrapper = TemplateDocumentWrapper::SCreate(untitled, nullptr);
    EXPECT_EQ(Name(*wrapper), "");
    compat::WindowRef window = compat::CreateNewWindow(compat::WindowClass::Document, 0, {100, 100, 200, 300});
    window->SetTitle("Untitled-3");
    untitled->SetWindow(window);
    EXPECT_EQ(Name(*wrapper), "Untitled-3");
    // The section follows the current name, here the window's title.
    EXPECT_EQ(wrapper->GetPreferenceSection(""), "ToolBars:Untitled-3:Application");
    // Detached before the window is disposed of, so the document does not point to a window that
    // is gone.
    untitled->SetWindow(nullptr);
    compat::DisposeWindow(window);
}

TEST_F(TemplateManagerTest, GridSizeOpensTheDocumentOnlyWhenNotKnown)
{
    const auto unknown = TemplateDocumentWrapper::SCreate(nullptr, Touch(Templates() / "Rings.zwp"));
    // The 2 comes from the 2 by 3 grid that the fixture's opener makes, so asking for the rows
    // opened the document.
    EXPECT_EQ(unknown->GetRowsTall(), 2);
    EXPECT_EQ(opens["Rings.zwp"], 1);
    // The document opened for the rows answers this too, so the count stays at 1.
    EXPECT_EQ(unknown->GetColumnsWide(), 3);
    EXPECT_EQ(opens["Rings.zwp"], 1);

    const auto stored = TemplateDocumentWrapper::SCreate(nullptr, Touch(Templates() / "Chains.zwp"));
    // 4 and 5 differ from the opener's 2 and 3, so the answers below can only come from the stored
    // size.
    stored->SetRowsAndColumns(4, 5);
    EXPECT_EQ(stored->GetRowsTall(), 4);
    EXPECT_EQ(stored->GetColumnsWide(), 5);
    EXPECT_EQ(opens.count("Chains.zwp"), 0u);

    // A document closed behind the wrapper's back is not open any more.
    Document* document = unknown->GetDocument();
    ASSERT_TRUE(document);
    // Stands in for a close elsewhere. The wrapper goes by the list of open documents, so it
    // answers null although the object still exists.
    gDocumentList.erase(document);
    EXPECT_EQ(unknown->GetDocument(), nullptr);
    // The wrapper no longer gives out this document, so the test deletes it.
    delete document;
}

TEST_F(TemplateManagerTest, PaletteToggleKeepsVisibilityAndPlaceInThePreferences)
{
    Touch(Templates() / "Rings.zwp");
    const std::shared_ptr<TemplateManager> manager = Start();
    const std::shared_ptr<TemplateDocumentWrapper> rings = Find("Rings");
    const CommandNumber command = rings->GetPalletteToggleCommand();
    EnableVisitor visitor(nullptr, nullptr, nullptr);

    // The second number of the result is the menu mark: 0 while the palette is hidden and 2 while
    // it shows.
    EXPECT_EQ(SelectIfGivenTemplatePalletteIsVisible(&visitor, command, kEnabled), (SelectionResult{kEnabled, 0}));
    // Runs the toggle through the registered handler, as a menu choice would, instead of calling
    // the manager directly.
    ASSERT_EQ(CommandStash::Instance().GetHandler(command)->Execute(), 0);
    ASSERT_TRUE(rings->IsPalletteShowing());
    EXPECT_TRUE(shell->mruDisabled == false);
    // The fallback of -1 differs from the stored 0 and 1, so a missing entry cannot pass for
    // either.
    EXPECT_EQ(ReadPrefLong("Palette Visible", -1, kRings), 1);
    EXPECT_EQ(SelectIfGivenTemplatePalletteIsVisible(&visitor, command, kEnabled), (SelectionResult{kEnabled, 2}));

    // The new place is read back from the preferences once the toggle below has hidden the
    // palette.
    rings->GetPallette()->SetLocation({120, 80}, true);
    manager->TogglePalletteVisible(command);
    EXPECT_FALSE(rings->IsPalletteShowing());
    EXPECT_EQ(ReadPrefLong("Palette Visible", -1, kRings), 0);
    EXPECT_EQ(ReadPrefLong("Palette Horizontal Pos", -1, kRings), 120);
    EXPECT_EQ(ReadPrefLong("Palette Vertical Pos", -1, kRings), 80);
    EXPECT_EQ(SelectIfGivenTemplatePalletteIsVisible(&visitor, command, kEnabled), (SelectionResult{kEnabled, 0}));
    // Unknown commands have no opinion.
    EXPECT_EQ(SelectIfGivenTemplatePalletteIsVisible(&visitor, command + 100, kEnabled), (SelectionResult{kHidden, 0}));

    // A hidden palette writes nothing at quit.
    WritePref("Palette Horizontal Pos", 5, kRings);
    // The stored position was just changed from 120 to 5, so a write at shutdown would show as a
    // different number.
    manager->ShutDown();
    EXPECT_EQ(ReadPrefLong("Palette Horizontal Pos", -1, kRings), 5);
}

TEST_F(TemplateManagerTest, PalettesVisibleAtQuitReopenWhereTheyWere)
{
    Touch(Templates() / "Rings.zwp");
    Touch(Templates() / "Chains.zwp");
    // Written before Start(), because visible palettes are reopened while the manager is created.
    WritePref("Palette Visible", 1, kRings);
    WritePref("Palette Horizontal Pos", 300, kRings);
    WritePref("Palette Vertical Pos", 200, kRings);
    Start();
    const std::shared_ptr<TemplateDocumentWrapper> rings = Find("Rings");
    ASSERT_TRUE(rings->IsPalletteShowing());
    EXPECT_EQ(rings->GetPallette()->GetLocation(), (ToolbarLayout::LayoutPoint{300, 200}));
    // Chains has no stored visibility, so it gets no palette and its file stays unopened.
    EXPECT_FALSE(Find("Chains")->GetPallette());
    EXPECT_EQ(opens.count("Chains.zwp"), 0u);

    // Closing the palette's window keeps it closed at the next start.
    rings->GetPallette()->WindowWillClose();
    EXPECT_EQ(ReadPrefLong("Palette Visible", -1, kRings), 0);
}

TEST_F(TemplateManagerTest, ClosingWithoutSavingDropsUnsavedTemplatesAndRereadsStoredOnes)
{
    Touch(Templates() / "Rings.zwp");
    const std::shared_ptr<TemplateManager> manager = Start();
    const std::shared_ptr<TemplateDocumentWrapper> rings = Find("Rings");
    // Opened now so that the close further down has a document to drop.
    ASSERT_TRUE(rings->CreateDocumentIfNeeded());

    auto* unsaved = new OpenTemplate(1, 1);
    unsaved->SetName("Scratch");
    auto editor = std::make_shared<Editor*>(nullptr);
    MacTemplateDocumentWrapper::SetEditorFactory([editor](MacTemplateDocumentWrapper&) {
        auto made = std::make_unique<Editor>();
        *editor = made.get();
        return made;
    });
    // Adds the document to the manager and shows its editor, so the editor factory has to be set
    // before this call.
    CreateNewTemplateWindow(unsaved, nullptr);
    const std::shared_ptr<TemplateDocumentWrapper> scratch = manager->GetTemplateWithDocument(unsaved);
    ASSERT_TRUE(scratch);
    EXPECT_TRUE(scratch->IsBeingEditted());
    scratch->TogglePalletteVisibility();

    // Clears the update flag, so that finding it set afterwards is due to the close alone.
    manager->UpdateTemplatesMenuIfNeeded();
    manager->HandleDocumentClosedNoSave(scratch.get());
    EXPECT_TRUE(manager->MenuNeedsUpdate());
    // Scratch has no file to go back to, so its wrapper leaves the list, and its palette and
    // editor close with it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Rings"}));
    EXPECT_FALSE(scratch->IsPalletteShowing());
    EXPECT_FALSE(scratch->IsBeingEditted());

    // Rings has a file, so its wrapper stays and only the document goes. The next request reads
    // the file again, which raises its open count from 1 to 2.
    manager->HandleDocumentClosedNoSave(rings.get());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Rings"}));
    EXPECT_EQ(rings->GetDocument(), nullptr);
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(rings->CreateDocumentIfNeeded());
    EXPECT_EQ(opens["Rings.zwp"], 2);
}

TEST_F(TemplateManagerTest, EditorsOpenOnlyWithAWindowForThem)
{
    Touch(Templates() / "Rings.zwp");
    Start();
    const std::shared_ptr<TemplateDocumentWrapper> rings = Find("Rings");
    // With no editor factory set, the toggle throws instead of doing nothing.
    EXPECT_THROW(rings->ToggleEditorVisibility(), MissingService);
    MacTemplateDocumentWrapper::SetEditorFactory(
        [](MacTemplateDocumentWrapper&) { return std::make_unique<Editor>(); });
    EnableVisitor visitor(nullptr, nullptr, nullptr);
    const CommandNumber command = rings->GetTemplateEditorToggleCommmand();
    ToggleTemplateEditorCommand(command);
    // As with palettes, 2 marks an editor that is showing and 0 one that is not.
    EXPECT_EQ(SelectIfGivenTemplateIsBeingEditted(&visitor, command, kEnabled), (SelectionResult{kEnabled, 2}));
    ToggleTemplateEditorCommand(command);
    EXPECT_EQ(SelectIfGivenTemplateIsBeingEditted(&visitor, command, kEnabled), (SelectionResult{kEnabled, 0}));
}

// Setting a factory answers the one it replaces, so that a caller can put it back.
TEST_F(TemplateManagerTest, SettingAnEditorFactoryAnswersTheOneBefore)
{
    const auto first = [](MacTemplateDocumentWrapper&) { return std::make_unique<Editor>(); };
    const MacTemplateDocumentWrapper::EditorFactory saved = MacTemplateDocumentWrapper::SetEditorFactory(first);
    const MacTemplateDocumentWrapper::EditorFactory previous =
        MacTemplateDocumentWrapper::SetEditorFactory(MacTemplateDocumentWrapper::EditorFactory());
    // Two std::function objects cannot be compared with each other, so the test checks only that
    // the answer is not empty, as the factory set before it was not.
    EXPECT_TRUE(static_cast<bool>(previous));
    MacTemplateDocumentWrapper::SetEditorFactory(saved);
}

// Starts each test with Rings.zwp listed and its document open. Items is on the search path and
// Elsewhere is not, which decides what a save to either folder does.
class SaveAsTest : public TemplateManagerTest {
protected:
    SaveAsTest()
    {
        std::filesystem::create_directories(Elsewhere());
        SetZVItemsSearchPath({platformtest::FileAt(Items())});
        Touch(Templates() / "Rings.zwp");
        manager = Start();
        rings = Find("Rings");
        document = rings->CreateDocumentIfNeeded();
    }
    // Gives file names instead of template names, in the registry's order, so that a changed file
    // shows. It expects every listed template to have a file.
    std::vector<std::string> Files()
    {
        std::vector<std::string> files;
        for (const auto& wrapper : manager->GetTemplates())
            files.push_back(std::filesystem::path(CwFile(wrapper->GetFileReference()).GetFullPathNameForExternC())
                                .filename()
                                .string());
        return files;
    }
    std::shared_ptr<TemplateManager> manager;
    std::shared_ptr<TemplateDocumentWrapper> rings;
    // Deleted when its wrapper closes it, so it must not be used after such a close.
    Document* document = nullptr;
};

TEST_F(SaveAsTest, ANewNameInTheTemplatesFolderKeepsTheOldTemplateListed)
{
    // Clears the update flag first, so the check below shows that the save set it.
    manager->UpdateTemplatesMenuIfNeeded();
    manager->HandleDocumentSavedAs(document, Touch(Templates() / "Rings2.zwp"), false);
    EXPECT_TRUE(manager->MenuNeedsUpdate());
    // The open document moves to the new file, and the old file gets a wrapper of its own behind
    // it.
    EXPECT_EQ(Files(), (std::vector<std::string>{"Rings2.zwp", "Rings.zwp"}));
    // It is the same wrapper object as before, now standing for Rings2.zwp, so pointers to it stay
    // valid.
    EXPECT_EQ(manager->GetTemplates().front(), rings);
}

TEST_F(SaveAsTest, TheSameNameInAnotherSearchPathFolderAddsNothing)
{
    manager->HandleDocumentSavedAs(document, Touch(Items() / "Rings.zwp"), false);
    // Items is on the search path and the name is already listed, so there is still one entry and
    // it does not count as ephemeral.
    EXPECT_EQ(Files(), (std::vector<std::string>{"Rings.zwp"}));
    EXPECT_FALSE(TemplateManager::SIsDocumentEphemeral(rings));
}

TEST_F(SaveAsTest, OutsideTheSearchPathTheTemplateBecomesEphemeral)
{
    // Shown first, so that finding it hidden at the end means something.
    rings->TogglePalletteVisibility();
    manager->HandleDocumentSavedAs(document, Touch(Elsewhere() / "Copy.zwp"), false);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Copy.zwp", "Rings.zwp"}));
    // Elsewhere is not on the search path. The wrapper now stands for Copy.zwp and is ephemeral,
    // while Rings.zwp stays listed behind it.
    EXPECT_TRUE(TemplateManager::SIsDocumentEphemeral(rings));
    // Closing it without saving then removes it and hides its palette.
    manager->HandleDocumentClosedNoSave(rings.get());
    // An ephemeral template is dropped on such a close although it has a file, unlike a stored
    // one, which stays listed.
    EXPECT_EQ(Files(), (std::vector<std::string>{"Rings.zwp"}));
    EXPECT_FALSE(rings->IsPalletteShowing());
}

TEST_F(SaveAsTest, SavingOverItselfRereadsTheFile)
{
    manager->HandleDocumentSavedAs(document, Ref(Templates() / "Rings.zwp"), true);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Rings.zwp"}));
    // The wrapper lets go of its document here and does not open the file again until someone asks
    // for it.
    EXPECT_EQ(rings->GetDocument(), nullptr);
    EXPECT_EQ(closes, 1);
}

}  // namespace

namespace {

TEST_F(TemplateManagerTest, TheEditorIsTheDocumentsOwnWindowAndClosingItKeepsTheDocument)
{
    // Uses the real window editor instead of the Editor double, so the toggles below create and
    // close a window of the headless backend.
    MacTemplateDocumentWrapper::SetEditorFactory(MakeTemplateDocumentWindowEditor);
    auto* document = new OpenTemplate(2, 2);
    document->SetName("Rings");
    const auto wrapper = TemplateDocumentWrapper::SCreate(document, nullptr);
    wrapper->ToggleEditorVisibility();
    ASSERT_TRUE(wrapper->IsBeingEditted());
    ASSERT_TRUE(document->GetWindow());
    // The document has no file, so the title comes from the name set above.
    EXPECT_EQ(document->GetWindow()->Title(), "Rings");
    wrapper->ToggleEditorVisibility();
    EXPECT_FALSE(wrapper->IsBeingEditted());
    EXPECT_EQ(document->GetWindow(), nullptr);
    // Closing the editor takes the window from the document, but the wrapper still holds the same
    // open document.
    EXPECT_EQ(wrapper->GetDocument(), document);
}

}  // namespace
