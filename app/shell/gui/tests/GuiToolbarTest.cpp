/*
 * Loads toolbars from XML text and checks the models and button wrappers against exact results:
 * cell geometry, window settings, enabled states, sent commands and broadcasts. The fixture
 * registers the commands first. Load then parses a text, lets the models enter the shared context
 * and looks one up by id. Tests that need a live button put a RecordingWrapper around an item,
 * connect it to its data sources where broadcasts matter, and read back what it was told. Fired
 * commands land in the list that Sent() returns; it keeps growing within a test unless the test
 * clears it.
 */
#include "GuiButtonWrapper.h"

#include "CommandStash.h"
#include "EnableVisitor.h"
#include "FileReference.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiTestKit.h"
#include "GuiToolbars.h"
#include "GuiTools.h"

#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace ToolbarContext;
using namespace XMLToolbars;
using guikit::Root;
using guikit::Sent;
namespace fs = std::filesystem;

namespace {

// Ignores the visitor and refuses, which gives the enabling tests a command that is disabled in a
// known way.
EnableStatus Disabled(EnableVisitor*) { return kDisabled; }

// The numbers are distinct, so an entry in Sent() identifies the item it came from. They also stay
// clear of 7400, 8101, 8102 and the range from 9984, which single tests use.
constexpr CommandNumber kBond = 7301, kWedge = 7302, kEraser = 7303, kOff = 7304, kMenuCommand = 7305, kItemA = 7306,
                        kItemB = 7307;

// The command definitions that give toolbar items their numbers, with a tooltip for the eraser.
const char* const kCommandSet = R"(<CommandSet>
  <CommandDefinition><Command command="bond"/></CommandDefinition>
  <CommandDefinition><Command command="wedge"/></CommandDefinition>
  <CommandDefinition><Command command="eraser"/>
    <Tooltip>Erase</Tooltip><Tooltip longForm="true">Erase what you click</Tooltip></CommandDefinition>
  <CommandDefinition><Command command="off"/></CommandDefinition>
  <CommandDefinition><Command command="itemA"/></CommandDefinition>
  <CommandDefinition><Command command="itemB"/></CommandDefinition>
</CommandSet>)";

// Records what the native button would be told.
class RecordingWrapper : public XMLButtonWrapper {
public:
    using XMLButtonWrapper::XMLButtonWrapper;
    // The base class is not called, so a broadcast ends here as an (id, type) pair.
    void HandleDataSourceChange(std::uint32_t id, DataSourceType type) override { changes.emplace_back(id, type); }
    // Kept in order of arrival and without merging, so a second notification for the same source
    // is a second entry.
    std::vector<std::pair<std::uint32_t, DataSourceType>> changes;
};

// The headless screen (1280 x 1024) and registry commands for the names the toolbars use ("off"
// is never enabled).
class GuiToolbar : public guikit::ContextTest {
protected:
    // gtest builds a new fixture object for each test, so this runs every time. A name missing
    // here has no command number, which the grid test relies on for "notRegistered".
    GuiToolbar()
    {
        // The expected positions depend on this screen: a location too far down is pulled back
        // from its height of 1024.
        compat::UseHeadlessBackend();
        // "menuCommand" gets a number here although kCommandSet has no definition for it; the menu
        // test needs just the name.
        for (const auto& [number, name] :
             std::vector<std::pair<CommandNumber, std::string>>{{kBond, "bond"},
                                                                {kWedge, "wedge"},
                                                                {kEraser, "eraser"},
                                                                {kMenuCommand, "menuCommand"},
                                                                {kItemA, "itemA"},
                                                                {kItemB, "itemB"}})
            Register(number, name);
        Register(kOff, "off", Disabled);
        CommandSet::SLoadCommands(*Root(kCommandSet));
    }
    // Loads every toolbar of the text; the toolbar of that id.
    static std::shared_ptr<ToolbarModel> Load(const std::string& text, const std::string& id)
    {
        const std::shared_ptr<LiteXMLParser> parser = LiteXMLParser::SCreate(text);
        // The returned model is dropped because one ToolbarGroup can hold several toolbars; the
        // lookup below picks the wanted one from the context.
        for (int i = 0; i < parser->CountSubElements(); ++i)
            ToolbarModel::SCreateAToolbar(parser, parser->GetNthElement(i));
        // Null when the text did not parse or no toolbar has the id, so callers assert the result
        // before using it.
        return std::dynamic_pointer_cast<ToolbarModel>(Context::SGetToolbarByID(id));
    }
    static std::shared_ptr<XMLToolbarButton> ButtonAt(const ToolbarModel& toolbar, size_t index)
    {
        // at() throws for an index past the end, and the cast gives null for an item of another
        // type, so callers must pass the position of a button.
        return std::dynamic_pointer_cast<XMLToolbarButton>(toolbar.GetItems().at(index));
    }
};

// The size comes from the last cell covered by an item that can fire, not from rows="9": the wedge
// at row 2, column 5 makes the grid 2 by 5. The separator, the unregistered command and the button
// marked for Windows stay in the item list but do not stretch it.
TEST_F(GuiToolbar, TheGridIsSizedByItemsThatCanFireAndTransposedWhenVertical)
{
    const auto toolbar = Load(R"(<Toolbar uniqueID="main" rows="9">
        <Button row="1" column="1"><Command command="bond"/></Button>
        <Button row="2" column="5"><Command command="wedge"/></Button>
        <Button row="1" column="3" width="2"><Command command="eraser"/></Button>
        <Separator row="7" column="9"/>
        <Button row="8" column="8"><Command command="notRegistered"/></Button>
        <Button row="6" column="6" platformSpecific="Windows"><Command command="bond"/></Button>
      </Toolbar>)",
                              "main");
    ASSERT_TRUE(toolbar);
    ASSERT_EQ(toolbar->GetItems().size(), 6u);
    EXPECT_EQ(toolbar->GetRows(ToolbarLayout::kHorizontal), 2);
    EXPECT_EQ(toolbar->GetColumns(ToolbarLayout::kHorizontal), 5);
    EXPECT_EQ(toolbar->GetRows(ToolbarLayout::kVertical), 5);
    EXPECT_EQ(toolbar->GetColumns(ToolbarLayout::kVertical), 2);
    // Positions count from 1 in the XML and from 0 in the model. The vertical layout swaps
    // position and span together, so column 3 with width 2 becomes row index 2 with height 2.
    const auto& eraser = *toolbar->GetItems()[2];
    EXPECT_EQ(eraser.GetRow(ToolbarLayout::kVertical), 2);  // row 3, column 1 counted from 1
    EXPECT_EQ(eraser.GetColumn(ToolbarLayout::kVertical), 0);
    EXPECT_EQ(eraser.GetHeight(ToolbarLayout::kVertical), 2);
    EXPECT_EQ(eraser.GetWidth(ToolbarLayout::kVertical), 1);
    EXPECT_EQ(eraser.GetCommandID(), kEraser);
    EXPECT_EQ(eraser.GetParentToolbarID(), "main");

    // Cells of 26 + 1 pixels, 3 apart, 2 from the edge; an item spans its cells.
    EXPECT_EQ(toolbar->GetColumnWidthPixels(ToolbarLayout::kHorizontal), 27);
    const CellGrid grid = toolbar->GetCellGeometries(ToolbarLayout::kHorizontal);
    // One step is 27 + 3 = 30 pixels, so the third column starts at 2 + 2 * 30 = 62 and the second
    // row at 2 + 30 = 32.
    EXPECT_EQ(grid[1][2], (ToolbarCellGeometry{62, 32, 27, 27}));
    // The rectangle gives bottom before right. Its height is 2 + 2 * 30 - 3 + 2 = 61 and its width
    // 2 + 5 * 30 - 3 + 2 = 151: the gap after the last cell is dropped and the edge is added
    // again.
    EXPECT_EQ(toolbar->CalculateRect(ToolbarLayout::kHorizontal), (compat::Rect{0, 0, 61, 151}));
    EXPECT_EQ(toolbar->CalculateRect(ToolbarLayout::kVertical), (compat::Rect{0, 0, 151, 61}));
    // Two cells and the gap between them: 27 + 3 + 27 = 57.
    EXPECT_EQ(toolbar->GetItemLocation(grid, &eraser), (ToolbarCellGeometry{62, 2, 57, 27}));
    // This button asks for row 8 of a grid with two rows. It gets an empty geometry instead of an
    // index outside the grid, and so does a null item below.
    EXPECT_EQ(toolbar->GetItemLocation(grid, toolbar->GetItems()[4].get()), ToolbarCellGeometry{});
    EXPECT_EQ(toolbar->GetItemLocation(grid, nullptr), ToolbarCellGeometry{});
}

// A separator occupies no cell. It adds 3 pixels before the cells it stands at, and only in the
// rows or columns it spans. Columns here step by 11 + 3 = 14 pixels and rows by 27 + 3 = 30.
TEST_F(GuiToolbar, SeparatorsPushTheCellsAfterThemAndAreDrawnAsLines)
{
    const auto toolbar = Load(R"(<Toolbar uniqueID="t" columnWidth="4" rowHeightVertical="30">
        <Button row="2" column="3"><Command command="bond"/></Button>
        <Separator row="1" column="3" height="1"/>
        <Separator row="2" column="2" width="2" orientation="horizontal"/>
        <Separator row="1" column="1" height="1"/>
      </Toolbar>)",
                              "t");
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(toolbar->GetColumnWidthPixels(ToolbarLayout::kHorizontal), 11);  // 4 is stored as 10
    EXPECT_EQ(toolbar->GetRowHeightPixels(ToolbarLayout::kVertical), 31);
    const CellGrid grid = toolbar->GetCellGeometries(ToolbarLayout::kHorizontal);
    // The column separator moves columns 3 on in row 1 only; the row separator moves rows 2 on
    // in columns 2 and 3 only; the one at column 1 moves nothing.
    EXPECT_EQ(grid[0][1].x, 2 + 14);
    // The third column of row 1 starts at 2 + 28 + 3 = 33, while the same column in row 2 stays at
    // 30 because the separator is one row high.
    EXPECT_EQ(grid[0][2].x, 2 + 2 * 14 + 3);
    EXPECT_EQ(grid[1][2].x, 2 + 2 * 14);
    EXPECT_EQ(grid[1][0].y, 2 + 30);
    EXPECT_EQ(grid[1][1].y, 2 + 30 + 3);
    EXPECT_EQ(grid[1][2].y, 2 + 30 + 3);
    EXPECT_EQ(grid[0][0].x, 2);
    // The column separator stands in the 3 pixels left of the moved cell.
    const auto* column = toolbar->GetItems()[1].get();
    // The line is 2 pixels shorter than its cell at both ends: it starts at y 2 + 2 = 4 and is 27
    // - 4 = 23 long.
    EXPECT_EQ(toolbar->GetItemLocation(grid, column), (ToolbarCellGeometry{grid[0][2].x - 3, 4, 3, 23}));
    const auto* row = toolbar->GetItems()[2].get();
    // Two columns with their gap measure 11 + 3 + 11 = 25 pixels; less 2 at both ends that leaves
    // 21. The line starts at x 16 + 2 = 18 and y 35 - 3 = 32.
    EXPECT_EQ(toolbar->GetItemLocation(grid, row), (ToolbarCellGeometry{grid[1][1].x + 2, grid[1][1].y - 3, 21, 3}));
}

// Each row loads a toolbar with one button and its own attributes, then a last toolbar covers
// title, flags and button styles. Unknown words fall back to a default: no edge, horizontal
// orientation, push style.
TEST_F(GuiToolbar, WindowSettingsComeFromTheAttributes)
{
    struct Row {
        const char* attributes;
        ToolbarLayout::LayoutPoint location;
        ToolbarLayout::EdgeType edge;
        ToolbarLayout::Orientation orientation;
        bool startFloating;
    };
    // Without a location a toolbar stands at {27, 87}, and a single number serves for both
    // coordinates. In the third row -50 is raised to 27 and 5000 lowered to 1024 - 27 - 31 = 966,
    // where 31 is the height of a one-button bar, 2 + 27 + 2. A given location or the word
    // "floating" makes the bar start floating; an unknown docking name gives neither an edge nor
    // floating. Docking at the left turns the bar vertical (1) without an orientation attribute.
    const Row rows[] = {
        {R"(defaultLocation="120,44")", {120, 44}, ToolbarLayout::kEdgeNone, 0, true},
        {R"(defaultLocation="77")", {77, 77}, ToolbarLayout::kEdgeNone, 0, true},
        {R"(defaultLocation="-50, 5000")", {27, 1024 - 27 - 31}, ToolbarLayout::kEdgeNone, 0, true},  // kept on screen
        {R"(defaultDockedLocation="leftCenter")", {27, 87}, ToolbarLayout::kEdgeLeft, 1, false},
        {R"(defaultDockedLocation="nowhere" defaultOrientation="vertical")",
         {27, 87},
         ToolbarLayout::kEdgeNone,
         1,
         false},
        {R"(defaultDockedLocation="floating" defaultOrientation="sideways")",
         {27, 87},
         ToolbarLayout::kEdgeNone,
         0,
         true},
    };
    for (const Row& row : rows) {
        const auto toolbar = Load(std::string("<Toolbar uniqueID=\"w\" ") + row.attributes +
                                      "><Button><Command command=\"bond\"/></Button></Toolbar>",
                                  "w");
        ASSERT_TRUE(toolbar);
        EXPECT_EQ(toolbar->GetLocation(), row.location) << row.attributes;
        EXPECT_EQ(toolbar->GetDockPosition(), row.edge) << row.attributes;
        EXPECT_EQ(toolbar->GetOrientation(), row.orientation) << row.attributes;
        EXPECT_EQ(toolbar->GetStartFloating(), row.startFloating) << row.attributes;
    }
    // "no", "0" and "false" each switch their flag off. The first button names no vertical style
    // and is a push button both ways; the second shows that a vertical style overrides the general
    // one.
    const auto toolbar = Load(R"(<Toolbar uniqueID="w" preferenceKey="Main" closeable="no" dockable="0"
        hideOnApplicationSwitch="false" defaultVisible="true"><Title>Main Tools</Title>
        <Button buttonStyle="wobble"/><Button buttonStyle="toggle" buttonStyleVertical="menu"/></Toolbar>)",
                              "w");
    EXPECT_EQ(toolbar->GetTitle(), "Main Tools");
    EXPECT_EQ(toolbar->GetPreferenceKey(), "Main");
    EXPECT_FALSE(toolbar->IsCloseable());
    EXPECT_FALSE(toolbar->IsDockable());
    EXPECT_FALSE(toolbar->ShouldHideOnApplicationDeactivation());
    EXPECT_TRUE(toolbar->GetStartShowing());
    EXPECT_EQ(ButtonAt(*toolbar, 0)->GetButtonStyle(), XMLToolbarButton::kPush);
    EXPECT_EQ(ButtonAt(*toolbar, 0)->GetVerticalButtonStyle(), XMLToolbarButton::kPush);
    EXPECT_EQ(ButtonAt(*toolbar, 1)->GetVerticalButtonStyle(), XMLToolbarButton::kMenu);
    EXPECT_EQ(Context::SCountToolbars(), 1) << "a later toolbar of an id replaces the earlier one";
    // The clone must be a model of its own, still of the toolbar type, and carry both buttons.
    const auto copy = std::dynamic_pointer_cast<ToolbarModel>(toolbar->Clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, toolbar);
    EXPECT_EQ(copy->GetItems().size(), 2u);
}

// A number of 0 asks for the next free one from 9984 on. A given number is kept and uses up none
// of that range, so toolC, after toolB with 7400, gets 9985. The row whose second and third values
// are 0 ends the list, and rows behind it are not read.
TEST_F(GuiToolbar, ToolsWithoutANumberAreNumberedFromTheirOwnRange)
{
    SAddToolDefinitions({{0, 3, 1, "toolA", 0},
                         {0, 3, 2, "toolB", 7400},
                         {0, 3, 3, "toolC", 0},
                         {0, 3, 4, "toolD", 0},
                         {0, 0, 0, "afterTheEnd", 0},
                         {0, 3, 5, "neverReached", 0}});
    EXPECT_EQ(context->GetCommandFromXMLEnumeration("toolA"), 9984u);
    EXPECT_EQ(context->GetCommandFromXMLEnumeration("toolB"), 7400u);
    EXPECT_EQ(context->GetCommandFromXMLEnumeration("toolC"), 9985u);
    EXPECT_EQ(context->GetCommandFromXMLEnumeration("toolD"), 9986u);
    // 0 is the answer for a name without a command.
    EXPECT_EQ(context->GetCommandFromXMLEnumeration("neverReached"), 0u);
    // Looking up by the pair 3, 3 has to lead to the same number as the name "toolC" in that row.
    EXPECT_EQ(Command::SGetCommandForTool(3, 3), 9985u);
}

// A description folder: a main bar whose button opens a palette of bond tools, the palette in a
// group of its own file, graphics for the tools and a swatch.
TEST_F(GuiToolbar, PalettesLoadedFromTheDescriptionShowTheirChosenToolOnTheButtonThatOpensThem)
{
    // The numbers are given outright, so the tools share kBond and kWedge with the fixture and
    // take nothing from the range at 9984.
    SSetupToolDefinitions({{0, 3, 1, "bond", kBond}, {0, 3, 7, "wedge", kWedge}});
    // The process id keeps runs side by side apart. Clearing the folder first removes anything
    // left by an earlier run that had the same id.
    const fs::path root = fs::temp_directory_path() / ("tolvarine-toolbars-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // An ofstream does not create directories, so the parent is made first. The unnamed stream is
    // destroyed at the end of its statement, which flushes the file before the loader reads it.
    const auto write = [](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    };
    write(root / "Common" / "XML" / "Configuration" / "GUI.xml",
          R"(<GUIConfig><Theme uniqueID="std" stdButtonWidth="30">Standard</Theme></GUIConfig>)");
    // The button has no graphic of its own, so whatever it shows must come from the palette. The
    // unknown child must not keep the bar from loading.
    write(root / "Common" / "XML" / "Toolbars" / "main.xml", R"(<Toolbar uniqueID="main">
        <Button subToolbarID="bondPalette" buttonStyle="subToolbar"><Command command="bond"/></Button>
        <Unknown/></Toolbar>)");
    write(root / "Common" / "XML" / "Toolbars" / "palettes.xml", R"(<ToolbarGroup>
        <Toolbar uniqueID="bondPalette" defaultOrientation="vertical">
          <Button><Command command="bond"/><Graphic uniqueID="g_bond"/></Button>
          <Button column="2"><Command command="wedge"/><Graphic uniqueID="g_wedge"/></Button>
        </Toolbar><Separator/></ToolbarGroup>)");
    write(root / "Common" / "XML" / "Menus" / "menus.xml", R"(<MenuSet><Menu uniqueID="m"/></MenuSet>)");
    const std::u16string path = FileReference::SConvertStringToUniString(root.string());
    EXPECT_TRUE(context->LoadGUIFolder(FileReference::SCreate(path), u"en", "NoProduct", "std"));

    const auto main = std::dynamic_pointer_cast<ToolbarModel>(Context::SGetToolbarByID("main"));
    const auto palette = std::dynamic_pointer_cast<ToolbarModel>(Context::SGetToolbarByID("bondPalette"));
    ASSERT_TRUE(main && palette);
    EXPECT_EQ(main->GetColumnWidthPixels(ToolbarLayout::kHorizontal), 31) << "the theme's button width";
    EXPECT_EQ(main->GetSubToolbarIDs(), std::vector<std::string>{"bondPalette"});
    // The palette's id is also the tag of a data source, and the wedge command names that same
    // source for its image. This shared number is what links a tool in the palette to the button
    // that opens it.
    const std::uint32_t source = StatusBroadcaster::SGetDataSourceFromTag("bondPalette");
    ASSERT_NE(source, 0u);
    EXPECT_EQ(Command::SGetImageSourceEnum(kWedge), source);
    EXPECT_EQ(palette->FindSelectedToolCommandID(), "bond") << "the first button is the initial tool";

    RecordingWrapper opener(main->GetItems().front());
    // Connected before the choice below, so that the wrapper is listening when the palette's image
    // changes.
    opener.ConnectToSources();
    EXPECT_EQ(opener.GetAppropriateGraphic(), Context::SGetCachedGraphic("g_bond"));
    EXPECT_EQ(opener.GetButtonStyle(ToolbarLayout::kHorizontal), XMLToolbarButton::kSubToolbar);
    // Choosing the wedge in the palette shows it on the opening button.
    palette->GetItems()[1]->SetToggleState(true);
    EXPECT_EQ(opener.GetAppropriateGraphic(), Context::SGetCachedGraphic("g_wedge"));
    // Calling back() on an empty vector is undefined, hence the assertion first.
    ASSERT_FALSE(opener.changes.empty());
    EXPECT_EQ(opener.changes.back(), std::make_pair(source, kDataSourceImage));
    // Here the tool is chosen by command number instead of through its item, and the palette's
    // answer moves from "bond" to "wedge".
    Command::SSetCurrentToolForSource(kWedge);
    EXPECT_EQ(palette->FindSelectedToolCommandID(), "wedge");
    fs::remove_all(root);
}

// A sub-toolbar button is enabled when its palette has something enabled in it, so visiting one
// bar leads into others. "offPalette" leads back to "main"; that way back counts as nothing
// enabled, although "main" has a button that can be used, and the visit ends instead of recursing
// without limit.
TEST_F(GuiToolbar, SubToolbarButtonsAreEnabledByTheirPaletteAndCyclesEnd)
{
    // "main" names palettes that come later in the text, so their ids cannot be settled while
    // "main" itself is being read.
    const auto main = Load(R"(<ToolbarGroup>
        <Toolbar uniqueID="main">
          <Button subToolbarID="enabledPalette"/><Button subToolbarID="offPalette"/>
          <Button subToolbarID="missing"/><Button><Command command="off"/></Button>
        </Toolbar>
        <Toolbar uniqueID="enabledPalette"><Button><Command command="off"/></Button>
          <Button><Command command="eraser"/></Button></Toolbar>
        <Toolbar uniqueID="offPalette"><Button><Command command="off"/></Button>
          <Button subToolbarID="main"/></Toolbar>
      </ToolbarGroup>)",
                           "main");
    ASSERT_TRUE(main);
    EnableVisitor visitor(nullptr, nullptr, nullptr);
    EXPECT_TRUE(main->Accept(visitor, 2));
    EXPECT_TRUE(ButtonAt(*main, 0)->IsEnabled());
    EXPECT_FALSE(ButtonAt(*main, 1)->IsEnabled()) << "a palette of disabled tools, reaching back to this bar";
    // An id that belongs to no toolbar leaves the button disabled.
    EXPECT_FALSE(ButtonAt(*main, 2)->IsEnabled());
    EXPECT_FALSE(ButtonAt(*main, 3)->IsEnabled());
}

// The wrapper adds a condition to the flag it is given: a command button also needs a graphic or a
// title to show. The first button has just a tooltip, so kEnabled does not take effect and
// FireCommands returns false without sending.
TEST_F(GuiToolbar, AButtonThatWouldShowNothingStaysDisabledAndADisabledButtonFiresNothing)
{
    const auto toolbar = Load(R"(<Toolbar uniqueID="t">
        <Button><Command command="eraser"/><Tooltip>Rubber</Tooltip></Button>
        <Button subToolbarID="elsewhere"/>
        <Button titleMode="bottom"><Title>Erase</Title><Command command="eraser"/></Button>
        <Separator/>
      </Toolbar>)",
                              "t");
    ASSERT_TRUE(toolbar);
    RecordingWrapper bare(toolbar->GetItems()[0]), sub(toolbar->GetItems()[1]), titled(toolbar->GetItems()[2]),
        separator(toolbar->GetItems()[3]);
    bare.Enable(kEnabled);
    EXPECT_FALSE(bare.IsEnabled());
    EXPECT_FALSE(bare.FireCommands("", 0));
    EXPECT_TRUE(Sent().empty());
    // Made before the toolbar whose sharedGraphic names it. The returned pointer can be dropped
    // because the context's cache holds the graphic.
    Graphic::SCreate(*Root(R"(<Graphic uniqueID="rubber"/>)"));  // cached in the context
    const auto withGraphic =
        Load(R"(<Toolbar uniqueID="g"><Button><Command command="eraser"/><Graphic sharedGraphic="rubber"/>
        </Button></Toolbar>)",
             "g");
    RecordingWrapper drawn(withGraphic->GetItems()[0]);
    drawn.Enable(kEnabled);
    EXPECT_TRUE(drawn.IsEnabled());
    EXPECT_TRUE(drawn.FireCommands("x", 0));
    ASSERT_EQ(Sent().size(), 1u);
    // The text passed to FireCommands travels with the button's command number.
    EXPECT_EQ(Sent().back(), std::make_pair(kEraser, std::string("x")));
    drawn.Enable(kDisabled);
    EXPECT_FALSE(drawn.FireCommands("x", 0));
    // The list was not cleared, so a count that is still 1 shows that the disabled call sent
    // nothing.
    EXPECT_EQ(Sent().size(), 1u);

    // This button has neither graphic nor title, and no toolbar "elsewhere" is loaded, yet the
    // need for something to show does not apply to it.
    sub.Enable(kEnabled);
    EXPECT_TRUE(sub.IsEnabled()) << "a sub-toolbar button follows its flag";
    sub.Enable(kDisabled);
    EXPECT_FALSE(sub.IsEnabled());
    titled.Enable(kEnabled);
    EXPECT_TRUE(titled.IsEnabled());
    EXPECT_EQ(titled.GetAppropriateTitle()->GetUserViewableString(), "Erase");
    EXPECT_EQ(titled.GetTitleMode(), XMLToolbarButton::kTitleBottom);

    // Tooltips: the item's own, else its command's, in the form asked for.
    EXPECT_EQ(bare.GetAppropriateTooltip(true)->GetUserViewableString(), "Rubber");
    EXPECT_EQ(titled.GetAppropriateTooltip(false)->GetUserViewableString(), "Erase");
    EXPECT_EQ(titled.GetAppropriateTooltip(true)->GetUserViewableString(), "Erase what you click");
    // With no tooltip of its own and no command to borrow one from, the result is null, so users
    // must test it.
    EXPECT_EQ(sub.GetAppropriateTooltip(false), nullptr);
    EXPECT_EQ(separator.GetButtonStyle(ToolbarLayout::kVertical), 0);
    EXPECT_EQ(separator.GetCommandID(), 0u);

    // A wrapper without an item still has to answer: enabling has no effect, firing fails, and the
    // getters return null or an empty id.
    XMLButtonWrapper empty(nullptr);
    empty.Enable(kEnabled);
    EXPECT_FALSE(empty.IsEnabled());
    EXPECT_FALSE(empty.FireCommands("", 0));
    EXPECT_EQ(empty.GetAppropriateGraphic(), nullptr);
    EXPECT_EQ(empty.GetSubToolbarID(), "");
}

// The wrapper connects first and the values are set afterwards, so both the picture and the title
// reach it as broadcasts.
TEST_F(GuiToolbar, SourcesReachTheButtonAndItsColour)
{
    // The number is passed as 0 and read back by tag, so the test depends on no particular source
    // number.
    context->RegisterSource({0, kDataSourceImage, "swatch", {}});
    context->RegisterSource({0, kDataSourceString, "label", {}});
    const std::uint32_t swatch = StatusBroadcaster::SGetDataSourceFromTag("swatch");
    const std::uint32_t label = StatusBroadcaster::SGetDataSourceFromTag("label");
    const auto toolbar = Load(R"(<Toolbar uniqueID="t">
        <Button imageSource="swatch" titleMode="top"><Title textSource="label"/><Command command="bond"/></Button>
      </Toolbar>)",
                              "t");
    ASSERT_TRUE(toolbar);
    RecordingWrapper wrapper(toolbar->GetItems()[0]);
    wrapper.ConnectToSources();
    EXPECT_EQ(wrapper.GetTitleSource(), label);
    ZVColor colour;
    // Before an image has been sent there is no colour to report, and the call says so by
    // returning false.
    EXPECT_FALSE(wrapper.GetItem()->GetDisplayColor(colour));
    StatusBroadcaster::SSetSourcedImage(swatch, Graphic::SCreate(ZVColor(1.0, 0.0, 0.0, 1.0)));
    StatusBroadcaster::SSetSourcedString(label, "Red");
    // Exactly two: connecting adds no entry, and each value set adds one, in the order they were
    // sent.
    ASSERT_EQ(wrapper.changes.size(), 2u);
    EXPECT_EQ(wrapper.changes[0], std::make_pair(swatch, kDataSourceImage));
    EXPECT_EQ(wrapper.changes[1], std::make_pair(label, kDataSourceString));
    EXPECT_EQ(wrapper.GetAppropriateTitle()->GetUserViewableString(), "Red");
    ASSERT_TRUE(wrapper.GetItem()->GetDisplayColor(colour));
    // A component of 1.0 in the constructor reads as 65535 in the colour's fields.
    EXPECT_EQ(colour.red, 65535);
    EXPECT_EQ(colour.green, 0);
}

// Lines are counted after the menu is expanded. The list source takes one line for each of its two
// entries, the shared item takes one, and the unknown shared item takes none. That puts A at 0, P
// and Q at 1 and 2, B at 3, T at 4, the empty title at 5 and the separator at 6.
TEST_F(GuiToolbar, MenuLinesFireTheirItemsAndListEntries)
{
    context->RegisterSource({0, kDataSourceStringArray, "list", {}});
    context->RegisterSource({0, kDataSourceString, "title", {}});
    const std::uint32_t list = StatusBroadcaster::SGetDataSourceFromTag("list");
    // The entries bring their own command numbers, which are sent in place of the menu's command.
    StatusBroadcaster::SSetSourcedStringArray(list, {{8101, "P", {}}, {8102, "Q", {}}}, false);
    Context::SSetMenuItemForID(
        "sharedB",
        TextMenuItem::SCreate(*Root(R"(<TextMenuItem><Title>B</Title><Command command="itemB"/></TextMenuItem>)")));
    const auto toolbar = Load(R"(<Toolbar uniqueID="t"><Button titleMode="top"><Title textSource="title"/>
        <Menu><Command command="menuCommand"/>
          <TextMenuItem><Title>A</Title><Command command="itemA"/></TextMenuItem>
          <TextMenuItem><Title textSource="list"/></TextMenuItem>
          <TextMenuItem sharedMenuItem="sharedB"/>
          <TextMenuItem sharedMenuItem="absent"/>
          <TextMenuItem><Title>T</Title></TextMenuItem>
          <TextMenuItem><Title></Title></TextMenuItem>
          <TextMenuItem isSeparator="true"/>
        </Menu></Button></Toolbar>)",
                              "t");
    ASSERT_TRUE(toolbar);
    RecordingWrapper wrapper(toolbar->GetItems()[0]);
    wrapper.Enable(kEnabled);
    ASSERT_TRUE(wrapper.GetAppropriateMenu());
    struct Row {
        int line;
        std::vector<std::pair<CommandNumber, std::string>> sent;
    };
    const Row rows[] = {
        {0, {{kItemA, "A"}}},
        {1, {{8101, "P"}}},
        {2, {{8102, "Q"}}},
        {3, {{kItemB, "B"}}},
        {4, {{kMenuCommand, "T"}}},
        {5, {}},
        {6, {}},
        {7, {}},
        {-1, {{kMenuCommand, "typed"}}},
        {-2, {}},
    };
    for (const Row& row : rows) {
        // Cleared in each round, so that a row is compared with its own commands alone.
        Sent().clear();
        wrapper.FireNthCommand("typed", row.line);
        EXPECT_EQ(Sent(), row.sent) << "line " << row.line;
    }
    // The separator's line refreshes the button's title.
    wrapper.changes.clear();
    // The loop has already fired this line once, hence the clearing before it. The wrapper is not
    // connected to its sources in this test, so the change must come from firing the line itself.
    wrapper.FireNthCommand("", 6);
    ASSERT_EQ(wrapper.changes.size(), 1u);
    EXPECT_EQ(wrapper.changes[0], std::make_pair(wrapper.GetTitleSource(), kDataSourceString));
    wrapper.Enable(kDisabled);
    Sent().clear();
    wrapper.FireNthCommand("typed", 0);
    EXPECT_TRUE(Sent().empty());
}

// One static pointer remembers the item under the mouse. Setting another item must reset the old
// one's state, and leaving or destroying the current item must clear the pointer.
TEST_F(GuiToolbar, TheItemUnderTheMouseIsTrackedAndForgottenWhenItGoes)
{
    const auto toolbar = Load(R"(<Toolbar uniqueID="t"><Button><Command command="bond"/></Button></Toolbar>)", "t");
    // A fixed rectangle lets CheckRollover decide from plain coordinates, without a native button
    // on a screen.
    struct Placed : RecordingWrapper {
        using RecordingWrapper::RecordingWrapper;
        compat::Rect GetScreenRect() const override { return {10, 10, 20, 20}; }
    };
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto first = std::make_unique<Placed>(toolbar->GetItems()[0]);
    Placed second(toolbar->GetItems()[0]);
    toolbar->HandleRollover(first.get());
    EXPECT_EQ(ToolbarModel::SGetLastRolloverItem(), first.get());
    EXPECT_TRUE(first->IsRolledOver());
    first->CheckRollover({20, 20});  // on the edge: still over it
    EXPECT_EQ(ToolbarModel::SGetLastRolloverItem(), first.get());
    ToolbarModel::SSetItemBeingRolledOver(&second);
    EXPECT_FALSE(first->IsRolledOver());
    EXPECT_TRUE(second.IsRolledOver());
    first->CheckRollover({0, 0});  // not the current item: nothing
    EXPECT_EQ(ToolbarModel::SGetLastRolloverItem(), &second);
    // One pixel past the edge at 20 counts as having left.
    second.CheckRollover({21, 15});
    EXPECT_EQ(ToolbarModel::SGetLastRolloverItem(), nullptr);
    EXPECT_FALSE(second.IsRolledOver());
    toolbar->HandleRollover(first.get());
    // The item is destroyed while it is current. Unless it takes itself out, the static pointer
    // would dangle.
    first.reset();
    EXPECT_EQ(ToolbarModel::SGetLastRolloverItem(), nullptr);
}

// Wild numbers are brought into range instead of failing the load: counts stop at 256, and a
// column width stops at 1024, which gives 1025 with the added pixel.
TEST_F(GuiToolbar, MalformedToolbarsLoadWhatTheyCanAndStayBounded)
{
    // Several values sit at the limits of int. Row -2147483648 would overflow when turned into an
    // index from 0, 99999999999 does not fit at all, and a span of 2147483647 overflows once a
    // position is added.
    const auto toolbar = Load(R"(<Toolbar uniqueID="bad" rows="-3" rowsVertical="100000" columnsVertical="x"
        columnWidth="99999999" rowHeight="-7" defaultLocation=",">
        <Button row="0" column="2000000000" width="-4" height="99999999999"><Command command="bond"/></Button>
        <Button row="-2147483648"><Command command="wedge"/></Button>
        <Separator row="-5" column="3" height="2147483647"/>
        <Separator row="3" column="-1" width="2147483647" orientation="horizontal"/>
        <Bogus/><Title/><Title/>
      </Toolbar>)",
                              "bad");
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(toolbar->GetColumns(ToolbarLayout::kHorizontal), 256);
    EXPECT_EQ(toolbar->GetRows(ToolbarLayout::kVertical), 256);
    EXPECT_EQ(toolbar->GetColumns(ToolbarLayout::kVertical), 0);
    EXPECT_EQ(toolbar->GetColumnWidthPixels(ToolbarLayout::kHorizontal), 1025);
    // columnsVertical="x" reads as 0 columns, and a grid without columns has an empty rectangle.
    EXPECT_EQ(toolbar->CalculateRect(ToolbarLayout::kVertical), compat::Rect{});
    const compat::Rect size = toolbar->CalculateRect(ToolbarLayout::kHorizontal);
    // 256 columns at 1025 + 3 pixels come to more than 263000, far above the largest 16-bit
    // coordinate.
    EXPECT_EQ(size.right, 32767) << "saturated, not wrapped";
    const CellGrid grid = toolbar->GetCellGeometries(ToolbarLayout::kHorizontal);
    // The places are not compared; asking for each one exercises the extreme positions and spans
    // against the capped grid.
    for (const auto& item : toolbar->GetItems())
        toolbar->GetItemLocation(grid, item.get());
    // False reports an unknown name to the caller, but loading goes on past it, as the <Bogus/>
    // element above shows.
    EXPECT_FALSE(toolbar->SetProperty("bogus", "1"));
    EXPECT_FALSE(toolbar->AddSubelement(Root("<Bogus/>")));

    // The cut-off text gives a document without elements, so the loop in Load does not run and the
    // id is not found.
    EXPECT_FALSE(Load("<Toolbar uniqueID=\"cut\"><Button", "cut"));
    const auto parser = LiteXMLParser::SCreate("<ToolbarGroup><Separator/></ToolbarGroup>");
    // A group without a toolbar in it produces no model, and neither does a null element.
    EXPECT_FALSE(ToolbarModel::SCreateAToolbar(parser, parser->GetNthElement(0)));
    EXPECT_FALSE(ToolbarModel::SCreateAToolbar(parser, nullptr));
}

}  // namespace
