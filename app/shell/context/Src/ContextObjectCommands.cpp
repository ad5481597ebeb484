// Arrow heads, whole molecules, structure to name, chemical warnings and integral groups; the
// enable tests that only look at what kinds of object are selected.

#include "ContextCommands.h"

#include "ArrowObject.h"
#include "CwAlert.h"
#include "CwDocument.h"
#include "Document.h"
#include "EditStructureCommands.h"
#include "EnableVisitor.h"
#include "ErrorReporting.h"
#include "Page.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectSet.h"
#include "ZvAnalysisService.h"
#include "ZvFrontEndService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include <set>

namespace contextmenu {

namespace {

// Carries out context menu commands on selected arrows, molecules, warnings and groups, and
// answers whether the matching menu items are enabled, hidden or check-marked. Commands take the
// selection directly, while the tests get theirs from the visitor and allow for it being null. The
// narrower arrow tests first run EnableIfArrowSelected through the visitor and pass a refusal on
// unchanged; kEnabled and kEnabledUncached both count as a yes. The mark tests hand the incoming
// status back beside their mark, and ContextArrowMenu reads such a mark again to choose between on
// and off. Nothing is stored here between calls: the state lives in the objects and in the page's
// lasso.
bool IsObjectOptionOn(EnableStatus status) { return status == kEnabled || status == kEnabledUncached; }

constexpr std::int32_t kChemicalNameProperty = 1;
constexpr std::int32_t kObjectMenuSelectionTool = 6;

// Asked of the preference service on each call and not stored here. While it is off, the warning
// enable tests never answer kEnabled and WarningMark gives mark 0.
bool WarningsShown() { return ZvServices::Preferences()->GetPrefBool("showChemicalWarnings"); }

std::vector<ZVArrowObject*> SelectedArrows(const ZvSelection& selection)
{
    // Arrows for which ZVArrowObject::Of gives null are dropped, so the result can be shorter than
    // the cached arrow set, or empty when that set is not. The vector holds plain pointers and
    // owns none of the arrows.
    std::vector<ZVArrowObject*> arrows;
    for (ZVArrow* arrow : selection.RefreshCachedArrows())
        if (ZVArrowObject* object = ZVArrowObject::Of(arrow))
            arrows.push_back(object);
    return arrows;
}

// Positions 2, 3 and 4 count as a head, and 3 and 4 also as a half head. Other values are taken as
// no head at that end.
bool HasHeadAt(ZVXArrowHeadPosition position) { return position >= 2 && position <= 4; }
bool IsHalfHead(ZVXArrowHeadPosition position) { return position == 3 || position == 4; }

// Two shafts alone do not make an equilibrium arrow: spacing, head size and ratio must all be
// non-zero and both ends must carry a half head. Start 3 with tail 2 gives false, because 2 is a
// head but not a half head.
bool IsEquilibrium(const ZVArrowObject& arrow)
{
    return arrow.GetShaftSpacing() != 0 && arrow.GetHeadSize() != 0 && arrow.GetEquilibriumRatio() != 0 &&
        IsHalfHead(arrow.GetHeadPositionStart()) && IsHalfHead(arrow.GetHeadPositionTail());
}

// What the arrow enable tests read of the selected arrows.
struct ArrowFacts {
    // Distinct position values over the selected arrows, not one entry per arrow: starts of 2, 2
    // and 3 give {2, 3}. A size of 1 therefore means that the arrows agree at this end.
    std::set<int> headEnds;
    std::set<int> tailEnds;
    bool equilibrium = false;
    // An arrow with non-zero shaft spacing sets exactly one of equilibrium, block and
    // angledDoubleShaft; an arrow with zero spacing sets none. With several arrows, more than one
    // flag can be true.
    bool block = false;
    bool angledDoubleShaft = false;
};

ArrowFacts FactsOf(const ZvSelection& selection)
{
    // Gathers everything in one pass. The flags only ever go from false to true, so one arrow of a
    // kind is enough to set its flag for the whole selection.
    ArrowFacts facts;
    for (ZVArrowObject* arrow : SelectedArrows(selection)) {
        facts.headEnds.insert(arrow->GetHeadPositionStart());
        facts.tailEnds.insert(arrow->GetHeadPositionTail());
        const bool equilibrium = IsEquilibrium(*arrow);
        facts.equilibrium |= equilibrium;
        if (arrow->GetShaftSpacing() != 0 && !equilibrium) {
            if (arrow->GetArrowHeadType() == kZVXArrowHeadType_Angle)
                facts.angledDoubleShaft = true;
            else
                facts.block = true;
        }
    }
    return facts;
}

}  // namespace

// ---- enable tests by object kind ----

EnableStatus EnableIfSelection(EnableVisitor* visitor)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    return active != nullptr && !active->RefreshCachedObjects().empty() ? kEnabled : kDisabled;
}

// The first gate of the other arrow enable tests, which reach it through TestCallback. It looks at
// the cached arrows as they are, before SelectedArrows drops those without a ZVArrowObject.
EnableStatus EnableIfArrowSelected(EnableVisitor* visitor)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    return active != nullptr && !active->RefreshCachedArrows().empty() ? kEnabled : kDisabled;
}

EnableStatus EnableIfBracketsSelected(EnableVisitor* visitor)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    return active != nullptr && !active->RefreshCachedBrackets().empty() ? kEnabled : kDisabled;
}

EnableStatus EnableIfTableSelected(EnableVisitor* visitor)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    return active != nullptr && !active->RefreshCachedTables().empty() ? kEnabled : kDisabled;
}

EnableStatus EnableAlways(EnableVisitor*) { return kEnabled; }
// kHidden takes the item out of the menu, whereas kDisabled from EnableNever leaves it there but
// not selectable.
EnableStatus EnableInvisibleAlways(EnableVisitor*) { return kHidden; }
EnableStatus EnableNever(EnableVisitor*) { return kDisabled; }

// Placeholders that ignore both arguments. The status form answers 0, which the command handlers
// in this file also return when there is nothing to do.
void NotAvailable(const ZvSelection&, CommandNumber) { }
CommandStatus NotAvailableStatus(const ZvSelection&, CommandNumber) { return 0; }

// ---- arrows ----

void ContextArrowMenu(const ZvSelection& selection, CommandNumber command)
{
    const std::vector<ZVArrowObject*> arrows = SelectedArrows(selection);
    // The new value is settled before any arrow is changed, so that all arrows get the same one.
    // It matters for the toggles 1299 to 1301; the head type commands ignore it.
    bool on = true;
    for (ZVArrowObject* arrow : arrows) {
        // The arrow alone is asked, so the last one visited decides.
        EnableVisitor visitor(nullptr, nullptr, arrow);
        TempEnableable item(command);
        // Mark 2 means the property is already on, so the command turns it off. If the last arrow
        // is a dipole with a start head, 1301 clears the dipole on every selected arrow; if the
        // last arrow is not a dipole, all of them become dipoles.
        on = visitor.FindStatus(&item).selection != 2;
    }
    for (ZVArrowObject* arrow : arrows) {
        switch (command) {
        case 1297:
            arrow->SetArrowHeadType(kZVXArrowHeadType_Hollow);
            break;
        case 1298:
            arrow->SetArrowHeadType(kZVXArrowHeadType_Angle);
            break;
        case 1299:
            arrow->SetNoGo(on ? kZVXNoGoType_Cross : kZVXNoGoType_None);
            break;
        case 1300:
            arrow->SetNoGo(on ? kZVXNoGoType_Hash : kZVXNoGoType_None);
            break;
        case 1301:
            arrow->SetDipole(on);
            break;
        // The solid head command, 1296, has no case of its own and arrives here, as does any
        // number not listed above.
        default:
            arrow->SetArrowHeadType(kZVXArrowHeadType_Solid);
            break;
        }
    }
    ModifiedLassoIfAny(selection.GetPage());
}

// Gives the mark for one arrow command: 0 when no arrow has the property, 1 when some do, 2 when
// all do. The status passes through unchanged.
SelectionResult SelectIfArrowHasGivenHead(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr)
        return {status, 0};
    // The sets take values from all arrows, even those without a head. The head flags below need
    // just one headed arrow, and a head size of 0 means no head whatever the positions say.
    std::set<int> noGos;
    std::set<bool> dipoles;
    std::set<int> types;
    bool headAtHead = false;
    bool headAtTail = false;
    for (ZVArrowObject* arrow : SelectedArrows(*active)) {
        noGos.insert(arrow->GetNoGo());
        dipoles.insert(arrow->IsDipole());
        types.insert(arrow->GetArrowHeadType());
        if (arrow->GetHeadSize() != 0) {
            headAtHead |= HasHeadAt(arrow->GetHeadPositionStart());
            headAtTail |= HasHeadAt(arrow->GetHeadPositionTail());
        }
    }
    // Types {solid, hollow} give 1 for the solid command and 0 for the angle command; {solid}
    // alone gives 2.
    const auto markIn = [](const std::set<int>& values, int value) -> SelectionStatus {
        if (values.count(value) == 0)
            return 0;
        return values.size() == 1 ? 2 : 1;
    };
    // The dipole mark needs a head at the start of some arrow. With heads at the tails only, 1301
    // falls through to the switch below, whose default answers 0.
    if (headAtHead && command == 1301) {
        if (dipoles.count(true) == 0)
            return {status, 0};
        return {status, dipoles.size() == 1 ? 2 : 1};
    }
    if (headAtHead || headAtTail) {
        switch (command) {
        case 1296:
            return {status, markIn(types, kZVXArrowHeadType_Solid)};
        case 1297:
            return {status, markIn(types, kZVXArrowHeadType_Hollow)};
        case 1298:
            return {status, markIn(types, kZVXArrowHeadType_Angle)};
        case 1299:
            return {status, markIn(noGos, kZVXNoGoType_Cross)};
        case 1300:
            return {status, markIn(noGos, kZVXNoGoType_Hash)};
        default:
            return {status, 0};
        }
    }
    return {status, 0};
}

EnableStatus EnableIfSolidHeadEnableable(EnableVisitor* visitor)
{
    const EnableStatus first = visitor->TestCallback(EnableIfArrowSelected);
    if (!IsObjectOptionOn(first))
        return first;
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr)
        return first;
    // Every arrow must pass: one without a head, or with two shafts that do not form an
    // equilibrium pair, disables the command for the whole selection.
    for (ZVArrowObject* arrow : SelectedArrows(*active)) {
        const bool headed = HasHeadAt(arrow->GetHeadPositionStart()) || HasHeadAt(arrow->GetHeadPositionTail());
        if (arrow->GetHeadSize() == 0 || !headed || (arrow->GetShaftSpacing() != 0 && !IsEquilibrium(*arrow)))
            return kDisabled;
    }
    return kEnabled;
}

namespace {

// Shared by the cross and the angle test, which differ only in the kind of arrow that rules the
// command out: an equilibrium arrow for the cross, a block arrow for the angle head.
EnableStatus NoGoOrAngleTest(EnableVisitor* visitor, bool angle)
{
    const EnableStatus first = visitor->TestCallback(EnableIfArrowSelected);
    if (!IsObjectOptionOn(first))
        return first;
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr)
        return first;
    const ArrowFacts facts = FactsOf(*active);
    if (angle ? facts.block : facts.equilibrium)
        return kDisabled;
    // Arrows with differing starts pass without a look at the values. An empty start set means
    // that no usable arrow was found, as FactsOf fills both sets together.
    if (facts.headEnds.size() != 1)
        return facts.headEnds.empty() && facts.tailEnds.empty() ? kDisabled : first;
    const std::set<int> none{kZVXArrowHeadPosition_None};
    // Here all arrows share one start value. The command is refused only if neither end has a head
    // anywhere: start None with tail 2 still passes, None at both ends does not.
    return facts.headEnds == none && facts.tailEnds == none ? kDisabled : first;
}

}  // namespace

EnableStatus EnableIfArrowCanBeNoGoCross(EnableVisitor* visitor) { return NoGoOrAngleTest(visitor, false); }
EnableStatus EnableIfAngleHeadEnableable(EnableVisitor* visitor) { return NoGoOrAngleTest(visitor, true); }

EnableStatus EnabledIfArrowCanBeDipole(EnableVisitor* visitor)
{
    const EnableStatus first = visitor->TestCallback(EnableIfArrowSelected);
    if (!IsObjectOptionOn(first))
        return first;
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr)
        return first;
    const ArrowFacts facts = FactsOf(*active);
    // A dipole needs a single shaft and a start position other than None on every arrow. One arrow
    // without a start head puts None in the set and disables the command for all.
    if (facts.equilibrium || facts.block || facts.angledDoubleShaft || facts.headEnds.empty() ||
        facts.headEnds.count(kZVXArrowHeadPosition_None) != 0)
        return kDisabled;
    return first;
}

// ---- whole molecules ----

CommandStatus ContextMoleculeMenu(const ZvSelection& selection, CommandNumber command)
{
    Page* page = selection.GetPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (page == nullptr || document == nullptr)
        return 0;
    // The count of the page's lasso before anything changes serves twice: to see whether the lasso
    // must grow to whole molecules, and after a copy to see whether it must be put back.
    const std::size_t lassoedBefore = page->LassoedOnly().RefreshCachedObjects().size();
    // A copy, not a reference, because the lasso changes below while this list must still hold the
    // original objects for the restore after copying.
    const ZVObjectSet<ZVObject*> before = selection.RefreshCachedObjects();
    ZVObjectSet<ZVObject*> molecules;
    for (ZVObject* object : before) {
        // An object already brought in by an earlier member needs no second group search, so a
        // molecule selected by ten of its atoms is normally searched once.
        if (molecules.count(object) != 0)
            continue;
        molecules.insert(object);
        object->GetObjectsInSameGroup(&molecules, false);
    }
    // Sizes are compared, not contents. With 3 atoms lassoed out of a molecule of 12 objects, 12
    // differs from 3, so the lasso is cleared and set again on all 12 before the command runs on
    // it.
    if (molecules.size() != lassoedBefore) {
        page->NothingLassoed();
        for (ZVObject* object : molecules)
            object->SetLassoed(true);
        page->ModifiedLasso();
    }
    switch (command) {
    case 672:
        return EditStructure(document, CommandCode("cut "));
    case 674:
        return EditStructure(document, CommandCode("clea"));
    case 675:
        // The enlarged lasso is left in place here, since it is the result the user asked for.
        ZvServices::FrontEnd()->SelectNewTool(document, kObjectMenuSelectionTool, 0, false);
        return 0;
    case 673: {
        // The status is kept aside so that restoring the lasso cannot affect what is returned.
        // Copying should leave the selection as it was, whereas cut and clear have no restore
        // step.
        const CommandStatus status = EditStructure(document, CommandCode("copy"));
        if (page->LassoedOnly().RefreshCachedObjects().size() != lassoedBefore) {
            page->NothingLassoed();
            for (ZVObject* object : before)
                object->SetLassoed(true);
            page->ModifiedLasso();
        }
        return status;
    }
    default:
        return 0;
    }
}

EnableStatus EnableIfPartOfMoleculeSelected(EnableVisitor* visitor)
{
    // Some atom or bond of a molecule is selected whose molecule is not wholly selected.
    const EnableStatus first = EnableIfAtomOrBondSelected(visitor);
    if (!IsObjectOptionOn(first))
        return first;
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr)
        return kDisabled;
    const ZVObjectSet<ZVObject*>& objects = active->RefreshCachedObjects();
    for (ZVObject* object : objects) {
        // A fresh set for each object, so that only its own molecule is compared. The first member
        // found outside the selection settles the answer.
        ZVObjectSet<ZVObject*> same;
        object->GetObjectsInSameGroup(&same, false);
        for (ZVObject* member : same)
            if (objects.count(member) == 0)
                return kEnabled;
    }
    return kDisabled;
}

CommandStatus StructureToName(const ZvSelection& selection)
{
    if (!ZvServices::Analysis()->IsStructToNameAvailable())
        return 0;
    // A non-null result means the name text was created. Null is the only case that reports an
    // error; an unavailable service returns 0 quietly above.
    if (ZvServices::Analysis()->AddTextDisplayPropertyBelow(kChemicalNameProperty, selection) != nullptr)
        return 0;
    return AppStringErr("Error: Property could not be created.");
}

EnableStatus EnableIfStructToNameWorksOnSelection(EnableVisitor* visitor)
{
    // Without the naming service the item is hidden and not merely disabled, whatever is selected.
    if (!ZvServices::Analysis()->IsStructToNameAvailable())
        return kHidden;
    return visitor->TestCallback(EnableIfAtomOrBondSelected);
}

// ---- chemical warnings ----

CommandStatus ContextSelectionMenu(const ZvSelection& selection, CommandNumber command)
{
    Page* page = selection.GetPage();
    if (page == nullptr)
        return 0;
    // Command 543 works on all selected objects, 544 on the atoms alone. The pointers are copied
    // first so that the loop does not walk the selection's cached set while the setters run.
    if (command == 543 || command == 544) {
        std::vector<ZVObject*> objects;
        if (command == 543)
            objects.assign(selection.RefreshCachedObjects().begin(), selection.RefreshCachedObjects().end());
        else
            objects.assign(selection.RefreshCachedAtoms().begin(), selection.RefreshCachedAtoms().end());
        // Each object flips its own flag, so a mixed selection stays mixed: two ignoring and one
        // showing become one ignoring and two showing.
        for (ZVObject* object : objects)
            object->SetIgnoreErrors(!object->GetIgnoreErrors());
        page->InvalLasso();
        return 0;
    }
    if (command == 545) {
        // Errors and lassoed objects are copied, so both lists stay fixed while the alerts are on
        // screen.
        const std::vector<AnalysisError> errors = page->GetAnalysisErrors();
        const ZVObjectSet<ZVObject*> lassoed = page->LassoedOnly().RefreshCachedObjects();
        for (const AnalysisError& error : errors) {
            // The error holds a pointer to const, but the set is keyed by plain pointers, so the
            // cast is needed for the lookup.
            auto* object = const_cast<ZVObject*>(error.object);
            if (object == nullptr || lassoed.count(object) == 0 || !object->ShouldHighlightError(error))
                continue;
            const short answer = StringAlert(kNoteAlert, error.message, page->GetDocument());
            // Answer 2 or 3 ends the series; any other answer goes on to the next error that
            // applies.
            if (answer == 2 || answer == 3)
                break;
        }
    }
    return 0;
}

EnableStatus EnableIfASelectionAndWarningsEnabled(EnableVisitor* visitor)
{
    return WarningsShown() ? visitor->TestCallback(EnableIfSelection) : kDisabled;
}

EnableStatus EnableIfAtomsSelectedAndWarningsEnabled(EnableVisitor* visitor)
{
    return WarningsShown() ? visitor->TestCallback(EnableIfAtomsSelected) : kDisabled;
}

EnableStatus EnableIfWarningsToExplain(EnableVisitor* visitor)
{
    EnableStatus answer = EnableIfASelectionAndWarningsEnabled(visitor);
    if (IsObjectOptionOn(answer)) {
        Page* page = visitor->GetPage();
        // A visitor without a page falls back to the main page of its document, if it has one.
        // With neither, no errors can be read and the item ends up hidden.
        if (page == nullptr && visitor->GetDocument() != nullptr)
            page = visitor->GetDocument()->GetMainPage();
        const ZvSelection* active = visitor->GetActiveSelection(true);
        answer = kDisabled;
        if (page != nullptr && active != nullptr) {
            const ZVObjectSet<ZVObject*>& objects = active->RefreshCachedObjects();
            for (const AnalysisError& error : page->GetAnalysisErrors()) {
                auto* object = const_cast<ZVObject*>(error.object);
                if (object != nullptr && objects.count(object) != 0 && object->ShouldHighlightError(error)) {
                    answer = kEnabled;
                    break;
                }
            }
        }
    }
    // Turns every refusal into kHidden, so this test never returns kDisabled and the item is
    // absent when there is nothing to explain.
    return IsObjectOptionOn(answer) ? answer : kHidden;
}

namespace {

// Takes the selection getter as a member pointer, so one body serves both all objects and atoms
// only.
template <class Objects>
SelectionResult WarningMark(EnableVisitor* visitor, EnableStatus status, const Objects& (ZvSelection::*objects)() const)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr || !WarningsShown())
        return {status, 0};
    // Objects that do not ignore errors count as showing. Three showing and one ignoring pass 3
    // and 1 to Mark.
    int showing = 0;
    int hidden = 0;
    for (ZVObject* object : (active->*objects)())
        ++(object->GetIgnoreErrors() ? hidden : showing);
    return {status, Mark(showing, hidden)};
}

}  // namespace

SelectionResult SelectIfSelectionShowingChemicalWarnings(EnableVisitor* visitor, CommandNumber, EnableStatus status)
{
    return WarningMark(visitor, status, &ZvSelection::RefreshCachedObjects);
}

SelectionResult SelectIfAtomsShowingChemicalWarnings(EnableVisitor* visitor, CommandNumber, EnableStatus status)
{
    return WarningMark(visitor, status, &ZvSelection::RefreshCachedAtoms);
}

// ---- groups ----

CommandStatus ContextGroupMenu(const ZvSelection& selection, CommandNumber command)
{
    if (command != 688)
        return 0;
    const ZVObjectSet<ZVGroupLikeThing*> groups = selection.RefreshCachedGroups();
    // If one group is loose, all become integral; only when none is loose are they all set loose.
    // Of three groups with one loose, the first run makes all three integral and the second makes
    // all three loose.
    bool anyLoose = false;
    for (ZVGroupLikeThing* group : groups)
        if (group->IsGroup() && !group->IsIntegral())
            anyLoose = true;
    for (ZVGroupLikeThing* group : groups)
        group->SetIntegral(anyLoose);
    return 0;
}

SelectionResult SelectIfIntegralGroupSelected(EnableVisitor* visitor, CommandNumber, EnableStatus status)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr || !active->IsAnyObjectGrouped())
        return {status, 0};
    int integral = 0;
    int loose = 0;
    // Members of the cached set for which IsGroup is false are left out of both counts, just as
    // they have no say in ContextGroupMenu's choice.
    for (ZVGroupLikeThing* group : active->RefreshCachedGroups())
        if (group->IsGroup())
            ++(group->IsIntegral() ? integral : loose);
    return {status, Mark(integral, loose)};
}

}  // namespace contextmenu
