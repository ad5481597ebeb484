// Atom label, display switch and query property commands of the atom menus.

#include "ContextCommands.h"

#include "AtomNumbering.h"
#include "CwDocument.h"
#include "CwPortBase.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "SequenceHandler.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectSet.h"
#include "ZVText.h"
#include "ZVVariant.h"
#include "ZVXDrawingSettings.h"
#include "ZvBioObjectService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <set>

namespace contextmenu {

namespace {

// The tool number that ContextAtomLabelMenu compares with the current tool; when they match for a
// residue, the same tool is selected again with the subtype below.
constexpr std::int32_t kAtomMenuSequenceTool = 38;
constexpr int kSequenceLabelSubtype = 5;

// Walks the ordered objects from the back, so with several atoms selected the last one in that
// order is returned. Null means no atom is selected, and the menus below then return without
// changing anything.
ZVAtom* ActingAtom(const ZvSelection& selection)
{
    const ZVOrderedObjects& objects = selection.RefreshCachedOrderedObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (auto* atom = dynamic_cast<ZVAtom*>(*it))
            return atom;
    return nullptr;
}

// Both enabled values have to count as on. Comparing with kEnabled alone would make the tests
// below stop early for a selection reported as kEnabledUncached.
bool IsAtomOptionOn(EnableStatus status) { return status == kEnabled || status == kEnabledUncached; }

// The known flag is the sole sign of an unmapped command: the ID returned in that case equals the
// one for 428, so callers must check the flag unless their command is certain to be in the table.
ZVXDatumID AtomSettingOf(CommandNumber command, bool& known)
{
    known = true;
    switch (command) {
    case 428:
        return kZVXProp_ShowAtomQuery;
    case 429:
        return kZVXProp_ShowAtomStereo;
    case 430:
        return kZVXProp_ShowAtomNumber;
    case 431:
        return kZVXProp_ShowTerminalCarbonLabels;
    case 434:
        return kZVXProp_ShowAtomEnhancedStereo;
    case 2057:
        return kZVXProp_ShowResidueID;
    case 2064:
        return kZVXProp_ShowSequenceTermini;
    default:
        known = false;
        return kZVXProp_ShowAtomQuery;
    }
}

// The six steps of a query change: undo first, then the value between two change notices.
template <class Change>
void ChangeAtom(ZVAtom* atom, Change change)
{
    atom->UndoByObject(std::make_unique<UndoAtomProperties>(atom));
    atom->Modified();
    // The callback edits the fields in place through a reference, so ChangeAtom has to wrap each
    // edit; a direct write to the fields would skip the undo record, the chemistry notice and the
    // redraw.
    change(atom->QueryFieldsForEdit());
    atom->ChemistryChanged();
    atom->Modified();
    atom->Invalidate();
}

// The table of query commands: which field a number sets and the value it sets.
struct QueryValue {
    int field;  // 0 substituents, 1 implicit H, 2 ring bonds, 3 unsaturation, 4 reaction change,
                // 5 reaction stereo, 6 translation, 7 isotopic abundance, 8 abnormal valence
    int kind;  // substituent kind
    // Can be negative: command 800 gives -1 for ring bonds. SetField narrows the number to eight
    // bits for the counts and codes.
    int value;
};

// Returns false for a number outside the table and leaves the output untouched. ItemOfAtom holds
// the reverse mapping, so a change to a range here has to be made there too, or the check marks
// will no longer follow the commands.
bool QueryValueOf(CommandNumber command, QueryValue& out)
{
    // 752 clears the substituent condition. The fifteen numbers after it are three kinds with
    // counts 0 to 4 each: for 760, 7 / 5 + 1 gives kind 2 and 7 % 5 gives count 2.
    if (command >= 752 && command <= 767) {
        if (command == 752)
            out = {0, 0, 0};
        else
            out = {0, static_cast<int>((command - 753) / 5 + 1), static_cast<int>((command - 753) % 5)};
        return true;
    }
    // The comma operator stores the value first and then makes the result true; the lines below
    // use the same form.
    if (command == 784 || command == 785)
        return out = {1, 0, command == 785}, true;
    if (command >= 800 && command <= 805)
        return out = {2, 0, static_cast<int>(command) - 801}, true;
    if (command >= 816 && command <= 818)
        return out = {3, 0, static_cast<int>(command) - 816}, true;
    if (command == 832 || command == 833)
        return out = {4, 0, static_cast<int>(command) - 832}, true;
    if (command >= 848 && command <= 850)
        return out = {5, 0, static_cast<int>(command) - 848}, true;
    if (command >= 864 && command <= 867)
        return out = {6, 0, static_cast<int>(command) - 864}, true;
    if (command >= 890 && command <= 895)
        return out = {7, 0, static_cast<int>(command) - 890}, true;
    // The order is reversed compared with 784 and 785: here the lower number, 880, turns the
    // property on and 881 turns it off.
    if (command == 880 || command == 881)
        return out = {8, 0, command == 880}, true;
    return false;
}

// Field 0 has no case because a substituent condition is a pair of kind and count, which one
// number cannot carry; HasValue compares that pair itself before calling this.
int FieldValue(const ZVAtom::QueryFields& q, int field)
{
    switch (field) {
    case 1:
        return q.implicitHydrogensAllowed ? 1 : 0;
    case 2:
        return q.ringBondCount;
    case 3:
        return q.unsaturation;
    case 4:
        return q.reactionChange;
    case 5:
        return q.reactionStereo;
    case 6:
        return q.translation;
    case 7:
        return q.isotopicAbundance;
    case 8:
        return q.abnormalValence;
    default:
        return 0;
    }
}

// Writes just the member the field names. For substituents both kind and count are written, so
// command 752 also resets the count to 0.
void SetField(ZVAtom::QueryFields& q, const QueryValue& v)
{
    switch (v.field) {
    case 0:
        q.substituentKind = v.kind;
        q.substituentCount = static_cast<std::int8_t>(v.value);
        break;
    case 1:
        q.implicitHydrogensAllowed = v.value != 0;
        break;
    case 2:
        q.ringBondCount = static_cast<std::int8_t>(v.value);
        break;
    case 3:
        q.unsaturation = static_cast<std::int8_t>(v.value);
        break;
    case 4:
        q.reactionChange = static_cast<std::int8_t>(v.value);
        break;
    case 5:
        q.reactionStereo = static_cast<std::int8_t>(v.value);
        break;
    case 6:
        q.translation = static_cast<std::int8_t>(v.value);
        break;
    case 7:
        q.isotopicAbundance = static_cast<std::int8_t>(v.value);
        break;
    case 8:
        q.abnormalValence = static_cast<std::int8_t>(v.value);
        break;
    default:
        break;
    }
}

bool HasValue(const ZVAtom::QueryFields& q, const QueryValue& v)
{
    // Kind and count must both match. An atom with kind 0 but a leftover count is therefore still
    // rewritten by 752, although ItemOfAtom already maps it to that item.
    if (v.field == 0)
        return q.substituentKind == v.kind && q.substituentCount == v.value;
    return FieldValue(q, v.field) == v.value;
}

// The item an atom's value corresponds to; 0 for none.
CommandNumber ItemOfAtom(const ZVAtom::QueryFields& q, int field)
{
    switch (field) {
    case 0:
        if (q.substituentKind == 0)
            return 752;
        // Without the bounds an odd count would run into a neighbouring item: kind 1 with count 5
        // would give 758, which is kind 2 with count 0.
        if (q.substituentCount < 0 || q.substituentCount > 4 || q.substituentKind > 3)
            return 0;
        // Reverses the division in QueryValueOf: kind 2 with count 3 gives 753 + 5 + 3 = 761.
        return static_cast<CommandNumber>(753 + 5 * (q.substituentKind - 1) + q.substituentCount);
    case 1:
        return q.implicitHydrogensAllowed ? 785 : 784;
    case 2:
        // The base is 801 and not 800, because the stored value -1 belongs to item 800.
        return static_cast<CommandNumber>(801 + q.ringBondCount);
    case 3:
        return static_cast<CommandNumber>(816 + q.unsaturation);
    case 4:
        return static_cast<CommandNumber>(832 + q.reactionChange);
    case 5:
        return static_cast<CommandNumber>(848 + q.reactionStereo);
    case 6:
        return static_cast<CommandNumber>(864 + q.translation);
    case 7:
        return static_cast<CommandNumber>(890 + q.isotopicAbundance);
    case 8:
        return q.abnormalValence != 0 ? 880 : 881;
    default:
        return 0;
    }
}

// Enhanced stereo types other than absolute, or and and count as none (1).
int StereoClass(std::int32_t type) { return type == 2 || type == 3 || type == 4 ? type : 1; }

// Collects the distinct classes, so a single element means that all selected atoms agree. The set
// is empty when there is no active selection or it holds no atoms.
std::set<int> SelectedStereoClasses(EnableVisitor* visitor)
{
    std::set<int> classes;
    if (const ZvSelection* active = visitor->GetActiveSelection(true))
        for (ZVAtom* atom : active->RefreshCachedAtoms())
            classes.insert(StereoClass(atom->GetQueryFields().enhancedStereoType));
    return classes;
}

}  // namespace

// ---- shared steps ----

SelectionStatus CurrentMark(Page* page, ZVObject* object, CommandNumber command)
{
    // A fresh visitor and a temporary item ask for the command's mark as the menu would show it.
    // Callers read it before they write, since the mark depends on the very settings they change.
    EnableVisitor visitor(page != nullptr ? page->GetDocument() : nullptr, page, object);
    TempEnableable item(command);
    return visitor.FindStatus(&item).selection;
}

SelectionStatus Mark(int matching, int other)
{
    // Nothing matching gives 0 even when nothing was counted, so an empty selection shows no mark.
    // One match among four atoms, Mark(1, 3), gives 1.
    if (matching == 0)
        return 0;
    return other == 0 ? 2 : 1;
}

void ModifiedLassoIfAny(Page* page)
{
    if (page == nullptr)
        return;
    const Document* document = page->GetDocument();
    // The test looks at the document's lassoed objects, not at the selection the command ran on,
    // so a command run on other objects with an empty lasso leaves the lasso unmarked.
    const ZvLassoedOnly* lassoed = document != nullptr ? document->LassoedOnly() : nullptr;
    if (lassoed != nullptr && !lassoed->RefreshCachedObjects().empty())
        page->ModifiedLasso();
}

// ---- enable tests ----

EnableStatus EnableIfAtomsSelected(EnableVisitor* visitor)
{
    // The active selection can be null, which counts as nothing selected; the other tests in this
    // file check for it as well.
    const ZvSelection* active = visitor->GetActiveSelection(true);
    return active != nullptr && !active->RefreshCachedAtoms().empty() ? kEnabled : kDisabled;
}

EnableStatus EnableIfSingleAtomSelectedAndEditable(EnableVisitor* visitor)
{
    // Needs exactly one object. A text decides by its own editability, while an atom qualifies
    // only as long as it has no label.
    const ZvSelection* active = visitor->GetActiveSelection(true);
    ZVObject* one = active != nullptr ? active->OneObject() : nullptr;
    if (auto* text = dynamic_cast<ZVText*>(one))
        return text->IsEditable() ? kEnabled : kDisabled;
    if (auto* atom = dynamic_cast<ZVAtom*>(one))
        return atom->IsLabeled() ? kDisabled : kEnabled;
    return kDisabled;
}

EnableStatus EnableIfAtomRepeatable(EnableVisitor* visitor)
{
    // A failing atom test is passed on unchanged, so its particular status reaches the caller
    // instead of a plain kDisabled.
    const EnableStatus atoms = visitor->TestCallback(EnableIfAtomsSelected);
    if (!IsAtomOptionOn(atoms))
        return atoms;
    const Page* page = visitor->GetPage();
    // Besides selected atoms there must be a label to copy: the page's last labelled atom has to
    // exist, still carry a label, and that label has to be editable.
    const ZVAtom* last = page != nullptr ? page->GetLastLabelledAtom() : nullptr;
    return last != nullptr && last->GetLabel() != nullptr && last->GetLabel()->IsEditable() ? kEnabled : kDisabled;
}

EnableStatus EnableIfAtomsNotLabelSelected(EnableVisitor* visitor) { return EnableIfAtomsSelected(visitor); }

EnableStatus EnableIfUnExpandedResidueSelected(EnableVisitor* visitor)
{
    // One residue among the selected atoms is enough, and the search stops at the first.
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active != nullptr)
        for (ZVAtom* atom : active->RefreshCachedAtoms())
            if (atom->IsResidue())
                return kEnabled;
    return kDisabled;
}

EnableStatus EnableIfExpandedResidueSelected(EnableVisitor* visitor)
{
    // Looks for an atom that has an expanded residue, a different property from the IsResidue test
    // above; again the first hit decides.
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active != nullptr)
        for (ZVAtom* atom : active->RefreshCachedAtoms())
            if (atom->GetExpandedResidue() != nullptr)
                return kEnabled;
    return kDisabled;
}

EnableStatus EnableIfSequenceSelected(EnableVisitor* visitor) { return EnableIfUnExpandedResidueSelected(visitor); }

SelectionResult SelectIfAtomShowingProperty(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    bool known = false;
    const ZVXDatumID id = AtomSettingOf(command, known);
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (!known || active == nullptr)
        return {status, 0};
    // Holds at most true and false. Only true gives mark 2, both give 1, and only false or no
    // value at all gives 0.
    std::set<bool> values;
    // Atoms for which the setting is not valid are left out, so they cannot turn a full mark into
    // a mixed one.
    for (ZVAtom* atom : active->RefreshCachedAtoms())
        if (atom->ValidSetting(id))
            values.insert(atom->GetDrawSetting(id).AsBool());
    if (values == std::set<bool>{true})
        return {status, 2};
    return {status, values.size() == 2 ? 1 : 0};
}

// ---- atom label commands ----

CommandStatus ContextAtomLabelMenu(const ZvSelection& selection, CommandNumber command)
{
    Page* page = selection.GetPage();
    // The acting atom receives the label commands and stands in as the clicked object for the
    // marks; the display switches are then applied to all selected atoms.
    ZVAtom* atom = ActingAtom(selection);
    if (page == nullptr || atom == nullptr)
        return 0;
    switch (command) {
    case 416: {
        // An unlabelled atom gets a label first. If none can be made, the command ends before the
        // lasso is touched.
        ZVText* label = atom->GetLabel() != nullptr ? atom->GetLabel() : atom->MakeLabel(nullptr);
        if (label == nullptr)
            break;
        // The selection passed in may be the lasso that is emptied here, so the rest of this case
        // relies only on the atom and label fetched earlier.
        page->NothingLassoed();
        Document* document = page->GetDocument();
        if (CwPortBase* port = page->GetPort(); port != nullptr && document != nullptr)
            port->InvalRect(document->GetDrawingPaneRect());
        SequenceHandler* sequences = document != nullptr ? document->GetSequenceHandler() : nullptr;
        if (sequences != nullptr && atom->IsResidue() &&
            ZvServices::Tools()->GetCurrentTool() == kAtomMenuSequenceTool) {
            // The residue stays the one being typed into while the sequence tool is chosen again.
            sequences->SetActiveSequenceResidue(atom);
            ZvServices::Tools()->SelectNewTool(*document, kAtomMenuSequenceTool, kSequenceLabelSubtype);
            label->Select();
            // Repeats the earlier call so that the residue is the active one at the end, whatever
            // choosing the tool and selecting the label did in between.
            sequences->SetActiveSequenceResidue(atom);
        } else {
            label->Select();
        }
        break;
    }
    case 417:
        // The last labelled atom is the source of the repeated label, so repeating it onto itself
        // is skipped.
        if (page->GetLastLabelledAtom() != atom)
            atom->RepeatLabel();
        break;
    case 428:
    case 429:
    case 434: {
        bool known = false;
        const ZVXDatumID id = AtomSettingOf(command, known);
        // Decided once, before the loop, for all atoms. A mixed selection has mark 1 and is turned
        // on throughout; choosing the command again then finds mark 2 and turns it off.
        const bool on = CurrentMark(page, atom, command) != 2;
        // A copy of the set, so the loop does not depend on the selection's cache while the atoms
        // are being changed.
        const ZVObjectSet<ZVAtom*> atoms = selection.RefreshCachedAtoms();
        for (ZVAtom* each : atoms)
            each->SetDrawSetting(id, ZVVariant(on));
        page->ModifiedLasso();
        break;
    }
    case 430: {
        const bool on = CurrentMark(page, atom, command) != 2;
        // Atom numbers go through the numbering function and not through a plain setting per atom,
        // unlike the switches around this case.
        ShowAtomnos(selection, on, false, true);
        page->ModifiedLasso();
        break;
    }
    case 431: {
        const bool on = CurrentMark(page, atom, command) != 2;
        const ZVObjectSet<ZVAtom*> atoms = selection.RefreshCachedAtoms();
        for (ZVAtom* each : atoms)
            each->SetDrawSetting(kZVXProp_ShowTerminalCarbonLabels, ZVVariant(on));
        page->ModifiedLasso();
        break;
    }
    default:
        break;
    }
    return 0;
}

CommandStatus ContextBiopolymerMenu(const ZvSelection& selection, CommandNumber command)
{
    Page* page = selection.GetPage();
    ZVAtom* atom = ActingAtom(selection);
    if (page == nullptr || atom == nullptr)
        return 0;
    Document* document = page->GetDocument();
    SequenceHandler* sequences = document != nullptr ? document->GetSequenceHandler() : nullptr;
    switch (command) {
    case 2054:
        if (sequences != nullptr)
            ZvServices::BioObjects()->SelectSequenceBackbone(*sequences, selection);
        break;
    case 2067:
        if (sequences != nullptr)
            ZvServices::BioObjects()->MergeResidue(*sequences, selection);
        break;
    case 2057:
    case 2058: {
        // Block numbers have no check mark of their own, so they always turn on.
        const bool on = command == 2058 || CurrentMark(page, atom, command) != 2;
        // The lasso is marked both before and after the change, because showing or hiding text can
        // alter the area that has to be redrawn.
        page->ModifiedLasso();
        ShowResidueID(selection, on, command == 2058);
        if (document != nullptr)
            document->SetUndoLabel(command == 2058 ? 278 : 279);
        page->ModifiedLasso();
        break;
    }
    case 2064: {
        const bool on = CurrentMark(page, atom, command) != 2;
        page->ModifiedRect(selection.RefreshCachedObjects().GetRect());
        page->ModifiedLasso();
        // Remembers the fragments already handled. With three atoms of one fragment selected, the
        // first gathers the group's atoms and the other two are skipped.
        std::set<ZVFragment*> fragments;
        ZVObjectSet<ZVAtom*> atoms;
        for (ZVAtom* each : selection.RefreshCachedAtoms()) {
            ZVFragment* fragment = each->GetFragment();
            if (fragment == nullptr) {
                // An atom outside any fragment has no group to spread to, so it is switched alone.
                atoms.insert(each);
                continue;
            }
            if (!fragments.insert(fragment).second)
                continue;
            ZVObjectSet<ZVObject*> members;
            each->GetObjectsInSameGroup(&members, false);
            for (ZVObject* member : members)
                if (auto* memberAtom = dynamic_cast<ZVAtom*>(member))
                    atoms.insert(memberAtom);
        }
        // Settings are written only after gathering has finished, and the set ensures that an atom
        // reached in more than one way is switched once.
        for (ZVAtom* each : atoms)
            each->SetDrawSetting(kZVXProp_ShowSequenceTermini, ZVVariant(on));
        page->ModifiedLasso();
        break;
    }
    case 2065: {
        // The mark is asked with the atom as the clicked object, yet the setting is written to the
        // selected bonds; a selection without an atom has already returned above.
        const bool on = CurrentMark(page, atom, command) != 2;
        page->ModifiedRect(selection.RefreshCachedObjects().GetRect());
        page->ModifiedLasso();
        const ZVObjectSet<ZVBond*> bonds = selection.RefreshCachedBonds();
        for (ZVBond* bond : bonds)
            bond->SetDrawSetting(kZVXProp_ShowSequenceBonds, ZVVariant(on));
        page->ModifiedLasso();
        break;
    }
    default:
        break;
    }
    return 0;
}

// ---- query properties ----

void ContextAtomQueryMenu(const ZvSelection& selection, CommandNumber command)
{
    QueryValue value{};
    if (!QueryValueOf(command, value))
        return;
    const ZVObjectSet<ZVAtom*> atoms = selection.RefreshCachedAtoms();
    // Atoms that already hold the value are skipped, so they get no undo record and no change
    // notices.
    for (ZVAtom* atom : atoms)
        if (!HasValue(atom->GetQueryFields(), value))
            ChangeAtom(atom, [&value](ZVAtom::QueryFields& q) { SetField(q, value); });
    ModifiedLassoIfAny(selection.GetPage());
}

SelectionResult SelectIfGivenAtomQuerySelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    QueryValue value{};
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr || !QueryValueOf(command, value))
        return {status, 0};
    int matching = 0;
    int other = 0;
    for (ZVAtom* atom : active->RefreshCachedAtoms()) {
        // The conditional picks which counter to increment. The atom's value is turned back into
        // an item number, and an atom without a matching item counts as other.
        ++(ItemOfAtom(atom->GetQueryFields(), value.field) == command ? matching : other);
        // One of each already settles the mark as mixed, so the remaining atoms need not be read.
        if (matching != 0 && other != 0)
            break;
    }
    return {status, Mark(matching, other)};
}

void ContextAtomEnhancedStereochemistryMenu(const ZvSelection& selection, CommandNumber command)
{
    Page* page = selection.GetPage();
    if (page == nullptr)
        return;
    std::int32_t type = 0;
    // Choosing a type that the whole selection already has leaves the type at 0, which clears it.
    // Any command besides these three also gives 0.
    if (CurrentMark(page, nullptr, command) != 2)
        type = command == 1186 ? 2 : command == 1187 ? 3 : command == 1188 ? 4 : 0;
    const ZVObjectSet<ZVAtom*> atoms = selection.RefreshCachedAtoms();
    std::int16_t group = 0;
    if (type == 3 || type == 4) {
        std::set<int> used;
        for (ZVAtom* other : page->AllObjects().RefreshCachedAtoms())
            if (atoms.count(other) == 0 && other->GetQueryFields().enhancedStereoType == type)
                used.insert(other->GetQueryFields().enhancedStereoGroup);
        // Finds the lowest free number from 1 up: with 1, 2 and 4 in use the new group is 3. For
        // the other types the group stays 0.
        group = 1;
        while (used.count(group) != 0)
            ++group;
    }
    for (ZVAtom* atom : atoms)
        if (atom->GetQueryFields().enhancedStereoType != type)
            ChangeAtom(atom, [type, group](ZVAtom::QueryFields& q) {
                q.enhancedStereoType = type;
                q.enhancedStereoGroup = group;
            });
    ModifiedLassoIfAny(page);
}

EnableStatus EnableIfEnhanceStereoCanBeCleared(EnableVisitor* visitor)
{
    const EnableStatus atoms = visitor->TestCallback(EnableIfAtomsSelected);
    if (!IsAtomOptionOn(atoms))
        return atoms;
    // The set cannot be empty here, because the test above has already required selected atoms.
    // Only a selection made up entirely of class 1 has nothing to clear.
    return SelectedStereoClasses(visitor) == std::set<int>{1} ? kDisabled : atoms;
}

SelectionResult SelectIfGivenPropertyActive(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    if (visitor->GetActiveSelection(true) == nullptr)
        return {status, 0};
    // Commands other than these three map to 0, a value StereoClass never returns, so their items
    // stay unmarked.
    const int type = command == 1188 ? 4 : command == 1187 ? 3 : command == 1186 ? 2 : 0;
    const std::set<int> classes = SelectedStereoClasses(visitor);
    if (classes.size() == 1)
        return {status, *classes.begin() == type ? 2 : 0};
    // Reached with several classes, or none. Classes 1 and 3 together give command 1187 the mixed
    // mark 1 and command 1186 no mark.
    return {status, classes.count(type) != 0 ? 1 : 0};
}

}  // namespace contextmenu
