/*
 * Gives the program its window, screen and help helpers on top of the compat layer. A window may
 * carry a controller, stored as a pointer in a window property; many of the window functions look
 * it up first and leave such a window alone or treat it differently. Screen code moves between
 * global rectangles, whose y grows downwards in 16-bit units, and NSRects, whose y grows upwards
 * in scaled doubles. The area left free by docked palettes comes from a provider set at run time,
 * and it in turn bounds the zoomed size of a window.
 */
#include "WindowUtilities.h"

#include "FileReference.h"
#include "MacError.h"
#include "SpecialFolders.h"
#include "ZvModelService.h"
#include "ZvServices.h"

#include "compatCFBundle.h"
#include "compatCFURL.h"
#include "compatEvents.h"
#include "compatFiles.h"
#include "compatImages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <netdb.h>
#include <sys/socket.h>

using compat::CFRef;
using compat::WindowRegion;

namespace {

// Saturates instead of wrapping: 40000 becomes 32767 and -40000 becomes -32768. Fractions are cut
// towards zero.
short To16(double value)
{
    // Only a NaN differs from itself. It must be caught here, since clamp would let it through and
    // converting it to short is undefined.
    if (!(value == value))
        return 0;
    return static_cast<short>(std::clamp(value, static_cast<double>(std::numeric_limits<short>::min()),
                                         static_cast<double>(std::numeric_limits<short>::max())));
}

ShortRect FromCompat(const compat::Rect& r) { return ShortRect(r.top, r.left, r.bottom, r.right); }

compat::Rect ToCompat(const ShortRect& r) { return compat::Rect{r.top, r.left, r.bottom, r.right}; }

// The result is above zero for a null screen and for a scale of zero or less too, so callers may
// divide by it.
double ScaleOf(const NSScreen* screen) { return screen && screen->scale > 0 ? screen->scale : 1.0; }

// The smallest rectangle covering both, gaps included: x 0 to 10 and x 30 to 50 give x 0 and width
// 50.
NSRect Union(const NSRect& a, const NSRect& b)
{
    const double x = std::min(a.x, b.x);
    const double y = std::min(a.y, b.y);
    return NSRect{x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

double IntersectionArea(const NSRect& a, const NSRect& b)
{
    const double width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides must be tested: for rectangles apart in both directions, width and height are
    // both negative and their product would be positive.
    return width > 0 && height > 0 ? width * height : 0;
}

DockedPalettesProvider& DockedProvider()
{
    // Empty until SetDockedPalettesProvider fills it, so it has to be tested before it is called.
    static DockedPalettesProvider provider;
    return provider;
}

// The floating windows that ShowHideFloatingWindows(false) hid.
std::vector<std::weak_ptr<compat::Window>>& HiddenFloatingWindows()
{
    // Weak references, so that a window destroyed while hidden is skipped when the others are
    // shown again.
    static std::vector<std::weak_ptr<compat::Window>> windows;
    return windows;
}

// Attribute sets of the program's document windows.
constexpr std::uint32_t kDocumentWindowAttributes[] = {0x0200000E, 0x0A00001F, 0x0A00101F, 0x0A02001F};

}  // namespace

// ---- controllers ----

CwWindowController::CwWindowController(CwWindowRef window)
    : m_window(window)
{
    if (!m_window)
        return;
    // The property holds bytes, so the pointer's own bytes are stored.
    // GetControllerForCarbonWindow reads them back and relies on exactly this size and layout.
    std::string bytes(sizeof(CwWindowController*), '\0');
    CwWindowController* self = this;
    std::memcpy(bytes.data(), &self, sizeof self);
    m_window->SetProperty(kControllerPropertyCreator, kControllerPropertyTag, std::move(bytes));
}

CwWindowController::~CwWindowController()
{
    // The property is removed only while it still names this controller; one that another
    // controller has set for the same window stays.
    if (m_window && GetControllerForCarbonWindow(m_window) == this)
        m_window->RemoveProperty(kControllerPropertyCreator, kControllerPropertyTag);
}

void CwWindowController::SetDocumentEdited(bool edited) { m_window->SetModified(edited); }

// Null means that the window is null or has no controller. The pointer is not owned by the caller,
// and the controller's destructor withdraws it from the window.
CwWindowController* GetControllerForCarbonWindow(CwWindowRef window)
{
    if (!window)
        return nullptr;
    const auto bytes = window->GetProperty(kControllerPropertyCreator, kControllerPropertyTag);
    // The size test keeps the copy below from reading past the end of a shorter property.
    if (!bytes || bytes->size() != sizeof(CwWindowController*))
        return nullptr;
    CwWindowController* controller = nullptr;
    std::memcpy(&controller, bytes->data(), sizeof controller);
    return controller;
}

// ---- Wind_ ----

ShortRect Wind_GetStructureBounds(CwWindowRef window)
{
    return window ? FromCompat(window->Bounds(WindowRegion::Structure)) : ShortRect();
}

ShortRect Wind_GetContentBounds(CwWindowRef window)
{
    return window ? FromCompat(window->Bounds(WindowRegion::Content)) : ShortRect();
}

// True tells the caller that the window has been disposed of and its reference must not be used
// again. A window with a controller outlives the loop and gives false, as does a null window.
bool Wind_RunModal(CwWindowRef window)
{
    if (!window)
        return false;
    if (GetControllerForCarbonWindow(window)) {
        compat::RunAppModalLoopForWindow(window);
        return false;
    }
    compat::RunAppModalLoopForWindow(window);
    compat::DisposeWindow(window);
    return true;
}

// Does nothing for a window with a controller; Wind_Hide, Wind_Resize and Wind_SetWindowKind keep
// the same rule.
void Wind_Show(CwWindowRef window)
{
    if (window && !GetControllerForCarbonWindow(window))
        window->Show();
}

void Wind_Hide(CwWindowRef window)
{
    if (window && !GetControllerForCarbonWindow(window))
        window->Hide();
}

void Wind_Move(CwWindowRef window, short h, short v, bool front)
{
    if (!window)
        return;
    if (!GetControllerForCarbonWindow(window)) {
        window->Move(h, v);
    } else {
        // A zero in either coordinate ends the call for a window with a controller, so it isn't
        // brought to the front either.
        if (h == 0 || v == 0)
            return;
        // The frame's top left goes to the point, the content keeps its place inside the frame.
        const compat::Rect structure = window->Bounds(WindowRegion::Structure);
        const compat::Rect content = window->Bounds(WindowRegion::Content);
        // With the frame at left 100, top 50 and the content at left 100, top 72, a request for h
        // 200, v 80 passes 200 and 102, keeping the 22 units above the content.
        window->Move(To16(content.left + (h - structure.left)), To16(content.top + (v - structure.top)));
    }
    if (front)
        compat::SelectWindow(window);
}

void Wind_Resize(CwWindowRef window, short width, short height, bool)
{
    if (window && !GetControllerForCarbonWindow(window))
        window->Size(width, height);
}

void Wind_SetModified(CwWindowRef window, bool modified)
{
    if (!window)
        return;
    if (CwWindowController* controller = GetControllerForCarbonWindow(window))
        controller->SetDocumentEdited(modified);
    else
        window->SetModified(modified);
}

void Wind_PutBehind(CwWindowRef window, CwWindowRef behind)
{
    if (!window || !behind || window == behind)
        return;
    // Two windows with controllers keep their order; if only one of the pair has a controller, the
    // order changes.
    if (GetControllerForCarbonWindow(window) && GetControllerForCarbonWindow(behind))
        return;
    compat::SendBehind(window, behind);
}

// The caller's reference is cleared in every case, but a window with a controller is not disposed
// of and lives on.
void Wind_Close(CwWindowRef& window)
{
    if (window && !GetControllerForCarbonWindow(window))
        compat::DisposeWindow(window);
    window = nullptr;
}

bool Wind_IsVisible(CwWindowRef window) { return window && window->IsVisible(); }

void Wind_SetWindowKind(CwWindowRef window, short kind)
{
    if (window && !GetControllerForCarbonWindow(window))
        window->SetKind(kind);
}

compat::CFStringRef Wind_GetTitleWide(CwWindowRef window)
{
    if (!window)
        return nullptr;
    // release() gives up the CFRef's hold, so the caller receives the string and must release it.
    return compat::CFStringFromUTF8(window->Title()).release();
}

std::string Wind_GetTitle(CwWindowRef window) { return window ? window->Title() : std::string(); }

void Wind_SetTitleWide(CwWindowRef window, compat::CFStringRef title)
{
    if (window)
        window->SetTitle(compat::CFStringToUTF8(title));
}

void Wind_SetTitle(CwWindowRef window, const std::string& titleUtf8)
{
    // The CFRef owns the string just until this function returns; Wind_SetTitleWide turns it back
    // into UTF-8 before that.
    CFRef<compat::CFStringRef> title = compat::CFStringFromUTF8(titleUtf8);
    Wind_SetTitleWide(window, title.get());
}

// The first visible window in list order that contains the point wins. Over the desktop, window
// comes back null.
short Wind_FindWindow(compat::Point global, CwWindowRef& window)
{
    window = nullptr;
    for (CwWindowRef candidate : compat::GetWindowList()) {
        if (!candidate->IsVisible())
            continue;
        // The content is tested before the structure, so a point inside both counts as content.
        // What remains of the structure is reported as the drag area.
        if (candidate->Bounds(WindowRegion::Content).Contains(global)) {
            window = candidate;
            return kInContent;
        }
        if (candidate->Bounds(WindowRegion::Structure).Contains(global)) {
            window = candidate;
            return kInDrag;
        }
    }
    return kInDesk;
}

// Compares sizes but not positions, so a window with an 800 by 600 standard state still counts as
// zoomed after being dragged elsewhere at that size.
bool Wind_IsZoomed(CwWindowRef window)
{
    if (!window)
        return false;
    const compat::Rect content = window->Bounds(WindowRegion::Content);
    const compat::Rect standard = window->StandardState();
    return content.Width() == standard.Width() && content.Height() == standard.Height();
}

CwWindowRef MakeCocoaWindowRef(CwWindowRef window) { return window; }

void DisposeWindowRef(CwWindowRef window)
{
    if (window)
        compat::DisposeWindow(window);
}

void CollapseWindow(CwWindowRef) { }

// Takes the first visible window of the document class that passes one of two tests: its
// attributes are in the table, or its controller answers for a document.
CwWindowRef FrontDocWindow()
{
    for (CwWindowRef window : compat::GetWindowList()) {
        if (!window->IsVisible() || window->Class() != compat::WindowClass::Document)
            continue;
        const std::uint32_t attributes = window->Attributes();
        // The whole attribute value is compared, not single bits: one extra bit set is enough to
        // miss the table.
        if (std::find(std::begin(kDocumentWindowAttributes), std::end(kDocumentWindowAttributes), attributes) !=
            std::end(kDocumentWindowAttributes))
            return window;
        if (const CwWindowController* controller = GetControllerForCarbonWindow(window))
            if (controller->AnswersDocument())
                return window;
    }
    return nullptr;
}

bool HasModalWindow()
{
    for (CwWindowRef window : compat::GetWindowList())
        if (window->IsVisible() && window->Modality() == compat::WindowModality::AppModal)
            return true;
    return false;
}

void MakeAppFrontmost() { }

void ShowHideFloatingWindows(bool show)
{
    auto& hidden = HiddenFloatingWindows();
    // Showing empties the list, so a second call that shows does nothing until windows have been
    // hidden again.
    if (show) {
        for (const auto& weak : hidden)
            if (const auto window = weak.lock())
                window->Show();
        hidden.clear();
        return;
    }
    // Just the windows still visible are recorded. Hiding twice therefore adds no duplicates, and
    // a window that was already hidden for another reason isn't revealed later.
    for (CwWindowRef window : compat::GetWindowList())
        if (window->IsVisible() && window->IsFloating()) {
            hidden.push_back(window->weak_from_this());
            window->Hide();
        }
}

// Sets the window's standard state from the free screen area. On entry size is the wanted content
// size; on return it is the size granted, unless size.x was 0.
void SetMaxSize(CwWindowRef window, qk::PointTemplate3D<long>& size)
{
    if (!window || GetControllerForCarbonWindow(window))
        return;
    const compat::Rect place = window->Bounds(WindowRegion::Content);
    const compat::Rect structure = window->Bounds(WindowRegion::Structure);
    ShortRect area = Screen_GetRectWithinDockedToolBars();
    // The free area is meant for the frame, so each edge is moved by the frame's margin to get the
    // area for the content. With content top 72 and structure top 50, the top moves down by 22.
    area.top = To16(area.top + (place.top - structure.top));
    area.left = To16(area.left + (place.left - structure.left));
    area.bottom = To16(area.bottom + (place.bottom - structure.bottom));
    area.right = To16(area.right + (place.right - structure.right));

    ShortRect standard = area;
    // A width of 0 means no wanted size: the standard state becomes the whole area, and neither
    // size nor the user state changes.
    if (size.x != 0) {
        const long width = size.x;
        const long height = size.y;
        // Content at exactly 0, 0 is taken as not yet placed.
        const bool placed = !(place.top == 0 && place.left == 0);
        const bool inside =
            place.top > area.top && place.top < area.bottom && place.left > area.left && place.left < area.right;
        // If the wanted size fits from where the window stands, the window keeps its corner.
        // Content at 100, 100 wanting 400 by 300 in a 1000 by 800 area gets left 100, top 100,
        // right 500, bottom 400.
        if (placed && inside && place.top + height < area.bottom && place.left + width < area.right) {
            standard = ShortRect(place.top, place.left, To16(place.top + height), To16(place.left + width));
        } else {
            // Otherwise the rectangle starts at the area's top left, and each side is the smaller
            // of the wanted and the available length: 2000 by 300 in a 1000 by 800 area gives 1000
            // by 300.
            if (area.bottom - area.top > height)
                standard.bottom = To16(area.top + height);
            if (area.right - area.left > width)
                standard.right = To16(area.left + width);
        }
        // The user state is only ever shrunk to the wanted size, with its top left kept; a smaller
        // one is left as it is.
        compat::Rect user = window->UserState();
        if (user.Width() > width)
            user.right = To16(user.left + width);
        if (user.Height() > height)
            user.bottom = To16(user.top + height);
        window->SetUserState(user);
        size.x = standard.right - standard.left;
        size.y = standard.bottom - standard.top;
    }
    window->SetStandardState(ToCompat(standard));
}

void SetDocSize(Document*) { }

void SetDocControls(Document* document)
{
    if (!document)
        return;
    CwPortBase* port = ZvServices::Model()->DocumentPort(*document);
    if (!port)
        return;
    // A window without a controller gets no update here.
    if (CwWindowController* controller = GetControllerForCarbonWindow(port->GetWindow()))
        controller->UpdateDocument();
}

// ---- screens ----

std::vector<NSScreen> NSScreenList()
{
    const std::vector<compat::Screen> screens = compat::GetScreens();
    std::vector<NSScreen> result;
    if (screens.empty())
        return result;
    const double mainScale = screens.front().scale > 0 ? screens.front().scale : 1.0;
    // The first screen is the main one, and its scaled height is the base line from which the y of
    // every screen is flipped.
    const double mainHeight = screens.front().frame.Height() * mainScale;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const compat::Screen& screen = screens[i];
        const double s = screen.scale > 0 ? screen.scale : 1.0;
        const auto toScreenSpace = [&](const compat::Rect& r) {
            // The bottom edge gives y, because an NSRect starts at its lower edge. On a main
            // screen 900 high at scale 2, top 100 and bottom 400 give y 1800 - 800 = 1000 and
            // height 600.
            return NSRect{r.left * s, mainHeight - r.bottom * s, r.Width() * s, r.Height() * s};
        };
        result.push_back(NSScreen{toScreenSpace(screen.frame), toScreenSpace(screen.visibleFrame), s, i == 0});
    }
    return result;
}

// Without a screen the height is 0 and the scale 1, so y is merely mirrored: y 10 with height 20
// gives top -30 and bottom -10.
ShortRect GlobalRectFromNSRect(const NSRect& rect, const NSScreen* screen)
{
    const double height = screen ? screen->frame.height : 0;
    const double s = ScaleOf(screen);
    const double top = std::trunc((height - rect.y - rect.height) / s);
    const double left = std::trunc(rect.x / s);
    // Origin and size are truncated separately, so the size doesn't depend on the position. At
    // scale 1, x 10.5 and width 20.7 give left 10 and right 30, though the exact right edge is
    // 31.2.
    return ShortRect(To16(top), To16(left), To16(top + std::trunc(rect.height / s)),
                     To16(left + std::trunc(rect.width / s)));
}

// Needs the same screen as the opposite conversion to get back to the same place. Nothing is
// rounded or clamped here.
NSRect NSRectFromGlobalRect(const ShortRect& rect, const NSScreen* screen)
{
    const double height = screen ? screen->frame.height : 0;
    const double s = ScaleOf(screen);
    return NSRect{rect.left * s, height - rect.bottom * s, (rect.right - rect.left) * s, (rect.bottom - rect.top) * s};
}

NSPoint ConvertLayoutPointToNSPoint(compat::Point global)
{
    const std::vector<NSScreen> screens = NSScreenList();
    const NSScreen* main = screens.empty() ? nullptr : &screens.front();
    const double s = ScaleOf(main);
    // Uses the first screen's height and scale wherever the point lies: y 100 with height 1800 and
    // scale 2 gives 1600.
    return NSPoint{global.x * s, (main ? main->frame.height : 0) - global.y * s};
}

ShortRect Screen_GetMainScreenRect()
{
    const std::vector<NSScreen> screens = NSScreenList();
    if (screens.empty())
        return ShortRect();
    return GlobalRectFromNSRect(screens.front().visibleFrame, &screens.front());
}

ShortRect Screen_GetGlobalVirtualScreenRect()
{
    const std::vector<NSScreen> screens = NSScreenList();
    if (screens.empty())
        return ShortRect();
    NSRect running = screens.front().visibleFrame;
    ShortRect result = GlobalRectFromNSRect(running, &screens.front());
    for (const NSScreen& screen : screens) {
        running = Union(running, screen.visibleFrame);
        result = GlobalRectFromNSRect(running, &screen);
    }
    return result;
}

bool Screen_FindBoundsOfGreatestOverlap(const ShortRect& rect, ShortRect& bounds)
{
    double best = 0;
    for (const NSScreen& screen : NSScreenList()) {
        const double area = IntersectionArea(NSRectFromGlobalRect(rect, &screen), screen.visibleFrame);
        // The comparison is strict, so bounds keeps the caller's value when no screen overlaps
        // rect.
        if (area > best) {
            best = area;
            bounds = GlobalRectFromNSRect(screen.visibleFrame, &screen);
            if (screen.isMain)
                return true;
        }
    }
    return false;
}

short GetMenuBarHeight() { return 0; }

void SetDockedPalettesProvider(DockedPalettesProvider provider) { DockedProvider() = std::move(provider); }

// The two windows and the flag are not used. The palette to leave out is handed to the provider,
// which decides what that means for its frames.
ShortRect Screen_GetRectWithinDockedToolBars(CwWindowRef, CwWindowRef, bool, const void* paletteToLeaveOut)
{
    ShortRect rect = Screen_GetMainScreenRect();
    if (!DockedProvider())
        return rect;
    const DockedPaletteFrames docked = DockedProvider()(paletteToLeaveOut);
    const auto frame = [](const std::vector<ShortRect>& frames) {
        // Needs at least one frame, hence the empty tests before each use below. The result
        // surrounds all frames of one side: right edges of 40 and 60 put the free area's left at
        // 60.
        ShortRect f = frames.front();
        for (const ShortRect& r : frames) {
            f.top = std::min(f.top, r.top);
            f.left = std::min(f.left, r.left);
            f.bottom = std::max(f.bottom, r.bottom);
            f.right = std::max(f.right, r.right);
        }
        return f;
    };
    if (!docked.left.empty())
        rect.left = std::max(rect.left, frame(docked.left).right);
    if (!docked.top.empty())
        rect.top = std::max(rect.top, frame(docked.top).bottom);
    if (!docked.right.empty())
        rect.right = std::min(rect.right, frame(docked.right).left);
    if (!docked.bottom.empty())
        rect.bottom = std::min(rect.bottom, frame(docked.bottom).top);
    // Palettes from opposite sides may leave nothing between them. Left 700 with right 500 then
    // becomes left 500, an empty rectangle instead of one with a negative width.
    rect.left = std::min(rect.left, rect.right);
    rect.top = std::min(rect.top, rect.bottom);
    return rect;
}

// ---- system services ----

compat::CGImageRef GetImageResource(const std::string& name)
{
    constexpr std::size_t kMaxImageBytes = 64u << 20;
    CFRef<compat::CFStringRef> imageName = compat::CFStringFromUTF8(name);
    CFRef<compat::CFURLRef> url(compat::CFBundleCopyResourceURL(compat::CFBundleGetMainBundle(), imageName.get(),
                                                                compat::CFSTR("png"), compat::CFSTR("Images")));
    if (!url)
        return nullptr;
    CFRef<compat::CFStringRef> path(compat::CFURLCopyFileSystemPath(url.get()));
    const auto bytes = compat::ReadFileLimited(compat::CFStringToUTF8(path.get()), kMaxImageBytes);
    if (!bytes)
        return nullptr;
    return compat::CGImageCreateFromData(*bytes, compat::ImageFormat::PNG);
}

void OpenHelpURL(const std::string& topic)
{
    const CFRef<compat::CFURLRef> folder(MacFileReference::SGetCFURL(GetSpecialPurposeDirectory(), false));
    if (!folder)
        return;
    std::string url = compat::CFStringToUTF8(compat::CFURLGetString(folder.get()));
    if (url.empty())
        return;
    // Makes sure that one slash separates folder and file, whether or not the folder's URL already
    // ends in one.
    if (url.back() != '/')
        url += '/';
    url += "QK Zelvane Help/default_CSH.htm#MyImport/" + topic + ".htm";
    std::string escaped;
    // Only spaces are escaped, so the # still starts the fragment: the topic "Open File" ends as
    // Open%20File.htm.
    for (const char c : url)
        escaped += c == ' ' ? std::string("%20") : std::string(1, c);
    // Only a MacError is swallowed; other exceptions reach the caller.
    try {
        CICInstance(0).LaunchURL(escaped, nullptr, nullptr, {});
    } catch (const MacError&) {
        // A topic that makes no URL, or no opener: there is no help to show.
    }
}

// Tells whether the name resolves. No connection is attempted, so a host that is down still gives
// true if its name is known, and the call can block while the resolver waits.
bool IsHostReachable(const std::string& host)
{
    if (host.empty())
        return false;
    // The braces zero the fields not set below, as getaddrinfo requires of its hints.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int status = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (found)
        freeaddrinfo(found);
    return status == 0;
}
