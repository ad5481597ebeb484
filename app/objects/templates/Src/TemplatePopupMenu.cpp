/*
 * Builds the popup of templates behind one toolbar button, shows it and hands back the chosen
 * command number. PopUpSubtoolMenu gets a plain model of entries made from the template manager's
 * list, and MakeNativeTemplateMenu turns it into platform menus in which a template's submenu
 * holds one item drawn by a view. That view passes drawing and mouse events on to a thumbnail
 * grid, which may not be laid out until it is shown. Menu items count y downwards and the grid
 * upwards, so points are flipped on the way. A tear-off returns no command: it pops up the palette
 * and cancels menu tracking.
 */
#include "TemplatePopupMenu.h"

#include "FileNameText.h"
#include "TemplateManager.h"
#include "TemplateThumbnails.h"
#include "ZvGuiModelService.h"
#include "ZvServices.h"
#include "ZvShellService.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHeaderHeight = 15;

// Keeps the shell's MRU flag set for one scope, on early returns and exceptions too. The
// destructor sets it to false rather than to its earlier value, so do not nest these scopes: the
// inner one would end the outer one's effect.
class MRUDisabler {
public:
    MRUDisabler() { ZvServices::Shell()->SetMRUDisabled(true); }
    ~MRUDisabler() { ZvServices::Shell()->SetMRUDisabled(false); }
    MRUDisabler(const MRUDisabler&) = delete;
    MRUDisabler& operator=(const MRUDisabler&) = delete;
};

// A text that cannot be converted gives an empty string, so callers need no failure path.
std::string Utf8(const std::u16string& text) { return FileTextToBytes(text).value_or(std::string()); }

}  // namespace

DelayedLoadingTemplateView::DelayedLoadingTemplateView(std::shared_ptr<TemplateDocumentWrapper> wrapper)
    : m_wrapper(std::move(wrapper))
{
}

// Runs its work once: the test of m_grid makes a repeated call return false and leave the grid
// alone. False also comes back for a wrapper that is not a MacTemplateDocumentWrapper, in which
// case no grid is made.
bool DelayedLoadingTemplateView::layoutSubViews()
{
    auto* wrapper = dynamic_cast<MacTemplateDocumentWrapper*>(m_wrapper.get());
    if (!wrapper || m_grid)
        return false;
    m_title = Utf8(wrapper->GetPalletteToggleCommandTitle());
    TemplateThumbnailSource& source = wrapper->GetThumbnailSource();
    m_grid = std::make_unique<ZVImageGrid>();
    // The grid gets the address of the wrapper's source, while m_wrapper holds a share of the
    // wrapper.
    m_grid->setDataSource(&source);
    m_grid->setDelegate(&source);
    // m_cancel is read when the callback runs, not when it is made. This matters because
    // TemplateToolbarMenu may lay the grid out before TemplateGridMenuView has set the cancel
    // function.
    m_grid->setInMenu(true, [this] {
        if (m_cancel)
            m_cancel();
    });
    // The bar sits above the grid in y-up space. A grid of 120 by 80 gives a header at y 80 with
    // height 15 and a whole frame of 120 by 95.
    const compat::CGSize size = m_grid->preferredSize();
    m_grid->setFrame({{0, 0}, size});
    m_header = {{0, size.height}, {size.width, kHeaderHeight}};
    m_frame = {{0, 0}, {size.width, size.height + kHeaderHeight}};
    m_grid->reloadData();
    return true;
}

// Takes a y-up point in the header and flips it for the palette: with a header 15 high, y 12
// becomes an offset of 3 from the top. The palette is brought up before menu tracking is
// cancelled, and both happen with the MRU flag set.
void DelayedLoadingTemplateView::TearOff(const compat::CGPoint& inHeader)
{
    const MRUDisabler noRecentFiles;
    if (m_wrapper) {
        // Measured from the header's top-left corner.
        const ToolbarLayout::LayoutPoint offset{static_cast<std::int32_t>(inHeader.x),
                                                static_cast<std::int32_t>(m_header.size.height - inHeader.y)};
        m_wrapper->PopupPalletteUnderMouse(offset);
    }
    if (m_cancel)
        m_cancel();
}

// No manager gives nullopt, while a manager with no templates still gives a menu holding just the
// "New Templates" entry.
std::optional<TemplateMenu> TemplateToolbarMenu()
{
    {
        const MRUDisabler noRecentFiles;
        TemplateManager::SUpdateTemplatesMenuIfNeeded();
    }
    const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager();
    if (!manager)
        return std::nullopt;
    TemplateMenu menu;
    bool unsavedSeen = false;
    for (const std::shared_ptr<TemplateDocumentWrapper>& wrapper : manager->GetTemplates()) {
        // One separator at most goes before the first template that is not file based, and none if
        // it would open the menu. Two file templates and one unsaved give: file, file, separator,
        // unsaved, separator, new. The grouping relies on the order of the manager's list, as
        // nothing is sorted here.
        if (!unsavedSeen && !wrapper->IsFileSystemBased()) {
            unsavedSeen = true;
            if (!menu.entries.empty())
                menu.entries.push_back({TemplateMenuEntry::kSeparator, {}, 0, 0, {}});
        }
        TemplateMenuEntry entry;
        entry.title = Utf8(wrapper->GetPalletteToggleCommandTitle());
        entry.state = wrapper->IsPalletteShowing() ? 1 : 0;
        entry.view = std::make_shared<DelayedLoadingTemplateView>(wrapper);
        // A grid whose size is known lays out now; the others when they are shown.
        if (wrapper->KnowsGridSize())
            entry.view->layoutSubViews();
        menu.entries.push_back(std::move(entry));
    }
    if (!menu.entries.empty())
        menu.entries.push_back({TemplateMenuEntry::kSeparator, {}, 0, 0, {}});
    // The English text stands in both when the lookup finds nothing and when it finds an empty
    // string.
    std::string title = ZvServices::GuiModel()->SGetLocalizedText("NEW_TEMPLATES_MENU_ITEM_TEXT").value_or("");
    if (title.empty())
        title = "New Templates...";
    menu.entries.push_back({TemplateMenuEntry::kNewTemplates, title, 0, kNewTemplateDocumentCommand, {}});
    return menu;
}

// nullopt has two meanings here, another button or no manager, which is why PopUpSubtoolMenu tests
// the ID itself first.
std::optional<TemplateMenu> GetSubtoolMenu(const std::string& buttonID)
{
    if (buttonID == "TemplatesToolBarID")
        return TemplateToolbarMenu();
    return std::nullopt;
}

// ---- the popup as platform menus ----

namespace {

// One template's grid with its title bar, drawn inside a menu item (y down: the bar on top).
class TemplateGridMenuView : public compat::MenuItemView {
public:
    // The view must not be null, since it is used right away; MakeTemplateGridMenuView checks that
    // before it gets here.
    explicit TemplateGridMenuView(std::shared_ptr<DelayedLoadingTemplateView> view)
        : m_view(std::move(view))
    {
        m_view->SetCancelTracking([] { compat::CancelMenuTracking(); });
    }

    // It lays itself out as it enters the menu's window, once.
    void WillShow() override
    {
        if (!m_view->IsLaidOut())
            m_view->layoutSubViews();
    }

    // Rounds up so that a fractional frame is not cut off: a width of 120.4 asks for 121. The
    // frame gets its size in layoutSubViews.
    Size PreferredSize() override
    {
        const compat::CGSize size = m_view->Frame().size;
        return {static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height))};
    }

    void Draw(cairo_t* cr) override
    {
        const compat::CGRect& header = m_view->HeaderFrame();
        const double width = m_view->Frame().size.width;
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, width, header.size.height);
        if (m_view->IsHeaderHilited())
            cairo_set_source_rgb(cr, 0.55, 0.65, 0.85);
        else
            cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_fill(cr);
        if (!m_view->Title().empty() && header.size.height > 0) {
            cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 10);
            cairo_text_extents_t extents;
            cairo_text_extents(cr, m_view->Title().c_str(), &extents);
            cairo_rectangle(cr, 0, 0, width, header.size.height);
            // The clip keeps a long title inside the bar. The cairo_restore below lifts it again,
            // without which the grid would be clipped away.
            cairo_clip(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            // Centres the title but never starts it left of 2. In a width of 120, a title 60 wide
            // starts at 30, and one 130 wide would start at -5 and so starts at 2, losing its end
            // to the clip.
            cairo_move_to(cr, std::max(2.0, width / 2 - extents.x_advance / 2), header.size.height - 4);
            cairo_show_text(cr, m_view->Title().c_str());
        }
        cairo_restore(cr);
        if (ZVImageGrid* grid = m_view->Grid()) {
            cairo_save(cr);
            cairo_translate(cr, 0, header.size.height);
            DrawImageGrid(cr, *grid);
            cairo_restore(cr);
        }
    }

    void MouseDown(compat::Point where, int clickCount) override
    {
        if (InHeader(where)) {
            // The tear-off: the point is given in the header's own y-up space.
            m_view->TearOff({static_cast<double>(where.x), m_view->HeaderFrame().size.height - where.y});
            return;
        }
        if (ZVImageGrid* grid = m_view->Grid())
            grid->mouseDown(InGrid(where), clickCount);
        compat::InvalidateMenuItemView(*this);
    }

    // A release over the header also tears off, so a drag that began elsewhere can end there.
    void MouseUp(compat::Point where) override
    {
        if (InHeader(where)) {
            m_view->TearOff({static_cast<double>(where.x), m_view->HeaderFrame().size.height - where.y});
            return;
        }
        if (ZVImageGrid* grid = m_view->Grid())
            grid->mouseUp(InGrid(where));
        compat::InvalidateMenuItemView(*this);
    }

    // The bar's highlight and the grid's hover exclude each other: over the bar the grid is told
    // that the mouse has left.
    void MouseMoved(compat::Point where) override
    {
        const bool overHeader = InHeader(where);
        if (overHeader != m_view->IsHeaderHilited())
            m_view->SetHeaderHilited(overHeader);
        if (ZVImageGrid* grid = m_view->Grid()) {
            if (overHeader)
                grid->mouseExited();
            else
                grid->mouseMoved(InGrid(where));
        }
        compat::InvalidateMenuItemView(*this);
    }

    void MouseExited() override
    {
        m_view->SetHeaderHilited(false);
        if (ZVImageGrid* grid = m_view->Grid())
            grid->mouseExited();
        compat::InvalidateMenuItemView(*this);
    }

private:
    // Before layout there is no bar to hit. The upper bound is exclusive, so with height 15 a y of
    // 14 is the bar and 15 already belongs to the grid.
    bool InHeader(compat::Point where) const
    {
        return m_view->IsLaidOut() && where.y >= 0 && where.y < m_view->HeaderFrame().size.height;
    }

    // A point of the item (y down) as a point of the grid (y up).
    compat::CGPoint InGrid(compat::Point where) const
    {
        // With a grid 80 high under a bar of 15, item y 15 maps to the grid's top at 80 and item y
        // 95 to 0. The result is not clamped.
        const double gridHeight = m_view->Grid() ? m_view->Grid()->bounds().size.height : 0;
        return {static_cast<double>(where.x), gridHeight - (where.y - m_view->HeaderFrame().size.height)};
    }

    std::shared_ptr<DelayedLoadingTemplateView> m_view;
};

}  // namespace

std::shared_ptr<compat::MenuItemView> MakeTemplateGridMenuView(std::shared_ptr<DelayedLoadingTemplateView> view)
{
    if (!view)
        return nullptr;
    return std::make_shared<TemplateGridMenuView>(std::move(view));
}

// The caller owns the returned menu and must release it, as PopUpSubtoolMenu does. A null result
// means that the menu could not be created.
compat::MenuRef MakeNativeTemplateMenu(const TemplateMenu& model)
{
    compat::MenuRef menu = nullptr;
    if (compat::CreateNewMenu(0, 0, menu) != compat::noErr || !menu)
        return nullptr;
    for (const TemplateMenuEntry& entry : model.entries) {
        compat::MenuItemIndex index = 0;
        switch (entry.kind) {
        case TemplateMenuEntry::kSeparator:
            compat::AppendMenuItemText(menu, "-", compat::kMenuItemAttrSeparator, 0);
            break;
        case TemplateMenuEntry::kNewTemplates:
            compat::AppendMenuItemText(menu, entry.title, 0, entry.command);
            break;
        case TemplateMenuEntry::kTemplate: {
            // These breaks leave the switch, not the loop, so a template that fails here is
            // skipped and the later ones are still added.
            if (compat::AppendMenuItemText(menu, entry.title, 0, 0, &index) != compat::noErr)
                break;
            if (entry.state == 1)
                compat::SetItemMark(menu, index, compat::kCheckMark);
            compat::MenuRef submenu = nullptr;
            // Without a submenu the template stays in the list as a plain item, whose command is
            // 0.
            if (compat::CreateNewMenu(0, 0, submenu) != compat::noErr || !submenu)
                break;
            compat::MenuItemIndex grid = 0;
            if (compat::AppendMenuItemText(submenu, entry.title, 0, 0, &grid) == compat::noErr)
                compat::SetMenuItemView(submenu, grid, MakeTemplateGridMenuView(entry.view));
            compat::SetMenuItemHierarchicalMenu(menu, index, submenu);
            // Gives up this function's own reference only after the submenu is attached; as in
            // Carbon, the parent item holds its own.
            compat::ReleaseMenu(submenu);
            break;
        }
        }
    }
    return menu;
}

// nullopt says that the button is not handled here, whereas 0 says that it is but no menu could be
// shown.
std::optional<CommandNumber> PopUpSubtoolMenu(const std::string& buttonID, std::int16_t top, std::int16_t left)
{
    if (buttonID != "TemplatesToolBarID")
        return std::nullopt;
    // Without a manager the button shows no menu.
    const std::optional<TemplateMenu> model = GetSubtoolMenu(buttonID);
    compat::MenuRef menu = model ? MakeNativeTemplateMenu(*model) : nullptr;
    if (!menu)
        return 0;
    const compat::MenuCommand command = compat::PopUpMenuCommand(menu, top, left, 0);
    compat::ReleaseMenu(menu);
    return static_cast<CommandNumber>(command);
}
