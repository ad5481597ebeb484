/*
 * Builds toolbars from XML, arranges their items in a grid of cells and ties them to commands,
 * image sources and the mouse. Loading collects properties and items; Complete then fills in
 * values that depend on them, fixes the grid size and places the toolbar on screen. Horizontal and
 * vertical layouts each have their own measurements and cached grid. Enabling runs through Accept
 * from a toolbar to its items and, through sub-toolbar buttons, into other toolbars. The item
 * under the mouse is recorded in the context as a raw pointer, so an item has to withdraw itself
 * when destroyed.
 */
#include "GuiToolbars.h"

#include "CommandStash.h"
#include "EnableVisitor.h"
#include "GuiContext.h"
#include "GuiFolder.h"
#include "MacXMLToolbar.h"
#include "WindowUtilities.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <map>

namespace XMLToolbars {

using ToolbarContext::Command;
using ToolbarContext::CommandSet;
using ToolbarContext::Context;
using ToolbarContext::Graphic;
using ToolbarContext::StatusBroadcaster;
using ToolbarContext::Title;
using ToolbarContext::Tooltip;

namespace {

// Pixels around the whole grid; kGap is the space between neighbouring cells.
constexpr std::int32_t kMargin = 2;
constexpr std::int32_t kGap = 3;
constexpr std::int32_t kMinCellPixels = 10;
// A description asking for more is malformed; the bounds keep grids small and pixel sums exact.
constexpr std::int32_t kMaxCellPixels = 1024;
constexpr std::int32_t kMaxGridSide = 256;

// Rows and columns count from 1 in the file.
std::int32_t FromOne(const std::string& value)
{
    // "1" becomes 0. INT_MIN is passed through because subtracting one from it would overflow. A
    // written "0" becomes -1, which XMLToolbarItem::Complete treats as unset for the vertical
    // fields.
    const int number = XMLBasedObject::ValueToInt(value);
    return number == INT_MIN ? INT_MIN : number - 1;
}

// Takes 64 bits so that callers can add one to a 32-bit row or column before the value is limited
// to 0 through 256.
std::int32_t GridSide(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kMaxGridSide));
}

// "4" gives 10 and "5000" gives 1024. The result can never be -1, the mark for a size that was not
// given.
std::int32_t CellPixels(const std::string& value)
{
    return std::clamp(XMLBasedObject::ValueToInt(value), kMinCellPixels, kMaxCellPixels);
}

// Rectangle sides have 16 bits, but 256 columns at the largest cell size span over 260,000 pixels.
// Such a sum stops at 32767 instead of wrapping to a negative number.
std::int16_t Saturate16(std::int64_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

// Unknown names count as a plain push button.
int ButtonStyleOf(const std::string& value)
{
    static const std::map<std::string, int> styles = {{"push", XMLToolbarButton::kPush},
                                                      {"toggle", XMLToolbarButton::kToggle},
                                                      {"menu", XMLToolbarButton::kMenu},
                                                      {"actionOnPush", XMLToolbarButton::kActionOnPush},
                                                      {"subToolbar", XMLToolbarButton::kSubToolbar}};
    const auto it = styles.find(value);
    return it == styles.end() ? XMLToolbarButton::kPush : it->second;
}

// Only the edge is kept, so "topLeft" and "topRight" give the same result. An unknown name gives
// 0, on which the caller leaves the dock position alone.
ToolbarLayout::EdgeType DockEdge(const std::string& value)
{
    static const std::map<std::string, ToolbarLayout::EdgeType> edges = {
        {"topLeft", ToolbarLayout::kEdgeTop},        {"topCenter", ToolbarLayout::kEdgeTop},
        {"topRight", ToolbarLayout::kEdgeTop},       {"rightTop", ToolbarLayout::kEdgeRight},
        {"rightCenter", ToolbarLayout::kEdgeRight},  {"rightBottom", ToolbarLayout::kEdgeRight},
        {"bottomRight", ToolbarLayout::kEdgeBottom}, {"bottomCenter", ToolbarLayout::kEdgeBottom},
        {"bottomLeft", ToolbarLayout::kEdgeBottom},  {"leftBottom", ToolbarLayout::kEdgeLeft},
        {"leftCenter", ToolbarLayout::kEdgeLeft},    {"leftTop", ToolbarLayout::kEdgeLeft}};
    const auto it = edges.find(value);
    return it == edges.end() ? 0 : it->second;
}

bool IsHorizontal(ToolbarLayout::Orientation orientation) { return orientation == ToolbarLayout::kHorizontal; }

}  // namespace

// ---- MouseHighlightable ----

MouseHighlightable::~MouseHighlightable()
{
    // No shared copy: the context may be going away with the program's statics.
    Context* context = Context::SGetCurrentContextPointer();
    // Clears the context's pointer directly. SSetItemBeingRolledOver would call HandleRolloverExit
    // on an object that is already being destroyed.
    if (context && (context->GetRolloverItem() == this || m_rolledOver))
        context->SetRolloverItem(nullptr);
}

void MouseHighlightable::CheckRollover(const ToolbarLayout::LayoutPoint& point)
{
    const compat::Rect rect = GetScreenRect();
    // The right and bottom edges count as inside. An empty rectangle contains no point, so an item
    // without a place on screen loses its rollover.
    if (!rect.IsEmpty() && point.h >= rect.left && point.h <= rect.right && point.v >= rect.top &&
        point.v <= rect.bottom)
        return;
    if (ToolbarModel::SGetLastRolloverItem() == this)
        ToolbarModel::SSetItemBeingRolledOver(nullptr);
}

// ---- XMLToolbarItem ----

bool XMLToolbarItem::SetProperty(const std::string& name, const std::string& value)
{
    if (XMLBasedObject::SetProperty(name, value))
        return true;
    // Once a platformSpecific value of "Windows" has cleared the flag, a later value cannot set it
    // again.
    if (name == "row")
        m_row = FromOne(value);
    else if (name == "column")
        m_column = FromOne(value);
    else if (name == "height")
        m_height = ValueToInt(value);
    else if (name == "width")
        m_width = ValueToInt(value);
    else if (name == "rowVertical")
        m_rowVertical = FromOne(value);
    else if (name == "columnVertical")
        m_columnVertical = FromOne(value);
    else if (name == "heightVertical")
        m_heightVertical = ValueToInt(value);
    else if (name == "widthVertical")
        m_widthVertical = ValueToInt(value);
    else if (name == "platformSpecific")
        m_forThisPlatform = m_forThisPlatform && value != "Windows";
    else
        return false;
    return true;
}

bool XMLToolbarItem::AddSubelement(const std::shared_ptr<LiteXMLNode>& element)
{
    if (XMLBasedObject::AddSubelement(element))
        return true;
    const std::string name = element->GetName();
    if (name == "Command") {
        // Only the name is stored; GetCommandID finds the number from it when asked.
        m_commandName = element->GetAttributeByTag("command");
        Command::SGetCommand(*element);
    } else if (name == "Tooltip") {
        // A later tooltip of the same form replaces the earlier one.
        std::shared_ptr<Tooltip> tooltip = Tooltip::SCreate(*element);
        (tooltip->IsLongForm() ? m_longTooltip : m_shortTooltip) = std::move(tooltip);
    } else if (name == "Graphic") {
        // The item keeps just the graphic's name and fetches the picture from the context's cache
        // when needed. A graphic without a name is therefore not remembered.
        const std::shared_ptr<Graphic> graphic = Graphic::SCreate(*element);
        if (graphic && !graphic->GetReferenceName().empty())
            m_graphicNames.push_back(graphic->GetReferenceName());
    } else {
        return false;
    }
    return true;
}

bool XMLToolbarItem::Complete(const LiteXMLNode&)
{
    // Vertical values that were not given are the horizontal ones with the axes swapped. An item
    // at row 0, column 3, 1 high and 2 wide goes to row 3, column 0, 2 high and 1 wide.
    if (m_rowVertical == -1)
        m_rowVertical = m_column;
    if (m_columnVertical == -1)
        m_columnVertical = m_row;
    if (m_heightVertical == -1)
        m_heightVertical = m_width;
    if (m_widthVertical == -1)
        m_widthVertical = m_height;
    // Only the first named graphic is linked to the command.
    if (const CommandNumber number = GetCommandID(); number != 0 && !m_graphicNames.empty())
        Command::SAssociateWithGraphic(number, m_graphicNames.front());
    return true;
}

// A fixed number wins over the name. The name is resolved on each call, and 0 means there is no
// command, or none defined under that name yet.
CommandNumber XMLToolbarItem::GetCommandID() const
{
    if (m_commandID != 0)
        return m_commandID;
    if (m_commandName.empty())
        return 0;
    const std::shared_ptr<ToolbarContext::XMLCommand> definition = CommandSet::SGetDefinitionForName(m_commandName);
    return definition ? definition->GetCommandNumber() : 0;
}

// Shows the chosen item's picture on the button that opens its toolbar. The toolbar's unique ID
// doubles as the tag of an image source, to which that button listens. Only switching on
// publishes; switching off leaves the last picture in place.
void XMLToolbarItem::HandleToggleChange()
{
    if (m_parentToolbarID.empty() || !IsToggledOn())
        return;
    const std::uint32_t source = StatusBroadcaster::SGetDataSourceFromTag(m_parentToolbarID);
    // An item without a graphic leaves the opening button's image as it was.
    if (const std::shared_ptr<Graphic> graphic = GetAppropriateGraphic(); source != 0 && graphic)
        StatusBroadcaster::SSetSourcedImage(source, graphic);
}

std::shared_ptr<Graphic> XMLToolbarItem::GetAppropriateGraphic() const
{
    // A picture in the bound source wins over the item's own. If the source is empty, the first
    // named graphic is used, and without one the result is null.
    if (const StatusBroadcaster* source = GetSource(ToolbarContext::kDataSourceImage))
        if (std::shared_ptr<Graphic> image = StatusBroadcaster::SGetSourcedImage(source->GetID()))
            return image;
    return m_graphicNames.empty() ? nullptr : Context::SGetCachedGraphic(m_graphicNames.front());
}

std::shared_ptr<Tooltip> XMLToolbarItem::GetAppropriateTooltip(bool longForm) const
{
    // A missing long tooltip falls back to the short one, but a missing short tooltip is not
    // replaced by the long one. After that the command's definition is asked.
    std::shared_ptr<Tooltip> tooltip = longForm && m_longTooltip ? m_longTooltip : m_shortTooltip;
    if (!tooltip && !m_commandName.empty())
        if (const auto definition = CommandSet::SGetDefinitionForName(m_commandName))
            tooltip = definition->GetAppropriateTooltip(longForm);
    return tooltip;
}

std::int32_t XMLToolbarItem::GetRow(ToolbarLayout::Orientation orientation) const
{
    return IsHorizontal(orientation) ? m_row : m_rowVertical;
}

std::int32_t XMLToolbarItem::GetColumn(ToolbarLayout::Orientation orientation) const
{
    return IsHorizontal(orientation) ? m_column : m_columnVertical;
}

std::int32_t XMLToolbarItem::GetHeight(ToolbarLayout::Orientation orientation) const
{
    return IsHorizontal(orientation) ? m_height : m_heightVertical;
}

std::int32_t XMLToolbarItem::GetWidth(ToolbarLayout::Orientation orientation) const
{
    return IsHorizontal(orientation) ? m_width : m_widthVertical;
}

// ---- XMLToolbarButton ----

bool XMLToolbarButton::SetProperty(const std::string& name, const std::string& value)
{
    if (XMLToolbarItem::SetProperty(name, value))
        return true;
    if (name == "titleMode") {
        // An unknown value keeps the current mode, yet the property still counts as handled.
        if (value == "hidden")
            m_titleMode = kTitleHidden;
        else if (value == "top")
            m_titleMode = kTitleTop;
        else if (value == "bottom")
            m_titleMode = kTitleBottom;
    } else if (name == "imageSource") {
        // The source must exist by now, since an unknown tag is ignored. A binding made here also
        // stops Complete from using the sub-toolbar's image source.
        if (const std::uint32_t source = StatusBroadcaster::SGetDataSourceFromTag(value); source != 0)
            StatusBroadcaster::SRegisterListener(source, this);
    } else if (name == "buttonStyle") {
        m_buttonStyle = ButtonStyleOf(value);
    } else if (name == "buttonStyleVertical") {
        m_verticalButtonStyle = ButtonStyleOf(value);
    } else if (name == "startMenuIndex") {
        m_startMenuIndex = ValueToInt(value);
    } else if (name == "subToolbarID") {
        m_subToolbarID = value;
    } else {
        return false;
    }
    return true;
}

bool XMLToolbarButton::AddSubelement(const std::shared_ptr<LiteXMLNode>& element)
{
    if (XMLToolbarItem::AddSubelement(element))
        return true;
    const std::string name = element->GetName();
    if (name == "Title")
        m_titles.push_back(Title::SCreate(*element));
    else if (name == "Menu")
        m_menus.push_back(ToolbarContext::XMLMenu::SCreateAndInitialize(*element));
    else
        return false;
    return true;
}

bool XMLToolbarButton::Complete(const LiteXMLNode& node)
{
    XMLToolbarItem::Complete(node);
    // Zero marks a vertical style that was not given, so the button then looks the same in both
    // orientations.
    if (m_verticalButtonStyle == 0)
        m_verticalButtonStyle = m_buttonStyle;
    if (!m_subToolbarID.empty()) {
        std::uint32_t source = StatusBroadcaster::SGetDataSourceFromTag(m_subToolbarID);
        // The sub-toolbar's source may not exist yet, so one is added to the current context under
        // its ID. It is added with id 0, and the second lookup fetches the id it is known by.
        if (source == 0) {
            StatusBroadcaster::SAddSource({0, ToolbarContext::kDataSourceImage, m_subToolbarID, {}}, false);
            source = StatusBroadcaster::SGetDataSourceFromTag(m_subToolbarID);
        }
        if (source != 0 && !GetSource(ToolbarContext::kDataSourceImage))
            StatusBroadcaster::SRegisterListener(source, this);
    }
    // Only the first title with a source is bound, because a listener keeps one source per type.
    for (const std::shared_ptr<Title>& title : m_titles)
        if (title && title->GetTextSource() != 0) {
            m_titleSource = title->GetTextSource();
            StatusBroadcaster::SRegisterListener(m_titleSource, this);
            break;
        }
    return true;
}

// An ordinary button is shown to the visitor itself. A sub-toolbar button instead takes its state
// from the other toolbar: it is enabled if an item there accepts the visitor, and disabled if none
// does or the toolbar is not found.
bool XMLToolbarButton::Accept(EnableVisitor& visitor, int depth)
{
    if (m_subToolbarID.empty())
        return visitor.VisitEnableable(this);
    const std::shared_ptr<ToolbarContext::NativeWindowModel> toolbar = Context::SGetToolbarByID(m_subToolbarID);
    const bool enabled = toolbar && toolbar->Accept(visitor, depth - 1);
    Enable(enabled ? kEnabled : kDisabled);
    return enabled;
}

// The colour argument is left untouched when the result is false.
bool XMLToolbarButton::GetDisplayColor(ZVColor& color) const
{
    const std::shared_ptr<Graphic> graphic = GetAppropriateGraphic();
    if (!graphic || !graphic->IsColorSwatch())
        return false;
    color = *graphic->GetColor();
    return true;
}

std::shared_ptr<Title> XMLToolbarButton::GetAppropriateTitle() const
{
    return m_titles.empty() ? nullptr : m_titles.front();
}

// A menu with a shared ID is only a reference, which is resolved in the context on each call.
// Callers must expect null.
std::shared_ptr<ToolbarContext::XMLMenu> XMLToolbarButton::GetAppropriateMenu() const
{
    if (m_menus.empty() || !m_menus.front())
        return nullptr;
    const std::shared_ptr<ToolbarContext::XMLMenu>& menu = m_menus.front();
    return menu->GetSharedMenuID().empty() ? menu : Context::SGetMenuForID(menu->GetSharedMenuID());
}

// ---- XMLToolbarSeparator ----

bool XMLToolbarSeparator::SetProperty(const std::string& name, const std::string& value)
{
    if (XMLToolbarItem::SetProperty(name, value))
        return true;
    if (name != "orientation")
        return false;
    if (value == "vertical")
        m_orientation = ToolbarLayout::kVertical;
    else if (value == "horizontal")
        m_orientation = ToolbarLayout::kHorizontal;
    return true;
}

// The separator's orientation is written for a horizontal toolbar. A vertical separator there
// stands between columns; when the toolbar turns vertical, the same separator lies between rows. A
// horizontal separator behaves the opposite way.
bool XMLToolbarSeparator::IsColumnSeparator(ToolbarLayout::Orientation layout) const
{
    return (m_orientation == ToolbarLayout::kVertical) == IsHorizontal(layout);
}

// ---- ToolbarModel: loading ----

std::shared_ptr<ToolbarModel> ToolbarModel::SCreate(const std::shared_ptr<LiteXMLParser>& parser,
                                                    const std::shared_ptr<LiteXMLNode>& node)
{
    if (!node)
        return nullptr;
    auto model = std::make_shared<MacXMLToolbar>();
    // The XML is kept so that Clone can build another model from it.
    model->SetOriginalXML(parser, node);
    model->Load(*node);
    return model;
}

namespace {

void CreateOneToolbar(const std::shared_ptr<LiteXMLParser>& parser, const std::shared_ptr<LiteXMLNode>& node)
{
    // The existing toolbar must be looked up before the new one is added, because both carry the
    // same ID. It is removed by pointer, and only after its replacement is in the context.
    const std::shared_ptr<ToolbarContext::NativeWindowModel> old =
        Context::SGetToolbarByID(node->GetAttributeByTag("uniqueID"));
    Context::SAddToolbar(ToolbarModel::SCreate(parser, node));
    if (old)
        Context::SRemoveToolbar(old);
}

}  // namespace

bool ToolbarModel::SCreateAToolbar(const std::shared_ptr<LiteXMLParser>& parser,
                                   const std::shared_ptr<LiteXMLNode>& node)
{
    if (!node)
        return false;
    const std::string name = node->GetName();
    if (name == "Toolbar") {
        CreateOneToolbar(parser, node);
        return true;
    }
    if (name != "ToolbarGroup")
        return false;
    // Only direct children are examined. Other elements are skipped, and a group without a toolbar
    // counts as not handled.
    bool made = false;
    const int count = node->CountSubElements();
    for (int i = 0; i < count; ++i)
        if (const std::shared_ptr<LiteXMLNode> child = node->GetNthElement(i); child && child->GetName() == "Toolbar") {
            CreateOneToolbar(parser, child);
            made = true;
        }
    return made;
}

void ToolbarModel::SetOriginalXML(const std::shared_ptr<LiteXMLParser>& parser,
                                  const std::shared_ptr<LiteXMLNode>& node)
{
    m_parser = parser;
    m_node = node;
}

// The copy is loaded afresh from the XML, so changes made to this toolbar since loading are not
// carried over. Without a stored node there is no copy.
std::shared_ptr<ToolbarContext::NativeWindowModel> ToolbarModel::Clone() const
{
    return m_node ? SCreate(m_parser, m_node) : nullptr;
}

bool ToolbarModel::SetProperty(const std::string& name, const std::string& value)
{
    if (XMLBasedObject::SetProperty(name, value)) {
        // The base class handles this property too, but the window model needs the ID as well.
        if (name == "uniqueID")
            SetUniqueID(value);
        return true;
    }
    if (name == "preferenceKey") {
        SetPreferenceKey(value);
    } else if (name == "rows" || name == "columns" || name == "rowsVertical" || name == "columnsVertical") {
        std::int32_t& side = name == "rows" ? m_rows
            : name == "columns"             ? m_columns
            : name == "rowsVertical"        ? m_rowsVertical
                                            : m_columnsVertical;
        // Negative numbers are ignored, which leaves the -1 mark for an unset vertical side
        // intact. Larger ones are cut to 256.
        if (const int number = ValueToInt(value); number >= 0)
            side = GridSide(number);
    } else if (name == "columnWidth") {
        m_columnWidth = CellPixels(value);
    } else if (name == "rowHeight") {
        m_rowHeight = CellPixels(value);
    } else if (name == "columnWidthVertical") {
        m_columnWidthVertical = CellPixels(value);
    } else if (name == "rowHeightVertical") {
        m_rowHeightVertical = CellPixels(value);
    } else if (name == "defaultOrientation") {
        if (value == "vertical")
            m_defaultOrientation = ToolbarLayout::kVertical;
        else if (value == "horizontal")
            m_defaultOrientation = ToolbarLayout::kHorizontal;
        // Runs for an unknown value too, and then applies the default already held.
        SetOrientation(m_defaultOrientation);
    } else if (name == "defaultLocation") {
        // "120,80" gives x 120 and y 80. Without a comma the one number serves for both, so "50"
        // means 50, 50.
        const size_t comma = value.find(',');
        const int x = ValueToInt(value.substr(0, comma));
        const int y = comma == std::string::npos ? x : ValueToInt(value.substr(comma + 1));
        SetLocation({x, y}, true);
    } else if (name == "defaultDockedLocation") {
        if (value == "floating") {
            SetDockPosition(ToolbarLayout::kEdgeNone);
        } else {
            // Any value but "floating" makes the toolbar start docked, even when its edge is not
            // recognised.
            SetStartFloating(false);
            if (const ToolbarLayout::EdgeType edge = DockEdge(value); edge != 0)
                SetDockPosition(edge);
        }
    } else if (name == "defaultVisible") {
        SetStartShowing(ValueToBoolean(value));
    } else if (name == "closeable") {
        m_closeable = ValueToBoolean(value);
    } else if (name == "dockable") {
        SetDockable(ValueToBoolean(value));
    } else if (name == "hideOnApplicationSwitch") {
        SetShouldHideOnApplicationDeactivation(ValueToBoolean(value));
    } else {
        return false;
    }
    return true;
}

namespace {

template <class Item>
void AddItem(std::vector<std::shared_ptr<XMLToolbarItem>>& items, const LiteXMLNode& element)
{
    // The concrete type matters later: layout and sub-toolbar lookups pick out separators and
    // buttons with dynamic_cast.
    auto item = std::make_shared<Item>();
    item->Load(element);
    items.push_back(std::move(item));
}

}  // namespace

bool ToolbarModel::AddSubelement(const std::shared_ptr<LiteXMLNode>& element)
{
    if (XMLBasedObject::AddSubelement(element))
        return true;
    const std::string name = element->GetName();
    if (name == "Title")
        m_title = Title::SCreate(*element);
    else if (name == "TextMenuItem")
        m_menuItem = ToolbarContext::TextMenuItem::SCreate(*element);
    else if (name == "Tooltip")
        m_tooltip = Tooltip::SCreate(*element);
    else if (name == "Button")
        AddItem<MacXMLButton>(m_items, *element);
    else if (name == "Banner")
        AddItem<XMLToolbarBanner>(m_items, *element);
    else if (name == "Separator")
        AddItem<XMLToolbarSeparator>(m_items, *element);
    else if (name == "Graphic")
        Graphic::SCreate(*element);  // registered in the context by name
    else
        return false;
    return true;
}

// Finishes the model after its items are loaded. Steps build on each other: grid size first, then
// vertical defaults, then the position, which needs the final size.
bool ToolbarModel::Complete(const LiteXMLNode&)
{
    // Only items that can fire something size the grid; spans are not counted.
    std::int32_t lastRow = 0, lastColumn = 0;
    for (const auto& item : m_items)
        if (item->IsForThisPlatform() && !item->GetCommandName().empty() &&
            GetCommandForName(item->GetCommandName()) != 0) {
            lastRow = std::max(lastRow, item->GetRow(ToolbarLayout::kHorizontal));
            lastColumn = std::max(lastColumn, item->GetColumn(ToolbarLayout::kHorizontal));
        }
    // The computed size replaces any written rows and columns. Items reaching row 1 and column 4,
    // counted from zero, give 2 rows and 5 columns, and by default 5 rows and 2 columns when
    // vertical. With no countable item the grid is a single cell.
    m_rows = GridSide(std::int64_t{lastRow} + 1);
    m_columns = GridSide(std::int64_t{lastColumn} + 1);
    if (m_columnsVertical == -1)
        m_columnsVertical = m_rows;
    if (m_rowsVertical == -1)
        m_rowsVertical = m_columns;
    // Cell sizes swap axes as well. If the horizontal size is unset too, -1 is copied and the
    // theme's default is used on reading.
    if (m_columnWidthVertical == -1)
        m_columnWidthVertical = m_rowHeight;
    if (m_rowHeightVertical == -1)
        m_rowHeightVertical = m_columnWidth;
    // Items need this ID in HandleToggleChange to find the image source of the button that opens
    // this toolbar.
    for (const auto& item : m_items)
        item->SetParentToolbarID(GetUniqueID());

    // Keep the toolbar on screen, a cell away from every edge. Without a screen there is nothing
    // to keep it on, and the place is left as written.
    const ShortRect screen = Screen_GetGlobalVirtualScreenRect();
    if (screen.right > screen.left && screen.bottom > screen.top) {
        const ToolbarLayout::Orientation orientation = GetOrientation();
        // This fills the cell cache for the orientation, so the grid and cell sizes must be final
        // before the call.
        const compat::Rect size = CalculateRect(orientation);
        const std::int32_t columnWidth = GetColumnWidthPixels(orientation);
        const std::int32_t rowHeight = GetRowHeightPixels(orientation);
        ToolbarLayout::LayoutPoint place = GetLocation();
        // With a screen from 0 to 1000, a column width of 26 and a toolbar 300 wide, the left edge
        // is held between 26 and 674. If the toolbar is too large for both limits, the right and
        // bottom limits win because they are applied last.
        place.h = std::max(place.h, screen.left + columnWidth);
        place.h = std::min(place.h, screen.right - columnWidth - size.Width());
        place.v = std::max(place.v, screen.top + rowHeight);
        place.v = std::min(place.v, screen.bottom - rowHeight - size.Height());
        SetLocation(place, true);
    }
    return true;
}

// ---- ToolbarModel: geometry ----

std::optional<std::string> ToolbarModel::GetTitle() const
{
    return m_title ? m_title->GetUserViewableString() : std::nullopt;
}

// A side still marked -1 reads as 0.
std::int32_t ToolbarModel::GetRows(ToolbarLayout::Orientation orientation) const
{
    return std::max(IsHorizontal(orientation) ? m_rows : m_rowsVertical, 0);
}

std::int32_t ToolbarModel::GetColumns(ToolbarLayout::Orientation orientation) const
{
    return std::max(IsHorizontal(orientation) ? m_columns : m_columnsVertical, 0);
}

std::int32_t ToolbarModel::GetColumnWidthPixels(ToolbarLayout::Orientation orientation) const
{
    std::int32_t width = IsHorizontal(orientation) ? m_columnWidth : m_columnWidthVertical;
    if (width == -1)
        width = ToolbarContext::Theme::SGetDefaultToolbarButtonWidth();
    // The extra pixel is added after clamping, so a written width of 24 is laid out as 25 and the
    // result runs from 1 to 1025.
    return std::clamp(width, 0, kMaxCellPixels) + 1;
}

std::int32_t ToolbarModel::GetRowHeightPixels(ToolbarLayout::Orientation orientation) const
{
    std::int32_t height = IsHorizontal(orientation) ? m_rowHeight : m_rowHeightVertical;
    if (height == -1)
        height = ToolbarContext::Theme::SGetDefaultToolbarButtonHeight();
    return std::clamp(height, 0, kMaxCellPixels) + 1;
}

// Slot 0 caches the horizontal grid and slot 1 the vertical one, with an empty slot meaning not
// yet computed. The caller receives a copy.
CellGrid ToolbarModel::GetCellGeometries(ToolbarLayout::Orientation orientation) const
{
    CellGrid& cache = m_cells[IsHorizontal(orientation) ? 0 : 1];
    if (cache.empty())
        FillCellGeometries(orientation, cache);
    return cache;
}

// Places the cells evenly first and then shifts them for separators. The grid is indexed by row,
// then column.
void ToolbarModel::FillCellGeometries(ToolbarLayout::Orientation orientation, CellGrid& grid) const
{
    const std::int32_t columns = GetColumns(orientation);
    const std::int32_t rows = GetRows(orientation);
    const std::int32_t width = GetColumnWidthPixels(orientation);
    const std::int32_t height = GetRowHeightPixels(orientation);
    grid.assign(static_cast<size_t>(rows), std::vector<ToolbarCellGeometry>(static_cast<size_t>(columns)));
    // With a width of 25, columns start at 2, 30, 58 and so on: the margin plus 28 for each
    // column.
    for (std::int32_t i = 0; i < rows; ++i)
        for (std::int32_t j = 0; j < columns; ++j)
            grid[i][j] = {kMargin + j * (width + kGap), kMargin + i * (height + kGap), width, height};

    // Each separator pushes the cells from its own onwards, in the rows (or columns) it spans; the
    // pushes are summed per line, so many separators cost no more than one pass over the grid.
    std::vector<std::vector<std::int32_t>> pushRight(static_cast<size_t>(rows),
                                                     std::vector<std::int32_t>(static_cast<size_t>(columns), 0));
    std::vector<std::vector<std::int32_t>> pushDown(static_cast<size_t>(columns),
                                                    std::vector<std::int32_t>(static_cast<size_t>(rows), 0));
    for (const auto& item : m_items) {
        const auto* separator = dynamic_cast<const XMLToolbarSeparator*>(item.get());
        if (!separator)
            continue;
        // Held in 64 bits so that adding a start and a span read from the file cannot overflow.
        const std::int64_t r = separator->GetRow(orientation), c = separator->GetColumn(orientation);
        const std::int64_t spanDown = separator->GetHeight(orientation), spanRight = separator->GetWidth(orientation);
        if (separator->IsColumnSeparator(orientation)) {
            // A separator in the first column is ignored, as there is no cell before it to divide
            // from. A start above the grid or a span past its end is cut to the rows that exist.
            if (c > 0 && c < columns && r < rows && spanDown > 0)
                for (std::int64_t i = std::max<std::int64_t>(r, 0); i < std::min<std::int64_t>(r + spanDown, rows); ++i)
                    pushRight[i][c] += kSeparatorThickness;
        } else if (r > 0 && r < rows && c < columns && spanRight > 0) {
            for (std::int64_t j = std::max<std::int64_t>(c, 0); j < std::min<std::int64_t>(c + spanRight, columns); ++j)
                pushDown[j][r] += kSeparatorThickness;
        }
    }
    // The running sum carries each push on to all later cells of the row. With separators at
    // columns 2 and 4, columns 0 and 1 stay, 2 and 3 move by one thickness, and from 4 on cells
    // move by two.
    for (std::int32_t i = 0; i < rows; ++i)
        for (std::int32_t j = 0, pushed = 0; j < columns; ++j)
            grid[i][j].x += (pushed += pushRight[i][j]);
    for (std::int32_t j = 0; j < columns; ++j)
        for (std::int32_t i = 0, pushed = 0; i < rows; ++i)
            grid[i][j].y += (pushed += pushDown[j][i]);
}

// Measures from the bottom right cell alone. For 2 rows and 5 columns of 25-pixel cells without
// separators, that cell starts at 114, 30, so the toolbar is 141 wide and 57 high.
compat::Rect ToolbarModel::CalculateRect(ToolbarLayout::Orientation orientation) const
{
    const std::int32_t rows = GetRows(orientation), columns = GetColumns(orientation);
    if (rows == 0 || columns == 0)
        return {};
    CellGrid& cache = m_cells[IsHorizontal(orientation) ? 0 : 1];
    if (cache.empty())
        FillCellGeometries(orientation, cache);
    const ToolbarCellGeometry& last = cache[static_cast<size_t>(rows - 1)][static_cast<size_t>(columns - 1)];
    // The sides are given as top, left, bottom, right, so the height comes before the width.
    return compat::Rect{0, 0, Saturate16(std::int64_t{last.y} + last.height + kMargin),
                        Saturate16(std::int64_t{last.x} + last.width + kMargin)};
}

// Reads positions for the toolbar's current orientation, so the grid passed in must have been made
// for that orientation too.
ToolbarCellGeometry ToolbarModel::GetItemLocation(const CellGrid& grid, const XMLToolbarItem* item) const
{
    if (!item || grid.empty())
        return {};
    const ToolbarLayout::Orientation orientation = GetOrientation();
    const std::int64_t row = item->GetRow(orientation), column = item->GetColumn(orientation);
    const auto rows = static_cast<std::int64_t>(grid.size());
    const auto columns = static_cast<std::int64_t>(grid.front().size());
    // An item starting outside the grid gets an empty rectangle.
    if (row < 0 || column < 0 || row >= rows || column >= columns)
        return {};
    const std::int64_t spanDown = item->GetHeight(orientation), spanRight = item->GetWidth(orientation);
    // Spans that pass the end are cut to the last row or column, and a span of zero or less stays
    // at the starting one, so the indexes are valid in every case.
    const auto lastRow = static_cast<size_t>(std::clamp(row + spanDown - 1, row, rows - 1));
    const auto lastColumn = static_cast<size_t>(std::clamp(column + spanRight - 1, column, columns - 1));
    const ToolbarCellGeometry& first = grid[static_cast<size_t>(row)][static_cast<size_t>(column)];
    ToolbarCellGeometry rect{first.x, first.y, 0, 0};
    // The size runs from the first cell to the far edge of the last, gaps included: an item at
    // column 1 spanning two 25-pixel columns starts at 30 and is 58 + 25 - 30 = 53 wide. A zero
    // span leaves that side at 0.
    if (spanDown != 0 && spanRight != 0) {
        const ToolbarCellGeometry& last = grid[lastRow][lastColumn];
        rect.width = last.x + last.width - rect.x;
        rect.height = last.y + last.height - rect.y;
    } else if (spanDown == 0 && spanRight != 0) {
        const ToolbarCellGeometry& last = grid[static_cast<size_t>(row)][lastColumn];
        rect.width = last.x + last.width - rect.x;
    } else if (spanRight == 0 && spanDown != 0) {
        const ToolbarCellGeometry& last = grid[lastRow][static_cast<size_t>(column)];
        rect.height = last.y + last.height - rect.y;
    }
    if (const auto* separator = dynamic_cast<const XMLToolbarSeparator*>(item)) {
        // The bar is drawn in the space its push opened just before its cell, and is two pixels
        // shorter at each end.
        if (separator->IsColumnSeparator(orientation))
            return {rect.x - kSeparatorThickness, rect.y + 2, kSeparatorThickness, rect.height - 4};
        return {rect.x + 2, rect.y - kSeparatorThickness, rect.width - 4, kSeparatorThickness};
    }
    return rect;
}

// ---- ToolbarModel: enabling, tools and rollover ----

bool ToolbarModel::Accept(EnableVisitor& visitor, int depth)
{
    // A palette reached again through its own buttons (a cycle in the description) adds nothing.
    if (m_accepting)
        return false;
    // Resets the flag on each way out, exceptions included. A flag left set would make later calls
    // return false at once.
    struct Visiting {
        explicit Visiting(bool& flag)
            : m_flag(flag)
        {
            m_flag = true;
        }
        ~Visiting() { m_flag = false; }
        bool& m_flag;
    } visiting(m_accepting);
    bool any = false;
    // The copy keeps the items alive and the loop valid should a visit change the toolbar's list.
    const std::vector<std::shared_ptr<XMLToolbarItem>> items = m_items;
    for (const auto& item : items)
        if (item->Accept(visitor, depth - 1)) {
            any = true;
            // At depth 0 or below one accepting item settles the answer; above that, all items are
            // visited so that each gets its state. A toolbar entered at 2 gives its buttons 1 and
            // their sub-toolbars 0, where the search stops at the first hit.
            if (depth <= 0)
                break;
        }
    return any;
}

// Returns an empty string when the toolbar has no ID or source, when no tool is set, or when the
// current command is not a tool.
std::string ToolbarModel::FindSelectedToolCommandID() const
{
    const std::uint32_t source = GetUniqueID().empty() ? 0 : StatusBroadcaster::SGetDataSourceFromTag(GetUniqueID());
    if (source == 0)
        return {};
    const CommandNumber tool = Command::SGetCurrentToolForSource(source);
    const Command* command = tool != 0 ? Command::SGetCommandForID(tool) : nullptr;
    return command && command->IsTool() ? command->GetName() : std::string();
}

std::vector<std::string> ToolbarModel::GetSubToolbarIDs() const
{
    std::vector<std::string> ids;
    for (const auto& item : m_items)
        if (const auto* button = dynamic_cast<const XMLToolbarButton*>(item.get());
            button && !button->GetSubToolbarID().empty())
            ids.push_back(button->GetSubToolbarID());
    return ids;
}

// Ties commands in each toolbar to that toolbar's image source and picks its starting image and
// tool. Toolbars must already be in the context with sources under their IDs, as others are passed
// over.
void ToolbarModel::SLinkDynamicSources()
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    if (!context)
        return;
    const std::vector<std::shared_ptr<ToolbarContext::NativeWindowModel>> models = context->GetNativeWindowModels();
    for (const auto& model : models) {
        const auto* toolbar = dynamic_cast<const ToolbarModel*>(model.get());
        if (!toolbar || toolbar->GetUniqueID().empty())
            continue;
        const std::uint32_t source = StatusBroadcaster::SGetDataSourceFromTag(toolbar->GetUniqueID());
        if (source == 0)
            continue;
        bool first = true;
        for (const auto& item : toolbar->m_items) {
            const auto* button = dynamic_cast<const XMLToolbarButton*>(item.get());
            if (!button)
                continue;
            const CommandNumber number = button->GetCommandID();
            if (Command* command = number != 0 ? Command::SGetCommandForID(number) : nullptr) {
                command->SetImageSource(source);
                // The stored definition gets the source as well, so that it agrees with the live
                // command.
                auto& definitions = context->GetCommandDefinitionMapNonConst();
                if (const auto it = definitions.find(command->GetName()); it != definitions.end())
                    it->second.imageSource = source;
            }
            if (!first)
                continue;
            // The first button is used up here even if it has no command, so a later button never
            // supplies the starting tool in its place.
            first = false;
            StatusBroadcaster::SSetSourcedImage(source, button->GetAppropriateGraphic());
            if (!button->GetCommandName().empty())
                Command::SSetInitialToolForSource(button->GetCommandName(), source);
        }
    }
}

MouseHighlightable* ToolbarModel::SGetLastRolloverItem()
{
    const Context* context = Context::SGetCurrentContextPointer();
    return context ? context->GetRolloverItem() : nullptr;
}

void ToolbarModel::SSetItemBeingRolledOver(MouseHighlightable* item)
{
    // The shared copy keeps the context alive while the handlers below run.
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    if (!context)
        return;
    MouseHighlightable* old = context->GetRolloverItem();
    if (old == item)
        return;
    // The old item is told to leave while the context still names it, and the new one is entered
    // only once it has been recorded. A null item just ends the current rollover, and the final
    // call then receives null.
    if (old)
        old->HandleRolloverExit();
    context->SetRolloverItem(item);
    if (item)
        item->HandleRolloverEnter();
    SHandleItemRollover(item);
}

void ToolbarModel::HandleRollover(MouseHighlightable* item)
{
    if (item != SGetLastRolloverItem())
        SSetItemBeingRolledOver(item);
}

}  // namespace XMLToolbars
