#pragma once
// Where a tool bar window goes while it is dragged: the docking delegate that the native front
// end asks on every move, the snapping of a window to the edges of the screens (SnapLayout), and
// the platform-neutral window model of a tool bar of the GUI description, which the palettes of
// this layer drive and the GUI model fills in. Global screen pixels, y down. Main thread only.

#include "compatCarbonTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EnableVisitor;
namespace compat {
class Window;
}

namespace ToolbarLayout {

struct LayoutPoint {
    std::int32_t h = 0;
    std::int32_t v = 0;
    friend bool operator==(const LayoutPoint&, const LayoutPoint&) = default;
};

// The docking edge of a model: -1 and 0 none; 1 top, 2 right, 3 bottom, 4 left.
using EdgeType = int;
inline constexpr EdgeType kEdgeNone = -1;
inline constexpr EdgeType kEdgeTop = 1;
inline constexpr EdgeType kEdgeRight = 2;
inline constexpr EdgeType kEdgeBottom = 3;
inline constexpr EdgeType kEdgeLeft = 4;

// 0 horizontal, 1 vertical.
using Orientation = int;
inline constexpr Orientation kHorizontal = 0;
inline constexpr Orientation kVertical = 1;

class DockingDelegate {
public:
    virtual ~DockingDelegate() = default;
    // Where a window dragged with the pointer goes: its rectangle, the grab offset (swapped when
    // the orientation changes) and the edge it is docked at (-1 floating).
    virtual void CalculateSnappedRect(bool horizontal, EdgeType edge, const LayoutPoint& pointer, compat::Rect& rect,
                                      LayoutPoint& grabOffset, EdgeType& outEdge) = 0;
    virtual void HandleDragComplete(EdgeType, const compat::Rect&) { }
    virtual bool HandlePopupRequest(const compat::Rect&, const std::string&) { return false; }
    virtual bool HandlePopupMouseMove(const LayoutPoint&) { return false; }
    virtual bool IsMouseOverPopup(const LayoutPoint&) { return false; }
    virtual bool HandlePopupFinish(const LayoutPoint&) { return false; }
    virtual bool HandleRightMouseClick(const LayoutPoint&) { return false; }
    virtual bool HandleLeftMouseDoubleClick(const LayoutPoint&) { return false; }
    virtual bool ToggleShowing() { return false; }
    virtual void ValidateContent() { }

    // Edges 2 and 4 are vertical, none (-1, 0) gives the fallback, any other edge is horizontal.
    static bool SEdgeIsHorizontal(EdgeType edge, bool fallback);
    // The rectangle at pointer minus offset, of the horizontal or the vertical size.
    static compat::Rect CalculateNaturalRect(const LayoutPoint& pointer, const LayoutPoint& grabOffset, bool horizontal,
                                             const compat::Rect& horizontalSize, const compat::Rect& verticalSize);
};

// Snaps a tool bar window that has no palette to the edges of the screens.
class SnapLayout : public DockingDelegate {
public:
    struct Target {
        std::int32_t x = 0, y = 0, width = 0, height = 0;
    };
    static std::shared_ptr<SnapLayout> SCreate(const std::vector<compat::Rect>& screens,
                                               const compat::Rect& horizontalSize, const compat::Rect& verticalSize);
    SnapLayout(const std::vector<compat::Rect>& screens, const compat::Rect& horizontalSize,
               const compat::Rect& verticalSize);
    void CalculateSnappedRect(bool horizontal, EdgeType edge, const LayoutPoint& pointer, compat::Rect& rect,
                              LayoutPoint& grabOffset, EdgeType& outEdge) override;

private:
    compat::Rect m_horizontalSize;
    compat::Rect m_verticalSize;
    std::vector<Target> m_leftEdges, m_rightEdges, m_topEdges, m_bottomEdges;
};

}  // namespace ToolbarLayout

namespace ToolbarContext {

// The window half of a tool bar of the GUI description: dock edge, orientation, floating,
// location and visibility. The GUI model and the native front end derive from it; the palettes
// of this layer are its docking delegates.
class NativeWindowModel {
public:
    virtual ~NativeWindowModel() = default;

    // The title's user-visible text; none when the model has no title.
    virtual std::optional<std::string> GetTitle() const { return std::nullopt; }
    // The window's size laid out in that orientation, at (0, 0).
    virtual compat::Rect CalculateRect(ToolbarLayout::Orientation orientation) const = 0;
    virtual ToolbarLayout::Orientation GetDefaultOrientation() const { return ToolbarLayout::kVertical; }
    virtual bool IsDockable() const { return m_dockable; }
    virtual void Show(bool show) = 0;
    virtual bool IsShowing() const = 0;
    virtual void BringToFront() = 0;
    virtual void FloatAt(const ToolbarLayout::LayoutPoint&) { }
    // Nothing when the point is the current location; with notify the window follows.
    virtual void SetLocation(const ToolbarLayout::LayoutPoint& point, bool notify);
    virtual void SetBounds(const compat::Rect& rect) { SetLocation({rect.left, rect.top}, true); }
    virtual compat::Rect GetScreenRect() const { return {}; }
    virtual std::shared_ptr<NativeWindowModel> Clone() const { return {}; }
    virtual std::string FindSelectedToolCommandID() const { return {}; }
    virtual bool Accept(EnableVisitor&, int) { return false; }
    // Nothing for the current edge; else stores it and takes its orientation (the default one for
    // no edge).
    virtual void SetDockPosition(ToolbarLayout::EdgeType edge);
    virtual compat::Window* GetNativeWindow() const { return nullptr; }
    virtual void HandleMousePopupMove(const ToolbarLayout::LayoutPoint&) { }
    virtual bool HandleMousePopupComplete(const ToolbarLayout::LayoutPoint&, bool) { return false; }

    void SetDockingDelegate(ToolbarLayout::DockingDelegate* delegate) { m_delegate = delegate; }
    ToolbarLayout::DockingDelegate* GetDockingDelegate() const { return m_delegate; }
    void SetStartFloating(bool floating) { m_startFloating = floating; }
    bool GetStartFloating() const { return m_startFloating; }
    void SetStartShowing(bool showing) { m_startShowing = showing; }
    bool GetStartShowing() const { return m_startShowing; }
    void SetDockable(bool dockable) { m_dockable = dockable; }
    const ToolbarLayout::LayoutPoint& GetLocation() const { return m_location; }
    ToolbarLayout::EdgeType GetDockPosition() const { return m_dockPosition; }
    ToolbarLayout::Orientation GetOrientation() const { return m_orientation; }
    void SetOrientation(ToolbarLayout::Orientation orientation) { m_orientation = orientation; }
    const std::string& GetUniqueID() const { return m_uniqueID; }
    void SetUniqueID(std::string id) { m_uniqueID = std::move(id); }
    const std::string& GetPreferenceKey() const { return m_preferenceKey; }
    void SetPreferenceKey(std::string key) { m_preferenceKey = std::move(key); }

protected:
    std::string m_uniqueID;
    std::string m_preferenceKey;
    bool m_startShowing = false;
    bool m_startFloating = true;
    bool m_dockable = true;
    ToolbarLayout::Orientation m_orientation = ToolbarLayout::kHorizontal;
    ToolbarLayout::EdgeType m_dockPosition = ToolbarLayout::kEdgeNone;
    ToolbarLayout::LayoutPoint m_location{20, 87};
    ToolbarLayout::DockingDelegate* m_delegate = nullptr;
};

}  // namespace ToolbarContext
