#pragma once
// A layer tree that shows one document: a white page background, the grid layer (the page's
// background colour and the cross-hair grid), the page layer (the drawing), the track layer
// (what a tracking tool draws while the mouse moves), the highlight layer (highlights and
// tracking feedback, with the caret of an edited caption) and, when shown, two ruler layers. The
// page and track layers draw through layer ports as the document's port; highlights, the grid
// and rulers are primitive lists replayed by their own layers, so hover and drag feedback never
// redraw the page. Mouse and keys arrive as the layer's event messages with points in the
// layer's own coordinates (y down from the top left) and the system's modifier flags (shift bit
// 17, control 18, option 19, command 20). Main thread only.

#include "ZVPrimitiveListLayer.h"

#include "compatEvents.h"
#include "compatLayer.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DocScale;
class Document;
class Page;
class TrackingHandlerBase;
class ZVDocumentLayer;

// The owner of a document layer: the view in the application, the plug-in's instance.
class DocumentLayerDelegate {
public:
    virtual ~DocumentLayerDelegate() = default;
    // A layer port was asked to redraw the document's frame and grid.
    virtual void UpdateRulers(ZVDocumentLayer*) { }
    // After each layout.
    virtual void UpdateRulerOffset(ZVDocumentLayer*) { }
    // The preferred page size changed.
    virtual void UpdateContentSize(ZVDocumentLayer*) { }
    // The layer's geometry is flipped exactly when this answers false.
    virtual bool ShouldBeFlipped(ZVDocumentLayer*) { return false; }
    // The space the owner shows, in points.
    virtual qk::RectTemplate<long> ParentRect() = 0;
};

// The tracker of one mouse drag and what the next track pass must hand it.
class TrackingHandlerWrapper {
public:
    explicit TrackingHandlerWrapper(std::shared_ptr<TrackingHandlerBase> handler)
        : handler(std::move(handler))
    {
    }
    virtual ~TrackingHandlerWrapper() = default;

    std::shared_ptr<TrackingHandlerBase> handler;
    // The last drag point in layer coordinates plus the page's origin offsets in points.
    compat::CGPoint point{};
    std::uint32_t modifiers = 0;
    bool modifiersChanged = false;
    bool pointChanged = false;
    bool redrawPage = false;
    bool completed = false;
    bool prepared = false;
};

// The system's modifier flag bits.
inline constexpr std::uint32_t kLayerShiftKey = 1u << 17;
inline constexpr std::uint32_t kLayerControlKey = 1u << 18;
inline constexpr std::uint32_t kLayerOptionKey = 1u << 19;
inline constexpr std::uint32_t kLayerCommandKey = 1u << 20;
// The classic modifier bits of the keyboard handling.
std::uint32_t LayerFlagsToClassicModifiers(std::uint32_t flags);

// The pasteboard types a drop reads. A PDF is one type whichever name asks for it, so a PDF that
// carries no drawing still lands as a picture.
extern const std::string NSFilenamesPboardType;
extern const std::string NSPDFPboardType;
extern const std::string NSPasteboardTypePDF;
extern const std::string NSPasteboardTypeRTF;
extern const std::string NSPasteboardTypeTIFF;
extern const std::string NSPasteboardTypeString;
// The type name of a flavour code: "CorePasteboardFlavorType 0x" and eight upper-case hex digits.
std::string CorePasteboardFlavorType(std::uint32_t flavour);
// The native drawing flavour 'ZVIF' as a pasteboard type.
const std::string& NativeDrawingPboardType();

class ZVDocumentLayer : public compat::CALayer, public compat::CALayerDelegate {
public:
    ZVDocumentLayer();
    ~ZVDocumentLayer() override;

    // ---- set-up ----
    DocumentLayerDelegate* GetDocumentLayerDelegate() const { return m_delegate; }
    // Not owned; flips the geometry unless the delegate asks otherwise.
    void SetDocumentLayerDelegate(DocumentLayerDelegate* delegate);
    Document* ZVDocument() const { return m_document; }
    // Not owned. Resets the main page's origin offsets, leaves scrolling to this layer, takes
    // the cross-hair setting for the grid, clears the highlights and lays out again.
    void SetZVDocument(Document* document);
    void SetShowGrid(bool show);
    bool ShowGrid() const { return m_showGrid; }
    void SetShowRulers(bool show);
    bool ShowRulers() const { return m_showRulers; }
    void SetHighlightingPrimitives(const std::vector<GraphicPrimitive>& list, int level);
    void* PluginInstance() const { return m_pluginInstance; }
    void SetPluginInstance(void* instance) { m_pluginInstance = instance; }
    bool ExcludeDocumentMargins() const { return m_excludeDocumentMargins; }
    void SetExcludeDocumentMargins(bool exclude) { m_excludeDocumentMargins = exclude; }
    bool HasInfinitePageSize() const { return m_hasInfinitePageSize; }
    void SetHasInfinitePageSize(bool infinite) { m_hasInfinitePageSize = infinite; }
    bool LiveRedraw() const { return m_liveRedraw; }
    void SetLiveRedraw(bool live) { m_liveRedraw = live; }
    bool SupportsOSDrags() const { return m_supportsOSDrags; }
    void SetSupportsOSDrags(bool supports) { m_supportsOSDrags = supports; }
    TrackingHandlerWrapper* Tracker() const { return m_dragHandlerWrapper.get(); }

    // ---- sublayers (null before the first layout) ----
    ZVPrimitiveListLayer* GridLayer() const { return m_gridLayer.get(); }
    compat::CALayer* PageLayer() const { return m_pageLayer.get(); }
    compat::CALayer* TrackLayer() const { return m_trackLayer.get(); }
    ZVPrimitiveListLayer* HighlightLayer() const { return m_highlightLayer.get(); }
    compat::CALayer* TextCursorLayer() const { return m_textCursorLayer.get(); }
    ZVPrimitiveListLayer* TopRulerLayer() const { return m_topRulerLayer.get(); }
    ZVPrimitiveListLayer* LeftRulerLayer() const { return m_leftRulerLayer.get(); }

    // ---- geometry ----
    // The page (or, with an infinite page, the drawing) in pixels, centred, never smaller than
    // the delegate's parent rectangle.
    qk::RectTemplate<long> PageBounds() const;
    compat::CGSize PreferredPageSize() const;
    compat::CGPoint PreferredVisibleCenter() const;
    bool PointIsInPage(const compat::CGPoint& point) const;
    compat::CGPoint PointInPage(const compat::CGPoint& point) const;
    compat::CGPoint ConvertViewPointToPageLayerPoint(const compat::CGPoint& point) const;
    compat::CGPoint PagePointInLayer(const compat::CGPoint& point) const;
    // The offset of the point from the bottom left of the lasso's rectangle, y counted upward.
    compat::CGPoint PointInSelection(const compat::CGPoint& point) const;
    // The screen scale (or the main page's value) with all offsets zero; the caller owns it.
    std::unique_ptr<DocScale> MakeZeroOffsetAndScaledScale() const;
    // Tells the delegate when the preferred size differs from the page layer's frame size.
    bool SyncPageSize();

    // ---- ports ----
    void SetupDocumentPort();
    void SetupTrackingPort();

    // ---- primitive lists and invalidation ----
    void UpdatePrimitiveLists();
    void InvalidatePageRect(const compat::CGRect& rect);
    void InvalidateHighlightLayer();
    // Hides (false) or shows the lassoed objects of the main page.
    void UpdateLassoedObjects(bool visible);
    void ShowTextCursorInRectangle(const compat::CGRect& rect, const compat::CALayer::Color& color);
    void HideTextCursor();

    // ---- layout and drawing ----
    void LayoutSublayers() override;
    void DrawLayerInContext(compat::CALayer& layer, compat::CGContextRef context) override;

    // ---- events ----
    bool DocumentIsBusy() const;
    void HandleMouseMovedToPoint(const compat::CGPoint& point, std::uint32_t flags);
    // True when the drag should leave as a system drag and drop.
    bool HandleMouseDraggedToPoint(const compat::CGPoint& point, const compat::CGPoint& start, std::uint32_t flags);
    void HandleMouseDragCompletedToPoint(const compat::CGPoint& point, const compat::CGPoint& start,
                                         std::uint32_t flags);
    void HandleMouseClickAtPoint(const compat::CGPoint& point, std::uint32_t flags, int count);
    void HandleMouseUpAtPoint(const compat::CGPoint& point, std::uint32_t flags);
    void HandleModifiersChange(std::uint32_t flags);
    bool HandleTextInput(const std::u16string& characters, const std::u16string& ignoringModifiers,
                         std::uint16_t keyCode, std::uint32_t flags, bool isRepeat);
    void HandleDragEndedExternally() { }
    void HandleDragEndedInDelete() { }
    // Hands the wrapper's pending modifier and point changes to the tracker.
    void UpdateTracker();
    void FinishTracking();
    void InvalidateTracker();
    // Whether a deferred end of a drag waits for the run loop.
    bool IsFinishPending() const { return m_finishTimer != nullptr; }

    // ---- drop target (operations: copy 1, generic 4, move 16, delete 32) ----
    static constexpr std::uint32_t kDragOperationCopy = 1;
    static constexpr std::uint32_t kDragOperationMove = 16;
    // One type of a drag's pasteboard and its data.
    struct PasteboardEntry {
        std::string type;
        std::string data;
    };
    // The data a drag offers, as the drop target reads it.
    struct DragInfo {
        std::uint32_t sourceOperationMask = kDragOperationCopy | kDragOperationMove;
        // The current modifier flags of the system.
        std::uint32_t modifierFlags = 0;
        // The pasteboard's types in its order; the file-name type's paths are in filenames.
        std::vector<PasteboardEntry> types;
        std::vector<std::string> filenames;

        bool HasType(const std::string& type) const;
        void AddType(const std::string& type, std::string data) { types.push_back({type, std::move(data)}); }
        void AddFilenames(std::vector<std::string> paths);
    };
    std::uint32_t DragOperationToModifierKeys(std::uint32_t operation, std::uint32_t modifierFlags) const;
    std::uint32_t SyncCopyMoveDragForSender(const DragInfo& info, bool local) const;
    std::uint32_t DraggingEntered(const DragInfo& info, const compat::CGPoint& point, bool local);
    std::uint32_t DraggingUpdated(const DragInfo& info, const compat::CGPoint& point, bool local);
    bool WantsPeriodicDraggingUpdates() const { return true; }
    void DraggingExited() { SetDragHilited(false); }
    bool PrepareForDragOperation(const DragInfo&, const compat::CGPoint&, bool)
    {
        SetDragHilited(false);
        return true;
    }
    bool PerformDragOperation(const DragInfo& info, const compat::CGPoint& point, bool local,
                              const compat::CGPoint& start);
    std::uint32_t DraggingSourceOperationMaskForLocal(bool local) const;
    void SetDragHilited(bool on);
    bool PerformFileDragFromPasteboard(const DragInfo& info, const qk::PointTemplate3D<double>& drop);
    // The native drawing type's data pasted as the exchange format.
    bool PerformDragFromZelvaneFromPasteboard(const DragInfo& info, Page& page,
                                              const qk::PointTemplate3D<double>& drop);
    // A PDF's embedded drawing; else each PDF, TIFF and RTF type as a picture or caption (false
    // then, whatever was pasted).
    bool PerformNonNativeDragFromPasteboard(const DragInfo& info, Page& page, const qk::PointTemplate3D<double>& drop);

private:
    void CreateSublayers();
    void MouseClickedAtPoint(const compat::CGPoint& point, int count, std::uint32_t flags);
    void DrawTrackPass(compat::CGContextRef context);
    void DrawPagePass(compat::CGContextRef context);
    std::shared_ptr<compat::CALayer> Self();

    std::shared_ptr<ZVPrimitiveListLayer> m_topRulerLayer;
    std::shared_ptr<ZVPrimitiveListLayer> m_leftRulerLayer;
    std::shared_ptr<ZVPrimitiveListLayer> m_highlightLayer;
    std::shared_ptr<compat::CALayer> m_pageLayer;
    std::shared_ptr<compat::CALayer> m_trackLayer;
    std::shared_ptr<compat::CALayer> m_textCursorLayer;
    std::shared_ptr<ZVPrimitiveListLayer> m_gridLayer;
    Document* m_document = nullptr;
    std::unique_ptr<TrackingHandlerWrapper> m_dragHandlerWrapper;
    bool m_supportsOSDrags = false;
    bool m_showRulers = false;
    bool m_showGrid = false;
    DocumentLayerDelegate* m_delegate = nullptr;
    void* m_pluginInstance = nullptr;
    bool m_excludeDocumentMargins = false;
    bool m_hasInfinitePageSize = false;
    bool m_isBusy = false;
    bool m_liveRedraw = true;
    compat::EventLoopTimerRef m_finishTimer = nullptr;
};
