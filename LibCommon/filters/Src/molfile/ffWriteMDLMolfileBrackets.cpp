// Brackets as S-groups, multiple groups written out unit by unit, and chemical properties as
// data S-groups.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../ffMDLSGroupContext.h"
#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXChemicalProperty.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXText.h"
#include "ffBracketExpander.h"
#include "ffMDL.h"
#include "ffMDLWriterInternal.h"
#include "qkStringUtils.h"

namespace {

// One row pairs a bracket usage with the three-letter S-group type of the molfile format and,
// where the type alone is ambiguous, a polymer subtype.
struct UsageRow {
    ZVXBracketUsage usage;
    const char* type;
    MDLPolymerSubtype subtype;
};

// The four copolymer usages share the type COP and are told apart by subtype alone. A usage with
// no row keeps the type SUP that ReadBracket starts from.
const UsageRow kUsages[] = {
    {kZVXBracketUsage_SRU, "SRU", kPolymerNoSubtype},
    {kZVXBracketUsage_Monomer, "MON", kPolymerNoSubtype},
    {kZVXBracketUsage_Mer, "MER", kPolymerNoSubtype},
    {kZVXBracketUsage_Copolymer, "COP", kPolymerNoSubtype},
    {kZVXBracketUsage_CopolymerAlternating, "COP", kPolymerAlternating},
    {kZVXBracketUsage_CopolymerRandom, "COP", kPolymerRandom},
    {kZVXBracketUsage_CopolymerBlock, "COP", kPolymerBlock},
    {kZVXBracketUsage_Crosslink, "CRO", kPolymerNoSubtype},
    {kZVXBracketUsage_Graft, "GRA", kPolymerNoSubtype},
    {kZVXBracketUsage_Modification, "MOD", kPolymerNoSubtype},
    {kZVXBracketUsage_Component, "COM", kPolymerNoSubtype},
    {kZVXBracketUsage_MixtureUnordered, "MIX", kPolymerNoSubtype},
    {kZVXBracketUsage_MixtureOrdered, "FOR", kPolymerNoSubtype},
    {kZVXBracketUsage_MultipleGroup, "MUL", kPolymerNoSubtype},
    {kZVXBracketUsage_Generic, "GEN", kPolymerNoSubtype},
    {kZVXBracketUsage_Anypolymer, "ANY", kPolymerNoSubtype},
};

// An id of 0 means that no text is attached. An object that is found but is not a text also gives
// null, so callers have a single null test to make.
const ZVXText* TextOf(const ZVXObject* object, std::int32_t id)
{
    if (object == nullptr || id == 0)
        return nullptr;
    return dynamic_cast<const ZVXText*>(object->FindByIDRecursive(id));
}

// Writes the copies of one multiple group into the table and keeps its S-groups, 3D features
// and collections up to date after every unit.
class ZVXBracketExpanderForMolfile : public ZVXBracketExpander {
public:
    ZVXBracketExpanderForMolfile(const ZVXObject* root, MDLConnTab& table, MDLIdNumbers& bondMap,
                                 MDLConnTabSGroup& group, MDLConnTabSGroup* parent)
        : ZVXBracketExpander(root, table.objectAtoms)
        , mTable(table)
        , mBondMap(bondMap)
        , mGroup(group)
        , mParent(parent)
    {
    }

    // Appends a copy of a drawn atom and returns its number. The copy is entered in the group, in
    // its parent and in every enclosing group above, because an atom of an inner group has to be
    // listed by the outer ones too.
    int DuplicateAtom(int atom) override
    {
        // The atom is copied by value before the append, since growing the vector may move its
        // elements. Atom numbers are 1-based positions: with 11 atoms in the table the copy gets
        // number 12.
        MDLConnTabAtom copy = mTable.Atom(atom);
        copy.number = static_cast<int>(mTable.atoms.size()) + 1;
        mTable.atoms.push_back(copy);
        ++mTable.atomCount;
        mGroup.atoms.push_back(copy.number);
        if (mParent != nullptr) {
            mParent->atoms.push_back(copy.number);
            std::set<int> seen;
            // The parent is the caller's working object, while groups further up are reached
            // through the table by their 1-based index. The set of visited indexes ends the walk
            // if the parent links form a loop.
            for (int index = mParent->parent;
                 index > 0 && index <= static_cast<int>(mTable.sgroups.size()) && seen.insert(index).second;) {
                MDLConnTabSGroup& ancestor = mTable.sgroups[static_cast<std::size_t>(index) - 1];
                ancestor.atoms.push_back(copy.number);
                index = ancestor.parent;
            }
        }
        return copy.number;
    }

    void DuplicateBond(long bondID, int atom1, int atom2) override { Append(NumberOf(bondID), atom1, atom2); }

    // Every unit is copied from the drawn one, so only records that existed before the first
    // copy can hold its atoms: the later ones are left unread, which keeps large counts linear.
    void DuplicateBonds(const std::map<int, int>& copies) override
    {
        // These four maps describe a single unit. Clearing them here means that joins and moved
        // ends have to be recorded after this call, or they would be lost before the cleanup reads
        // them.
        mDuplicated.clear();
        mFirstJoins.clear();
        mSecondJoins.clear();
        mMovedEnds.clear();
        if (mInitialBonds < 0)
            mInitialBonds = mTable.bondCount;
        for (int n = 1; n <= mInitialBonds; ++n) {
            const MDLConnTabBond& bond = mTable.Bond(n);
            const auto a1 = copies.find(bond.atom1);
            const auto a2 = copies.find(bond.atom2);
            // Only bonds with both ends inside the unit are duplicated. A bond with one end
            // outside crosses a bracket and is dealt with by MakeJoiningBond and SetAtoms instead.
            if (a1 != copies.end() && a2 != copies.end())
                mDuplicated[n] = Append(n, a1->second, a2->second);
        }
    }

    // One new bond stands in for two crossing bonds. If bonds 5 and 9 are joined by new bond 21,
    // the new copy has its references to 5 changed to 21, and the unit before it has its
    // references to 9 changed to 21.
    void MakeJoiningBond(long bondID, long otherBondID, int atom1, int atom2) override
    {
        const int joining = Append(NumberOf(bondID), atom1, atom2);
        mFirstJoins[NumberOf(bondID)] = joining;
        mSecondJoins[NumberOf(otherBondID)] = joining;
    }

    void GetAtoms(long bondID, int& atom1, int& atom2) override
    {
        const MDLConnTabBond& bond = mTable.Bond(NumberOf(bondID));
        atom1 = bond.atom1;
        atom2 = bond.atom2;
    }

    void SetAtoms(long bondID, int atom1, int atom2) override
    {
        const int n = NumberOf(bondID);
        // NumberOf gives 0 for an id without a bond number, and this range test turns that into no
        // change.
        if (n < 1 || n > mTable.bondCount)
            return;
        // try_emplace keeps the first entry, so the ends stored are those from before this unit
        // even if the bond is moved twice. The cleanup needs them to recognise attachment points
        // that still name the old pair of atoms.
        mMovedEnds.try_emplace(n, mTable.Bond(n).atom1, mTable.Bond(n).atom2);
        mTable.Bond(n).atom1 = atom1;
        mTable.Bond(n).atom2 = atom2;
    }

    // Runs after the atoms and bonds of one unit are in the table, and brings what refers to them
    // up to date. It copies or extends S-groups, redirects the references of the previous unit to
    // the joining bonds, then copies 3D features and enlarges collections. The later steps use the
    // index maps built by the earlier ones.
    void CleanupAfterExpansionOneRepeat(std::map<int, int>& copies) override
    {
        // An atom outside the unit maps to itself, so a reference to a neighbour beyond the
        // bracket survives the copying.
        const auto copyOf = [&](int atom) {
            const auto found = copies.find(atom);
            return found != copies.end() ? found->second : atom;
        };
        // Bonds inside the unit go to their duplicates and the incoming crossing bond goes to the
        // joining bond. Any other bond keeps its number, which is how the outgoing crossing bond
        // stays listed in the newest copy until another unit follows it.
        const auto bondFor = [&](int bond, bool useFirstJoins) {
            if (const auto found = mDuplicated.find(bond); found != mDuplicated.end())
                return found->second;
            if (useFirstJoins)
                if (const auto found = mFirstJoins.find(bond); found != mFirstJoins.end())
                    return found->second;
            return bond;
        };
        // The group being expanded and those enclosing it must not be copied with the unit: they
        // cover all the units, and DuplicateAtom has already given them the new atoms. A repeated
        // index ends the climb.
        std::set<int> ancestors{mGroup.externalIndex};
        for (const MDLConnTabSGroup* at = mParent; at != nullptr;) {
            if (!ancestors.insert(at->externalIndex).second)
                break;
            const int up = at->parent;
            at = up > 0 && up <= static_cast<int>(mTable.sgroups.size())
                ? &mTable.sgroups[static_cast<std::size_t>(up) - 1]
                : nullptr;
        }

        // The snapshot is taken once, before any S-group has been copied. The negative feature
        // count marks that it has not been taken yet, so later units do not take earlier copies
        // for drawn groups.
        if (mInitialGroups.empty() && mInitialFeatures < 0) {
            mInitialGroups = mTable.sgroups;
            mInitialFeatures = static_cast<int>(mTable.features3D.size());
        }
        std::map<int, int> newIndexes;
        const std::size_t groupsBefore = mTable.sgroups.size();
        const std::size_t existingGroups = std::min(mInitialGroups.size(), groupsBefore);
        for (std::size_t g = 0; g < existingGroups; ++g) {
            if (ancestors.count(mTable.sgroups[g].externalIndex) != 0)
                continue;
            MDLConnTabSGroup& source = mTable.sgroups[g];
            const std::size_t atomsBefore = mInitialGroups[g].atoms.size();
            const std::size_t bondsBefore = mInitialGroups[g].bonds.size();
            if (source.type == kSGroupData) {
                // A data group is extended rather than copied, so its one value covers all units.
                // Scanning stops at the original length, so appended atoms are not looked up
                // again: atoms 3 and 4 with copies 11 and 12 give 3, 4, 11, 12.
                for (std::size_t i = 0; i < atomsBefore && i < source.atoms.size(); ++i)
                    if (const auto found = copies.find(source.atoms[i]); found != copies.end())
                        source.atoms.push_back(found->second);
                for (std::size_t i = 0; i < bondsBefore && i < source.bonds.size(); ++i)
                    if (const auto found = mDuplicated.find(source.bonds[i]); found != mDuplicated.end())
                        source.bonds.push_back(found->second);
                continue;
            }
            // A group without atoms in the unit is left alone, as it has nothing to repeat.
            if (std::none_of(source.atoms.begin(), source.atoms.end(),
                             [&](int atom) { return copies.count(atom) != 0; }))
                continue;
            // Each unit is a copy of the drawn one as it was before the first copy: later units
            // moved the source's crossing bonds and attachment points onto joining bonds.
            MDLConnTabSGroup copy = mInitialGroups[g];
            // The index is the position the copy will take in the list. The old to new pair is
            // remembered for the collections, which refer to S-groups by index.
            copy.number = copy.externalIndex = static_cast<int>(mTable.sgroups.size()) + 1;
            newIndexes[source.externalIndex] = copy.externalIndex;
            for (int& atom : copy.atoms)
                atom = copyOf(atom);
            for (int& atom : copy.parentAtoms)
                atom = copyOf(atom);
            for (int& bond : copy.bonds)
                bond = bondFor(bond, true);
            for (int& bond : copy.crossBondCorrespondence)
                bond = bondFor(bond, true);
            // SetBond is handed the copy's atoms, so the atom lists above have to be remapped
            // before this loop.
            for (MDLExternalConnection& vector : copy.externalConnections)
                if (const int moved = bondFor(vector.bond, true); moved != vector.bond)
                    vector.SetBond(moved, mTable, copy.atoms);
            for (MDLSuperatomAttachmentPoint& point : copy.attachmentPoints) {
                bool joined = false;
                // A point that lies on the incoming crossing bond has to follow the joining bond,
                // as its leaving atom is now in the previous unit. Say bond 5 runs between atoms 2
                // and 7, the point has atom 2, and the joining bond links 10 to 12, the copy of 2:
                // the point ends as atom 12 with leaving atom 10.
                for (const auto& [crossing, joining] : mFirstJoins) {
                    const MDLConnTabBond& old = mTable.Bond(crossing);
                    const bool forward = old.atom1 == point.atom && old.atom2 == point.leavingAtom;
                    const bool backward = old.atom2 == point.atom && old.atom1 == point.leavingAtom;
                    if (!forward && !backward)
                        continue;
                    const MDLConnTabBond& join = mTable.Bond(joining);
                    point.atom = forward ? join.atom1 : join.atom2;
                    point.leavingAtom = forward ? join.atom2 : join.atom1;
                    // The ends of the joining bond may be in either order, so the one that belongs
                    // to this copy is made the attachment atom.
                    if (!copy.ContainsAtom(point.atom))
                        std::swap(point.atom, point.leavingAtom);
                    joined = true;
                    break;
                }
                if (!joined) {
                    point.atom = copyOf(point.atom);
                    point.leavingAtom = copyOf(point.leavingAtom);
                }
            }
            mUnitGroups.insert(g);
            mTable.sgroups.push_back(std::move(copy));
        }
        // The crossing bonds of the unit copied last (the source, then each earlier copy) that
        // now lead to the next unit: its bonds, vectors and attachment points move onto the
        // joining bond.
        for (const std::size_t g : mUnitGroups) {
            if (g >= groupsBefore)
                continue;
            MDLConnTabSGroup& unit = mTable.sgroups[g];
            // Just the unit copied last still lists the outgoing crossing bond. With outgoing bond
            // 9, the first copy changes the source's 9 to 21. The second changes the first copy's
            // 9 to its own joining bond and finds no 9 left in the source.
            for (int& bond : unit.bonds)
                if (const auto found = mSecondJoins.find(bond); found != mSecondJoins.end())
                    bond = found->second;
            for (int& bond : unit.crossBondCorrespondence)
                if (const auto found = mSecondJoins.find(bond); found != mSecondJoins.end())
                    bond = found->second;
            for (MDLExternalConnection& vector : unit.externalConnections)
                if (const auto found = mSecondJoins.find(vector.bond); found != mSecondJoins.end())
                    vector.SetBond(found->second, mTable, unit.atoms);
            for (MDLSuperatomAttachmentPoint& point : unit.attachmentPoints)
                for (const auto& [crossing, joining] : mSecondJoins) {
                    // The crossing bond has been moved by now, so its current ends no longer match
                    // the point. The comparison uses the ends saved by SetAtoms, in either order.
                    const auto moved = mMovedEnds.find(crossing);
                    if (moved == mMovedEnds.end())
                        continue;
                    const auto [end1, end2] = moved->second;
                    if (!(point.atom == end1 && point.leavingAtom == end2) &&
                        !(point.atom == end2 && point.leavingAtom == end1))
                        continue;
                    const MDLConnTabBond& join = mTable.Bond(joining);
                    // Whichever of the two atoms is also an end of the joining bond stays, and the
                    // other is replaced by the bond's opposite end.
                    if (point.atom == join.atom1 || point.atom == join.atom2)
                        point.leavingAtom = point.atom == join.atom1 ? join.atom2 : join.atom1;
                    else if (point.leavingAtom == join.atom1 || point.leavingAtom == join.atom2)
                        point.atom = point.leavingAtom == join.atom1 ? join.atom2 : join.atom1;
                    break;
                }
        }
        // The new copies enter the set only after the loop above. Their outgoing bond still leads
        // out of the bracket and is redirected when a further unit is made.
        for (std::size_t g = groupsBefore; g < mTable.sgroups.size(); ++g)
            mUnitGroups.insert(g);

        std::map<int, int> newFeatures;
        const std::size_t existingFeatures =
            std::min(static_cast<std::size_t>(std::max(mInitialFeatures, 0)), mTable.features3D.size());
        for (std::size_t f = 0; f < existingFeatures; ++f) {
            const MDLConnTab3DFeature& source = mTable.features3D[f];
            // One basis atom in the unit is enough to repeat a feature. Basis atoms outside the
            // unit are shared between the original and its copy.
            if (std::none_of(source.basis.begin(), source.basis.end(),
                             [&](int atom) { return copies.count(atom) != 0; }))
                continue;
            MDLConnTab3DFeature copy = source;
            for (int& atom : copy.basis)
                atom = copyOf(atom);
            mTable.features3D.push_back(std::move(copy));
            // Features are numbered from 1 in collections, hence the added one for the source. The
            // size after the append is already the number of the copy.
            newFeatures[static_cast<int>(f) + 1] = static_cast<int>(mTable.features3D.size());
        }

        // A collection that holds a drawn item gains its copy as well, so a highlighted or
        // otherwise collected unit has the same membership in each repeat.
        const auto grow = [](std::set<int>& set, const std::map<int, int>& copiesOf) {
            for (const auto& [source, copy] : copiesOf)
                if (set.count(source) != 0)
                    set.insert(copy);
        };
        for (MDLConnTabCollection& collection : mTable.collections) {
            grow(collection.atoms, copies);
            grow(collection.bonds, mDuplicated);
            grow(collection.sgroups, newIndexes);
            grow(collection.objects3D, newFeatures);
        }
    }

private:
    int NumberOf(long bondID) const
    {
        const auto found = mBondMap.find(bondID);
        return found != mBondMap.end() ? found->second : 0;
    }

    // Copying the source record carries over everything but its number and ends, so a joining bond
    // takes its remaining attributes from the first crossing bond.
    int Append(int sourceBond, int atom1, int atom2)
    {
        MDLConnTabBond copy = mTable.Bond(sourceBond);
        copy.number = static_cast<int>(mTable.bonds.size()) + 1;
        copy.atom1 = atom1;
        copy.atom2 = atom2;
        mTable.bonds.push_back(copy);
        ++mTable.bondCount;
        return copy.number;
    }

    MDLConnTab& mTable;
    MDLIdNumbers& mBondMap;
    // This refers to the caller's working S-group, not to an element of the table's list, which
    // may be moved in memory when copies are appended. The parent pointer below follows the same
    // rule and is null for an outermost bracket.
    MDLConnTabSGroup& mGroup;
    MDLConnTabSGroup* mParent;
    std::map<int, int> mDuplicated;
    std::map<int, int> mFirstJoins;
    std::map<int, int> mSecondJoins;
    // The ends a crossing bond had before this unit moved it on.
    std::map<int, std::pair<int, int>> mMovedEnds;
    // What existed before the first unit was copied.
    int mInitialBonds = -1;
    int mInitialFeatures = -1;
    std::vector<MDLConnTabSGroup> mInitialGroups;
    // Positions in the S-group list of the unit's own groups and of their copies.
    std::set<std::size_t> mUnitGroups;
};

}  // namespace

// Looks at direct children of the page alone. The pointers still belong to the page, so the list
// must not outlive it.
MDLPropertyList mdlwrite::PropertiesOf(const ZVXObject* page)
{
    MDLPropertyList properties;
    for (const auto& [tag, child] : page->Children())
        if (const auto* property = dynamic_cast<const ZVXChemicalProperty*>(child))
            properties.push_back(property);
    return properties;
}

// Brackets are read first because they can add atoms, bonds and S-groups. The data S-groups come
// last and take their numbers from the length the S-group list has by then.
void mdlwrite::ReadPageExtras(MDLMolFile& table, const ZVXObject* page, MDLIdNumbers& bondNumbers,
                              const MDLPropertyList& properties, bool componentCheck)
{
    table.ReadBrackets(page, bondNumbers, properties, componentCheck);
    table.Read3DFeatures(page);
    table.ReadDataSGroups(page, bondNumbers, properties);
}

// Starts one recursion per outermost bracket. Nested brackets are reached from their enclosing
// group, so that they get the right parent. The atoms handed back are not needed at this level.
void MDLConnTab::ReadBrackets(const ZVXObject* object, MDLIdNumbers& bondNumbers, const MDLPropertyList& properties,
                              bool componentCheck)
{
    if (object == nullptr)
        return;
    std::vector<const ZVXBracketedGroup*> groups;
    for (const auto& [tag, child] : object->Children())
        if (const auto* group = dynamic_cast<const ZVXBracketedGroup*>(child))
            groups.push_back(group);
    for (const ZVXBracketedGroup* group : groups) {
        std::vector<int> atomsOfGroup;
        ReadBracket(object, group, bondNumbers, nullptr, properties, atomsOfGroup, componentCheck);
    }
}

// Builds the S-group in a local object, appends it early so that dependent groups get later
// numbers, recurses into nested brackets, expands a multiple group and finally writes the result
// back. The group's atoms are merged into callerAtoms. On an early return nothing is appended and
// nested brackets are not visited.
void MDLConnTab::ReadBracket(const ZVXObject* object, const ZVXBracketedGroup* group, MDLIdNumbers& bondNumbers,
                             MDLConnTabSGroup* parent, const MDLPropertyList& properties, std::vector<int>& callerAtoms,
                             bool componentCheck)
{
    if (group == nullptr)
        return;
    const ZVXBracketUsage usage =
        group->BracketUsage == kZVXBracketUsage_Unspecified ? kZVXBracketUsage_Generic : group->BracketUsage;
    if (usage < kZVXBracketUsage_SRU)
        return;
    MDLConnTabSGroup sgroup(static_cast<int>(sgroups.size()) + 1, "SUP");
    for (const UsageRow& row : kUsages)
        if (row.usage == usage) {
            sgroup.type = theSGroupTypeMap[row.type];
            sgroup.subtype = row.subtype;
        }
    // The values are 0 for head-to-head, 2 for either or unknown, and 1 for everything else, which
    // makes head-to-tail the default.
    switch (group->PolymerRepeatPattern) {
    case kZVXPolymerRepeatPattern_HeadToHead:
        sgroup.connectivity = 0;
        break;
    case kZVXPolymerRepeatPattern_EitherUnknown:
        sgroup.connectivity = 2;
        break;
    default:
        sgroup.connectivity = 1;
        break;
    }
    // Number 0 marks an object without a row in the table. With such entries gone, a successful
    // lookup below yields a usable number. Both maps belong to the caller and stay reduced after
    // the return.
    std::erase_if(objectAtoms, [](const auto& entry) { return entry.second == 0; });
    std::erase_if(bondNumbers, [](const auto& entry) { return entry.second == 0; });

    ZVXBracketExpanderForMolfile expander(object, *this, bondNumbers, sgroup, parent);
    expander.Perceive(group);
    expander.GetContainedAtoms(group, sgroup.atoms);
    if (sgroup.atoms.empty())
        return;
    // With the check on, a bracket that encloses more objects than atoms were found for is left
    // out whole: 12 bracketed ids against 11 atoms write no S-group.
    if (componentCheck && sgroup.atoms.size() < group->BracketedObjectIDs.size())
        return;

    const std::vector<long>& corners = expander.BracketCoordinates();
    // Coordinates are 16.16 fixed point, two corners to a bracket. The y axis is reversed for the
    // molfile, so a corner at 98304, 131072 becomes 1.5, -2.0. An incomplete set of four is
    // ignored.
    for (std::size_t i = 0; i + 3 < corners.size(); i += 4) {
        sgroup.bracketCoords.push_back(corners[i] / 65536.0);
        sgroup.bracketCoords.push_back(-corners[i + 1] / 65536.0);
        sgroup.bracketCoords.push_back(corners[i + 2] / 65536.0);
        sgroup.bracketCoords.push_back(-corners[i + 3] / 65536.0);
    }
    const std::vector<long>& crossing = expander.CrossingBonds();
    for (long id : crossing)
        if (const auto found = bondNumbers.find(id); found != bondNumbers.end())
            sgroup.bonds.push_back(found->second);

    // Flip correspondence is defined only for ladder units, with two bonds through each of two
    // brackets. Both sizes are tested because a crossing bond without a number is missing from
    // sgroup.bonds, and the two lists have to match index by index.
    if (group->PolymerFlipType != kZVXPolymerFlipType_Unspecified && expander.BracketCount() == 2 &&
        crossing.size() == 4 && sgroup.bonds.size() == 4) {
        int* c = sgroup.crossBondCorrespondence;
        for (int i = 0; i < 4; ++i)
            c[i] = sgroup.bonds[static_cast<std::size_t>(i)];
        // The four entries are read as two pairs. For crossing bonds 5, 6, 7, 8 a flip gives 5, 6,
        // 6, 5 and any other type gives 5, 6, 5, 6.
        if (group->PolymerRepeatPattern == kZVXPolymerRepeatPattern_HeadToHead) {
            if (group->PolymerFlipType == kZVXPolymerFlipType_Flip) {
                c[2] = sgroup.bonds[1];
                c[3] = sgroup.bonds[0];
            } else {
                c[2] = sgroup.bonds[0];
                c[3] = sgroup.bonds[1];
            }
        } else {
            std::vector<const ZVXBond*> drawn;
            for (long id : crossing)
                drawn.push_back(dynamic_cast<const ZVXBond*>(object->FindByIDRecursive(static_cast<std::int32_t>(id))));
            const bool positioned = std::all_of(drawn.begin(), drawn.end(), [](const ZVXBond* bond) {
                return bond != nullptr && bond->beginNode != nullptr && bond->endNode != nullptr &&
                    bond->beginNode->position2D.present && bond->endNode->position2D.present;
            });
            // For the other repeat patterns the pairing depends on the drawing. If bond positions
            // or corners are missing, the pairs stay in the order in which the crossing bonds were
            // found.
            if (positioned && corners.size() >= 8) {
                const auto distance = [&](const ZVXBond* bond, double x, double y) {
                    // Converting to double before the addition keeps the sum of two fixed-point
                    // values from overflowing. The y values keep the drawing's sign here, for the
                    // bond and the corner alike.
                    const double mx =
                        (double(bond->beginNode->position2D.value.x) + bond->endNode->position2D.value.x) / 2 / 65536;
                    const double my =
                        (double(bond->beginNode->position2D.value.y) + bond->endNode->position2D.value.y) / 2 / 65536;
                    return (mx - x) * (mx - x) + (my - y) * (my - y);
                };
                const double x1 = corners[0] / 65536.0, y1 = corners[1] / 65536.0;
                const double x2 = corners[6] / 65536.0, y2 = corners[7] / 65536.0;
                const bool firstNearer = distance(drawn[0], x1, y1) < distance(drawn[1], x1, y1);
                const bool thirdNearer = distance(drawn[2], x2, y2) < distance(drawn[3], x2, y2);
                // Bonds are compared by the distance of their midpoints from the first corner of
                // the first bracket and the last corner of the second. If the first bond of each
                // pair is the nearer one, or neither is, the second pair is exchanged: 5, 6, 7, 8
                // becomes 5, 6, 8, 7.
                if (firstNearer == thirdNearer)
                    std::swap(c[2], c[3]);
            }
        }
    }

    if (usage == kZVXBracketUsage_SRU) {
        sgroup.subscript = mdlwrite::NoBreaks(group->SRULabel);
    } else if (usage == kZVXBracketUsage_MultipleGroup) {
        std::ostringstream count;
        // The classic locale keeps digit grouping out of the file: a global locale might otherwise
        // write 1000 as 1,000.
        count.imbue(std::locale::classic());
        count << group->RepeatCount;
        sgroup.subscript = count.str();
    } else if (usage == kZVXBracketUsage_Component) {
        // Out-of-range orders are pulled to the nearest limit, so -1 becomes 0 and 300 becomes
        // 256.
        sgroup.componentNumber = std::clamp(group->ComponentOrder, 0, 256);
    }
    sgroup.parent = parent != nullptr ? parent->externalIndex : 0;
    sgroup.externalIndex = sgroup.number;
    // The position is kept as an index because the appends that follow may reallocate the list.
    const std::size_t position = sgroups.size();
    sgroups.push_back(sgroup);

    // Data S-groups on the bracket graphics.
    const std::set<long>& graphics = expander.BracketGraphicIDs();
    for (const ZVXChemicalProperty* property : properties) {
        if (property == nullptr || property->Name.empty())
            continue;
        // A property attached to a bracket graphic describes the whole group, so it becomes a
        // child data S-group without atoms of its own. For a bracket stored as number 3 with one
        // such property, the data group is number 4 with parent 3.
        if (std::none_of(property->BasisObjects.begin(), property->BasisObjects.end(),
                         [&](std::int32_t id) { return graphics.count(id) != 0; }))
            continue;
        const ZVXText* text = TextOf(object, property->ChemicalPropertyDisplayID);
        if (text == nullptr)
            continue;
        MDLConnTabSGroup data(static_cast<int>(sgroups.size()) + 1, "SUP");
        ReadDataSGroup(data, property, text);
        data.parent = sgroup.externalIndex;
        sgroups.push_back(std::move(data));
    }

    // Nested brackets are finished before this group is expanded, so each outer copy includes the
    // inner repeats: an inner count of 2 inside an outer count of 3 gives six inner units. Their
    // atoms, copies included, are merged into sgroup.atoms.
    for (const auto& [tag, child] : group->Children())
        if (const auto* nested = dynamic_cast<const ZVXBracketedGroup*>(child))
            ReadBracket(object, nested, bondNumbers, &sgroup, properties, sgroup.atoms, false);

    if (usage == kZVXBracketUsage_MultipleGroup && group->RepeatCount > 1 && expander.BracketCount() == 2) {
        // The drawn unit is saved before the expansion adds to the atom list. For a unit of atoms
        // 4 and 5, the parent atoms stay 4 and 5 while the group's atoms also gain those of every
        // copy.
        sgroup.parentAtoms = sgroup.atoms;
        const std::vector<int> units = sgroup.parentAtoms;
        // A refused count (too many atoms, not finite) leaves the group as drawn.
        expander.Expand(group, &units);
        sgroups[position] = sgroup;
    } else if (position < sgroups.size()) {
        // Nested groups may have added atoms since the entry was stored, so the list is refreshed
        // even without an expansion.
        sgroups[position].atoms = sgroup.atoms;
    }

    // DuplicateAtom may already have put the same atoms into the caller's list, so a merge into a
    // filled list is followed by sorting and removal of duplicates. An empty list just takes the
    // group's order.
    const bool hadAtoms = !callerAtoms.empty();
    callerAtoms.insert(callerAtoms.end(), sgroup.atoms.begin(), sgroup.atoms.end());
    if (hadAtoms) {
        std::sort(callerAtoms.begin(), callerAtoms.end());
        callerAtoms.erase(std::unique(callerAtoms.begin(), callerAtoms.end()), callerAtoms.end());
    }
}

// Handles two kinds of property. One named Residue becomes a superatom with a sequence class, and
// any other named property with a display text becomes a data S-group on its atoms and bonds.
void MDLConnTab::ReadDataSGroups(const ZVXObject* object, MDLIdNumbers& bondNumbers, const MDLPropertyList& properties)
{
    for (const ZVXChemicalProperty* property : properties) {
        if (property == nullptr || property->Name.empty())
            continue;
        const ZVXText* text = TextOf(object, property->ChemicalPropertyDisplayID);
        if (property->Name != "Residue") {
            if (text == nullptr)
                continue;
            MDLConnTabSGroup data(static_cast<int>(sgroups.size()) + 1, "SUP");
            ReadDataSGroup(data, property, text);
            for (std::int32_t id : property->BasisObjects) {
                if (const auto atom = objectAtoms.find(id); atom != objectAtoms.end())
                    data.atoms.push_back(atom->second);
                else if (const auto bond = bondNumbers.find(id); bond != bondNumbers.end())
                    data.bonds.push_back(bond->second);
            }
            // A property whose basis has neither numbered atoms nor numbered bonds is dropped
            // here, and its number goes to the next group.
            if (!data.atoms.empty() || !data.bonds.empty())
                sgroups.push_back(std::move(data));
            continue;
        }
        MDLConnTabSGroup residue(static_cast<int>(sgroups.size()) + 1, "SUP");
        residue.externalIndex = residue.number;
        residue.expanded = true;
        const std::string display = text != nullptr ? text->text.Text() : std::string();
        for (std::int32_t id : property->BasisObjects) {
            const auto atom = objectAtoms.find(id);
            if (atom == objectAtoms.end() || atom->second == 0)
                continue;
            // The class is settled by the first atom found, from the sequence type of the fragment
            // that directly holds it and the display text. Without a class the loop stops with no
            // atoms, and the crossing-bond test below then drops the residue.
            if (residue.sgroupClass.empty()) {
                const ZVXObject* found = object->FindByIDRecursive(id);
                const auto* fragment =
                    found != nullptr ? dynamic_cast<const ZVXFragment*>(found->GetParent()) : nullptr;
                if (fragment != nullptr)
                    if (const char* context = mdlcontext::SequenceContext(fragment->SequenceType, display))
                        residue.sgroupClass = context;
                if (residue.sgroupClass.empty())
                    break;
            }
            residue.atoms.push_back(atom->second);
        }
        // A bond crosses the residue boundary when exactly one end is inside. With atoms 3 and 4,
        // bond 4-5 is listed and bond 3-4 is not.
        for (const MDLConnTabBond& bond : bonds)
            if (residue.ContainsAtom(bond.atom1) != residue.ContainsAtom(bond.atom2))
                residue.bonds.push_back(bond.number);
        if (residue.bonds.empty())
            continue;
        // A group attached through a single bond is written as a leaving group, which replaces the
        // class found from the fragment.
        if (residue.bonds.size() == 1)
            residue.sgroupClass = "LGRP";
        if (!residue.sgroupClass.empty() && text != nullptr) {
            residue.subscript = mdlwrite::NoBreaks(display);
            sgroups.push_back(std::move(residue));
        }
    }
}

// Splits the display text into an optional query operator and a value, then sets the field's
// layout. Without a recognised operator at the start, the whole text is the value.
void MDLConnTab::ReadDataSGroup(MDLConnTabSGroup& group, const ZVXChemicalProperty* property, const ZVXText* text) const
{
    group.type = kSGroupData;
    group.fieldName = property != nullptr ? mdlwrite::NoBreaks(property->Name) : std::string();
    std::string s = text != nullptr ? mdlwrite::NoBreaks(text->text.Text()) : std::string();
    qk::str_trimLeft(s, " \t");
    std::string op;
    std::string value = s;
    const auto starts = [&](const char* prefix) { return s.rfind(prefix, 0) == 0; };
    // Each test asks for more characters than the operator has, so a bare operator counts as plain
    // data. The text "contains OH" gives the operator like and the value %OH%.
    if (s.size() > 8 && starts("contains")) {
        op = "like";
        std::string rest = s.substr(8);
        qk::str_trimLeft(rest, " \t");
        value = "%" + rest + "%";
    } else if (s.size() > 7 && starts("between")) {
        op = "between";
        value = s.substr(7);
    } else if (s.size() > 4 && starts("like")) {
        op = "like";
        // Two-character operators are tested before the single ones. Otherwise "<=5" would be
        // split into "<" and "=5".
        value = s.substr(4);
    } else if (s.size() > 2 && (starts("<=") || starts("<<") || starts(">="))) {
        op = s.substr(0, 2);
        value = s.substr(2);
    } else if (s.size() > 1 && (starts("<") || starts(">"))) {
        op = s.substr(0, 1);
        value = s.substr(1);
    }
    group.queryOp = op;
    if (!op.empty())
        group.queryType = "IQ";
    qk::str_trimLeft(value, " \t");
    // Field data is cut into lines of at most 69 characters. A value of 150 gives 69, 69 and 12,
    // and one of exactly 69 skips the loop and is stored whole below.
    while (value.size() > 69) {
        group.fieldData.push_back(value.substr(0, 69));
        value.erase(0, 69);
    }
    if (!value.empty()) {
        if (!op.empty())
            group.fieldType = 'F';
        group.fieldData.push_back(value);
    }
    if (text != nullptr && text->position2D.present) {
        // For centred or right-justified text the anchor is not at the left edge, so the left side
        // of the bounding box is used when there is one. The y value still comes from the anchor.
        const bool useBox = text->boundingBox.present &&
            (text->justification == kZVXTextJustification_Center || text->justification == kZVXTextJustification_Right);
        group.displayX = (useBox ? text->boundingBox.value.left : text->position2D.value.x) / 65536.0;
        group.displayY = -text->position2D.value.y / 65536.0;
    } else if (text != nullptr && text->position3D.present) {
        const bool useBox = text->boundingBox.present &&
            (text->justification == kZVXTextJustification_Center || text->justification == kZVXTextJustification_Right);
        group.displayX = (useBox ? text->boundingBox.value.left : text->position3D.value.x) / 65536.0;
        group.displayY = -text->position3D.value.y / 65536.0;
    }
    group.detached = true;
    group.relative = false;
    group.showUnits = false;
    group.displayPosition = '5';
    // The index assumes that the caller appends this group before any other, as both callers do.
    group.externalIndex = static_cast<int>(sgroups.size()) + 1;
}
