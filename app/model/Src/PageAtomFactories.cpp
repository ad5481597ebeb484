// The page's factories of atoms, bonds, fragments and groups.

#include "Page.h"

#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZvGraphicService.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <algorithm>

namespace {

// Files a made object in its list and adds it with the asked id; a failed add leaves the list
// as it was and frees the object.
template <class T, class List>
T* FileAndAdd(Page& page, std::unique_ptr<T> made, List& list, std::int32_t askedID)
{
    // The unique_ptr keeps ownership until the add has succeeded, so this plain pointer can go
    // into the list without anything being freed twice.
    T* object = made.get();
    if (object == nullptr)
        return nullptr;
    // Listed before the add, so the list already holds the object while AddObject runs.
    list.push_back(object);
    try {
        page.AddObject(object, askedID);
    } catch (...) {
        list.erase(std::find(list.begin(), list.end(), object));
        throw;
    }
    // From here on the plain pointer is the page's; the caller must not delete it.
    return made.release();
}

}  // namespace

// The new atom joins the given group if that is a fragment. A null group or another kind of group
// is passed over, and the atom gets a fragment of its own.
ZVAtom* Page::MakeZVAtom(const qk::PointTemplate3D<double>& point, ZVGroupLikeThing* group, std::int32_t askedID)
{
    auto made = std::make_unique<ZVAtom>(this);
    made->SetRawPosition(point);
    ZVAtom* atom = FileAndAdd(*this, std::move(made), m_atoms, askedID);
    atom->ChemistryChanged();
    if (group != nullptr && group->IsFragment()) {
        if (group->IsAnythingLassoed())
            atom->SetLassoed(true);
        atom->SetGroup(group);
    } else {
        atom->SetGroup(MakeZVFragment(-1));
    }
    return atom;
}

// Returns null, with nothing changed, if an end is missing or both ends are the same atom.
// MergeGroups comes first because the bond later takes its group from the begin atom alone.
ZVBond* Page::MakeZVBond(ZVAtom* begin, ZVAtom* end, std::int8_t order, std::int8_t type, std::int8_t beginChar,
                         std::int8_t endChar, std::int32_t askedID)
{
    if (begin == nullptr || end == nullptr || begin == end)
        return nullptr;
    begin->MergeGroups(end);
    ZVBond* bond = FileAndAdd(*this, std::make_unique<ZVBond>(this), m_bonds, askedID);
    // Both labels are read before the bond enters the atoms' lists. An unlabelled end stores -1
    // whatever was asked: beginChar 3 on an unlabelled begin atom becomes -1.
    const bool beginLabelled = begin->IsLabeled();
    const bool endLabelled = end->IsLabeled();
    begin->Bonds().push_back(bond);
    end->Bonds().push_back(bond);
    bond->SetAtoms(begin, end);
    bond->SetBeginAttachment(beginLabelled ? beginChar : -1);
    bond->SetEndAttachment(endLabelled ? endChar : -1);
    bond->StoreTypeAndOrder(type, order);
    bond->SetGroup(begin->GetOwnGroup());
    begin->Invalidate();
    end->Invalidate();
    ZvToolService& tools = ZvServices::Tools().Get();
    if (!tools.IsCrossCheckDeferred()) {
        // A count of 0 empties the whole waiting set, since the running count starts at 1. The
        // cross check thus finds the earlier bonds indexed, while the new one starts waiting after
        // it.
        AddBondsToTreeFromSet(m_bondsAwaitingIndex, 0);
        tools.CrossCheckBond(*bond);
    }
    m_bondsAwaitingIndex.insert(bond);
    bond->ChemistryChanged();
    return bond;
}

// Fragments and groups share the list m_groups.
ZVFragment* Page::MakeZVFragment(std::int32_t askedID)
{
    return FileAndAdd(*this, ZvServices::Graphics()->MakeFragment(this), m_groups, askedID);
}

ZVGroup* Page::MakeZVGroup(std::int32_t askedID)
{
    return FileAndAdd(*this, ZvServices::Graphics()->MakeGroup(this), m_groups, askedID);
}
