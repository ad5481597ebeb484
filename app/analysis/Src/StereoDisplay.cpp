/*
 * Shows or hides stereo descriptors and keeps the stored ones up to date. The toggle command
 * changes draw settings on objects, on the document or on both, and tells objects with
 * undetermined descriptors that their chemistry changed. The calculation works per group: it
 * derives a table from the group's contents, gets core codes for it, translates them and stores
 * only those that differ. While none of the given objects shows a descriptor, the calculation is
 * skipped and placeholders are stored instead.
 */
#include "StereoDisplay.h"

#include "AtomBondTable.h"
#include "CwAlert.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "ObjectTags.h"
#include "Page.h"
#include "PlatformHooks.h"
#include "StereoCIPCodes.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectSet.h"
#include "ZVXBond.h"
#include "ZVXNode.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"

#include <algorithm>
#include <vector>

namespace {

// The third button of the question: only the document's defaults change.
constexpr short kDocumentOnlyButton = 3;
// Returned by AskAlsoExistingObjects in place of button 3 and compared again in DoShowStereo.
constexpr short kDocumentOnlyAnswer = 7;

bool ShowsAtomStereo(const ZVAtom* atom) { return atom->GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool(); }
bool ShowsBondStereo(const ZVBond* bond) { return bond->GetDrawSetting(kZVXProp_ShowBondStereo).AsBool(); }

// A centre that may carry a descriptor: three or four bonds, or the middle of an allene.
bool MayBeStereocentre(const ZVAtom* atom)
{
    const std::vector<ZVBond*>& bonds = atom->GetBonds();
    if (bonds.size() == 3 || bonds.size() == 4)
        return true;
    return bonds.size() == 2 && bonds[0]->GetOrder() == 2 && bonds[1]->GetOrder() == 2;
}

// Marks what could carry a descriptor as undetermined and clears the rest, without any
// calculation. DoShowStereo later looks for that mark to find the objects whose descriptors are
// still to be worked out.
void ResetDescriptors(const ZVObjectSet<ZVObject*>& objects)
{
    for (ZVObject* object : objects) {
        if (auto* atom = dynamic_cast<ZVAtom*>(object))
            atom->SetCIPStereo(MayBeStereocentre(atom) ? kZVXCIPAtom_Undetermined : kZVXCIPAtom_None);
        else if (auto* bond = dynamic_cast<ZVBond*>(object))
            bond->SetCIPStereo(bond->GetOrder() == 2 ? kZVXCIPBond_Undetermined : kZVXCIPBond_None);
    }
}

// A stereo bond of the atom whose narrow end is at the atom: dashed, hashed or bold at either
// end, a wedge only at the end it starts from.
bool HasNarrowStereoEnd(const ZVAtom* atom)
{
    for (const ZVBond* bond : atom->GetBonds()) {
        if (bond->GetOrder() != 1)
            continue;
        // The side matters for wedges: a bond of type 4 counts for its first atom and not for its
        // second, type 5 the other way round, and type 2 for both.
        const int display = bond->GetType();
        if (display == 2 || display == 3 || display == 6)
            return true;
        if (bond->GetAtom1() == atom && (display == 4 || display == 7 || display == 10))
            return true;
        if (bond->GetAtom2() == atom && (display == 5 || display == 8 || display == 11))
            return true;
    }
    return false;
}

// The descriptor shown for the core's code, a centre drawn with wide wedge ends only kept
// unspecified when the preference asks for it.
std::int32_t ShownAtomDescriptor(const ZVAtom* atom, int core)
{
    std::int32_t descriptor = CIPAtomTypeFromCore(core);
    // Only core codes 2 to 5 can be overridden, and hydrogen-dot and hydrogen-dash atoms are
    // exempt. With the preference off the translated code stands.
    if (core >= 2 && core <= 5 && ZvServices::Preferences()->GetPrefBool("suppressWideStereo") &&
        atom->GetAtomType() != kAtomHydrogenDot && atom->GetAtomType() != kAtomHydrogenDash &&
        !HasNarrowStereoEnd(atom))
        descriptor = kZVXCIPAtom_Unspecified;
    return descriptor;
}

// Computes the group's descriptors from its own structure; true when any changed.
bool UpdateGroupDescriptors(ZVGroupLikeThing& group)
{
    // Takes everything the group contains, not only the objects that asked for the update, so that
    // the codes rest on the whole structure.
    ZVObjectSet<ZVObject*> members;
    group.GetAllContainedObjects(members);
    const ZvSetSelection selection(group.GetPage(), members, true);
    // Our own table, not the selection's cached one: storing descriptors may drop caches.
    const DerivedAtomBondTable derived(selection, kAbtExpandLabels | kAbtAromaticAsDouble | kAbtHydrogenDotAtoms);
    const CoreCIPCodes codes = ComputeCoreCIPCodes(derived.table);

    bool changed = false;
    for (std::size_t i = 0; i < codes.atoms.size(); ++i) {
        auto* atom = const_cast<ZVAtom*>(derived.atomMap[static_cast<int>(i)]);
        // Table rows that map to no drawn atom are skipped. The map holds const pointers, hence
        // the cast before storing.
        if (atom == nullptr)
            continue;
        const std::int32_t descriptor = ShownAtomDescriptor(atom, codes.atoms[i]);
        // Equal descriptors are left alone, so an unchanged group reports false and its page
        // caches are kept.
        if (descriptor == atom->GetCIPStereo())
            continue;
        // Lives until the end of this pass and so spans the setter below; it must be created
        // before it.
        const UndoResetter joinLatest(DocumentOf(atom));
        atom->SetCIPStereo(descriptor);
        changed = true;
    }
    for (std::size_t i = 0; i < codes.bonds.size(); ++i) {
        auto* bond = const_cast<ZVBond*>(derived.bondMap[static_cast<int>(i)]);
        if (bond == nullptr)
            continue;
        const std::int32_t descriptor = CIPBondTypeFromCore(codes.bonds[i]);
        if (descriptor == bond->GetCIPStereo())
            continue;
        const UndoResetter joinLatest(DocumentOf(bond));
        bond->SetCIPStereo(descriptor);
        changed = true;
    }
    return changed;
}

// The alert's question whether the document's existing objects follow its new default.
short AskAlsoExistingObjects(Document* document)
{
    const std::string none[4];
    // Button 3 comes back as 7 and other answers pass through. The caller acts on 1 and 7 only;
    // any other answer leaves the draw settings as they are.
    const short answer = ZvServices::Platform()->StringAlert(kNoteAlert, kAlsoExistingObjectsAlert, document, none);
    return answer == kDocumentOnlyButton ? kDocumentOnlyAnswer : answer;
}

void SetDocumentShowStereo(Document* document, bool show)
{
    // The old settings have to be saved before the two changes below, or undo would record the new
    // values.
    if (!document->IsUndoDisabled())
        document->SaveSettingsForUndo();
    document->SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(show));
    document->SetDrawSetting(kZVXProp_ShowBondStereo, ZVVariant(show));
}

}  // namespace

std::int32_t CIPAtomTypeFromCore(int code)
{
    // Codes 1 to 5 keep their number, while 0, 6 and 7 all become 6. Anything outside 0 to 7 gives
    // None instead of reading past the table.
    static constexpr std::int32_t kTable[] = {6, 1, 2, 3, 4, 5, 6, 6};
    return code >= 0 && code <= 7 ? kTable[code] : kZVXCIPAtom_None;
}

std::int32_t CIPBondTypeFromCore(int code)
{
    // Codes 0 to 3 keep their number, 4 and 5 become 1, and 6 becomes 3; other codes give None.
    static constexpr std::int32_t kTable[] = {0, 1, 2, 3, 1, 1, 3};
    return code >= 0 && code <= 6 ? kTable[code] : kZVXCIPBond_None;
}

void CalculateCIPStereochemistry(ZVObjectSet<ZVObject*> objects)
{
    bool anyShown = false;
    // One object that shows its descriptor is enough. `anyShown` is overwritten on each pass, so
    // the loop must stop at the first true, or a later object could set it back to false.
    for (const ZVObject* object : objects) {
        if (const auto* atom = dynamic_cast<const ZVAtom*>(object))
            anyShown = atom->StereoShowing();
        else if (const auto* bond = dynamic_cast<const ZVBond*>(object))
            anyShown = bond->StereoShowing();
        if (anyShown)
            break;
    }
    if (!anyShown) {
        ResetDescriptors(objects);
        return;
    }

    // Each group is listed once, however many of its atoms are in the set, so it is calculated
    // once. Groups are found through atoms; bonds alone lead to no calculation.
    std::vector<ZVGroupLikeThing*> groups;
    for (const ZVObject* object : objects)
        if (const auto* atom = dynamic_cast<const ZVAtom*>(object))
            if (ZVGroupLikeThing* group = atom->GetOwnGroup();
                group != nullptr && std::find(groups.begin(), groups.end(), group) == groups.end())
                groups.push_back(group);
    for (ZVGroupLikeThing* group : groups) {
        if (!UpdateGroupDescriptors(*group))
            continue;
        if (Page* page = group->GetPage()) {
            // Cached selection data may predate the new descriptors, so both page selections are
            // dropped, but only when something changed.
            page->AllObjects().Invalidate();
            page->LassoedOnly().Invalidate();
        }
    }
}

void SetAtomBondShowStereo(const ZVObjectSet<ZVAtom*>& atoms, const ZVObjectSet<ZVBond*>& bonds, bool alsoDocument,
                           bool show, Document* document)
{
    for (ZVAtom* atom : atoms)
        atom->SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(show));
    for (ZVBond* bond : bonds)
        bond->SetDrawSetting(kZVXProp_ShowBondStereo, ZVVariant(show));
    if (alsoDocument && document != nullptr)
        SetDocumentShowStereo(document, show);
}

// Toggles the display for the selection, or for the document when nothing is selected. Does
// nothing without a document or when it is not writable.
void DoShowStereo(const ZvSelection& selection)
{
    Page* selectionPage = selection.GetPage();
    Document* document = selectionPage != nullptr ? selectionPage->GetDocument() : nullptr;
    if (document == nullptr || !document->Writable())
        return;

    // Copies: changing settings invalidates the selection's caches.
    const ZVObjectSet<ZVAtom*> atoms = selection.RefreshCachedAtoms();
    const ZVObjectSet<ZVBond*> bonds = selection.RefreshCachedBonds();
    const bool holdsObjects = !selection.GetObjects().empty();
    bool show = false;
    // A mixed selection is switched on first: four atoms that show and one bond that does not give
    // `show` true, and only when everything shows does the command hide. Without objects, the
    // document's atom setting alone decides.
    if (holdsObjects) {
        const bool atomHidden = std::any_of(atoms.begin(), atoms.end(), [](ZVAtom* a) { return !ShowsAtomStereo(a); });
        show = atomHidden || std::any_of(bonds.begin(), bonds.end(), [](ZVBond* b) { return !ShowsBondStereo(b); });
    } else {
        show = !document->GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool();
    }

    if (show) {
        // Only needed when switching on: these objects still carry the placeholder from
        // ResetDescriptors instead of a calculated descriptor.
        for (ZVAtom* atom : atoms)
            if (atom->GetCIPStereo() == kZVXCIPAtom_Undetermined)
                atom->ChemistryChanged();
        for (ZVBond* bond : bonds)
            if (bond->GetCIPStereo() == kZVXCIPBond_Undetermined)
                bond->ChemistryChanged();
    }

    if (holdsObjects) {
        // When the selection holds all objects, the document's default follows, so that new
        // objects match the existing ones.
        SetAtomBondShowStereo(atoms, bonds, selection.ContainsAllObjects(), show, document);
    } else if (document->TotalObjectsInAllTopLevelPages() > 0) {
        const short answer = AskAlsoExistingObjects(document);
        if (answer == 1) {
            ZVObjectSet<ZVAtom*> allAtoms;
            ZVObjectSet<ZVBond*> allBonds;
            // Collects first and changes settings afterwards, since the changes invalidate the
            // caches being read here.
            for (Page* page : document->GetPages()) {
                const ZvAllObjects& all = page->AllObjects();
                allAtoms.insert(all.RefreshCachedAtoms().begin(), all.RefreshCachedAtoms().end());
                allBonds.insert(all.RefreshCachedBonds().begin(), all.RefreshCachedBonds().end());
            }
            SetAtomBondShowStereo(allAtoms, allBonds, true, show, document);
        } else if (answer == kDocumentOnlyAnswer) {
            SetDocumentShowStereo(document, show);
        }
    } else {
        // With no objects in the document there is nothing to ask about, so only the default
        // changes.
        SetDocumentShowStereo(document, show);
    }

    if (CwPortBase* port = document->GetPort())
        ZvServices::Platform()->InvalRect(*port, document->GetDrawingPaneRect());
    for (Page* page : selection.RefreshCachedPages())
        page->SetTimeToCheckForErrors(true);
    document->OffscreenInvalidate();
    document->SetUndoLabel(kUndoLabelShowStereo);
}

// Returns the given status unchanged together with a mark: 0 for none shown, 1 for mixed, 2 for
// all shown.
SelectionResult SelectIfShouldShowStereo(EnableVisitor* visitor, CommandNumber, EnableStatus status)
{
    SelectionStatus mark = 0;
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(true) : nullptr;
    if (selection != nullptr) {
        const ZVObjectSet<ZVAtom*>& atoms = selection->RefreshCachedAtoms();
        bool shown = false;
        bool hidden = false;
        // The conditional picks which of the two flags is set, so after both loops each flag tells
        // whether at least one such object was found.
        for (const ZVAtom* atom : atoms)
            (ShowsAtomStereo(atom) ? shown : hidden) = true;
        for (const ZVBond* bond : selection->RefreshCachedBonds())
            (ShowsBondStereo(bond) ? shown : hidden) = true;
        mark = shown && hidden ? 1 : shown ? 2 : 0;
        if (!atoms.empty())
            return {status, mark};
    }
    Document* document = visitor != nullptr ? visitor->GetDocument() : nullptr;
    // Reached when no atoms are selected; the document's setting can raise the mark to 2 but does
    // not lower it.
    if (document != nullptr && document->GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool())
        mark = 2;
    return {status, mark};
}

EnableStatus EnableIfDocumentIsAccessable(EnableVisitor* visitor)
{
    Document* document = visitor != nullptr ? visitor->GetDocument() : nullptr;
    if (document == nullptr)
        return kDisabled;
    return DocumentEnabled(document) ? kEnabled : kDisabled;
}

// Binds the action, the enabling test and the mark to one command. Each call creates another
// handler.
void RegisterStereoDisplayCommands()
{
    // The handler registers itself and lives as long as the program.
    new VoidCommandHandlerWhichobj(kToggleStereochemistryCommand, "toggleStereochemistry", DoShowStereo,
                                   EnableIfDocumentIsAccessable, SelectIfShouldShowStereo);
}
