#pragma once
// The templates popup of the toolbar's templates button: every template document (stored ones,
// a separator, unsaved ones), each with a submenu holding its live grid under a thin title bar,
// then "New Templates...". Dragging the title bar tears the palette off under the mouse. The
// menu is described here; the toolbar's front end shows it.

#include "CommandStash.h"
#include "ImageGrid.h"
#include "ToolbarLayout.h"

#include "compatMenus.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MacTemplateDocumentWrapper;
class TemplateDocumentWrapper;

// The grid of one template inside the menu, with its title bar above it.
class DelayedLoadingTemplateView {
public:
    explicit DelayedLoadingTemplateView(std::shared_ptr<TemplateDocumentWrapper> wrapper);
    // Builds the grid and the header once; true when it was laid out now.
    bool layoutSubViews();
    bool IsLaidOut() const { return m_grid != nullptr; }
    ZVImageGrid* Grid() const { return m_grid.get(); }
    // Frames (y up): the grid at the origin, the 15-point header above it, the view around both.
    const compat::CGRect& HeaderFrame() const { return m_header; }
    const compat::CGRect& Frame() const { return m_frame; }
    const std::string& Title() const { return m_title; }
    // The title bar shows its highlight while the mouse is over it.
    bool IsHeaderHilited() const { return m_headerHilited; }
    void SetHeaderHilited(bool hilited) { m_headerHilited = hilited; }
    // A press or release on the header at a point of the header (y up): the floating palette comes
    // up with that point under the mouse, and the menu closes.
    void TearOff(const compat::CGPoint& inHeader);
    void SetCancelTracking(std::function<void()> cancel) { m_cancel = std::move(cancel); }

private:
    std::shared_ptr<TemplateDocumentWrapper> m_wrapper;
    std::unique_ptr<ZVImageGrid> m_grid;
    compat::CGRect m_header{};
    compat::CGRect m_frame{{0, 0}, {10, 10}};
    std::string m_title;
    std::function<void()> m_cancel;
    bool m_headerHilited = false;
};

struct TemplateMenuEntry {
    enum Kind { kTemplate, kSeparator, kNewTemplates };
    Kind kind = kTemplate;
    std::string title;
    // 1 (checked) while the template's palette shows.
    int state = 0;
    // The command fired (29, "newTemplateDocument", for the last entry).
    CommandNumber command = 0;
    // The submenu's only item.
    std::shared_ptr<DelayedLoadingTemplateView> view;
};

struct TemplateMenu {
    std::vector<TemplateMenuEntry> entries;
};

inline constexpr CommandNumber kNewTemplateDocumentCommand = 29;

// Rebuilt every time the popup opens (which also sorts the registry); none without a manager.
std::optional<TemplateMenu> TemplateToolbarMenu();
// The sub-tool menu of a toolbar button: the templates popup for "TemplatesToolBarID", else none.
std::optional<TemplateMenu> GetSubtoolMenu(const std::string& buttonID);

// The popup as platform menus, one reference for the caller: each template's entry opens a
// submenu whose only item is its grid under the title bar, drawn in the menu and taking the
// mouse there (a cell chooses its template, a press on the title bar tears the palette off).
compat::MenuRef MakeNativeTemplateMenu(const TemplateMenu& menu);
// The drawn item of one entry's submenu.
std::shared_ptr<compat::MenuItemView> MakeTemplateGridMenuView(std::shared_ptr<DelayedLoadingTemplateView> view);
// Shows the sub-tool menu of the button below it (global top and left): the command chosen (0
// for none), or none when the button has no such menu or there is no template manager.
std::optional<CommandNumber> PopUpSubtoolMenu(const std::string& buttonID, std::int16_t top, std::int16_t left);
