// Windows and screens.
//
// A window is a rectangle of the screen with a persistent backing surface: a Cairo image surface
// (ARGB32, opaque white at first) the size of its content, which the program draws into at any
// time. Invalidated areas are collected; when the loop is idle each window with an invalid area
// gets kEventWindowDrawContent (its handlers may redraw into the surface), the area becomes valid
// and the backend shows that part of the surface (GTK: copied to the X window in its draw signal;
// headless: the surface is the result). Bounds are global 16-bit coordinates; invalidation uses
// local coordinates, (0, 0) at the top left of the content.
#pragma once

#include "compatCarbonTypes.h"
#include "compatEvents.h"

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace compat {

// The window classes that the program uses; the class fixes the window's layer (floating and
// toolbar windows stay above document windows) and its frame.
enum class WindowClass : std::uint32_t {
    Alert = 1,
    MovableAlert = 2,
    Modal = 3,
    MovableModal = 4,
    Floating = 5,
    Document = 6,
    Utility = 8,
    Sheet = 11,
    Toolbar = 12,
    Plain = 13,
    Overlay = 14,
};

// Attribute bits.
inline constexpr std::uint32_t kWindowCloseBoxAttribute = 1u << 0;
inline constexpr std::uint32_t kWindowResizableAttribute = 1u << 4;
inline constexpr std::uint32_t kWindowNoActivatesAttribute = 1u << 17;
inline constexpr std::uint32_t kWindowNoShadowAttribute = 1u << 21;
inline constexpr std::uint32_t kWindowHideOnSuspendAttribute = 1u << 24;

enum class WindowRegion {
    Structure,  // the whole window with its frame and title bar
    Content,
};

enum class WindowModality { None, AppModal, WindowModal };

class NativeWindow;

class Window : public std::enable_shared_from_this<Window> {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowClass Class() const { return m_class; }

    // The content or structure bounds, global coordinates.
    Rect Bounds(WindowRegion region) const;
    // Moves and sizes the content. A size change makes a new surface that keeps the old pixels
    // at the top left, fills the rest white and invalidates the whole content.
    void SetBounds(const Rect& content);
    void Move(std::int16_t left, std::int16_t top);
    void Size(std::int16_t width, std::int16_t height);

    void Show();
    void Hide();
    bool IsVisible() const { return m_visible; }

    const std::string& Title() const { return m_title; }
    void SetTitle(std::string titleUtf8);

    // The program's own number for what the window is (dialog, palette ...).
    std::int16_t Kind() const { return m_kind; }
    void SetKind(std::int16_t kind) { m_kind = kind; }

    std::uint32_t Attributes() const { return m_attributes; }
    void ChangeAttributes(std::uint32_t set, std::uint32_t clear);

    // The group is the layer: a window in the floating or toolbar group stays above the others.
    WindowClass Group() const { return m_group; }
    void SetGroup(WindowClass group);
    bool IsFloating() const;

    WindowModality Modality() const { return m_modality; }
    void SetModality(WindowModality modality);

    void* RefCon() const { return m_refCon; }
    void SetRefCon(void* refCon) { m_refCon = refCon; }

    // Properties: bytes the program attaches under a creator and a tag.
    void SetProperty(FourCharCode creator, FourCharCode tag, std::string bytes);
    std::optional<std::string> GetProperty(FourCharCode creator, FourCharCode tag) const;
    void RemoveProperty(FourCharCode creator, FourCharCode tag);

    // The zoomed (standard) and unzoomed (user) places of the content, global coordinates; the
    // user state is the content bounds until one is set, the standard state empty.
    Rect StandardState() const { return m_standardState; }
    void SetStandardState(const Rect& content) { m_standardState = content; }
    Rect UserState() const { return m_userState.value_or(m_content); }
    void SetUserState(const Rect& content) { m_userState = content; }

    // The help tag: a text the system shows as a tooltip while the mouse rests over the hot
    // rectangle (global coordinates). None by default.
    struct HelpTag {
        Rect hot;
        std::string text;
        friend bool operator==(const HelpTag&, const HelpTag&) = default;
    };
    const std::optional<HelpTag>& GetHelpTag() const { return m_helpTag; }
    void SetHelpTag(std::optional<HelpTag> tag);

    // The mark of unsaved changes.
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    EventTarget& Target() { return m_target; }

    // Invalid area, local coordinates (clipped to the content).
    void InvalRect(const Rect& local);
    void ValidRect(const Rect& local);
    void InvalAll();
    bool HasInvalidArea() const;
    // The bounds of the invalid area (empty when none).
    Rect InvalidBounds() const;
    bool IsInvalid(Point local) const;

    // The backing surface; valid until the next size change.
    cairo_surface_t* Surface() const { return m_surface.get(); }

    // The backend's half; for the backends only.
    NativeWindow* Native() const { return m_native.get(); }

private:
    friend class WindowRegistry;
    friend struct EventDispatch;
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    struct RegionDeleter {
        void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
    };

    Window(WindowClass windowClass, std::uint32_t attributes, const Rect& content);
    void MakeSurface(int width, int height);

    WindowClass m_class;
    WindowClass m_group;
    std::uint32_t m_attributes;
    Rect m_content;
    bool m_visible = false;
    bool m_disposed = false;
    std::string m_title;
    std::int16_t m_kind = 0;
    WindowModality m_modality = WindowModality::None;
    void* m_refCon = nullptr;
    std::map<std::pair<FourCharCode, FourCharCode>, std::string> m_properties;
    Rect m_standardState;
    std::optional<Rect> m_userState;
    bool m_modified = false;
    std::optional<HelpTag> m_helpTag;
    EventTarget m_target;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> m_surface;
    std::unique_ptr<cairo_region_t, RegionDeleter> m_invalid;
    std::unique_ptr<NativeWindow> m_native;
    std::uint64_t m_serial = 0;
};

using WindowRef = Window*;

// A new invisible window in front of the others of its layer.
WindowRef CreateNewWindow(WindowClass windowClass, std::uint32_t attributes, const Rect& content);
// Hides and removes the window and its queued events. With TOLVARINE_HEADLESS_DUMP=<dir> the
// headless backend first writes the surface to <dir>/<number>-<title>.png (number: the window's
// creation order, 4 digits; title: letters, digits, '-' and '_' kept, others as '_').
void DisposeWindow(WindowRef window);

// Shows this part (local coordinates) of a visible window's surface on the screen now, without a
// draw event: for code that drew into the surface outside kEventWindowDrawContent.
void PresentWindowSurface(WindowRef window, const Rect& local);

// Every window, front to back (the floating layer first).
std::vector<WindowRef> GetWindowList();
WindowRef FrontWindow();  // the front visible window
WindowRef FrontNonFloatingWindow();  // the front visible window outside the floating layers
// Brings the window to the front of its layer and makes it the active window (deactivating the
// previous one); both get their kEventWindowActivated / kEventWindowDeactivated.
void SelectWindow(WindowRef window);
WindowRef ActiveWindow();
// Puts the window directly behind the other one, without activating either.
void SendBehind(WindowRef window, WindowRef behind);
// The visible window whose content holds the global point, front first.
WindowRef FindWindowAt(Point global);
// The toolkit's top-level window behind the window (a GtkWindow under GTK), for dialogs of the
// toolkit that attach to it; null headless, for null and for a disposed window.
void* ToolkitWindowOf(WindowRef window);

// A screen and the part of it that windows may use (without panels and docks).
struct Screen {
    Rect frame;
    Rect visibleFrame;
    // Device pixels per unit of global coordinates.
    double scale = 1.0;
};
// Every screen; the main one first. Its top left is the origin of global coordinates.
std::vector<Screen> GetScreens();

}  // namespace compat
