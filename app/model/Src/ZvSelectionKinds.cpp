// The selection kinds: all objects, explicit sets, one object, and objects chosen by a
// rectangle; and how the page's own selections pass invalidations on.

#include "ZvSelection.h"

#include "Document.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVRects.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <typeinfo>
#include <utility>

namespace {

// The cast gives both arms of the conditional the same base type, so a reference comes back and no
// selection is copied. The propagation methods below receive this function as their kind argument
// and use it to find the matching selection of another page.
const ZvSelection& AllObjectsOf(const Page& page, bool tableWide)
{
    return tableWide ? static_cast<const ZvSelection&>(page.PageWideAllObjects())
                     : static_cast<const ZvSelection&>(page.AllObjects());
}

// Gives null as soon as a link is missing, be it the page or its document, so callers have one
// pointer to test.
const Page* MainPageOf(const Page* page)
{
    const Document* document = page ? page->GetDocument() : nullptr;
    return document ? document->GetMainPage() : nullptr;
}

}  // namespace

// ---- propagation ----

void ZvSelection::ForwardToDocument(PageSelectionOf kind, void (ZvSelection::*invalidation)() const) const
{
    const Page* main = MainPageOf(m_page);
    // The main page's selection with table pages is the end of the chain, so there is nothing
    // further to tell. A page without a document has no chain at all.
    if (main == nullptr || (m_page == main && m_withTablePages))
        return;
    const ZvSelection& documents = kind(*main, true);
    if (&documents != this)
        (documents.*invalidation)();
}

// Spreads a full invalidation in up to two steps: from a page-only selection to the page-wide one
// of the same page, then from any page but the main one to the main page's page-only selection.
// The caller's own caches are not touched here.
void ZvSelection::ForwardInvalidate(PageSelectionOf kind) const
{
    if (m_page == nullptr)
        return;
    if (!m_withTablePages) {
        // The page-wide selection covers this page too, so what it has kept is out of date as
        // well. The identity test keeps a selection from invalidating itself in a circle.
        const ZvSelection& tableWide = kind(*m_page, true);
        if (&tableWide != this)
            tableWide.Invalidate();
    }
    const Page* main = MainPageOf(m_page);
    if (main != nullptr && main != m_page)
        kind(*main, false).Invalidate();
}

// Goes up from a page inside a table to the page that holds the table, and does nothing for other
// pages. The holder's page-only selection is the one told.
void ZvSelection::ForwardToHolderPage(PageSelectionOf kind, void (ZvSelection::*invalidation)() const) const
{
    if (m_page == nullptr || m_page->GetContainingTable() == nullptr)
        return;
    if (const Page* holder = m_page->GetContainingPage())
        (kind(*holder, false).*invalidation)();
}

// ---- ZvAllObjects ----

ZvAllObjects::ZvAllObjects(const Page* page, bool withTablePages)
    : ZvSelection(page, withTablePages)
    , m_allObjectsUtil(ZvAllObjectsUtilBase::SCreate(*this))
{
}

void ZvAllObjects::Invalidate() const
{
    ForwardInvalidate(AllObjectsOf);
    ZvSelection::Invalidate();
}

// Tells only the holder page's selection; the caches of this one stay as they are.
void ZvAllObjects::InvalidateParent() const { ForwardToHolderPage(AllObjectsOf, &ZvSelection::Invalidate); }

void ZvAllObjects::InvalidateDocument() const
{
    ForwardToDocument(AllObjectsOf, &ZvSelection::InvalidateDocument);
    ZvSelection::InvalidateDocument();
}

void ZvAllObjects::InvalidateChemistry() const
{
    ForwardToDocument(AllObjectsOf, &ZvSelection::InvalidateChemistry);
    ZvSelection::InvalidateChemistry();
}

void ZvAllObjects::InvalidateParentChemistry() const
{
    ForwardToHolderPage(AllObjectsOf, &ZvSelection::InvalidateChemistry);
}

void ZvAllObjects::InvalidateAnalyzer() const
{
    ForwardToDocument(AllObjectsOf, &ZvSelection::InvalidateAnalyzer);
    ZvSelection::InvalidateAnalyzer();
}

void ZvAllObjects::InvalidateSelectableObjects() const
{
    ForwardToDocument(AllObjectsOf, &ZvSelection::InvalidateSelectableObjects);
    ZvSelection::InvalidateSelectableObjects();
}

void ZvAllObjects::InvalidateChargeEffects() const
{
    ForwardToDocument(AllObjectsOf, &ZvSelection::InvalidateChargeEffects);
    ZvSelection::InvalidateChargeEffects();
}

void ZvAllObjects::InvalidateMedianBond() const
{
    // The document's selection is told even when this one has no length kept, because the two are
    // cached independently.
    ForwardToDocument(AllObjectsOf, &ZvSelection::InvalidateMedianBond);
    // The value -1.0 marks a median that has not been measured, as in FindMedianBond, so there is
    // nothing to drop then.
    if (m_medianBondLength != -1.0)
        ZvSelection::InvalidateMedianBond();
}

ZvSelection::Rect ZvAllObjects::GetObjectsRectForGraphicsOutput() const
{
    // The base class supplies the objects' rectangle grown by the output border, and the helper
    // object then works on it before it is returned.
    Rect rect = ZvSelection::GetObjectsRectForGraphicsOutput();
    m_allObjectsUtil->ObjectsRectForGraphicsOutputCalc(rect);
    return rect;
}

// Resets the document's lasso, structure and offscreen state, then validates the objects. The
// selection keeps its objects, and the validation also runs when there is no document.
void ZvAllObjects::Clear(bool) const
{
    if (Document* document = m_page ? m_page->GetDocument() : nullptr) {
        document->NothingLassoed();
        document->KillStructure();
        document->DisposeOffscreen();
    }
    ValidateAllObjects();
}

// ---- ZvSetSelection ----

ZvSetSelection::ZvSetSelection(const Page* page, const ZVObjectSet<ZVObject*>& objects, bool treatAsIsolated)
    : ZvSelection(page, false)
    , m_set(objects)
    , m_treatAsIsolated(treatAsIsolated)
{
}

// Takes over the caller's set by moving it, so the caller should not count on its contents
// afterwards.
ZvSetSelection::ZvSetSelection(const Page* page, ZVObjectSet<ZVObject*>&& objects, bool treatAsIsolated)
    : ZvSelection(page, false)
    , m_set(std::move(objects))
    , m_treatAsIsolated(treatAsIsolated)
{
}

// Takes the objects at positions first up to but not including last, in the page's order. Unlike
// the two constructors above, it sets up the base class with table pages included.
ZvSetSelection::ZvSetSelection(const Page* page, int first, int last, bool treatAsIsolated)
    : ZvSelection(page, true)
    , m_treatAsIsolated(treatAsIsolated)
{
    if (page == nullptr)
        return;
    const ZVOrderedObjects& objects = page->GetObjects();
    const long n = static_cast<long>(objects.size());
    // Positions outside the page are clamped. With 10 objects, first = -2 and last = 3 become 0
    // and 3, and the objects 0, 1 and 2 are taken.
    const long begin = std::max(first, 0);
    const long end = std::min(static_cast<long>(last), n);
    // A null page, a reversed range or one wholly past the end leaves the set empty.
    if (end <= begin)
        return;
    // The walk starts at the nearer end of the ordered set.
    if (begin < n - end) {
        auto it = std::next(objects.begin(), begin);
        for (long i = begin; i < end; ++i, ++it)
            m_set.insert(*it);
    } else {
        // The iterator starts just past the last wanted object, so it is moved back before each
        // read. With 10 objects and the range 7 to 12, end becomes 10 and the objects go in as 9,
        // 8, 7.
        auto it = std::prev(objects.end(), n - end);
        for (long i = end; i > begin; --i)
            m_set.insert(*--it);
    }
}

bool ZvSetSelection::Contains(const ZVObject* object) const
{
    // The cast only matches the set's key type; the object is not changed.
    return object != nullptr && m_set.count(const_cast<ZVObject*>(object)) != 0;
}

ZvSelection::Rect ZvSetSelection::GetActualObjectsRect() const { return m_set.GetRect(); }

const ZVObjectSet<ZVAtom*>& ZvSetSelection::RefreshCachedAtoms() const
{
    if (!m_atoms) {
        // The set is filled in a local and moved into the member at the end, so an exception on
        // the way leaves the cache unfilled instead of half filled.
        auto atoms = std::make_unique<ZVObjectSet<ZVAtom*>>();
        for (ZVObject* object : m_set)
            if (auto* atom = AtomOrBondOfKind<ZVAtom, ZVBond>(object))
                atoms->insert(atom);
        m_atoms = std::move(atoms);
    }
    return *m_atoms;
}

const ZVObjectSet<ZVBond*>& ZvSetSelection::RefreshCachedBonds() const
{
    if (!m_bonds) {
        auto bonds = std::make_unique<ZVObjectSet<ZVBond*>>();
        for (ZVObject* object : m_set)
            if (auto* bond = AtomOrBondOfKind<ZVBond, ZVAtom>(object))
                bonds->insert(bond);
        m_bonds = std::move(bonds);
    }
    return *m_bonds;
}

// The set never changes once made: it is its own cache.
const ZVObjectSet<ZVObject*>& ZvSetSelection::RefreshCachedObjects() const { return m_set; }

// ---- ZvSpecificObject ----

ZvSpecificObject::ZvSpecificObject(const ZVObject* object)
    : ZvSelection(object ? object->GetPage() : nullptr, true)
    , m_object(object)
{
}

// Without the null test, a selection made from a null object would claim to contain null.
bool ZvSpecificObject::Contains(const ZVObject* object) const { return object != nullptr && object == m_object; }

ZvSelection::Rect ZvSpecificObject::GetActualObjectsRect() const { return m_object ? m_object->GetBounds() : Rect(); }

const std::vector<Page*>& ZvSpecificObject::RefreshCachedPages() const
{
    // A selection without a page keeps an empty list, so the answer is cached in that case too.
    if (!m_pages) {
        auto pages = std::make_unique<std::vector<Page*>>();
        if (m_page != nullptr)
            pages->push_back(m_page);
        m_pages = std::move(pages);
    }
    return *m_pages;
}

const ZVObjectSet<ZVAtom*>& ZvSpecificObject::RefreshCachedAtoms() const
{
    if (!m_atoms) {
        m_atoms = std::make_unique<ZVObjectSet<ZVAtom*>>();
        // The cast yields null for a null object and for one of another kind; the set then stays
        // empty and is kept as such.
        if (auto* atom = dynamic_cast<const ZVAtom*>(m_object))
            m_atoms->insert(const_cast<ZVAtom*>(atom));
    }
    return *m_atoms;
}

const ZVObjectSet<ZVBond*>& ZvSpecificObject::RefreshCachedBonds() const
{
    if (!m_bonds) {
        m_bonds = std::make_unique<ZVObjectSet<ZVBond*>>();
        if (auto* bond = dynamic_cast<const ZVBond*>(m_object))
            m_bonds->insert(const_cast<ZVBond*>(bond));
    }
    return *m_bonds;
}

const ZVObjectSet<ZVObject*>& ZvSpecificObject::RefreshCachedObjects() const
{
    if (!m_objects) {
        m_objects = std::make_unique<ZVObjectSet<ZVObject*>>();
        if (m_object != nullptr)
            m_objects->insert(const_cast<ZVObject*>(m_object));
    }
    return *m_objects;
}

// ---- objects by rectangle ----

ZvObjectsByRect::ZvObjectsByRect(const Page* page, const Rect& rect)
    : ZvSelection(page, false)
    , m_rect(rect)
{
}

// Returns the part of the object's bounds inside the selection rectangle, never with a negative
// size, or nothing when the numbers are unusable.
std::optional<ZvSelection::Rect> ZvObjectsByRect::ClampedIntersection(const ZVObject& object) const
{
    // Bounds read from files may be NaN or infinite: such an object is in no rectangle.
    const Rect b = object.GetBounds();
    const Rect r = GetObjectsRect();
    // The object's bounds must be finite, but the selection rectangle is tested only for NaN, so
    // it may be infinite on any side.
    if (!IsFiniteRect(b) || std::isnan(r.top) || std::isnan(r.left) || std::isnan(r.bottom) || std::isnan(r.right))
        return std::nullopt;
    Rect i;
    i.top = std::max(b.top, r.top);
    i.left = std::max(b.left, r.left);
    // Rectangles that lie apart collapse to zero size here. With spans of 0 to 10 and 20 to 30
    // across, left is 20 and right is max(10, 20) = 20, a width of 0.
    i.bottom = std::max(std::min(b.bottom, r.bottom), i.top);
    i.right = std::max(std::min(b.right, r.right), i.left);
    return i;
}

bool ZvObjectsWithinRect::Contains(const ZVObject* object) const
{
    if (object == nullptr)
        return false;
    const std::optional<Rect> clipped = ClampedIntersection(*object);
    // An object lies within the rectangle when clipping leaves its bounds unchanged. Bounds of 0
    // to 10 clipped at 8 differ by 2 and fail, while a zero-size object inside the rectangle
    // passes.
    return clipped && RectsEqualWithin(*clipped, object->GetBounds(), 1e-10);
}

bool ZvObjectsIntersectingRect::Contains(const ZVObject* object) const
{
    if (object == nullptr || !object->WillDraw())
        return false;
    // Without table pages, an object of another page is refused before any coordinates are
    // compared.
    if (!m_withTablePages && object->GetPage() != m_page)
        return false;
    const std::optional<Rect> clipped = ClampedIntersection(*object);
    // Both sides must be larger than the tolerance, so rectangles that merely share an edge do not
    // intersect.
    return clipped && clipped->right - clipped->left > 1e-10 && clipped->bottom - clipped->top > 1e-10;
}
