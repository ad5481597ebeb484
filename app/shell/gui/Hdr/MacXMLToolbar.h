#pragma once
// A toolbar of the GUI description on screen: its panel with one button view per toolbar button
// at the cells the model computes, separators and banners; a click fires the button's command
// (at once in the application, deferred and one at a time in the plug-in), a sub-toolbar
// button pops its palette up beside itself and a menu button its menu below itself. The button
// wrappers keep the views' enabled, toggle and visible states, titles, images and tool tips in
// step with the model. Main thread only.

#include "CocoaToolbarModel.h"
#include "GuiButtonWrapper.h"
#include "GuiToolbars.h"
#include "ToolbarButtons.h"

#include <memory>
#include <string>
#include <vector>

class EnableVisitor;

namespace ToolbarContext {
class CarbonMenuWrapper;
}

namespace XMLToolbars {

// The class the description's buttons are made as.
class MacXMLButton : public XMLToolbarButton { };

class MacButtonWrapper : public XMLButtonWrapper {
public:
    using XMLButtonWrapper::XMLButtonWrapper;
    ~MacButtonWrapper() override;

    // Binds the view (owned by the window's controller) and shows the wrapper's state on it.
    void SetButton(ToolbarButtonView* view);
    ToolbarButtonView* GetButton() const { return m_view; }
    void SyncToggleState();

    bool Accept(EnableVisitor& visitor, int depth) override;
    void HandleDataSourceChange(std::uint32_t id, ToolbarContext::DataSourceType type) override;
    void HandleEnableChange() override;
    void HandleToggleChange() override { SyncToggleState(); }
    void HandleVisibilityChange() override;
    compat::Rect GetScreenRect() const override;
    void RolloverHighLight(bool on);
    // The native menu of a button that owns one, made on first need; null without one.
    ToolbarContext::CarbonMenuWrapper* GetMenu();
    // Pops the button's menu up below the button for the front document and fires the chosen
    // item's command; false when the button has no menu.
    bool PopUpMenu();
    // The view's window redraws after a change of what the view shows.
    void SetRedraw(std::function<void()> redraw) { m_redraw = std::move(redraw); }

private:
    void Changed() const
    {
        if (m_redraw)
            m_redraw();
    }
    ToolbarButtonView* m_view = nullptr;
    std::function<void()> m_redraw;
    std::shared_ptr<ToolbarContext::CarbonMenuWrapper> m_menu;
};

// Fires the wrapper's command, then shows its new toggle state.
void FireCommandNow(MacButtonWrapper& wrapper, const std::string& uiElements, int index);
// In the application at once (true). In the plug-in on the next pass of the loop, unless another
// command is still pending or running: then the command is dropped (false).
bool FireDelayedCommand(const std::shared_ptr<MacButtonWrapper>& wrapper, const std::string& uiElements, int index);

class MacXMLToolbar : public ToolbarModel {
public:
    ~MacXMLToolbar() override;

    void CreateNativeToolbarController() override;
    void CreateNativeToolbar(const ToolbarLayout::LayoutPoint& location, bool floating) override;
    // Showing also runs an enabling pass for the front document.
    void Show(bool show) override;
    bool Accept(EnableVisitor& visitor, int depth) override;
    compat::Rect CalculateRect(ToolbarLayout::Orientation orientation) const override
    {
        return ToolbarModel::CalculateRect(orientation);
    }
    bool IsCloseable() const override { return ToolbarModel::IsCloseable(); }

    std::shared_ptr<MacButtonWrapper> GetButtonWrapperWithTag(int tag) const;
    // The wrapper of the enabled button at the global point.
    std::shared_ptr<MacButtonWrapper> FindButtonAtPoint(const ToolbarLayout::LayoutPoint& point) const;
    const std::vector<std::shared_ptr<MacButtonWrapper>>& GetButtonWrappers() const { return m_wrappers; }
    std::vector<std::shared_ptr<MacButtonWrapper>>& ButtonWrappers() { return m_wrappers; }

private:
    std::vector<std::shared_ptr<MacButtonWrapper>> m_wrappers;
};

}  // namespace XMLToolbars

// The controller of an XML toolbar's panel.
class MacXMLToolbarNative : public MacToolbarNativeController {
public:
    explicit MacXMLToolbarNative(XMLToolbars::MacXMLToolbar* model);

    void LayoutWindow(bool floating, bool horizontal) override;
    void ReLayoutWindowAtOrigin(const compat::Point& origin, ToolbarLayout::EdgeType edge) override;
    // The action of every button.
    void HandleButtonDown(ToolbarButtonView& sender);
    // A menu button with an id that names a sub-tool menu (the templates popup) shows that menu in
    // place of its described one and fires the command chosen; false when the id names none.
    static bool PopUpSubtoolMenu(XMLToolbars::MacButtonWrapper& wrapper);
    void SetPopping(bool popping) { m_popping = popping; }
    // The palette popped up from one of this bar's buttons while the mouse is held, or null.
    const std::shared_ptr<XMLToolbars::MacXMLToolbar>& GetSubToolbar() const { return m_subToolbar; }

    // Where a palette of that item-area size pops up beside a button (global rectangle) on a
    // screen: right of and below the button's top right corner, else to its left, then above,
    // then left and above, whichever first fits. The top left of the palette's item area.
    static compat::Point PopupLocation(const compat::Rect& button, int width, int height, const compat::Rect& screen);

    // The context menu of usage "toolbarClick", its docking item naming this bar; false without one.
    bool HandleRightClick(const ToolbarLayout::LayoutPoint& point) override;
    void MouseDraggedTo(const compat::Point& global) override;
    void CompletePopup(const compat::Point& global) override;

private:
    void PopUp(const std::shared_ptr<XMLToolbars::MacXMLToolbar>& palette,
               const std::shared_ptr<XMLToolbars::MacButtonWrapper>& from);
    void EndPopup(bool keep);

    XMLToolbars::MacXMLToolbar* m_xmlModel;
    bool m_popping = false;
    std::shared_ptr<XMLToolbars::MacXMLToolbar> m_subToolbar;
    std::shared_ptr<XMLToolbars::MacButtonWrapper> m_popupFrom;
    std::shared_ptr<XMLToolbars::MacButtonWrapper> m_popupHighlight;
    // The palette's own place and state, given back when the popup ends without a tear-off.
    bool m_subWasShowing = false;
    ToolbarLayout::LayoutPoint m_subLocation;
    ToolbarLayout::EdgeType m_subEdge = ToolbarLayout::kEdgeNone;
};

// Makes the program's palette collection and shows it: the palettes saved as visible under
// "Application" (those never saved: the ones that start showing), in saved order; answers how
// many show.
int ShowStartingXMLToolbars();
