#include "compatPopupWindows.h"

#include "compatBackend.h"
#include "compatGtkWindows.h"

#include <algorithm>
#include <string>

namespace compat {

namespace {

// Kept as window properties of the platform layer's own creator, so they go with the window.
constexpr FourCharCode kOwnCreator = FourCC("cmpt");
constexpr FourCharCode kLevelTag = FourCC("levl");
constexpr FourCharCode kAlphaTag = FourCC("alph");

std::int32_t gTagDelay = kDefaultHelpTagDelay;

bool IsLive(WindowRef window) { return window && detail::FindShared(window); }

}  // namespace

void SetWindowLevel(WindowRef window, WindowLevel level)
{
    if (!IsLive(window))
        return;
    window->SetProperty(kOwnCreator, kLevelTag, std::to_string(static_cast<std::int32_t>(level)));
    if (level != WindowLevel::Normal && !window->IsFloating())
        window->SetGroup(WindowClass::Floating);
    gtk::MakePopUp(ToolkitWindowOf(window), level);
}

WindowLevel GetWindowLevel(WindowRef window)
{
    if (!IsLive(window))
        return WindowLevel::Normal;
    const auto bytes = window->GetProperty(kOwnCreator, kLevelTag);
    return bytes ? static_cast<WindowLevel>(std::stoi(*bytes)) : WindowLevel::Normal;
}

void SetWindowAlpha(WindowRef window, double alpha)
{
    if (!IsLive(window))
        return;
    alpha = std::clamp(alpha, 0.0, 1.0);
    window->SetProperty(kOwnCreator, kAlphaTag, std::to_string(alpha));
    gtk::SetOpacity(ToolkitWindowOf(window), alpha);
}

double GetWindowAlpha(WindowRef window)
{
    if (!IsLive(window))
        return 1.0;
    const auto bytes = window->GetProperty(kOwnCreator, kAlphaTag);
    return bytes ? std::stod(*bytes) : 1.0;
}

void SetWindowBackgroundColor(WindowRef window, double red, double green, double blue)
{
    if (!IsLive(window) || !window->Surface())
        return;
    cairo_t* cr = cairo_create(window->Surface());
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(window->Surface());
    const Rect content = window->Bounds(WindowRegion::Content);
    const Rect local{0, 0, static_cast<std::int16_t>(content.Height()), static_cast<std::int16_t>(content.Width())};
    window->ValidRect(local);
    if (window->IsVisible())
        PresentWindowSurface(window, local);
}

void OrderFrontRegardless(WindowRef window)
{
    if (!IsLive(window))
        return;
    // A new window is already in front of its layer; showing it does not activate it.
    window->Show();
    gtk::Raise(ToolkitWindowOf(window));
}

OSStatus HMSetTagDelay(std::int32_t milliseconds)
{
    gTagDelay = std::max<std::int32_t>(0, milliseconds);
    return noErr;
}

std::int32_t HMGetTagDelay() { return gTagDelay; }

OSStatus HMSetWindowHelpContent(WindowRef window, const Window::HelpTag& tag)
{
    if (!IsLive(window) || tag.text.empty() || tag.hot.IsEmpty())
        return paramErr;
    window->SetHelpTag(tag);
    // GTK keeps its own wait before tooltips; a delay of 0 asks for the tag at once.
    if (gTagDelay == 0)
        gtk::QueryTooltip(ToolkitWindowOf(window));
    return noErr;
}

void HMRemoveWindowHelpContent(WindowRef window)
{
    if (IsLive(window))
        window->SetHelpTag(std::nullopt);
}

}  // namespace compat
