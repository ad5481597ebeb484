/*
 * Gives the palette tests doubles that answer from public maps and fields and record what they are
 * asked, so a test sets up its data first, drives a palette, then reads the result from the same
 * object. PaletteTest puts the GUI and context-menu doubles into the service slots that palettes
 * look in. The model double takes its size from two fixed rectangles and its place from the base
 * class's location. Tests reach both doubles through shared pointers held by the fixture.
 */
#pragma once
// What the palette tests share: a tool bar model double, a GUI model double, scripted screens and
// a preference sandbox.

#include "CwToolBar.h"
#include "DialogTestKit.h"
#include "PlatformTestSupport.h"
#include "ZvContextMenuService.h"
#include "ZvGuiModelService.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace palettetest {

// A tool bar model with fixed sizes per orientation.
class TestToolbarModel : public ToolbarContext::NativeWindowModel {
public:
    // The id and the orientation are members of the base class, which this class's initializer
    // list cannot name, so the body sets them. The model starts in its default orientation.
    TestToolbarModel(compat::Rect horizontal, compat::Rect vertical, ToolbarLayout::Orientation defaultOrientation,
                     std::string id = {})
        : m_horizontal(horizontal)
        , m_vertical(vertical)
        , m_default(defaultOrientation)
    {
        m_uniqueID = std::move(id);
        m_orientation = defaultOrientation;
    }
    compat::Rect CalculateRect(ToolbarLayout::Orientation orientation) const override
    {
        return orientation == ToolbarLayout::kHorizontal ? m_horizontal : m_vertical;
    }
    ToolbarLayout::Orientation GetDefaultOrientation() const override { return m_default; }
    void Show(bool show) override { showing = show; }
    bool IsShowing() const override { return showing; }
    void BringToFront() override { ++raised; }
    // The location is the top left corner, and the size follows the current orientation. A
    // WideModel lying horizontally at h 100, v 50 gives top 50, left 100, bottom 90, right 400.
    // The sums are ints and are cut back to the 16 bits of a Rect.
    compat::Rect GetScreenRect() const override
    {
        const compat::Rect size = CalculateRect(GetOrientation());
        return compat::Rect{static_cast<std::int16_t>(m_location.v), static_cast<std::int16_t>(m_location.h),
                            static_cast<std::int16_t>(m_location.v + size.Height()),
                            static_cast<std::int16_t>(m_location.h + size.Width())};
    }
    // A clone takes the two sizes, the default orientation, the id and the dockable flag. It
    // starts hidden, with its counters at 0, no selected tool and the default orientation,
    // whatever the state of this model.
    std::shared_ptr<NativeWindowModel> Clone() const override
    {
        auto copy = std::make_shared<TestToolbarModel>(m_horizontal, m_vertical, m_default, m_uniqueID);
        copy->SetDockable(IsDockable());
        return copy;
    }
    std::string FindSelectedToolCommandID() const override { return selectedTool; }
    // Walks nothing: it counts the visit and keeps only the latest depth.
    bool Accept(EnableVisitor&, int depth) override
    {
        ++accepts;
        lastDepth = depth;
        return true;
    }

    bool showing = false;
    int raised = 0;
    int accepts = 0;
    int lastDepth = 0;
    std::string selectedTool;

private:
    compat::Rect m_horizontal;
    compat::Rect m_vertical;
    ToolbarLayout::Orientation m_default;
};

class TestGui : public ZvGuiModelService {
public:
    // An empty id gives null even if the map has an entry for it. Otherwise the caller shares the
    // map's own model, so a test sees changes made through either pointer.
    std::shared_ptr<ToolbarContext::NativeWindowModel> SGetToolbarByID(const std::string& id) override
    {
        const auto found = toolbars.find(id);
        return id.empty() || found == toolbars.end() ? nullptr : found->second;
    }
    // An unknown name gives 0, so a test should not register 0 as a real command.
    std::uint32_t SGetCommandFromXMLEnumeration(const std::string& name) override
    {
        const auto found = commands.find(name);
        return found == commands.end() ? 0 : found->second;
    }
    void SSetCurrentToolForSource(std::uint32_t command) override { currentTool = command; }
    // The two misses differ: a command without aux data gives no value, while a known command
    // without this key gives an empty string.
    std::optional<std::string> SGetAuxDataProperty(std::uint32_t command, const std::string& key) override
    {
        const auto found = auxData.find(command);
        if (found == auxData.end())
            return std::nullopt;
        const auto property = found->second.properties.find(key);
        return property == found->second.properties.end() ? std::string() : property->second;
    }
    // Replaces the whole entry, so properties from an earlier call for the same command are gone.
    void SSetAuxDataForCommand(std::uint32_t command, const std::string& title,
                               const std::map<std::string, std::string>& properties) override
    {
        auxData[command] = {title, properties};
    }
    std::optional<std::string> SGetLocalizedText(const std::string& key) override
    {
        const auto found = texts.find(key);
        return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

    struct Aux {
        std::string title;
        std::map<std::string, std::string> properties;
    };
    std::map<std::string, std::shared_ptr<ToolbarContext::NativeWindowModel>> toolbars;
    std::map<std::string, std::uint32_t> commands;
    std::map<std::uint32_t, Aux> auxData;
    std::map<std::string, std::string> texts;
    std::uint32_t currentTool = 0;
};

class TestContextMenus : public ZvContextMenuService {
public:
    // Shows no menu: it records the call and returns the answer the test has set, 0 by default.
    std::int16_t ContextMenu(Document* document, std::int16_t x, std::int16_t y, void*, void*) override
    {
        calls.push_back({document, compat::Point{x, y}});
        return answer;
    }
    struct Call {
        Document* document;
        compat::Point where;
    };
    std::vector<Call> calls;
    std::int16_t answer = 0;
};

// Takes ints, so tests can pass plain expressions; the casts are needed because braces refuse to
// narrow an int to 16 bits.
inline compat::Rect R(int top, int left, int bottom, int right)
{
    return compat::Rect{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                        static_cast<std::int16_t>(bottom), static_cast<std::int16_t>(right)};
}

// The overloads bring the different rectangle types to one order, top, left, bottom, right, so
// that one EXPECT_EQ compares them and prints the numbers on a mismatch.
inline std::vector<long> Sides(const qk::RectTemplate<short>& r) { return {r.top, r.left, r.bottom, r.right}; }
inline std::vector<long> Sides(const qk::RectTemplate<long>& r) { return {r.top, r.left, r.bottom, r.right}; }
inline std::vector<long> Sides(const compat::Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

// One 1000 by 800 screen, the preferences in a scratch sandbox, and the GUI and context-menu
// doubles.
class PaletteTest : public dialogtest::DialogTest {
protected:
    PaletteTest() { headless.SetScreens({compat::Screen{R(0, 0, 800, 1000), R(0, 0, 800, 1000)}}); }

    platformtest::Sandbox sandbox{"palettes"};
    std::shared_ptr<TestGui> gui = std::make_shared<TestGui>();
    std::shared_ptr<TestContextMenus> contextMenus = std::make_shared<TestContextMenus>();

private:
    // These must stay below gui and contextMenus: members are built in the order of declaration,
    // and these initializers read both pointers. On the way out they go first, while the doubles
    // still exist.
    porttest::Scoped<ZvGuiModelService> m_gui{ZvServices::GuiModel(), gui};
    porttest::Scoped<ZvContextMenuService> m_menus{ZvServices::ContextMenus(), contextMenus};
};

// A horizontal model of 300 by 40 (vertical 40 by 300).
inline std::shared_ptr<TestToolbarModel> WideModel(std::string id = {})
{
    return std::make_shared<TestToolbarModel>(R(0, 0, 40, 300), R(0, 0, 300, 40), ToolbarLayout::kHorizontal,
                                              std::move(id));
}

}  // namespace palettetest
