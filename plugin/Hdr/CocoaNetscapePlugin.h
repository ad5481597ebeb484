#pragma once
// The instance for browsers that offer Cocoa events and layer drawing: it hands the browser a
// scroll frame layer around the document layer instead of drawing into a window, takes the
// browser's Cocoa event records and replays key events, plain presses and releases on the main
// loop after the browser's call has returned (one at a time), and runs its idle work from a timer
// of its own. Its view makes the document on the first usable window and turns each event into
// calls on the scroll frame (mouse) or the document layer (keys).

#include "NetscapePlugin.h"
#include "ScrollFrameLayer.h"
#include "ZVPlugin.h"

#include "ZVDocumentLayer.h"

#include "compatEvents.h"
#include "compatMenus.h"
#include "compatNpapi.h"

#include "qkRectTemplate.h"

#include <memory>
#include <vector>

class CZVCoreAnimationPluginView;

// The document layer as the scroll frame's content: it fills the content layer and takes the
// frame's mouse calls in the same coordinates.
class PluginDocumentContentLayer : public PluginContentLayer {
public:
    explicit PluginDocumentContentLayer(std::shared_ptr<ZVDocumentLayer> layer);

    ZVDocumentLayer* DocumentLayer() const { return m_layer.get(); }
    Document* GetDocument() const override;
    void HandleMouseClick(const compat::CGPoint& point, std::uint32_t modifiers, std::uint32_t count) override;
    void HandleMouseUp(const compat::CGPoint& point, std::uint32_t modifiers) override;
    void HandleMouseDragged(const compat::CGPoint& point, const compat::CGPoint& start,
                            std::uint32_t modifiers) override;
    void HandleMouseDragCompleted(const compat::CGPoint& point, const compat::CGPoint& start,
                                  std::uint32_t modifiers) override;
    void HandleMouseMoved(const compat::CGPoint& point, std::uint32_t modifiers) override;
    void InvalidateTracker() override { m_layer->InvalidateTracker(); }
    void UpdatePrimitiveLists() override { m_layer->UpdatePrimitiveLists(); }
    void LayoutSublayers() override;

private:
    compat::CGPoint ToDocumentLayer(const compat::CGPoint& point) const;

    std::shared_ptr<ZVDocumentLayer> m_layer;
};

class CZVCocoaNetscapePlugin : public CZVPlugin {
public:
    CZVCocoaNetscapePlugin(NPP instance, std::uint16_t mode, CPluginArguments* arguments);
    ~CZVCocoaNetscapePlugin() override;

    NPError SetWindow(NPWindow* window) override;
    bool Handle_Event(void* event) override;
    // The layer tree for NPPVpluginCoreAnimationLayer; every other variable is refused.
    NPError GetValue(NPPVariable variable, void* value) override;
    CPluginView* CreatePluginView() override;
    CNetscapeStream* CreateStream(NPMIMEType type, NPStream* stream, NPBool seekable,
                                  std::uint16_t streamType) override;
    bool IsInFrontWindow() override { return m_inFrontWindow; }
    void CenterContent(bool fit) override;
    Document* GetDocument() const override;
    Document* GetViewsDocument() const override { return GetDocument(); }

    // Made on first use.
    const std::shared_ptr<ZVDocumentLayer>& GetDocumentLayer();
    // The content layer that carries the document layer in the scroll frame.
    const std::shared_ptr<PluginDocumentContentLayer>& GetContentLayer();
    const qk::RectTemplate<long>& Bounds() const { return m_viewBounds; }
    void SetBounds(const qk::RectTemplate<long>& bounds) { m_viewBounds = bounds; }
    void InvalRect(const qk::RectTemplate<long>& rect);
    // The scroll frame last handed to the browser, or null.
    ScrollFrameLayer* Frame() const { return m_frames.empty() ? nullptr : m_frames.back().get(); }
    int DrawingModel() const { return m_drawingModel; }

    // Whether a replayed event waits for the main loop (one at a time, process-wide).
    static bool IsEventReplayPending();

private:
    void HandleIdle();

    std::shared_ptr<ZVDocumentLayer> m_documentLayer;
    std::shared_ptr<PluginDocumentContentLayer> m_content;
    // The frames handed to the browser, each with the browser's reference.
    std::vector<std::shared_ptr<ScrollFrameLayer>> m_frames;
    bool m_inFrontWindow = false;
    qk::RectTemplate<long> m_viewBounds{};
    compat::EventLoopTimerRef m_idleTimer = nullptr;
    int m_drawingModel = -1;
};

// A stream that fits the drawing again after its file has been read.
class CCocoaNetscapeStream : public CZVPluginStream {
public:
    CCocoaNetscapeStream(CZVCocoaNetscapePlugin* owner, NPMIMEType type, NPStream* stream, NPBool seekable)
        : CZVPluginStream(owner, type, stream, seekable)
        , m_owner(owner)
    {
    }
    void StreamAsFile(const char* path) override;

private:
    CZVCocoaNetscapePlugin* m_owner;
};

// Fades the windows of the plug-in's process out (show false) and in with the browser window's
// focus: not while a modal window is in front, not out while the process is active, and never the
// windows at the modal-panel level (tips).
void ShowHidePluginWindows(bool show);

// The view is also its context menu's delegate while the browser shows the menu.
class CZVCoreAnimationPluginView : public CPluginView, public DocumentLayerDelegate, public compat::MenuDelegate {
public:
    CZVCoreAnimationPluginView(CZVCocoaNetscapePlugin* controller, std::shared_ptr<ZVDocumentLayer> layer);
    ~CZVCoreAnimationPluginView() override;

    NPError SetWindow(NPWindow* window) override;
    void Paint() override { }
    // The answer for an event that will be replayed later.
    virtual bool WillHandleCocoaEvent(const NPCocoaEvent* event);
    virtual bool HandleCocoaEvent(const NPCocoaEvent* event);
    virtual void SetOverlayPrimitives(const std::vector<GraphicPrimitive>& list, int level);

    bool IsDragging() const { return m_dragging; }
    const compat::CGPoint& DownPoint() const { return m_downPoint; }

    // ---- the document layer's delegate ----
    void UpdateContentSize(ZVDocumentLayer* layer) override;
    bool ShouldBeFlipped(ZVDocumentLayer*) override { return true; }
    qk::RectTemplate<long> ParentRect() override;

    // ---- the context menu's delegate ----
    // Remembers the item when it can run a command (a command number, enabled).
    void MenuWillHighlightItem(compat::MenuRef menu, compat::MenuItemIndex item) override;
    // The item's action: its command runs on the clicked page.
    void MenuItemChosen(compat::MenuRef menu, compat::MenuItemIndex item) override;
    // Closed with nothing runnable highlighted last: the context menu ends without a choice.
    void MenuDidClose(compat::MenuRef menu) override;
    compat::MenuRef ActiveContextMenu() const { return m_activeContextMenu; }
    bool IsBusy() const { return m_busy; }

private:
    CZVCocoaNetscapePlugin* Plugin() const { return static_cast<CZVCocoaNetscapePlugin*>(GetController()); }
    ScrollFrameLayer* FrameLayer() const;
    bool HandleKeyDown(const NPCocoaEvent& event);
    void HandleMultiClick(const NPCocoaEvent& event, const compat::CGPoint& point);
    void HandleContextualClick(const NPCocoaEvent& event, const compat::CGPoint& point);

    std::shared_ptr<ZVDocumentLayer> m_documentLayer;
    compat::CGPoint m_downPoint{};
    bool m_dragging = false;
    bool m_busy = false;
    Document* m_ownDocument = nullptr;
    compat::MenuItemIndex m_lastSelectedMenuItem = 0;
    compat::MenuRef m_activeContextMenu = nullptr;  // not owned: the click holds it while it shows
    bool m_menuCommandRan = false;
};
