#pragma once
// An instance's area in an X11 browser: the X window the browser gives (or, windowless, the area
// of a drawable that comes with each expose). The document draws into an image of the area's
// size through the port's context, as it draws into a browser's Core Graphics context, and the
// image is then copied onto the X window or drawable. X events become the classic event records
// the instance handles, so both kinds of browser take one road through the shared editor.
//
// A windowed area is watched on a connection of the plug-in's own: the host's main loop (GLib)
// pumps it, and while a click is being handled the pointer's further events are passed on to the
// platform loop that the trackers wait on.

#include "PluginWind.h"

#include "compatNpapi.h"
#include "compatNpapiX11.h"
#include "compatQuartz.h"

#include <cairo.h>

#include <memory>

class CZVPlugin;

class PluginX11View : public PluginWindSurface {
public:
    // Whether the browser's record is one of an X11 browser.
    static bool IsX11Record(const NPWindow* window);

    PluginX11View(CZVPlugin* plugin, NPWindow* browserWindow);
    ~PluginX11View() override;
    PluginX11View(const PluginX11View&) = delete;
    PluginX11View& operator=(const PluginX11View&) = delete;

    // The record the port is made over: the area's size and clip, and the drawing record whose
    // context draws into the image. Its window becomes the document's window once there is one.
    NPWindow* Record() { return &m_record; }
    void SetCarrierWindow(void* window) { m_drawing.window = window; }
    // The browser changed the area (size, place, clip).
    void Update(const NPWindow* browserWindow);
    bool IsWindowless() const { return m_windowless; }

    // One X event: translated into the instance's event records; true when handled.
    bool HandleX(const compat::NPXEvent& event);
    // Handles every event that arrived on the own connection, then redraws when asked to.
    void Pump();
    // Draws the document now (an update event) and shows it.
    void Redraw();
    bool NeedsRedraw() const { return m_invalid; }

    cairo_surface_t* Image() const { return m_image; }
    compat::NPXWindowConnection* Connection() const { return m_connection.get(); }

    void InvalidateArea() override;
    void PresentArea() override;

private:
    void MakeImage(int width, int height);
    bool Send(std::uint16_t what, std::uint32_t when, int x, int y, std::uint16_t modifiers, std::uint32_t message);
    std::uint16_t Modifiers(unsigned state) const;
    // While a click is handled: the pointer's events of the own connection go to the platform loop.
    void ForwardPointerEvents();

    CZVPlugin* m_plugin;
    bool m_windowless;
    void* m_display = nullptr;
    void* m_visual = nullptr;
    unsigned long m_drawable = 0;
    // A windowless area's place in the drawable.
    int m_windowlessX = 0;
    int m_windowlessY = 0;
    NPWindow m_record{};
    NP_CGContext m_drawing{};
    cairo_surface_t* m_image = nullptr;
    compat::CGContextRef m_context = nullptr;
    std::unique_ptr<compat::NPXWindowConnection> m_connection;
    unsigned m_watch = 0;
    bool m_invalid = true;
    bool m_tracking = false;
    bool m_inPump = false;
};
