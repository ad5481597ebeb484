#include "PluginX11View.h"

#include "PluginEvents.h"
#include "ZVPlugin.h"

#include "CwPortBase.h"

#include "compatEvents.h"

#include <glib-unix.h>

#include <algorithm>

namespace {

constexpr unsigned kNPXMod4Mask = 1u << 6;
constexpr double kForwardInterval = 0.01;

const NPSetWindowCallbackStruct* BrowserCallbackInfo(const NPWindow* window)
{
    return window ? static_cast<const NPSetWindowCallbackStruct*>(window->ws_info) : nullptr;
}

// X server milliseconds as ticks (1/60 s).
std::uint32_t Ticks(unsigned long milliseconds) { return static_cast<std::uint32_t>(milliseconds * 60 / 1000); }

gboolean PumpWatched(gint, GIOCondition, gpointer view)
{
    static_cast<PluginX11View*>(view)->Pump();
    return G_SOURCE_CONTINUE;
}

}  // namespace

bool PluginX11View::IsX11Record(const NPWindow* window)
{
    const NPSetWindowCallbackStruct* info = BrowserCallbackInfo(window);
    if (!info || !info->display)
        return false;
    return window->type == NPWindowTypeDrawable || (window->type == NPWindowTypeWindow && window->window);
}

PluginX11View::PluginX11View(CZVPlugin* plugin, NPWindow* browserWindow)
    : m_plugin(plugin)
    , m_windowless(browserWindow->type == NPWindowTypeDrawable)
{
    const NPSetWindowCallbackStruct* info = BrowserCallbackInfo(browserWindow);
    m_display = info->display;
    m_visual = info->visual;
    m_record.window = &m_drawing;
    m_record.type = NPWindowTypeWindow;
    Update(browserWindow);
    if (!m_windowless) {
        m_drawable = reinterpret_cast<unsigned long>(browserWindow->window);
        m_connection = compat::NPXWindowConnection::Open(m_display, m_drawable);
        // A host that runs the GLib main loop (the browsers of X11 do) pumps the connection.
        if (m_connection)
            m_watch = g_unix_fd_add(m_connection->FileDescriptor(), G_IO_IN, PumpWatched, this);
    }
}

PluginX11View::~PluginX11View()
{
    if (m_watch)
        g_source_remove(m_watch);
    compat::CGContextRelease(m_context);
    if (m_image)
        cairo_surface_destroy(m_image);
}

void PluginX11View::Update(const NPWindow* browserWindow)
{
    // The area is the port's whole rectangle; X clips the window itself, and a windowless area is
    // drawn whole at its place in the drawable.
    const auto width = static_cast<int>(std::min<std::uint32_t>(browserWindow->width, 32767));
    const auto height = static_cast<int>(std::min<std::uint32_t>(browserWindow->height, 32767));
    m_record.x = 0;
    m_record.y = 0;
    m_record.width = static_cast<std::uint32_t>(width);
    m_record.height = static_cast<std::uint32_t>(height);
    m_record.clipRect = NPRect{0, 0, static_cast<std::uint16_t>(height), static_cast<std::uint16_t>(width)};
    if (m_windowless) {
        m_windowlessX = browserWindow->x;
        m_windowlessY = browserWindow->y;
    }
    if (!m_image || cairo_image_surface_get_width(m_image) != width ||
        cairo_image_surface_get_height(m_image) != height)
        MakeImage(width, height);
    m_invalid = true;
}

void PluginX11View::MakeImage(int width, int height)
{
    compat::CGContextRelease(m_context);
    m_context = nullptr;
    if (m_image)
        cairo_surface_destroy(m_image);
    m_image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1));
    // White until the document draws, as a new window is.
    cairo_t* cr = cairo_create(m_image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Device space y-up as a Core Graphics context, turned y-down from the area's top left as a
    // browser hands it to the plug-in.
    m_context = compat::CGContextCreateForSurface(m_image, std::max(height, 1), true);
    compat::CGContextTranslateCTM(m_context, 0, std::max(height, 1));
    compat::CGContextScaleCTM(m_context, 1, -1);
    m_drawing.context = m_context;
}

std::uint16_t PluginX11View::Modifiers(unsigned state) const
{
    // As the program reads the keyboard under X11: Control is the command key, Alt the option key
    // and Super the control key.
    std::uint16_t modifiers = 0;
    if (state & compat::kNPXControlMask)
        modifiers |= kPluginCommandKey;
    if (state & compat::kNPXShiftMask)
        modifiers |= kPluginShiftKey;
    if (state & compat::kNPXMod1Mask)
        modifiers |= kPluginOptionKey;
    if (state & kNPXMod4Mask)
        modifiers |= kPluginControlKey;
    return modifiers;
}

bool PluginX11View::Send(std::uint16_t what, std::uint32_t when, int x, int y, std::uint16_t modifiers,
                         std::uint32_t message)
{
    CwPortBase::ShortPoint global{0, 0, 0};
    if (CwPortBase* port = GetZVPort(m_plugin))
        global = port->CurToGlobalPoint({x, y, 0});
    PluginEventRecord record{what, message, when, global.y, global.x, modifiers};
    return m_plugin->HandleCarbonEvent(record);
}

bool PluginX11View::HandleX(const compat::NPXEvent& event)
{
    const std::uint32_t when = Ticks(event.time);
    const std::uint16_t modifiers = Modifiers(event.state);
    switch (event.kind) {
    case compat::NPXEvent::kExpose:
        if (m_windowless && event.drawable)
            m_drawable = event.drawable;
        m_invalid = true;
        if (event.lastExpose)
            Redraw();
        return true;
    case compat::NPXEvent::kConfigure: {
        NPWindow resized = m_record;
        resized.width = static_cast<std::uint32_t>(std::max(event.width, 0));
        resized.height = static_cast<std::uint32_t>(std::max(event.height, 0));
        resized.x = m_windowlessX;
        resized.y = m_windowlessY;
        Update(&resized);
        return true;
    }
    case compat::NPXEvent::kButtonPress: {
        if (event.button != 1)
            return false;
        // A click gives the keyboard to the drawing first; that click only focuses it.
        if (!m_plugin->HasFocus()) {
            if (m_connection)
                m_connection->TakeFocus(event.time);
            Send(kPluginGetFocus, when, event.x, event.y, modifiers, 0);
        }
        m_tracking = true;
        compat::EventLoopTimerRef forward = m_connection
            ? compat::InstallEventLoopTimer(kForwardInterval, kForwardInterval,
                                            [this](compat::EventLoopTimerRef) { ForwardPointerEvents(); })
            : nullptr;
        const bool handled = Send(kPluginMouseDown, when, event.x, event.y, modifiers, 0);
        compat::RemoveEventLoopTimer(forward);
        m_tracking = false;
        return handled;
    }
    case compat::NPXEvent::kMotion:
        return Send(kPluginAdjustCursor, when, event.x, event.y, modifiers, 0);
    case compat::NPXEvent::kKeyPress: {
        const auto character = static_cast<std::uint8_t>(event.text.empty() ? 0 : event.text[0]);
        if (!character)
            return false;
        const std::uint32_t message = character | ((event.keycode & 0xFFu) << 8);
        return Send(kPluginKeyDown, when, event.x, event.y, modifiers, message);
    }
    case compat::NPXEvent::kFocusIn:
        return Send(kPluginGetFocus, when, 0, 0, modifiers, 0);
    case compat::NPXEvent::kFocusOut:
        return Send(kPluginLoseFocus, when, 0, 0, modifiers, 0);
    case compat::NPXEvent::kButtonRelease:
    case compat::NPXEvent::kKeyRelease:
    case compat::NPXEvent::kEnter:
    case compat::NPXEvent::kLeave:
    case compat::NPXEvent::kOther:
        return false;
    }
    return false;
}

void PluginX11View::ForwardPointerEvents()
{
    if (!m_connection)
        return;
    CwPortBase* port = GetZVPort(m_plugin);
    compat::NPXEvent event;
    while (m_connection->Next(event)) {
        if (event.kind == compat::NPXEvent::kExpose) {
            m_invalid = true;
            continue;
        }
        if (event.kind != compat::NPXEvent::kMotion && event.kind != compat::NPXEvent::kButtonRelease)
            continue;
        compat::Event forwarded;
        forwarded.eventClass = compat::kEventClassMouse;
        forwarded.kind = event.kind == compat::NPXEvent::kButtonRelease ? compat::kEventMouseUp
            : (event.state & compat::kNPXButton1Mask)                   ? compat::kEventMouseDragged
                                                                        : compat::kEventMouseMoved;
        forwarded.mouseButton = 1;
        if (port) {
            const CwPortBase::ShortPoint global = port->CurToGlobalPoint({event.x, event.y, 0});
            forwarded.mouseLocation = compat::Point{global.x, global.y};
        }
        compat::PostEventToQueue(forwarded);
    }
}

void PluginX11View::Pump()
{
    if (!m_connection || m_inPump || m_tracking)
        return;
    m_inPump = true;
    compat::NPXEvent event;
    while (m_connection->Next(event))
        HandleX(event);
    // The browser sends no idle events under X11: one after the input does the idle work.
    Send(kPluginNullEvent, 0, 0, 0, 0, 0);
    if (m_invalid)
        Redraw();
    m_inPump = false;
}

void PluginX11View::Redraw()
{
    m_invalid = false;
    Send(kPluginUpdate, 0, 0, 0, 0, 0);
    PresentArea();
}

void PluginX11View::InvalidateArea() { m_invalid = true; }

void PluginX11View::PresentArea()
{
    compat::NPXPresent(m_display, m_drawable, m_visual, m_windowless ? m_windowlessX : 0,
                       m_windowless ? m_windowlessY : 0, m_image);
}
