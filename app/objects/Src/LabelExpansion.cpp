/*
 * Turns labels back into the atoms and bonds they stand for. LabelCleanUp is the outer step: it
 * shows analysis errors, calls ExpandLabel and names the undo step. ExpandLabel either brings back
 * the objects hidden in a contracted label or pastes the atom and bond table parsed from the text.
 * It collects objects in sets as it goes, and only after the loop deletes the old ones, settles
 * charges, tidies and repositions. Expanded residues can leave a "Residue" property behind, from
 * which label contraction later rebuilds the label.
 */
#include "LabelExpansion.h"

#include "ChargeEffects.h"
#include "ChargeRelocation.h"
#include "DeferralGuards.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "ErrorReporting.h"
#include "LabelContraction.h"
#include "LabelParserText.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "PasteAtomBondTable.h"
#include "StructureCleanUp.h"
#include "StructureSets.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvDialogService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"
#include "compatErrorLog.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

// These values are compared with a label's Classify() result. kNickname, kFragment and
// kUnspecified can be expanded; kElement stops a terminus, and the last two stop a residue.
constexpr int kNickname = 4;
constexpr int kFragment = 5;
constexpr int kUnspecified = 0;
constexpr int kElement = 1;
constexpr int kGenericNickname = 7;
constexpr int kAnonymousAlternativeGroup = 8;
constexpr double kResidueLabelGap = 60;  // between the expanded atoms and their residue label

template <class Set>
Rect RectOf(const Set& objects)
{
    // An empty set gives a default rectangle, so callers that care test for emptiness first.
    return BoundsOf(objects).value_or(Rect());
}

std::vector<ZVObject*> ToVector(const ZVObjectSet<ZVObject*>& objects) { return {objects.begin(), objects.end()}; }

// The residue kinds of external connection: peptide, DNA, RNA and their kin.
bool IsSequenceKind(std::int32_t kind) { return kind >= 5 && kind <= 8; }

void AddToLivePropertiesOf(Page& page, const ZVAtom* atom, const ZVObjectSet<ZVObject*>& objects)
{
    if (objects.empty())
        return;
    // A property that covers the label atom must also cover what replaces it, or it would lose
    // that part of the structure when the atom is deleted.
    for (ZVChemicalProperty* property : page.ChemicalProperties())
        if (property != nullptr && property->HasBasisObject(atom))
            property->AddBasisObjects(ToVector(objects));
}

// The symbols the page's charge bookkeeping gives to the atom (its label's charge records).
void MarkChargeObjects(Page& page, const ZVAtom* atom, ZVObjectSet<ZVObject*>& into)
{
    const ZvSelection& all = page.AllObjects();
    const ZVObjectSet<ZVSymbol*>& symbols = all.RefreshCachedSymbols();
    if (symbols.empty())
        return;
    const ChargeEffects& effects = all.GetChargeEffects();
    // A charge record can point at the atom or at its label text, so both are compared.
    for (ZVSymbol* symbol : symbols)
        for (const ChargeRecord& record : effects.GetChargeRecords(symbol))
            if (record.object == atom || (atom->GetLabel() != nullptr && record.object == atom->GetLabel()))
                into.insert(symbol);
}

void SubtractExpanded(ZVObjectSet<ZVObject*>& from, const ZVObjectSet<ZVObject*>& gone)
{
    for (ZVObject* object : gone)
        from.erase(object);
}

bool OnPage(const Page& page, ZVObject* object)
{
    // Null is tested first because the other tests go through the pointer. An object can be
    // undeleted and still not be among the page's objects.
    return object != nullptr && !object->IsDeleted() && page.GetObjects().count(object) != 0;
}

}  // namespace

// Expands the labels in the set, which also grows by the termini of its residues. Returns 0 for an
// empty set and -128 when there is no page or nothing was expanded; otherwise it returns the
// status of the last paste, or 0 if nothing was pasted. Exceptions are left to the caller.
std::int16_t ExpandLabel(ZVObjectSet<ZVObject*>& objects, bool residueLabels)
{
    if (objects.empty())
        return 0;
    ZVObject* firstObject = *objects.begin();
    Page* page = firstObject != nullptr ? firstObject->GetPage() : nullptr;
    if (page == nullptr)
        return -128;
    const UpdateDeferral deferUpdate;

    bool sequence = false;
    // One atom of a sequence kind is enough to switch the whole call to sequence handling, both
    // for aliases and for the final tidying.
    for (ZVObject* object : objects)
        if (const auto* atom = dynamic_cast<const ZVAtom*>(object))
            sequence = sequence || IsSequenceKind(atom->GetExternalConnectionType());
    // The place the result should return to. It is measured before termini join the set, so they
    // do not widen it.
    Rect area = RectOf(objects);

    // A residue takes its termini along.
    const std::vector<ZVObject*> given = ToVector(objects);
    // Walks the copy, because the set itself grows inside the loop.
    for (ZVObject* object : given) {
        const auto* atom = dynamic_cast<const ZVAtom*>(object);
        if (atom == nullptr || !atom->IsResidue() || atom->GetExpandedResidue() != nullptr || atom->IsTerminus())
            continue;
        for (const ZVBond* bond : atom->GetBonds())
            if (ZVAtom* other = bond->OtherAtom(atom); other != nullptr && other->IsTerminus())
                objects.insert(other);
    }

    const ZvSetSelection selection(page, objects, false);
    // A fixed list for the main loop, which creates objects and changes the page as it runs.
    const std::vector<ZVObject*> ordered = ToVector(selection.GetObjects());
    // Charges matter only where the page has symbols; without any there is nothing to attribute.
    const std::shared_ptr<ChargeEffects> effects =
        page->AllObjects().RefreshCachedSymbols().empty() ? nullptr : ZvServices::Tools()->MakeChargeEffects(selection);

    // The sets gather work for after the loop: clean is tidied, reposition is moved by fragment,
    // made is what the expansion brought in, doomed is deleted, and anchors are the attachment
    // atoms of pasted labels that are not residues.
    ZVObjectSet<ZVObject*> clean;
    ZVObjectSet<ZVObject*> reposition;
    ZVObjectSet<ZVObject*> made;
    ZVObjectSet<ZVObject*> doomed;
    ZVObjectSet<ZVObject*> anchors;
    std::int16_t status = 0;
    const auto addAll = [](ZVObjectSet<ZVObject*>& to, const auto& from) {
        for (ZVObject* object : from)
            to.insert(object);
    };

    for (ZVObject* object : ordered) {
        auto* atom = dynamic_cast<ZVAtom*>(object);
        // An earlier round can have deleted this atom, so that is checked along with the need for
        // a label.
        if (atom == nullptr || atom->IsDeleted() || !atom->IsLabeled() || atom->GetLabel() == nullptr)
            continue;
        ZvServices::Platform()->WatchCursorTimer_Tick();
        ZVText* label = atom->GetLabel();
        const bool terminus = atom->IsTerminus();
        // A copy taken before pasting, which moves the bonds away from the atom.
        const std::vector<ZVBond*> bonds = atom->GetBonds();
        // In a sequence, a nickname is kept as the atom's alias before the expansion replaces the
        // label.
        if (sequence)
            if (const auto* derived = dynamic_cast<const LabelParserDerived*>(label->GetParser());
                derived != nullptr && derived->Classify() == kNickname)
                atom->SetAlias(derived->GetParsedText(), label->GetText(), true);

        // A contracted label still holds its original objects, so they are brought back and
        // nothing is parsed or pasted.
        if (auto* contracted = dynamic_cast<LabelParserContracted*>(label->GetParser())) {
            // Copied first, since the set is still needed for the bookkeeping while the label is
            // being expanded.
            const ZVObjectSet<ZVObject*> hidden = contracted->GetObjects();
            // Other contracted labels come back at the positions they were stored with, so they
            // need neither tidying nor moving.
            if (contracted->NeedsClean() || atom->IsResidue()) {
                addAll(clean, hidden);
                addAll(clean, bonds);
                addAll(reposition, hidden);
            }
            addAll(made, hidden);
            AddToLivePropertiesOf(*page, atom, hidden);
            ExpandContractedLabel(*label, residueLabels);
            continue;
        }

        LabelParser* parser = label->GetParser();
        if (parser == nullptr) {
            // The page's chemical reading parses its labels.
            page->AllObjects().GetAnalyzer();
            // Read again, because the analysis can have given the label a parser.
            parser = label->GetParser();
        }
        auto* text = dynamic_cast<LabelParserText*>(parser);
        if (text == nullptr)
            continue;
        const int kind = text->Classify();
        if (atom->IsResidue() && (kind == kGenericNickname || kind == kAnonymousAlternativeGroup))
            continue;
        const int result = text->Result();
        // A result of 1 is accepted only if the parse still gave atoms. A nickname with result 1
        // and an empty table, for instance, is not expandable.
        const bool expandable = (kind == kNickname || kind == kFragment || kind == kUnspecified) &&
            (result == 0 || (result == 1 && !text->Table().atoms.empty()));
        if (!expandable) {
            // An ordinary atom is dropped here. A residue is put up for tidying and goes on, and a
            // terminus goes on unless it is already expanded or is a plain element; both still
            // need a table with atoms below.
            if (!terminus) {
                if (!atom->IsResidue())
                    continue;
                addAll(clean, bonds);
                clean.insert(atom);
            } else if (atom->GetExpandedResidue() != nullptr || kind == kElement) {
                continue;
            }
        }
        text->Parse();
        // Moving the atom's bonds drops its parser: the table is kept apart first.
        const AtomBondTable table = text->Table();
        if (table.atoms.empty())
            continue;

        // The preference is asked only for residues; for other atoms the caption stays hidden.
        const bool labelOnExpand = atom->IsResidue() && ZvServices::Preferences()->GetPrefBool("labelOnExpand");
        // Has to come before the paste, because it copies text, styles and annotations from an
        // atom and label that are about to go.
        ZVChemicalProperty* residueLabel =
            residueLabels && (atom->IsResidue() || terminus) ? CreateResidueLabel(atom) : nullptr;
        ZVObjectSet<ZVObject*> pasted;
        ZVAtom* anchor = nullptr;
        status = PasteAddABT(page, table, atom, &pasted, &anchor, true);
        AddToLivePropertiesOf(*page, atom, pasted);
        // For residues no anchor is recorded, so their position is judged by the area of the
        // original labels.
        if (anchor != nullptr && !atom->IsResidue())
            anchors.insert(anchor);
        // Charge symbols that belonged to the label go with it. Deletion waits until the loop
        // ends, so pointers in the list stay usable.
        MarkChargeObjects(*page, atom, doomed);
        doomed.insert(atom);
        addAll(made, pasted);
        addAll(clean, pasted);
        // A single pasted object gives the tidying little to work on, so the outer bonds are
        // added.
        if (pasted.size() == 1)
            addAll(clean, bonds);
        addAll(reposition, pasted);
        // Only now that the other sets have the full paste is it cut down to the residue's own
        // objects. Outer bonds or the old atom in the caption's basis would make it reach beyond
        // the residue.
        for (ZVBond* bond : bonds)
            pasted.erase(bond);
        pasted.erase(atom);
        AddResidueObjectsToLabel(!terminus && labelOnExpand, residueLabel, pasted);
    }

    // Whatever is no longer on the page is sorted out here, so that the later steps see live
    // objects only.
    for (const ZVObjectSet<ZVObject*>* set : {&clean, &made})
        for (ZVObject* object : *set)
            if (!OnPage(*page, object))
                doomed.insert(object);
    // OnPage is false for null as well, so a null can have been collected; it must go before the
    // deletion loop calls through the pointers.
    doomed.erase(nullptr);
    SubtractExpanded(clean, doomed);
    SubtractExpanded(reposition, doomed);
    SubtractExpanded(made, doomed);
    // Nothing was expanded. LabelCleanUp passes this code on without naming an undo step.
    if (doomed.empty() && made.empty())
        return -128;
    for (ZVObject* object : doomed)
        if (!object->IsDeleted())
            object->Delete();
    // The anchors are measured before the tidying moves them, which gives RepositionFragments the
    // spot to bring them back to.
    if (!anchors.empty())
        area = RectOf(anchors);

    if (!clean.empty() && !made.empty()) {
        // Charges are settled before the layout, so that symbols have their new owners when atoms
        // move.
        if (effects != nullptr)
            CleanupCharges(page->AllObjects().RefreshCachedSymbols(), *effects);
        const ZvSetSelection cleaning(page, clean, false);
        if (sequence)
            CleanUpExpandedSequence(cleaning);
        else
            CleanUp(cleaning, cleanupmode::kExpandLabel, true, nullptr, nullptr, true);
    }

    if (!reposition.empty() && !made.empty()) {
        ZVObjectSet<ZVFragment*> fragments;
        for (ZVObject* object : reposition)
            if (ZVFragment* fragment = object->GetFragment())
                fragments.insert(fragment);
        if (!fragments.empty())
            RepositionFragments(area, page, anchors, fragments);
    } else if (reposition.empty() && !made.empty()) {
        // Objects that came back in place need no move, only a redraw of the area they now cover.
        page->ModifiedRect(ZvSetSelection(page, made, false).GetActualObjectsRect());
    }
    return status;
}

std::int16_t LabelCleanUp(const ZvSelection& selection)
{
    // A copy, because ExpandLabel adds termini to the set it is given.
    ZVObjectSet<ZVObject*> objects = selection.GetObjects();
    auto& analyzer = const_cast<MoleculeAnalyzer&>(selection.GetAnalyzer());
    // With analysis errors the user is asked first, and a true answer from the dialog ends the
    // command with nothing expanded.
    if (!analyzer.Success({1}) && ZvServices::Dialogs()->SDisplayMoleculeAnalyzerErrors(analyzer, 0))
        return 0;
    std::int16_t status = 0;
    {
        // The inner block ends the deferral before the undo step is named.
        const UpdateDeferral deferUpdate;
        try {
            status = ExpandLabel(objects, true);
        } catch (const MissingService&) {
            // These two are passed on to the caller; the std::exception handler below would
            // otherwise be able to turn them into a message.
            throw;
        } catch (const NotBuilt&) {
            throw;
        } catch (const std::exception& error) {
            // What was expanded before the failure stays, undoable; the user hears why it stopped.
            status = AppStringErr(error.what());
        } catch (...) {
            compat::LogCurrentError("expanding labels");
            status = -50;
        }
    }
    if (status == -128)
        return status;
    // Runs after a failure as well, since the part already expanded stays and needs a named undo
    // step.
    if (Page* page = selection.GetPage(); page != nullptr && page->GetDocument() != nullptr)
        page->GetDocument()->SetUndoLabel(kUndoLabelExpandLabel);
    return status;
}

// The command is enabled only if each selected atom label has a parser. Labels that have none yet
// get one chance through validation and analysis before the answer is final.
EnableStatus EnableIfSelectionCanBeExpanded(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(false) : nullptr;
    if (selection == nullptr)
        return kDisabled;
    // Held by value, so validating objects below cannot change the set being checked.
    const ZVObjectSet<ZVText*> labels = selection->RefreshCachedAtomLabels();
    if (labels.empty())
        return kDisabled;
    const auto allParsed = [&labels] {
        return std::all_of(labels.begin(), labels.end(), [](const ZVText* l) { return l->GetParser() != nullptr; });
    };
    if (allParsed())
        return kEnabled;
    for (ZVObject* object : selection->GetObjects())
        object->Validate();
    for (const ZVText* label : labels)
        if (label->GetParser() == nullptr && label->GetPage() != nullptr)
            label->GetPage()->AllObjects().GetAnalyzer();
    return allParsed() ? kEnabled : kDisabled;
}

ZVChemicalProperty* CreateResidueLabel(ZVAtom* atom)
{
    Page* page = atom != nullptr ? atom->GetPage() : nullptr;
    if (page == nullptr)
        return nullptr;
    const ZVText* label = atom->GetLabel();
    // Serves only as a pattern for the property's caption and is freed on return; later changes go
    // to the caption that GetDisplay gives.
    const std::unique_ptr<ZVText> model = ZvServices::TextObjects()->MakeCaptionText(page, nullptr);
    if (label != nullptr) {
        model->SetText(label->GetText(), false);
        model->SetStyles(label->GetStyles());
    }
    ZVChemicalProperty* property = page->MakeZVChemicalProperty({0}, model.get());
    if (property == nullptr)
        return nullptr;
    // Label contraction finds the property again by this exact name.
    property->SetName("Residue");
    property->SetDrawSettings(atom->GetOwnDrawSettings());
    if (ZVText* display = property->GetDisplay())
        for (const auto& [key, value] : atom->GetAnnotations())
            display->SetAnnotation(key, value);
    return property;
}

void AddResidueObjectsToLabel(bool show, ZVChemicalProperty* label, const ZVObjectSet<ZVObject*>& objects)
{
    if (label == nullptr)
        return;
    // The basis is filled even if the caption stays hidden or is missing, because contraction
    // works from the basis.
    label->AddBasisObjects(ToVector(objects));
    ZVText* display = label->GetDisplay();
    if (display == nullptr)
        return;
    if (!objects.empty()) {
        // Left-justified in the free space right of the expanded atoms, level with their middle.
        const Rect r = RectOf(objects);
        display->SetJust(0);
        // For atoms that reach to x = 200 and lie between y = 100 and 140, the caption goes to
        // (260, 120).
        display->SetPos(Point(r.right + kResidueLabelGap, (r.top + r.bottom) / 2, 0));
    }
    display->SetVisible(show);
    if (show)
        display->SetLassoed(true);
}

// Brings fragments back to the given rectangle only if they do not lie wholly on the page;
// fragments already inside stay where they are. In both cases the members end up lassoed.
void RepositionFragments(const Rect& rect, Page* page, const ZVObjectSet<ZVObject*>& anchors,
                         const ZVObjectSet<ZVFragment*>& fragments)
{
    if (page == nullptr)
        return;
    ZVObjectSet<ZVObject*> members;
    for (const ZVFragment* fragment : fragments)
        fragment->GetAllContainedObjects(members);
    std::optional<qk::RectTemplate<long>> f;
    for (const ZVObject* member : members) {
        if (member->IsDeleted() || !OnPage(*page, const_cast<ZVObject*>(member)))
            continue;
        const qk::RectTemplate<long> b = member->GetCurBounds();
        f = f ? qk::RectTemplate<long>(std::min(f->top, b.top), std::min(f->left, b.left),
                                       std::max(f->bottom, b.bottom), std::max(f->right, b.right))
              : b;
    }
    const qk::RectTemplate<long> p = page->GetCurRect();
    // These defaults hold when there are no live members or their bounds are flat: the move is
    // then made without an overlap test.
    bool off = true;
    bool fits = true;
    if (f && f->right != f->left && f->bottom != f->top) {
        // Clipping to the page leaves the bounds unchanged only if they lie wholly inside. On a
        // page 800 wide, bounds from 700 to 850 are cut to 800, so they count as off the page.
        const qk::RectTemplate<long> clipped(std::max(f->top, p.top), std::max(f->left, p.left),
                                             std::min(f->bottom, p.bottom), std::min(f->right, p.right));
        off = !(clipped.top == f->top && clipped.left == f->left && clipped.bottom == f->bottom &&
                clipped.right == f->right);
        // Strictly smaller in both directions; a structure exactly as wide as the page does not
        // count as fitting.
        fits = f->bottom - f->top < p.bottom - p.top && f->right - f->left < p.right - p.left;
    }
    if (off) {
        const ZvSetSelection moving(page, members, false);
        // With anchors the attachment atoms are lined up with the target, and the rest follows;
        // otherwise the centre of all members is used.
        const Rect r = anchors.empty() ? moving.GetActualObjectsRect() : RectOf(anchors);
        // Centre to centre: a target from 100 to 200 and a reference from 300 to 340 give 150 -
        // 320 = -170.
        const double dx = (rect.left + rect.right) / 2 - (r.left + r.right) / 2;
        const double dy = (rect.top + rect.bottom) / 2 - (r.top + r.bottom) / 2;
        ZvServices::Tools()->MoveStructure(members, dx, dy, true);
        page->ModifiedRect(moving.GetActualObjectsRect());
        if (Document* document = page->GetDocument())
            ZvServices::View()->MaybeRepositionOffpageObjects(*document, moving, fits, false);
        // Marked a second time, because the call above can have moved the objects on from the area
        // marked before it.
        page->ModifiedRect(moving.GetActualObjectsRect());
        // Active properties follow the move once the final position is known.
        for (ZVChemicalProperty* property : page->ChemicalProperties())
            if (property != nullptr && property->IsActive())
                property->UpdateOnMove(moving);
        page->ProcessSomeChangedChemistry();
    }
    for (ZVObject* member : members)
        member->SetLassoed(true);
}
