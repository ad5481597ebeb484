/*
 * Turns cursor kind numbers into real cursors and runs the animated watch. A kind is looked up in
 * turn as a system cursor, an element symbol drawn on the fly, and a picture in a strip image.
 * While the watch is showing, requests for other cursors through Cursor_SetCursor and
 * Cursor_ArrowCursor are dropped. The animation depends on one shared timer, whose steps advance
 * the picture only after enough ticks have passed.
 */
#include "Cursors.h"

#include "WatchCursorTimer.h"
#include "ZvModelService.h"
#include "ZvServices.h"
#include "ZvTextLayoutService.h"

#include "compatCFBundle.h"
#include "compatCFURL.h"
#include "compatCursors.h"
#include "compatFiles.h"
#include "compatImages.h"
#include "compatInput.h"
#include "compatQuartz.h"
#include "compatText.h"
#include "compatTicks.h"
#include "compatWindows.h"

#include "qkPeriodicTable.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Null while no animation runs. Test it through AnimationRunning, which also clears a reference
// that is no longer installed.
compat::EventLoopTimerRef sAnimationTimer = nullptr;
// The animation's last picture time (ticks; noted at the first step of each run) and its picture
// count.
std::optional<std::uint32_t> sLastStep;
// Not reset between runs, so a new run goes on from the picture after the last one shown.
std::uint32_t sAnimationStep = 0;

// An empty result sends the caller on to the other cursor sources.
std::optional<compat::ThemeCursor> SystemCursor(std::int16_t kind)
{
    switch (kind) {
    case kArrowCursor:
        return compat::ThemeCursor::Arrow;
    case kCrosshairCursor:
        return compat::ThemeCursor::Crosshair;
    case kOpenHandCursor:
        return compat::ThemeCursor::OpenHand;
    case kIBeamCursor:
        return compat::ThemeCursor::IBeam;
    case kPointingHandCursor:
        return compat::ThemeCursor::PointingHand;
    case kResizeUpDownCursor:
        return compat::ThemeCursor::ResizeUpDown;
    case kResizeLeftRightCursor:
        return compat::ThemeCursor::ResizeLeftRight;
    default:
        return std::nullopt;
    }
}

constexpr int kStripCell = 16;
constexpr int kElementCursorSize = 20;

// Searched from the top; the first row with the kind is used.
constexpr std::array<std::array<std::int16_t, 4>, 41> kStripTable{{
    {130, 1, 3, 0},   {132, 2, 1, 14},  {133, 3, 1, 14},  {134, 4, 9, 9},   {135, 5, 8, 8},   {136, 6, 8, 8},
    {129, 7, 8, 7},   {200, 8, 2, 14},  {201, 9, 2, 14},  {202, 10, 2, 14}, {203, 11, 2, 14}, {205, 12, 2, 14},
    {206, 13, 2, 14}, {208, 14, 2, 14}, {209, 15, 2, 14}, {211, 16, 2, 14}, {259, 17, 1, 14}, {260, 18, 1, 14},
    {261, 19, 1, 11}, {262, 20, 1, 11}, {263, 21, 1, 11}, {264, 22, 1, 10}, {265, 23, 2, 8},  {267, 24, 2, 8},
    {268, 26, 5, 8},  {300, 0, 3, 0},   {301, 34, 8, 8},  {302, 35, 2, 4},  {303, 36, 7, 4},  {305, 38, 8, 7},
    {306, 39, 8, 8},  {307, 40, 7, 7},  {311, 41, 7, 7},  {312, 42, 7, 7},  {313, 43, 7, 7},  {314, 44, 7, 7},
    {315, 45, 7, 3},  {316, 46, 13, 7}, {318, 48, 6, 7},  {320, 49, 6, 7},  {321, 51, 7, 5},
}};

// The strip, loaded once and kept for the life of the process (null until it loads).
compat::CGImageRef StripImage()
{
    static compat::CGImageRef strip = nullptr;
    // Only success is remembered; after a failed load the next call tries again.
    if (strip)
        return strip;
    // 4u << 20 is 4,194,304 bytes, the limit passed to the file read.
    constexpr std::size_t kMaxStripBytes = 4u << 20;
    compat::CFRef<compat::CFURLRef> url(compat::CFBundleCopyResourceURL(
        compat::CFBundleGetMainBundle(), compat::CFSTR("Cursors"), compat::CFSTR("png"), nullptr));
    if (!url)
        return nullptr;
    compat::CFRef<compat::CFStringRef> path(compat::CFURLCopyFileSystemPath(url.get()));
    const auto bytes = compat::ReadFileLimited(compat::CFStringToUTF8(path.get()), kMaxStripBytes);
    if (bytes)
        strip = compat::CGImageCreateFromData(*bytes, compat::ImageFormat::PNG);
    return strip;
}

void SetStripCursor(const StripCursor& cursor)
{
    compat::CGImageRef strip = StripImage();
    // Without the strip, the cursor already on screen stays.
    if (!strip)
        return;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kStripCell, kStripCell);
    cairo_t* cr = cairo_create(image);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The strip is shifted left so that the wanted cell falls on the small image: picture 3 gives
    // -48, which brings columns 48 to 63 to 0 to 15. The SOURCE operator copies alpha as it is
    // instead of blending.
    cairo_set_source_surface(cr, compat::CGImageGetSurface(strip), -kStripCell * cursor.picture, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    compat::SetImageCursor(image, StripCursorHotSpot(cursor.hotX, cursor.hotY));
    cairo_surface_destroy(image);
}

// Draws the symbol of an element between four pointer bars. The active periodic table is preferred
// to the default one, and an unknown element or an empty symbol leaves the cursor unchanged.
void SetElementCursor(int element)
{
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable ? qk::qkPeriodicTable::m_pActiveTable
                                                                           : &qk::qkPeriodicTable::m_defaultTable;
    if (!table->IsValid(element))
        return;
    const std::string& symbol = table->GetSymbol(element);
    if (symbol.empty())
        return;
    compat::CGContextRef context = compat::CGBitmapContextCreate(kElementCursorSize, kElementCursorSize);
    if (!context)
        return;
    // Drawn in the image's y-up space: four short bars pointing at the hot spot, then the symbol.
    compat::CGContextSetRGBFillColor(context, 0.25, 0.25, 0.25, 1);
    for (const compat::CGRect& bar : {compat::CGRect{{8.5, 0}, {1.5, 3.5}}, compat::CGRect{{0, 8.5}, {3.5, 2}},
                                      compat::CGRect{{16.5, 8.5}, {3.5, 1.5}}, compat::CGRect{{7.5, 16.5}, {1.5, 3.5}}})
        compat::CGContextFillRect(context, bar);
    const compat::text::UIFontChoice userFont = compat::text::GetUIFont(compat::text::UIFont::Application);
    const compat::text::FontRef font = compat::text::Font::Create(userFont.family, 10);
    // Widening char by char is correct only for ASCII symbols.
    std::u16string text(symbol.begin(), symbol.end());
    const auto line = compat::text::TextLine::Create(
        text, {compat::text::TextRun{0, text.size(), font, compat::CGColorRGBA{0, 0, 0, 1}, false, 0}});
    if (line) {
        compat::CGContextSetShadowWithColor(context, compat::CGSize{2, -2}, 0, compat::CGColorRGBA{1, 1, 1, 0.5});
        const double width = line->GetTypographicBounds().width;
        // Centres the text across the 20-unit image: a width of 12 starts at 10 - 6 = 4. The
        // baseline sits 0.8 of the ascent below the middle, so an ascent of 10 puts it at 2.
        compat::CGContextSetTextPosition(context, 10 - width / 2, 10 - 0.8 * font->Metrics().ascent);
        line->Draw(context);
    }
    // Drawing must be flushed before the surface is handed over as an image.
    compat::CGContextFlush(context);
    compat::SetImageCursor(compat::CGContextGetSurface(context), compat::Point{9, 9});
    compat::CGContextRelease(context);
}

bool AnimationRunning()
{
    // A timer that is no longer installed is only forgotten, not removed, so a new one can be
    // started.
    if (sAnimationTimer && !compat::IsEventLoopTimerInstalled(sAnimationTimer))
        sAnimationTimer = nullptr;  // the backend changed
    return sAnimationTimer != nullptr;
}

// The front visible document window.
compat::WindowRef FrontDocumentWindow()
{
    for (compat::WindowRef window : compat::GetWindowList())
        if (window->IsVisible() && window->Class() == compat::WindowClass::Document)
            return window;
    return nullptr;
}

}  // namespace

void Cursor_InitCursor() { }

// Each row holds kind, picture index, hot x and hot y, so 301 gives picture 34 with hot spot (8,
// 8). Indices have gaps (24 is followed by 26) and therefore cannot be derived from the row's
// position.
std::optional<StripCursor> FindStripCursor(std::int16_t kind)
{
    for (const auto& row : kStripTable)
        if (row[0] == kind)
            return StripCursor{row[1], row[2], row[3]};
    return std::nullopt;
}

// Reads hotY as measured from the bottom and returns it from the top: 14 becomes 16 - 14 = 2, and
// 0 becomes 16, limited to 15. SetStripCursor does not use this form but StripCursorHotSpot, which
// does not flip.
compat::Point StripCursorImageHotSpot(std::int16_t hotX, std::int16_t hotY)
{
    const int x = hotX < kStripCell ? hotX : kStripCell - 1;
    const int y = std::clamp(kStripCell - hotY, 0, kStripCell - 1);
    return compat::Point{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

// Limits both coordinates to 0 to 15 so that the hot spot stays inside the cell.
compat::Point StripCursorHotSpot(std::int16_t hotX, std::int16_t hotY)
{
    return compat::Point{static_cast<std::int16_t>(std::clamp<int>(hotX, 0, kStripCell - 1)),
                         static_cast<std::int16_t>(std::clamp<int>(hotY, 0, kStripCell - 1))};
}

// The order matters: kinds from kFirstElementCursor up are taken as elements before the strip is
// searched, so a strip row numbered that high would never be found. A kind that matches nothing
// leaves the cursor as it is.
void SetEnumeratedCocoaCursor(std::int16_t kind)
{
    if (const auto cursor = SystemCursor(kind))
        compat::SetThemeCursor(*cursor);
    else if (kind >= kFirstElementCursor)
        SetElementCursor(kind - kFirstElementCursor);
    else if (const auto strip = FindStripCursor(kind))
        SetStripCursor(*strip);
}

// Shows the contextual menu cursor and returns true only when Control is down and the point is on
// the page. False means that the cursor was not touched.
bool SetCursorIfPtInRect(const CwPortBase::DoublePoint& point, const Page& page)
{
    constexpr double kTolerance = 1e-10;
    if (!(compat::GetCurrentKeyModifiers() & compat::controlKey))
        return false;
    const qk::RectTemplate<double> rect = ZvServices::Model()->PageRectInOwnCoords(page);
    // All four edges are shifted by the same tiny tolerance, so the range stays half-open. For a
    // page from 0 to 100, rounding noise just below 0 counts as inside and 100 itself as outside.
    const bool inside = point.x >= rect.left - kTolerance && point.x < rect.right - kTolerance &&
        point.y >= rect.top - kTolerance && point.y < rect.bottom - kTolerance;
    if (!inside)
        return false;
    compat::SetThemeCursor(compat::ThemeCursor::ContextualMenu);
    return true;
}

short GetCourierFontFamily()
{
    constexpr short kCourierFallback = 22;
    const short id = ZvServices::TextLayout()->FontNameToID("Courier");
    // An id of zero or less is treated as not found.
    return id > 0 ? id : kCourierFallback;
}

void Cursor_SetCursor(std::int16_t kind)
{
    if (WatchCursorTimer::WatchShowing() || ZvServices::TextLayout()->IsRunningMocalCocoaWindow())
        return;
    SetEnumeratedCocoaCursor(kind);
}

void Cursor_ArrowCursor()
{
    if (WatchCursorTimer::WatchShowing())
        return;
    // The timer is stopped first, since a later step could put the watch back over the arrow.
    StopWatchCursorTimer();
    SetEnumeratedCocoaCursor(kArrowCursor);
}

void Cursor_HideCursor() { compat::ObscureCursor(); }

void Cursor_ShowCursor() { compat::ShowCursor(); }

void SetCursorPosition() { }

void StartWatchCursorTimer()
{
    if (AnimationRunning() || !WatchCursorTimer::WatchShowing())
        return;
    // Showing the watch may have started the animation already.
    if (AnimationRunning())
        return;
    // Clearing the time makes the first step of this run only note the clock, so no time from an
    // earlier run counts.
    sLastStep.reset();
    sAnimationTimer = compat::InstallEventLoopTimer(
        0, 1.0 / 6.0, [](compat::EventLoopTimerRef timer) { CursorTimer(timer, nullptr); });
}

void StopWatchCursorTimer()
{
    // The check drops a stale reference, so only an installed timer is removed.
    if (AnimationRunning())
        compat::RemoveEventLoopTimer(sAnimationTimer);
    sAnimationTimer = nullptr;
}

void StopWatch() { StopWatchCursorTimer(); }

void CursorTimer(compat::EventLoopTimerRef, void*)
{
    if (!AnimationRunning())
        return;
    // The watch advances only while the front document window is the active one. Two null results
    // also compare equal, so having neither window does not stop it.
    if (FrontDocumentWindow() != compat::ActiveWindow())
        return;
    if (ZvServices::TextLayout()->IsRunningMocalCocoaWindow())
        return;
    const std::uint32_t now = compat::TickCount();
    if (!sLastStep)
        sLastStep = now;
    // Unsigned subtraction survives a wrap of the tick counter: from 0xFFFFFFFA to 6 is 12 ticks.
    // Exactly 10 ticks is not enough; the picture changes from 11 on.
    if (now - *sLastStep > 10) {
        compat::SetAnimatedThemeCursor(compat::ThemeCursor::Watch, sAnimationStep++);
        sLastStep = now;
    }
}
