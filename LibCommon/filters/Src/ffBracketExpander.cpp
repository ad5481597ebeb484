/*
 * Repeats the contents of a multiple-group bracket as separate atoms and bonds, through callbacks
 * that do the copying. Expand collects the atom numbers of the unit, expands nested groups, has
 * Perceive read the brackets and their crossing bonds, and then makes the units one after another.
 * Where both brackets are crossed, a CrossingInfo per pair of crossing bonds ties each new unit to
 * the one before and carries the partner bond along to the newest unit, so units must be made in
 * sequence. The perception members hold one group at a time, and the map from object ids to atom
 * numbers is the caller's, held by reference.
 */
#include "ffBracketExpander.h"

#include <cmath>
#include <cstddef>

#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXGraphic.h"
#include "ZVXNode.h"
#include "ZVXObject.h"

namespace {

// An atom without an entry stands for itself, so an empty record gives the atoms of the original
// unit.
int CopyOf(const std::map<int, int>& record, int atom)
{
    const auto it = record.find(atom);
    return it == record.end() ? atom : it->second;
}

// Walks the ids of one level; the hit count grows with every mapped id met here or below.
// False when the level ended at an id that is neither mapped nor a node.
bool ScanIDs(const ZVXObject* root, const std::vector<long>& ids, const std::map<long, int>& atomIndex,
             std::set<int>& found, int& hits, unsigned depth)
{
    for (long id : ids) {
        const auto mapped = atomIndex.find(id);
        // A mapped node is still searched for inner fragments. If node 7 maps to atom 3 and its
        // fragment holds nodes 8 and 9, mapped to 4 and 5, the result is {3, 4, 5} with three
        // hits.
        if (mapped != atomIndex.end()) {
            found.insert(mapped->second);
            ++hits;
        }
        // The range test comes before the cast because a long may be wider than 32 bits, and a
        // cut-off id could match a different object. Without a root, only mapped ids count.
        const auto* node = root && id >= INT32_MIN && id <= INT32_MAX
            ? dynamic_cast<const ZVXNode*>(root->FindByIDRecursive(static_cast<std::int32_t>(id)))
            : nullptr;
        if (!node) {
            if (mapped == atomIndex.end())
                return false;
            continue;
        }
        std::vector<long> inner;
        bool hasFragments = false;
        for (const auto& [tag, fragment] : node->ContainedObjects(kZVXObj_Fragment)) {
            hasFragments = true;
            // External connection points are left out: they mark where a fragment attaches and are
            // not atoms of the unit.
            for (const auto& [childTag, child] : fragment->ContainedObjects(kZVXObj_Node)) {
                const auto* innerNode = dynamic_cast<const ZVXNode*>(child);
                if (innerNode && innerNode->NodeType != kZVXNodeType_ExternalConnectionPoint)
                    inner.push_back(innerNode->GetID());
            }
        }
        // Inner fragments lie below the node, so the walk ends with the tree; the bound only
        // keeps a hand-built tree of absurd depth from exhausting the stack.
        if (hasFragments && depth < ZVXObject::kMaxReadDepth)
            ScanIDs(root, inner, atomIndex, found, hits, depth + 1);
    }
    return true;
}

}  // namespace

// ------------------------------------------------------------------ CrossingInfo

ZVXBracketExpander::CrossingInfo::CrossingInfo(ZVXBracketExpander& expander, bool headToHead, bool flip)
    : mExpander(expander)
    , mHeadToHead(headToHead)
    , mFlip(flip)
{
}

// Picks the bonds of pair k and finds their ends inside the unit. It must run before the first
// Duplicate, while the bonds still have their original ends. With fewer than two bonds, or k
// beyond the last pair, nothing is set.
void ZVXBracketExpander::CrossingInfo::Perceive(const std::vector<long>& crossingBonds, std::size_t k,
                                                const std::map<int, int>& record)
{
    const std::size_t n = crossingBonds.size();
    if (n < 2 || k >= n / 2)
        return;
    mBondID = crossingBonds[k];
    // With four bonds, the plain pairing is 0 with 2 and 1 with 3; a flipped unit pairs 0 with 3
    // and 1 with 2.
    mPartnerBondID = mFlip ? crossingBonds[n - 1 - k] : crossingBonds[k + n / 2];
    mA = GetDuplicatedAtom(record, mPartnerBondID, &mAFirst, &mPartnerOutside);
    mB = GetDuplicatedAtom(record, mBondID, &mBFirst, nullptr);
    if (mFlip) {
        // A flipped unit also needs the inside atoms of the other two bonds. For four bonds and k
        // = 0 these are bonds 2 and 1; for k = 1 they are bonds 3 and 0.
        mC = GetDuplicatedAtom(record, crossingBonds[n / 2 + k], nullptr, nullptr);
        mD = GetDuplicatedAtom(record, crossingBonds[n / 2 - 1 - k], nullptr, nullptr);
    }
}

// Returns the end of the bond that lies in the unit, the first atom winning if both do. The flag
// and the other end let Duplicate put the new atoms back in the bond's own begin and end order.
int ZVXBracketExpander::CrossingInfo::GetDuplicatedAtom(const std::map<int, int>& record, long bondID, bool* first,
                                                        int* other) const
{
    // The -1 values survive when GetAtoms does not fill them in, which is how a bond unknown to
    // the writer shows up as unresolved.
    int atom1 = -1;
    int atom2 = -1;
    mExpander.GetAtoms(bondID, atom1, atom2);
    int inside;
    if (record.count(atom1)) {
        inside = atom1;
    } else if (record.count(atom2)) {
        inside = atom2;
    } else {
        // Neither end is in this unit: take the source of a copy made for the previous unit.
        inside = -1;
        for (int atom : {atom1, atom2})
            for (const auto& [source, copy] : mPrevious)
                if (copy == atom) {
                    inside = source;
                    break;
                }
        if (inside == -1)
            inside = atom2;
    }
    if (first)
        *first = inside == atom1;
    if (other)
        *other = inside == atom1 ? atom2 : atom1;
    return inside;
}

int ZVXBracketExpander::CrossingInfo::GetPrevDuplicatedAtom(int atom) const { return CopyOf(mPrevious, atom); }

// Adds one joining bond between the previous unit and the new one, then moves the partner bond to
// the new unit. Take unit 1-2-3 with bonds 0-1 and 3-4, copied as 11-12-13 and then 21-22-23. Head
// to tail gives 3-11 and 13-4, then 13-21 and 23-4. Head to head gives 3-13 and 11-4, then 11-21
// and 23-4.
void ZVXBracketExpander::CrossingInfo::Duplicate(const std::map<int, int>& record, bool oddUnit)
{
    int joinedNew;
    int joinedPrevious;
    int partnerInside;
    if (!mHeadToHead) {
        joinedNew = CopyOf(record, mB);
        joinedPrevious = GetPrevDuplicatedAtom(mA);
        partnerInside = CopyOf(record, mA);
    } else if (!oddUnit) {
        // Even copies run the same way round as the original, but the unit before them is
        // reversed, so the join starts from the end that the odd copy left free.
        joinedNew = CopyOf(record, mB);
        joinedPrevious = GetPrevDuplicatedAtom(mFlip ? mD : mB);
        partnerInside = CopyOf(record, mA);
    } else if (!mFlip) {
        joinedNew = CopyOf(record, mA);
        joinedPrevious = GetPrevDuplicatedAtom(mA);
        partnerInside = CopyOf(record, mB);
    } else {
        // In a flipped odd unit the two strands also change sides, so the new atoms come from the
        // bonds on the opposite strand.
        joinedNew = CopyOf(record, mC);
        joinedPrevious = GetPrevDuplicatedAtom(mA);
        partnerInside = CopyOf(record, mD);
    }
    if (mBFirst)
        mExpander.MakeJoiningBond(mBondID, mPartnerBondID, joinedNew, joinedPrevious);
    else
        mExpander.MakeJoiningBond(mBondID, mPartnerBondID, joinedPrevious, joinedNew);
    // The outside atom stays fixed while the inside end moves on with each unit, so after the last
    // copy this bond leaves from the last unit.
    if (mAFirst)
        mExpander.SetAtoms(mPartnerBondID, partnerInside, mPartnerOutside);
    else
        mExpander.SetAtoms(mPartnerBondID, mPartnerOutside, partnerInside);
    // This has to come last: the lookups above still need the record of the unit before. The next
    // call joins to the copies stored here.
    mPrevious = record;
}

// ------------------------------------------------------------- ZVXBracketExpander

ZVXBracketExpander::ZVXBracketExpander(const ZVXObject* root, std::map<long, int>& atomIndex)
    : mRoot(root)
    , mAtomIndex(atomIndex)
{
}

ZVXBracketExpander::~ZVXBracketExpander() = default;

// The default callbacks copy nothing. GetAtoms leaves both numbers as the caller set them, so a
// preset of -1 stands.
int ZVXBracketExpander::DuplicateAtom(int) { return 0; }
void ZVXBracketExpander::DuplicateBond(long, int, int) { }
void ZVXBracketExpander::DuplicateBonds(const std::map<int, int>&) { }
// Unless replaced, a joining bond is simply a copy of the first bond with new ends; the partner
// bond is ignored.
void ZVXBracketExpander::MakeJoiningBond(long bondID, long, int atom1, int atom2)
{
    DuplicateBond(bondID, atom1, atom2);
}
void ZVXBracketExpander::GetAtoms(long, int&, int&) { }
void ZVXBracketExpander::SetAtoms(long, int, int) { }
void ZVXBracketExpander::CleanupAfterExpansionOneRepeat(std::map<int, int>&) { }
void ZVXBracketExpander::CleanupAfterExpansionFinal() { }
void ZVXBracketExpander::UnsupportedType(const char*) { }

// Gives -1 for an id that has no atom number.
int ZVXBracketExpander::GetAtomNum(long id) const
{
    const auto it = mAtomIndex.find(id);
    return it == mAtomIndex.end() ? -1 : it->second;
}

// True only if every id at the top level was mapped or was a node, and at least one mapped id
// turned up at any level. Atoms met before an unknown id remain in the found set even when the
// result is false.
bool ZVXBracketExpander::GetIDsOfAtomsRecursive(const ZVXObject* root, const std::vector<long>& ids,
                                                const std::map<long, int>& atomIndex, std::set<int>& found)
{
    int hits = 0;
    const bool complete = ScanIDs(root, ids, atomIndex, found, hits, 0);
    return complete && hits > 0;
}

// The set makes the list ascending and free of duplicates, even when a node is listed both by
// itself and through a fragment. A null group gives an empty list.
void ZVXBracketExpander::GetContainedAtoms(const ZVXBracketedGroup* group, std::vector<int>& atoms) const
{
    atoms.clear();
    if (!group)
        return;
    const std::vector<long> ids(group->BracketedObjectIDs.begin(), group->BracketedObjectIDs.end());
    std::set<int> found;
    GetIDsOfAtomsRecursive(mRoot, ids, mAtomIndex, found);
    atoms.assign(found.begin(), found.end());
}

void ZVXBracketExpander::ClearPerception()
{
    mBracketCoordinates.clear();
    mCrossingBonds.clear();
    mBracketGraphicIDs.clear();
    mBracketCount = 0;
    mCrossedAttachments = 0;
    mMostCrossings = 0;
}

// Reads the bracket boxes and crossing bonds of a group into the perception members, ordered so
// that the first half of the bonds belongs to one bracket and the second half to the other. Asking
// again for the same group keeps what was read.
bool ZVXBracketExpander::Perceive(const ZVXBracketedGroup* group)
{
    if (group == mPerceivedGroup)
        return true;
    mPerceivedGroup = group;
    ClearPerception();
    if (!group || !mRoot)
        return true;

    // Counts from 1 and stays 0 while no bracket has a usage; if several have one, the last
    // counts.
    int usagePosition = 0;
    std::vector<std::size_t> crossingsPerBracket;
    for (const auto& [tag, child] : group->ContainedObjects(kZVXObj_BracketAttachment)) {
        const auto* attachment = dynamic_cast<const ZVXBracketAttachment*>(child);
        if (!attachment)
            continue;
        // An attachment whose graphic cannot be found is passed over whole, its crossing bonds
        // included.
        const auto* graphic = dynamic_cast<const ZVXGraphic*>(mRoot->FindByIDRecursive(attachment->GraphicID));
        if (!graphic)
            continue;
        ++mBracketCount;
        mBracketGraphicIDs.insert(graphic->GetID());
        if (graphic->BracketUsage != kZVXBracketUsage_Unspecified)
            usagePosition = mBracketCount;
        // Four numbers per bracket: the first box takes indices 0 to 3 and the second 4 to 7.
        const ZVXRectangle& box = graphic->boundingBox.value;
        mBracketCoordinates.insert(mBracketCoordinates.end(), {box.left, box.top, box.right, box.bottom});
        std::size_t crossings = 0;
        for (const auto& [bondTag, bondChild] : attachment->ContainedObjects(kZVXObj_CrossingBond))
            if (const auto* crossing = dynamic_cast<const ZVXCrossingBond*>(bondChild)) {
                mCrossingBonds.push_back(crossing->BondID);
                ++crossings;
            }
        crossingsPerBracket.push_back(crossings);
        if (crossings > 0) {
            ++mCrossedAttachments;
            mMostCrossings = std::max(mMostCrossings, static_cast<int>(crossings));
        }
    }

    // The bracket that carries the usage (and its label) is taken as the second one.
    if (usagePosition != 2 && mCrossedAttachments == 2 && mBracketCount == 2 &&
        crossingsPerBracket[0] == crossingsPerBracket[1]) {
        // Boxes and bonds are exchanged together, since a bond's half of the list tells which
        // bracket it crosses.
        std::swap_ranges(mBracketCoordinates.begin(), mBracketCoordinates.begin() + 4, mBracketCoordinates.begin() + 4);
        const std::size_t half = mCrossingBonds.size() / 2;
        std::swap_ranges(mCrossingBonds.begin(), mCrossingBonds.begin() + static_cast<std::ptrdiff_t>(half),
                         mCrossingBonds.begin() + static_cast<std::ptrdiff_t>(half));
    }
    if (mCrossedAttachments == 1)
        return true;

    // Two bonds through each bracket: list them in the same order on both, so that each pairs
    // with the bond on its own side (a flipped unit then pairs them crosswise).
    if (mBracketCount == 2 && mCrossingBonds.size() == 4) {
        // Example with squared distances: bonds listed top then bottom on both brackets give about
        // 5, 30 and 30, 5, so both comparisons are true and the order stays. If the second bracket
        // lists bottom first, its values are 5, 30, the comparisons differ and its two bonds are
        // swapped.
        double distance[4];
        for (std::size_t i = 0; i < 4; ++i) {
            const long id = mCrossingBonds[i];
            const auto* bond = id >= INT32_MIN && id <= INT32_MAX
                ? dynamic_cast<const ZVXBond*>(mRoot->FindByIDRecursive(static_cast<std::int32_t>(id)))
                : nullptr;
            if (!bond) {
                UnsupportedType(nullptr);
                return false;
            }
            // The first two bonds are measured from the left top corner of the first box, the
            // others from the right bottom corner of the second. Coordinates are 16.16 fixed
            // point, hence the division by 65536.
            const double refX = (i < 2 ? mBracketCoordinates[0] : mBracketCoordinates[6]) / 65536.0;
            const double refY = (i < 2 ? mBracketCoordinates[1] : mBracketCoordinates[7]) / 65536.0;
            double nearest = -1;
            // The nearer end of the bond decides. Squared distances are enough because they are
            // only compared.
            for (std::int32_t endID : {bond->B, bond->E}) {
                const ZVXNode* end = endID == bond->B ? bond->beginNode : bond->endNode;
                if (!end)
                    end = dynamic_cast<const ZVXNode*>(mRoot->FindByIDRecursive(endID));
                double x = 0;
                double y = 0;
                if (end && end->position2D.present) {
                    x = end->position2D.value.x / 65536.0;
                    y = end->position2D.value.y / 65536.0;
                }
                const double squared = (x - refX) * (x - refX) + (y - refY) * (y - refY);
                if (nearest < 0 || squared < nearest)
                    nearest = squared;
            }
            distance[i] = nearest;
        }
        // The references are opposite corners, so bonds listed in the same order on both
        // brackets lie nearest the first corner first and farthest from the second first.
        if ((distance[1] > distance[0]) != (distance[2] > distance[3]))
            std::swap(mCrossingBonds[2], mCrossingBonds[3]);
    }
    return true;
}

// A group expanded from outside has no enclosing units, so the list of units that receive its
// copies starts empty.
void ZVXBracketExpander::Expand(const ZVXBracketedGroup* group, const std::vector<int>* atoms)
{
    std::vector<std::vector<int>*> enclosing;
    Expand(group, enclosing, atoms);
}

// Checks that can fail on the group itself come before any copying. With a given atom list, that
// list is the unit and nested groups are not expanded; otherwise the unit is collected and nested
// groups go first. The enclosing lists belong to the calls further up, and each receives every new
// atom.
void ZVXBracketExpander::Expand(const ZVXBracketedGroup* group, std::vector<std::vector<int>*>& enclosing,
                                const std::vector<int>* atoms)
{
    if (!group) {
        UnsupportedType(nullptr);
        return;
    }
    if (group->BracketUsage != kZVXBracketUsage_MultipleGroup) {
        UnsupportedType("Only Multiple Group brackets can be expanded");
        return;
    }
    const double count = group->RepeatCount;
    if (count == 1)
        return;
    if (count < 1) {
        UnsupportedType("Bracket has a repeat count of less than 1");
        return;
    }
    // NaN passes both comparisons above, so it is caught here along with positive infinity, before
    // the count is rounded and cast.
    if (!std::isfinite(count)) {
        UnsupportedType("Bracket repeat count is not a finite number");
        return;
    }

    std::vector<int> unit;
    if (atoms)
        unit = *atoms;
    else
        GetContainedAtoms(group, unit);
    if (unit.empty())
        return;
    if (!atoms) {
        // Copies made for nested groups become part of this group's unit.
        enclosing.push_back(&unit);
        for (const auto& [tag, child] : group->ContainedObjects(kZVXObj_BracketedGroup))
            if (const auto* nested = dynamic_cast<const ZVXBracketedGroup*>(child))
                Expand(nested, enclosing, nullptr);
        // The unit must leave the list before its own copying starts, or the loop below would
        // append to the vector it is walking. Example: outer unit {1, 2, 3} repeated twice, with
        // atom 2 in an inner group repeated three times, grows to 5 atoms here and ends as 10.
        enclosing.pop_back();
    }

    // Perception follows the nested expansions because each of them replaces the perceived group.
    if (!Perceive(group))
        return;
    if (mBracketCount != 2) {
        UnsupportedType("Enclosing brackets must be paired");
        return;
    }
    const std::size_t crossingCount = mCrossingBonds.size();
    // Crossings of 2 and 2 pass (2 * 2 = 4), 2 and 1 fail (4 against 3), and 0 and 0 pass and give
    // unconnected copies. A single crossed bracket is exempt, as its copies are attached
    // differently.
    if (mCrossedAttachments != 1 && static_cast<std::size_t>(mMostCrossings) * 2 != crossingCount) {
        UnsupportedType("Crossing bonds on paired brackets must be balanced");
        return;
    }

    // A count of 2.5 becomes 3 units, and 1.4 becomes 1, which makes no copies. A copy limit below
    // 2 has no effect.
    double units = std::round(count);
    if (mCopyLimit >= 2 && mCopyLimit < units)
        units = mCopyLimit;
    // Compared as double, before the cast to int, so a huge count cannot overflow. The unit
    // already includes the copies from nested groups.
    if (units * static_cast<double>(unit.size()) > kMaxExpandedAtoms) {
        UnsupportedType("Bracket repeat count is too large to expand");
        return;
    }
    const int unitCount = static_cast<int>(units);
    const bool headToHead = group->PolymerRepeatPattern == kZVXPolymerRepeatPattern_HeadToHead;
    const bool flip = group->PolymerFlipType == kZVXPolymerFlipType_Flip;
    // A copy: the writer's callbacks may perceive another group meanwhile.
    const std::vector<long> crossing = mCrossingBonds;
    const bool oneCrossed = mCrossedAttachments == 1;
    std::vector<CrossingInfo> infos;
    if (unitCount > 1 && !oneCrossed && crossingCount % 2 == 0 && crossingCount != 0) {
        // Perceiving needs only to know which atoms the unit holds, so it is done before the
        // first copy: a crossing bond the writer does not have would join copies to no atom.
        std::map<int, int> sources;
        for (int source : unit)
            sources[source] = source;
        for (std::size_t k = 0; k < crossingCount / 2; ++k) {
            infos.emplace_back(*this, headToHead, flip);
            infos.back().Perceive(crossing, k, sources);
            if (!infos.back().Resolved()) {
                UnsupportedType(nullptr);
                return;
            }
        }
    }

    // The original atoms are the first unit, so 4 units take 3 passes.
    for (int u = 1; u < unitCount; ++u) {
        std::map<int, int> record;
        for (int source : unit) {
            const int copy = DuplicateAtom(source);
            record[source] = copy;
            for (std::vector<int>* list : enclosing)
                list->push_back(copy);
        }
        // Bonds wait until the whole unit is copied, because the record must then know both ends.
        DuplicateBonds(record);
        if (oneCrossed) {
            // Every copy hangs on the same outside atom.
            for (long bondID : crossing) {
                // If atom 1 was copied as 11, a bond 5-1 is repeated as 5-11, keeping the order of
                // its ends. A bond with neither end in the unit is not repeated.
                int atom1 = -1;
                int atom2 = -1;
                GetAtoms(bondID, atom1, atom2);
                if (record.count(atom1))
                    DuplicateBond(bondID, record[atom1], atom2);
                else if (record.count(atom2))
                    DuplicateBond(bondID, atom1, record[atom2]);
            }
        } else {
            // Copies 1, 3, 5 and so on count as odd; only head-to-head repeats treat them
            // differently.
            for (CrossingInfo& info : infos)
                info.Duplicate(record, u % 2 == 1);
        }
        CleanupAfterExpansionOneRepeat(record);
    }
    // Runs once per expanded group, nested ones included, also when rounding left a single unit.
    CleanupAfterExpansionFinal();
}
