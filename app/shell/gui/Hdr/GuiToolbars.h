#pragma once
// The toolbar model of the GUI description: a "Toolbar" element (alone or in a "ToolbarGroup")
// places buttons, separators and banners on a grid of cells, once for the horizontal and once for
// the vertical orientation. The model computes the pixel geometry of the cells, each item's
// rectangle and the toolbar's size, carries the window settings, and links pop-out palettes to the
// buttons that open them through image sources named by the palette's id. Main thread only.

#include "CocoaToolbarModel.h"
#include "GuiCommands.h"
#include "GuiMenus.h"
#include "GuiTexts.h"
#include "GuiTools.h"
#include "ToolbarLayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EnableVisitor;

namespace XMLToolbars {

// A cell, relative to the toolbar's content, in pixels.
struct ToolbarCellGeometry {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const ToolbarCellGeometry&, const ToolbarCellGeometry&) = default;
};
using CellGrid = std::vector<std::vector<ToolbarCellGeometry>>;

// What the mouse can be over; the context keeps the current one (not owned).
class MouseHighlightable {
public:
    MouseHighlightable() = default;
    MouseHighlightable(const MouseHighlightable&) = delete;
    MouseHighlightable& operator=(const MouseHighlightable&) = delete;
    // Clears the context's current item when it is this one or this one is rolled over.
    virtual ~MouseHighlightable();

    virtual void HandleRolloverEnter() { m_rolledOver = true; }
    virtual void HandleRolloverExit() { m_rolledOver = false; }
    // Leaving the screen rectangle (edges belong to it) clears the current item when it is this.
    virtual void CheckRollover(const ToolbarLayout::LayoutPoint& point);
    virtual compat::Rect GetScreenRect() const { return {}; }
    virtual std::shared_ptr<ToolbarContext::Tooltip> GetAppropriateTooltip(bool longForm) const = 0;

    bool IsRolledOver() const { return m_rolledOver; }

private:
    bool m_rolledOver = false;
};

// One button, separator or banner. Rows and columns count from 0 here (from 1 in the file); the
// vertical placement defaults to the horizontal one transposed.
class XMLToolbarItem : public XMLBasedObject, public ToolbarContext::StatusListener {
public:
    bool SetProperty(const std::string& name, const std::string& value) override;
    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override;
    bool Complete(const LiteXMLNode& node) override;

    // Visiting an item in general enables nothing.
    virtual bool Accept(EnableVisitor&, int) { return false; }
    virtual void SetParentToolbarID(const std::string& id) { m_parentToolbarID = id; }
    // The id set by SetCommandID, else the number of the command definition its name names.
    CommandNumber GetCommandID() const override;
    virtual std::string GetCommandTag() const { return m_commandName; }
    // Toggled on in a pop-out palette: its graphic becomes the image of the palette's source, so
    // that the button opening the palette shows the tool chosen last.
    void HandleToggleChange() override;

    void SetCommandID(CommandNumber number) { m_commandID = number; }
    // The bound image source's image, else the cached graphic of the first graphic name.
    std::shared_ptr<ToolbarContext::Graphic> GetAppropriateGraphic() const;
    // The long tooltip when asked for and present, else the short one, else the command's.
    std::shared_ptr<ToolbarContext::Tooltip> GetAppropriateTooltip(bool longForm) const;

    std::int32_t GetRow(ToolbarLayout::Orientation orientation) const;
    std::int32_t GetColumn(ToolbarLayout::Orientation orientation) const;
    std::int32_t GetHeight(ToolbarLayout::Orientation orientation) const;
    std::int32_t GetWidth(ToolbarLayout::Orientation orientation) const;
    bool IsForThisPlatform() const { return m_forThisPlatform; }
    const std::string& GetCommandName() const { return m_commandName; }
    const std::string& GetParentToolbarID() const { return m_parentToolbarID; }
    const std::vector<std::string>& GetGraphicNames() const { return m_graphicNames; }

private:
    std::int32_t m_row = 0, m_column = 0, m_height = 1, m_width = 1;
    std::int32_t m_rowVertical = -1, m_columnVertical = -1, m_heightVertical = -1, m_widthVertical = -1;
    bool m_forThisPlatform = true;
    CommandNumber m_commandID = 0;
    std::string m_commandName;
    std::string m_parentToolbarID;
    std::shared_ptr<ToolbarContext::Tooltip> m_shortTooltip;
    std::shared_ptr<ToolbarContext::Tooltip> m_longTooltip;
    std::vector<std::string> m_graphicNames;
};

class XMLToolbarButton : public XMLToolbarItem {
public:
    enum TitleMode { kTitleHidden = 0, kTitleTop = 1, kTitleBottom = 2 };
    enum ButtonStyle { kPush = 1, kToggle = 2, kMenu = 3, kActionOnPush = 4, kSubToolbar = 5 };

    bool SetProperty(const std::string& name, const std::string& value) override;
    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override;
    // A sub-toolbar gets an image source of its id (made here when missing), which the button
    // shows; the first title with a text source becomes the title source.
    bool Complete(const LiteXMLNode& node) override;
    // With a sub-toolbar, enabled when anything in it is; otherwise as its command.
    bool Accept(EnableVisitor& visitor, int depth) override;
    // The colour of a swatch graphic.
    bool GetDisplayColor(ZVColor& color) const override;

    std::shared_ptr<ToolbarContext::Title> GetAppropriateTitle() const;
    // The first menu, or the context's menu it names as shared.
    std::shared_ptr<ToolbarContext::XMLMenu> GetAppropriateMenu() const;

    int GetTitleMode() const { return m_titleMode; }
    int GetButtonStyle() const { return m_buttonStyle; }
    int GetVerticalButtonStyle() const { return m_verticalButtonStyle; }
    std::int32_t GetStartMenuIndex() const { return m_startMenuIndex; }
    const std::string& GetSubToolbarID() const { return m_subToolbarID; }
    std::uint32_t GetTitleSource() const { return m_titleSource; }
    const std::vector<std::shared_ptr<ToolbarContext::Title>>& GetTitles() const { return m_titles; }
    const std::vector<std::shared_ptr<ToolbarContext::XMLMenu>>& GetMenus() const { return m_menus; }

private:
    int m_titleMode = kTitleHidden;
    int m_buttonStyle = kPush;
    int m_verticalButtonStyle = 0;
    std::int32_t m_startMenuIndex = 0;
    std::vector<std::shared_ptr<ToolbarContext::Title>> m_titles;
    std::vector<std::shared_ptr<ToolbarContext::XMLMenu>> m_menus;
    std::string m_subToolbarID;
    std::uint32_t m_titleSource = 0;
};

// A line between cells: vertical (1) between columns of the horizontal layout, horizontal (0)
// between rows; the sense flips in the vertical layout. It takes no cell of its own.
class XMLToolbarSeparator : public XMLToolbarItem {
public:
    bool SetProperty(const std::string& name, const std::string& value) override;
    ToolbarLayout::Orientation GetSeparatorOrientation() const { return m_orientation; }
    // Whether it separates columns in the layout of that orientation.
    bool IsColumnSeparator(ToolbarLayout::Orientation layout) const;

private:
    ToolbarLayout::Orientation m_orientation = ToolbarLayout::kVertical;
};

// Shows its graphic over its cells.
class XMLToolbarBanner : public XMLToolbarItem { };

class ToolbarModel : public XMLBasedObject, public ToolbarContext::CocoaToolbarModel, public SubToolbarButtons {
public:
    static constexpr std::int32_t kSeparatorThickness = 3;

    // Made and loaded from the node; the parser is kept so that the model can be cloned.
    static std::shared_ptr<ToolbarModel> SCreate(const std::shared_ptr<LiteXMLParser>& parser,
                                                 const std::shared_ptr<LiteXMLNode>& node);
    // A "Toolbar", or each "Toolbar" of a "ToolbarGroup", into the current context, replacing a
    // toolbar of the same id; false when the node made none.
    static bool SCreateAToolbar(const std::shared_ptr<LiteXMLParser>& parser, const std::shared_ptr<LiteXMLNode>& node);
    // Gives every button of a palette that a parent button's image source names the source, and
    // shows its first button's graphic there.
    static void SLinkDynamicSources();
    static MouseHighlightable* SGetLastRolloverItem();
    static void SSetItemBeingRolledOver(MouseHighlightable* item);
    // The hook for a change of the item under the mouse: nothing here.
    static void SHandleItemRollover(MouseHighlightable*) { }

    using XMLBasedObject::GetUniqueID;
    bool SetProperty(const std::string& name, const std::string& value) override;
    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override;
    // Sizes the grid from the items, names itself their parent and keeps itself on screen.
    bool Complete(const LiteXMLNode& node) override;

    // ---- the window model ----
    std::optional<std::string> GetTitle() const override;
    compat::Rect CalculateRect(ToolbarLayout::Orientation orientation) const override;
    ToolbarLayout::Orientation GetDefaultOrientation() const override { return m_defaultOrientation; }
    std::shared_ptr<NativeWindowModel> Clone() const override;
    // The name of the tool command last chosen in this palette, when its source has one.
    std::string FindSelectedToolCommandID() const override;
    bool Accept(EnableVisitor& visitor, int depth) override;
    std::vector<std::string> GetSubToolbarIDs() const override;

    void SetTitle(const std::shared_ptr<ToolbarContext::Title>& title) { m_title = title; }
    const std::shared_ptr<ToolbarContext::Title>& GetTitleObject() const { return m_title; }
    const std::shared_ptr<ToolbarContext::TextMenuItem>& GetMenuItem() const { return m_menuItem; }
    const std::shared_ptr<ToolbarContext::Tooltip>& GetTooltip() const { return m_tooltip; }
    bool IsCloseable() const override { return m_closeable; }
    bool ShouldHideOnApplicationDeactivation() const { return m_hideOnDeactivation; }
    void SetShouldHideOnApplicationDeactivation(bool hide) { m_hideOnDeactivation = hide; }

    // ---- the grid ----
    std::int32_t GetRows(ToolbarLayout::Orientation orientation) const;
    std::int32_t GetColumns(ToolbarLayout::Orientation orientation) const;
    // The configured size, else the theme's button size; plus 1 for the cell's border.
    std::int32_t GetColumnWidthPixels(ToolbarLayout::Orientation orientation) const;
    std::int32_t GetRowHeightPixels(ToolbarLayout::Orientation orientation) const;
    // Copies of the cached grid, filled on first use.
    CellGrid GetCellGeometries() const { return GetCellGeometries(GetOrientation()); }
    CellGrid GetCellGeometries(ToolbarLayout::Orientation orientation) const;
    // The item's rectangle in the current orientation (a line for a separator); empty outside.
    ToolbarCellGeometry GetItemLocation(const CellGrid& grid, const XMLToolbarItem* item) const;
    void HandleRollover(MouseHighlightable* item);
    void SetOriginalXML(const std::shared_ptr<LiteXMLParser>& parser, const std::shared_ptr<LiteXMLNode>& node);
    const std::vector<std::shared_ptr<XMLToolbarItem>>& GetItems() const { return m_items; }

private:
    void FillCellGeometries(ToolbarLayout::Orientation orientation, CellGrid& grid) const;

    std::shared_ptr<ToolbarContext::Title> m_title;
    std::shared_ptr<ToolbarContext::TextMenuItem> m_menuItem;
    std::shared_ptr<ToolbarContext::Tooltip> m_tooltip;
    std::vector<std::shared_ptr<XMLToolbarItem>> m_items;
    std::int32_t m_columns = 1, m_rows = 1;
    std::int32_t m_columnWidth = -1, m_rowHeight = -1;
    std::int32_t m_columnsVertical = -1, m_rowsVertical = -1;
    std::int32_t m_columnWidthVertical = -1, m_rowHeightVertical = -1;
    ToolbarLayout::Orientation m_defaultOrientation = ToolbarLayout::kHorizontal;
    bool m_closeable = true;
    bool m_hideOnDeactivation = true;
    bool m_accepting = false;
    mutable CellGrid m_cells[2];
    std::shared_ptr<LiteXMLParser> m_parser;
    std::shared_ptr<LiteXMLNode> m_node;
};

}  // namespace XMLToolbars
