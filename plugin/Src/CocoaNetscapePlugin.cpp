/*
 * Runs one drawing instance under the browser's Cocoa event model: it agrees on the event and
 * drawing models, builds the layer tree that the browser shows, and turns browser events into
 * calls on that tree. The instance makes the document layer and its content layer on demand; the
 * view attaches a document to them in its first usable SetWindow, so callers before that must
 * expect a null document. Handle_Event passes some events on at once and replays the others from a
 * timer, one at a time in the whole process. Both ways end in the view's HandleCocoaEvent, which
 * makes its document the global plug-in document and routes the event to the scroll frame, the
 * text input or a command.
 */
#include "CocoaNetscapePlugin.h"
#include "ZVDocumentView.h"

#include "PluginCommands.h"
#include "PluginFitting.h"
#include "PluginGlobals.h"
#include "PluginToolTips.h"

#include "DocumentIdle.h"
#include "GuiCommands.h"
#include "GuiUpdate.h"
#include "WatchCursorTimer.h"

#include "Document.h"
#include "InputPolling.h"
#include "Page.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "CommandStash.h"
#include "CwDocument.h"
#include "CwModal.h"
#include "DocScale.h"
#include "GuiContext.h"
#include "ZvContextMenuService.h"

#include "compatPopupWindows.h"

#include <cctype>
#include <cmath>
#include <mutex>
#include <string>

namespace {

constexpr std::int16_t kUntitledPattern = 13;
constexpr int kViewOnlyViewType = 3;
constexpr std::uint32_t kControlKeyBit = 1u << 18;

// One replayed event at a time, process-wide.
std::mutex gEventInProgressMutex;
// Guarded by the mutex above. It stays true from the moment a replay is scheduled until its
// handler has returned, so also while that handler runs a loop of its own.
bool gEventInProgress = false;

// Relies on the NPAPI order of the event types: everything from mouse down to mouse dragged,
// entering and leaving included, carries mouse data. The scroll wheel lies outside this range
// though it uses the same record, so it is not held back while the view is busy.
bool IsMouseEvent(NPCocoaEventType type) { return type >= NPCocoaEventMouseDown && type <= NPCocoaEventMouseDragged; }

// The second button with any modifiers, or the first with the control key held. Only a mouse down
// qualifies; the release of the same click is an ordinary mouse up.
bool IsContextualClick(const NPCocoaEvent& event)
{
    return event.type == NPCocoaEventMouseDown &&
        (event.data.mouse.buttonNumber == 1 ||
         (event.data.mouse.buttonNumber == 0 && (event.data.mouse.modifierFlags & kControlKeyBit) != 0));
}

// A copy of the browser's event that outlives its call: key texts are copied.
struct DelayedEvent {
    // The copied record still points at the browser's texts, so both pointers are turned to the
    // strings held here, and a null text becomes an empty one. Because the record then points into
    // its own object, a DelayedEvent must not be copied; it travels by shared_ptr. Key up needs no
    // copies, as HandleCocoaEvent reads no text from it.
    DelayedEvent(CZVCoreAnimationPluginView* view, const NPCocoaEvent& source)
        : view(view)
        , event(source)
    {
        if (event.type == NPCocoaEventKeyDown) {
            if (source.data.key.characters)
                characters = source.data.key.characters;
            if (source.data.key.charactersIgnoringModifiers)
                ignoring = source.data.key.charactersIgnoringModifiers;
            event.data.key.characters = characters.c_str();
            event.data.key.charactersIgnoringModifiers = ignoring.c_str();
        }
    }
    CZVCoreAnimationPluginView* view;
    NPCocoaEvent event;
    std::u16string characters;
    std::u16string ignoring;
};

}  // namespace

// ---- the content layer ----

PluginDocumentContentLayer::PluginDocumentContentLayer(std::shared_ptr<ZVDocumentLayer> layer)
    : m_layer(std::move(layer))
{
    // Uses the member, since the parameter was emptied by the move. This link is also the first
    // step of the view's FrameLayer(), which climbs from the document layer through this layer to
    // the frame.
    AddSublayer(m_layer);
}

Document* PluginDocumentContentLayer::GetDocument() const { return m_layer->ZVDocument(); }

// The document layer fills this layer, so whoever places or sizes the content layer needs to know
// nothing of the layer inside it.
void PluginDocumentContentLayer::LayoutSublayers() { m_layer->SetFrame(Bounds()); }

// Points reach the handlers below in this layer's coordinates and the document layer expects its
// own. A drag has to convert its start as well as its current point, or the two would be measured
// from different origins.
compat::CGPoint PluginDocumentContentLayer::ToDocumentLayer(const compat::CGPoint& point) const
{
    return ConvertPointToLayer(point, m_layer.get());
}

void PluginDocumentContentLayer::HandleMouseClick(const compat::CGPoint& point, std::uint32_t modifiers,
                                                  std::uint32_t count)
{
    m_layer->HandleMouseClickAtPoint(ToDocumentLayer(point), modifiers, static_cast<int>(count));
}

void PluginDocumentContentLayer::HandleMouseUp(const compat::CGPoint& point, std::uint32_t modifiers)
{
    m_layer->HandleMouseUpAtPoint(ToDocumentLayer(point), modifiers);
}

void PluginDocumentContentLayer::HandleMouseDragged(const compat::CGPoint& point, const compat::CGPoint& start,
                                                    std::uint32_t modifiers)
{
    m_layer->HandleMouseDraggedToPoint(ToDocumentLayer(point), ToDocumentLayer(start), modifiers);
}

void PluginDocumentContentLayer::HandleMouseDragCompleted(const compat::CGPoint& point, const compat::CGPoint& start,
                                                          std::uint32_t modifiers)
{
    m_layer->HandleMouseDragCompletedToPoint(ToDocumentLayer(point), ToDocumentLayer(start), modifiers);
}

void PluginDocumentContentLayer::HandleMouseMoved(const compat::CGPoint& point, std::uint32_t modifiers)
{
    m_layer->HandleMouseMovedToPoint(ToDocumentLayer(point), modifiers);
}

// ---- the instance ----

CZVCocoaNetscapePlugin::CZVCocoaNetscapePlugin(NPP instance, std::uint16_t mode, CPluginArguments* arguments)
    : CZVPlugin(instance, mode, arguments)
{
    // NPAPI takes these settings as the pointer's own value, not as an address to read from, hence
    // the casts by way of intptr_t.
    NPN_SetValue(instance, NPPVpluginEventModel,
                 reinterpret_cast<void*>(static_cast<std::intptr_t>(NPEventModelCocoa)));
    NPBool supports = false;
    // Both the call's result and the answer must be positive. Core Animation is asked for first,
    // and Core Graphics is only tried when it is not offered.
    if (NPN_GetValue(instance, NPNVsupportsCoreAnimationBool, &supports) == NPERR_NO_ERROR && supports) {
        m_drawingModel = NPDrawingModelCoreAnimation;
    } else {
        supports = false;
        if (NPN_GetValue(instance, NPNVsupportsCoreGraphicsBool, &supports) == NPERR_NO_ERROR && supports)
            m_drawingModel = NPDrawingModelCoreGraphics;
    }
    // A negative model means that neither was agreed, and then none is set.
    if (m_drawingModel >= 0)
        NPN_SetValue(instance, NPPVpluginDrawingModel,
                     reinterpret_cast<void*>(static_cast<std::intptr_t>(m_drawingModel)));
    // Fires every 15 ms, about 66 times a second. Idle work is left out while the mouse button is
    // down, so that it does not cut into a click or drag in progress.
    m_idleTimer = compat::InstallEventLoopTimer(0.015, 0.015, [this](compat::EventLoopTimerRef) {
        if (!Mouse_IsDown())
            HandleIdle();
    });
}

CZVCocoaNetscapePlugin::~CZVCocoaNetscapePlugin()
{
    // The timer's callback holds a bare pointer to this instance, so the timer must not outlive
    // it.
    if (m_idleTimer)
        compat::RemoveEventLoopTimer(m_idleTimer);
}

// Shares idle work among the instances. With A first in the list, B focused and C neither, all
// three run their document's tasks, only A updates the GUI and toolbars, and A and B go on to the
// application's idle work while C returns early.
void CZVCocoaNetscapePlugin::HandleIdle()
{
    CZVPlugin* first = Plugin_GetFirstPlugin();
    Document* document = GetDocument();
    if (document)
        HandleIdleTasks(*document);
    if (first == this) {
        App_InvalGUI();
        ToolbarIdleForDocument(document);
    } else if (!HasFocus()) {
        // The application's idle work runs from the frontmost or the focused instance only.
        return;
    }
    if (!WatchCursorTimer::WatchPresent())
        ZvServices::View()->App_IdleTasks(true);
}

NPError CZVCocoaNetscapePlugin::SetWindow(NPWindow* window) { return CZVPlugin::SetWindow(window); }

// Makes the layer on first request, whether that comes from GetValue or from CreatePluginView, so
// the browser may ask for the layer and the view in either order and both share one document
// layer.
const std::shared_ptr<ZVDocumentLayer>& CZVCocoaNetscapePlugin::GetDocumentLayer()
{
    if (!m_documentLayer) {
        auto layer = std::make_shared<ZVDocumentLayer>();
        // A provisional size: the content layer's LayoutSublayers replaces it with its own bounds.
        layer->SetFrame(compat::CGRectMake(0, 0, 200, 400));
        layer->SetExcludeDocumentMargins(true);
        // GetDocument() answers null here because m_documentLayer is assigned only further down.
        // The view's SetWindow attaches the real document later.
        layer->SetZVDocument(GetDocument());
        layer->SetupDocumentPort();
        m_documentLayer = layer;
        m_documentLayer->SetPluginInstance(GetInstance());
    }
    return m_documentLayer;
}

const std::shared_ptr<PluginDocumentContentLayer>& CZVCocoaNetscapePlugin::GetContentLayer()
{
    if (!m_content)
        m_content = std::make_shared<PluginDocumentContentLayer>(GetDocumentLayer());
    return m_content;
}

// Answers only the request for the Core Animation layer; any other variable, or a null place for
// the answer, is an error. Each request builds a new frame, with rulers and bars set up before the
// content is added, because AddContentLayer hands the content to the rulers.
NPError CZVCocoaNetscapePlugin::GetValue(NPPVariable variable, void* value)
{
    if (variable != NPPVpluginCoreAnimationLayer || !value)
        return NPERR_GENERIC_ERROR;
    auto frame = ScrollFrameLayer::Layer();
    frame->SetupRulers();
    frame->SetupScrollBars();
    // A second frame takes the content over from the first.
    frame->AddContentLayer(GetContentLayer());
    // The browser receives a bare pointer, so this list is what keeps the frame alive for it. The
    // scroll bar adapters given to the document also point into the frame without owning it.
    m_frames.push_back(frame);
    frame->CenterContent();
    *static_cast<void**>(value) = frame.get();
    return NPERR_NO_ERROR;
}

CPluginView* CZVCocoaNetscapePlugin::CreatePluginView()
{
    return new CZVCoreAnimationPluginView(this, GetDocumentLayer());
}

CNetscapeStream* CZVCocoaNetscapePlugin::CreateStream(NPMIMEType type, NPStream* stream, NPBool seekable, std::uint16_t)
{
    return new CCocoaNetscapeStream(this, type, stream, seekable);
}

void CCocoaNetscapeStream::StreamAsFile(const char* path)
{
    // The base class takes the file first, and only then is there a drawing to place. The page
    // origin goes back to (0, 0) before the layout and the centring, so that both start from an
    // unscrolled page.
    CZVPluginStream::StreamAsFile(path);
    Document* document = m_owner->GetDocument();
    if (!document)
        return;
    if (Page* page = document->GetMainPage(); page && page->GetScale()) {
        page->GetScale()->documentOrigin.x = 0;
        page->GetScale()->documentOrigin.y = 0;
    }
    m_owner->GetDocumentLayer()->LayoutSublayers();
    CenterObjectsForPlugin(document, false, 0);
}

// Needs the layer and the view: without a view the instance has no document to offer, even though
// the layer lives on.
Document* CZVCocoaNetscapePlugin::GetDocument() const
{
    return m_documentLayer && GetView() ? m_documentLayer->ZVDocument() : nullptr;
}

void CZVCocoaNetscapePlugin::CenterContent(bool fit)
{
    ScrollFrameLayer* frame = Frame();
    if (!frame)
        return;
    if (fit)
        frame->ZoomToFit();
    else
        frame->CenterContent();
}

// Turns edges into origin and size: left 20, top 10, right 70, bottom 40 becomes the point (20,
// 10) with width 50 and height 30. Before the layer exists there is nothing to redraw.
void CZVCocoaNetscapePlugin::InvalRect(const qk::RectTemplate<long>& r)
{
    if (m_documentLayer)
        m_documentLayer->InvalidatePageRect(compat::CGRectMake(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

bool CZVCocoaNetscapePlugin::IsEventReplayPending()
{
    std::lock_guard<std::mutex> lock(gEventInProgressMutex);
    return gEventInProgress;
}

// Decides between handling at once and replaying. Replayed events run after the browser's call has
// returned, so a tracking loop or command they start does not hold the browser inside that call.
bool CZVCocoaNetscapePlugin::Handle_Event(void* record)
{
    auto* view = dynamic_cast<CZVCoreAnimationPluginView*>(GetView());
    if (!view || !record)
        return false;
    const NPCocoaEvent& event = *static_cast<const NPCocoaEvent*>(record);
    {
        // A replay still waiting means a tracking loop, menu or command of ours is about to run:
        // the browser must not keep the front meanwhile.
        std::lock_guard<std::mutex> lock(gEventInProgressMutex);
        if (gEventInProgress)
            BringPluginHostToFront();
    }
    // Keys, mouse releases and presses are replayed, except a single contextual click: the
    // browser's own context menu call belongs inside the event that asks for it. Control-click
    // with a count of 1 thus runs now, with a count of 2 later. Moves, drags, focus changes,
    // drawing and the wheel also run now.
    const bool replay = event.type == NPCocoaEventKeyDown || event.type == NPCocoaEventKeyUp ||
        event.type == NPCocoaEventMouseUp ||
        (event.type == NPCocoaEventMouseDown && !(IsContextualClick(event) && event.data.mouse.clickCount == 1));
    bool result = true;
    if (!replay) {
        result = view->HandleCocoaEvent(&event);
    } else {
        std::lock_guard<std::mutex> lock(gEventInProgressMutex);
        // While one waits, every further one is dropped as handled.
        if (!gEventInProgress) {
            gEventInProgress = true;
            // The browser needs its answer before the event has been handled, so this is a
            // forecast. A key that the text input later declines has already been reported as
            // handled.
            result = view->WillHandleCocoaEvent(&event);
            auto delayed = std::make_shared<DelayedEvent>(view, event);
            compat::InstallEventLoopTimer(0, 0, [delayed](compat::EventLoopTimerRef timer) {
                compat::RemoveEventLoopTimer(timer);
                // Runs without the mutex. Handling may start a loop in which further browser
                // events arrive, and each of them locks the same non-recursive mutex in
                // Handle_Event; holding it here would deadlock. It is taken again just to clear
                // the flag.
                delayed->view->HandleCocoaEvent(&delayed->event);
                std::lock_guard<std::mutex> relock(gEventInProgressMutex);
                gEventInProgress = false;
            });
        }
    }
    if (event.type == NPCocoaEventWindowFocusChanged) {
        m_inFrontWindow = event.data.focus.hasFocus != 0;
    } else if (event.type == NPCocoaEventFocusChanged) {
        const bool focus = event.data.focus.hasFocus != 0;
        // Acts on a real change only, so a repeated focus message does not centre the drawing
        // again.
        if (focus != HasFocus()) {
            SetHasFocus(focus);
            if (!focus && GetDocument())
                CenterObjectsForPlugin(GetDocument(), false, 0);
        }
    }
    return result;
}

// ---- the view ----

CZVCoreAnimationPluginView::CZVCoreAnimationPluginView(CZVCocoaNetscapePlugin* controller,
                                                       std::shared_ptr<ZVDocumentLayer> layer)
    : CPluginView(controller)
    , m_documentLayer(std::move(layer))
{
    m_documentLayer->SetDocumentLayerDelegate(this);
}

CZVCoreAnimationPluginView::~CZVCoreAnimationPluginView()
{
    // Another view may have become the delegate of the shared layer since, and its registration
    // must stay.
    if (m_documentLayer->GetDocumentLayerDelegate() == this)
        m_documentLayer->SetDocumentLayerDelegate(nullptr);
    // Null when SetWindow never made a document. The order matters: the tracker ends while the
    // document is still attached, the layer lets go of the document, and closing comes last, once
    // neither the layer nor the global pointer refers to it.
    if (Document* document = m_ownDocument) {
        m_documentLayer->InvalidateTracker();
        m_documentLayer->SetZVDocument(nullptr);
        // The layer's ports go with the layer; the document closes with a port of its own.
        document->SetPort(nullptr);
        if (GetGlobalPluginDocument() == document)
            SetGlobalPluginDocument(nullptr);
        ZvServices::View()->CloseDocWindow(document);
    }
}

// Climbs from the document layer to the content layer to the frame. The answer is null until
// GetValue has built a frame, so callers check it; after a second GetValue it is the newer frame,
// which has taken the content over.
ScrollFrameLayer* CZVCoreAnimationPluginView::FrameLayer() const
{
    compat::CALayer* content = m_documentLayer->Superlayer();
    return dynamic_cast<ScrollFrameLayer*>(content ? content->Superlayer() : nullptr);
}

qk::RectTemplate<long> CZVCoreAnimationPluginView::ParentRect()
{
    return Plugin() ? Plugin()->Bounds() : qk::RectTemplate<long>{};
}

void CZVCoreAnimationPluginView::UpdateContentSize(ZVDocumentLayer* layer)
{
    if (layer && layer->Superlayer())
        layer->Superlayer()->SetNeedsLayout();
}

void CZVCoreAnimationPluginView::SetOverlayPrimitives(const std::vector<GraphicPrimitive>& list, int level)
{
    m_documentLayer->SetHighlightingPrimitives(list, level);
}

// A missing or empty area is accepted without effect, since the browser may send one before the
// instance has a size. The first usable call makes the document; later calls only renew the port,
// the layout and the display.
NPError CZVCoreAnimationPluginView::SetWindow(NPWindow* window)
{
    if (!window || window->width == 0 || window->height == 0 || !Plugin())
        return NPERR_NO_ERROR;
    ScrollFrameLayer* frame = FrameLayer();
    if (!m_documentLayer->ZVDocument()) {
        // The height comes before the width: an area 640 wide and 480 high gives {0, 0, 480, 640}.
        Plugin()->SetBounds({0, 0, static_cast<long>(window->height), static_cast<long>(window->width)});
        Document* document = nullptr;
        const int viewType = Plugin()->IsViewOnly() ? kViewOnlyViewType : 0;
        // After a failure the layer still has no document, so the next SetWindow tries again.
        if (ZvServices::View()->NewDocWindow(&document, nullptr, kOtherOffscreenKind, viewType, 0) != 0 || !document)
            return NPERR_NO_ERROR;
        m_ownDocument = document;
        // Takes the global place only when it is free; another instance's document keeps it until
        // this one is used.
        if (!GetGlobalPluginDocument())
            SetGlobalPluginDocument(document);
        document->Untitled(kUntitledPattern);
        // Must come before the toolbar calls: the instance finds its document through this layer,
        // and Plugin_ShowTools looks for the instance that shows the given document.
        m_documentLayer->SetZVDocument(document);
        Plugin()->CreateToolBars(nullptr, false);
        Plugin_ShowTools(document, true, false);
        if (frame) {
            frame->SetFrame(compat::CGRectMake(0, 0, window->width, window->height));
            frame->SetNeedsLayout();
            // The document takes ownership of both adapters. They are connected before
            // CenterContent, so the scroll positions it sets can already be read through them.
            document->SetScrollBars(std::shared_ptr<ICwScrollbar>(frame->HorizontalScrollBarWrapper().release()),
                                    std::shared_ptr<ICwScrollbar>(frame->VerticalScrollBarWrapper().release()));
            frame->CenterContent();
        }
    }
    m_documentLayer->SetupDocumentPort();
    if (frame)
        frame->SetNeedsLayout();
    m_documentLayer->SetNeedsDisplay();
    return NPERR_NO_ERROR;
}

// Forecasts the result for a replayed event by repeating the early refusals of HandleCocoaEvent:
// no document, no navigator, or a mouse event while a context menu is open. It cannot foresee what
// a key will do.
bool CZVCoreAnimationPluginView::WillHandleCocoaEvent(const NPCocoaEvent* event)
{
    if (!m_documentLayer->ZVDocument() || !Plugin() || !Plugin()->GetNavigator() || !event)
        return false;
    return IsMouseEvent(event->type) ? !m_busy : true;
}

void CZVCoreAnimationPluginView::HandleMultiClick(const NPCocoaEvent& event, const compat::CGPoint& point)
{
    if (ScrollFrameLayer* frame = FrameLayer())
        frame->HandleMouseClick(point, event.data.mouse.modifierFlags,
                                static_cast<std::uint32_t>(event.data.mouse.clickCount));
}

bool CZVCoreAnimationPluginView::HandleKeyDown(const NPCocoaEvent& event)
{
    std::u16string characters = event.data.key.characters ? event.data.key.characters : u"";
    const std::u16string ignoring =
        event.data.key.charactersIgnoringModifiers ? event.data.key.charactersIgnoringModifiers : u"";
    const std::uint32_t flags = event.data.key.modifierFlags;
    // Command without control is looked up as a menu shortcut. The characters are upper-cased
    // first, ASCII only, so command-c arrives at the lookup as C; shift is passed separately
    // because that step hides it. Without a match the key goes on to the text input, with its
    // characters still upper-cased.
    if ((flags & kLayerCommandKey) && !(flags & kLayerControlKey)) {
        for (char16_t& c : characters)
            if (c < 0x80)
                c = static_cast<char16_t>(std::toupper(static_cast<unsigned char>(c)));
        if (!characters.empty() && characters[0] < 0x80) {
            if (const auto accelerator =
                    SGetAcceleratorForKeyPress(characters[0], flags & kLayerShiftKey, flags & kLayerOptionKey, true)) {
                FireDelayedCommand(accelerator->GetCommandNumber(), m_documentLayer->ZVDocument());
                return true;
            }
        }
    }
    return m_documentLayer->HandleTextInput(characters, ignoring, event.data.key.keyCode, flags,
                                            event.data.key.isARepeat != 0);
}

// Makes this document the global one while the event is handled. A mouse down or a gained focus
// leaves it there; most other events put the previous one back. If B is global and the pointer
// moves over A, A is global for that event only, but a click on A keeps A. With no previous
// document, this one stays.
bool CZVCoreAnimationPluginView::HandleCocoaEvent(const NPCocoaEvent* event)
{
    Document* document = m_documentLayer->ZVDocument();
    if (!event || !document || !Plugin() || !Plugin()->GetNavigator())
        return false;
    Document* previous = GetGlobalPluginDocument();
    bool restore = true;
    // A change of window focus is no sign that this instance is being used, so it may fill an
    // empty place but never displaces another document.
    if (event->type == NPCocoaEventWindowFocusChanged) {
        restore = false;
        if (!previous && event->data.focus.hasFocus)
            SetGlobalPluginDocument(document);
    } else {
        SetGlobalPluginDocument(document);
    }
    compat::CGPoint p{};
    if (IsMouseEvent(event->type)) {
        if (m_busy)
            return false;
        p = {static_cast<float>(event->data.mouse.pluginX), static_cast<float>(event->data.mouse.pluginY)};
    }
    if (event->type < NPCocoaEventDrawRect || event->type > NPCocoaEventTextInput)
        return false;
    ScrollFrameLayer* frame = FrameLayer();
    bool result = true;
    const std::uint32_t mods = IsMouseEvent(event->type) ? event->data.mouse.modifierFlags : 0;
    switch (event->type) {
    case NPCocoaEventMouseDown: {
        const auto& mouse = event->data.mouse;
        restore = false;
        if (IsContextualClick(*event)) {
            // A further contextual click in quick succession opens no second menu, yet counts as
            // handled.
            if (mouse.clickCount == 1) {
                const bool wasBusy = m_busy;
                // The browser's menu call returns only after the menu has closed. Mouse events
                // that arrive meanwhile are refused through this flag, which gets its former value
                // back afterwards.
                m_busy = true;
                HandleContextualClick(*event, p);
                m_busy = wasBusy;
            }
        } else if (mouse.clickCount == 1) {
            m_downPoint = p;
            if (frame)
                frame->HandleMouseClick(m_downPoint, mods, 1);
        } else if (mouse.clickCount >= 2) {
            HandleMultiClick(*event, p);
        }
        break;
    }
    case NPCocoaEventMouseUp:
        if (event->data.mouse.buttonNumber == 0) {
            // A release that ends a drag completes the drag and is not reported as a plain mouse
            // up as well.
            if (m_dragging) {
                if (frame)
                    frame->HandleMouseDragCompleted(p, m_downPoint, event->data.mouse.modifierFlags);
                // The rectangle is far larger than an ordinary area, so the whole instance is
                // redrawn.
                NPRect all{0, 0, 32767, 32767};
                NPN_InvalidateRect(Plugin()->GetInstance(), &all);
            } else if (frame) {
                frame->HandleMouseUp(p, mods);
            }
            m_dragging = false;
        }
        break;
    case NPCocoaEventMouseMoved:
        if (event->data.mouse.buttonNumber != 1 && frame)
            frame->HandleMouseMoved(p, mods);
        break;
    case NPCocoaEventMouseDragged:
        // The first drag event sets the start anew. After a press at (10, 10) and a first drag
        // event at (13, 12), the drag is measured from (13, 12).
        if (!m_dragging)
            m_downPoint = p;
        m_dragging = true;
        // Asks for the button's present state, because a drag event can be handled after the
        // button has gone up.
        if (Mouse_IsDown() && frame)
            frame->HandleMouseDragged(p, m_downPoint, mods);
        break;
    case NPCocoaEventKeyDown:
        result = HandleKeyDown(*event);
        break;
    case NPCocoaEventFocusChanged:
        if (event->data.focus.hasFocus)
            restore = false;
        break;
    case NPCocoaEventWindowFocusChanged:
        ShowHidePluginWindows(event->data.focus.hasFocus != 0);
        break;
    case NPCocoaEventScrollWheel:
        // Cuts towards zero, so a delta of 0.6 scrolls by 0 and one of -1.7 by -1.
        if (frame)
            frame->DoVerticalScroll(static_cast<long>(std::trunc(event->data.mouse.deltaY)));
        break;
    default:
        break;
    }
    if (restore && previous)
        SetGlobalPluginDocument(previous);
    return result;
}

// ---- the context menu ----

namespace {

// Commands after which the drawing may have changed as a whole: a new or opened document, an
// undo, the object settings, or an item made at run time.
bool RefitsAfterContextMenu(CommandNumber command)
{
    constexpr CommandNumber kNewDocument = 14;
    constexpr CommandNumber kOpenDocument = 15;
    constexpr CommandNumber kUndo = 48;
    constexpr CommandNumber kObjectSettings = 224;
    return command == kNewDocument || command == kOpenDocument || command == kUndo || command == kObjectSettings ||
        (command >= ToolbarContext::kFirstDynamicCommand && command <= ToolbarContext::kLastDynamicCommand);
}

// Marks the direct sublayers only, not the given layer itself.
void RedrawTree(compat::CALayer& layer)
{
    for (const auto& sublayer : layer.Sublayers())
        if (sublayer)
            sublayer->SetNeedsDisplay();
}

}  // namespace

// Opens the context menu for a point in plug-in coordinates, which is taken to the view layer and
// from there to the page. While the menu is open, the Menu... methods below are called as its
// delegate and record what happened; this method reads their result once the browser returns.
void CZVCoreAnimationPluginView::HandleContextualClick(const NPCocoaEvent&, const compat::CGPoint& point)
{
    Document* document = m_documentLayer->ZVDocument();
    ScrollFrameLayer* frame = FrameLayer();
    if (!document || !frame || !Plugin() || !Plugin()->GetNavigator())
        return;
    const compat::CGPoint inView = frame->ConvertPointToViewLayer(point);
    // The page layer's port turns the page point into the document's coordinates.
    m_documentLayer->SetupDocumentPort();
    const compat::CGPoint inPage = m_documentLayer->PointInPage(inView);
    compat::MenuRef menu = ZvServices::ContextMenus()->ContextMenuToShow(*document, static_cast<std::int16_t>(inPage.x),
                                                                         static_cast<std::int16_t>(inPage.y));
    // Cleared before the menu opens, so that a choice from an earlier menu cannot count for this
    // one.
    m_lastSelectedMenuItem = 0;
    m_activeContextMenu = menu;
    m_menuCommandRan = false;
    if (!menu)
        return;
    compat::SetMenuDelegate(menu, this);
    // The browser returns once the menu has closed.
    if (Plugin()->GetNavigator()->PopUpContextMenu(reinterpret_cast<NPNSMenu*>(menu)) != NPERR_NO_ERROR &&
        m_activeContextMenu == menu)
        // A browser that cannot show it must not leave the click pending.
        MenuDidClose(menu);
    // The view listens only while the menu is showing. It is detached before the menu is released
    // at the end.
    compat::SetMenuDelegate(menu, nullptr);
    if (m_activeContextMenu == menu)
        m_activeContextMenu = nullptr;
    // Only a command of this menu counts, not one run before it.
    if (m_menuCommandRan && RefitsAfterContextMenu(CommandHandler::SLastCommand())) {
        frame->ZoomToFit();
        RedrawTree(*m_documentLayer);
    }
    compat::ReleaseMenu(menu);
}

void CZVCoreAnimationPluginView::MenuWillHighlightItem(compat::MenuRef menu, compat::MenuItemIndex item)
{
    // 0 stands for no usable item, which MenuDidClose reads as a menu left without a choice.
    m_lastSelectedMenuItem = IsActionableContextMenuItem(menu, item) ? item : 0;
}

void CZVCoreAnimationPluginView::MenuItemChosen(compat::MenuRef menu, compat::MenuItemIndex item)
{
    Document* document = m_documentLayer->ZVDocument();
    compat::MenuCommand command = 0;
    if (!document || !IsActionableContextMenuItem(menu, item, &command))
        return;
    // Records the item here too, as a choice need not follow a highlight; otherwise MenuDidClose
    // would take the menu for dismissed.
    MenuWillHighlightItem(menu, item);
    m_menuCommandRan = true;
    ZvServices::ContextMenus()->RunContextCommand(*document, static_cast<CommandNumber>(command));
}

void CZVCoreAnimationPluginView::MenuDidClose(compat::MenuRef menu)
{
    Document* document = m_documentLayer->ZVDocument();
    // The service is told only when no item was picked, since a chosen command has its own path.
    // Clearing the active menu below makes a second call for the same menu do nothing.
    if (m_lastSelectedMenuItem == 0 && menu == m_activeContextMenu && document)
        ZvServices::ContextMenus()->HandleCompletedContextMenu(*document);
    if (menu == m_activeContextMenu)
        m_activeContextMenu = nullptr;
}

// ---- fading with the browser window's focus ----

void ShowHidePluginWindows(bool show)
{
    // While a modal window is in front, the windows keep their present state, whichever way the
    // focus goes.
    if (compat::WindowRef front = compat::FrontNonFloatingWindow();
        front && front->Modality() != compat::WindowModality::None)
        return;
    // Focus that moved to another window of this same process, such as a toolbar, must not make
    // the windows vanish under the user's hand.
    if (!show) {
        ProcessSerialNumber current{};
        GetCurrentProcess(current);
        if (GetPluginFrontProcess().get() == current)
            return;
    }
    for (compat::WindowRef window : compat::GetWindowList()) {
        if (!window || compat::GetWindowLevel(window) == compat::WindowLevel::ModalPanel)
            continue;
        // Fading by alpha leaves the windows open and in place, so showing them again needs no
        // memory of which ones were visible.
        compat::SetWindowAlpha(window, show ? 1.0 : 0.0);
    }
}
