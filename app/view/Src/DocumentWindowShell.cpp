/*
 * Fits document windows to the screen, names documents after picture files and routes a window's
 * close event to the closing code. Sizes and places are worked out in long and clamped to 16 bits
 * before they reach the window calls. Whenever a window is resized here, the document is laid out
 * again for the new size.
 */
#include "DocumentWindowShell.h"

#include "CwFile.h"
#include "Document.h"
#include "DocumentWindowLife.h"
#include "WindowUtilities.h"
#include "ZvFileTypeService.h"
#include "ZvShellService.h"

#include "compatEvents.h"
#include "compatWindows.h"

#include <algorithm>
#include <array>

namespace {

// Stops at the limits instead of wrapping: 40000 becomes 32767, where a plain cast would give
// -25536.
std::int16_t ToShort(long v) { return static_cast<std::int16_t>(std::clamp<long>(v, -32768, 32767)); }

// Moves and sizes the window's content and lays the document out for that size.
void PlaceWindow(Document* document, long left, long top, long width, long height)
{
    CwDocument::SMoveDocumentWindowToLocation(document, ToShort(left), ToShort(top));
    CwDocument::SSetDocumentWindowsSize(document, ToShort(width), ToShort(height));
    document->SetMySize(width, height);
}

// Left and top count as inside, right and bottom do not. A point that passes therefore has at
// least 1 unit of room on both sides, which SetDocumentSize relies on.
bool Inside(const qk::RectTemplate<short>& area, long x, long y)
{
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

}  // namespace

// Applies a wanted size and place, and corrects info to match what was used.
void SetDocumentSize(Document* document, WindowInfo& info)
{
    compat::Window* window = document ? document->GetWindow() : nullptr;
    if (!window || window->Kind() == kInvisibleDocumentKind)
        return;
    const qk::RectTemplate<long> standard = DocumentWindowStandardRect(document, window);
    // A missing width or height replaces both with the standard size, so half a size is never
    // used.
    if (info.width <= 0 || info.height <= 0) {
        info.width = ToShort(standard.right - standard.left);
        info.height = ToShort(standard.bottom - standard.top);
        CwDocument::SSetDocumentWindowsSize(document, info.width, info.height);
        document->SetMySize(info.width, info.height);
    }
    const qk::RectTemplate<short> area = Screen_GetRectWithinDockedToolBars();
    // The corner is kept and the size cut at the screen's edge: with the area ending at 1000, a
    // left of 700 and a width of 500 give 300. A corner outside the area is not applied.
    if (Inside(area, info.left, info.top)) {
        info.width = ToShort(std::min<long>(info.width, area.right - info.left));
        info.height = ToShort(std::min<long>(info.height, area.bottom - info.top));
        PlaceWindow(document, info.left, info.top, info.width, info.height);
    }
    // Read after the moves above, and with the window's border included. If any side sticks out,
    // the window goes back to its standard place and size.
    const compat::Rect frame = window->Bounds(compat::WindowRegion::Structure);
    if (frame.left < area.left || frame.top < area.top || frame.right > area.right || frame.bottom > area.bottom) {
        info.left = ToShort(standard.left);
        info.top = ToShort(standard.top);
        info.width = ToShort(standard.right - standard.left);
        info.height = ToShort(standard.bottom - standard.top);
        PlaceWindow(document, info.left, info.top, info.width, info.height);
    }
}

void SetDocumentNameFromFile(Document* document, CwFile* file, std::int16_t* status)
{
    if (!document || !file)
        return;
    constexpr std::array<std::uint32_t, 7> kPictureTypes = {
        0x45505346,  // 'EPSF'
        0x45505349,  // 'EPSI'
        0x45505350,  // 'EPSP'
        0x45505354,  // 'EPST'
        0x50444620,  // 'PDF '
        0x50494354,  // 'PICT'
        0x636C7070,  // 'clpp'
    };
    // Other file types change nothing, and status keeps the value the caller gave it.
    if (std::find(kPictureTypes.begin(), kPictureTypes.end(), file->type) == kPictureTypes.end())
        return;
    document->SetNameFromFile(file);
    Page* main = document->GetMainPage();
    // Without a main page there is nowhere to put the picture, and -50 is reported instead of a
    // read result.
    const std::int16_t read = main ? ZvServices::FileTypes()->OpenPictFile(*main, *file) : -50;
    if (status)
        *status = read;
}

void InstallDocumentWindowCloseHandler(compat::Window* window)
{
    if (!window)
        return;
    compat::InstallEventHandler(window->Target(), {{compat::kEventClassWindow, compat::kEventWindowClose}},
                                [window](compat::EventHandlerCallRef, compat::Event&) {
                                    // The close road disposes of the window with its document;
                                    // a cancelled question keeps both.
                                    CloseMyWindow(window);
                                    // The event counts as handled even when the user cancels, so
                                    // the standard handler does not go on to close the window
                                    // itself.
                                    return compat::OSStatus(compat::noErr);
                                });
}
