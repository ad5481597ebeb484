#pragma once
// The window half of every toolbar and palette: the model that creates, shows, hides and raises
// its window, keeps a newly shown window on a screen, turns its location and content size into a
// window frame and hands the dragging code a snapping layout built from the screens; and the
// window controller that builds the window's content (the bordered content, the drawn title strip
// of a borderless floating window), drags the window with snapping and docking, and follows the
// window's moves and closing. Layout coordinates are the global ones: pixels, origin at the main
// screen's top left, y down. Main thread only.

#include "ToolbarButtons.h"
#include "ToolbarLayout.h"

#include "compatEvents.h"
#include "compatWindows.h"

#include <cairo.h>

#include <memory>
#include <string>

class MacToolbarNativeController;

namespace ToolbarContext {

class CocoaToolbarModel : public NativeWindowModel {
public:
    // Height of the band along the top of a floating window without a title bar.
    static constexpr int kTitleStripHeight = 15;
    // No toolbar window is larger on a side: a description asking for more is cut there.
    static constexpr int kMaxWindowSide = 4096;

    CocoaToolbarModel();
    explicit CocoaToolbarModel(std::string nibName);
    ~CocoaToolbarModel() override;
    CocoaToolbarModel(const CocoaToolbarModel&) = delete;
    CocoaToolbarModel& operator=(const CocoaToolbarModel&) = delete;

    void Show(bool show) override;
    // True while terminating, else whether the window is visible.
    bool IsShowing() const override;
    void BringToFront() override;
    compat::Rect GetScreenRect() const override;
    // The window's content size at the origin, else the stored content size.
    compat::Rect CalculateRect(ToolbarLayout::Orientation orientation) const override;
    void SetDockPosition(ToolbarLayout::EdgeType edge) override;
    void SetLocation(const ToolbarLayout::LayoutPoint& point, bool notify) override;
    compat::Window* GetNativeWindow() const override;

    virtual bool IsCloseable() const { return true; }
    // The docking delegate, else the snap layout of the screens (rebuilt when starting; the
    // anchor is then stored).
    virtual ToolbarLayout::DockingDelegate* GetDraggingLayout(bool starting, const ToolbarLayout::LayoutPoint& anchor);
    virtual bool RelayoutWindow() { return false; }
    virtual bool PopupAtMousePoint(const ToolbarLayout::LayoutPoint&) { return false; }
    void HandleMousePopupMove(const ToolbarLayout::LayoutPoint&) override { }
    bool HandleMousePopupComplete(const ToolbarLayout::LayoutPoint&, bool) override { return false; }
    // Moves and sizes the window to the model's location and size.
    virtual void HandleBoundsChangeRequest();
    // Whether the point is on the grab band of a floating window.
    bool PointIsOverToolbar(const ToolbarLayout::LayoutPoint& point) const;

    bool HasNativeWindow() const { return m_controller != nullptr; }
    virtual void CreateNativeToolbar(const ToolbarLayout::LayoutPoint& location, bool floating);
    virtual void CreateNativeToolbarController();
    // True when the controller has a window afterwards.
    bool LoadNativeToolbarController();
    void DestroyNativeToolbarController();

    MacToolbarNativeController* GetController() const { return m_controller.get(); }
    const ToolbarLayout::LayoutPoint& GetDragAnchor() const { return m_dragAnchor; }
    void SetDragAnchor(const ToolbarLayout::LayoutPoint& anchor) { m_dragAnchor = anchor; }
    const std::string& GetNibName() const { return m_nibName; }
    const compat::Rect& GetContentSize() const { return m_contentSize; }
    void SetTerminating(bool terminating) { m_terminating = terminating; }

    // Where a shown window whose frame is `frame` must go to stay reachable: the same origin when
    // its top strip lies inside its own screen's usable area, else a place on the best screen.
    static compat::Point KeepOnScreen(const compat::Rect& frame, const std::vector<compat::Screen>& screens);

protected:
    std::unique_ptr<MacToolbarNativeController> m_controller;

private:
    std::shared_ptr<ToolbarLayout::SnapLayout> m_snapLayout;
    std::string m_nibName;
    compat::Rect m_contentSize{0, 0, 400, 300};
    bool m_terminating = false;
    ToolbarLayout::LayoutPoint m_dragAnchor;
};

}  // namespace ToolbarContext

// The controller of a toolbar window: owns the window and its buttons, routes its events and
// draws it.
class MacToolbarNativeController {
public:
    // Window styles: a titled window has a system title bar; a utility panel has none and is
    // grabbed by its top band; a borderless floating window gets a drawn title strip.
    enum StyleMask : unsigned { kBorderless = 0, kTitled = 1, kUtility = 16 };

    explicit MacToolbarNativeController(ToolbarContext::CocoaToolbarModel* model);
    virtual ~MacToolbarNativeController();
    MacToolbarNativeController(const MacToolbarNativeController&) = delete;
    MacToolbarNativeController& operator=(const MacToolbarNativeController&) = delete;

    compat::WindowRef Window() const { return m_window; }
    unsigned GetStyleMask() const { return m_styleMask; }
    // Takes the window (disposing of the previous one) and starts routing its events.
    void SetWindow(compat::WindowRef window, unsigned styleMask);
    // Makes a window of that content rectangle and style, not yet shown.
    static compat::WindowRef MakePanel(const compat::Rect& content, unsigned styleMask);

    ToolbarContext::CocoaToolbarModel* GetModel() const { return m_model; }
    ToolbarLayout::LayoutPoint Location() const { return m_model->GetLocation(); }
    std::string ShowHideMenuString() const { return m_showHideMenuString; }

    // Builds the window at the point and lays it out.
    virtual void CreateWindowAtPoint(const ToolbarLayout::LayoutPoint& point, bool floating);
    virtual void LayoutWindow(bool floating, bool horizontal);
    virtual void ReLayoutWindowAtOrigin(const compat::Point& origin, ToolbarLayout::EdgeType edge);
    virtual bool HandleRightClick(const ToolbarLayout::LayoutPoint& point);
    void WindowStartingToDrag(const ToolbarLayout::LayoutPoint& anchor);
    // One step of a drag with the pointer at the global point; complete on release.
    void WindowWantsToMouseTo(const compat::Point& mouse, bool complete);
    void WindowDidMove();
    void WindowWillClose();
    // The window was disposed by someone else: forgets it (a later show makes a new one).
    void WindowDisposed(compat::WindowRef window);
    void ApplicationTerminating();
    // Controllers that keep their content current every 0.2 seconds while the window shows
    // answer true and get UpdateTicks.
    virtual bool HasTicks() const { return false; }
    virtual void UpdateTicks() { }
    void StartTicking();
    void StopTicking();
    bool IsTicking() const { return m_pollingTimer != nullptr; }
    virtual void MouseDraggedTo(const compat::Point&) { }
    virtual void MouseExited() { }
    virtual void CompletePopup(const compat::Point&) { }

    // Whether the window has a drawn title strip, and its title.
    bool HasTitleStrip() const { return m_hasTitleStrip; }
    void SetTitleStripHilited(bool hilited);
    bool IsTitleStripHilited() const { return m_titleStripHilited; }

    // The button views, in the order they were added.
    const std::vector<std::unique_ptr<ToolbarButtonView>>& Buttons() const { return m_buttons; }
    ToolbarButtonView* AddButton(std::unique_ptr<ToolbarButtonView> button);
    void RemoveAllButtons();
    // The visible button at the global point, else null.
    ToolbarButtonView* ButtonAt(compat::Point global) const;
    // Lines between cells: local rectangles drawn as separators.
    void AddSeparator(const compat::Rect& local) { m_separators.push_back(local); }

    // Redraws the whole content into the window's surface.
    void Redraw();
    void SetTrackingPopup(bool tracking) { m_trackingPopup = tracking; }

protected:
    virtual void DrawContent(cairo_t* cr);
    compat::OSStatus HandleEvent(compat::EventHandlerCallRef next, compat::Event& event);

private:
    void Paint();
    void MouseDown(const compat::Event& event);
    void MouseDragged(const compat::Event& event);
    void MouseUp(const compat::Event& event);
    void MouseMoved(const compat::Event& event);
    void DrawTitleStrip(cairo_t* cr, int width) const;
    compat::Rect CloseBoxRect() const;

    ToolbarContext::CocoaToolbarModel* m_model;
    compat::WindowRef m_window = nullptr;
    unsigned m_styleMask = kUtility;
    std::string m_showHideMenuString;
    bool m_hasTitleStrip = false;
    bool m_titleStripCloseBox = false;
    bool m_titleStripHilited = false;
    // A drag of the window by its background, and whether the mouse moved since it began.
    bool m_trackingDrag = false;
    bool m_hasDragged = false;
    bool m_trackingPopup = false;
    compat::EventLoopTimerRef m_pollingTimer = nullptr;
    ToolbarButtonView* m_pressed = nullptr;
    ToolbarButtonView* m_hovered = nullptr;
    std::vector<std::unique_ptr<ToolbarButtonView>> m_buttons;
    std::vector<compat::Rect> m_separators;
};
