// The atom-fusing engine of the Join command and the template tool.

#include "StructureJoin.h"

#include "DeferralGuards.h"
#include "Page.h"
#include "StructureMoves.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvSelection.h"

#include <cmath>
#include <map>
#include <vector>

namespace {

using Point = ZVObject::Point;
using Matrix2D = qk::MatrixTemplate2D<double>;

constexpr std::int32_t kAtomTypePlain = 1;

Matrix2D Translation(double dx, double dy) { return Matrix2D{1, 0, 0, 1, dx, dy}; }

// Can still return null, so callers test the result.
Page* PageOf(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    return page != nullptr ? page : selection.GetPage();
}

// The static string gives an unlabelled atom something that outlives the call to refer to.
const std::string& LabelText(const ZVAtom* atom)
{
    static const std::string empty;
    const ZVText* label = atom->GetLabel();
    return label != nullptr ? label->GetText() : empty;
}

// The plain element atoms among the selection's atoms and its bonds' end atoms.
ZVObjectSet<ZVAtom*> JoinCandidates(const ZvSelection& selection)
{
    ZVObjectSet<ZVAtom*> atoms = selection.RefreshCachedAtoms();
    ZVObjectSet<ZVAtom*> ends;
    AtomsAdjacentToBondSet(selection.RefreshCachedBonds(), ends);
    atoms.Union(ends);
    ZVObjectSet<ZVAtom*> plain;
    for (ZVAtom* atom : atoms)
        if (atom->GetAtomType() == kAtomTypePlain)
            plain.insert(atom);
    return plain;
}

bool SamePosition(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// Compares the own group directly, so members of nested groups are not collected. A null group
// gives an empty set, not the ungrouped objects.
ZVObjectSet<ZVObject*> GroupMembers(const ZVGroupLikeThing* group)
{
    ZVObjectSet<ZVObject*> members;
    if (group == nullptr || group->GetPage() == nullptr)
        return members;
    for (ZVObject* object : group->GetPage()->GetObjects())
        if (object->GetOwnGroup() == group)
            members.insert(object);
    return members;
}

// Fuses atoms of the two selections that lie on the same spot. The result doesn't tell whether
// anything was joined: true means that at least one fused pair had different label texts.
bool JoinLassoedStructures(const ZvSelection& first, const ZvSelection& second)
{
    if (first.RefreshCachedAtoms().empty() || second.RefreshCachedAtoms().empty())
        return false;
    Page* page = PageOf(first);
    UpdateDeferral deferral;
    ZVObjectSet<ZVAtom*> set1 = JoinCandidates(first);
    ZVObjectSet<ZVAtom*> set2 = JoinCandidates(second);

    std::vector<ZVObjectSet<ZVAtom*>> components;
    // Splits the first set into connected structures, taking any remaining atom as the seed of the
    // next.
    for (ZVObjectSet<ZVAtom*> left = set1; !left.empty();) {
        ZVObjectSet<ZVAtom*> structure;
        (*left.begin())->GetAtomsInSameStructure(structure, {}, {});
        // The seed is added explicitly, so each pass shrinks the remaining set and the loop ends.
        structure.insert(*left.begin());
        for (ZVAtom* atom : structure)
            left.erase(atom);
        components.push_back(std::move(structure));
    }

    bool labelsDiffer = false;
    ZVObjectSet<ZVAtom*> removed;
    ZVObjectSet<ZVObject*> moved;
    std::map<ZVAtom*, int> tally;
    for (const ZVObjectSet<ZVAtom*>& component : components) {
        // A copy, because fusing erases atoms from set1 while this loop runs; set2 is copied below
        // for the same reason.
        const ZVObjectSet<ZVAtom*> firsts = set1;
        for (ZVAtom* a : firsts) {
            if (component.count(a) == 0 || removed.count(a) != 0)
                continue;
            const ZVObjectSet<ZVAtom*> seconds = set2;
            for (ZVAtom* b : seconds) {
                if (b == a || removed.count(b) != 0 || removed.count(a) != 0)
                    continue;
                const double tol = a->GetInternTolerance();
                const Point pa = a->GetPos(), pb = b->GetPos();
                // Each axis is tested on its own, so the reach is a square. Written as a negation,
                // the test also rejects NaN coordinates.
                if (!(std::fabs(pa.x - pb.x) < tol && std::fabs(pa.y - pb.y) < tol))
                    continue;
                if (a->GetIntegralGroup() != b->GetIntegralGroup())
                    continue;
                // The atom with the higher index stays: of 3 and 7, it is 7.
                ZVAtom* survivor = a->GetIndex() > b->GetIndex() ? a : b;
                ZVAtom* gone = survivor == a ? b : a;
                // Compared before the label transfer below, which would hide the difference.
                if (!labelsDiffer && LabelText(gone) != LabelText(survivor))
                    labelsDiffer = true;

                ZVObjectSet<ZVObject*> carried = GroupMembers(gone->GetOwnGroup());
                const Point ps = survivor->GetPos(), pr = gone->GetPos();
                // The group of the removed atom moves along, so that it keeps its shape around the
                // joint. With the survivor at (10,5) and the other atom at (9.5,5.5), its members
                // shift by (0.5,-0.5). If the survivor is in that same group, nothing moves.
                if (!SamePosition(ps, pr) && carried.count(survivor) == 0) {
                    carried.erase(gone);
                    // Marks the old area before the move; the new one is marked at the end.
                    if (page != nullptr && !carried.empty())
                        page->ModifiedRect(carried.GetRect());
                    moved.Union(carried);
                    const Matrix2D shift = Translation(ps.x - pr.x, ps.y - pr.y);
                    for (ZVObject* object : carried)
                        object->Transform(shift);
                }
                ZVGroupLikeThing* target = survivor->GetOwnGroup();
                gone->SetGroupWithUndo(target);
                // The skip matters when nothing was moved, as the removed atom is then still in
                // the carried set.
                for (ZVObject* object : carried)
                    if (object != gone)
                        object->SetGroupWithUndo(target);

                if (survivor->GetLabel() == nullptr && gone->GetLabel() != nullptr) {
                    UndoTransferLabel(gone, survivor).Perform();
                }

                // Hand the removed atom's bonds over; a bond to an atom the survivor already
                // reaches, or to an atom this join removed, stays and goes with the atom.
                for (bool again = true; again;) {
                    // Transferring a bond changes the list being walked, so the scan starts afresh
                    // after each transfer and ends once a full pass finds nothing to hand over.
                    again = false;
                    for (ZVBond* bond : gone->GetBonds()) {
                        ZVAtom* other = bond->GetAtom1() == gone ? bond->GetAtom2() : bond->GetAtom1();
                        if (other == survivor || removed.count(other) != 0 ||
                            BondBetween(survivor, other, -1, -1) != nullptr)
                            continue;
                        // The two bonds are about to share an atom, so they no longer count as
                        // crossing.
                        for (ZVBond* own : survivor->GetBonds())
                            if (bond->GetCrossings().count(own) != 0)
                                bond->RemoveBondCrossing(own);
                        tally[survivor] += bond->GetOrder();
                        bond->TransferConnection(gone, survivor, nullptr);
                        again = true;
                        break;
                    }
                }
                // Recorded but not yet deleted, since the sets and loops still hold pointers to
                // the atom.
                removed.insert(gone);
                set1.erase(gone);
                set2.erase(gone);
                if (gone == a)
                    break;
            }
        }
    }
    // Runs after the fusing is complete, because a survivor may itself have been removed by a
    // later pair.
    for (const auto& [survivor, orders] : tally) {
        if (orders == 0 || removed.count(survivor) != 0)
            continue;
        survivor->AdjustTerminalCarbonDisplay();
        survivor->AdjustSequenceTerminiDisplay();
        survivor->ChemistryChanged();
        survivor->AdjustHydrogensInLabel(nullptr, 0, nullptr);
    }
    // Bonds that weren't handed over are still attached to these atoms here.
    for (ZVAtom* atom : removed)
        atom->Delete();
    if (page != nullptr) {
        if (!moved.empty())
            page->ModifiedRect(moved.GetRect());
        page->SetTimeToCheckForErrors(true);
        page->ModifiedLasso();
    }
    return labelsDiffer;
}
