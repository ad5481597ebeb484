/*
 * Loads the GUI folder from the source data into a context and checks the context menus that come
 * out of it. The fixture makes that context the current one, and the static menu lookups depend on
 * this, so it has to be in place before a test asks for a menu. One test walks each listed usage's
 * menu tree and looks its command names up in the registry. The other two follow a click through:
 * one picks a submenu row and runs the resulting command, the other takes a filled menu from the
 * provider and then ends the click.
 */
#include "ContextTestKit.h"

#include "FileReference.h"
#include "GuiContext.h"
#include "GuiMenus.h"
#include "VersionInfo.h"
#include "compatHeadless.h"
#include "compatMenus.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

namespace {

using namespace contextkit;
using namespace ToolbarContext;
namespace fs = std::filesystem;

std::shared_ptr<FileReference> Ref(const fs::path& path)
{
    std::u16string wide;
    // The step through unsigned char keeps a byte above 127 from being sign-extended where char is
    // signed: 0xE9 becomes 0x00E9, not 0xFFE9.
    for (const char c : path.string())
        wide += static_cast<char16_t>(static_cast<unsigned char>(c));
    return FileReference::SCreate(wide);
}

class ShippedContextMenus : public ::testing::Test {
protected:
    ShippedContextMenus()
    {
        Context::SSetCurrentContext(nullptr);
        context = Context::SCreate(30);
        Context::SSetCurrentContext(context);
        context->RegisterSource({0, kDataSourceStringArray, "genericQueries", {}});
        context->RegisterSource({0, kDataSourceStringArray, "suggestedSpellings", {}});
        const fs::path gui = fs::path(TOLVARINE_SOURCE_DATA) / "SpecialPurpose" / "GUI";
        // The language matters to the tests: the bond menu's first row is compared with the
        // English text "Single".
        context->LoadGUIFolder(Ref(gui), u"en", VersionInfo::SCreate()->GetUIConfigFolderName(), kDefaultThemeID);
    }
    // The current context is reset here because a destructor's body runs before the members,
    // context among them, are destroyed.
    ~ShippedContextMenus() override { Context::SSetCurrentContext(nullptr); }

    Fixture f;
    std::shared_ptr<Context> context;
};

// Every command a menu or its submenus name, depth first.
void ForEachCommand(const std::shared_ptr<XMLMenu>& menu, const std::function<void(const std::string&)>& visit,
                    int depth = 0)
{
    // Depths 0 to 4 pass, so a submenu that leads back to itself ends in a failure instead of
    // endless recursion. A failed ASSERT leaves just this call; the callers carry on with their
    // next items.
    ASSERT_LT(depth, 5);
    for (const auto& item : menu->GetItems()) {
        // An item with a submenu is followed and its own command name, if it has one, is not
        // visited. An item with neither is passed over.
        if (!item->GetSubmenuID().empty()) {
            const std::shared_ptr<XMLMenu> submenu = Context::SGetMenuForID(item->GetSubmenuID());
            ASSERT_NE(submenu, nullptr) << item->GetSubmenuID();
            ForEachCommand(submenu, visit, depth + 1);
        } else if (!item->GetCommandName().empty()) {
            visit(item->GetCommandName());
        }
    }
}

TEST_F(ShippedContextMenus, EveryUsageHasAMenuOfRegisteredCommands)
{
    for (const char* usage : {"moleculeClick",
                              "mixedSelectionClick",
                              "splineClick",
                              "arrowClick",
                              "bracketClick",
                              "tableClick",
                              "stoichiometryGridClick",
                              "plasmidMapClick",
                              "bondClick",
                              "biopolymerClick",
                              "atomLabelClick",
                              "atomClick",
                              "textClick",
                              "editingTextClick",
                              "drawObjectClick",
                              "documentClick",
                              "objectClick",
                              "TLC_Click",
                              "TLCSpot_Click",
                              "GEP_Click",
                              "GEPBand_Click"}) {
        SCOPED_TRACE(usage);
        const std::shared_ptr<XMLMenu> menu = XMLMenu::SGetMenuForUsage(usage);
        // A missing menu ends the whole test, as the walk below would dereference null; an
        // unregistered command is merely recorded, so one run lists them all.
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->GetItems().empty());
        ForEachCommand(menu, [](const std::string& name) {
            // The edit commands of the shell and the gel range window register at start-up, not here.
            static const std::set<std::string> kShell = {"cut",   "copy",      "paste",
                                                         "clear", "selectAll", "setGEPPlateRange"};
            if (kShell.count(name) == 0) {
                EXPECT_NE(GetCommandForName(name), 0u) << name;
            }
        });
    }
}

TEST_F(ShippedContextMenus, AChoiceInASubmenuOfTheBondMenuRunsOnTheClickedBond)
{
    auto* a = testbed::Make<testbed::TestAtom>(f.page);
    auto* b = testbed::Make<testbed::TestAtom>(f.page);
    testbed::TestBond* bond = testbed::Connect(f.page, *a, *b);
    bond->StoreTypeAndOrder(1, 1);
    bond->SetLassoed(true);
    compat::Headless& headless = compat::UseHeadlessBackend();
    // The choice is queued before the menu pops up, since the headless run has no user to pick a
    // row. Rows count from 1.
    headless.PushSubmenuChoice(1, 2);  // Single, then Dashed
    EnableVisitor visitor(&f.document, &f.page, bond);
    const CommandNumber chosen = PopUpUsageMenu(visitor, "bondClick", {10, 10, 0});
    EXPECT_EQ(chosen, 577u);
    ASSERT_FALSE(headless.ShownMenus().empty());
    EXPECT_EQ(headless.ShownMenus().back().items.front(), "Single");
    // Popping up the menu yields a command number; running it is a separate step. The bond started
    // as type 1, so type 2 shows that the command reached it.
    RunCommand(f.page, chosen);
    EXPECT_EQ(bond->GetType(), 2);
}

// The layer-backed view's road: the context menu comes back filled, not shown, and the click
// stays pending until the view ends it.
TEST_F(ShippedContextMenus, TheLayerViewsMenuIsFilledWithTheUsagesItemsAndLeftPending)
{
    auto* atom = testbed::Make<testbed::TestAtom>(f.page);
    // The box surrounds (0, 0), the point clicked below.
    atom->bounds = {-5, -5, 5, 5};
    atom->nearInBounds = true;
    compat::Headless& headless = compat::UseHeadlessBackend();
    // Compared as a difference, so menus already recorded by the backend do not matter.
    const std::size_t shownBefore = headless.ShownMenus().size();
    const std::shared_ptr<ZvContextMenuService> provider = MakeContextMenuProvider();
    compat::MenuRef menu = provider->ContextMenuToShow(f.document, 0, 0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(headless.ShownMenus().size(), shownBefore) << "the view's host shows it";
    EXPECT_GE(compat::CountMenuItems(menu), 5);
    EXPECT_EQ(GetContextMenuPage(), &f.page);
    EXPECT_TRUE(atom->GetSelectedSet().IsAll()) << "the clicked atom is the selection meanwhile";
    // Ends the pending click, so the checks on the page and the selection have to come before it.
    provider->HandleCompletedContextMenu(f.document);
    compat::ReleaseMenu(menu);
}

}  // namespace
