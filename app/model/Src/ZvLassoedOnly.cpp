// The lassoed-objects selection: membership, its pages, the lasso rectangle, the rotation centre
// and the hit test of the lasso area.

#include "ZvSelection.h"

#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVRects.h"
#include "ZVTable.h"
#include "ZvPlatformService.h"
#include "ZvToolService.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::int32_t kLassoTool = 6;
// The lasso tool's subtype that neither rotates nor shows the rotation handle.
constexpr std::int16_t kLassoSubtypeWithoutRotation = 2;

// Handed to the forwarding helpers as the selector, so that an invalidation reaches the other
// page's lasso selection of the matching width.
const ZvSelection& LassoedOf(const Page& page, bool tableWide)
{
    return tableWide ? static_cast<const ZvSelection&>(page.PageWideLassoedOnly())
                     : static_cast<const ZvSelection&>(page.LassoedOnly());
}

// The lasso margin (pixels) in document units at a scale.
double LassoMargin(const DocScale* scale, bool always)
{
    // Without a scale the margin is converted at screen scale.
    return ZvServices::Tools()->GetLassoMargin(always) * (scale ? scale->scale : kScreenScale);
}

double LassoMargin(const Page* page, bool always) { return LassoMargin(page ? page->GetScale() : nullptr, always); }

// The union of the objects' bounds (those that are finite); none for no such bounds.
std::optional<ZvSelection::Rect> BoundsOf(const ZVObjectSet<ZVObject*>& objects)
{
    std::optional<ZvSelection::Rect> bounds;
    for (const ZVObject* object : objects) {
        const ZvSelection::Rect b = object->GetBounds();
        // Objects whose bounds are not finite are left out, so that they cannot spoil the union of
        // the others.
        if (IsFiniteRect(b))
            bounds = bounds ? UnionRect(*bounds, b) : b;
    }
    return bounds;
}

// The low edges take the tolerance on the point's side, the high edges on the rectangle's.
bool Hits(const ZvSelection::Rect& r, const ZvSelection::Point& p)
{
    // With left 0 and right 10, an x of -1e-11 and an x of 10 both hit, while 10.001 misses.
    return r.left <= p.x + 1e-10 && p.x < r.right + 1e-10 && r.top <= p.y + 1e-10 && p.y < r.bottom + 1e-10;
}

}  // namespace

ZvLassoedOnly::ZvLassoedOnly(const Page* page, bool withTablePages)
    : ZvSelection(page, withTablePages)
{
}

ZvLassoedOnly::~ZvLassoedOnly() = default;

// ---- invalidation ----

void ZvLassoedOnly::Invalidate() const
{
    // Other selections are told first, then this one drops its own caches. The highlight layer is
    // redrawn only if a rectangle was cached, while the item count is reset in either case; -1
    // marks it as not counted, since 0 is a real count.
    ForwardInvalidate(LassoedOf);
    ZvSelection::Invalidate();
    if (m_lassoRect) {
        m_lassoRect.reset();
        if (CwPortBase* port = m_page ? m_page->GetPort() : nullptr)
            ZvServices::Platform()->InvalidateHighlightLayer(*port);
    }
    m_numItemsLassoed = -1;
}

void ZvLassoedOnly::InvalidateLassoRect() const
{
    const Document* document = m_page ? m_page->GetDocument() : nullptr;
    const Page* main = document ? document->GetMainPage() : nullptr;
    // Passes the call on to the main page's table-wide selection. That selection fails this test
    // itself, which ends the recursion. The forwarding stands before the early return below
    // because the other selection may hold a rectangle when this one has none.
    if (main != nullptr && (m_page != main || !m_withTablePages)) {
        const ZvLassoedOnly& documents = main->PageWideLassoedOnly();
        if (&documents != this)
            documents.InvalidateLassoRect();
    }
    if (!m_lassoRect)
        return;
    m_lassoRect.reset();
    m_numItemsLassoed = -1;
    if (CwPortBase* port = m_page ? m_page->GetPort() : nullptr)
        ZvServices::Platform()->InvalidateHighlightLayer(*port);
}

// Forwards only; the caches of this selection stay, unlike in the document-wide variants below,
// which forward and then invalidate their own base part too.
void ZvLassoedOnly::InvalidateParent() const { ForwardToHolderPage(LassoedOf, &ZvSelection::Invalidate); }

void ZvLassoedOnly::InvalidateDocument() const
{
    ForwardToDocument(LassoedOf, &ZvSelection::InvalidateDocument);
    ZvSelection::InvalidateDocument();
}

void ZvLassoedOnly::InvalidateChemistry() const
{
    ForwardToDocument(LassoedOf, &ZvSelection::InvalidateChemistry);
    ZvSelection::InvalidateChemistry();
}

void ZvLassoedOnly::InvalidateParentChemistry() const
{
    ForwardToHolderPage(LassoedOf, &ZvSelection::InvalidateChemistry);
}

void ZvLassoedOnly::InvalidateAnalyzer() const
{
    ForwardToDocument(LassoedOf, &ZvSelection::InvalidateAnalyzer);
    ZvSelection::InvalidateAnalyzer();
}

void ZvLassoedOnly::InvalidateSelectableObjects() const
{
    ForwardToDocument(LassoedOf, &ZvSelection::InvalidateSelectableObjects);
    ZvSelection::InvalidateSelectableObjects();
}

void ZvLassoedOnly::InvalidateChargeEffects() const
{
    ForwardToDocument(LassoedOf, &ZvSelection::InvalidateChargeEffects);
    ZvSelection::InvalidateChargeEffects();
}

void ZvLassoedOnly::InvalidateMedianBond() const
{
    ForwardToDocument(LassoedOf, &ZvSelection::InvalidateMedianBond);
    ZvSelection::InvalidateMedianBond();
}

// ---- membership and caches ----

bool ZvLassoedOnly::Contains(const ZVObject* object) const
{
    // An object counts as held when it has something subselected, even if it does not report
    // itself as lassoed; null is never held.
    return object != nullptr && (object->GetNumSubselected() != 0 || object->IsAnythingLassoed());
}

const std::vector<Page*>& ZvLassoedOnly::RefreshCachedPages() const
{
    if (m_pages)
        return *m_pages;
    // The list is built aside and stored at the end. With no page an empty list is stored, which
    // still counts as cached.
    auto pages = std::make_unique<std::vector<Page*>>();
    if (m_page != nullptr) {
        // The selection's own page comes first, whether or not anything on it is lassoed.
        pages->push_back(m_page);
        const ZVText* editedText = m_page->GetEditedText();
        const ZVSpline* spline = m_page->GetCurrentSpline();
        if (m_withTablePages) {
            // A cell page joins when something in it is lassoed or edited or drawn, or when a
            // page nested in it holds lassoed objects (that page joins then).
            const std::vector<ZVTable*> tables = m_page->Tables();
            for (const ZVTable* table : tables) {
                if (table == nullptr)
                    continue;
                const std::size_t cells = CellPageCount(*table);
                for (std::size_t i = 0; i < cells; ++i) {
                    Page* cell = table->GetCellPages()[i];
                    if (cell == nullptr)
                        continue;
                    Page* candidate = cell->IsAnythingLassoed() ? cell : nullptr;
                    // Cells are asked for an edited text only until one is known. If the own page
                    // has one already, a cell does not join for that reason; the spline below
                    // follows the same rule.
                    if (editedText == nullptr) {
                        editedText = cell->GetEditedText();
                        if (editedText != nullptr)
                            candidate = cell;
                    }
                    if (spline == nullptr) {
                        spline = cell->GetCurrentSpline();
                        if (spline != nullptr)
                            candidate = cell;
                    }
                    // The cell itself gave no reason to join, so its own table-wide selection is
                    // asked, which in turn looks through the tables on that cell. The page of the
                    // first object found there is the one added.
                    if (candidate == nullptr) {
                        const ZVObjectSet<ZVObject*>& nested =
                            cell->PageWideLassoedOnly().RefreshCachedAllSelectableObjects();
                        if (nested.empty())
                            continue;
                        candidate = (*nested.begin())->GetPage();
                        if (candidate == nullptr)
                            continue;
                        editedText = candidate->GetEditedText();
                        spline = candidate->GetCurrentSpline();
                    }
                    pages->push_back(candidate);
                }
            }
        }
    }
    m_pages = std::move(pages);
    NoteCached();
    return *m_pages;
}

const ZVObjectSet<ZVObjectTag*>& ZvLassoedOnly::RefreshCachedObjectTags() const
{
    if (m_objectTags)
        return *m_objectTags;
    auto tags = std::make_unique<ZVObjectSet<ZVObjectTag*>>();
    for (const ZVObject* object : GetObjects())
        if (object->GetNumSubselected() == 0)
            tags->insert(object->GetTags().begin(), object->GetTags().end());
    m_objectTags = std::move(tags);
    return *m_objectTags;
}

int ZvLassoedOnly::GetNumItemsLassoed() const
{
    // Counts on first use after an invalidation; an empty selection is cached as 0 and not counted
    // again.
    if (m_numItemsLassoed < 0)
        m_numItemsLassoed = static_cast<std::int32_t>(RefreshCachedAllSelectableObjects().size());
    return m_numItemsLassoed;
}

Page* ZvLassoedOnly::GetPageOfLasso() const
{
    // The first selectable object stands for the whole selection; null when nothing is lassoed.
    const ZVObjectSet<ZVObject*>& selectable = RefreshCachedAllSelectableObjects();
    return selectable.empty() ? nullptr : (*selectable.begin())->GetPage();
}

Page* ZvLassoedOnly::GetObjectsPage() const
{
    // The fallback to the selection's own page still gives callers a scale and page area when
    // nothing is lassoed.
    Page* page = GetPageOfLasso();
    return page ? page : m_page;
}

// ---- lasso rectangle, centroid, hits ----

ZvSelection::Rect ZvLassoedOnly::GetLassoRect() const
{
    if (m_lassoRect)
        return *m_lassoRect;
    Page* objectsPage = GetObjectsPage();
    // The rectangle uses twice the margin that PointInLasso allows around each object.
    const double m = 2 * LassoMargin(objectsPage, true);
    Rect rect;
    // With nothing lassoed the default rectangle is cached and returned.
    if (GetNumItemsLassoed() != 0) {
        rect = GrownRect(GetAllSelectableObjectsRect(), m);
        if (CanRotate() && ZvServices::Tools()->GetCurrentTool() == kLassoTool &&
            ZvServices::Tools()->GetCurrentToolSubType() != kLassoSubtypeWithoutRotation) {
            // Room for the rotation handle above, and the rotation centre inside.
            rect.top -= m;
            // The top edge is the low one: with m at 10, a top of 90 has just become 80. Rect
            // lists its edges as top, left, bottom, right, hence y before x in the square.
            const Point c = GetCentroid();
            const Rect square{c.y - m, c.x - m, c.y + m, c.x + m};
            // GetCentroid can return a centre with NaN in it, and this test keeps that out of the
            // union.
            if (IsFiniteRect(square))
                rect = UnionRect(rect, square);
        }
    }
    // Stored before InvalLasso so that a redraw asking for the rectangle finds it here and does
    // not start this computation again.
    m_lassoRect = std::make_unique<Rect>(rect);
    if (objectsPage != nullptr)
        objectsPage->InvalLasso();
    // The redraw may have dropped the rectangle.
    m_lassoRect = std::make_unique<Rect>(rect);
    return *m_lassoRect;
}

// Tries four sources in turn: a centre set by SetCentroid, the position of a single label, the one
// atom that joins the lassoed part to the rest, and the middle of the selection's rectangle.
ZvSelection::Point ZvLassoedOnly::GetCentroid() const
{
    // Any coordinate other than 0, NaN included, is a centre that was set.
    if (!(m_centroid.x == 0 && m_centroid.y == 0 && m_centroid.z == 0))
        return m_centroid;
    if (const ZVAtom* atom = OneLabel())
        return atom->GetPos();
    // The lassoed part hangs on one atom when exactly one atom has exactly one bond that is not
    // lassoed: the part turns round that atom.
    const ZVAtom* candidate = nullptr;
    for (const ZVAtom* atom : RefreshCachedAtoms()) {
        int free = 0;
        // Counting stops at the second free bond, because an atom with two or more is ruled out
        // just like one with none.
        for (const ZVBond* bond : atom->GetBonds())
            if (bond != nullptr && !bond->IsAnythingLassoed() && bond->GetNumSubselected() == 0 && ++free == 2)
                break;
        if (free != 1)
            continue;
        // A second such atom means the part is attached in two places, so neither can be the pivot
        // and the middle of the rectangle is used.
        if (candidate != nullptr) {
            candidate = nullptr;
            break;
        }
        candidate = atom;
    }
    if (candidate != nullptr)
        return candidate->GetPos();
    const Rect r = GetAllSelectableObjectsRect();
    return Point((r.left + r.right) * 0.5, (r.top + r.bottom) * 0.5, 0);
}

void ZvLassoedOnly::SetCentroid(const Point& centroid) const
{
    // All zeros is the mark for no centre, so passing it clears a set centre and GetCentroid works
    // one out again. It is stored before the clamping, which could move it off zero.
    if (centroid.x == 0 && centroid.y == 0 && centroid.z == 0) {
        m_centroid = centroid;
        return;
    }
    Point clamped = centroid;
    // The z passed in is ignored here; the stored one is kept.
    clamped.z = m_centroid.z;
    if (const Page* page = GetObjectsPage()) {
        const double m = 2 * LassoMargin(page, true);
        const Rect area = page->GetPageInternRectInOwnCoords();
        // The centre stays m inside the page. On a page too narrow for that the high limit wins:
        // with edges 0 and 10 and m at 8, x becomes 2. std::clamp would not do here, as it needs
        // its low limit not above the high one. A NaN coordinate passes through unchanged.
        clamped.x = std::min(std::max(clamped.x, area.left + m), area.right - m);
        clamped.y = std::min(std::max(clamped.y, area.top + m), area.bottom - m);
    }
    m_centroid = clamped;
}

bool ZvLassoedOnly::PointInLasso(const Point& point) const
{
    if (GetNumItemsLassoed() == 0)
        return false;
    const ZVObjectSet<ZVObject*>& selectable = RefreshCachedAllSelectableObjects();
    // The lasso needs a page; the first object is asked for it, as in GetPageOfLasso.
    if (selectable.empty() || (*selectable.begin())->GetPage() == nullptr)
        return false;
    for (const ZVObject* object : selectable) {
        // A held group is tested as a whole.
        const ZVGroupLikeThing* group = object->GetOwnGroup();
        if (group != nullptr && Contains(group))
            continue;
        // Each object is tested by its own grown bounds, not by the rectangle of GetLassoRect, so
        // a point in the gap between two distant objects can miss although it lies inside that
        // rectangle.
        if (Hits(GrownRect(object->GetBounds(), LassoMargin(object->GetScale(), false)), point))
            return true;
    }
    // For a fragment held in part, the bounds of the held objects are joined and tested as one
    // area, so gaps between them hit too. The rest of the fragment does not widen it.
    for (const auto& [fragment, held] : RefreshCachedPartialFragments()) {
        const std::optional<Rect> heldBounds = BoundsOf(held);
        if (heldBounds && Hits(GrownRect(*heldBounds, LassoMargin(fragment->GetScale(), false)), point))
            return true;
    }
    return false;
}

// ---- clearing ----

void ZvLassoedOnly::Clear(bool) const
{
    // Measured first, because after the clearing there is no telling what area the old selection
    // covered.
    const Rect area = UnionRect(GetLassoRect(), GetActualObjectsRect());
    if (m_page != nullptr)
        m_page->ModifiedLasso();
    // Passes true whatever the caller's argument was.
    ZvSelection::Clear(true);
    // GetLassoRect above has just filled the cache, so the rectangle of the old selection must be
    // dropped again before the redraw.
    Invalidate();
    if (m_page != nullptr)
        m_page->InvalWindow(area);
}
