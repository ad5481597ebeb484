/*
 * Sits between window-system events and a shared ZVDocumentLayer: the view decides whether and
 * when an event counts, and the layer does the document work. Drags are first translated into a
 * DragInfo and pass on only if they carry a registered type. Presses, drags and releases share a
 * one-shot timer and two flags that tell single clicks, double clicks and drags apart. A context
 * menu is held from MenuForEvent until MenuDidClose. Sizing goes through SyncToPreferredSize and
 * then MakePreferredRectVisible, which both read the layer's page bounds, so the layer needs its
 * document first.
 */
#include "ZVDocumentView.h"

#include "DocScale.h"
#include "Document.h"
#include "DocumentZoom.h"
#include "HoverCursor.h"
#include "Page.h"
#include "ZvContextMenuService.h"
#include "ZvSelection.h"

#include "compatInput.h"

#include <algorithm>

namespace {

// The system flags of the drag layer's classic modifier bits.
std::uint32_t ClassicModifiersToLayerFlags(std::uint32_t bits)
{
    // Each bit is tested on its own, so combinations add up: 0x0300 gives command plus shift. Bits
    // not tested here, such as 0x0400, are dropped.
    std::uint32_t flags = 0;
    if (bits & 0x0100)
        flags |= kLayerCommandKey;
    if (bits & 0x0200)
        flags |= kLayerShiftKey;
    if (bits & 0x0800)
        flags |= kLayerOptionKey;
    if (bits & 0x1000)
        flags |= kLayerControlKey;
    return flags;
}

// Maps a four-character drag flavour to the pasteboard type name the layer looks up. Only the name
// changes; the caller passes the bytes on as they came.
std::string PasteboardTypeOfFlavour(compat::FlavorType flavour)
{
    switch (flavour) {
    case compat::FourCC("ZVIF"):
        return NativeDrawingPboardType();
    case compat::FourCC("PDF "):
        return NSPasteboardTypePDF;
    case compat::FourCC("TIFF"):
        return NSPasteboardTypeTIFF;
    case compat::FourCC("RTF "):
        return NSPasteboardTypeRTF;
    // Both text flavours share one name, so when a drag offers both, only the first one listed is
    // kept by DragInfoFromDrag.
    case compat::FourCC("TEXT"):
    case compat::FourCC("utf8"):
        return NSPasteboardTypeString;
    default:
        break;
    }
    return CorePasteboardFlavorType(flavour);
}

}  // namespace

// Builds the layer's drag description from a classic drag. Only the modifier flags, the typed data
// and the file names are filled in; other fields, such as sourceOperationMask, keep their
// defaults. Failed reads are skipped rather than ending the whole translation.
ZVDocumentLayer::DragInfo DragInfoFromDrag(compat::DragRef drag)
{
    ZVDocumentLayer::DragInfo info;
    std::uint32_t modifiers = 0;
    if (compat::GetDragModifiers(drag, &modifiers, nullptr, nullptr) == compat::noErr)
        info.modifierFlags = ClassicModifiersToLayerFlags(modifiers);
    std::vector<std::string> files;
    std::uint16_t items = 0;
    compat::CountDragItems(drag, items);
    // Drag items and flavours are numbered from 1, so both loops include their count. A count left
    // at 0 skips the loop.
    for (std::uint16_t i = 1; i <= items; ++i) {
        compat::DragItemRef item = 0;
        if (compat::GetDragItemReferenceNumber(drag, i, item) != compat::noErr)
            continue;
        std::uint16_t flavours = 0;
        compat::CountDragItemFlavors(drag, item, flavours);
        for (std::uint16_t f = 1; f <= flavours; ++f) {
            compat::FlavorType type = 0;
            std::string bytes;
            if (compat::GetFlavorType(drag, item, f, type) != compat::noErr ||
                compat::GetFlavorData(drag, item, type, bytes) != compat::noErr)
                continue;
            // File flavours are gathered across all items and added once after the loop, so
            // dragging three files gives one list of three paths. The continue also applies to an
            // empty path, which keeps the raw file record from being added as a type.
            if (type == compat::kDragFlavorTypeHFS) {
                if (std::string path = compat::HFSFlavorPath(bytes); !path.empty())
                    files.push_back(std::move(path));
                continue;
            }
            const std::string name = PasteboardTypeOfFlavour(type);
            // The pasteboard holds one entry per type: the first item's.
            if (!info.HasType(name))
                info.AddType(name, std::move(bytes));
        }
    }
    if (!files.empty())
        info.AddFilenames(std::move(files));
    return info;
}

ZVDocumentView::ZVDocumentView()
    : m_layer(std::make_shared<ZVDocumentLayer>())
{
    m_layer->SetDocumentLayerDelegate(this);
}

ZVDocumentView::~ZVDocumentView()
{
    // The timer callback captures this, so it has to be removed before the view goes. The layer is
    // shared and may outlive the view, so its pointer back is cleared as well.
    StopClickTimer();
    SetActiveContextMenu(nullptr);
    m_layer->SetDocumentLayerDelegate(nullptr);
}

// ---- drag destination and source ----

const std::vector<std::string>& ZVDocumentView::RegisteredDragTypes()
{
    // Links (the system's URL type) arrive as files here, so they need no type of their own.
    static const std::vector<std::string> types{NativeDrawingPboardType(), NSPasteboardTypePDF, NSFilenamesPboardType,
                                                NSPasteboardTypeTIFF, NSPasteboardTypeRTF};
    return types;
}

// One matching type is enough. Plain text is not among the registered types, so a drag that offers
// nothing else is refused.
bool ZVDocumentView::AcceptsDrag(const ZVDocumentLayer::DragInfo& info) const
{
    const std::vector<std::string>& types = RegisteredDragTypes();
    return std::any_of(types.begin(), types.end(), [&info](const std::string& type) { return info.HasType(type); });
}

std::uint32_t ZVDocumentView::DraggingEntered(const ZVDocumentLayer::DragInfo& info, const compat::CGPoint& point,
                                              bool local)
{
    if (!AcceptsDrag(info))
        return 0;
    return m_layer->DraggingEntered(info, point, local);
}

std::uint32_t ZVDocumentView::DraggingUpdated(const ZVDocumentLayer::DragInfo& info, const compat::CGPoint& point,
                                              bool local)
{
    if (!AcceptsDrag(info))
        return 0;
    // The layer answers first because its operation decides how the lassoed objects are shown:
    // they are updated as a copy only if the copy bit is in the result.
    const std::uint32_t operation = m_layer->DraggingUpdated(info, point, local);
    m_layer->UpdateLassoedObjects((operation & ZVDocumentLayer::kDragOperationCopy) != 0);
    return operation;
}

bool ZVDocumentView::PrepareForDragOperation(const ZVDocumentLayer::DragInfo& info, const compat::CGPoint& point,
                                             bool local)
{
    return AcceptsDrag(info) && m_layer->PrepareForDragOperation(info, point, local);
}

bool ZVDocumentView::PerformDragOperation(const ZVDocumentLayer::DragInfo& info, const compat::CGPoint& point,
                                          bool local)
{
    if (!AcceptsDrag(info))
        return false;
    // This tests what the source allows, not the operation returned during the drag, and it runs
    // before the layer performs the drop. The layer also gets the point of the last single press
    // recorded by MouseDown.
    if (info.sourceOperationMask & ZVDocumentLayer::kDragOperationCopy)
        m_layer->UpdateLassoedObjects(true);
    return m_layer->PerformDragOperation(info, point, local, m_lastMouseDownPoint);
}

void ZVDocumentView::DraggedImageEndedAt(std::uint32_t operation)
{
    if (operation == 0 || operation == 4)
        m_layer->HandleDragEndedExternally();
    else if (operation == 32)
        m_layer->HandleDragEndedInDelete();
}

// ---- the context menu ----

void ZVDocumentView::SetActiveContextMenu(compat::MenuRef menu)
{
    // Retaining the new menu before releasing the old one keeps the menu alive when both are the
    // same. Passing null just drops the reference held.
    if (menu)
        compat::RetainMenu(menu);
    if (m_activeContextMenu)
        compat::ReleaseMenu(m_activeContextMenu);
    m_activeContextMenu = menu;
}

// Returns the menu to show for a right press inside the page, or null for other events, without a
// document or outside the page. The view's own reference to the menu lasts until MenuDidClose or
// the next menu.
compat::MenuRef ZVDocumentView::MenuForEvent(const compat::CGPoint& point, int eventType)
{
    constexpr int kRightMouseDown = 3;
    if (eventType != kRightMouseDown || !m_document || !m_layer->PointIsInPage(point))
        return nullptr;
    // The page layer's port turns the page point into the document's coordinates.
    m_layer->SetupDocumentPort();
    const compat::CGPoint inPage = m_layer->PointInPage(point);
    // An object hit left from earlier is reset before the service picks a menu for the new point.
    if (m_document->GetObjectHit())
        UpdateObjectHit(*m_document, nullptr, false, false);
    SetActiveContextMenu(nullptr);
    // Zero means nothing actionable was highlighted; MenuDidClose relies on this to tell a
    // dismissed menu from a used one.
    m_lastSelectedMenuItem = 0;
    compat::MenuRef menu = ZvServices::ContextMenus()->ContextMenuToShow(
        *m_document, static_cast<std::int16_t>(inPage.x), static_cast<std::int16_t>(inPage.y));
    SetActiveContextMenu(menu);
    m_layer->SetupDocumentPort();
    return menu;
}

// An item is actionable when it exists, has a nonzero command and is enabled. Item 0 means no
// item, and is tested first so the menu calls are not made for it. The optional command is always
// written, with 0 when the item is not actionable.
bool IsActionableContextMenuItem(compat::MenuRef menu, compat::MenuItemIndex item, compat::MenuCommand* command)
{
    compat::MenuCommand found = 0;
    const bool actionable = item != 0 && compat::GetMenuItemCommandID(menu, item, found) == compat::noErr &&
        found != 0 && compat::IsMenuItemEnabled(menu, item);
    if (command)
        *command = actionable ? found : 0;
    return actionable;
}

void ZVDocumentView::MenuWillHighlightItem(compat::MenuRef menu, compat::MenuItemIndex item)
{
    m_lastSelectedMenuItem = IsActionableContextMenuItem(menu, item) ? item : 0;
}

void ZVDocumentView::ContextMenuItemChosen(compat::MenuRef menu, compat::MenuItemIndex item)
{
    compat::MenuCommand command = 0;
    if (!m_document || !IsActionableContextMenuItem(menu, item, &command))
        return;
    // Records the item even if no highlight was reported, so a later MenuDidClose does not treat
    // the menu as dismissed.
    MenuWillHighlightItem(menu, item);
    ZvServices::ContextMenus()->RunContextCommand(*m_document, static_cast<CommandNumber>(command));
}

void ZVDocumentView::MenuDidClose(compat::MenuRef menu)
{
    // Completion is reported only for the active menu and only when no actionable item was last
    // highlighted. It must come before the release below, which clears the menu this test
    // compares.
    if (m_lastSelectedMenuItem == 0 && menu == m_activeContextMenu && m_document)
        ZvServices::ContextMenus()->HandleCompletedContextMenu(*m_document);
    if (menu == m_activeContextMenu)
        SetActiveContextMenu(nullptr);
}

void ZVDocumentView::SetFrame(const compat::CGRect& frame)
{
    m_frame = frame;
    // Only the size of the bounds follows the frame; their origin, which is the scroll position,
    // stays. The layer fills the view from its own zero origin.
    m_bounds.size = frame.size;
    m_layer->SetFrame(compat::CGRectMake(0, 0, frame.size.width, frame.size.height));
}

qk::RectTemplate<long> ZVDocumentView::ParentRect()
{
    // The rectangle is given as top, left, bottom, right, and the fractions are cut off toward
    // zero.
    const compat::CGRect& f = m_superviewFrame;
    return {static_cast<long>(f.origin.y), static_cast<long>(f.origin.x), static_cast<long>(f.origin.y + f.size.height),
            static_cast<long>(f.origin.x + f.size.width)};
}

void ZVDocumentView::SetZVDocument(Document* document)
{
    // Without a document a pending single click must not fire later.
    if (!document)
        StopClickTimer();
    m_document = document;
    m_layer->SetZVDocument(document);
    m_layer->SetSupportsOSDrags(true);
    if (document) {
        if (Page* page = document->GetMainPage(); page && page->GetScale()) {
            // Until the layer's ports replace it, the layer itself stands for the document's port.
            m_layer->LayoutIfNeeded();
        }
        SyncToPreferredSize();
        MakePreferredRectVisible();
    }
}

qk::RectTemplate<long> ZVDocumentView::PreferredBounds() const { return m_layer->PageBounds(); }

void ZVDocumentView::SyncToPreferredSize()
{
    if (!m_document || !m_document->GetMainPage())
        return;
    const qk::RectTemplate<long> p = ParentRect();
    const qk::RectTemplate<long> b = PreferredBounds();
    const long bw = b.right - b.left, bh = b.bottom - b.top;
    const long pw = p.right - p.left, ph = p.bottom - p.top;
    // Centres the page in the parent. With a parent 800 wide starting at 0, a page 1000 wide gets
    // left -100 and overhangs by 100 on both sides, while one 600 wide gets left 100.
    SetFrame(compat::CGRectMake(p.left - (bw - pw) / 2, p.top - (bh - ph) / 2, bw, bh));
}

void ZVDocumentView::MakePreferredRectVisible()
{
    const qk::RectTemplate<long> b = PreferredBounds();
    const long bw = b.right - b.left, bh = b.bottom - b.top;
    const compat::CGPoint centre = m_layer->PreferredVisibleCenter();
    m_bounds = compat::CGRectMake(centre.x - bw / 2, centre.y - bh / 2, bw, bh);
}

// Picks a scale from the extent of the page's objects and the parent's size, then lays the view
// out again. The layout runs even if the scale stays the same; without a page or a scale nothing
// happens.
void ZVDocumentView::ZoomToFit()
{
    Page* page = m_document ? m_document->GetMainPage() : nullptr;
    if (!page || !page->GetScale())
        return;
    DocScale& scale = *page->GetScale();
    const qk::RectTemplate<double> r = page->AllObjects().GetObjectsRect();
    const double z = scale.scale;
    const DocScale screen(kScreenScale);
    const qk::RectTemplate<long> r100 = screen.CurToScreenRect(screen.InternToCurRect(r));
    const qk::RectTemplate<long> p = ParentRect();
    const long pw = p.right - p.left, ph = p.bottom - p.top;
    double wanted = z;
    // Both sides must be strictly smaller than the parent at kScreenScale; an exact match takes
    // the other branch.
    if (r100.right - r100.left < pw && r100.bottom - r100.top < ph) {
        wanted = kScreenScale;
    } else {
        qk::RectTemplate<long> rz = scale.CurToScreenRect(scale.InternToCurRect(r));
        rz = {rz.top - Margin(), rz.left - Margin(), rz.bottom + Margin(), rz.right + Margin()};
        const long w = rz.right - rz.left, h = rz.bottom - rz.top;
        // An empty parent would mean dividing by zero, so the current scale is kept then.
        if ((w > pw || h > ph) && pw > 0 && ph > 0)
            wanted = std::max(static_cast<float>(w) / static_cast<float>(pw),
                              static_cast<float>(h) / static_cast<float>(ph)) *
                kScreenScale;
    }
    // The origin is multiplied by the same ratio as the scale, so going from scale 2 to 4 turns an
    // origin of 10 into 20. A zero scale has no ratio and is left alone.
    if (wanted != z && z != 0) {
        const double ratio = wanted / z;
        scale.documentOrigin.x *= ratio;
        scale.documentOrigin.y *= ratio;
        scale.documentOrigin.z *= ratio;
        scale.scale = wanted;
        SetSelectedZoom(*m_document, wanted);
    }
    SyncToPreferredSize();
    MakePreferredRectVisible();
}

void ZVDocumentView::ViewWillStartLiveResize() { m_layer->SetLiveRedraw(false); }

void ZVDocumentView::ViewDidEndLiveResize()
{
    m_layer->SetLiveRedraw(true);
    SyncToPreferredSize();
    MakePreferredRectVisible();
}

// ---- clicks ----

void ZVDocumentView::StopClickTimer()
{
    if (m_clickTimer)
        compat::RemoveEventLoopTimer(m_clickTimer);
    m_clickTimer = nullptr;
}

// The first press only starts the wait; the click itself comes from the timer or from MouseUp. A
// second press stops the timer first, so the pending single click is not delivered, and acts at
// once without waiting for its release.
void ZVDocumentView::MouseDown(const compat::CGPoint& point, std::uint32_t flags, int clickCount)
{
    StopClickTimer();
    if (clickCount == 1) {
        m_mouseDragSeen = false;
        m_mouseUpSeen = false;
        m_lastMouseDownPoint = point;
        m_lastMouseDownFlags = flags;
        // GetDblTime counts sixtieths of a second, so 30 becomes half a second. The zero interval
        // makes the timer fire once.
        m_clickTimer = compat::InstallEventLoopTimer(compat::GetDblTime() / 60.0, 0,
                                                     [this](compat::EventLoopTimerRef) { WaitForDoubleClickTime(); });
    } else if (clickCount == 2) {
        m_mouseUpSeen = true;
        HandleDoubleClick(point, flags, clickCount);
    }
}

void ZVDocumentView::WaitForDoubleClickTime()
{
    // Clearing the timer tells MouseUp that the wait is over. If the button is still down, nothing
    // is clicked here and the release delivers the click instead.
    StopClickTimer();
    if (m_mouseUpSeen) {
        HandleSingleClick(m_lastMouseDownPoint, m_lastMouseDownFlags);
        m_mouseUpSeen = false;
    }
}

void ZVDocumentView::MouseUp(const compat::CGPoint& point, std::uint32_t flags, int clickCount)
{
    // A drag ends here and never becomes a click.
    if (m_mouseDragSeen) {
        m_layer->HandleMouseDragCompletedToPoint(point, m_lastMouseDownPoint, flags);
        m_mouseDragSeen = false;
        return;
    }
    m_mouseUpSeen = true;
    // A press that outlasted the wait clicks at its release.
    if (!m_clickTimer && clickCount == 1) {
        m_mouseUpSeen = false;
        HandleSingleClick(point, flags);
    }
}

// The delegate is asked first, and a click it handles does not reach the layer.
void ZVDocumentView::HandleSingleClick(const compat::CGPoint& point, std::uint32_t flags)
{
    if (m_eventDelegate && m_eventDelegate->HandleClick(point))
        return;
    StopClickTimer();
    m_layer->HandleMouseUpAtPoint(point, flags);
}

void ZVDocumentView::HandleDoubleClick(const compat::CGPoint& point, std::uint32_t flags, int clickCount)
{
    if (m_eventDelegate && m_eventDelegate->HandleDoubleClick(point))
        return;
    StopClickTimer();
    m_layer->HandleMouseClickAtPoint(point, flags, clickCount);
}

bool ZVDocumentView::MouseDragged(const compat::CGPoint& point, std::uint32_t flags)
{
    // A drag taken by the delegate leaves the timer and the drag flag as they were. Otherwise the
    // timer stops, so the press cannot turn into a click during the drag.
    if (m_eventDelegate && m_eventDelegate->HandleDrag(point))
        return false;
    StopClickTimer();
    m_mouseDragSeen = true;
    return m_layer->HandleMouseDraggedToPoint(point, m_lastMouseDownPoint, flags);
}

void ZVDocumentView::MouseMoved(const compat::CGPoint& point, std::uint32_t flags)
{
    if (m_document)
        m_layer->HandleMouseMovedToPoint(point, flags);
}

// Returns false when the key is not taken here: scrolling keys are turned away before the delegate
// is asked, and then the delegate may refuse the text. Empty characters skip the first test and
// can still reach the layer.
bool ZVDocumentView::KeyDown(const std::u16string& characters, const std::u16string& ignoringModifiers,
                             std::uint16_t keyCode, std::uint32_t flags, bool isRepeat)
{
    // Home, End, Page Up and Page Down scroll the view.
    if (!characters.empty() &&
        (characters[0] == 0xF729 || characters[0] == 0xF72B || characters[0] == 0xF72C || characters[0] == 0xF72D))
        return false;
    if (m_eventDelegate && m_eventDelegate->ShouldIgnoreTextInput(characters))
        return false;
    return m_layer->HandleTextInput(characters, ignoringModifiers, keyCode, flags, isRepeat);
}

void ZVDocumentView::FlagsChanged(std::uint32_t flags) { m_layer->HandleModifiersChange(flags); }
