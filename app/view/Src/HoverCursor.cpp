/*
 * Chooses the mouse cursor and keeps the highlight of the object under the mouse up to date.
 * DocWindow_AdjustCursor turns the pixel into a page and a point, then tries its cases in order of
 * priority until one is decided; the remaining cases look for an object h and let it adjust the
 * cursor. The cursor is set first, and h is then passed to UpdateObjectHit, which leaves the old
 * object before entering the new one. The hovered object and its part are recorded in the document
 * between calls, so they must change together.
 */
#include "HoverCursor.h"
#include "TrackingStatistics.h"

#include "Cursors.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "DragTrackers.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "SequenceHandler.h"
#include "Ter.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVCrossReference.h"
#include "ZVGroupLikeThing.h"
#include "ZVObject.h"
#include "ZVObjectTag.h"
#include "ZVSpline.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvTemplateService.h"
#include "ZvToolService.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr std::int32_t kHoverSelectionTool = 6;
constexpr std::int32_t kHoverTextTool = 11;

bool InRect(const qk::RectTemplate<long>& r, long x, long y)
{
    // Right and bottom edges are outside, so a point on the border of two adjoining rectangles
    // belongs to one of them.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool OnPage(const qk::RectTemplate<double>& r, const qk::PointTemplate3D<double>& q)
{
    // Absorbs rounding from the pixel conversion, so a point exactly on the page's edge still
    // counts as on it.
    constexpr double slack = 1e-10;
    return q.x >= r.left - slack && q.x <= r.right + slack && q.y >= r.top - slack && q.y <= r.bottom + slack;
}

// Tools whose hovered object follows its hit sub-object.
bool HoverFollowsSubObject(std::int32_t tool)
{
    return tool == 1 || tool == 3 || tool == 4 || tool == 6 || tool == 7 || (tool >= 21 && tool <= 29) || tool == 40;
}

}  // namespace

// An empty result tells the caller that no handle decides the cursor and that it should look for
// an object instead. That includes code 3 without option. Codes four apart, such as 101 and 105,
// share a cursor.
std::optional<std::int16_t> ResizeHandleCursor(int resizing, bool option)
{
    switch (resizing) {
    case 2:
        return 134;
    case 3:
        if (option)
            return 136;
        return std::nullopt;
    case 101:
    case 105:
        return 314;
    case 102:
    case 106:
        return kResizeLeftRightCursor;
    case 103:
    case 107:
        return 313;
    case 104:
    case 108:
        return kResizeUpDownCursor;
    default:
        return std::nullopt;
    }
}

std::int16_t LassoedObjectCursor(int subType, bool shift, bool option)
{
    // Subtype 2 wins over both keys, and shift wins over option. The caller keeps hovering the
    // object only when the arrow comes back, so this result also decides the highlight.
    if (shift && subType != 2)
        return kArrowCursor;
    if (subType == 2)
        return 321;
    return option ? 129 : kOpenHandCursor;
}

// Moves the hover from the recorded object to the given one; a null object just ends the current
// hover.
void UpdateObjectHit(Document& document, ZVObject* object, bool shift, bool option)
{
    Page* page = object && object->GetPage() ? object->GetPage() : document.GetMainPage();
    if (!page)
        return;
    // Made on first use and shared by the exit and enter calls, so a move that changes nothing
    // creates none.
    std::unique_ptr<ObjectHighlighterBase> highlighter;
    const auto highlight = [&]() -> ObjectHighlighterBase& {
        if (!highlighter)
            highlighter = ZvServices::Tools()->MakeHighlighter(kHitBoxHighlighter, *page,
                                                               document.GetMainPage()->GetPort(), nullptr);
        return *highlighter;
    };
    // A member of an integral group is replaced by the group, so moving between its members does
    // not count as a change of object.
    if (object)
        if (ZVGroupLikeThing* group = object->GetIntegralGroup())
            object = group;
    ZVObject* hovered = document.GetObjectHit();
    if (object && hovered == object && document.GetObjectHitSubIndex() == object->GetSubIndexOfHit()) {
        return;  // the same object and part: its highlight stays, nothing is redrawn
    }
    if (hovered) {
        // Also when leaving fails, the object is left: it gets its own hit part back and is no
        // longer recorded, so that no later hover finds it half left.
        struct Left {
            Document& document;
            ZVObject* hovered;
            SubIndex current;
            ~Left()
            {
                hovered->SetSubIndexOfHit(current);
                document.SetObjectHit(nullptr, -1);
            }
        } left{document, hovered, hovered->GetSubIndexesOfHit()};
        // OnExit has to see the part that was highlighted, while the object may already carry the
        // part hit now. Left saved that newer part and puts it back afterwards, so if only the
        // part changed, OnEnter below works with the new one.
        hovered->SetSubIndexOfHit(SubIndex(document.GetObjectHitSubIndex()));
        hovered->OnExit(highlight(), false, false, false);
    }
    if (object) {
        if (CwPortBase* port = document.GetPort())
            port->SetPage(object->GetPage());
        // Recorded even when entering fails, so that its highlight is taken down when it is left.
        struct Entered {
            Document& document;
            ZVObject* object;
            ~Entered() { document.SetObjectHit(object, object->GetSubIndexOfHit()); }
        } entered{document, object};
        // Entered records the part when this block ends, so a part changed by OnEnter is the one
        // remembered.
        object->OnEnter(highlight(), shift, option, false);
    }
}

namespace {

constexpr std::int32_t kHoverDeleteTool = 5;
constexpr std::int32_t kHoverBondTool = 3;
constexpr std::int32_t kArrowTool = 1;
constexpr std::int32_t kHoverRingTool = 7;
constexpr std::int32_t kSplineTool = 8;
constexpr std::int32_t kFreehandSplineTool = 37;
constexpr std::int32_t kHoverSequenceTool = 38;
constexpr std::int32_t kToolForty = 40;

// The caption being edited on the page decides the cursor over its frame: the resize box, or
// the I-beam (slanted over italic text). False when no caption of the page is edited there.
bool EditorCursor(const Document& document, const Page& page, const qk::PointTemplate3D<long>& p, std::int16_t& c)
{
    // c is left untouched when the result is false, so the caller's earlier choice stands.
    const ZvAllObjects* all = document.AllObjects();
    const Ter* editor = all ? all->GetTer() : nullptr;
    const ZVText* edited = all ? all->GetTitleBeingEdited() : nullptr;
    if (!editor || !edited || edited->GetPage() != &page)
        return false;
    // Tested before the text area, so the resize box wins where the two overlap.
    if (editor->PtInTextResizeRect(p)) {
        c = 306;
        return true;
    }
    if (editor->PtInTextViewRect(p)) {
        c = editor->IsCharacterItalic(p) ? 303 : 304;
        return true;
    }
    return false;
}

// The curve tools' cursor from what of a curve lies under the point.
std::int16_t SplineCursor(int hit, bool curveThere)
{
    // Codes 0 and 1 depend on the curve: the arrow appears if one lies under the point, cursor 2
    // if not. Codes not listed also give 2.
    if (hit == 2 || hit == 4)
        return 129;
    if (hit == 3)
        return 128;
    if (hit == 5)
        return 301;
    if (hit == 0 || hit == 1)
        return curveThere ? kArrowCursor : 2;
    return 2;
}

// An arrow hovered off its own body: the last arrow of the page whose part lies under the point.
ZVObject* ArrowUnderPoint(const Page& page, const qk::PointTemplate3D<double>& q)
{
    const std::vector<ZVArrow*>& arrows = page.Arrows();
    // Goes from last to first, so of several arrows under the point the last in the page's list is
    // returned.
    for (auto it = arrows.rbegin(); it != arrows.rend(); ++it)
        if ((*it)->GetSubObjectHit(q) != -1)
            return *it;
    return nullptr;
}

}  // namespace

// Runs the hover for one mouse position. The order of the cases is their priority: once decided is
// set, the later ones are skipped and c stands, unless SetCursorIfPtInRect takes over at the end.
void DocWindow_AdjustCursor(Document& document, const qk::PointTemplate3D<short>& point, bool shift, bool option,
                            bool command, bool shift2)
{
    const qk::RectTemplate<long> pane = document.GetDrawingPaneRect();
    const bool inPane = InRect(pane, point.x, point.y);
    // Done before the early returns below, so that a highlight does not stay behind when the mouse
    // leaves the pane.
    if (!inPane)
        UpdateObjectHit(document, nullptr, false, false);
    Page* main = document.GetMainPage();
    if (!main || !main->GetScale())
        return;
    const DocScale& scale = *main->GetScale();
    const qk::PointTemplate3D<long> p{point.x, point.y, 0};
    // Over a table cell the cell's own page is hovered, in its own document units.
    qk::PointTemplate3D<double> q;
    // PageUnderPixel also fills in q, which everything below uses, so it has to run first.
    Page* page = &PageUnderPixel(*main, p, q);
    if (inPane)
        MouseSelectionTrackingStatistics::SUpdate({q.y, q.x, q.y, q.x}, {},
                                                  page->LassoedOnly().GetAllSelectableObjectsRect(),
                                                  MouseSelectionTrackingStatistics::kCursor);
    else
        MouseSelectionTrackingStatistics::SClear(true);
    if (document.IsViewOnly()) {
        Cursor_ArrowCursor();
        return;
    }
    std::int16_t c = kArrowCursor;
    ZVObject* h = nullptr;
    auto& tools = ZvServices::Tools().Get();
    std::int32_t tool = 0;
    bool decided = false;
    CwPortBase* port = document.GetPort();
    // Template pane: the strip at the top of the port, as high as the pane. It is tested before
    // the content area and the page.
    if (document.IsTemplate() && document.IsResponsibleForDrawingEnvironment() && port &&
        p.y < port->GetRect().top + document.GetTemplatePaneHeight()) {
        c = ZvServices::Templates()->TplCursor(document, p, shift2);
        decided = true;
    } else if (!InRect(document.GetContentArea(), point.x, point.y) || !inPane ||
               !OnPage(page->GetPageInternRectInOwnCoords(), q)) {
        // Outside the content area, the pane or the page, the arrow stays and tool remains 0, so
        // no object is looked for.
        decided = true;
    } else {
        tool = tools.GetCurrentTool();
        if (tool != kHoverSequenceTool)
            if (SequenceHandler* sequences = document.GetSequenceHandler())
                sequences->SetActiveSequenceResidue(nullptr);
    }
    // Used as a pixel distance for the cross-hair test, because both sides are in window
    // coordinates there.
    const int tolerance = ZvServices::Preferences()->GetPrefInteger("tolerance");
    const auto toolID = static_cast<ToolID>(tool);
    if (!decided && document.ShowXHair()) {
        const qk::PointTemplate3D<double>& x = document.GetXHairPoint();
        if (std::abs(point.x - scale.InternToCurXCoord(x.x)) < tolerance &&
            std::abs(point.y - scale.InternToCurYCoord(x.y)) < tolerance)
            decided = true;  // the cross-hair's centre: the arrow whatever the tool
    }
    if (!decided && !page->GetSplitters().empty() && ZvServices::Templates()->HittingSplitter(*page, q)) {
        c = 305;
        decided = true;
    }
    if (!decided && EditorCursor(document, *page, p, c))
        decided = true;
    // Selection handles take precedence over a selected cell, hence the Resizing test; with shift
    // the cell is passed over as well.
    if (!decided && tool == kHoverSelectionTool && !shift && tools.Resizing(*page, p) == 0)
        if (ZVTable* table = page->FindTable(q); table && table->IsCellSelected(q)) {
            c = option ? 129 : 128;
            decided = true;
        }
    const std::int16_t subType = decided ? 0 : tools.GetCurrentToolSubType();
    if (!decided && tool != kHoverSelectionTool) {
        h = page->FindObjectForTool(q, toolID, shift, option);
        // The part is set before the cursor is asked for, since the tests below read it. An
        // integral group keeps its own.
        if (h && !h->GetIntegralGroup())
            h->SetSubIndexOfHit(SubIndex(h->GetSubObjectHit(q)));
        if (tool == kHoverSequenceTool) {
            const SequenceHandler* sequences = document.GetSequenceHandler();
            c = sequences && sequences->GetActiveSequenceResidue() ? 302 : 2;
        } else if (tool == kSplineTool || tool == kFreehandSplineTool) {
            // The cursor comes from what SplineHit reports. The hover goes to the curve FindSpline
            // returns, or to nothing while a spline is being extended.
            ZVSpline* curve = page->FindSpline(q);
            c = SplineCursor(tools.SplineHit(*page, q, shift, option), curve != nullptr);
            if (tools.IsInExtendSplineMode())
                h = nullptr;
            else if (dynamic_cast<ZVSpline*>(h))
                h = curve;
        } else {
            if (tool == kHoverRingTool) {
                // Ring codes up to 8 switch to the option cursor with command, 9 and 10 with
                // shift.
                const int ring = tools.GetRingCode();
                if ((ring <= 8 && command) || ((ring == 9 || ring == 10) && shift))
                    c = tools.GetOptionCursor();
                else
                    c = tools.GetCurrentCursor();
            }
            // Tags are a second choice for these two tools, looked for when no other object was
            // found.
            if (!h && (tool == kHoverTextTool || tool == kHoverDeleteTool))
                h = page->FindObjectTag(q);
            // With the bond tool, an object that is no atom, bond or group and has no part under
            // the point gives way to the atom found at the point, which may be none.
            if (tool == kHoverBondTool && h && !dynamic_cast<ZVAtom*>(h) && !dynamic_cast<ZVBond*>(h) &&
                h->GetSubIndexOfHit() < 0 && !h->GetIntegralGroup())
                h = page->FindZVAtom(q, nullptr);
            // A text subtype picks its cursor by offset, so subtype 3 gives the third after
            // kFirstElementCursor, and the object is not asked to change it.
            if (tool == kHoverTextTool && subType != 0) {
                c = static_cast<std::int16_t>(kFirstElementCursor + subType);
            } else if (h) {
                h->UpdateCursor(c, toolID, q, shift, option);
                // Checked after UpdateCursor, so an object may shape the cursor and still not be
                // hovered.
                if (h->GetSubIndexOfHit() < 0 && !h->GetIntegralGroup() && !h->IsHitByTool(toolID, q, shift, option))
                    h = nullptr;
            }
            // An arrow found although the point is on none of its parts gives way to one that is
            // really under it. Failing that, only tools 1 and 40 keep it.
            if (h && dynamic_cast<ZVArrow*>(h) && h->GetSubObjectHit(q) == -1 && tool != kHoverDeleteTool) {
                if (ZVObject* other = ArrowUnderPoint(*page, q))
                    h = other;
                else if (tool != kArrowTool && tool != kToolForty)
                    h = nullptr;
            }
        }
    } else if (!decided) {
        if (const auto handle = ResizeHandleCursor(tools.Resizing(*page, p), option)) {
            c = *handle;
        } else {
            // Tags are tried first, so one lying over an object can be reached.
            h = page->FindObjectTag(q);
            if (!h)
                h = page->FindObject(q, nullptr);
            const ZvLassoedOnly& lasso = page->LassoedOnly();
            if (h) {
                h->SetSubIndexOfHit(SubIndex(h->GetSubObjectHit(q)));
                const auto* tag = dynamic_cast<ZVObjectTag*>(h);
                const ZVObject* owner = tag && tag->GetOwner() ? tag->GetOwner() : h;
                if (dynamic_cast<ZVCrossReference*>(h)) {
                    c = 317;
                } else if (owner->GetSelectedSet().IsAll()) {
                    // A fully selected object shows what dragging would do and loses its
                    // highlight, unless the arrow was chosen. A tag goes by its owner's selection.
                    c = LassoedObjectCursor(subType, shift, option);
                    if (c != kArrowCursor)
                        h = nullptr;
                } else if (auto* table = dynamic_cast<ZVTable*>(h)) {
                    // Rows are tested before columns, so a point on both shows the row cursor.
                    c = table->HittingRow(q) >= 0 ? 316 : table->HittingCol(q) >= 0 ? 315 : kArrowCursor;
                }
            } else {
                const bool in = lasso.PointInLasso(q);
                const int n = lasso.GetNumItemsLassoed();
                // A nonzero subtype reverses option: with subtype 1, no key gives 132 and option
                // gives 300, the opposite of subtype 0.
                const bool alt = option != (subType != 0);
                if (n <= 0 || !in)
                    c = (shift && n >= 1 && !in) ? (alt ? 133 : 130) : (alt ? 132 : 300);
                else
                    c = (option && subType != 2) ? 129 : (subType == 2 ? 321 : kOpenHandCursor);
            }
            if (h)
                h->UpdateCursor(c, toolID, q, shift, option);
        }
    }
    // A true result means the cursor has been dealt with there, and c is ignored.
    if (!SetCursorIfPtInRect(q, *page)) {
        if (c == kArrowCursor)
            Cursor_ArrowCursor();
        else
            Cursor_SetCursor(c);
    }
    if (h) {
        // Some cases above swap h for a tag, curve, atom or other arrow without setting its part,
        // so the part is brought up to date before UpdateObjectHit compares it.
        if (HoverFollowsSubObject(tool)) {
            const int sub = h->GetSubObjectHit(q);
            if (sub != h->GetSubIndexOfHit())
                h->SetSubIndexOfHit(SubIndex(sub));
        }
        // A hidden object under the mouse leaves the hover as it was.
        if (h->IsVisible() && h->IsHitByTool(toolID, q, shift, option))
            UpdateObjectHit(document, h, shift, option);
        // Recorded for a hidden object or one the tool does not hit as well, so the hot key object
        // can differ from the highlighted one.
        document.SetHotKeyObject(h);
        const qk::PointTemplate3D<double>& last = document.GetHotKeyLastPoint();
        if (last.x != q.x || last.y != q.y || last.z != q.z)
            document.SetHotKeyLastPoint(q);
    } else {
        // Ends the highlight but leaves the hot key object and its last point as they were.
        UpdateObjectHit(document, nullptr, shift, option);
    }
}
