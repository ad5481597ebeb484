// The split template editor window, headless: how the panes share the window, the window's best
// frame, the thumbnail refresh after edits, the save sheet and the question on closing.

#include "TemplateEditorWindow.h"
#include "FileNameText.h"
#include "ModelServices.h"
#include "Splitters.h"
#include "TemplateGridPane.h"
#include "TemplateManagerKit.h"
#include "TemplateThumbnails.h"
#include "WindowUtilities.h"

#include "compatAlerts.h"
#include "compatFileDialogs.h"
#include "compatHeadless.h"

#include "ZvTemplateService.h"

#include <gtest/gtest.h>

namespace {

using namespace tpleditor;

TEST(TemplateEditorGeometry, TheGridPaneFollowsWhatItsGridNeeds)
{
    struct Case {
        double height, grid, need, wantGrid, wantDocument;
    };
    // need 120: the window is 700 high with a 5-pixel divider.
    const Case cases[] = {
        {700, 300, 120, 120, 575},  // too tall: the document takes the rest
        {700, 50, 120, 120, 575},  // too short, document roomy: grows all the way
        {500, 50, 120, 95, 400},  // grows only while the document stays above 400
        {400, 50, 120, 50, 345},  // the document is at its least: nothing changes
        {700, 120, 120, 120, 575},
    };
    for (const Case& c : cases) {
        const PaneHeights panes = ResizeSplitPanes(c.height, c.grid, c.need);
        EXPECT_DOUBLE_EQ(panes.grid, c.wantGrid) << c.height << " " << c.grid;
        EXPECT_DOUBLE_EQ(panes.document, c.wantDocument) << c.height << " " << c.grid;
    }
}

TEST(TemplateEditorGeometry, TheBestFrameFitsPageAndGridInsideTheArea)
{
    const compat::CGRect screen{{0, 0}, {1280, 1024}};
    const compat::CGRect area{{0, 40}, {1280, 984}};
    const FrameInsets insets{22, 0, 0, 0};
    // Page 600 x 500, grid 205 x 154: content 615 wide, 169 + 515 + 5 high.
    compat::CGRect frame =
        PreferredFrameForFrame({{100, 100}, {300, 300}}, screen, area, insets, {600, 500}, {205, 154});
    EXPECT_DOUBLE_EQ(frame.origin.x, 100);
    EXPECT_DOUBLE_EQ(frame.origin.y, 100);
    EXPECT_DOUBLE_EQ(frame.size.width, 615);
    EXPECT_DOUBLE_EQ(frame.size.height, 689 + 22);

    // Overflowing the right and bottom edges: moved back inside, never past the left or top.
    frame = PreferredFrameForFrame({{1000, 900}, {300, 300}}, screen, area, insets, {600, 500}, {205, 154});
    EXPECT_DOUBLE_EQ(frame.origin.x, 1280 - 615);
    EXPECT_DOUBLE_EQ(frame.origin.y, 1024 - 711);

    // A page larger than the area is cut to it.
    frame = PreferredFrameForFrame({{0, 0}, {300, 300}}, screen, area, insets, {4000, 4000}, {205, 154});
    EXPECT_DOUBLE_EQ(frame.origin.y, 40);
    EXPECT_DOUBLE_EQ(frame.size.width, 1280);
    EXPECT_DOUBLE_EQ(frame.size.height, 984);

    // Without a screen, or off it, the proposal stands.
    const compat::CGRect off{{5000, 5000}, {300, 300}};
    EXPECT_DOUBLE_EQ(PreferredFrameForFrame(off, screen, area, insets, {600, 500}, {205, 154}).origin.x, 5000);
    EXPECT_DOUBLE_EQ(PreferredFrameForFrame(off, std::nullopt, area, insets, {600, 500}, {205, 154}).origin.x, 5000);
}

TEST(TemplateEditorGeometry, SaveNamesTakeTheTemplateTypesExtension)
{
    EXPECT_EQ(TemplateSaveExtension(compat::FourCC("ZVTT")), "zwp");
    EXPECT_EQ(TemplateSaveExtension(0), "zwp");
    EXPECT_EQ(TemplateSaveExtension(compat::FourCC("ZVTR")), "zwr");
    EXPECT_EQ(TemplateSaveExtension(compat::FourCC("sVTT")), "zws");
    EXPECT_EQ(ProposedTemplateSaveName("Rings", "zwp"), "Rings.zwp");
    EXPECT_EQ(ProposedTemplateSaveName("Rings.old", "zwp"), "Rings.old");
    EXPECT_EQ(ProposedTemplateSaveName("Rings", ""), "");
}

// Saves are recorded, not written.
class SavingIO : public testbed::TestDocumentIO {
public:
    std::int16_t SaveSpecifiedType(const ZvSelection&, std::uint32_t type, CwFile* file, int, double, double,
                                   bool) override
    {
        saves.push_back({type, file != nullptr});
        return 0;
    }
    struct Save {
        std::uint32_t type;
        bool toFile;
    };
    std::vector<Save> saves;
};

// The document view draws its template pane and splitters through the templates slot.
class DrawingTemplates : public ZvTemplateService {
public:
    void DrawAllTemplateBits(Document& document, CwPortBase&) override { ::DrawAllTemplateBits(document); }
    void DrawSplitBar(Document& document, CwPortBase& port) override { ::DrawSplitBar(document, port); }
    void DrawTplPalette(Document& document, CwPortBase& port) override { ::DrawTplPalette(document, port); }
    void DrawSplitters(Page&, CwPortBase&) override { }
};

class TemplateEditorTest : public tplmgr::ManagerTest {
protected:
    TemplateEditorTest()
    {
        MacTemplateDocumentWrapper::SetEditorFactory(MakeTemplateEditorWindow);
        TemplateEditorControllerMac::SetQuitter([this] { ++quits; });
        previousIO = ZvServices::DocumentIO().Install(io);
        previousTemplates = ZvServices::Templates().Install(std::make_shared<DrawingTemplates>());
        // The test bed's model slot is put back when its services go.
        InstallModelServices();
        document = new tplmgr::OpenTemplate(2, 2);
        document->SetName("Rings");
        manager = TemplateManager::SCreateCurrentTemplateManagerIfNeeded();
        wrapper = TemplateDocumentWrapper::SCreate(document, nullptr);
        manager->AddTemplateWrapper(wrapper);
        mac = static_cast<MacTemplateDocumentWrapper*>(wrapper.get());
    }
    ~TemplateEditorTest() override
    {
        TemplateEditorControllerMac::SetQuitter({});
        ZvServices::DocumentIO().Install(previousIO);
        ZvServices::Templates().Install(previousTemplates);
    }
    TemplateEditorControllerMac& Open()
    {
        wrapper->ToggleEditorVisibility();
        compat::GetHeadless().Advance(0.01);
        auto* editor = dynamic_cast<TemplateEditorControllerMac*>(mac->GetEditorController());
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    // What a change to the document tells its window (the test document keeps it to itself).
    void Edit() { Wind_SetModified(document->GetWindow(), true); }
    unsigned Version(unsigned long index) { return mac->GetThumbnailSource().itemAtIndex(index)->imageVersion(); }

    std::shared_ptr<SavingIO> io = std::make_shared<SavingIO>();
    testbed::ScopedService<ZvFileTypeService> noPdf{ZvServices::FileTypes(), std::make_shared<tpltest::NoPDF>()};
    tplmgr::OpenTemplate* document = nullptr;
    std::shared_ptr<TemplateManager> manager;
    std::shared_ptr<TemplateDocumentWrapper> wrapper;
    MacTemplateDocumentWrapper* mac = nullptr;
    int quits = 0;

private:
    std::shared_ptr<ZvDocumentIOService> previousIO;
    std::shared_ptr<ZvTemplateService> previousTemplates;
};

TEST_F(TemplateEditorTest, TheWindowShowsTheGridAboveTheDocumentAndGivesTheDocumentBack)
{
    document->SetActiveTemplateIndex(3);
    TemplateEditorControllerMac& editor = Open();
    ASSERT_TRUE(wrapper->IsBeingEditted());
    compat::WindowRef window = editor.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(document->GetWindow(), window);
    EXPECT_EQ(window->Title(), "Rings");
    EXPECT_EQ(TemplateEditorForWindow(window), &editor);
    // The grid in a scroll view, then the divider: the document view starts below them.
    const double grid = ScrollFrameSize(editor.Grid().preferredSize()).height;
    EXPECT_GT(grid, 2 * 50);
    EXPECT_DOUBLE_EQ(editor.Panes().grid, grid);
    EXPECT_EQ(document->GetTemplatePaneHeight(), grid + kDividerThickness);
    EXPECT_EQ(editor.Grid().selectionIndexes(), std::vector<unsigned long>{3});

    wrapper->ToggleEditorVisibility();
    EXPECT_FALSE(wrapper->IsBeingEditted());
    EXPECT_EQ(document->GetWindow(), nullptr);
    EXPECT_EQ(document->GetTemplatePaneHeight(), 200);
    EXPECT_EQ(wrapper->GetDocument(), document);
}

TEST_F(TemplateEditorTest, TheThumbnailIsRefreshedTwoSecondsAfterTheLastEdit)
{
    TemplateEditorControllerMac& editor = Open();
    const unsigned before = Version(0);
    Edit();
    EXPECT_TRUE(editor.IsRefreshPending());
    EXPECT_TRUE(editor.Window()->IsModified());
    compat::GetHeadless().Advance(1.5);
    Edit();
    compat::GetHeadless().Advance(1.5);
    EXPECT_EQ(Version(0), before);
    compat::GetHeadless().Advance(1.0);
    EXPECT_FALSE(editor.IsRefreshPending());
    EXPECT_EQ(Version(0), before + 1);
}

TEST_F(TemplateEditorTest, ChoosingAnotherTemplateRefreshesTheEditedOneAtOnce)
{
    TemplateEditorControllerMac& editor = Open();
    const unsigned before = Version(0);
    Edit();
    editor.Grid().setSelectionIndexes({2});
    editor.imageGridSelected(editor.Grid());
    EXPECT_FALSE(editor.IsRefreshPending());
    EXPECT_EQ(Version(0), before + 1);
    EXPECT_EQ(document->GetActiveTemplateIndex(), 2);
}

TEST_F(TemplateEditorTest, ANewTemplateMakesTheNextEditRebuildEveryThumbnail)
{
    TemplateEditorControllerMac& editor = Open();
    ASSERT_EQ(editor.Grid().cellSubLayers().size(), 4u);
    const double before = editor.Grid().preferredSize().height;
    for (int i = 0; i < 2; ++i)
        document->NewPage().SetTemplatePict(std::make_shared<CwPict>());
    document->SetTemplateGrid(3, 2, 50, 40);
    Edit();
    // The cache was rebuilt and the grid grew a row for the new templates.
    EXPECT_EQ(editor.Grid().cellSubLayers().size(), 6u);
    EXPECT_GT(editor.Grid().preferredSize().height, before);
}

TEST_F(TemplateEditorTest, TheSaveSheetProposesATemplateNameAndSavesTheChosenType)
{
    TemplateEditorControllerMac& editor = Open();
    const std::string target = (Templates() / "Rings.zwr").string();
    compat::PushSaveSheetReply({true, target, 1, {}});
    editor.TryToSave();
    const compat::SaveSheetRequest& request = compat::LastSaveSheetRequest();
    EXPECT_EQ(request.proposedName, "Rings.zwp");
    EXPECT_EQ(request.folder, Templates().string());
    EXPECT_EQ(request.stationeryFolder, Templates().string());
    ASSERT_EQ(io->saves.size(), 1u);
    EXPECT_EQ(io->saves[0].type, compat::FourCC("ZVTR"));
    EXPECT_TRUE(io->saves[0].toFile);
    EXPECT_EQ(editor.SaveError(), 0);
    EXPECT_EQ(editor.MakeFileExtension(), "zwr");
    EXPECT_EQ(quits, 0);
}

TEST_F(TemplateEditorTest, SavingOverAFileAnotherDocumentHoldsOpenWritesNothing)
{
    TemplateEditorControllerMac& editor = Open();
    const std::filesystem::path held = Templates() / "Held.zwp";
    platformtest::WriteFile(held, "template");
    tplmgr::OpenTemplate other(1, 1);
    CwFile file(Ref(held));
    ASSERT_EQ(file.Open(compat::FourCC("ZVTD")), 0);
    other.SetCurFile(file);
    compat::ClearShownAlerts();
    editor.CompleteSave(held.string());
    EXPECT_EQ(editor.SaveError(), kErrTargetFileOpen);
    EXPECT_TRUE(io->saves.empty());
    other.GetCurFile()->Close();
}

TEST_F(TemplateEditorTest, ClosingAChangedTemplateAsksFirst)
{
    TemplateEditorControllerMac& editor = Open();
    Edit();
    // Cancel: the window stays with its changes.
    compat::GetHeadless().PushAnswer(compat::kAlertStdAlertCancelButton);
    EXPECT_FALSE(editor.WindowShouldClose());
    compat::GetHeadless().Advance(0.01);
    EXPECT_TRUE(wrapper->IsBeingEditted());
    EXPECT_TRUE(document->GetWindow() != nullptr);

    // Don't save, while quitting: the document is dropped, the editor closes and the quit goes on.
    compat::GetHeadless().PushAnswer(compat::kAlertStdAlertOtherButton);
    editor.AskToSaveDocument(true);
    compat::GetHeadless().Advance(0.01);
    EXPECT_FALSE(wrapper->IsBeingEditted());
    EXPECT_EQ(quits, 1);
}

}  // namespace
