#include "Cursors.h"

#include "WatchCursorTimer.h"
#include "ZvServices.h"
#include "ZvTextLayoutService.h"

#include "compatCursors.h"
#include "compatTicks.h"
#include "compatWindows.h"

#include <optional>

namespace {

compat::EventLoopTimerRef sAnimationTimer = nullptr;
// The animation's last picture time (ticks; noted at the first step of each run) and its picture
// count.
std::optional<std::uint32_t> sLastStep;
std::uint32_t sAnimationStep = 0;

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

bool AnimationRunning()
{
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

void SetEnumeratedCocoaCursor(std::int16_t kind)
{
    if (const auto cursor = SystemCursor(kind))
        compat::SetThemeCursor(*cursor);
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
    sLastStep.reset();
    sAnimationTimer = compat::InstallEventLoopTimer(
        0, 1.0 / 6.0, [](compat::EventLoopTimerRef timer) { CursorTimer(timer, nullptr); });
}

void StopWatchCursorTimer()
{
    if (AnimationRunning())
        compat::RemoveEventLoopTimer(sAnimationTimer);
    sAnimationTimer = nullptr;
}

void StopWatch() { StopWatchCursorTimer(); }

void CursorTimer(compat::EventLoopTimerRef, void*)
{
    if (!AnimationRunning())
        return;
    if (FrontDocumentWindow() != compat::ActiveWindow())
        return;
    if (ZvServices::TextLayout()->IsRunningMocalCocoaWindow())
        return;
    const std::uint32_t now = compat::TickCount();
    if (!sLastStep)
        sLastStep = now;
    if (now - *sLastStep > 10) {
        compat::SetAnimatedThemeCursor(compat::ThemeCursor::Watch, sAnimationStep++);
        sLastStep = now;
    }
}
