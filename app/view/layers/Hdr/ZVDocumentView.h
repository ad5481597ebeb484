#pragma once
// The view of an embedded drawing area (the template editor, the nickname dialog): it hosts a
// document layer as its backing layer, sizes itself to the page inside the space its host shows,
// centres the interesting part of the drawing, tells a single click from a double click by the
// double-click interval, and turns its mouse and key events into the layer's event messages.
// Points are in the view (y down from the top left); modifier flags are the system's.

#include "ZVDocumentLayer.h"

#include "compatDrag.h"
#include "compatEvents.h"
#include "compatMenus.h"
#include "compatQuartz.h"

#include <cstdint>
#include <memory>
#include <string>

class Document;

// A context menu's item that can be chosen: it has a command and is enabled.
bool IsActionableContextMenuItem(compat::MenuRef menu, compat::MenuItemIndex item,
                                 compat::MenuCommand* command = nullptr);

// The pasteboard a drag of the platform's drag layer offers: its items' flavours in order, files
// as the file-name type, the native drawing, PDF, TIFF, RTF and text under their pasteboard types
// and any other flavour under its flavour type name (which no drop reads). The modifiers are the
// drag's, as system flags.
ZVDocumentLayer::DragInfo DragInfoFromDrag(compat::DragRef drag);

// An owner that may take clicks, drags and keys; true means it took the event.
class ZVDocumentViewEventDelegate {
public:
    virtual ~ZVDocumentViewEventDelegate() = default;
    virtual bool HandleClick(const compat::CGPoint&) { return false; }
    virtual bool HandleDoubleClick(const compat::CGPoint&) { return false; }
    virtual bool HandleDrag(const compat::CGPoint&) { return false; }
    virtual bool ShouldIgnoreTextInput(const std::u16string&) { return false; }
};

class ZVDocumentView : public DocumentLayerDelegate {
public:
    ZVDocumentView();
    ~ZVDocumentView() override;
    ZVDocumentView(const ZVDocumentView&) = delete;
    ZVDocumentView& operator=(const ZVDocumentView&) = delete;

    ZVDocumentLayer* LayerAsDocumentLayer() const { return m_layer.get(); }
    const std::shared_ptr<ZVDocumentLayer>& Layer() const { return m_layer; }
    Document* GetDocument() const { return m_document; }
    // Not owned; null clears the pending click first.
    void SetZVDocument(Document* document);
    void RebuildFromDocument() { SetZVDocument(m_document); }
    void SetEventDelegate(ZVDocumentViewEventDelegate* delegate) { m_eventDelegate = delegate; }

    // ---- geometry (the superview's frame is the host's to set) ----
    const compat::CGRect& Frame() const { return m_frame; }
    void SetFrame(const compat::CGRect& frame);
    const compat::CGRect& Bounds() const { return m_bounds; }
    void SetSuperviewFrame(const compat::CGRect& frame) { m_superviewFrame = frame; }
    long Margin() const { return 10; }
    qk::RectTemplate<long> PreferredBounds() const;
    void SyncToPreferredSize();
    void MakePreferredRectVisible();
    void ZoomToFit();
    void ViewWillStartLiveResize();
    void ViewDidEndLiveResize();

    // ---- events ----
    void MouseDown(const compat::CGPoint& point, std::uint32_t flags, int clickCount);
    void MouseUp(const compat::CGPoint& point, std::uint32_t flags, int clickCount);
    // True when the layer asked for a system drag and drop of the selection.
    bool MouseDragged(const compat::CGPoint& point, std::uint32_t flags);
    void MouseMoved(const compat::CGPoint& point, std::uint32_t flags);
    // False when the key goes to the base view (scrolling keys and what the layer refuses).
    bool KeyDown(const std::u16string& characters, const std::u16string& ignoringModifiers, std::uint16_t keyCode,
                 std::uint32_t flags, bool isRepeat);
    void FlagsChanged(std::uint32_t flags);
    bool IsClickPending() const { return m_clickTimer != nullptr; }

    // ---- drag destination (points in the view; local: the drag started in this view) ----
    // The types the view takes, in order; a drag offering none of them is refused.
    static const std::vector<std::string>& RegisteredDragTypes();
    bool AcceptsDrag(const ZVDocumentLayer::DragInfo& info) const;
    std::uint32_t DraggingEntered(const ZVDocumentLayer::DragInfo& info, const compat::CGPoint& point, bool local);
    // A selection moved inside its own view is hidden while it is dragged.
    std::uint32_t DraggingUpdated(const ZVDocumentLayer::DragInfo& info, const compat::CGPoint& point, bool local);
    bool WantsPeriodicDraggingUpdates() const { return m_layer->WantsPeriodicDraggingUpdates(); }
    void DraggingExited() { m_layer->DraggingExited(); }
    bool PrepareForDragOperation(const ZVDocumentLayer::DragInfo& info, const compat::CGPoint& point, bool local);
    bool PerformDragOperation(const ZVDocumentLayer::DragInfo& info, const compat::CGPoint& point, bool local);
    // ---- drag source ----
    std::uint32_t DraggingSourceOperationMaskForLocal(bool local) const { return local ? 17u : 1u; }
    // The end of a drag that started here: none or generic ends outside, delete in the trash.
    void DraggedImageEndedAt(std::uint32_t operation);

    // ---- the context menu ----
    // The menu of a right-button press (event type 3) on the page, filled through the context
    // menu slot and left for the host to show (it releases it); null otherwise (the base view
    // has none). The context click stays pending until an item runs or the menu closes.
    compat::MenuRef MenuForEvent(const compat::CGPoint& point, int eventType);
    // The item the pointer highlights: remembered when it is actionable (a command, enabled).
    void MenuWillHighlightItem(compat::MenuRef menu, compat::MenuItemIndex item);
    // The chosen item's action: its command runs on the clicked page.
    void ContextMenuItemChosen(compat::MenuRef menu, compat::MenuItemIndex item);
    // A menu closed: without an actionable item highlighted last, the context menu ends as
    // cancelled.
    void MenuDidClose(compat::MenuRef menu);
    compat::MenuRef ActiveContextMenu() const { return m_activeContextMenu; }

    // ---- the document layer's delegate ----
    void UpdateRulers(ZVDocumentLayer*) override { RebuildFromDocument(); }
    void UpdateContentSize(ZVDocumentLayer*) override { MakePreferredRectVisible(); }
    bool ShouldBeFlipped(ZVDocumentLayer*) override { return false; }
    qk::RectTemplate<long> ParentRect() override;

private:
    void StopClickTimer();
    void WaitForDoubleClickTime();
    void HandleSingleClick(const compat::CGPoint& point, std::uint32_t flags);
    void HandleDoubleClick(const compat::CGPoint& point, std::uint32_t flags, int clickCount);
    void SetActiveContextMenu(compat::MenuRef menu);

    std::shared_ptr<ZVDocumentLayer> m_layer;
    Document* m_document = nullptr;
    compat::EventLoopTimerRef m_clickTimer = nullptr;
    bool m_mouseUpSeen = false;
    bool m_mouseDragSeen = false;
    compat::CGPoint m_lastMouseDownPoint{};
    std::uint32_t m_lastMouseDownFlags = 0;
    ZVDocumentViewEventDelegate* m_eventDelegate = nullptr;
    compat::MenuRef m_activeContextMenu = nullptr;  // retained
    compat::MenuItemIndex m_lastSelectedMenuItem = 0;
    compat::CGRect m_frame{};
    compat::CGRect m_bounds{};
    compat::CGRect m_superviewFrame{};
};
