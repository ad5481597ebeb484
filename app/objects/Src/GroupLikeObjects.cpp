/*
 * Implements the behaviour shared by fragments and groups, which hold a set of members and, beside
 * it, the subset that is lassoed. Adding, removing or lassoing a member updates both sets and from
 * them the container's own lasso state, while the bounds are cached until the next invalidation. A
 * container that loses its last member deletes itself, and without undo that frees it. Fragments
 * add one duty: telling the fragmentation analyzer that its result is out of date.
 */
#include "GroupLikeObjects.h"

#include "Document.h"
#include "ObjectDeletion.h"
#include "Page.h"
#include "ZVObjectTag.h"
#include "ZVRects.h"

#include <vector>

namespace {

bool Lassoed(const ZVObject* object) { return object->IsAnythingLassoed(); }

// Groups hold fragments and fragments hold atoms: the two kinds nest in each other, so the
// members of either must be reached, whichever kind holds them.
const ZVObjectSet<ZVObject*>* MembersOf(const ZVObject* object)
{
    if (const auto* group = dynamic_cast<const GroupLikeOf<ZVGroup>*>(object))
        return &group->GetMembers();
    if (const auto* fragment = dynamic_cast<const GroupLikeOf<ZVFragment>*>(object))
        return &fragment->GetMembers();
    return nullptr;
}

}  // namespace

template <class Base>
GroupLikeOf<Base>::~GroupLikeOf()
{
    // A container that went through Delete has already released its members. Otherwise the deleted
    // flag is set first, so that a Delete reached while members leave returns at once, and the
    // loop runs over a copy because leaving may alter m_members.
    if (!this->IsDeleted()) {
        this->SetDeleted(true);
        const std::vector<ZVObject*> members(m_members.begin(), m_members.end());
        for (ZVObject* member : members)
            member->SetGroup(nullptr);
    }
}

template <class Base>
void GroupLikeOf<Base>::InsertObject(ZVObject* object)
{
    if (!object)
        return;
    m_members.insert(object);
    if (Lassoed(object)) {
        m_lassoedMembers.insert(object);
        // The container becomes lassoed only when its last unlassoed member has been; adding an
        // unlassoed member to a lassoed container clears the state again.
        if (!IsWhollyOrPartlyLassoed() && m_lassoedMembers.size() == m_members.size())
            this->SetLassoed(true);
    } else if (IsWhollyOrPartlyLassoed()) {
        this->SetLassoed(false);
    }
    ChemistryChanged();
    Invalidate();
}

template <class Base>
void GroupLikeOf<Base>::RemoveObject(ZVObject* object)
{
    if (!object || m_members.empty())
        return;
    m_members.erase(object);
    // Taking out a lassoed member can leave none lassoed, while taking out an unlassoed one can
    // leave only lassoed ones: with 3 members of which 2 are lassoed, removing the third gives 2
    // == 2 and lassoes the container.
    if (m_lassoedMembers.erase(object) > 0) {
        if (m_lassoedMembers.empty() && IsWhollyOrPartlyLassoed())
            this->SetLassoed(false);
    } else if (!IsWhollyOrPartlyLassoed() && !m_members.empty() && m_lassoedMembers.size() == m_members.size()) {
        this->SetLassoed(true);
    }
    ChemistryChanged();
    Invalidate();
    // This must stay the last step, because Delete frees the object when undo is disabled.
    if (m_members.empty())
        Delete();
}

template <class Base>
void GroupLikeOf<Base>::SetObjectLassoed(ZVObject* object, bool lassoed)
{
    if (!object || m_members.count(object) == 0)
        return;
    // The subset is brought up to date before the early return below, since later size comparisons
    // depend on it.
    if (lassoed)
        m_lassoedMembers.insert(object);
    else
        m_lassoedMembers.erase(object);
    if (IsWhollyOrPartlyLassoed() == lassoed)
        return;
    // The loop runs to the top of the chain, so the outermost integral container wins. Without
    // one, the container is lassoed exactly when all its members are.
    ZVGroupLikeThing* integral = nullptr;
    for (ZVGroupLikeThing* group = this; group; group = group->GetOwnGroup())
        if (group->IsIntegral())
            integral = group;
    if (!integral) {
        this->SetLassoed(m_lassoedMembers.size() == m_members.size());
        return;
    }
    // Set before the members, so that a call coming back here from one of them finds the state
    // already equal and stops.
    this->SetLassoed(lassoed);
    ZVObjectSet<ZVObject*> contained;
    integral->GetAllContainedObjects(contained);
    for (ZVObject* member : contained)
        member->SetLassoed(lassoed);
}

template <class Base>
void GroupLikeOf<Base>::GetAllContainedObjects(ZVObjectSet<ZVObject*>& objects) const
{
    // An explicit stack: nesting depth comes from outside data.
    std::vector<const ZVObjectSet<ZVObject*>*> pending{&m_members};
    while (!pending.empty()) {
        const ZVObjectSet<ZVObject*>* members = pending.back();
        pending.pop_back();
        for (ZVObject* member : *members) {
            // An object already in the set is not entered again, which ends the walk even if
            // containers refer to each other. It also means that a container the caller put in
            // beforehand is not searched, so a full listing needs an empty set.
            if (!objects.insert(member).second)
                continue;
            // Atoms and bonds, most members, hold nothing: three casts spared.
            if (IsPlainAtomOrBond(member))
                continue;
            if (const ZVObjectSet<ZVObject*>* nested = MembersOf(member))
                pending.push_back(nested);
            else if (const auto* other = dynamic_cast<const ZVGroupLikeThing*>(member))
                other->GetAllContainedObjects(objects);
        }
    }
}

template <class Base>
ZVGroupLikeThing* GroupLikeOf<Base>::GetGroup(bool outermost) const
{
    if (outermost && this->GetOwnGroup())
        return this->GetOwnGroup()->GetGroup(true);
    return const_cast<GroupLikeOf*>(this);
}

template <class Base>
ZVGroupLikeThing* GroupLikeOf<Base>::GetIntegralGroup() const
{
    // An integral container further up takes precedence; this one answers only when there is none
    // above.
    if (ZVGroupLikeThing* above = ZVObject::GetIntegralGroup())
        return above;
    return this->IsIntegral() ? const_cast<GroupLikeOf*>(this) : nullptr;
}

template <class Base>
void GroupLikeOf<Base>::GetObjectsInSameGroup(ZVObjectSet<ZVObject*>* objects, bool outermost) const
{
    // Climbs to the outermost container, which then lists everything below it and itself.
    if (outermost && this->GetOwnGroup()) {
        this->GetOwnGroup()->GetObjectsInSameGroup(objects, true);
        return;
    }
    if (!objects)
        return;
    GetAllContainedObjects(*objects);
    objects->insert(const_cast<GroupLikeOf*>(this));
}

template <class Base>
void GroupLikeOf<Base>::SetIntegral(bool integral)
{
    Base::SetIntegral(integral);
    ChemistryChanged();
}

template <class Base>
ZVObject::Rect GroupLikeOf<Base>::GetBoundsWithoutTags() const
{
    if (!m_bounds) {
        ZVObject::Rect bounds;
        bool first = true;
        for (const ZVObject* member : m_members)
            if (member->WillDraw()) {
                // The first drawn member replaces the default rectangle, which would otherwise be
                // merged into the bounds.
                bounds = first ? member->GetBounds() : UnionRect(bounds, member->GetBounds());
                first = false;
            }
        m_bounds = std::make_unique<ZVObject::Rect>(bounds);
        // Marks the cache as valid. Invalidate does nothing on an object that is not valid, so
        // without this call old bounds would never be dropped.
        this->Validate();
    }
    return *m_bounds;
}

template <class Base>
void GroupLikeOf<Base>::Invalidate() const
{
    if (!this->IsValid())
        return;
    m_bounds.reset();
    ZVObject::Invalidate();
}

template <class Base>
bool GroupLikeOf<Base>::WillDraw() const
{
    if (this->IsTemporarilyInvisible())
        return false;
    // The container has no drawing of its own to show; only a visible tag makes it draw.
    for (const ZVObjectTag* tag : this->GetTags())
        if (tag->IsVisible())
            return true;
    return false;
}

template <class Base>
ZVColor GroupLikeOf<Base>::GetColor() const
{
    return m_members.empty() ? ZVObject::GetColor() : (*m_members.begin())->GetColor();
}

template <class Base>
std::set<ZVColor> GroupLikeOf<Base>::GetSelectedColorSet() const
{
    // Takes in every direct member, lassoed or not. SetColor uses the size to tell a uniform
    // container from a mixed one.
    std::set<ZVColor> colors;
    for (const ZVObject* member : m_members)
        colors.insert(member->GetColor());
    return colors;
}

template <class Base>
void GroupLikeOf<Base>::SetColor(const ZVColor& color)
{
    if (this->IsIntegral()) {
        const std::vector<ZVObject*> members(m_members.begin(), m_members.end());
        if (GetSelectedColorSet().size() < 2) {
            for (ZVObject* member : members)
                member->SetColor(color);
        } else {
            // Tint: every member takes the hue, keeping its own shade.
            const HSLColor target = Color_RGBToHSL(RGBColor{color.red, color.green, color.blue});
            for (ZVObject* member : members) {
                const ZVColor own = member->GetColor();
                HSLColor hsl = Color_RGBToHSL(RGBColor{own.red, own.green, own.blue});
                hsl.hue = target.hue;
                // A new hue does not show on black, so a black member also takes the target's
                // lightness.
                if (hsl.lightness == 0) {
                    hsl.lightness = target.lightness;
                    hsl.saturation = target.saturation;
                }
                // White hides the hue as well and takes the mirrored lightness: a target of 20000
                // gives 45535.
                if (hsl.lightness == 65535) {
                    hsl.lightness = 65535 - target.lightness;
                    hsl.saturation = 65535 - target.saturation;
                }
                // With a black target, fully saturated members turn black outright, and the others
                // lose their saturation and become greys of their own lightness.
                if (target.lightness != 0) {
                    hsl.saturation = target.saturation;
                } else if (hsl.saturation == 65535) {
                    member->SetColor(color);
                    continue;
                } else {
                    hsl.saturation = 0;
                }
                member->SetColor(ZVColor(Color_HSLToRGB(hsl)));
            }
        }
    }
    ZVObject::SetColor(color);
}

template <class Base>
void GroupLikeOf<Base>::Delete()
{
    if (this->IsDeleted())
        return;
    const bool keep = !this->IsUndoDisabled();
    // Recorded while the members are still in place.
    if (keep)
        this->UndoByObject(std::make_unique<UndoDeleteGroupLikeThing>(this));
    // The bounds come from the members, so the area is reported before they leave.
    this->ModifiedBounds();
    // Set before the members go, because the last one leaving calls Delete again through
    // RemoveObject.
    this->SetDeleted(true);
    const std::vector<ZVObject*> members(m_members.begin(), m_members.end());
    for (ZVObject* member : members)
        member->SetGroupWithUndo(nullptr);
    if (Page* page = this->GetPage())
        page->RemoveObject(this);
    // With undo the object outlives this call; without it, nobody may touch the object afterwards.
    if (!keep)
        delete this;
}

template <class Base>
void GroupLikeOf<Base>::RemoveFromPage()
{
    Page* page = this->GetPage();
    if (!page)
        return;
    auto& groups = page->Groups();
    for (auto it = groups.begin(); it != groups.end(); ++it)
        if (*it == this) {
            groups.erase(it);
            break;
        }
    // Keeps the document from holding on to an object that has left the page.
    if (Document* document = page->GetDocument(); document && document->GetHotKeyObject() == this)
        document->SetHotKeyObject(nullptr);
}

template <class Base>
void GroupLikeOf<Base>::AddToPage(Page& page)
{
    page.InsertObject(static_cast<ZVGroupLikeThing*>(this));
}

// The template bodies are in this source file, so each base class in use needs its instantiation
// here.
template class GroupLikeOf<ZVFragment>;
template class GroupLikeOf<ZVGroup>;

void ZVFragmentObject::GetObjectsInSameGroup(ZVObjectSet<ZVObject*>* objects, bool outermost) const
{
    // Unlike the shared version, a fragment defers to its parent even when outermost is false.
    if (ZVGroupLikeThing* parent = GetOwnGroup()) {
        parent->GetObjectsInSameGroup(objects, outermost);
        return;
    }
    GroupLikeOf::GetObjectsInSameGroup(objects, outermost);
}

void ZVFragmentObject::Delete()
{
    // Comes first because the shared Delete may free this object.
    InvalidateFragmentationAnalyzer();
    GroupLikeOf::Delete();
}

void ZVFragmentObject::InsertObject(ZVObject* object)
{
    GroupLikeOf::InsertObject(object);
    if (!IsDeleted())
        InvalidateFragmentationAnalyzer();
}

void ZVFragmentObject::RemoveObject(ZVObject* object)
{
    // The last member's leaving deletes the fragment, which may free it, so it is not read
    // afterwards; its deletion invalidates the analyzer itself.
    const bool last = GetMemberCount() == 1 && GetMembers().count(object) != 0;
    GroupLikeOf::RemoveObject(object);
    if (!last && !IsDeleted())
        InvalidateFragmentationAnalyzer();
}
