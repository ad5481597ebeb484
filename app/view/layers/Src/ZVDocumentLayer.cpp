/*
 * Shows a document as a stack of layers and turns mouse, key and drop events into calls on it.
 * Layout creates the sublayers, gives them the page's frame and records grid and rulers. A drag
 * keeps its tracker in m_dragHandlerWrapper: events only note the newest point and modifiers, the
 * track layer's drawing pass hands them to the tracker, and after the release a timer finishes it
 * and the next page pass drops it. The document draws and invalidates through its current port, so
 * code that installs a temporary port ends with SetupDocumentPort.
 */
#include "ZVDocumentLayer.h"

#include "CALayerViewPort.h"
#include "CommandDispatch.h"
#include "DocScale.h"
#include "DocWinEvents.h"
#include "Document.h"
#include "DocumentRulers.h"
#include "DragTrackers.h"
#include "HoverCursor.h"
#include "Page.h"
#include "PageLasso.h"
#include "ToolTrackers.h"
#include "TrackingHandler.h"
#include "ZVColor.h"
#include "ZVObject.h"
#include "ZvSelection.h"

#include "AppGlobals.h"
#include "AttributedString.h"
#include "CwFile.h"
#include "CwModal.h"
#include "CwPict.h"
#include "FileReference.h"
#include "PasteFrom.h"
#include "StructureMoves.h"
#include "ZVXWriter.h"
#include "ZvFileTypeService.h"
#include "ZvViewService.h"
#include "qkMatrixTemplate.h"

#include "compatCFBase.h"
#include "compatHandles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

using compat::CGPoint;
using compat::CGRect;

constexpr compat::CALayer::Color kWhite{1, 1, 1, 1};
constexpr compat::CALayer::Color kClear{0, 0, 0, 0};

// Channels are 16 bits wide, so 65535 becomes 1.0 and 0 stays 0.
compat::CALayer::Color ToLayerColor(const ZVColor& color)
{
    return {color.red / 65535.0, color.green / 65535.0, color.blue / 65535.0, color.alpha / 65535.0};
}

CGRect ToCGRect(const qk::RectTemplate<long>& r)
{
    return compat::CGRectMake(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The edit commands 'undo' and 'redo' as four-character codes.
constexpr CommandNumber kLayerUndoCommand = 0x756E646F;
constexpr CommandNumber kLayerRedoCommand = 0x7265646F;

// The undo label of a drop.
constexpr std::int32_t kDropUndoLabel = 212;

// A null document gives a null page, so callers need to test only the result before using either.
Page* MainPage(Document* document) { return document ? document->GetMainPage() : nullptr; }

constexpr std::uint32_t kNativeDrawingFlavour = 0x5A564946;  // 'ZVIF'
// Pasted data makes no noise and keeps what it reads.
constexpr int kDropPastePreference = 4;

}  // namespace

const std::string NSFilenamesPboardType = "NSFilenamesPboardType";
const std::string NSPDFPboardType = "com.adobe.pdf";
// Both PDF names hold the same string, so one PDF entry matches both loops of
// PerformNonNativeDragFromPasteboard. It is defined after NSPDFPboardType because it copies that
// string during initialisation.
const std::string NSPasteboardTypePDF = NSPDFPboardType;
const std::string NSPasteboardTypeRTF = "public.rtf";
const std::string NSPasteboardTypeTIFF = "public.tiff";
const std::string NSPasteboardTypeString = "public.utf8-plain-text";

// The code is written as eight upper-case hex digits, zero-padded: 0x5A564946 gives
// "CorePasteboardFlavorType 0x5A564946". Types are compared as whole strings, so case and padding
// must stay as they are.
std::string CorePasteboardFlavorType(std::uint32_t flavour)
{
    // Eight digits and the terminating zero.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(flavour));
    return std::string("CorePasteboardFlavorType 0x") + digits;
}

const std::string& NativeDrawingPboardType()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::string type = CorePasteboardFlavorType(kNativeDrawingFlavour);
    return type;
}

bool ZVDocumentLayer::DragInfo::HasType(const std::string& type) const
{
    return std::any_of(types.begin(), types.end(), [&type](const PasteboardEntry& e) { return e.type == type; });
}

// The type is listed once, with no data of its own, and the paths replace earlier ones. Adding a
// and b and later c leaves one type entry and only c in filenames.
void ZVDocumentLayer::DragInfo::AddFilenames(std::vector<std::string> paths)
{
    if (!HasType(NSFilenamesPboardType))
        types.push_back({NSFilenamesPboardType, {}});
    filenames = std::move(paths);
}

// The key handler expects the classic event bits: shift and option together give 0x0200 | 0x0800 =
// 0x0A00. Flags other than these four are dropped.
std::uint32_t LayerFlagsToClassicModifiers(std::uint32_t flags)
{
    std::uint32_t bits = 0;
    if (flags & kLayerCommandKey)
        bits |= 0x0100;
    if (flags & kLayerShiftKey)
        bits |= 0x0200;
    if (flags & kLayerOptionKey)
        bits |= 0x0800;
    if (flags & kLayerControlKey)
        bits |= 0x1000;
    return bits;
}

// The sublayers do not exist yet; CreateSublayers makes them at the first layout that has a page.
// This is why so many methods test m_pageLayer or m_highlightLayer before they use it.
ZVDocumentLayer::ZVDocumentLayer()
{
    SetOpaque(true);
    SetFlipped(true);
    SetBackground({0.75, 0.75, 0.75, 1});
}

ZVDocumentLayer::~ZVDocumentLayer()
{
    // The timer's callback captures this layer, so it must not fire once the layer is gone.
    if (m_finishTimer)
        compat::RemoveEventLoopTimer(m_finishTimer);
    m_dragHandlerWrapper.reset();
    // The document keeps no port on a layer that is gone.
    if (m_document) {
        // The port is cleared only if its layer chain leads to this layer; a port that another
        // view has set on the same document stays. This must run in the destructor's body, while
        // the sublayers still exist and the cast still recognises this object.
        if (auto* port = dynamic_cast<CALayerViewPort*>(m_document->GetPort());
            port && port->GetDocumentLayer() == this)
            m_document->SetPort(nullptr);
    }
}

std::shared_ptr<compat::CALayer> ZVDocumentLayer::Self()
{
    // The pointer shares no ownership: its use count is 0 and it does not keep the layer alive. A
    // port made from it must therefore not be used after the layer is destroyed, which is why the
    // destructor takes such a port away from the document.
    return std::shared_ptr<compat::CALayer>(std::shared_ptr<compat::CALayer>{}, this);
}

void ZVDocumentLayer::SetDocumentLayerDelegate(DocumentLayerDelegate* delegate)
{
    m_delegate = delegate;
    // The answer is inverted: a delegate that says true gets an unflipped layer, while one that
    // says false, or no delegate, leaves y running down. ZVDocumentView says false.
    SetFlipped(!(delegate && delegate->ShouldBeFlipped(this)));
    SetNeedsDisplay();
}

void ZVDocumentLayer::SetZVDocument(Document* document)
{
    // Set before SetShowGrid below, which may go on to UpdatePrimitiveLists and read the grid of
    // the new document.
    m_document = document;
    if (document) {
        // The layers are placed by their frames, so a scroll origin left in the page's scale would
        // shift the drawing a second time.
        if (Page* page = MainPage(document); page && page->GetScale()) {
            page->GetScale()->documentOrigin.x = 0;
            page->GetScale()->documentOrigin.y = 0;
        }
        document->SetResponsibilityForDrawingEnvironment(false);
        SetShowGrid(document->ShowXHair());
    }
    // Recorded highlights belong to the previous document and would otherwise be replayed over the
    // new one.
    if (m_highlightLayer)
        m_highlightLayer->ClearPrimitives();
    if (m_pageLayer)
        m_pageLayer->SetNeedsDisplay();
    SetNeedsLayout();
    SetNeedsDisplay();
}

void ZVDocumentLayer::SetShowGrid(bool show)
{
    if (show == m_showGrid)
        return;
    m_showGrid = show;
    // The grid layer exists whether or not the grid shows, so recording its list again is enough;
    // rulers need a layout, because their layers come and go.
    UpdatePrimitiveLists();
}

void ZVDocumentLayer::SetShowRulers(bool show)
{
    if (show == m_showRulers)
        return;
    m_showRulers = show;
    SetNeedsLayout();
}

void ZVDocumentLayer::SetHighlightingPrimitives(const std::vector<GraphicPrimitive>& list, int level)
{
    // Before the first layout there is no highlight layer and the list is dropped, not kept for
    // later.
    if (!m_highlightLayer)
        return;
    // In the plug-in the highlight layer follows the page's document origin: its frame moves by
    // the negated origin divided by kScreenScale, so the highlights stay on the objects they mark.
    if (m_pluginInstance) {
        if (Page* page = MainPage(m_document); page && page->GetScale()) {
            const DocScale& scale = *page->GetScale();
            compat::CGRect frame = m_highlightLayer->Frame();
            frame.origin = {-scale.documentOrigin.x / kScreenScale, -scale.documentOrigin.y / kScreenScale};
            m_highlightLayer->SetFrame(frame);
        }
    }
    m_highlightLayer->SetUseHighlightColors(true);
    m_highlightLayer->SetPrimitives(&list, level);
}

// ---- geometry ----

qk::RectTemplate<long> ZVDocumentLayer::PageBounds() const
{
    // Gives the page's rectangle in current coordinates, grown around its centre to at least the
    // size of the delegate's parent rectangle. Without a page, or without a scale on it, the
    // result is empty.
    Page* page = MainPage(m_document);
    if (!page || !page->GetScale())
        return {};
    const qk::RectTemplate<long> parent = m_delegate ? m_delegate->ParentRect() : qk::RectTemplate<long>{};
    qk::RectTemplate<double> r{0, 0, m_document->GetSetting(kDocSetting_Height).AsDouble(),
                               m_document->GetSetting(kDocSetting_Width).AsDouble()};
    // An infinite page takes the extent of its objects instead of the document's size; while it
    // has none, or their rectangle is null to within 1e-10, the document's size still applies.
    if (m_hasInfinitePageSize) {
        const qk::RectTemplate<double> objects = page->AllObjects().GetObjectsRect();
        if (!objects.IsNull(1e-10))
            r = objects;
    }
    const qk::RectTemplate<long> c = page->GetScale()->InternToCurRect(r);
    // The centre stays put while each side takes the larger extent. A page from 10 to 110 in a
    // parent 300 wide has its centre at 60 and a half width of 150, so it becomes -90 to 210.
    const long cx = (c.left + c.right) / 2, cy = (c.top + c.bottom) / 2;
    const long w = std::max(parent.right - parent.left, c.right - c.left) / 2;
    const long h = std::max(parent.bottom - parent.top, c.bottom - c.top) / 2;
    return {cy - h, cx - w, cy + h, cx + w};
}

compat::CGSize ZVDocumentLayer::PreferredPageSize() const
{
    Page* page = MainPage(m_document);
    if (!page || !page->GetScale())
        return {};
    // A scale of 0 counts as 1 to avoid dividing by zero. The size covers the whole grid of pages:
    // a width of 600 at scale 2 with 3 pages across gives 600 / 2 * 3 = 900.
    const double scale = page->GetScale()->scale != 0 ? page->GetScale()->scale : 1;
    return {m_document->GetSetting(kDocSetting_Width).AsDouble() / scale *
                m_document->GetSetting(kDocSetting_WidthPages).AsDouble(),
            m_document->GetSetting(kDocSetting_Height).AsDouble() / scale *
                m_document->GetSetting(kDocSetting_HeightPages).AsDouble()};
}

compat::CGPoint ZVDocumentLayer::PreferredVisibleCenter() const
{
    Page* page = MainPage(m_document);
    if (!page || !page->GetScale())
        return {};
    // The page chooses the spot in its own units; the result is converted to current coordinates,
    // as PageBounds is, so that the two can be compared.
    const qk::PointTemplate3D<double> centre = page->FindInterestingCenter();
    return {static_cast<double>(page->GetScale()->InternToCurXCoord(centre.x)),
            static_cast<double>(page->GetScale()->InternToCurYCoord(centre.y))};
}

bool ZVDocumentLayer::PointIsInPage(const CGPoint& point) const
{
    if (!m_pageLayer)
        return false;
    return m_pageLayer->ContainsPoint(ConvertPointToLayer(point, m_pageLayer.get()));
}

CGPoint ZVDocumentLayer::PointInPage(const CGPoint& point) const
{
    // Before the first layout the answer is the origin, not the point itself; PagePointInLayer,
    // the way back, returns its point unchanged in that case.
    return m_pageLayer ? ConvertPointToLayer(point, m_pageLayer.get()) : CGPoint{};
}

CGPoint ZVDocumentLayer::ConvertViewPointToPageLayerPoint(const CGPoint& point) const { return PointInPage(point); }

CGPoint ZVDocumentLayer::PagePointInLayer(const CGPoint& point) const
{
    return m_pageLayer ? m_pageLayer->ConvertPointToLayer(point, this) : point;
}

CGPoint ZVDocumentLayer::PointInSelection(const CGPoint& point) const
{
    Page* main = MainPage(m_document);
    if (!m_pageLayer || !main)
        return {};
    const CGPoint p = ConvertPointToLayer(point, m_pageLayer.get());
    // The lasso may lie on a page other than the main one. Its rectangle must be converted with
    // that page's scale, and the main page serves only if there is no such page or it has no
    // scale.
    Page* page = main->LassoedOnly().GetPageOfLasso();
    if (!page || !page->GetScale())
        page = main;
    const qk::RectTemplate<long> lasso = page->GetScale()->InternToCurRect(page->LassoedOnly().GetLassoRect());
    // The result counts from the lasso's bottom left corner with y running up. A page point of 50,
    // 80 with the lasso's left at 20 and its bottom at 100 gives 30, 20.
    return {p.x - lasso.left, lasso.bottom - p.y};
}

std::unique_ptr<DocScale> ZVDocumentLayer::MakeZeroOffsetAndScaledScale() const
{
    // Takes over only the page's scale factor, not its documentOrigin, because points reach this
    // scale after they have been converted to a sublayer. Without a page the scale stays as
    // constructed from kScreenScale.
    auto scale = std::make_unique<DocScale>(kScreenScale);
    if (Page* page = MainPage(m_document); page && page->GetScale())
        scale->scale = page->GetScale()->scale;
    return scale;
}

bool ZVDocumentLayer::SyncPageSize()
{
    if (!m_document)
        return false;
    const compat::CGSize wanted = PreferredPageSize();
    // Before the first layout the present size counts as 0 by 0, so a page with any size asks for
    // a layout.
    const compat::CGSize have = m_pageLayer ? m_pageLayer->Frame().size : compat::CGSize{};
    if (wanted.width == have.width && wanted.height == have.height)
        return false;
    // The delegate hears of the new size before the layout is requested, so it can adapt its own
    // frame first. True tells the caller that a layout was requested.
    if (m_delegate)
        m_delegate->UpdateContentSize(this);
    SetNeedsLayout();
    return true;
}

// ---- ports ----

void ZVDocumentLayer::SetupDocumentPort()
{
    // Gives the document its resting port: on the page layer, without a context, passing
    // invalidations on. Event handlers and drawing passes call this last, because their own ports
    // are bound to a drawing context or may swallow invalidations.
    Page* page = MainPage(m_document);
    if (!m_document || !m_pageLayer)
        return;
    auto* port = new CALayerViewPort(m_pageLayer, true, nullptr);
    port->SetPage(page);
    port->SetPluginInstance(m_pluginInstance);
    m_document->SetPort(port);
    if (page && page->GetScale()) {
        const qk::RectTemplate<long> bounds = PageBounds();
        // The document's page rectangle is kept equal to the area the layers show, which
        // PageBounds may have made larger than the paper.
        m_document->SetPageRectOnly(page->GetScale()->CurToInternRect(bounds));
    }
}

void ZVDocumentLayer::SetupTrackingPort()
{
    Page* page = MainPage(m_document);
    if (!page || !m_pageLayer)
        return;
    // The false makes this port swallow invalidations: while it is set, changes to objects do not
    // redraw the page layer, and highlights go to the highlight layer. Code that wants the page
    // redrawn must ask the layer itself.
    auto* port = new CATrackAndHighlightPort(m_pageLayer, nullptr, false, m_highlightLayer.get());
    const auto scale = MakeZeroOffsetAndScaledScale();
    port->SetScale(scale.get());
    port->SetPage(page);
    m_document->SetPort(port);
}

// ---- primitive lists and invalidation ----

void ZVDocumentLayer::UpdatePrimitiveLists()
{
    // Without a document nothing may keep replaying: grid, highlights and rulers are emptied,
    // whichever of those layers exist.
    if (!m_document) {
        for (ZVPrimitiveListLayer* layer :
             {m_gridLayer.get(), m_highlightLayer.get(), m_topRulerLayer.get(), m_leftRulerLayer.get()})
            if (layer)
                layer->ClearPrimitives();
        return;
    }
    // Until layout has made the grid layer and a port is set, there is nothing to record into.
    // LayoutSublayers calls this again once both are there, so an early call loses nothing.
    if (!m_document->GetPort() || !m_gridLayer)
        return;
    const qk::RectTemplate<long> bounds = PageBounds();
    const auto scale = MakeZeroOffsetAndScaledScale();
    // The recordings are made with a scale that has no page origin, and the layers replay them at
    // the same scale, so line widths and positions agree with the page.
    m_gridLayer->SetScale(scale->scale);
    if (m_highlightLayer)
        m_highlightLayer->SetScale(scale->scale);
    m_gridLayer->SetBackground(ToLayerColor(m_document->GetBackgroundColor()));
    if (m_showGrid) {
        std::vector<GraphicPrimitive> list;
        // Recorded first so that the fill colour is already in force when the cross-hair
        // primitives after it are replayed.
        list.emplace_back(m_document->GetBackgroundColor().ContrastGray(true), GraphicPrimitive::kSetFillColor);
        FillXHairPrimitives(*m_document, bounds, *scale, list, ZVColor(0.0, 0.0, 0.0, 1.0));
        m_gridLayer->SetPrimitives(&list, 0);
    } else {
        m_gridLayer->ClearPrimitives();
    }
    if (m_showRulers && m_document->ShowRulers() && m_topRulerLayer && m_leftRulerLayer) {
        // This port serves only to measure the ruler labels in their font. It is local and never
        // becomes the document's port.
        CALayerViewPort port(Self(), true, nullptr);
        port.SetThematicFont(kSmallSystemFont);
        port.SetFontSize(10);
        port.SetPage(MainPage(m_document));
        const auto measurer = port.MakeFontMeasurer();
        std::vector<GraphicPrimitive> top, left;
        FillTopRulerPrimitives(*m_document, GetTopRulerRect(*m_document), measurer, *scale, top);
        FillLeftRulerPrimitives(*m_document, GetLeftRulerRect(*m_document), measurer, *scale, left);
        m_topRulerLayer->SetPrimitives(&top, 0);
        m_leftRulerLayer->SetPrimitives(&left, 0);
    } else {
        // Rulers may be off while their layers still exist, since only the next layout removes
        // them; clearing the lists keeps old marks from showing until then.
        if (m_topRulerLayer)
            m_topRulerLayer->ClearPrimitives();
        if (m_leftRulerLayer)
            m_leftRulerLayer->ClearPrimitives();
    }
}

void ZVDocumentLayer::InvalidatePageRect(const CGRect& rect)
{
    if (m_pageLayer)
        m_pageLayer->SetNeedsDisplayInRect(rect);
}

void ZVDocumentLayer::InvalidateHighlightLayer()
{
    if (!m_document || !m_highlightLayer)
        return;
    // This drops every level, the overlay lists included. Clicks and drags call it before they
    // create a tracker, so highlights from hovering do not remain under the new feedback.
    m_highlightLayer->ClearPrimitives();
    m_highlightLayer->SetNeedsDisplay();
}

void ZVDocumentLayer::UpdateLassoedObjects(bool visible)
{
    Page* page = MainPage(m_document);
    if (!page)
        return;
    // Hides or shows the selected objects only temporarily; they stay selected and in the page.
    for (ZVObject* object : page->LassoedOnly().GetObjects())
        object->SetTemporarilyInvisible(!visible);
}

void ZVDocumentLayer::ShowTextCursorInRectangle(const CGRect& rect, const compat::CALayer::Color& color)
{
    if (!m_highlightLayer)
        return;
    // Made at the first use and then kept, so later calls only move, colour and show it. As a
    // child of the highlight layer it takes its rectangle in that layer's coordinates, which equal
    // those of the page layer.
    if (!m_textCursorLayer) {
        m_textCursorLayer = std::make_shared<compat::CALayer>();
        m_textCursorLayer->SetName("Text Cursor Layer");
        m_textCursorLayer->SetZPosition(4);
        m_textCursorLayer->SetOpaque(true);
        m_textCursorLayer->SetOpacity(0.75f);
        m_highlightLayer->AddSublayer(m_textCursorLayer);
    }
    m_textCursorLayer->SetFrame(rect);
    m_textCursorLayer->SetBackground(color);
    m_textCursorLayer->SetHidden(false);
}

void ZVDocumentLayer::HideTextCursor()
{
    if (m_textCursorLayer)
        m_textCursorLayer->SetHidden(true);
}

// ---- layout ----

void ZVDocumentLayer::CreateSublayers()
{
    // These layers are made together and only once, so a present page layer means that the others
    // exist too. From back to front the depths are background -2, grid -1, page 0, track 1,
    // highlight 2 and rulers 3.
    if (!m_pageLayer) {
        auto background = std::make_shared<compat::CALayer>();
        background->SetZPosition(-2);
        background->SetOpaque(true);
        background->SetBackground(kWhite);
        // Large enough to lie behind the page while it is centred or scrolled; layout does not
        // resize it.
        background->SetFrame(compat::CGRectMake(-5000, -5000, 10000, 10000));
        AddSublayer(background);

        m_gridLayer = std::make_shared<ZVPrimitiveListLayer>();
        m_gridLayer->SetName("Grid Layer");
        m_gridLayer->SetZPosition(-1);
        m_gridLayer->SetBackground(kWhite);
        m_gridLayer->SetShadowOpacity(0.8f);
        m_gridLayer->SetShadowOffset({3, 3});
        AddSublayer(m_gridLayer);

        m_pageLayer = std::make_shared<compat::CALayer>();
        m_pageLayer->SetName("Page Layer");
        // Page and track layer are plain layers that draw through DrawLayerInContext, so a drag
        // can redraw its feedback without the page. The grid and highlight layers replay their own
        // lists and need no delegate.
        m_pageLayer->SetDelegate(this);
        AddSublayer(m_pageLayer);

        m_trackLayer = std::make_shared<compat::CALayer>();
        m_trackLayer->SetName("Track Layer");
        m_trackLayer->SetZPosition(1);
        m_trackLayer->SetDelegate(this);
        AddSublayer(m_trackLayer);

        m_highlightLayer = std::make_shared<ZVPrimitiveListLayer>();
        m_highlightLayer->SetName("Highlight Layer");
        m_highlightLayer->SetZPosition(2);
        m_highlightLayer->SetOpacity(0.75f);
        m_highlightLayer->SetUseHighlightColors(true);
        AddSublayer(m_highlightLayer);
    }
    // Both the view's switch and the document's setting must be on; when either goes off, the next
    // layout removes the ruler layers.
    if (m_showRulers && m_document && m_document->ShowRulers()) {
        if (!m_topRulerLayer) {
            m_topRulerLayer = std::make_shared<ZVPrimitiveListLayer>();
            m_topRulerLayer->SetName("Top Ruler");
            m_topRulerLayer->SetZPosition(3);
            m_topRulerLayer->SetOpaque(true);
            AddSublayer(m_topRulerLayer);
        }
        if (!m_leftRulerLayer) {
            m_leftRulerLayer = std::make_shared<ZVPrimitiveListLayer>();
            m_leftRulerLayer->SetName("Left Ruler");
            m_leftRulerLayer->SetZPosition(3);
            m_leftRulerLayer->SetOpaque(true);
            AddSublayer(m_leftRulerLayer);
        }
    } else if (m_topRulerLayer || m_leftRulerLayer) {
        // The layers leave the tree before the pointers are cleared. The null pointers then steer
        // LayoutSublayers and UpdatePrimitiveLists into their branches without rulers.
        if (m_topRulerLayer)
            m_topRulerLayer->RemoveFromSuperlayer();
        if (m_leftRulerLayer)
            m_leftRulerLayer->RemoveFromSuperlayer();
        m_topRulerLayer.reset();
        m_leftRulerLayer.reset();
    }
}

void ZVDocumentLayer::LayoutSublayers()
{
    Page* page = MainPage(m_document);
    // Without a page, or with m_liveRedraw off, the layers keep their old frames, and no sublayers
    // are made if there are none yet.
    if (!m_liveRedraw || !page)
        return;
    {
        // In the first layout there is no page layer yet, so the document gets a port on this
        // layer for the time being. SetupDocumentPort below puts one on the page layer in its
        // place.
        auto* port = new CALayerViewPort(Self(), true, nullptr);
        port->SetPage(page);
        m_document->SetPort(port);
    }
    CreateSublayers();
    const CGRect f = Frame();
    qk::RectTemplate<long> b = PageBounds();
    if (m_topRulerLayer && m_leftRulerLayer) {
        const qk::RectTemplate<long> t = GetTopRulerRect(*m_document);
        const qk::RectTemplate<long> l = GetLeftRulerRect(*m_document);
        const long tHeight = t.bottom - t.top, lWidth = l.right - l.left;
        // Each ruler is one unit larger than its strip, so its edge line overlaps the page area.
        // With a ruler height of 15 and width of 20 in a 400 by 300 frame, the top ruler is 380 by
        // 16 at 20, 0 and the left one 21 by 285 at 0, 15.
        m_topRulerLayer->SetFrame(compat::CGRectMake(lWidth, 0, f.size.width - lWidth, tHeight + 1));
        m_leftRulerLayer->SetFrame(compat::CGRectMake(0, tHeight, lWidth + 1, f.size.height - tHeight));
        b.left += lWidth + 1;
        const long spareX = static_cast<long>(f.size.width) - lWidth - 1 - (b.right - b.left);
        if (spareX > 0)
            b.left += spareX / 2;
        b.top += tHeight + 1;
        const long spareY = static_cast<long>(f.size.height) - tHeight - 1 - (b.bottom - b.top);
        if (spareY > 0)
            b.top += spareY / 2;
    } else if (!m_excludeDocumentMargins) {
        const long spareX = static_cast<long>(f.size.width) - (b.right - b.left);
        if (spareX > 0)
            b.left += spareX / 2;
        const long spareY = static_cast<long>(f.size.height) - (b.bottom - b.top);
        if (spareY > 0)
            b.top += spareY / 2;
    }
    if (m_hasInfinitePageSize) {
        const qk::RectTemplate<long> p = m_delegate ? m_delegate->ParentRect() : qk::RectTemplate<long>{};
        // An infinite page that already fills the parent gets half the parent's size added on each
        // side, leaving room to scroll past the objects. With a parent 400 wide, a page 600 wide
        // grows to 1000. Without a delegate the parent is empty and nothing is added.
        if (p.right - p.left <= b.right - b.left) {
            b.left -= (p.right - p.left) / 2;
            b.right += (p.right - p.left) / 2;
        }
        if (p.bottom - p.top <= b.bottom - b.top) {
            b.top -= (p.bottom - p.top) / 2;
            b.bottom += (p.bottom - p.top) / 2;
        }
    }
    const CGRect pageFrame = ToCGRect(b);
    // CreateSublayers has run, so none of the four is null here, even in the first layout.
    for (compat::CALayer* layer : {static_cast<compat::CALayer*>(m_gridLayer.get()), m_pageLayer.get(),
                                   m_trackLayer.get(), static_cast<compat::CALayer*>(m_highlightLayer.get())}) {
        // The plug-in moves the highlight layer itself; a layer without a size still gets one.
        if (!m_pluginInstance || layer->Frame().size.width <= 0 || layer->Frame().size.height <= 0)
            layer->SetFrame(pageFrame);
        // Their coordinates equal the document layer's.
        layer->SetBoundsOrigin(pageFrame.origin);
    }
    m_highlightLayer->SetUseFlippedDrawing(true);
    {
        auto* port = new CATrackAndHighlightPort(m_pageLayer, nullptr, false, m_highlightLayer.get());
        const auto scale = MakeZeroOffsetAndScaledScale();
        port->SetScale(scale.get());
        m_document->SetPort(port);
    }
    m_pageLayer->SetNeedsDisplay();
    // Must come before UpdatePrimitiveLists, which gives up when the document has no port and
    // records the grid for the page area in force.
    SetupDocumentPort();
    UpdatePrimitiveLists();
    if (m_delegate)
        m_delegate->UpdateRulerOffset(nullptr);
}

// ---- drawing ----

void ZVDocumentLayer::DrawLayerInContext(compat::CALayer& layer, compat::CGContextRef context)
{
    // Draws the page or the track layer, whichever asks. The context is cleared first because both
    // are transparent and may hold the previous pass.
    compat::CGContextClearRect(context, layer.Bounds());
    compat::CGContextSaveGState(context);
    Page* page = MainPage(m_document);
    if (page) {
        // The grid layer shows the cross-hair; the page never draws it itself.
        const bool xHair = m_document->ShowXHair();
        // Remembered because drawing can move the cross-hair; if it did, the grid layer's
        // recording is out of date and is made again below.
        const qk::PointTemplate3D<double> xHairPoint = m_document->GetXHairPoint();
        m_document->SetShowXHair(false);
        struct Restore {
            Document* document;
            bool on;
            ~Restore() { document->SetShowXHair(on); }
        } restore{m_document, xHair};
        // Without a tracker the track layer stays empty, so its feedback vanishes with the first
        // redraw after the drag ends.
        if (&layer == m_trackLayer.get()) {
            if (m_dragHandlerWrapper)
                DrawTrackPass(context);
        } else if (&layer == m_pageLayer.get()) {
            DrawPagePass(context);
        }
        // The passes may leave the document with a port that swallows invalidations or draws into
        // this context, which is of no use once the pass is over.
        SetupDocumentPort();
        if (m_document->GetXHairPoint() != xHairPoint)
            UpdatePrimitiveLists();
    }
    compat::CGContextRestoreGState(context);
    // The tracker can go away while its own pass runs; what it had drawn by then is wiped, or its
    // last feedback would stay on the screen.
    if (&layer == m_trackLayer.get() && !m_dragHandlerWrapper)
        compat::CGContextClearRect(context, layer.Bounds());
}

void ZVDocumentLayer::DrawTrackPass(compat::CGContextRef context)
{
    Page* page = MainPage(m_document);
    // The copy keeps the tracker alive to the end of the pass, even if a call below drops the
    // wrapper.
    const std::shared_ptr<TrackingHandlerBase> handler = m_dragHandlerWrapper->handler;
    // Two ports are at work here: the document gets one without a context, so its own changes draw
    // nothing, while the tracker draws through the one below, which has the track layer's context.
    SetupTrackingPort();
    auto* port = new CATrackAndHighlightPort(m_trackLayer, context, false, m_highlightLayer.get());
    port->SetPage(page);
    const auto scale = MakeZeroOffsetAndScaledScale();
    port->SetScale(scale.get());
    CwPortBase* given = port;
    handler->SetPort(given);
    handler->BeginMouseLoop();
    // Preparation needs a port to draw with, so it waits for the first track pass, and the flag
    // keeps later passes from repeating it.
    if (!m_dragHandlerWrapper->prepared) {
        handler->PrepareTracking();
        m_dragHandlerWrapper->prepared = true;
    }
    // Here the newest point and modifiers reach the tracker. Several mouse events between two
    // passes lead to a single move to the last point.
    UpdateTracker();
    // The wrapper is tested again because the update may have dropped it. The check of
    // m_finishTimer keeps further passes from scheduling a second end before the first has run.
    if (m_dragHandlerWrapper && m_dragHandlerWrapper->completed && !m_finishTimer) {
        handler->SetCursorVisibility(true);
        // The end of the track runs after the drawing pass that showed its last step.
        m_finishTimer = compat::InstallEventLoopTimer(0, 0, [this](compat::EventLoopTimerRef timer) {
            // Forgotten before the track is finished, so a pass caused by that work sees no
            // pending timer and the destructor does not remove it a second time.
            if (m_finishTimer == timer)
                m_finishTimer = nullptr;
            compat::RemoveEventLoopTimer(timer);
            FinishTracking();
        });
    }
    // The loop is closed while the tracker still has its port; then the port is taken away,
    // because it is deleted below and the tracker may live on to the next pass.
    handler->EndMouseLoop();
    CwPortBase* none = nullptr;
    handler->SetPort(none);
    // The collected lists replace level 1 in one go. Each list given during the pass had replaced
    // the one before it, so without this only the last would be seen.
    port->RenderPrimitives(port->CollectedPrimitives(), false);
    delete port;
}

void ZVDocumentLayer::DrawPagePass(compat::CGContextRef context)
{
    Page* page = MainPage(m_document);
    // Three cases: without a drag the page is drawn in full; during a drag only what does not move
    // is drawn, the track layer showing the rest; once the drag is completed the tracker is
    // dropped and the full page comes back.
    bool fullDraw = !m_dragHandlerWrapper;
    if (m_dragHandlerWrapper) {
        auto* port = new CATrackAndHighlightPort(m_pageLayer, context, false, m_highlightLayer.get());
        const auto scale = MakeZeroOffsetAndScaledScale();
        port->SetScale(scale.get());
        port->SetPage(page);
        m_document->SetPort(port);
        if (!m_dragHandlerWrapper->completed) {
            auto* tracking = dynamic_cast<TrackingHandler*>(m_dragHandlerWrapper->handler.get());
            if (tracking) {
                // Leaving out the moving objects keeps them from appearing twice, at their old
                // place on the page and under the pointer in the track layer.
                const auto& list = tracking->GetNonMovingObjects();
                ZvSetSelection still(page, ZVObjectSet<ZVObject*>(list.begin(), list.end()), false);
                const qk::RectTemplate<double> clip = page->GetPageInternRectInOwnCoords();
                page->DrawManyObjects(port, nullptr, still, &clip, nullptr);
            }
            // Set when the drag starts. The first page pass answers by redrawing the track layer,
            // so the moving objects appear there as they leave the page.
            if (m_dragHandlerWrapper->redrawPage) {
                m_dragHandlerWrapper->redrawPage = false;
                m_trackLayer->SetNeedsDisplay();
            }
        } else {
            // Drops the wrapper, so m_dragHandlerWrapper is null from here on. Waiting until this
            // pass keeps the track layer's picture up until the page can show the final result.
            InvalidateTracker();
            // This port has the highlight layer, so it brings the lasso's highlight up to date
            // there; the full draw below then draws the lasso once more through the page's own
            // port.
            DrawLasso(page, *port);
            m_highlightLayer->SetNeedsDisplay();
            fullDraw = true;
        }
    }
    if (!fullDraw)
        return;
    // Objects may reach beyond the paper; what lies outside the layer's bounds is cut off.
    compat::CGContextClipToRect(context, m_pageLayer->Bounds());
    auto port = std::make_shared<CALayerViewPort>(m_pageLayer, true, context);
    port->SetPage(page);
    port->SetDefaultBGColor(m_document->GetBackgroundColor());
    port->SetDefaultFGColor(m_document->GetForegroundColor());
    const qk::RectTemplate<double> clip = page->GetPageInternRectInOwnCoords();
    page->DrawAllObjects(port.get(), nullptr, &clip, nullptr);
    DrawLasso(page, *port);
}

// ---- events ----

bool ZVDocumentLayer::DocumentIsBusy() const { return m_isBusy; }

void ZVDocumentLayer::HandleMouseMovedToPoint(const CGPoint& point, std::uint32_t flags)
{
    // While a click or the end of a drag is being handled the document may be half changed, so
    // hovering is ignored until that is over.
    if (DocumentIsBusy() || !MainPage(m_document) || !m_highlightLayer)
        return;
    const CGPoint p = ConvertPointToLayer(point, m_highlightLayer.get());
    const bool shift = flags & kLayerShiftKey;
    DocWindow_AdjustCursor(*m_document, {static_cast<short>(std::trunc(p.x)), static_cast<short>(std::trunc(p.y)), 0},
                           shift, flags & kLayerOptionKey, flags & kLayerCommandKey, shift);
    m_highlightLayer->SetNeedsDisplay();
}

void ZVDocumentLayer::HandleModifiersChange(std::uint32_t flags)
{
    // Modifiers matter only to a running drag. The change is just noted here and reaches the
    // tracker in UpdateTracker during the next track pass; equal flags cause no redraw.
    if (!MainPage(m_document) || !m_dragHandlerWrapper)
        return;
    if (flags != m_dragHandlerWrapper->modifiers) {
        m_dragHandlerWrapper->modifiers = flags;
        m_dragHandlerWrapper->modifiersChanged = true;
        if (m_trackLayer)
            m_trackLayer->SetNeedsDisplay();
    }
}

bool ZVDocumentLayer::HandleMouseDraggedToPoint(const CGPoint& point, const CGPoint& start, std::uint32_t flags)
{
    Page* page = MainPage(m_document);
    // True is returned only when the system's drag and drop should take over; false covers both a
    // drag tracked here and an event that was ignored.
    if (DocumentIsBusy() || !page || !m_pageLayer)
        return false;
    const DocScale& scale = *page->GetScale();
    const CGPoint moved{point.x + scale.documentOrigin.x / kScreenScale,
                        point.y + scale.documentOrigin.y / kScreenScale};
    bool result = false;
    if (!m_dragHandlerWrapper) {
        // The tracker starts from the point where the button went down, not from the present one,
        // so it picks up what was pressed even if the pointer has already left it.
        const CGPoint from = ConvertPointToLayer(start, m_pageLayer.get());
        SetupDocumentPort();
        InvalidateHighlightLayer();
        const bool shift = flags & kLayerShiftKey;
        TrackerHandle tracker =
            TrackWindow(*m_document, {static_cast<long>(std::trunc(from.x)), static_cast<long>(std::trunc(from.y)), 0},
                        1, shift, flags & kLayerOptionKey, flags & kLayerCommandKey, true);
        if (!tracker)
            return false;
        // No wrapper is stored in this case: the caller starts the system drag, and this tracker
        // ends with the function.
        if (auto* drag = dynamic_cast<DragTrackingHandler*>(tracker.get());
            drag && drag->ShouldHandOffToOSDragAndDrop()) {
            SetupDocumentPort();
            return true;
        }
        m_dragHandlerWrapper = std::make_unique<TrackingHandlerWrapper>(tracker);
        // The page is redrawn once without the moving objects; that pass then starts the track
        // layer.
        m_dragHandlerWrapper->redrawPage = true;
        m_dragHandlerWrapper->modifiers = flags;
        m_pageLayer->SetNeedsDisplay();
    }
    // Only the newest point is kept. It overwrites one that no track pass has read yet, so a slow
    // redraw skips steps instead of lagging behind.
    m_dragHandlerWrapper->point = moved;
    m_dragHandlerWrapper->pointChanged = true;
    HandleModifiersChange(flags);
    m_trackLayer->SetNeedsDisplay();
    return result;
}

void ZVDocumentLayer::UpdateTracker()
{
    if (!m_dragHandlerWrapper)
        return;
    TrackingHandlerWrapper& wrapper = *m_dragHandlerWrapper;
    // A second owner, so the tracker outlives its own callbacks.
    const std::shared_ptr<TrackingHandlerBase> handler = wrapper.handler;
    // Modifiers go first, so the move that follows is worked out under the keys now held, for
    // example with shift already in force.
    if (wrapper.modifiersChanged) {
        wrapper.modifiersChanged = false;
        const bool shift = wrapper.modifiers & kLayerShiftKey;
        handler->KeyModifiersChanged(wrapper.modifiers & kLayerCommandKey, wrapper.modifiers & kLayerOptionKey, shift,
                                     shift);
    }
    if (wrapper.pointChanged && m_trackLayer) {
        const CGPoint p = ConvertPointToLayer(wrapper.point, m_trackLayer.get());
        const auto scale = MakeZeroOffsetAndScaledScale();
        // The point is cut to whole pixels toward zero before it is turned into document units:
        // 12.9 counts as 12 and -3.7 as -3.
        handler->SetNewPoint(TrackingHandlerBase::Point{scale->CurToInternXCoord(static_cast<long>(std::trunc(p.x))),
                                                        scale->CurToInternYCoord(static_cast<long>(std::trunc(p.y))),
                                                        0});
        wrapper.pointChanged = false;
        handler->OnMouseMove();
    }
}

void ZVDocumentLayer::HandleMouseDragCompletedToPoint(const CGPoint& point, const CGPoint&, std::uint32_t flags)
{
    if (DocumentIsBusy() || !MainPage(m_document) || !m_dragHandlerWrapper)
        return;
    m_dragHandlerWrapper->handler->FinishTracking();
    // Finishing may have dropped the wrapper, so it must be tested again before it is used.
    if (!m_dragHandlerWrapper)
        return;
    if (m_pluginInstance && std::fabs(point.x - m_dragHandlerWrapper->point.x) < 10 &&
        std::fabs(point.y - m_dragHandlerWrapper->point.y) < 10) {
        m_dragHandlerWrapper->point = point;
    }
    if (flags != m_dragHandlerWrapper->modifiers)
        HandleModifiersChange(flags);
    // The drag does not end here: the next track pass sees this mark and sets the timer that calls
    // FinishTracking, whose redraw of the page then drops the tracker.
    m_dragHandlerWrapper->completed = true;
    if (m_pluginInstance)
        UpdateLassoedObjects(true);
    m_trackLayer->SetNeedsDisplay();
}

void ZVDocumentLayer::HandleMouseClickAtPoint(const CGPoint& point, std::uint32_t flags, int count)
{
    // A press ends whatever drag is still held. Only a multiple click acts at once; a single one
    // waits for HandleMouseUpAtPoint, since it may still turn into a drag or a double click.
    InvalidateTracker();
    if (count > 1)
        MouseClickedAtPoint(point, count, flags);
}

void ZVDocumentLayer::HandleMouseUpAtPoint(const CGPoint& point, std::uint32_t flags)
{
    MouseClickedAtPoint(point, 1, flags);
}

void ZVDocumentLayer::MouseClickedAtPoint(const CGPoint& point, int count, std::uint32_t flags)
{
    if (DocumentIsBusy())
        return;
    InvalidateTracker();
    if (!MainPage(m_document) || !m_pageLayer)
        return;
    const CGPoint p = ConvertPointToLayer(point, m_pageLayer.get());
    SetupDocumentPort();
    InvalidateHighlightLayer();
    // Blocks hovering, drags and further clicks that could arrive while the click is handled, for
    // example when a dialog runs its own event loop. The guard below clears the mark even if an
    // exception leaves this method.
    m_isBusy = true;
    struct Clear {
        bool& busy;
        ~Clear() { busy = false; }
    } clear{m_isBusy};
    const bool shift = flags & kLayerShiftKey;
    // Any count above 1 is passed as 2, so a triple click acts like a double click. The tracker is
    // finished at once, since a click has no moves to follow.
    if (TrackerHandle tracker =
            TrackWindow(*m_document, {static_cast<long>(std::trunc(p.x)), static_cast<long>(std::trunc(p.y)), 0},
                        count > 1 ? 2 : 1, shift, flags & kLayerOptionKey, flags & kLayerCommandKey, false))
        tracker->FinishTracking();
    // Cleared ahead of the guard because HandleMouseMovedToPoint does nothing while busy, and the
    // cursor must be brought up to date with what the click has changed.
    m_isBusy = false;
    HandleMouseMovedToPoint(point, flags);
}

void ZVDocumentLayer::FinishTracking()
{
    // Called by the timer, possibly after a new press has already dropped the tracker; then
    // nothing is left to finish.
    if (!m_dragHandlerWrapper)
        return;
    m_isBusy = true;
    const std::shared_ptr<TrackingHandlerBase> handler = m_dragHandlerWrapper->handler;
    handler->SetError(handler->FinishTracking());
    // The page pass that follows finds the drag completed and drops the wrapper, so the wrapper
    // must not be reset here.
    if (m_pageLayer)
        m_pageLayer->SetNeedsDisplay();
    m_isBusy = false;
}

void ZVDocumentLayer::InvalidateTracker()
{
    if (!m_dragHandlerWrapper)
        return;
    // The tracker is let go without being finished, so a drag dropped before its release is
    // abandoned. The redraw then empties the track layer.
    m_dragHandlerWrapper.reset();
    if (m_trackLayer)
        m_trackLayer->SetNeedsDisplay();
}

bool ZVDocumentLayer::HandleTextInput(const std::u16string& characters, const std::u16string&, std::uint16_t keyCode,
                                      std::uint32_t flags, bool)
{
    Page* page = MainPage(m_document);
    // False passes the key on to the base view.
    if (!page || !m_pageLayer)
        return false;
    // Typing can move the caret, so the old one is hidden and left to the editor to show again.
    HideTextCursor();
    {
        // The editor's invalidations redraw the page layer.
        auto* port = new CATrackAndHighlightPort(m_pageLayer, nullptr, true, m_highlightLayer.get());
        const auto scale = MakeZeroOffsetAndScaledScale();
        port->SetScale(scale.get());
        port->SetPage(page);
        m_document->SetPort(port);
    }
    // Only the first character is looked at: 0xF743 runs undo and 0xF744 redo. Either counts as
    // handled, whatever the command finds to do.
    if (!characters.empty() && (characters[0] == 0xF743 || characters[0] == 0xF744)) {
        HandleCommand(characters[0] == 0xF743 ? kLayerUndoCommand : kLayerRedoCommand, m_document);
        SetupDocumentPort();
        return true;
    }
    std::u16string typed = characters;
    // The delete character 0x7F is turned into a backspace, 0x08, wherever it stands in the text,
    // since that is what the key handler is given for erasing.
    std::replace(typed.begin(), typed.end(), u'\x7F', u'\b');
    // The key handler returns 0 for a key it has dealt with; any other result makes this method
    // return false.
    const bool handled = HandleKeyBoardEvent(m_document, typed, keyCode, LayerFlagsToClassicModifiers(flags)) == 0;
    SetupDocumentPort();
    return handled;
}

// ---- drop target ----

std::uint32_t ZVDocumentLayer::DragOperationToModifierKeys(std::uint32_t operation, std::uint32_t modifierFlags) const
{
    // The tracker knows nothing of drag operations, so a copy is passed on as a held command key.
    // The key is only added: a command key that is really down stays set when the operation is not
    // a copy.
    return (operation & kDragOperationCopy) ? (modifierFlags | kLayerCommandKey) : modifierFlags;
}

std::uint32_t ZVDocumentLayer::SyncCopyMoveDragForSender(const DragInfo& info, bool local) const
{
    // A drag inside the view moves unless option is held.
    std::uint32_t mask = info.sourceOperationMask;
    // A source that offers copy and move is thus left with move alone while option is up, and
    // keeps both when it is down. Drags from elsewhere keep their mask.
    if (local && !(info.modifierFlags & kLayerOptionKey))
        mask &= ~kDragOperationCopy;
    return mask;
}

std::uint32_t ZVDocumentLayer::DraggingEntered(const DragInfo& info, const CGPoint&, bool local)
{
    const std::uint32_t operation = SyncCopyMoveDragForSender(info, local);
    // The border marks the page as the target of the drop; PerformDragOperation takes it off again
    // first thing.
    SetDragHilited(true);
    return operation;
}

std::uint32_t ZVDocumentLayer::DraggingUpdated(const DragInfo& info, const CGPoint&, bool local)
{
    const std::uint32_t operation = SyncCopyMoveDragForSender(info, local);
    // With option held in a local drag the copy bit survives, so the tracker sees command as well
    // and can switch between moving and copying under way. Without a tracker the call has no
    // effect.
    HandleModifiersChange(DragOperationToModifierKeys(operation, info.modifierFlags));
    return operation;
}

std::uint32_t ZVDocumentLayer::DraggingSourceOperationMaskForLocal(bool local) const
{
    // A document that may not be written offers no operation, so nothing can be dragged out of it,
    // not even as a copy.
    if (m_document && !m_document->Writable())
        return 0;
    return local ? (kDragOperationCopy | kDragOperationMove) : kDragOperationCopy;
}

void ZVDocumentLayer::SetDragHilited(bool on)
{
    if (!m_pageLayer)
        return;
    // The keyboard focus ring's blue.
    m_pageLayer->SetBorderColor(on ? compat::CALayer::Color{0.23, 0.51, 0.84, 1} : kClear);
    m_pageLayer->SetBorderWidth(on ? 4 : 0);
}

bool ZVDocumentLayer::PerformFileDragFromPasteboard(const DragInfo& info, const qk::PointTemplate3D<double>& drop)
{
    bool dropped = false;
    for (const std::string& path : info.filenames) {
        std::error_code error;
        // The error argument keeps a failing file check from throwing. Missing paths and folders
        // are passed over, and the remaining files are still tried.
        if (!std::filesystem::exists(path, error) || std::filesystem::is_directory(path, error))
            continue;
        CwFile file(std::make_shared<MacFileReference>(std::filesystem::path(path).u16string()));
        // The first file the importer refuses ends the drop, while those before it stay. With
        // files a, b and c and a failure at b, only a is added, c is never tried and the result is
        // true.
        if (DropFileOnDocument(file, *m_document, drop) != 0)
            break;
        dropped = true;
    }
    return dropped;
}

bool ZVDocumentLayer::PerformDragFromZelvaneFromPasteboard(const DragInfo& info, Page& page,
                                                           const qk::PointTemplate3D<double>&)
{
    // The objects are centred on the drop point afterwards, so they are read at the origin.
    for (const PasteboardEntry& entry : info.types) {
        // The data is read only if the type matches, and 0 means success. An entry that cannot be
        // read does not end the search, so a later one of the same type still gets its chance.
        if (entry.type == NativeDrawingPboardType() &&
            PasteZVX(&page, entry.data, static_cast<PastePreference>(kDropPastePreference), nullptr, {0, 0, 0}) == 0)
            return true;
    }
    return false;
}

bool ZVDocumentLayer::PerformNonNativeDragFromPasteboard(const DragInfo& info, Page& page,
                                                         const qk::PointTemplate3D<double>& drop)
{
    // A PDF this program wrote carries its drawing: that is pasted instead of the picture.
    for (const PasteboardEntry& entry : info.types) {
        if (entry.type != NSPDFPboardType || entry.data.empty())
            continue;
        CwPict picture;
        const compat::CFRef<compat::CFDataRef> data(compat::CFDataCreate(entry.data));
        picture.SetPDF(data.get());
        // The first PDF that carries a drawing settles the drop; otherwise the loop below goes
        // through the entries again and takes them as plain pictures, text or images.
        if (ZvServices::FileTypes()->PastePictureStructureData(page, picture, kDropPastePreference))
            return true;
    }
    for (const PasteboardEntry& entry : info.types) {
        if (entry.type == NSPasteboardTypePDF) {
            if (entry.data.empty())
                continue;
            auto picture = std::make_unique<CwPict>();
            const compat::CFRef<compat::CFDataRef> data(compat::CFDataCreate(entry.data));
            picture->SetPDF(data.get());
            page.PastePicture(std::move(picture), 1, 0);
        } else if (entry.type == NSPasteboardTypeRTF) {
            if (entry.data.empty())
                continue;
            // The caption shows the text the RTF holds, never its control words; RTF that holds
            // no text adds nothing.
            compat::Handle handle = compat::NewHandle(entry.data.size());
            if (handle == nullptr)
                continue;
            std::memcpy(*handle, entry.data.data(), entry.data.size());
            std::string text;
            std::vector<ScrapTextStyle> styles;
            RTFHandleToTextAndStyle(handle, text, styles);
            // Text and styles have been read out by now, so the handle is released before the
            // paste and on both outcomes of the test below.
            compat::DisposeHandle(handle);
            // The original RTF bytes go along with the plain text, so the formatting is still
            // available to the paste.
            if (!text.empty())
                ZvServices::View()->PasteText(page, text, nullptr, &entry.data, drop);
        } else if (entry.type == NSPasteboardTypeTIFF) {
            // The frame makes the importer check the bytes.
            auto picture = std::make_unique<CwPict>();
            qk::RectTemplate<long> frame{};
            if (entry.data.empty() || picture->SetTIFFData(entry.data, &frame) != 0)
                continue;
            page.PastePicture(std::move(picture), 1, 0);
        }
    }
    return false;
}
bool ZVDocumentLayer::PerformDragOperation(const DragInfo& info, const CGPoint& point, bool local, const CGPoint& start)
{
    SetDragHilited(false);
    bool result = false;
    Page* page = MainPage(m_document);
    if (local) {
        // A drop inside this view is just the end of the drag already being tracked, so no data is
        // read from the pasteboard.
        if (m_dragHandlerWrapper) {
            const std::uint32_t flags = DragOperationToModifierKeys(info.sourceOperationMask, info.modifierFlags);
            HandleMouseDraggedToPoint(point, start, flags);
            // Hands over the drop point at once instead of at the next track pass, because the
            // completion below already finishes the tracker, which must know the last point by
            // then.
            UpdateTracker();
            HandleMouseDragCompletedToPoint(point, start, flags);
            result = true;
        }
    } else if (page && m_pageLayer) {
        m_document->SetUndoLabel(kDropUndoLabel);
        // Editing and the old selection end before anything is pasted, so the drop does not go
        // into an open text and only the new objects are selected afterwards.
        page->EndEditing();
        m_document->NothingLassoed();
        // Raised while the drop runs and lowered again on both ways out, by exception or normally;
        // the two must stay balanced.
        ++gInHighLevelEvent;
        // Pasting draws highlights and feedback, never the page itself.
        SetupTrackingPort();
        const CGPoint p = ConvertPointToLayer(point, m_pageLayer.get());
        const auto scale = MakeZeroOffsetAndScaledScale();
        const long px = static_cast<long>(std::trunc(p.x)), py = static_cast<long>(std::trunc(p.y));
        const qk::PointTemplate3D<double> drop{scale->CurToInternXCoord(px), scale->CurToInternYCoord(py), 0};
        // The paste code reads this point from a global, in whole pixels, so it must be set before
        // any data is read and cleared again afterwards.
        Drag_SetDropPoint(compat::Point{static_cast<std::int16_t>(px), static_cast<std::int16_t>(py)});
        // Emptied first so that afterwards it holds only what this drop has added; the centring
        // and the selection below rely on that.
        m_document->NewObjects().clear();
        try {
            // File names win: if the drag offers them, its other types are not read, even when no
            // file can be imported. Otherwise the native drawing comes first and the rest only if
            // that fails.
            if (info.HasType(NSFilenamesPboardType)) {
                result = PerformFileDragFromPasteboard(info, drop);
            } else {
                result = PerformDragFromZelvaneFromPasteboard(info, *page, drop);
                if (!result)
                    result = PerformNonNativeDragFromPasteboard(info, *page, drop);
            }
        } catch (...) {
            --gInHighLevelEvent;
            Drag_SetDropPoint(std::nullopt);
            throw;
        }
        --gInHighLevelEvent;
        ZVObjectSet<ZVObject*>& added = m_document->NewObjects();
        // What was added decides here, not result, since some pastes add objects without reporting
        // success.
        if (!added.empty()) {
            m_document->EndRecordUndo();
            page->AllObjects().ValidateAllObjects();
            // The new objects are centred on the drop point.
            const qk::RectTemplate<double> r = added.GetRect();
            qk::MatrixTemplate2D<double> move;
            // Moves the centre of the added objects' common rectangle to the drop point: a
            // rectangle from 20 to 60 has its centre at 40, so a drop at 100 shifts it by 60.
            // Several files dropped together move as one group.
            move.e = drop.x - (r.left + r.right) / 2;
            move.f = drop.y - (r.top + r.bottom) / 2;
            MoveStructure(move, added, false);
            m_document->LassoNewObjects();
        } else {
            // Nothing came of the drop, so the undo state saved for it is discarded and the user
            // gets no empty undo step.
            m_document->CancelSavedUndo();
        }
        // A later paste is not placed at the drop point.
        Drag_SetDropPoint(std::nullopt);
        InvalidateTracker();
        // Needed explicitly, because the tracking port set above swallowed the invalidations the
        // pastes made.
        m_pageLayer->SetNeedsDisplay();
    }
    // Reached for local drops and without a page as well, so the document has its resting port
    // again after each of these paths.
    SetupDocumentPort();
    return result;
}
