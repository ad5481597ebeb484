#pragma once
// The thin layer through which the program handles a window without knowing whether a window
// controller drives it (the Wind_ operations), the screens in global coordinates (origin at the
// top left of the main screen, y down, 16-bit) and in screen-space coordinates (origin at the
// bottom left of the main screen, y up, device pixels), the zoomed size of document windows, and
// the small system services the program shares (help pages, image resources, host names).
// Main thread only.

#include "CwPortBase.h"

#include "compatCFBase.h"
#include "compatQuartz.h"
#include "compatWindows.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Document;

using ShortRect = qk::RectTemplate<short>;

// ---- window controllers ----

// The window property under which a window's controller is kept.
inline constexpr compat::FourCharCode kControllerPropertyCreator = compat::FourCC("ZVTD");
inline constexpr compat::FourCharCode kControllerPropertyTag = compat::FourCC("NSWC");

// A controller that drives a window (document windows, the dialogs of the front end). Made, it
// attaches itself to the window as its controller property; destroyed, it detaches. The window
// outlives it.
class CwWindowController {
public:
    explicit CwWindowController(CwWindowRef window);
    virtual ~CwWindowController();
    CwWindowController(const CwWindowController&) = delete;
    CwWindowController& operator=(const CwWindowController&) = delete;

    CwWindowRef GetWindow() const { return m_window; }
    // Whether the controller answers zvDocument (drives a document window).
    virtual bool AnswersDocument() const { return false; }
    // updateDocument: false when the controller does not answer it.
    virtual bool UpdateDocument() { return false; }
    virtual void SetDocumentEdited(bool edited);

private:
    CwWindowRef m_window;
};

// The window's controller, or null for a null window or one without a controller property.
CwWindowController* GetControllerForCarbonWindow(CwWindowRef window);

// ---- the Wind_ operations (null windows do nothing and answer empty) ----

ShortRect Wind_GetStructureBounds(CwWindowRef window);
ShortRect Wind_GetContentBounds(CwWindowRef window);
// Runs the application-modal loop on the window. A window without controller is disposed of when
// the loop ends and the answer is true; a controller's window stays and the answer is false.
bool Wind_RunModal(CwWindowRef window);
void Wind_Show(CwWindowRef window);
void Wind_Hide(CwWindowRef window);
// Moves the content's top left to the global point; a controller's window has its frame's top
// left put there, and only when h and v are both non-zero.
void Wind_Move(CwWindowRef window, short h, short v, bool front);
void Wind_Resize(CwWindowRef window, short width, short height, bool update);
void Wind_SetModified(CwWindowRef window, bool modified);
// Puts the window behind the other one, unless both have controllers.
void Wind_PutBehind(CwWindowRef window, CwWindowRef behind);
// Disposes of a window without controller; the reference becomes null in both cases.
void Wind_Close(CwWindowRef& window);
bool Wind_IsVisible(CwWindowRef window);
void Wind_SetWindowKind(CwWindowRef window, short kind);
// A new string (the caller releases it); null without a window.
compat::CFStringRef Wind_GetTitleWide(CwWindowRef window);
std::string Wind_GetTitle(CwWindowRef window);
void Wind_SetTitleWide(CwWindowRef window, compat::CFStringRef title);
void Wind_SetTitle(CwWindowRef window, const std::string& titleUtf8);
// Window parts as the window finder answers them.
inline constexpr short kInDesk = 0;
inline constexpr short kInContent = 3;
inline constexpr short kInDrag = 4;
// The front visible window under the global point and the part of it there.
short Wind_FindWindow(compat::Point global, CwWindowRef& window);
// Whether the content has the width and height of the window's zoomed state.
bool Wind_IsZoomed(CwWindowRef window);

// There is no separate wrapper window on this platform: the window is its own.
CwWindowRef MakeCocoaWindowRef(CwWindowRef window);
void DisposeWindowRef(CwWindowRef window);
// Windows are never collapsed here: nothing to expand.
void CollapseWindow(CwWindowRef window);
// The front visible document window: one whose attributes are exactly one of the document window
// sets, or whose controller drives a document. Null when none qualifies.
CwWindowRef FrontDocWindow();
// Whether an application-modal loop runs.
bool HasModalWindow();
// Nothing in the application.
void MakeAppFrontmost();
// Hides the visible windows of the floating layer (false) and shows those again (true).
void ShowHideFloatingWindows(bool show);
// Sets a window's zoomed state for the requested size (x the width, y the height), updating the
// size to that state's; a width of 0 zooms to the whole free area and leaves the size alone.
// Nothing for a controller's window.
void SetMaxSize(CwWindowRef window, qk::PointTemplate3D<long>& size);
void SetDocSize(Document* document);
// Asks the controller of the document port's window to update its document.
void SetDocControls(Document* document);

// ---- screens ----

// A rectangle in screen space: origin at the bottom left of the main screen, y up, device pixels.
struct NSRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const NSRect&, const NSRect&) = default;
};
struct NSPoint {
    double x = 0;
    double y = 0;
};

// A screen in screen space.
struct NSScreen {
    NSRect frame;
    NSRect visibleFrame;
    double scale = 1;  // device pixels per unit of global coordinates
    bool isMain = false;
};

// Every screen in the system's order (the main one first), from the backend's screens.
std::vector<NSScreen> NSScreenList();

// Conversions against a screen (H its frame's height, s its scale; H = 0 and s = 1 without one):
// global top = (H - y - height) / s, left = x / s, bottom = top + height / s, right = left +
// width / s, each quotient cut towards zero; and the converse x = left * s, width = (right - left)
// * s, height = (bottom - top) * s, y = H - bottom * s.
ShortRect GlobalRectFromNSRect(const NSRect& rect, const NSScreen* screen);
NSRect NSRectFromGlobalRect(const ShortRect& rect, const NSScreen* screen);
// A global point in screen space against the main screen: (x * s, H - y * s).
NSPoint ConvertLayoutPointToNSPoint(compat::Point global);

// The main screen's visible frame in global coordinates; zero without a main screen.
ShortRect Screen_GetMainScreenRect();
// The union of every screen's visible frame in global coordinates.
ShortRect Screen_GetGlobalVirtualScreenRect();
// The screen that overlaps the global rectangle most: its visible frame goes to `bounds`; true
// when that screen is the main one.
bool Screen_FindBoundsOfGreatestOverlap(const ShortRect& rect, ShortRect& bounds);
// Menus live in the windows: the screen has no menu bar.
short GetMenuBarHeight();

// The palettes docked at the screen's edges, one frame list per side (global coordinates). The
// palette layer installs the provider; without one nothing is docked.
struct DockedPaletteFrames {
    std::vector<ShortRect> left, top, right, bottom;
};
using DockedPalettesProvider = std::function<DockedPaletteFrames(const void* paletteToLeaveOut)>;
void SetDockedPalettesProvider(DockedPalettesProvider provider);
// The main screen's rectangle less the palettes docked at its edges.
ShortRect Screen_GetRectWithinDockedToolBars(CwWindowRef window = nullptr, CwWindowRef window2 = nullptr,
                                             bool extra = false, const void* paletteToLeaveOut = nullptr);

// ---- system services ----

// The PNG of that name in the resources' "Images" folder (the caller releases it), or null.
compat::CGImageRef GetImageResource(const std::string& name);
// Opens the help topic in the help pages of the bundle's SpecialPurpose folder, spaces as %20.
void OpenHelpURL(const std::string& topic);
// Whether the host name resolves (no connection is made); false when it does not.
bool IsHostReachable(const std::string& host);
