/*
 * Carries the behaviour that drawing objects share: selection of wholes and parts, tags, grouping,
 * stacking order, undo steps, error display and drawing. Changes travel outwards: an object marks
 * itself invalid or changed, then tells its tags, its group, the geometries, constraints and
 * arrows that depend on it, and the page's cached selections. Draw validates first, and validating
 * queues the object's area for redraw. Setters that can be undone build their undo step before
 * they change the field, because the step is made from the object as it stands. Much of this does
 * nothing for an object without a page.
 */
#include "ZVObject.h"

#include "AnalysisError.h"
#include "Document.h"
#include "Page.h"
#include "PageDraw.h"
#include "PostScriptSink.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGeometry.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVObjectUndo.h"
#include "ZVRects.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvShellService.h"
#include "ZvStatusStyle.h"
#include "ZvViewService.h"
#include "compatTicks.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

// While this is not zero, Draw returns at once and visibility or bounds changes do not report a
// modified area to the page.
std::int16_t gDeferUpdate = 0;
// When set, a transform that changes lengths also scales the object's own settings; a pure
// rotation or shift does not.
bool gScaleAtomLabelsAndSettings = false;

// ---- SubIndex ----

SubIndex::SubIndex(int n) { Insert(n); }

// The number -1 stands for the whole object and replaces any part numbers. Other numbers join the
// set and leave the whole mark as it is.
void SubIndex::Insert(int n)
{
    if (n == -1) {
        m_numbers.clear();
        m_all = true;
    } else {
        m_numbers.insert(n);
    }
}

// A union in which the whole wins: if either side is whole, the numbers are dropped.
void SubIndex::Insert(const SubIndex& other)
{
    m_all = m_all || other.m_all;
    if (m_all)
        m_numbers.clear();
    else
        m_numbers.insert(other.m_numbers.begin(), other.m_numbers.end());
}

void SubIndex::Erase(const SubIndex& other)
{
    // A whole on either side empties the result, since a whole keeps no list to take numbers from:
    // whole minus {2} is nothing, not everything but 2.
    if (m_all || other.m_all) {
        Clear();
        return;
    }
    for (int n : other.m_numbers)
        m_numbers.erase(n);
}

void SubIndex::Clear()
{
    m_numbers.clear();
    m_all = false;
}

// ---- ZVSubobjectRef and ZVless ----

ZVSubobjectRef& ZVSubobjectRef::operator=(ZVObject* newObject)
{
    object = newObject;
    // Remembers which part was hit at this moment; -1 means the whole object or no object.
    subIndex = newObject ? newObject->GetSubIndexOfHit() : -1;
    return *this;
}

bool ZVSubobjectRef::IsSame(const ZVObject* other) const
{
    if (object == nullptr && other == nullptr)
        return true;
    if (object != other)
        return false;
    // From here on other cannot be null: it equals object, and the case of both being null has
    // already returned.
    const SubIndex hit = other->GetSubIndexesOfHit();
    const int smallest = hit.HasNumbers() && !hit.IsAll() ? *hit.Numbers().begin() : -1;
    // With subIndex 3 and a hit on {1, 2}, the smallest is 1 and differs, so the two count as the
    // same only if the object cannot be selected by those parts.
    if (subIndex != smallest && hit.HasNumbers())
        return !other->IsSubselectable(hit);
    return subIndex == smallest;
}

// Orders by index, and by address where indexes tie, so that distinct objects never compare equal.
// Null sorts with index -1. An object's index must not change while it sits in a set ordered this
// way; SetIndex takes it out first.
bool ZVless::operator()(const ZVObject* a, const ZVObject* b) const
{
    const std::int32_t ia = a ? a->GetIndex() : -1;
    const std::int32_t ib = b ? b->GetIndex() : -1;
    if (ia != ib)
        return ia < ib;
    return std::less<const ZVObject*>()(a, b);
}

// ---- ZVObject ----

namespace {

bool IsScaling(const qk::MatrixTemplate2D<double>& m)
{
    // Compares the squared length of each column with 1, which rotations and mirrorings keep. With
    // a = 2 and c = 0 the first test gives 4 - 1 = 3, well over the margin.
    return std::fabs(m.a * m.a + m.c * m.c - 1) > 1e-6 || std::fabs(m.b * m.b + m.d * m.d - 1) > 1e-6;
}

double ColumnLength(const qk::MatrixTemplate3D<double>& m, int column)
{
    return std::sqrt(m.m[0][column] * m.m[0][column] + m.m[1][column] * m.m[1][column] +
                     m.m[2][column] * m.m[2][column]);
}

bool IsScaling(const qk::MatrixTemplate3D<double>& m)
{
    for (int column = 0; column < 3; ++column) {
        const double length = ColumnLength(m, column);
        if (std::fabs(length * length - 1) > 1e-6)
            return true;
    }
    return false;
}

// The larger axis factor, or the smaller when the larger is exactly 1.
double SettingsFactor(std::vector<double> factors)
{
    // The list must not be empty. {1, 0.5} sorts to {0.5, 1} and gives 0.5, so shrinking along one
    // axis still counts; {2, 3} gives 3.
    std::sort(factors.begin(), factors.end());
    return factors.back() == 1 ? factors.front() : factors.back();
}

bool PreferenceOn(const char* key) { return ZvServices::Preferences()->GetPrefBool(key); }

// The preference that decides whether an error of the kind is highlighted; null: never.
const char* ErrorPreference(std::int32_t kind)
{
    // Kinds not listed fall under the general preference, so a new kind is highlighted under that
    // one until it gets its own case.
    switch (kind) {
    case 0:
    case 14:
        return nullptr;
    case 1:
    case 4:
        return "showWarnValence";
    case 3:
        return "showWarnParens";
    case 6:
        return "showWarnIsotopes";
    case 7:
        return "showWarnStrayBonds";
    case 8:
    case 9:
    case 13:
        return "showWarnStrayAtoms";
    case 10:
        return "showWarnUndefinedStereo";
    case 11:
        return "showWarnAmbigStereo";
    case 12:
        return "showWarnStereoBtw";
    case 15:
        return "showWarnLinearAtoms";
    default:
        return "showWarnMisc";
    }
}

template <class Basis>
bool HasBasisObject(const Basis* basis, const ZVObject* object)
{
    const auto& objects = basis->GetBasisObjects();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

// An empty basis counts as contained, since there is no object that could fail the test.
template <class Basis>
bool AllBasisObjectsIn(const Basis* basis, const ZVObjectSet<ZVObject*>& set)
{
    for (ZVObject* object : basis->GetBasisObjects())
        if (set.count(object) == 0)
            return false;
    return true;
}

}  // namespace

// Takes the scale from the page but does not register the object there. Without a page the scale
// is null, and GetCurBounds then returns an empty rectangle.
ZVObject::ZVObject(Page* page)
    : m_page(page)
    , m_scale(page ? page->GetScale() : nullptr)
{
}

ZVObject::~ZVObject()
{
    // Leaves the group first, while the object is still whole enough for the group to remove it.
    SetGroup(nullptr);
    std::set<ZVObjectTag*> tags;
    // The tags are moved to a local set before they are deleted, so a tag that reaches back to its
    // owner while dying finds m_tags empty and cannot upset the loop.
    tags.swap(m_tags);
    for (ZVObjectTag* tag : tags)
        delete tag;
    if (m_page != nullptr) {
        // A destroyed object never stays in its page's registry, and takes its id only when the
        // id map holds it under that id.
        Page* page = m_page;
        page->Unregister(this);
        const auto entry = page->m_idMap.find(m_id);
        if (entry != page->m_idMap.end() && entry->second == this) {
            page->m_idMap.erase(entry);
            // This may destroy the page, so nothing after it may use m_page or page.
            if (page->m_idMap.empty() && page->MayDeleteItselfWhenEmpty())
                delete page;
        }
    }
}

void ZVObject::InvalidateLassoState() const
{
    if (m_page == nullptr)
        return;
    m_page->LassoedOnly().Invalidate();
    m_page->LassoedStatusStyle().Invalidate();
}

void ZVObject::SetLassoed(bool lassoed)
{
    // A change is more than a flipped flag. Going from some parts to none counts, and so does
    // asking for the whole while GetSelectedSet still reports part numbers.
    bool change;
    if (m_selectedSet.HasNumbers())
        change = !lassoed || GetSelectedSet().HasNumbers();
    else if (lassoed != m_selectedSet.IsAll())
        change = true;
    else
        change = lassoed && GetSelectedSet().HasNumbers();
    // The caches, menus and lasso time are touched only on a real change, so selecting an already
    // selected object again keeps its earlier time.
    if (change) {
        m_selectedSet.Clear();
        if (lassoed)
            m_selectedSet.Insert(-1);
        InvalidateLassoState();
        ZvServices::Shell()->App_InvalMenus();
        if (lassoed)
            m_lassoTime = compat::TickCount();
    }
    // Done even without a change: the visible tags lose their own selection, as they go with their
    // owner, and the group is told in either case.
    for (ZVObjectTag* tag : m_tags)
        if (tag->IsVisible())
            tag->SetLassoed(false);
    if (m_group != nullptr)
        m_group->SetObjectLassoed(this, lassoed);
}

void ZVObject::SetLassoed(const SubIndex& parts, bool lassoed)
{
    // Parts that cannot be selected separately turn the request into one for the whole object.
    if (!IsSubselectable(parts)) {
        SetLassoed(lassoed);
        return;
    }
    if (lassoed) {
        // The time is set only when the selection starts from nothing, so adding parts later does
        // not renew it.
        if (m_selectedSet.IsNothing())
            m_lassoTime = compat::TickCount();
        m_selectedSet.Insert(parts);
    } else {
        m_selectedSet.Erase(parts);
    }
    for (ZVObjectTag* tag : m_tags)
        if (tag->IsVisible())
            tag->SetLassoed(false);
    InvalidateLassoState();
    ZvServices::Shell()->App_InvalMenus();
    if (m_group != nullptr)
        m_group->SetObjectLassoed(this, lassoed);
}

void ZVObject::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    UndoByObject(std::make_unique<UndoObjectVisibility>(this));
    // A hidden object must not stay selected, so it is deselected before the flag changes.
    if (!visible && IsAnythingLassoed())
        SetLassoed(false);
    m_visible = visible;
    if (gDeferUpdate == 0 && m_page != nullptr)
        m_page->ModifiedRect(GetBounds());
}

// Unlike SetVisible, this records no undo step and leaves the selection alone.
void ZVObject::SetTemporarilyInvisible(bool invisible)
{
    if (invisible == m_temporarilyInvisible)
        return;
    m_temporarilyInvisible = invisible;
    if (gDeferUpdate == 0 && m_page != nullptr)
        m_page->ModifiedRect(GetBounds());
}

ZVGroupLikeThing* ZVObject::GetGroup(bool flag) const { return m_group ? m_group->GetGroup(flag) : nullptr; }

ZVGroupLikeThing* ZVObject::GetIntegralGroup() const { return m_group ? m_group->GetIntegralGroup() : nullptr; }

void ZVObject::SetGroupWithUndo(ZVGroupLikeThing* group)
{
    if (group == m_group)
        return;
    UndoByObject(std::make_unique<UndoGroupObject>(this));
    SetGroup(group);
    // It is the requested group that is told, even if SetGroup passed it over and settled on one
    // further out.
    if (group != nullptr)
        group->ChemistryChanged();
}

// Looks at the object's own settings, then the page's. Without a page it returns a static empty
// value, which lets the reference outlive the call.
const ZVVariant& ZVObject::GetDrawSetting(ZVXDatumID id) const
{
    if (const auto own = m_drawSettings.find(id); own != m_drawSettings.end())
        return own->second;
    static const ZVVariant none;
    return m_page ? m_page->GetDrawSetting(id) : none;
}

ZVColor ZVObject::GetColor() const { return GetDrawSetting(kZVXProp_ForegroundColor).GetColor(); }

int ZVObject::GetSubIndexOfHit() const
{
    if (!m_subIndexOfHit.HasNumbers() || m_subIndexOfHit.IsAll())
        return -1;
    return *m_subIndexOfHit.Numbers().begin();
}

bool ZVObject::IsSubObjectLassoed(int n) const { return m_selectedSet.Numbers().count(n) != 0; }

void ZVObject::Invalidate() const
{
    // An object already invalid has passed the news on, so it stops here. Together with clearing
    // m_valid before anyone else is told, this ends the round when a tag or group calls back.
    if (!m_valid)
        return;
    ForgetMovedBounds(m_page);
    m_valid = false;
    if (!m_tags.empty()) {
        // Works on a copy, because invalidating a tag may change m_tags during the loop.
        const std::set<ZVObjectTag*> tags = m_tags;
        for (ZVObjectTag* tag : tags) {
            if (tag->IsDeleted() || !tag->WillDraw())
                continue;
            // The tag's present area is marked while its bounds are still valid; after Invalidate
            // they can no longer be relied on.
            if (tag->IsValid() && m_page != nullptr)
                m_page->InvalWindow(tag->GetBounds());
            // Asked again because the calls just above may have led to the tag's deletion.
            if (!tag->IsDeleted())
                tag->Invalidate();
        }
    }
    if (m_page == nullptr)
        return;
    if (m_page->IsOnPage(this))
        ZvServices::View()->NeedToValidateObjects();
    // Geometries and constraints are placed from their basis objects, so those resting on this
    // object go stale with it.
    for (ZVGeometry* geometry : m_page->Geometries())
        if (HasBasisObject(geometry, this))
            geometry->Invalidate();
    for (ZVConstraint* constraint : m_page->Constraints())
        if (HasBasisObject(constraint, this))
            constraint->Invalidate();
    // The page's arrows are asked first: most pages have none, and the cast costs each object.
    if (!m_page->Arrows().empty() && dynamic_cast<const ZVArrow*>(this) == nullptr) {
        for (ZVArrow* arrow : m_page->Arrows())
            if (!arrow->IsDeleted() && (arrow->GetArrowSource() == m_id || arrow->GetArrowTarget() == m_id))
                arrow->Invalidate();
    }
    if (m_group != nullptr)
        m_group->Invalidate();
    if (IsAnythingLassoed())
        m_page->LassoedOnly().InvalidateLassoRect();
}

void ZVObject::Validate() const
{
    if (m_valid)
        return;
    for (ZVObjectTag* tag : m_tags)
        if (tag->IsVisible())
            tag->Validate();
    // Set before the bounds are asked for, so a Validate reached from GetCurBounds returns at
    // once.
    m_valid = true;
    if (m_page == nullptr || !WillDraw())
        return;
    if (Document* document = m_page->GetDocument())
        document->AddToPendingRedraw(GetCurBounds());
}

void ZVObject::ClearSelected()
{
    m_selectedSet.Clear();
    SetLassoed(false);
}

void ZVObject::AddSelected(int n)
{
    if (m_selectedSet.IsNothing()) {
        // Going through the whole selection stamps the time and tells menus and group. The whole
        // mark is then cleared, so AddSelected(4) on an unselected object ends with just {4}.
        SetLassoed(true);
        m_selectedSet.Clear();
    }
    m_selectedSet.Insert(n);
    InvalidateLassoState();
}

void ZVObject::RemoveSelected(int n)
{
    m_selectedSet.RemoveNumber(n);
    // When the last part goes, the object as a whole is deselected, which also informs its group.
    if (!m_selectedSet.HasNumbers())
        SetLassoed(false);
    InvalidateLassoState();
}

// A selection of parts blocks copying, and likewise flipping, rotating and scaling below, which
// act on whole objects.
bool ZVObject::CanCopy() const { return !m_selectedSet.HasNumbers(); }

bool ZVObject::CanFlip() const { return !m_selectedSet.HasNumbers(); }

bool ZVObject::CanRotate() const { return !m_selectedSet.HasNumbers(); }

bool ZVObject::CanScale() const { return !m_selectedSet.HasNumbers(); }

void ZVObject::SetGroup(ZVGroupLikeThing* group)
{
    if (group == m_group)
        return;
    if (m_group != nullptr)
        m_group->RemoveObject(this);
    m_group = nullptr;
    // Climbs outwards to the first group that may hold the object. One that cannot be in a
    // fragment, given a fragment inside a plain group, lands in the plain group; if none fits, it
    // stays ungrouped. An object is also kept from becoming its own group here.
    for (ZVGroupLikeThing* candidate = group; candidate != nullptr; candidate = candidate->GetOwnGroup()) {
        if (CanBeInFragment() || (!candidate->IsFragment() && candidate != this)) {
            m_group = candidate;
            candidate->InsertObject(this);
            return;
        }
    }
}

void ZVObject::ModifiedBounds() const
{
    if (gDeferUpdate == 0 && m_page != nullptr && WillDraw())
        m_page->ModifiedRect(GetBounds());
}

void ZVObject::UndoByObject(std::unique_ptr<UndoCommand> step)
{
    // The outermost parent decides, so a part's step is recorded if its owner is on the page.
    if (m_parent != nullptr) {
        m_parent->UndoByObject(std::move(step));
        return;
    }
    Document* document = m_page ? m_page->GetDocument() : nullptr;
    if (document == nullptr)
        return;
    // Changes to objects not yet on the page are dropped from undo, except during a replay, when
    // objects may be off the page for the moment.
    if (!document->IsReplayingUndo() && !m_page->IsOnPage(this))
        return;
    document->UndoByObject(std::move(step));
}

ZVObject::Rect ZVObject::GetBounds() const
{
    Rect bounds = GetBoundsWithoutTags();
    for (ZVObjectTag* tag : m_tags)
        if (tag->WillDraw())
            bounds = UnionRect(bounds, tag->GetBounds());
    return bounds;
}

bool ZVObject::DrawWithNonGraphic() const
{
    if (!m_visible)
        return false;
    return std::any_of(m_tags.begin(), m_tags.end(), [](const ZVObjectTag* tag) { return tag->IsVisible(); });
}

void ZVObject::Draw(CwPortBase*& port, PostScriptSink* sink) const
{
    if (gDeferUpdate != 0 || !m_visible)
        return;
    ZvServices::Platform()->WatchCursorTimer_Tick();
    Validate();
    if (DrawWithGraphic()) {
        if (port != nullptr) {
            if (sink != nullptr)
                sink->PSEnter();
            DrawGraphicQD(port);
        }
        if (sink != nullptr)
            DrawGraphicPS(sink);
    }
    if (DrawWithNonGraphic()) {
        if (port != nullptr) {
            // If the sink does not take non-graphic parts as PostScript, it leaves PostScript mode
            // here and the port's drawing alone carries them.
            if (sink != nullptr && !sink->IsNonGraphicPostScript())
                sink->PSExit();
            DrawNonGraphicQD(port);
        }
        if (sink != nullptr && sink->IsNonGraphicPostScript())
            DrawNonGraphicPS(sink);
    }
}

void ZVObject::DrawNonGraphicQD(CwPortBase*& port) const
{
    for (ZVObjectTag* tag : m_tags)
        if (tag->IsVisible())
            tag->DrawNonGraphicQD(port);
}

void ZVObject::DrawNonGraphicPS(PostScriptSink* sink) const
{
    for (ZVObjectTag* tag : m_tags)
        if (tag->IsVisible())
            tag->DrawNonGraphicPS(sink);
}

void ZVObject::Flip(FlipType type, const Point&, bool)
{
    for (ZVObjectTag* tag : m_tags)
        tag->FlippedParent(type);
    if (m_page != nullptr)
        m_page->ChangedChemistry().insert(this);
}

void ZVObject::Transform(const qk::MatrixTemplate2D<double>& m)
{
    ForgetMovedBounds(m_page);
    // For a matrix that doubles x and keeps y, the column lengths are 2 and 1, and the settings
    // grow by 2.
    if (gScaleAtomLabelsAndSettings && IsScaling(m))
        ScaleObjectSettings(SettingsFactor({std::sqrt(m.a * m.a + m.c * m.c), std::sqrt(m.b * m.b + m.d * m.d)}));
    TransformTags(m);
}

void ZVObject::Transform(const qk::MatrixTemplate3D<double>& m)
{
    ForgetMovedBounds(m_page);
    if (gScaleAtomLabelsAndSettings && IsScaling(m))
        ScaleObjectSettings(SettingsFactor({ColumnLength(m, 0), ColumnLength(m, 1), ColumnLength(m, 2)}));
}

void ZVObject::TransformTags(const qk::MatrixTemplate2D<double>& m)
{
    for (ZVObjectTag* tag : m_tags)
        tag->TransformedParent(m);
}

void ZVObject::TransformTags(const qk::MatrixTemplate3D<double>& m)
{
    for (ZVObjectTag* tag : m_tags)
        tag->TransformedParent(m);
}

bool IsPlainAtomOrBond(const ZVObject* object)
{
    // Compares exact types, so an object of a class derived from ZVAtom or ZVBond does not count
    // as plain.
    return object != nullptr && (typeid(*object) == typeid(ZVAtom) || typeid(*object) == typeid(ZVBond));
}

namespace {

// The page whose selections a change of chemistry last invalidated, and how many such
// invalidations there were: a member's change that its group passed on to the same page as the
// group's last step has nothing left to invalidate (a second invalidation in a row changes
// nothing).
const Page* gChemistryInvalidatedPage = nullptr;
unsigned long gChemistryInvalidations = 0;

}  // namespace

void ZVObject::ChemistryChanged()
{
    if (m_page == nullptr || !m_page->IsOnPage(this))
        return;
    RecalculateTags(false);
    // Objects with a parent are not listed themselves.
    if (m_parent == nullptr)
        m_page->ChangedChemistry().insert(this);
    if (m_group != nullptr) {
        const unsigned long before = gChemistryInvalidations;
        m_group->ChemistryChanged();
        // If the count was 7 and the group's call made it 8 for this page, the selections are
        // already invalidated. If the group is not on the page, the count stays at 7 and the work
        // is done below.
        if (gChemistryInvalidations != before && gChemistryInvalidatedPage == m_page)
            return;
    }
    m_page->AllObjects().InvalidateChemistry();
    m_page->LassoedOnly().InvalidateChemistry();
    gChemistryInvalidatedPage = m_page;
    ++gChemistryInvalidations;
}

void ZVObject::GetObjectsInSameGroup(ZVObjectSet<ZVObject*>* objects, bool flag) const
{
    if (m_group != nullptr)
        m_group->GetObjectsInSameGroup(objects, flag);
    else
        objects->insert(const_cast<ZVObject*>(this));
    if (m_page == nullptr)
        return;
    // Repeats until a pass adds nothing, since a geometry can rest on another: one listed before
    // its basis is only caught on the next pass.
    for (bool added = true; added;) {
        added = false;
        for (ZVGeometry* geometry : m_page->Geometries()) {
            if (objects->count(geometry) == 0 && AllBasisObjectsIn(geometry, *objects)) {
                objects->insert(geometry);
                added = true;
            }
        }
    }
    // One pass is enough after the geometries have settled, as those a constraint may rest on are
    // already in the set.
    for (ZVConstraint* constraint : m_page->Constraints())
        if (AllBasisObjectsIn(constraint, *objects))
            objects->insert(constraint);
}

bool ZVObject::IsInError(bool highlightedOnly) const
{
    if (!PreferenceOn("showChemicalWarnings") || m_page == nullptr)
        return false;
    for (const AnalysisError& error : m_page->GetAnalysisErrors())
        if (error.object == this)
            return highlightedOnly ? ShouldHighlightError(error) : true;
    return false;
}

std::vector<const AnalysisError*> ZVObject::GetErrors(bool highlightedOnly) const
{
    std::vector<const AnalysisError*> errors;
    if (m_page == nullptr)
        return errors;
    for (const AnalysisError& error : m_page->GetAnalysisErrors())
        if (error.object == this && (!highlightedOnly || ShouldHighlightError(error)))
            errors.push_back(&error);
    // The pointers lead into the page's list of errors and are good only until that list changes.
    return errors;
}

bool ZVObject::ShouldHighlightError(const AnalysisError& error) const
{
    // Cheap refusals come first; the class's own ShouldHighlightErrorImpl is asked only once the
    // ignore flag, a view-only document and the preferences have all let the error through.
    if (error.object != this || m_ignoreErrors)
        return false;
    const Document* document = m_page ? m_page->GetDocument() : nullptr;
    if (document != nullptr && document->IsViewOnly())
        return false;
    const char* preference = ErrorPreference(error.kind);
    if (preference == nullptr || !PreferenceOn(preference))
        return false;
    return ShouldHighlightErrorImpl(error);
}

qk::RectTemplate<long> ZVObject::GetCurBounds() const
{
    const Rect bounds = GetBounds();
    if (m_scale == nullptr)
        return {};
    qk::RectTemplate<long> pixels = m_scale->InternToCurRect(bounds);
    // Something narrower than a pixel must still cover one: if both edges round to 12, the right
    // becomes 13. Bounds with no width at all stay empty.
    if (bounds.right - bounds.left > 0 && pixels.right == pixels.left)
        pixels.right += 1;
    if (bounds.bottom - bounds.top > 0 && pixels.bottom == pixels.top)
        pixels.bottom += 1;
    return pixels;
}

void ZVObject::SetIndex(std::int32_t index)
{
    if (m_page == nullptr) {
        m_index = ObjectIndex(index);
        return;
    }
    bool onPage = false;
    bool registered = false;
    // The page files objects by index, so this one must come out under the old index and go back
    // under the new. The two flags carry over which collections it was in.
    m_page->EraseIndexed(this, onPage, registered);
    m_index = ObjectIndex(index);
    m_page->FileIndexed(this, onPage, registered);
    if (onPage) {
        m_page->AllObjects().Invalidate();
        m_page->LassoedOnly().Invalidate();
    }
}

void ZVObject::BringToFront()
{
    if (m_page == nullptr || !m_page->IsOnPage(this))
        return;
    UndoByObject(std::make_unique<UndoObjIndex>(this));
    // One above the highest index in use: with a maximum of 41, the object gets 42.
    SetIndex(m_page->GetMaxIndex().Get() + 1);
    Invalidate();
}

void ZVObject::SendToBack()
{
    if (m_page == nullptr)
        return;
    // A copy: each BringToFront re-files an object and drops the selection's caches.
    const ZVOrderedObjects& ordered = m_page->AllObjects().RefreshCachedOrderedObjects();
    const std::vector<ZVObject*> others(ordered.begin(), ordered.end());
    // Raises the others in their present order, so they keep it among themselves: A, B, C with C
    // sent back becomes C, A, B. Each one raised records its own undo step.
    for (ZVObject* other : others)
        if (other != this)
            other->BringToFront();
}

void ZVObject::SetParent(ZVObject* parent)
{
    if (parent == m_parent)
        return;
    // Comes before the new parent is set, so the step still travels through the old one.
    UndoByObject(std::make_unique<UndoObjectParent>(this));
    // The object leaves the list of changed chemistry, which ChemistryChanged fills only with
    // objects that have no parent.
    if (m_page != nullptr)
        m_page->ChangedChemistry().erase(this);
    m_parent = parent;
}

void ZVObject::SetIgnoreErrors(bool ignore)
{
    if (ignore == m_ignoreErrors)
        return;
    m_ignoreErrors = ignore;
    ModifiedBounds();
}

void ZVObject::SetHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    if (m_page != nullptr && !IsUndoDisabled())
        UndoByObject(std::make_unique<UndoSetHighlighted>(this));
    m_highlighted = highlighted;
}

bool ZVObject::IsUndoDisabled() const
{
    const Document* document = m_page ? m_page->GetDocument() : nullptr;
    // No document counts as undo being disabled, whereas IsUndoing answers false in that case.
    return document == nullptr || document->IsUndoDisabled();
}

bool ZVObject::IsUndoing() const
{
    const Document* document = m_page ? m_page->GetDocument() : nullptr;
    return document != nullptr && document->IsReplayingUndo();
}

ZVFragment* ZVObject::GetFragment() const
{
    // The cast is unchecked and relies on IsFragment being true for ZVFragment objects only. Just
    // the immediate group is looked at, not those further out.
    if (CanBeInFragment() && m_group != nullptr && m_group->IsFragment())
        return static_cast<ZVFragment*>(m_group);
    return nullptr;
}

ZVGroup* ZVObject::GetZVGroup() const { return dynamic_cast<ZVGroup*>(m_group); }

const std::string& ZVObject::GetAnnotation(const std::string& key) const
{
    static const std::string none;
    const auto found = m_annotations.find(key);
    return found == m_annotations.end() ? none : found->second;
}

void ZVObject::SetAnnotation(const std::string& key, const std::string& value)
{
    // An empty value removes the key, so GetAnnotation gives the same answer for a cleared key as
    // for one never set.
    if (value.empty())
        m_annotations.erase(key);
    else
        m_annotations[key] = value;
}

ZVObjectTag* ZVObject::GetTag(const std::string& kind) const
{
    // The set is ordered by address, so with two tags of one name either might be found; kinds are
    // expected to be unique on an object.
    for (ZVObjectTag* tag : m_tags)
        if (tag->GetName() == kind)
            return tag;
    return nullptr;
}

void ZVObject::RecalculateTag(const std::string& kind, bool dropStyles) const
{
    ZVObjectTag* tag = GetTag(kind);
    if (tag == nullptr)
        return;
    const bool hasText = !tag->GetText().empty();
    Document* document = m_page ? m_page->GetDocument() : nullptr;
    // During a replay the old area of the tag is added to what undo repaints, before the tag
    // changes.
    if (hasText && document != nullptr && document->IsReplayingUndo())
        document->AddToUndoArea(tag->GetCurBounds());
    if (tag->IsVisible() && hasText) {
        // The old area is reported only while the tag is valid, and before the invalidation below
        // makes its bounds stale.
        if (tag->IsValid())
            tag->ModifiedBounds();
        Invalidate();
        tag->Invalidate();
    }
    if (dropStyles)
        tag->SetStyles({});
}

void ZVObject::RecalculateTags(bool dropStyles) const
{
    // A copy again, as recalculating a tag can change m_tags.
    const std::set<ZVObjectTag*> tags = m_tags;
    for (ZVObjectTag* tag : tags)
        RecalculateTag(tag->GetName(), dropStyles);
    if (std::any_of(tags.begin(), tags.end(), [](const ZVObjectTag* tag) { return tag->IsVisible(); }))
        Invalidate();
}
