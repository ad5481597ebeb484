// "expandGenericStructure": whether the selection stands for several structures, the members of
// its alternative groups (expanded first when they are generic themselves), the limit alert, and
// the enumeration into a new document.

#include "GenericStructure.h"

#include "AltGroupObject.h"
#include "BracketAnalysis.h"
#include "BracketObject.h"
#include "CMultiCenterNode.h"
#include "Cursors.h"
#include "CwAlert.h"
#include "Document.h"
#include "DocumentWindowLife.h"
#include "EnableVisitor.h"
#include "LabelParser.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZvDocumentIOService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "DocSettings.h"
#include "ZVXDocument.h"
#include "qkStringUtils.h"

#include <memory>
#include <set>

namespace {

constexpr CommandNumber kExpandGenericCommand = 373;
// Bounds the rounds of member expansion, so groups that name each other in a circle cannot keep
// the loop running. After the last pass, members that are still generic are used as they stand.
constexpr int kMemberPasses = 5;
constexpr short kLimitAlertKind = 2;
constexpr std::int16_t kUserCancelled = -128;

const AltGroupObject* AltGroupOf(const ZVAtom& atom)
{
    return dynamic_cast<const AltGroupObject*>(atom.GetQueryFields().altGroup);
}

// The seeds 0 and -1 make the result false when the parser leaves them alone, because the smaller
// is then -1. A range counts once both ends are zero or more, in either order.
bool LinkNodeCounts(const ZVAtom& atom, LabelParser* parser)
{
    auto* derived = dynamic_cast<LabelParserDerived*>(parser);
    if (derived == nullptr || atom.GetBonds().size() != 2)
        return false;
    int low = 0;
    int high = -1;
    derived->ParseLinkNode(low, high);
    return std::min(low, high) >= 0;
}

// Decides from the selection alone whether an atom offers alternatives, without building an
// enumerator. A label with a parser is judged only by its class, so the multi-center test below is
// reached just by atoms without one.
bool AtomIsEnumerable(const ZvSelection& selection, const ZVAtom& atom)
{
    if (atom.IsLabeled() && atom.GetLabel()->GetParser() != nullptr) {
        LabelParser* parser = atom.GetLabel()->GetParser();
        switch (parser->Classify()) {
        case kNodeElementList:
        case kNodeAnonymousAlternativeGroup:
            return true;
        case kNodeNamedAlternativeGroup: {
            const AltGroupObject* group = AltGroupOf(atom);
            // A named group needs its defining object in the selection, and at least one selected
            // group inside that object's frame to serve as a member.
            if (group == nullptr || !selection.Contains(group))
                return false;
            const ZVObject::Rect frame = group->GetBoundsForContainment();
            for (ZVGroupLikeThing* member : selection.RefreshCachedGroups())
                if (IsWithin(member->GetBounds(), frame))
                    return true;
            return false;
        }
        case kNodeLinkNode:
            return LinkNodeCounts(atom, parser);
        default:
            return false;
        }
    }
    const CMultiCenterNode* node = atom.GetMultiCenterNode();
    if (atom.GetAtomType() != kAtomMultiCenter || node == nullptr || node->GetNodeKind() != 1)
        return false;
    // A variable attachment needs both ends in the selection: a bond together with its far atom,
    // and at least one of the atoms it may attach to. Otherwise there is nothing to connect, or
    // nowhere to connect it.
    bool bonded = false;
    for (ZVBond* bond : atom.GetBonds()) {
        const ZVAtom* other = bond->GetAtom1() == &atom ? bond->GetAtom2() : bond->GetAtom1();
        if (selection.Contains(bond) && selection.Contains(other))
            bonded = true;
    }
    if (!bonded)
        return false;
    for (ZVAtom* target : node->GetAttachedAtoms())
        if (selection.Contains(target))
            return true;
    return false;
}

// Files the brackets by how many bonds cross them, leaving out brackets that none cross. Two
// brackets with one crossing each give {1: 2} and pass, and so does a lone bracket crossed by two
// bonds, {2: 1}. Brackets with one and two crossings give two entries and fail, as does {2: 2}.
// One bracket with a repeat range is then enough.
bool GroupIsEnumerable(const AnalysedGroup& group)
{
    if (group.members.empty() || group.members.size() > 2)
        return false;
    std::map<std::size_t, int> filing;
    for (const AnalysedBracket* bracket : group.members)
        if (!bracket->crossingBonds.empty())
            ++filing[bracket->crossingBonds.size()];
    if (filing.size() != 1)
        return false;
    const auto& [crossings, brackets] = *filing.begin();
    if (!(brackets == 1 || (brackets == 2 && crossings == 1)))
        return false;
    for (const AnalysedBracket* bracket : group.members) {
        int lo = 0;
        int hi = 0;
        if (bracket->bracket != nullptr && BracketRepeatRange(*static_cast<const ZVObject*>(bracket->bracket), lo, hi))
            return true;
    }
    return false;
}

long long ProductOfAlternatives(const CombiEnumerator& enumerator) { return enumerator.CountCombinations(); }

// The objects of the scratch page that a read appended.
ZVObjectSet<ZVObject*> ReadMember(Page* scratch, Page* work)
{
    // The read returns no list of what it made, so the new objects are found by comparing the page
    // before and after. With no source tree nothing is read and the set comes back empty.
    std::set<ZVObject*> before(scratch->GetObjects().begin(), scratch->GetObjects().end());
    if (const ZVXDocument* tree = work->AllObjects().GetZVXDocumentObject())
        ZvServices::DocumentIO()->ReadZVX(*scratch, *tree, 1, 2, nullptr, ZVObject::Point(0, 0, 0));
    ZVObjectSet<ZVObject*> made;
    for (ZVObject* object : scratch->GetObjects())
        if (before.count(object) == 0)
            made.insert(object);
    return made;
}

// The map holds its selections by raw pointer and owns them. A member that is deleted elsewhere
// must therefore already be out of the map when this runs.
void DeleteMembers(NamedGroupMap& map)
{
    for (auto& [name, members] : map)
        for (ZvSetSelection* member : members)
            delete member;
    map.clear();
}

}  // namespace

// Stops at the first atom or bracket group that qualifies. Atoms go first, so the bracket analysis
// is made only when none of them does.
EnableStatus EnableIfSelectionIsEnumerable(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(true) : nullptr;
    if (selection == nullptr)
        return kDisabled;
    for (ZVAtom* atom : selection->RefreshCachedAtoms())
        if (AtomIsEnumerable(*selection, *atom))
            return kEnabled;
    const BracketAnalyzer brackets(*selection);
    for (const auto& group : brackets.Groups())
        if (GroupIsEnumerable(*group))
            return kEnabled;
    return kDisabled;
}

// Works in three stages: sort the selection into named members and the remaining structure, expand
// members that are themselves generic, then enumerate the remainder against the finished map.
// Returns 0 when there is no page or the work is done, and kUserCancelled when the limit alert is
// declined.
std::int16_t ExpandGenericGroups(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    if (page == nullptr)
        return 0;
    NamedGroupMap map;
    ZVObjectSet<ZVObject*> working = selection.RefreshCachedObjects();
    const BracketAnalyzer brackets(page->AllObjects());
    for (ZVAltGroup* altGroup : selection.RefreshCachedAltGroups()) {
        // The defining object leaves the working set even if the cast below fails, so it is never
        // enumerated as part of the structure.
        working.erase(altGroup);
        const auto* group = dynamic_cast<const AltGroupObject*>(altGroup);
        if (group == nullptr)
            continue;
        const ZVObject::Rect frame = group->GetBoundsForContainment();
        for (ZVGroupLikeThing* member : selection.RefreshCachedGroups()) {
            if (!IsWithin(member->GetBounds(), frame))
                continue;
            // A group inside a group inside the frame travels with its enclosing group.
            const ZVGroupLikeThing* enclosing = member->GetGroup(true);
            if (enclosing != nullptr && enclosing != member && IsWithin(enclosing->GetBounds(), frame))
                continue;
            ZVObjectSet<ZVObject*> objects;
            member->GetAllContainedObjects(objects);
            objects.insert(member);
            // The brackets were analysed over the whole page, so a bracket or charge around the
            // member travels with it even when it was not selected itself.
            for (ZVObject* extra : brackets.GetEnclosingBracketsAndCharges(objects))
                objects.insert(extra);
            // The key is the group's text, so two alternative groups with the same text pool their
            // members in one list.
            map[group->GetText()].push_back(new ZvSetSelection(page, objects, false));
            Subtract(working, objects);
        }
    }

    Document* scratch = nullptr;
    {
        DocSettings settings;
        SetDefaultSettings(&settings);
        GetSettingsFrom(page->GetDocument(), &settings);
        // A failed call can still hand back a document, which is closed here. Without a scratch
        // document the member passes are skipped and the members are used unexpanded.
        if (NewDocWindow(&scratch, nullptr, kInvisibleDocumentKind, kDocViewHidden, settings, 0) != 0 &&
            scratch != nullptr) {
            CloseDocWindow(scratch);
            scratch = nullptr;
        }
        DisposeParams(&settings);
    }
    std::int16_t result = 0;
    {
        // Declared in this inner scope so that undo is restored before the scratch document is
        // closed further down.
        std::unique_ptr<UndoDisabler> noUndo;
        if (scratch != nullptr)
            noUndo = std::make_unique<UndoDisabler>(scratch);
        StartWatchCursorTimer();

        // Members that are generic themselves give one member per alternative.
        for (int pass = 0; pass < kMemberPasses && scratch != nullptr; ++pass) {
            NamedGroupMap next;
            std::vector<ZvSetSelection*> spent;
            for (auto& [name, members] : map) {
                for (ZvSetSelection* member : members) {
                    // The enumerator gets the whole map of this pass, since a member may refer to
                    // any named group. Enumerate is not called on it, so its result document is
                    // never shown by this loop.
                    CombiEnumerator enumerator(ZvSetSelection(member->GetPage(), member->GetObjects(), false), map);
                    const long long count = ProductOfAlternatives(enumerator);
                    // A count of zero means the member has no variables. The same pointer moves on
                    // to the next map, and its ownership with it.
                    if (count <= 0) {
                        next[name].push_back(member);
                        continue;
                    }
                    for (long long round = 0; round < count; ++round) {
                        // A combination that cannot be built adds no member, but the variables
                        // below must still advance past it.
                        if (enumerator.EnumerateNext())
                            next[name].push_back(
                                new ZvSetSelection(scratch->GetMainPage(),
                                                   ReadMember(scratch->GetMainPage(), enumerator.WorkPage()), false));
                        const std::vector<CombiBaseType*>& variables = enumerator.Variables();
                        // Steps the variables like an odometer, last one fastest. Increment
                        // returning true carries into the variable before it, so sizes 2 and 3 run
                        // through 6 combinations, and a carry out of the first ends the loop.
                        std::size_t i = variables.size();
                        bool wrapped = true;
                        while (wrapped && i > 0)
                            wrapped = variables[--i]->Increment();
                        if (wrapped)
                            break;
                    }
                    // Other members of this pass may still name it.
                    spent.push_back(member);
                }
            }
            // The expanded members can be freed only after the swap, when the current map no
            // longer lists them. Those carried over unchanged are in the new map and stay alive.
            map.swap(next);
            for (ZvSetSelection* member : spent)
                delete member;
            // A pass that expanded nothing has reached a stable map, so further passes would
            // repeat it.
            if (spent.empty())
                break;
        }

        {
            CombiEnumerator enumerator(ZvSetSelection(page, working, false), map);
            const long long n = ProductOfAlternatives(enumerator);
            // A preference of zero or less still allows one structure.
            const int limit = std::max(1, ZvServices::Preferences()->GetPrefInteger(kPrefExpandMax));
            if (limit < n) {
                // Only answer 1 goes on, and Enumerate then stops by itself at the same limit.
                // With 6 combinations and a limit of 4 the alert shows both numbers, and at most 4
                // structures are kept.
                const short answer = StringAlert(kLimitAlertKind, kExpandLimitString, page->GetDocument(),
                                                 std::to_string(n), std::to_string(limit));
                if (answer == 1)
                    enumerator.Enumerate();
                else
                    result = kUserCancelled;
            } else {
                enumerator.Enumerate();
            }
        }
        StopWatchCursorTimer();
    }
    // Runs after the last enumerator is gone, because that one was built on this map.
    DeleteMembers(map);
    if (scratch != nullptr)
        CloseDocWindow(scratch);
    return result;
}

void RegisterExpandGenericStructureCommand()
{
    // The handler registers itself and lives as long as the program.
    new OSErrCommandHandlerWhichobj(kExpandGenericCommand, "expandGenericStructure", ExpandGenericGroups,
                                    EnableIfSelectionIsEnumerable, nullptr);
}
