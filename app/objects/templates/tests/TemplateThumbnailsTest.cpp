/*
 * Checks how a template document's thumbnails are counted, made and clicked, and how the toolbar
 * menu, its popup and the torn-off palette show that same grid. The grid size can come from
 * numbers stored with the file or set on the wrapper, which lets cells be counted and menus built
 * without opening a document; opens counts, by file name, the times one did have to be opened. A
 * click ends in the selected template document and index, which live outside the wrappers, so
 * tests that choose a template set the choice back to none before they end. The mouse location is
 * replaced and put back in the same way.
 */
#include "TemplateThumbnails.h"
#include "TemplateManagerKit.h"

#include "CwFile.h"
#include "CwPict.h"
#include "Document.h"
#include "Page.h"
#include "TemplatePopupMenu.h"
#include "TemplateSelection.h"

#include "compatHandles.h"
#include "compatHeadless.h"
#include "compatMenus.h"
#include "compatResources.h"

namespace {

using tplmgr::ManagerTest;

class TemplateThumbnailsTest : public ManagerTest {
protected:
    // The wrapper gets a file but no document, and its grid is set by hand, so that an opening
    // caused later by the code under test shows up in opens.
    std::shared_ptr<TemplateDocumentWrapper> Unopened(const char* name, int rows, int columns)
    {
        auto wrapper = TemplateDocumentWrapper::SCreate(nullptr, Touch(Templates() / name));
        wrapper->SetRowsAndColumns(rows, columns);
        return wrapper;
    }
    static TemplateThumbnailSource& SourceOf(const std::shared_ptr<TemplateDocumentWrapper>& wrapper)
    {
        // The cast is unchecked: it relies on SCreate having made a Mac wrapper.
        return static_cast<MacTemplateDocumentWrapper&>(*wrapper).GetThumbnailSource();
    }
};

TEST(StoredTemplateGrid, RowsAndColumnsComeFromTheFrameAndTheCellSize)
{
    const qk::RectTemplate<long> frame{0, 0, 101, 151};  // top, left, bottom, right
    // The frame is 101 high and 151 wide: 101 / 50 gives 2 rows and 151 / 50 gives 3 columns, the
    // odd unit being dropped.
    const std::optional<StoredTemplateGrid> grid = TemplateGridFromStored(frame, 50, 50);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->rows, 2);
    EXPECT_EQ(grid->columns, 3);
    // A cell size of zero or less gives no grid at all, and neither does a frame that holds no
    // whole row, such as 20 / 50 = 0 below.
    EXPECT_FALSE(TemplateGridFromStored(frame, 0, 50));
    EXPECT_FALSE(TemplateGridFromStored(frame, 50, -4));
    EXPECT_FALSE(TemplateGridFromStored({0, 0, 20, 151}, 50, 50));  // under one cell high
}

TEST_F(TemplateThumbnailsTest, TheCountIsTheStoredGridUntilTheDocumentIsOpen)
{
    const auto wrapper = Unopened("Rings.zwp", 2, 3);
    TemplateThumbnailSource& source = SourceOf(wrapper);
    EXPECT_EQ(source.count(), 6u);
    EXPECT_TRUE(opens.empty());

    // With a document present the count comes from its own grid, 1 * 5, and no file is needed.
    auto* document = new tplmgr::OpenTemplate(1, 5);
    const auto open = TemplateDocumentWrapper::SCreate(document, nullptr);
    EXPECT_EQ(SourceOf(open).count(), 5u);

    // An unknown grid whose document cannot be opened has no cells (not -1 x -1).
    const auto broken = TemplateDocumentWrapper::SCreate(nullptr, nullptr);
    EXPECT_EQ(SourceOf(broken).count(), 0u);
}

TEST_F(TemplateThumbnailsTest, ItemsAreMadeInOrderUpToTheOneAskedFor)
{
    const auto wrapper = Unopened("Rings.zwp", 2, 3);
    TemplateThumbnailSource& source = SourceOf(wrapper);
    // Asking for index 4 makes items 0 to 4, hence five made. The later request for index 2 finds
    // its item there and makes none.
    TemplateThumbnailItem* fifth = source.itemAtIndex(4);
    ASSERT_TRUE(fifth);
    EXPECT_EQ(fifth->pageNumber(), 4u);
    EXPECT_EQ(fifth->imageUID(), "4");
    EXPECT_EQ(source.itemsMade(), 5u);
    EXPECT_EQ(source.itemAtIndex(2)->pageNumber(), 2u);
    EXPECT_EQ(source.itemsMade(), 5u);
    // Six cells have indexes 0 to 5, so 6 is past the end and gives null instead of a new item.
    EXPECT_FALSE(source.itemAtIndex(6));
    EXPECT_TRUE(opens.empty());  // nothing drawn yet

    EXPECT_TRUE(source.addToCache());  // item 5, and its picture: the document opens
    EXPECT_EQ(opens["Rings.zwp"], 1);
    // Opening the document for its picture must not leave this flag set.
    EXPECT_FALSE(shell->mruDisabled);
    // All six items exist by now, so there is nothing left to add and the call reports false.
    EXPECT_FALSE(source.addToCache());
    source.clearCache();
    EXPECT_EQ(source.itemsMade(), 0u);
}

TEST_F(TemplateThumbnailsTest, UpdatingACellDropsItsPictureAndRaisesItsVersion)
{
    auto* document = new tplmgr::OpenTemplate(2, 2);
    const auto wrapper = TemplateDocumentWrapper::SCreate(document, nullptr);
    TemplateThumbnailSource& source = SourceOf(wrapper);
    TemplateThumbnailItem* item = source.itemAtIndex(3);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->imageIsLoaded());  // the page holds its picture already
    // The title is read from the page's "Name" annotation when asked for, so the item made earlier
    // shows it; a page without one has no title.
    document->At(3)->SetAnnotation("Name", "Benzene");
    EXPECT_EQ(item->title(), "Benzene");
    EXPECT_FALSE(source.itemAtIndex(2)->title());

    // The item made earlier stays in use: its version goes to 1 and the page gives up its picture.
    source.updateCacheAtIndex(3);
    EXPECT_EQ(item->imageVersion(), 1u);
    EXPECT_FALSE(document->At(3)->HasTemplatePict());
}

TEST_F(TemplateThumbnailsTest, AChosenPopupCellSelectsTheTemplateToolAndClosesTheMenu)
{
    auto* document = new tplmgr::OpenTemplate(2, 2);
    const auto wrapper = TemplateDocumentWrapper::SCreate(document, nullptr);
    TemplateThumbnailSource& source = SourceOf(wrapper);
    // The side of 103 agrees with two cells at 51 each plus 1, the size the palette asks for with
    // the same 2 by 2 grid.
    ZVImageGrid grid({{0, 0}, {103, 103}});
    grid.setDataSource(&source);
    grid.setDelegate(&source);
    int cancelled = 0;
    // The callback stands for closing the menu; it has to run once when a cell is chosen.
    grid.setInMenu(true, [&] { ++cancelled; });
    grid.reloadData();
    ASSERT_EQ(grid.cellSubLayers().size(), 4u);
    // In a menu the release chooses, while the palette reacts to the press. The y coordinate grows
    // upwards, so 25 lies in the lower row, and the index is 1 * 2 + 1 = 3.
    grid.mouseUp({75, 25});  // row 1, column 1
    EXPECT_EQ(document->GetMainPageIndex(), 3);
    ASSERT_EQ(frontEnd->tools.size(), 1u);
    EXPECT_EQ(frontEnd->tools[0].tool, 9);
    EXPECT_EQ(GetSelectedTemplateDocument(), document);
    EXPECT_EQ(GetSelectedTemplateIndex(), 3);
    EXPECT_EQ(cancelled, 1);
    // Clears the choice so that no later test starts with this document selected.
    SetSelectedTemplate(nullptr, -1);
}

TEST_F(TemplateThumbnailsTest, PaletteClicksChooseTheTemplateAndTheGridFollowsTheChoice)
{
    auto* one = new tplmgr::OpenTemplate(2, 2);
    auto* two = new tplmgr::OpenTemplate(1, 2);
    const auto first = TemplateDocumentWrapper::SCreate(one, nullptr);
    const auto second = TemplateDocumentWrapper::SCreate(two, nullptr);
    GridToolBar* palette = first->CreatePalletteIfNeeded();
    GridToolBar* other = second->CreatePalletteIfNeeded();
    const compat::Rect size = palette->PreferredSize();
    EXPECT_EQ(size.right, 103);
    EXPECT_EQ(size.bottom, 103);

    palette->GetGrid().setFrame({{0, 0}, {103, 103}});
    palette->GetGrid().reloadData();
    // Low y again means the lower row: row 1, column 0 is index 1 * 2 + 0 = 2.
    palette->GetGrid().mouseDown({25, 25}, 1);  // row 1, column 0
    EXPECT_EQ(GetSelectedTemplateDocument(), one);
    EXPECT_EQ(GetSelectedTemplateIndex(), 2);
    ASSERT_EQ(frontEnd->tools.size(), 1u);

    other->GetGrid().reloadData();
    // Gives the second palette a selection that no longer matches the program's choice. Accept has
    // to remove it, and returns true because the grid changed.
    other->GetGrid().setSelectionIndexes({1});
    EXPECT_TRUE(other->Accept(nullptr, 2));  // not the chosen document: no selection
    EXPECT_TRUE(other->GetGrid().selectionIndexes().empty());
    EXPECT_FALSE(palette->Accept(nullptr, 2));  // already showing the choice
    // The choice is changed behind the palette's back; the next Accept moves the highlight from
    // cell 2 to cell 0.
    SetSelectedTemplate(one, 0);
    EXPECT_TRUE(palette->Accept(nullptr, 2));
    EXPECT_EQ(palette->GetGrid().selectionIndexes(), (std::vector<unsigned long>{0}));

    // A subtool of -1 chooses nothing, so the count of tool changes stays at one.
    palette->SetCurrentSubtool(-1, true);
    EXPECT_EQ(frontEnd->tools.size(), 1u);
    // Subtools count from one and templates from zero: subtool 2 is template index 1.
    second->CreatePalletteIfNeeded()->SetCurrentSubtool(2, true);
    EXPECT_EQ(GetSelectedTemplateDocument(), two);
    EXPECT_EQ(GetSelectedTemplateIndex(), 1);
    SetSelectedTemplate(nullptr, -1);
}

TEST_F(TemplateThumbnailsTest, TheStoredGridSizesTemplatesBeforeTheyAreOpened)
{
    const std::shared_ptr<FileReference> rings = Touch(Templates() / "Rings.zwp");
    const std::shared_ptr<FileReference> bare = Touch(Templates() / "Bare.zwp");
    {
        // A picture whose frame is 0, 0, 101, 151 and cells of 50 by 50.
        CwFile file(rings);
        // Set before the resource fork is opened, because the resources below are added to the
        // open file.
        file.SetForWriting(true);
        ASSERT_EQ(file.OpenRsrc(), 0);
        compat::Handle picture = compat::NewHandle(10);
        const unsigned char header[10] = {0, 10, 0, 0, 0, 0, 0, 101, 0, 151};
        std::copy(header, header + 10, reinterpret_cast<unsigned char*>(*picture));
        // From here on the handle belongs to the open resource file, so the test does not dispose
        // of it.
        compat::AddResource(picture, compat::FourCC("PICT"), 200, "");
        compat::Handle cells = compat::NewHandle(4);
        const unsigned char size[4] = {0, 50, 0, 50};
        std::copy(size, size + 4, reinterpret_cast<unsigned char*>(*cells));
        compat::AddResource(cells, compat::FourCC("ZVTT"), 0, "");
        // The file has to be closed before the manager is created below, so that the added
        // resources are written by the time the grid is read.
        ASSERT_EQ(file.CloseRsrc(), 0);
    }
    TemplateManager::SCreateCurrentTemplateManagerIfNeeded();
    // The list is in name order, not in the order the files were made: index 0 is Bare and index 1
    // is Rings.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bare", "Rings"}));
    const auto& templates = TemplateManager::SGetCurrentTemplateManager()->GetTemplates();
    EXPECT_EQ(templates[1]->GetRowsTall(), 2);
    EXPECT_EQ(templates[1]->GetColumnsWide(), 3);
    EXPECT_TRUE(opens.empty());
    EXPECT_EQ(templates[0]->GetRowsTall(), 2);  // no stored grid: the document opens
    EXPECT_EQ(opens["Bare.zwp"], 1);
}

}  // namespace

namespace {

class TemplatePopupMenuTest : public tplmgr::ManagerTest {
protected:
    // Flattens a menu to text, with "-" for a separator, so that order and grouping can be
    // compared in one step.
    static std::vector<std::string> Titles(const TemplateMenu& menu)
    {
        std::vector<std::string> titles;
        for (const TemplateMenuEntry& entry : menu.entries)
            titles.push_back(entry.kind == TemplateMenuEntry::kSeparator ? "-" : entry.title);
        return titles;
    }
};

TEST_F(TemplatePopupMenuTest, StoredTemplatesComeFirstThenUnsavedOnesThenNewTemplates)
{
    // An unknown toolbar gives no menu, whereas the templates toolbar has one even with no
    // templates: the last entry alone, without separators.
    EXPECT_FALSE(GetSubtoolMenu("OtherToolBarID"));
    std::optional<TemplateMenu> menu = GetSubtoolMenu("TemplatesToolBarID");
    ASSERT_TRUE(menu);
    EXPECT_EQ(Titles(*menu), (std::vector<std::string>{"New Templates..."}));
    EXPECT_EQ(menu->entries.back().command, 29u);

    Touch(Templates() / "Rings.zwp");
    Touch(Templates() / "Chains.zwp");
    // Drops a manager made for the first menu, so that the next one reads the folder with both
    // files in it.
    TemplateManager::SClearCurrentTemplateManager();
    auto* unsaved = new tplmgr::OpenTemplate(1, 2);
    unsaved->SetName("Scratch");
    TemplateManager::SCreateCurrentTemplateManagerIfNeeded()->AddTemplateWrapper(
        TemplateDocumentWrapper::SCreate(unsaved, nullptr));
    menu = TemplateToolbarMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(Titles(*menu), (std::vector<std::string>{"Chains", "Rings", "-", "Scratch", "-", "New Templates..."}));
    EXPECT_FALSE(shell->mruDisabled);
    EXPECT_TRUE(opens.empty());  // grids of unknown size wait until they are shown
    EXPECT_FALSE(menu->entries[0].view->IsLaidOut());
}

TEST_F(TemplatePopupMenuTest, TheGridSitsUnderItsTitleBarAndTearsOffUnderTheMouse)
{
    const std::shared_ptr<FileReference> rings = Touch(Templates() / "Rings.zwp");
    // The size has to be known before the menu is built; that is what lets the view be laid out at
    // once.
    TemplateManager::SCreateCurrentTemplateManagerIfNeeded()->GetTemplates().front()->SetRowsAndColumns(2, 3);
    std::optional<TemplateMenu> menu = TemplateToolbarMenu();
    ASSERT_TRUE(menu);
    DelayedLoadingTemplateView& view = *menu->entries.front().view;
    ASSERT_TRUE(view.IsLaidOut());
    // Three columns take 3 * 51 + 1 = 154 and two rows 2 * 51 + 1 = 103. The title bar adds 15 and
    // starts at y = 103, above the grid, since y grows upwards.
    EXPECT_EQ(view.Frame().size.width, 154);
    EXPECT_EQ(view.Frame().size.height, 103 + 15);
    EXPECT_EQ(view.HeaderFrame().origin.y, 103);
    EXPECT_EQ(view.Title(), "Rings");

    int cancelled = 0;
    view.SetCancelTracking([&] { ++cancelled; });
    MacTemplateDocumentWrapper::SetMouseLocation([] { return ToolbarLayout::LayoutPoint{400, 300}; });
    view.TearOff({30, 10});  // 30 from the left, 5 below the header's top
    // Puts back the normal mouse location, which is static and would otherwise reach later tests.
    MacTemplateDocumentWrapper::SetMouseLocation({});
    EXPECT_EQ(cancelled, 1);
    const auto& wrapper = TemplateManager::SGetCurrentTemplateManager()->GetTemplates().front();
    ASSERT_TRUE(wrapper->IsPalletteShowing());
    // The palette opens with the grabbed spot under the mouse: 400 - 30 = 370 across and 300 - 5 =
    // 295 down.
    EXPECT_EQ(wrapper->GetPallette()->GetLocation(), (ToolbarLayout::LayoutPoint{370, 295}));
    EXPECT_EQ(TemplateToolbarMenu()->entries.front().state, 1);
}

TEST_F(TemplatePopupMenuTest, TheButtonsPopupHoldsEachGridInASubmenuOfItsEntry)
{
    EXPECT_FALSE(PopUpSubtoolMenu("OtherToolBarID", 100, 50));
    Touch(Templates() / "Rings.zwp");
    TemplateManager::SCreateCurrentTemplateManagerIfNeeded()->GetTemplates().front()->SetRowsAndColumns(2, 3);
    compat::Headless& headless = compat::GetHeadless();
    // The answer is queued first because the popup call returns only after a choice. Separators
    // count as items, so 3 is "New Templates...".
    headless.PushMenuChoice(3);
    EXPECT_EQ(PopUpSubtoolMenu("TemplatesToolBarID", 100, 50), kNewTemplateDocumentCommand);
    ASSERT_FALSE(headless.ShownMenus().empty());
    const compat::Headless::ShownMenu& shown = headless.ShownMenus().back();
    EXPECT_EQ(shown.items, (std::vector<std::string>{"Rings", "-", "New Templates..."}));
    // A Point holds the vertical coordinate first, so x = 100, y = 50 comes back as 50, 100.
    EXPECT_EQ(shown.where, (compat::Point{50, 100}));

    // The entry itself is never chosen; its submenu's one item is the drawn grid.
    headless.PushMenuChoice(1);
    EXPECT_EQ(PopUpSubtoolMenu("TemplatesToolBarID", 100, 50), 0u);
    const std::optional<TemplateMenu> model = TemplateToolbarMenu();
    ASSERT_TRUE(model);
    compat::MenuRef menu = MakeNativeTemplateMenu(*model);
    compat::MenuRef submenu = compat::GetMenuItemHierarchicalMenu(menu, 1);
    ASSERT_NE(submenu, nullptr);
    ASSERT_EQ(compat::CountMenuItems(submenu), 1);
    const std::shared_ptr<compat::MenuItemView> grid = compat::GetMenuItemView(submenu, 1);
    ASSERT_TRUE(grid);
    const compat::SurfacePtr picture = compat::RenderMenuItemView(*grid);
    EXPECT_EQ(cairo_image_surface_get_width(picture.get()), 154);
    EXPECT_EQ(cairo_image_surface_get_height(picture.get()), 103 + 15);
    // The menu was built directly by the test, which therefore has to release it; the popup call
    // gives no menu to its caller.
    compat::ReleaseMenu(menu);
}

TEST_F(TemplatePopupMenuTest, APressOnTheGridsTitleBarInThePopupTearsThePaletteOff)
{
    Touch(Templates() / "Rings.zwp");
    const auto& wrapper = TemplateManager::SCreateCurrentTemplateManagerIfNeeded()->GetTemplates().front();
    wrapper->SetRowsAndColumns(2, 3);
    MacTemplateDocumentWrapper::SetMouseLocation([] { return ToolbarLayout::LayoutPoint{400, 300}; });
    // Item 1's submenu, 30 from the left and 5 below the title bar's top.
    compat::GetHeadless().PushMenuViewClick(1, 1, {{30, 5}});
    // The queued click counts y down from the top, so 5 is the same spot as y = 10 in the direct
    // TearOff call, and the palette lands in the same place. Tearing off cancels the menu, so no
    // command comes back.
    EXPECT_EQ(PopUpSubtoolMenu("TemplatesToolBarID", 100, 50), 0u);
    MacTemplateDocumentWrapper::SetMouseLocation({});
    EXPECT_TRUE(compat::GetHeadless().ShownMenus().back().cancelled);
    ASSERT_TRUE(wrapper->IsPalletteShowing());
    EXPECT_EQ(wrapper->GetPallette()->GetLocation(), (ToolbarLayout::LayoutPoint{370, 295}));
}

}  // namespace
