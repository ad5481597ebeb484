// The palette collection on the headless backend: what it holds, what it writes under a position
// name, and the order in which it shows what was saved.

#include "PaletteTestKit.h"
#include "PortTestKit.h"

#include "CurrentTool.h"
#include "GuiContext.h"
#include "PreferenceStore.h"
#include "ToolBarCollection.h"
#include "ZvPreferenceService.h"
#include "ZvShellService.h"
#include "ZvTemplateService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using palettetest::R;

// A model that notes the order in which models are shown.
class LoggedModel : public palettetest::TestToolbarModel {
public:
    LoggedModel(std::string id, std::vector<std::string>& log)
        : TestToolbarModel(R(0, 0, 40, 300), R(0, 0, 300, 40), ToolbarLayout::kHorizontal, id)
        , m_log(log)
    {
        SetPreferenceKey(std::move(id));
    }
    void Show(bool show) override
    {
        if (show && !showing)
            m_log.push_back(GetUniqueID());
        TestToolbarModel::Show(show);
    }

private:
    std::vector<std::string>& m_log;
};

class Preferences : public ZvPreferenceService {
public:
    int GetPrefInteger(const char* key) override { return std::string(key) == "openTool" ? openTool : 0; }
    int openTool = 1;
};

class Templates : public ZvTemplateService {
public:
    void CreateTemplateManager() override { ++created; }
    void ShutDownTemplateManager() override { ++shutDown; }
    int created = 0;
    int shutDown = 0;
};

// The GUI double, also noting that the GUI was asked to refresh.
class Gui : public palettetest::TestGui {
public:
    void App_InvalGUI() override { ++invalidated; }
    int invalidated = 0;
};

class Shell : public ZvShellService {
public:
    void App_InvalMenus() override { }
};

class ToolBarCollectionTest : public palettetest::PaletteTest {
protected:
    ToolBarCollectionTest()
    {
        ToolbarContext::Context::SSetCurrentContext(nullptr);
        context = ToolbarContext::Context::SCreate(30);
        ToolbarContext::Context::SSetCurrentContext(context);
    }
    ~ToolBarCollectionTest() override
    {
        GetToolBarCollections().DeleteAll();
        ToolbarContext::Context::SSetCurrentContext(nullptr);
    }

    std::shared_ptr<LoggedModel> Model(const std::string& id)
    {
        auto model = std::make_shared<LoggedModel>(id, shown);
        ToolbarContext::Context::SAddToolbar(model);
        return model;
    }
    static std::string Section(const std::string& id, const std::string& name)
    {
        return CwToolBar::SGetPreferenceSection(id, name, true, "");
    }
    static void Save(const std::string& id, const std::string& name, bool visible, int h, int v)
    {
        const std::string section = Section(id, name);
        WritePref("Palette Visible", visible ? 1 : 0, section.c_str());
        WritePref("Palette Docked", 0, section.c_str());
        WritePref("Palette Horizontal Pos", h, section.c_str());
        WritePref("Palette Vertical Pos", v, section.c_str());
    }
    static std::int32_t Visible(const std::string& id, const std::string& name)
    {
        return ReadPrefLong("Palette Visible", -1, Section(id, name).c_str());
    }

    std::vector<std::string> shown;
    std::shared_ptr<ToolbarContext::Context> context;
    std::shared_ptr<Preferences> preferences = std::make_shared<Preferences>();
    std::shared_ptr<Templates> templates = std::make_shared<Templates>();
    std::shared_ptr<Gui> refreshingGui = std::make_shared<Gui>();

private:
    porttest::Scoped<ZvShellService> m_shell{ZvServices::Shell(), std::make_shared<Shell>()};
    porttest::Scoped<ZvGuiModelService> m_gui{ZvServices::GuiModel(), refreshingGui};
    porttest::Scoped<ZvPreferenceService> m_preferences{ZvServices::Preferences(), preferences};
    porttest::Scoped<ZvTemplateService> m_templates{ZvServices::Templates(), templates};
};

// Every toolbar of the context joins hidden and floating; a palette destroyed leaves the
// collection, and destroying the collection destroys (and so hides) the palettes still in it.
TEST_F(ToolBarCollectionTest, HoldsTheContextsToolbarsUntilTheyOrItGo)
{
    const auto a = Model("A");
    const auto b = Model("B");
    auto collection = std::make_unique<ToolBarCollection>(nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(collection->CountToolBars(), 2u);
    for (ZvToolBar* palette : collection->GetToolBars()) {
        const ToolBarState* added = collection->GetAddedState(palette);
        ASSERT_NE(added, nullptr);
        EXPECT_FALSE(added->visible);
        EXPECT_TRUE(added->floating);
        EXPECT_EQ(palette->GetCollection(), collection.get());
    }
    ZvToolBar* first = collection->GetToolBarByID("A", nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(collection->GetToolBarByID("A", first), nullptr);
    // Adding again replaces the state.
    collection->Add(first, true, false);
    EXPECT_TRUE(collection->GetAddedState(first)->visible);
    delete first;
    EXPECT_EQ(collection->CountToolBars(), 1u);
    EXPECT_EQ(collection->GetToolBarByID("A", nullptr), nullptr);

    collection->GetToolBarByID("B", nullptr)->Show(true);
    EXPECT_TRUE(b->showing);
    collection.reset();
    EXPECT_FALSE(b->showing);
}

// Before any restoring the collection writes the states its palettes were added with, not their
// live state; afterwards the live state.
TEST_F(ToolBarCollectionTest, SavingBeforeRestoringWritesTheAddedState)
{
    const auto a = Model("A");
    ToolBarCollection collection(nullptr, nullptr, nullptr, nullptr);
    collection.GetToolBarByID("A", nullptr)->Show(true);
    collection.SaveCurrentPosition("Application", false);
    EXPECT_EQ(Visible("A", "Application"), 0);
    EXPECT_EQ(ReadPrefLong("Palette Docked", -1, Section("A", "Application").c_str()), 0);

    collection.MoveToSavedPosition("Application");
    EXPECT_TRUE(collection.PositionsRestored());
    collection.GetToolBarByID("A", nullptr)->Show(true);
    collection.SaveCurrentPosition("Application", false);
    EXPECT_EQ(Visible("A", "Application"), 1);
}

// Saved palettes come up left to right, then top to bottom, then by identifier; those saved as
// hidden stay hidden, and a palette goes to its saved place.
TEST_F(ToolBarCollectionTest, ShowsSavedPalettesInTheirOrder)
{
    struct Saved {
        const char* id;
        bool visible;
        int h;
        int v;
    };
    const std::vector<Saved> saved = {
        {"D", true, 50, 300}, {"C", true, 50, 100}, {"B", true, 10, 500}, {"A", true, 50, 100}, {"E", false, 0, 0},
    };
    std::vector<std::shared_ptr<LoggedModel>> models;
    for (const Saved& s : saved) {
        models.push_back(Model(s.id));
        Save(s.id, "Application", s.visible, s.h, s.v);
    }
    ToolBarCollection collection(nullptr, nullptr, nullptr, nullptr);
    collection.MoveToSavedPosition("Application");
    EXPECT_EQ(shown, (std::vector<std::string>{"B", "A", "C", "D"}));
    EXPECT_FALSE(models.back()->showing);
    EXPECT_EQ(models[0]->GetLocation(), (ToolbarLayout::LayoutPoint{50, 300}));

    // No palettes: only the positions count as restored.
    GetToolBarCollections().DeleteAll();
    ToolbarContext::Context::SSetCurrentContext(ToolbarContext::Context::SCreate(30));
    ToolBarCollection empty(nullptr, nullptr, nullptr, nullptr);
    empty.MoveToSavedPosition("Application");
    EXPECT_TRUE(empty.PositionsRestored());
    EXPECT_EQ(empty.CountToolBars(), 0u);
}

// The program's collection: showing initialises it once from "Application" and makes sure of the
// template manager; hiding with the temporary position keeps the live state under "temp" (not
// "Application") and really hides; showing with it brings back what was visible. Exit goes
// through the template manager and deletes the collection.
TEST_F(ToolBarCollectionTest, ShowingAndHidingTheProgramsPalettes)
{
    const auto a = Model("A");
    const auto b = Model("B");
    Save("A", "Application", true, 20, 20);
    Save("B", "Application", false, 40, 40);
    ToolBarCollection* collection = CreateAppToolBars();
    EXPECT_EQ(CreateAppToolBars(), collection);
    ShowAppToolBars(nullptr, true, true, false);
    EXPECT_TRUE(collection->IsInitialized());
    EXPECT_GE(templates->created, 1);
    EXPECT_TRUE(a->showing);
    EXPECT_FALSE(b->showing);

    ShowAppToolBars(nullptr, false, true, true);
    EXPECT_FALSE(a->showing);
    EXPECT_EQ(Visible("A", "temp"), 1);
    EXPECT_EQ(Visible("B", "temp"), 0);
    EXPECT_EQ(Visible("B", "Application"), 0);
    shown.clear();
    ShowAppToolBars(nullptr, true, true, true);
    EXPECT_EQ(shown, (std::vector<std::string>{"A"}));
    EXPECT_FALSE(b->showing);

    // A window without a collection falls back to the only one.
    ShowAppToolBars(reinterpret_cast<CwWindowRef>(0x10), false, false, false);
    EXPECT_FALSE(a->showing);

    DisposeAppToolBars();
    EXPECT_EQ(templates->shutDown, 1);
    EXPECT_TRUE(GetToolBarCollections().empty());
}

// "openTool" at 0 with an empty last tool makes the bond tool current; at 1 to 3 the last tool is
// not read at all.
TEST_F(ToolBarCollectionTest, TheLastToolIsChosenOnlyWithoutAnOpeningTool)
{
    WritePref("Last Selected Tool Command", std::string(), "General");
    SetCurrentToolAndSubType(kSelectionTool, 0);
    preferences->openTool = 2;
    {
        ToolBarCollection collection(nullptr, nullptr, nullptr, nullptr);
    }
    EXPECT_EQ(GetCurrentTool(), kSelectionTool);
    preferences->openTool = 0;
    {
        ToolBarCollection collection(nullptr, nullptr, nullptr, nullptr);
    }
    EXPECT_EQ(GetCurrentTool(), static_cast<ToolID>(3));
    EXPECT_EQ(GetCurrentToolSubType(), 1);
    EXPECT_GE(refreshingGui->invalidated, 1);
    ResetCurrentToolForTesting();
}

// A right click on a palette opens the palette's context menu and counts as handled.
TEST_F(ToolBarCollectionTest, ARightClickOpensThePalettesMenu)
{
    const auto a = Model("A");
    ToolBarCollection collection(nullptr, nullptr, nullptr, nullptr);
    ZvToolBar* palette = collection.GetToolBarByID("A", nullptr);
    EXPECT_TRUE(palette->HandleRightMouseClick({30, 40}));
    ASSERT_EQ(contextMenus->calls.size(), 1u);
    EXPECT_EQ(contextMenus->calls[0].document, nullptr);
    EXPECT_EQ(contextMenus->calls[0].where.x, 30);
    EXPECT_EQ(contextMenus->calls[0].where.y, 40);
}

}  // namespace
