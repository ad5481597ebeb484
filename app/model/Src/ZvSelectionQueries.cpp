// What commands, enablers and writers ask of a selection: single objects, capabilities, counts,
// contiguity, rectangles, validation, the median bond, colour, fonts and the legacy signature.

#include "ZvSelection.h"

#include "CaptionStyleElement.h"
#include "DocScale.h"
#include "Document.h"
#include "LabelParser.h"
#include "Page.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVPlasmidMap.h"
#include "ZVPlateBase.h"
#include "ZVRects.h"
#include "ZVSpline.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelectionService.h"
#include "compatTicks.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The atom type of an external connection point, its star kind, and the font such a point is
// drawn in.
constexpr std::int32_t kExternalConnectionPoint = 16;
constexpr std::int32_t kExternalConnectionStar = 2;
constexpr std::int16_t kSymbolFontFamily = 23;

// Orbital types drawn in colour: the shaded lobes and the coloured s orbital.
bool IsColouredOrbitalType(std::int32_t type) { return (type >= 3 && type <= 8) || type == 258; }

// Without a page or a scale there is no conversion to pixels, and a default rectangle is returned.
ZvSelection::PixelRect ToPixels(const Page* page, const ZvSelection::Rect& rect)
{
    const DocScale* scale = page ? page->GetScale() : nullptr;
    return scale ? scale->InternToCurRect(rect) : ZvSelection::PixelRect();
}

// The clamped intersection of two rectangles has a positive width and height (false with NaN).
bool Overlaps(const ZvSelection::Rect& b, const ZvSelection::Rect& r)
{
    // Rectangles that only touch do not overlap: spans of 0 to 10 and 10 to 20 give left 10 and
    // right 10, a width of 0.
    const double top = std::max(b.top, r.top);
    const double left = std::max(b.left, r.left);
    const double bottom = std::max(std::min(b.bottom, r.bottom), top);
    const double right = std::max(std::min(b.right, r.right), left);
    return right - left > 0 && bottom - top > 0;
}

// Whether the tick count has passed a deadline (the count wraps round in 32 bits).
bool Passed(std::uint32_t deadline) { return static_cast<std::int32_t>(compat::TickCount() - deadline) > 0; }

// Leaves out the square root because squares sort in the same order as lengths; FindMedianBond
// takes one root at the end. A bond lacking an end atom gives 0, which that method discards.
double SquaredLength(const ZVBond& bond)
{
    const ZVAtom* a = bond.GetAtom1();
    const ZVAtom* b = bond.GetAtom2();
    if (a == nullptr || b == nullptr)
        return 0;
    const ZVObject::Point p = a->GetPos();
    const ZVObject::Point q = b->GetPos();
    return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
}

// The set keeps each pair of font and face once, so repeated runs add nothing. The face is cut to
// its low 8 bits.
void AddRuns(std::set<FontFamilyVariation>& fonts, const std::vector<CaptionStyleElement>& runs)
{
    for (const CaptionStyleElement& run : runs)
        fonts.emplace(run.font, static_cast<std::uint8_t>(run.face));
}

// The caption and label fonts of anything with drawing settings.
template <class SettingsOwner>
void AddPairs(std::set<FontFamilyVariation>& fonts, const SettingsOwner& owner)
{
    // The two settings are read as integers and narrowed to the key's types, 16 bits for the font
    // and 8 for the face.
    const auto pair = [&](ZVXDatumID font, ZVXDatumID face) {
        fonts.emplace(static_cast<std::int16_t>(owner.GetDrawSetting(font).AsInt()),
                      static_cast<std::uint8_t>(owner.GetDrawSetting(face).AsInt()));
    };
    pair(kZVXProp_CaptionStyleFont, kZVXProp_CaptionStyleFace);
    pair(kZVXProp_LabelStyleFont, kZVXProp_LabelStyleFace);
}

void AddText(std::set<FontFamilyVariation>& fonts, const ZVText* text)
{
    // Accepts null so that callers can pass a label without testing it first.
    if (text == nullptr)
        return;
    AddPairs(fonts, *text);
    AddRuns(fonts, text->GetStyles());
}

}  // namespace

// ---- single objects ----

ZVAtom* ZvSelection::OneLabel() const
{
    // Groups are taken off the count, so a labelled atom selected together with its groups still
    // counts as one object: 3 held objects with 2 groups leave 1.
    if (Count() - static_cast<int>(RefreshCachedGroups().size()) != 1)
        return nullptr;
    const ZVObjectSet<ZVAtom*>& atoms = RefreshCachedAtoms();
    if (atoms.size() != 1)
        return nullptr;
    ZVAtom* atom = *atoms.begin();
    // An atom without a label does not qualify, although it is the only one.
    return atom->GetLabel() != nullptr ? atom : nullptr;
}

// Gives the one object that is left when groups are not counted. For a labelled atom that is its
// label text, not the atom itself.
ZVObject* ZvSelection::OneObject() const
{
    if (const ZVAtom* atom = OneLabel())
        return atom->GetLabel();
    if (Count() - static_cast<int>(RefreshCachedGroups().size()) != 1)
        return nullptr;
    for (ZVObject* object : GetObjects()) {
        // The count above left groups out, so the search has to pass over them too; otherwise a
        // group standing earlier in the set would be returned.
        if (dynamic_cast<ZVGroupLikeThing*>(object) != nullptr)
            continue;
        if (const auto* atom = dynamic_cast<const ZVAtom*>(object))
            if (ZVText* label = atom->GetLabel())
                return label;
        return object;
    }
    return nullptr;
}

ZVGraphic* ZvSelection::OneOrbital() const
{
    const ZVObjectSet<ZVGraphic*>& graphics = RefreshCachedGraphics();
    // Only graphics are counted here, so other kinds of object may be selected beside the orbital.
    if (graphics.size() != 1 || !(*graphics.begin())->IsOrbital())
        return nullptr;
    return *graphics.begin();
}

ZVText* ZvSelection::OneTitle() const
{
    const int groups = static_cast<int>(RefreshCachedGroups().size());
    // Both the held and the selectable objects must come down to one once groups are taken off, or
    // the title is not alone.
    if (Count() - groups != 1 || static_cast<int>(RefreshCachedAllSelectableObjects().size()) - groups != 1)
        return nullptr;
    const ZVObjectSet<ZVText*>& titles = RefreshCachedTitles();
    return titles.size() == 1 ? *titles.begin() : nullptr;
}

// Returns the first edited text in the order of the selection's pages, whether or not that text is
// itself in the selection.
ZVText* ZvSelection::GetTitleBeingEdited() const
{
    for (const Page* page : RefreshCachedPages())
        if (ZVText* text = page->GetEditedText())
            return text;
    return nullptr;
}

// The editor is looked up on the page of the text being edited, so there is none while no text is
// being edited.
Ter* ZvSelection::GetTer() const
{
    const ZVText* text = GetTitleBeingEdited();
    const Page* page = text ? text->GetPage() : nullptr;
    return page ? page->GetTextEditor() : nullptr;
}

ZVSpline* ZvSelection::GetCurSpline() const
{
    for (const Page* page : RefreshCachedPages())
        if (ZVSpline* spline = page->GetCurrentSpline())
            return spline;
    return nullptr;
}

// The atom must not be null. An atom without bonds gives true, since there is no bond outside the
// selection.
bool ZvSelection::ContainsAllBondsOfAtom(const ZVAtom* atom) const
{
    const std::vector<ZVBond*>& bonds = atom->GetBonds();
    return std::all_of(bonds.begin(), bonds.end(), [this](const ZVBond* bond) { return Contains(bond); });
}

const ZVObjectSet<ZVBond*>& ZvSelection::GetAromaticBonds() const
{
    // A kept but empty set differs from no set: a selection without aromatic bonds is searched
    // once, not on every call.
    if (!m_aromaticBonds) {
        auto bonds = std::make_unique<ZVObjectSet<ZVBond*>>();
        ZvServices::Selection()->FindAromaticBonds(*this, *bonds);
        m_aromaticBonds = std::move(bonds);
        NoteCached();
    }
    return *m_aromaticBonds;
}

// ---- capabilities ----

bool ZvSelection::CanRotate() const
{
    const ZVObjectSet<ZVObject*>& selectable = RefreshCachedAllSelectableObjects();
    // Several objects can turn about one another, so they are not asked one by one.
    if (selectable.size() > 1)
        return true;
    if (selectable.empty())
        return false;
    // With one selectable object left, a lone atom turns only if it has a label to show the turn.
    if (const ZVObjectSet<ZVAtom*>& atoms = RefreshCachedAtoms(); atoms.size() == 1)
        return (*atoms.begin())->IsLabeled();
    // A lone bond is refused here without asking the object's own CanRotate.
    if (RefreshCachedBonds().size() == 1)
        return false;
    return (*selectable.begin())->CanRotate();
}

bool ZvSelection::CanResize() const
{
    const ZVObjectSet<ZVObject*>& selectable = RefreshCachedAllSelectableObjects();
    if (selectable.size() > 1)
        return true;
    if (selectable.empty())
        return false;
    if (const ZVObjectSet<ZVAtom*>& atoms = RefreshCachedAtoms(); atoms.size() == 1) {
        const ZVAtom* atom = *atoms.begin();
        // Resizing is wider than rotation for a lone atom: one without a label still passes if it
        // can scale.
        return atom->IsLabeled() || atom->CanScale();
    }
    if (RefreshCachedBonds().size() == 1)
        return false;
    return (*selectable.begin())->CanScale();
}

// Only a single selectable object answers for itself. An empty selection and one of several
// objects follow CanResize, which gives false and true for them.
bool ZvSelection::CanDistort() const
{
    const ZVObjectSet<ZVObject*>& selectable = RefreshCachedAllSelectableObjects();
    if (selectable.size() != 1)
        return CanResize();
    return (*selectable.begin())->CanDistort();
}

bool ZvSelection::CanCopy() const
{
    const ZVObjectSet<ZVObject*>& selectable = RefreshCachedAllSelectableObjects();
    // The emptiness test is needed because all_of is true for an empty set.
    return !selectable.empty() &&
        std::all_of(selectable.begin(), selectable.end(), [](const ZVObject* o) { return o->CanCopy(); });
}

// One object that can be flattened is enough, unlike CanCopy, where every object must agree.
bool ZvSelection::CanBeFlattened() const
{
    const ZVObjectSet<ZVObject*>& selectable = RefreshCachedAllSelectableObjects();
    if (std::any_of(selectable.begin(), selectable.end(), [](const ZVObject* o) { return o->CanBeFlattened(); }))
        return true;
    // A selected bond may cross one outside the selection. Flattening matters there as well, so
    // unselected crossing bonds are asked too.
    for (const ZVBond* bond : RefreshCachedBonds())
        for (const ZVBond* crossed : bond->GetCrossings())
            if (crossed != nullptr && !Contains(crossed) && crossed->CanBeFlattened())
                return true;
    return false;
}

// ---- counts and structure ----

bool ZvSelection::IsAnyObjectGrouped() const
{
    // A negative value means not worked out yet; afterwards the field holds 0 or 1 until it is
    // reset.
    if (m_anyObjectGrouped < 0) {
        const ZVObjectSet<ZVObject*>& objects = GetObjects();
        m_anyObjectGrouped = std::any_of(objects.begin(), objects.end(), [](const ZVObject* o) {
            // Being inside some group-like container is not enough; the container itself must
            // report that it is a group.
            return o->GetOwnGroup() != nullptr && o->GetOwnGroup()->IsGroup();
        });
    }
    return m_anyObjectGrouped != 0;
}

// Counts the objects whose direct container is not in the selection, which are the topmost ones. A
// held group with three held members counts as 1 if nothing around the group is held.
int ZvSelection::GetNumGroups() const
{
    if (m_groupCount < 0) {
        const ZVObjectSet<ZVObject*>& objects = GetObjects();
        m_groupCount =
            static_cast<std::int32_t>(std::count_if(objects.begin(), objects.end(), [this](const ZVObject* o) {
                return o->GetOwnGroup() == nullptr || !Contains(o->GetOwnGroup());
            }));
    }
    return m_groupCount;
}

// Counts the distinct outermost groups reached from the held atoms. With atoms in two fragments
// the result is 2, but if both fragments lie in one held group, the climbs meet there and the
// result is 1.
int ZvSelection::GetNumFragments() const
{
    if (m_fragmentCount < 0) {
        std::set<const ZVGroupLikeThing*> outermost;
        for (const ZVAtom* atom : RefreshCachedAtoms()) {
            // Climbs while the next group up is held; groups read from files may nest in a
            // circle, so a group met twice ends the climb.
            const ZVGroupLikeThing* group = atom->GetOwnGroup();
            std::set<const ZVGroupLikeThing*> passed;
            while (group != nullptr && passed.insert(group).second) {
                const ZVGroupLikeThing* up = group->GetOwnGroup();
                // The climb stops below the first group outside the selection. The atom's direct
                // group is taken without this test, so it counts even when it is not held itself.
                if (up == nullptr || !Contains(up))
                    break;
                group = up;
            }
            // Atoms without any group add a null entry, and all of them together count as one.
            outermost.insert(group);
        }
        m_fragmentCount = static_cast<std::int32_t>(outermost.size());
    }
    return m_fragmentCount;
}

// Checks that the held atoms of each partly held fragment hang together through held atoms and
// bonds. Separate fragments are not required to be joined to each other.
bool ZvSelection::IsContiguous() const
{
    const ZVObjectSet<ZVAtom*>& heldAtoms = RefreshCachedAtoms();
    if (heldAtoms.empty())
        return false;
    const std::map<ZVFragment*, ZVObjectSet<ZVObject*>>& partial = RefreshCachedPartialFragments();
    // Fragments held whole need no walk, so a selection with atoms and no partial fragment passes
    // at once.
    if (partial.empty())
        return true;
    const ZVObjectSet<ZVBond*>& heldBonds = RefreshCachedBonds();
    for (const auto& entry : partial) {
        ZVObjectSet<ZVObject*> members;
        entry.first->GetAllContainedObjects(members);
        ZVObjectSet<ZVAtom*> atoms;
        ZVObjectSet<ZVBond*> bonds;
        for (ZVObject* member : members) {
            if (auto* atom = dynamic_cast<ZVAtom*>(member))
                atoms.insert(atom);
            else if (auto* bond = dynamic_cast<ZVBond*>(member))
                bonds.insert(bond);
        }
        if (atoms.empty())
            continue;
        ZVObjectSet<ZVAtom*> unheldAtoms = atoms;
        // What is left after the subtraction is the part of the fragment outside the selection.
        // The walk gets these atoms and bonds as its barriers.
        unheldAtoms.Subtract(heldAtoms);
        ZVObjectSet<ZVBond*> unheldBonds = bonds;
        unheldBonds.Subtract(heldBonds);
        // The walk starts at a held atom: from an atom outside the selection it could not leave.
        const auto start = std::find_if(atoms.begin(), atoms.end(),
                                        [&unheldAtoms](ZVAtom* atom) { return unheldAtoms.count(atom) == 0; });
        // A fragment of which no atom is held cannot be split by the selection, so it is passed
        // over.
        if (start == atoms.end())
            continue;
        ZVObjectSet<ZVAtom*> reached;
        (*start)->GetAtomsInSameStructure(reached, unheldAtoms, unheldBonds);
        // Only atoms of this fragment are counted, since the comparison below is against the
        // fragment's own size.
        const auto reachedMembers =
            std::count_if(reached.begin(), reached.end(), [&atoms](ZVAtom* atom) { return atoms.count(atom) != 0; });
        // Every member must be either unheld or reached. With 6 atoms, 2 of them unheld, a walk
        // that reaches 3 of the 4 held ones gives 5, less than 6, and the selection is in pieces;
        // reaching all 4 gives 6 and the next fragment is tried.
        if (unheldAtoms.size() + static_cast<std::size_t>(reachedMembers) < atoms.size())
            return false;
    }
    return true;
}

// ---- rectangles ----

ZvSelection::Rect ZvSelection::GetActualObjectsRect() const
{
    if (m_actualObjectsRect)
        return *m_actualObjectsRect;
    const ZVObjectSet<ZVObject*> objects = GetObjects();
    // Objects that do not draw are left out as long as something draws. If nothing does, all of
    // them are measured, so the selection still has a rectangle.
    const bool anyDraws = std::any_of(objects.begin(), objects.end(), [](const ZVObject* o) { return o->WillDraw(); });
    // The optional tells no bounds yet from real bounds. Starting with a default rectangle would
    // draw that rectangle into the union.
    std::optional<Rect> rect;
    for (const ZVObject* object : objects) {
        if (anyDraws && !object->WillDraw())
            continue;
        // Bounds read from files may be NaN or infinite; they would spoil the union.
        const Rect bounds = object->GetBounds();
        if (IsFiniteRect(bounds))
            rect = rect ? UnionRect(*rect, bounds) : bounds;
    }
    // If no object has finite bounds, a default rectangle is kept, and later calls return it
    // without measuring again.
    m_actualObjectsRect = std::make_unique<Rect>(rect.value_or(Rect()));
    return *m_actualObjectsRect;
}

ZvSelection::Rect ZvSelection::GetObjectsRectForGraphicsOutput() const
{
    // The result is not cached, so a changed border preference shows at the next call.
    return GrownRect(GetActualObjectsRect(), ZvServices::Preferences()->GetPrefDouble("graphicsOutputBorder"));
}

// Takes its scale from GetObjectsPage, while the output and selectable versions use the
// selection's own page.
ZvSelection::PixelRect ZvSelection::GetObjectsCurRect() const { return ToPixels(GetObjectsPage(), GetObjectsRect()); }

ZvSelection::PixelRect ZvSelection::GetObjectsCurRectForGraphicsOutput() const
{
    return ToPixels(m_page, GetObjectsRectForGraphicsOutput());
}

ZvSelection::Rect ZvSelection::GetAllSelectableObjectsRect() const
{
    if (m_allSelectableObjectsRect)
        return *m_allSelectableObjectsRect;
    // Validation comes before the bounds are read, so that the rectangle is measured on objects
    // brought up to date.
    ValidateAllObjects();
    // In the set's order, copied: measuring may drop the selection's caches.
    const ZVObjectSet<ZVObject*>& cached = RefreshCachedAllSelectableObjects();
    const std::vector<ZVObject*> selectable(cached.begin(), cached.end());
    std::optional<Rect> rect;
    if (!selectable.empty()) {
        // From the first object that draws (the first of all when none does), joined with every
        // later one that draws; sub-selection bounds count only the selected parts.
        auto start =
            std::find_if(selectable.begin(), selectable.end(), [](const ZVObject* o) { return o->WillDraw(); });
        if (start == selectable.end())
            start = selectable.begin();
        for (auto it = start; it != selectable.end(); ++it) {
            // The starting object is exempt from the drawing test. When nothing draws, only the
            // first object is therefore measured, unlike GetActualObjectsRect, which then joins
            // them all.
            if (it != start && !(*it)->WillDraw())
                continue;
            const Rect bounds = (*it)->GetSubselectionBounds();
            if (IsFiniteRect(bounds))
                rect = rect ? UnionRect(*rect, bounds) : bounds;
        }
    }
    m_allSelectableObjectsRect = std::make_unique<Rect>(rect.value_or(Rect()));
    return *m_allSelectableObjectsRect;
}

ZvSelection::PixelRect ZvSelection::GetAllSelectableObjectsCurRect() const
{
    return ToPixels(m_page, GetAllSelectableObjectsRect());
}

// ---- validation and redrawing ----

void ZvSelection::ValidateAllObjects() const
{
    // Copies, in the set's order: validating may make or move tags and so drop caches.
    const ZVObjectSet<ZVObject*>& all = GetObjects();
    const std::vector<ZVObject*> objects(all.begin(), all.end());
    if (objects.empty())
        return;
    // The tags are copied as well, because the set is consulted throughout a loop that may drop
    // the cache behind it.
    const ZVObjectSet<ZVObjectTag*> tags = RefreshCachedObjectTags();
    for (const ZVObject* object : objects) {
        // Without tags in the selection no object is one of them: no cast for each.
        const auto* tag = tags.empty() ? nullptr : dynamic_cast<const ZVObjectTag*>(object);
        // Tags wait for the second pass, after the objects they may belong to have been validated.
        if (tag == nullptr || tags.count(const_cast<ZVObjectTag*>(tag)) == 0)
            object->Validate();
    }
    // Drops the tag cache so that the next line collects the tags afresh, including those made or
    // moved in the first pass.
    m_objectTags.reset();
    const ZVObjectSet<ZVObjectTag*> newTags = RefreshCachedObjectTags();
    for (const ZVObjectTag* tag : newTags) {
        const Page* page = tag->GetPage();
        // The text being edited is left alone. A tag without a page cannot be under edit and is
        // validated.
        if (page == nullptr || page->GetEditedText() != tag)
            tag->Validate();
    }
}

// Validates objects in slices so that the program stays responsive. It returns 0 when nothing was
// validated, -1 when the end was reached after some work, and 1 when it stopped for time or for
// waiting events, in which case another call goes on from there.
int ZvSelection::ValidateSomeObjects(long ticks, bool wholeArea) const
{
    // The unsigned sum may wrap round, which Passed allows for by looking at the signed
    // difference.
    const std::uint32_t deadline = compat::TickCount() + static_cast<std::uint32_t>(ticks);
    const ZVObjectSet<ZVObject*> objects = GetObjects();
    if (objects.empty())
        return 0;
    const Document* document = m_page ? m_page->GetDocument() : nullptr;
    // Without a document or a scale the area stays a default rectangle.
    Rect area;
    if (document != nullptr) {
        if (wholeArea)
            area = document->GetPageRect();
        else if (const DocScale* scale = m_page->GetScale())
            area = scale->CurToInternRect(document->GetDrawingPaneRect());
    }
    // Collected once before the loop, so each object costs one lookup instead of a pass over the
    // pages.
    std::set<const ZVObject*> edited;
    for (const Page* page : RefreshCachedPages())
        if (const ZVText* text = page->GetEditedText())
            edited.insert(text);
    bool validated = false;
    for (const ZVObject* object : objects) {
        ZvServices::Platform()->TickStatusBar(1);
        if (object->IsValid() || edited.count(object) != 0)
            continue;
        // Objects that do not draw have no place to compare with the area, so they are validated
        // wherever they are.
        if (object->WillDraw()) {
            const Rect bounds = object->GetBounds();
            // The area test is applied only when left and right are both nonzero. An object with
            // either at 0 is validated even if it seems to lie outside.
            if (bounds.left != 0 && bounds.right != 0 && !Overlaps(bounds, area))
                continue;
        }
        object->Validate();
        validated = true;
        // The test comes after the validation, so even a call with 0 ticks finishes one object
        // that needs it and repeated calls make progress. The result is 1 even if that object
        // happened to be the last.
        if (Passed(deadline) || ZvServices::Platform()->GetNumEventsInQueue() > 0)
            return 1;
    }
    return validated ? -1 : 0;
}

void ZvSelection::InvalAllObjects() const
{
    // Works on a copy of the set, so the loop does not depend on the cache should an object's
    // invalidation drop it. The methods below do the same.
    for (const ZVObject* object : ZVObjectSet<ZVObject*>(GetObjects()))
        object->Invalidate();
}

void ZvSelection::InvalAllLabels() const
{
    for (const ZVText* label : ZVObjectSet<ZVText*>(RefreshCachedAtomLabels()))
        label->Invalidate();
    // Tags are taken from the objects that carry them, so a tag is invalidated even if it is not
    // selected itself.
    for (const ZVObject* object : ZVObjectSet<ZVObject*>(GetObjects()))
        for (const ZVObjectTag* tag : std::set<ZVObjectTag*>(object->GetTags()))
            tag->Invalidate();
}

void ZvSelection::InvalAllArrows() const
{
    for (const ZVArrow* arrow : ZVObjectSet<ZVArrow*>(RefreshCachedArrows()))
        arrow->Invalidate();
    // All graphics are included, not only those that look like arrows.
    for (const ZVGraphic* graphic : ZVObjectSet<ZVGraphic*>(RefreshCachedGraphics()))
        graphic->Invalidate();
}

void ZvSelection::InvalAllBonds() const
{
    for (const ZVBond* bond : ZVObjectSet<ZVBond*>(RefreshCachedBonds()))
        bond->Invalidate();
}

void ZvSelection::InvalAllSplines() const
{
    for (const ZVSpline* spline : ZVObjectSet<ZVSpline*>(RefreshCachedSplines()))
        spline->Invalidate();
}

// ---- chemistry flags and measures ----

double ZvSelection::FindMedianBond() const
{
    if (m_medianBondLength != -1.0)
        return m_medianBondLength;
    std::vector<double> squares;
    const auto measure = [&squares](const ZVBond& bond) {
        // A NaN length fails the test and stays out of the sort.
        const double square = SquaredLength(bond);
        // Zero lengths, from coinciding or missing end atoms, are left out too, so they cannot
        // pull the median down.
        if (square > 0)
            squares.push_back(square);
    };
    for (const ZVBond* bond : RefreshCachedBonds())
        measure(*bond);
    // A contracted label stands for a structure that is not drawn; its bonds count as much as the
    // visible ones.
    for (const ZVText* label : RefreshCachedAtomLabels())
        if (const auto* contracted = dynamic_cast<const LabelParserContracted*>(label->GetParser()))
            for (const ZVObject* hidden : contracted->GetObjects())
                if (const auto* bond = dynamic_cast<const ZVBond*>(hidden))
                    measure(*bond);
    if (squares.empty()) {
        // With no usable bond, the page's bond length setting stands in, or 0 without a page. This
        // fallback is cached like a measured value.
        m_medianBondLength = m_page ? m_page->GetDrawSetting(kZVXProp_BondLength).AsDouble() : 0;
    } else {
        std::sort(squares.begin(), squares.end());
        // For an even count this takes the upper of the two middle values and does not average.
        // Squares of 1, 4, 9 and 16 give index 2, the value 9 and a length of 3.
        m_medianBondLength = std::sqrt(squares[squares.size() / 2]);
    }
    return m_medianBondLength;
}

bool ZvSelection::HasQuadrupleBond() const
{
    // Kept in three states: negative for not known, then 0 or 1. HasResidues uses the same scheme.
    if (m_hasQuadrupleBond < 0) {
        const ZVObjectSet<ZVBond*>& bonds = RefreshCachedBonds();
        m_hasQuadrupleBond =
            std::any_of(bonds.begin(), bonds.end(), [](const ZVBond* bond) { return bond->GetOrder() == 4; });
    }
    return m_hasQuadrupleBond != 0;
}

bool ZvSelection::HasResidues() const
{
    if (m_hasResidues < 0) {
        const ZVObjectSet<ZVAtom*>& atoms = RefreshCachedAtoms();
        m_hasResidues = std::any_of(atoms.begin(), atoms.end(), [](const ZVAtom* atom) { return atom->IsResidue(); });
    }
    return m_hasResidues != 0;
}

bool ZvSelection::ColorUsed() const
{
    // An object that takes its colour from the document follows the document's foreground; only
    // a colour of its own is colour in use (the document's default is explicit black).
    for (const ZVObject* object : RefreshCachedAllSelectableObjects()) {
        const ZVColor colour = object->GetColor();
        if (colour.method != kColorMethodRGB)
            continue;
        const Page* page = object->GetPage();
        // An explicit colour equal to the page's foreground does not count. An object without a
        // page has nothing to compare with, so its explicit colour does.
        if (page == nullptr || colour != page->GetDrawSetting(kZVXProp_ForegroundColor).GetColor())
            return true;
    }
    for (const ZVGraphic* graphic : RefreshCachedGraphics()) {
        // Shading and fading count as colour whatever colour the graphic itself has.
        if (graphic->IsShaded() || graphic->IsFaded())
            return true;
        if (const auto* orbital = dynamic_cast<const ZVGraphicOrbital*>(graphic))
            if (IsColouredOrbitalType(orbital->GetOrbitalType()))
                return true;
    }
    // A later style run in an explicit colour, whatever colour it is.
    for (const ZVText* text : RefreshCachedTextItems()) {
        const std::vector<CaptionStyleElement>& runs = text->GetStyles();
        // Starts at the second run, so a text with a single run never counts through this loop,
        // even if that run has an explicit colour.
        for (std::size_t i = 1; i < runs.size(); ++i)
            if (runs[i].color.method == kColorMethodRGB)
                return true;
    }
    return false;
}

const std::set<FontFamilyVariation>& ZvSelection::GetUsedFonts() const
{
    if (m_usedFonts)
        return *m_usedFonts;
    auto fonts = std::make_unique<std::set<FontFamilyVariation>>();
    // The pages' own caption and label fonts are included even if no object uses them.
    for (const Page* page : RefreshCachedPages())
        AddPairs(*fonts, *page);
    for (const ZVObject* object : GetObjects()) {
        AddPairs(*fonts, *object);
        // The kinds exclude one another in this chain, but the settings above and the tags below
        // are collected for every object.
        if (const auto* text = dynamic_cast<const ZVText*>(object)) {
            AddRuns(*fonts, text->GetStyles());
        } else if (const auto* atom = dynamic_cast<const ZVAtom*>(object)) {
            // A labelled atom adds the fonts of its label's runs. Only an atom that fails this
            // test is looked at as a connection point, whose star is drawn in the symbol font with
            // the atom's own label face.
            if (atom->IsLabeled() && atom->GetLabel() != nullptr)
                AddRuns(*fonts, atom->GetLabel()->GetStyles());
            else if (atom->GetAtomType() == kExternalConnectionPoint &&
                     atom->GetExternalConnectionType() == kExternalConnectionStar)
                fonts->emplace(kSymbolFontFamily,
                               static_cast<std::uint8_t>(atom->GetDrawSetting(kZVXProp_LabelStyleFace).AsInt()));
        } else if (const auto* table = dynamic_cast<const ZVTable*>(object)) {
            const std::size_t cells = CellPageCount(*table);
            for (std::size_t i = 0; i < cells; ++i)
                if (const Page* cell = table->GetCellPages()[i]) {
                    // A cell is a page of its own, so its fonts come from that page's selection,
                    // which runs this same method and keeps its own result. Tables nested in cells
                    // are covered in this way.
                    const std::set<FontFamilyVariation>& inCell = cell->AllObjects().GetUsedFonts();
                    fonts->insert(inCell.begin(), inCell.end());
                }
        } else if (const auto* map = dynamic_cast<const ZVPlasmidMap*>(object)) {
            AddRuns(*fonts, map->GetTextStyles());
            // Each region has settings and text runs of its own beside those of the map; null
            // entries are skipped.
            for (const PlasmidMapRegion* region : map->GetRegions())
                if (region != nullptr) {
                    AddPairs(*fonts, *region);
                    AddRuns(*fonts, region->GetTextStyles());
                }
        } else if (const auto* plate = dynamic_cast<const ZVGEPPlate*>(object)) {
            // Only gel lanes are asked for a label here, and a lane without one adds nothing.
            for (const PlateLane* lane : plate->GetLanes())
                if (const auto* gelLane = dynamic_cast<const GelLane*>(lane))
                    AddText(*fonts, gelLane->GetLabel());
        }
        for (const ZVObjectTag* tag : object->GetTags())
            AddText(*fonts, tag);
    }
    // The member is set only when the collection is complete, so a later call never sees a partial
    // set.
    m_usedFonts = std::move(fonts);
    return *m_usedFonts;
}

// One atom that uses properties or one bond with a query tag is enough for "Va". An empty
// selection has neither and gives "VY".
std::string ZvSelection::ZvtSignature() const
{
    const ZVObjectSet<ZVAtom*>& atoms = RefreshCachedAtoms();
    const ZVObjectSet<ZVBond*>& bonds = RefreshCachedBonds();
    const bool queries =
        std::any_of(atoms.begin(), atoms.end(), [](const ZVAtom* atom) { return atom->UsesProperties(); }) ||
        std::any_of(bonds.begin(), bonds.end(), [](const ZVBond* bond) { return bond->GetBondQueryTag(); });
    return queries ? "Va" : "VY";
}
