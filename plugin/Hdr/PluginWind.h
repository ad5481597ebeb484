#pragma once
// The drawing port of an instance that draws into the browser's window: it measures itself by the
// plug-in's area in that window, converts points between the window and the area, draws with the
// browser's graphics context and turns every invalidation into a redraw request of the whole area
// to the browser. And the guard every drawing or editing plug-in entry holds on the document's
// port, which keeps the resource-file state of the browser apart from the plug-in's own.

#include "CwPortMacCarbon.h"

#include "compatNpapi.h"
#include "compatQuartz.h"

#include <cstdint>

class CZVPlugin;
class Document;

// What an area the plug-in shows itself (an X window of the browser) does with a port's redraw
// requests and flushes, in place of asking the browser.
class PluginWindSurface {
public:
    virtual ~PluginWindSurface() = default;
    virtual void InvalidateArea() = 0;
    virtual void PresentArea() = 0;
};

class PluginWind : public CwPortMacCarbon {
public:
    // Over the browser's window taken from the record's drawing record (none without one).
    PluginWind(NPWindow* window, CZVPlugin* plugin);
    ~PluginWind() override = default;

    LongRect GetRect() override;
    std::shared_ptr<ICwScrollbar> MakeScrollbar(CwScrollbarClient* client, const LongRect& rect, long min, long max,
                                                long value, bool horizontal) override;
    LongPoint GetMousePos() override;
    LongRect GetVisibleClipRect() override;
    void InvalRect(const LongRect& rect) override;
    LongPoint GetOrigin() override { return {m_originX, m_originY, m_originZ}; }
    void SetOrigin(long x, long y) override;
    // The bars are drawn by the document with its contents.
    void DrawControls() override { }
    ShortPoint CurToGlobalPoint(const LongPoint& point) override;
    LongPoint GlobalToCurPoint(const ShortPoint& point) override;
    compat::CGContextRef GetQuartzContext() override;
    compat::CGContextRef GetRawQuartzContext() override;
    // Flushes the context, then shows the drawing when the area is the plug-in's own.
    void FlushBuffer() override;

    // The clip the instance keeps from the browser's last update (x, y, width, height).
    void SetPluginClipRect(const compat::CGRect& clip) { m_pluginClip = clip; }
    const compat::CGRect& GetPluginClipRect() const { return m_pluginClip; }
    // 1 inside plug-in work, 0 outside: entering remembers the current resource file, leaving
    // makes it current again.
    void SetEnvironment(int environment);
    int GetEnvironment() const { return m_environment; }
    // Set for the lifetime of a mouse tracking on this port: no redraw requests meanwhile.
    void SetTracking(bool tracking) { m_tracking = tracking; }
    bool IsTracking() const { return m_tracking; }
    NPWindow* GetNPWindow() const { return m_npWindow; }
    void SetNPWindow(NPWindow* window) { m_npWindow = window; }
    CZVPlugin* GetPlugin() const { return m_plugin; }
    // While set, the port draws into this context (the printer's) instead of the browser's.
    void SetPrintContext(compat::CGContextRef context) { m_printContext = context; }
    // Not owned; null for an area the browser redraws on request.
    void SetSurface(PluginWindSurface* surface) { m_surface = surface; }

private:
    compat::CGContextRef BrowserContext() const;

    CZVPlugin* m_plugin;
    NPWindow* m_npWindow;
    std::int32_t m_originX = 0;
    std::int32_t m_originY = 0;
    std::int32_t m_originZ = 0;
    std::int16_t m_savedResFile = 0;
    int m_environment = 0;
    compat::CGRect m_pluginClip{};
    bool m_tracking = false;
    PluginWindSurface* m_surface = nullptr;
    compat::CGContextRef m_printContext = nullptr;
};

// Held by every plug-in entry that draws or edits: on a PluginWind the outermost guard enters the
// plug-in environment and leaves it at the end; on any other port it does nothing.
class ZvBrowserStack {
public:
    explicit ZvBrowserStack(CwPortBase*& port);
    virtual ~ZvBrowserStack();
    ZvBrowserStack(const ZvBrowserStack&) = delete;
    ZvBrowserStack& operator=(const ZvBrowserStack&) = delete;

private:
    int m_environment = 0;
    PluginWind* m_window = nullptr;
};

// For a document in a browser window (kind 11): drops the instances drawing into its port when
// that is a browser port, then deactivates the current instance.
void CloseBrowserPort(Document* document);
// Hides the window and deactivates its document when asked.
void HideAndDeactivate(Document* document, CwWindowRef window, bool hide);
// Erases the corner square between the two scroll bars; nothing unless both exist.
void EraseRect(Document* document);
