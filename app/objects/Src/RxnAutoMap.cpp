/*
 * Finds which atoms on the two sides of a reaction step correspond, numbers them as maps and marks
 * the bonds that take part. The mapping command and the map tool meet in
 * MapAdditionalReactionAtoms, which gathers the objects of each step into a left and a right side
 * and hands them to MapTwoGroups. That function clears old marks, passes manual maps to the core
 * as fixed pairs and writes back the pairs and bond codes it gets. The page's map list is the
 * shared state: numbers 1 to NumManual are manual, higher ones automatic. A second command removes
 * the maps of the selected atoms.
 */
#include "RxnAutoMap.h"

#include "RxnAtomMap.h"
#include "RxnCoreMapping.h"
#include "RxnInterpreter.h"

#include "AtomBondTable.h"
#include "CwDocument.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "WatchCursorTimer.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZvSelection.h"

#include <algorithm>
#include <exception>
#include <set>

namespace {

// The limit holds for one step, so a selection with five steps can take about ten seconds.
constexpr int kStepTimeLimitMs = 2000;
constexpr std::int32_t kClearMapLabel = 249;

// Records a bond's properties for undo once per action.
class AddUndoBond {
public:
    AddUndoBond() = default;
    AddUndoBond(const AddUndoBond&) = delete;
    AddUndoBond& operator=(const AddUndoBond&) = delete;
    virtual ~AddUndoBond() = default;

    // Call this before changing the bond, because the record is built from the bond at that
    // moment.
    void operator()(ZVBond* bond)
    {
        // The insertion fails for a bond seen before, so the first record stands. MapTwoGroups
        // shares one recorder between clearing and marking, and undo therefore goes back to the
        // mark before clearing.
        if (bond == nullptr || !recorded.insert(bond).second)
            return;
        bond->UndoByObject(std::make_unique<UndoBondProperties>(bond));
    }

    ZVObjectSet<ZVBond*> recorded;
};

// A null object gives null just as a non-group does, so callers need a single test.
ZVGroupLikeThing* AsGroup(ZVObject* object) { return dynamic_cast<ZVGroupLikeThing*>(object); }

Page* PageOf(const ZvSelection& selection) { return selection.GetObjectsPage(); }

template <class T>
bool Holds(const ZVObjectSet<T>& set, const T& object)
{
    return set.count(object) != 0;
}

// Searches by the stored number rather than by position and gives null when the number is absent.
// The pointer leads into the list's own vectors, so it must not be kept across a change of the
// maps.
const AtomMapElement* ElementNumbered(const MappedAtomList& list, int number)
{
    for (const std::vector<AtomMapElement>* elements : {&list.manualMaps, &list.automaticMaps})
        for (const AtomMapElement& element : *elements)
            if (element.number == number)
                return &element;
    return nullptr;
}

// The last atom of the element on that side (an element may hold several there).
ZVAtom* LastOnSide(const AtomMapElement& element, const ZVObjectSet<ZVAtom*>& side)
{
    ZVAtom* found = nullptr;
    for (ZVAtom* atom : element.atoms)
        if (Holds(side, atom))
            found = atom;
    return found;
}

// The table bond of each core bond: bonds to atoms outside the table have no core bond.
std::vector<int> TableBondsOfCoreBonds(const AtomBondTable& table)
{
    // The position in the result is the core's bond number and the value is the table's. With
    // table bonds (0,1), (1,-1) and (1,2) the result is {0, 2}: core bond 1 is table bond 2.
    std::vector<int> of;
    const auto within = [&table](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < table.atoms.size();
    };
    for (std::size_t i = 0; i < table.bonds.size(); ++i)
        if (within(table.bonds[i].begin) && within(table.bonds[i].end))
            of.push_back(static_cast<int>(i));
    return of;
}

void MarkCentres(const std::vector<int>& codes, const DerivedAtomBondTable& table,
                 const std::set<const ZVAtom*>& marked, AddUndoBond& undo)
{
    const std::vector<int> tableBonds = TableBondsOfCoreBonds(table.table);
    // The codes are empty when the core found no centre for this side, and then no bond is
    // touched.
    const std::size_t count = std::min(codes.size(), tableBonds.size());
    for (std::size_t i = 0; i < count; ++i) {
        auto* bond = const_cast<ZVBond*>(table.bondMap[tableBonds[i]]);
        // One end among the atoms mapped in this run is enough for a bond to be marked.
        if (bond == nullptr || (marked.count(bond->GetAtom1()) == 0 && marked.count(bond->GetAtom2()) == 0))
            continue;
        const std::int8_t participation = ParticipationOfCenterCode(codes[i]);
        // A bond that already has the right mark needs neither an undo record nor a redraw.
        if (bond->GetReactionParticipation() == participation)
            continue;
        undo(bond);
        bond->SetReactionParticipation(participation);
        bond->Invalidate();
    }
}

// Old marks go before new ones are written: the bonds at the atoms of the automatic maps (and
// of the map the tool just drew) among the step's bonds.
void ClearOldMarks(const ZvSelection& selection, bool fromTool, const MappedAtomList& list, const RxnStepSide& left,
                   const RxnStepSide& right, AddUndoBond& undo)
{
    if (list.automaticMaps.empty())
        return;
    const int m = list.NumManual();
    const int n = list.NumAll();
    // With three manual maps of seven in all, the tool clears from 3, its own new map, while the
    // command clears from 4. Without manual maps both start at 1.
    for (int number = fromTool && m > 0 ? m : m + 1; number <= n; ++number) {
        const AtomMapElement* element = ElementNumbered(list, number);
        if (element == nullptr)
            continue;
        for (ZVAtom* atom : element->atoms) {
            // Atoms outside the selection keep the marks on their bonds, unless the bond's other
            // end is reached as well.
            if (!selection.Contains(atom))
                continue;
            for (ZVBond* bond : atom->GetBonds())
                if ((Holds(left.bonds, bond) || Holds(right.bonds, bond)) && bond->GetReactionParticipation() != 0) {
                    undo(bond);
                    bond->SetReactionParticipation(0);
                    bond->Invalidate();
                }
        }
    }
}

// The group chain of an object: its group and every group enclosing that one.
std::vector<ZVGroupLikeThing*> GroupChain(ZVGroupLikeThing* group)
{
    // The result runs from the innermost group outwards. The search for a repeated group ends the
    // walk if the ownership ever forms a ring.
    std::vector<ZVGroupLikeThing*> chain;
    for (; group != nullptr && std::find(chain.begin(), chain.end(), group) == chain.end();
         group = group->GetOwnGroup())
        chain.push_back(group);
    return chain;
}

// From the group, up while the enclosing group exists and does not also hold the other atom.
ZVGroupLikeThing* OutermostApart(ZVGroupLikeThing* group, const std::vector<ZVGroupLikeThing*>& shared)
{
    std::set<ZVGroupLikeThing*> passed;
    while (group != nullptr && passed.insert(group).second) {
        ZVGroupLikeThing* outer = group->GetOwnGroup();
        // If G1 lies in G2, G2 in G3, and the other atom is in G3 too, the walk goes from G1 to G2
        // and stops there, because G3 is shared.
        if (outer == nullptr || std::find(shared.begin(), shared.end(), outer) != shared.end())
            break;
        group = outer;
    }
    return group;
}

// Called for the reactants, arrow objects and products of each step with the same counts, so a
// group that is product of one step and reactant of the next reaches 2.
void CountGroups(const std::vector<ZVObject*>& entries, RxnGroupCount& counts)
{
    for (ZVObject* entry : entries)
        if (const ZVGroupLikeThing* group = AsGroup(entry))
            ++counts[group];
}

// Entries that are not groups, such as a bare caption, add nothing.
void ContentsOf(const std::vector<ZVObject*>& entries, ZVObjectSet<ZVObject*>& objects)
{
    for (ZVObject* entry : entries)
        if (const ZVGroupLikeThing* group = AsGroup(entry))
            group->GetAllContainedObjects(objects);
}

}  // namespace

// Translates the core's centre code into the bond's participation value. Codes 4 and 5 trade
// places, 1, 2, 3, 6 and 7 pass unchanged, and anything else, 0 and negative codes included,
// becomes 0, the value used to clear a mark.
std::int8_t ParticipationOfCenterCode(int code)
{
    switch (code) {
    case 4:
        return 5;
    case 5:
        return 4;
    default:
        return code >= 1 && code <= 7 ? static_cast<std::int8_t>(code) : 0;
    }
}

// Adds to the side instead of replacing it, so reactants and the objects above and below the arrow
// can be gathered into one left side by successive calls. The counts must already cover all steps.
void GetAtomsAndBondsFromGroups(const ZvSelection& selection, const std::vector<ZVObject*>& entries, RxnStepSide& side,
                                const RxnGroupCount& counts)
{
    ZVObjectSet<ZVObject*> working;
    for (ZVObject* entry : entries) {
        const ZVGroupLikeThing* group = AsGroup(entry);
        if (group == nullptr)
            continue;
        // A group used at two or more places would receive marks from different steps on the same
        // bonds. Its side is no longer whole, and MapTwoGroups then writes no centres for it.
        if (const auto found = counts.find(group); found != counts.end() && found->second >= 2)
            side.whole = false;
        group->GetAllContainedObjects(working);
    }
    // Only selected atoms and bonds enter the side's own sets, while its object set below takes
    // the full contents of the groups.
    for (ZVObject* object : working) {
        if (!selection.Contains(object))
            continue;
        if (auto* atom = dynamic_cast<ZVAtom*>(object))
            side.atoms.insert(atom);
        else if (auto* bond = dynamic_cast<ZVBond*>(object))
            side.bonds.insert(bond);
    }
    side.objects.Union(working);
}

// Maps one left side to one right side and records the outcome in the page's map list and on the
// bonds. Both sides must have been filled by GetAtomsAndBondsFromGroups.
void MapTwoGroups(const ZvSelection& selection, bool fromTool, const RxnStepSide& left, const RxnStepSide& right)
{
    Page* page = PageOf(selection);
    if (page == nullptr)
        return;
    RxnMapList& maps = MakeReactionMaps(*page);
    MappedAtomList& list = maps.mapList;
    const int m = list.NumManual();
    AddUndoBond undo;
    // This must come before new maps are defined, since it walks the present automatic numbers. It
    // also comes before the early return below, so old marks go even if a side yields no molecule.
    ClearOldMarks(selection, fromTool, list, left, right, undo);

    const ZvSetSelection leftSelection(page, left.objects, false);
    const ZvSetSelection rightSelection(page, right.objects, false);
    const vrMolecule* leftMolecule = leftSelection.GetVrMolecule();
    const vrMolecule* rightMolecule = rightSelection.GetVrMolecule();
    if (leftMolecule == nullptr || rightMolecule == nullptr)
        return;
    const DerivedAtomBondTable& leftTable = leftSelection.GetDerivedAtomBondTable();
    const DerivedAtomBondTable& rightTable = rightSelection.GetDerivedAtomBondTable();

    // Manual maps are handed to the mapper as fixed pairs.
    std::vector<std::pair<int, int>> fixed;
    // A manual map with atoms on just one side of this step, for instance one drawn for another
    // step, gives no fixed pair.
    for (int number = 1; number <= m; ++number) {
        const AtomMapElement* element = ElementNumbered(list, number);
        if (element == nullptr)
            continue;
        const ZVAtom* x = LastOnSide(*element, left.atoms);
        const ZVAtom* y = LastOnSide(*element, right.atoms);
        if (x == nullptr || y == nullptr)
            continue;
        // The map is read from atom to index here and from index to atom further down. A negative
        // index means the atom has no place in the table.
        const int i = leftTable.atomMap[x];
        const int j = rightTable.atomMap[y];
        if (i >= 0 && j >= 0)
            fixed.emplace_back(i, j);
    }

    try {
        CoreStepMapping found;
        {
            // The inner block ends the watch cursor as soon as the core returns, before the maps
            // are written.
            WatchCursorTimer watch(1);
            found = MapStepInCore(leftMolecule, rightMolecule, fixed, left.whole, right.whole, kStepTimeLimitMs);
        }

        std::set<const ZVAtom*> marked;
        // Pairs with a manual map are skipped in the loop below, so the atoms of the map just
        // drawn are entered here. Otherwise the bonds around them could stay unmarked.
        if (fromTool && m > 0)
            if (const AtomMapElement* drawn = ElementNumbered(list, m))
                marked.insert(drawn->atoms.begin(), drawn->atoms.end());

        for (std::size_t i = 0; i < found.partners.size(); ++i)
            for (const int j : found.partners[i]) {
                ZVAtom* x = const_cast<ZVAtom*>(leftTable.atomMap[static_cast<int>(i)]);
                ZVAtom* y = const_cast<ZVAtom*>(rightTable.atomMap[j]);
                // The selections were built from the full group contents, so the core may pair
                // atoms that are not selected. Those are passed over.
                if (x == nullptr || y == nullptr || !Holds(left.atoms, x) || !Holds(right.atoms, y))
                    continue;
                // The number is read anew for each pair, because DefineAtomMap changes the list
                // while the loop runs.
                const int k = static_cast<std::int16_t>(list.MapNumber(x));
                if (k >= 1 && k <= m)
                    continue;  // a manual map stays as drawn
                if (k > m) {
                    // An atom with an automatic map is defined again only if this partner is not
                    // yet in its element. An atom paired with two partners passes here once for
                    // each.
                    const std::vector<ZVAtom*>* element = list.GetMappedAtoms(x);
                    if (element == nullptr || std::find(element->begin(), element->end(), y) == element->end())
                        maps.DefineAtomMap(x, y, false);
                } else {
                    maps.DefineAtomMap(x, y, false);
                }
                marked.insert(x);
                marked.insert(y);
            }

        // A side that shares a group with another step gets maps but no centre marks.
        if (left.whole)
            MarkCentres(found.leftBondCodes, leftTable, marked, undo);
        if (right.whole)
            MarkCentres(found.rightBondCodes, rightTable, marked, undo);
    } catch (const std::exception& error) {
        RethrowSetUpFault(error);  // else the maps defined so far stay
    }
}

// With a and b null it maps all steps. With both given it maps only the first step that has them
// on opposite sides, or failing that the groups around them.
void MapAdditionalReactionAtoms(const ZvSelection& selection, bool fromTool, ZVAtom* a, ZVAtom* b)
{
    const RxnInterpreter* interpreter = selection.GetRxnInterpreter();
    if (interpreter == nullptr)
        return;
    const bool pair = a != nullptr && b != nullptr;
    const std::vector<RxnReactionStep> steps = interpreter->GetAllRxnReactionStep();

    // The other atoms of the element the tool just made.
    std::vector<ZVAtom*> extra;
    // The atoms are copied out because the unmapping further down changes the element they come
    // from.
    if (pair)
        if (const RxnMapList* maps = ReactionMapsOf(a->GetPage()))
            if (const std::vector<ZVAtom*>* element = maps->mapList.GetMappedAtoms(a))
                for (ZVAtom* atom : *element)
                    if (atom != a && atom != b)
                        extra.push_back(atom);

    // The counts must be complete before the first side is gathered, which is why the steps are
    // walked twice.
    RxnGroupCount counts;
    ZVObjectSet<ZVObject*> toUnmap;
    for (const RxnReactionStep& step : steps) {
        for (const std::vector<ZVObject*>* entries :
             {&step.reactants, &step.objectsAboveArrow, &step.objectsBelowArrow, &step.products})
            CountGroups(*entries, counts);
        if (extra.empty())
            continue;
        ZVObjectSet<ZVObject*> l;
        ZVObjectSet<ZVObject*> r;
        ContentsOf(step.reactants, l);
        ContentsOf(step.objectsAboveArrow, l);
        ContentsOf(step.objectsBelowArrow, l);
        ContentsOf(step.products, r);
        // Only a side that holds one of the pair adds its contents. If the element is {a, b, c}
        // and c stands on the side of a, c is taken out. If c stands in a step with neither a nor
        // b, it stays.
        if (Holds<ZVObject*>(l, a) || Holds<ZVObject*>(l, b))
            toUnmap.Union(l);
        if (Holds<ZVObject*>(r, a) || Holds<ZVObject*>(r, b))
            toUnmap.Union(r);
    }
    // A manual map drawn in one step takes the other atoms of that step out of its element.
    for (ZVAtom* atom : extra)
        if (Holds<ZVObject*>(toUnmap, atom))
            DefineAtomMap(*atom, nullptr, true);

    bool mappedPair = false;
    for (const RxnReactionStep& step : interpreter->GetAllRxnReactionStep()) {
        RxnStepSide left;
        RxnStepSide right;
        GetAtomsAndBondsFromGroups(selection, step.reactants, left, counts);
        GetAtomsAndBondsFromGroups(selection, step.objectsAboveArrow, left, counts);
        GetAtomsAndBondsFromGroups(selection, step.objectsBelowArrow, left, counts);
        GetAtomsAndBondsFromGroups(selection, step.products, right, counts);
        if (!pair) {
            MapTwoGroups(selection, fromTool, left, right);
            continue;
        }
        // The pair may have been drawn from product to reactant, so both directions are tried.
        if ((Holds(left.atoms, a) && Holds(right.atoms, b)) || (Holds(left.atoms, b) && Holds(right.atoms, a))) {
            MapTwoGroups(selection, fromTool, left, right);
            mappedPair = true;
            break;
        }
    }
    if (!pair || mappedPair)
        return;

    // The two atoms lie in no common step: their outermost groups apart are mapped as a
    // reaction of their own.
    ZVGroupLikeThing* groupA = a->GetGroup(false);
    ZVGroupLikeThing* groupB = b->GetGroup(false);
    // An atom without a group, or two atoms in the same group, leaves nothing to set against each
    // other.
    if (groupA == nullptr || groupB == nullptr || groupA == groupB)
        return;
    const std::vector<ZVGroupLikeThing*> chainA = GroupChain(groupA);
    const std::vector<ZVGroupLikeThing*> chainB = GroupChain(groupB);
    std::vector<ZVGroupLikeThing*> shared;
    for (ZVGroupLikeThing* group : chainA)
        if (std::find(chainB.begin(), chainB.end(), group) != chainB.end())
            shared.push_back(group);
    RxnStepSide left;
    RxnStepSide right;
    // The groups usually stand in no counted step, and a group missing from the counts leaves its
    // side as whole as it was.
    GetAtomsAndBondsFromGroups(selection, {OutermostApart(groupA, shared)}, left, counts);
    GetAtomsAndBondsFromGroups(selection, {OutermostApart(groupB, shared)}, right, counts);
    MapTwoGroups(selection, fromTool, left, right);
}

// ---- the commands ----

void MapReactionAtoms(const ZvSelection& selection)
{
    Page* page = PageOf(selection);
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (document == nullptr || !document->Writable())
        return;
    RxnMapList& maps = MakeReactionMaps(*page);
    document->ModifiedWindow();
    // The state is saved before the first map changes, so undo covers the whole command, including
    // a run that stops halfway.
    maps.SaveForUndo();
    try {
        MapAdditionalReactionAtoms(selection, false, nullptr, nullptr);
    } catch (const std::exception& error) {
        RethrowSetUpFault(error);  // else nothing of a failed mapping is reported
    }
}

void ClearReactionMap(const ZvSelection& selection)
{
    Page* page = PageOf(selection);
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    RxnMapList* maps = ReactionMapsOf(page);
    if (document == nullptr || !document->Writable() || maps == nullptr)
        return;
    document->ModifiedWindow();
    maps->SaveForUndo();
    const ZVObjectSet<ZVAtom*>& selected = selection.RefreshCachedAtoms();
    // The atoms are collected before any deletion, because deleting changes the list being walked.
    // The bonds are then reached through the same copy.
    std::vector<ZVAtom*> cleared;
    for (ZVAtom* atom : maps->mapList.AllMappedAtoms(false))
        if (Holds(selected, atom))
            cleared.push_back(atom);
    for (ZVAtom* atom : cleared)
        maps->mapList.DeleteMapping(atom);
    // A bond loses its mark even if the atom at its other end is not cleared.
    for (ZVAtom* atom : cleared)
        for (ZVBond* bond : atom->GetBonds()) {
            bond->UndoByObject(std::make_unique<UndoBondProperties>(bond));
            bond->Invalidate();
            bond->SetReactionParticipation(0);
        }
    document->SetUndoLabel(kClearMapLabel);
    if (page->IsAnythingLassoed())
        page->ModifiedLasso();
}

EnableStatus EnableIfReactionMappable(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(true) : nullptr;
    if (selection == nullptr)
        return kDisabled;
    // Arrows are tested first, so the interpreter is not asked for when the selection has none.
    if (selection->RefreshCachedArrows().empty())
        return kDisabled;
    const RxnInterpreter* interpreter = selection->GetRxnInterpreter();
    return interpreter != nullptr && !interpreter->GetAllRxnReactionStep().empty() ? kEnabled : kDisabled;
}

EnableStatus EnableIfReactionMapSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(true) : nullptr;
    if (selection == nullptr)
        return kDisabled;
    // A single mapped atom in the selection is enough to enable the command.
    for (const ZVAtom* atom : selection->RefreshCachedAtoms())
        if (GetAtomMapNumber(*atom) > 0)
            return kEnabled;
    return kDisabled;
}

void RegisterReactionMapCommands()
{
    // The command framework keeps the handlers for the program's life.
    new VoidCommandHandlerWhichobj(362, "mapReactionAtoms", MapReactionAtoms, EnableIfReactionMappable, nullptr);
    new VoidCommandHandlerWhichobj(363, "clearReactionMap", ClearReactionMap, EnableIfReactionMapSelected, nullptr);
}
