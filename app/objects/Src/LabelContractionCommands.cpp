/*
 * Replaces a selection by one text label, and also decides when that command is enabled and runs
 * the structure check command. The one-argument ContractLabel gathers the residue captions,
 * prompts for text when no residue property lies within the selection, and turns exceptions into
 * codes. It hands on to the two-argument overload, which records undo state, contracts residues
 * through their chemical properties, and makes an ordinary label only when no residue was
 * contracted. Charges are settled last, from effects captured before anything changed. The last
 * prompted text is kept in a global and offered again.
 */
#include "LabelContractionCommands.h"

#include "AnalysisError.h"
#include "CMultiCenterNode.h"
#include "ChargeRelocation.h"
#include "DeferralGuards.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "ErrorReporting.h"
#include "LabelContraction.h"
#include "MacError.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "SequenceHandler.h"
#include "StructureMoves.h"
#include "TextEnabling.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGeometry.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectUndo.h"
#include "ZVSpline.h"
#include "ZVText.h"
#include "ZvDialogService.h"
#include "ZvGraphicService.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Keeps the last answer to the prompt and is offered as the default next time. When residue
// properties are found there is no prompt and it is passed on as it stands, because those labels
// take their text from their captions.
std::string theName;

namespace {

using Rect = ZVObject::Rect;

constexpr const char* kPromptTitle = "Contract Label";
constexpr const char* kPromptText = "Label text:";
constexpr const char* kResidue = "Residue";
constexpr std::int32_t kConnectivityPeptideLink = 2;
constexpr std::int32_t kAtomMultiCentreNode = 17;

Page* PageOf(const ZvSelection& selection)
{
    // The page of the selected objects is preferred to the selection's own page. Both can be null,
    // so callers test the result.
    Page* page = selection.GetObjectsPage();
    return page != nullptr ? page : selection.GetPage();
}

bool IsResidueProperty(const ZVChemicalProperty* property)
{
    // The name is the only mark of a residue property. CreateResidueLabel in LabelExpansion.cpp
    // sets the same string, so the two must change together.
    return property != nullptr && property->GetName() == kResidue;
}

std::string Trimmed(const std::string& text)
{
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // The kept text is the half-open range from first to last. For " Ph \n" first stops at 1 and
    // last at 3, which gives "Ph"; a text of blanks only ends with first equal to last and gives
    // an empty string.
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && blank(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && blank(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

std::optional<Rect> BoundsOfSet(const ZVObjectSet<ZVObject*>& objects)
{
    // Stays empty when the set is empty or holds only deleted objects, so a caller can tell
    // "nothing left" from a rectangle at the origin.
    std::optional<Rect> bounds;
    for (ZVObject* object : objects) {
        if (object->IsDeleted())
            continue;
        const Rect r = object->GetBounds();
        // The first rectangle is taken as it is; joining it to a default one would stretch the
        // bounds towards the origin.
        bounds = bounds ? qk::operator|(*bounds, r) : r;
    }
    return bounds;
}

// A bond between two selected atoms that is itself left out: contracting would cut it.
bool LeavesOutAnInnerBond(const ZvSelection& selection)
{
    // Bonds are reached through the selected atoms, so an unselected bond counts only if its far
    // atom is selected too. A bond that leads out of the selection is allowed.
    for (const ZVAtom* atom : selection.RefreshCachedAtoms())
        for (ZVBond* bond : atom->GetBonds())
            if (!selection.Contains(bond) && selection.Contains(bond->OtherAtom(atom)))
                return true;
    return false;
}

// What stays on the page beside the label: captions, curves and graphics that mark no aromatic
// bond of the selection, and residue atoms (they contract through their residue properties).
ZVObjectSet<ZVObject*> Excluded(const ZvSelection& selection)
{
    ZVObjectSet<ZVObject*> excluded;
    for (ZVText* title : selection.RefreshCachedTitles())
        excluded.insert(title);
    for (ZVSpline* spline : selection.RefreshCachedSplines())
        if (spline->FindAromaticBonds(selection, true, nullptr).empty())
            excluded.insert(spline);
    for (ZVGraphic* graphic : selection.RefreshCachedGraphics()) {
        ZVObjectSet<ZVBond*> bonds;
        ZvServices::Graphics()->FindAromaticBonds(*graphic, selection, bonds);
        if (bonds.empty())
            excluded.insert(graphic);
    }
    for (ZVAtom* atom : selection.RefreshCachedAtoms())
        if (atom->IsResidue())
            excluded.insert(atom);
    return excluded;
}

// Carries the outcome back to ContractLabel. The contracted flag is what keeps the ordinary label
// branch from running, and code holds the result of the latest residue contraction.
struct ResidueResult {
    std::int16_t code = 0;
    bool contracted = false;
    ZVObjectSet<ZVObject*> objects;  // the residue label atoms and their bonds
};

// Rebuilds one label for each residue property whose basis lies within the selection: the caption
// supplies text and look, and the selected basis objects are contracted into the new text.
ResidueResult ContractResidues(const ZvSelection& selection, Page* page)
{
    ResidueResult result;
    std::vector<ZVChemicalProperty*> inactive;
    // The loop walks a copy of the page's list, so properties that come or go during a contraction
    // cannot upset the iteration.
    const std::vector<ZVChemicalProperty*> properties = page->ChemicalProperties();
    for (ZVChemicalProperty* property : properties) {
        if (!IsResidueProperty(property) || !property->BasisWithin(selection))
            continue;
        // Only noted here and deleted after the loop, because the property's basis and caption are
        // still needed below.
        if (!property->IsActive())
            inactive.push_back(property);
        ZVText* display = property->GetDisplay();
        // Stays null for a property without basis objects. The label atom step is then skipped,
        // yet the property still counts as contracted.
        ZVText* text = nullptr;
        std::int32_t residueType = 0;
        if (property->GetBasisObjectCount() != 0) {
            ZVObjectSet<ZVObject*> basis;
            for (ZVObject* object : selection.GetObjects())
                if (property->HasBasisObject(object))
                    basis.insert(object);
            // The kind must be read while the basis atoms are still expanded, before the
            // contraction below takes them into the label.
            residueType = GetResidueType(basis);
            const std::string label = display != nullptr ? display->GetText() : std::string();
            // The release gives up the unique_ptr's ownership, so the text outlives this scope.
            // Its creation is recorded for undo before it gets any content.
            text = ZvServices::TextObjects()->MakeLabelText(page, nullptr).release();
            text->UndoByObject(std::make_unique<UndoCreateObject>(text));
            text->SetText(label, false);
            result.code = ::ContractLabel(*text, &basis, true);
            text->ModifiedBounds();
        }
        if (auto* atom = text != nullptr ? dynamic_cast<ZVAtom*>(text->GetLabelAtom()) : nullptr) {
            atom->SetLassoed(true);
            const ZVGroupLikeThing* group = atom->GetOwnGroup();
            // Type and look are carried over only for a label atom whose own group is a sequence.
            if (group != nullptr && group->GetSequenceType() != 0) {
                // The undo record is made only when the kind really differs, and before SetType so
                // that it can hold the old type.
                if (atom->GetExternalConnectionType() != residueType) {
                    atom->UndoByObject(std::make_unique<UndoChangeAtomType>(atom));
                    atom->SetType(atom->GetAtomType(), residueType);
                }
                if (display != nullptr) {
                    // Empty draw settings on the caption leave the atom's settings alone, while
                    // styles and colour are copied in any case.
                    if (!display->GetOwnDrawSettings().empty())
                        atom->SetDrawSettings(display->GetOwnDrawSettings());
                    text->SetStyles(display->GetStyles());
                    atom->SetColor(display->GetColor());
                }
            }
            result.objects.insert(atom);
            // Peptide links join one residue to the next, so they are kept out of the set that
            // SettleResidues measures.
            for (ZVBond* bond : atom->GetBonds())
                if (bond->GetConnectivity() != kConnectivityPeptideLink)
                    result.objects.insert(bond);
        }
        result.contracted = true;
    }
    // Now that no iteration needs them, the inactive properties can go.
    for (ZVChemicalProperty* property : inactive)
        property->Delete();
    return result;
}

// The sequences the residues sit in are tidied, and the structure moved back onto where the
// selection was.
void SettleResidues(Page* page, const ZVObjectSet<ZVObject*>& contracted, const Rect& before)
{
    Document* document = page->GetDocument();
    SequenceHandler* sequences = document != nullptr ? document->GetSequenceHandler() : nullptr;
    // Several residues can share a fragment; the set makes sure that each fragment is tidied once.
    ZVObjectSet<ZVFragment*> fragments;
    for (ZVObject* object : contracted)
        if (ZVFragment* fragment = object->GetFragment())
            fragments.insert(fragment);
    if (sequences != nullptr)
        for (ZVFragment* fragment : fragments) {
            // Fragments without a sequence type have no sequence layout to tidy.
            if (fragment->GetSequenceType() == 0)
                continue;
            sequences->CleanUpBridges(fragment);
            ZVObjectSet<ZVObject*> members;
            fragment->GetObjectsInSameGroup(&members, true);
            // The temporary selection lives until the end of this statement, so it is in force for
            // the whole CleanUp call.
            sequences->CleanUp(ZvSetSelection(page, members, false), true, false, false);
        }
    // Measured after the tidying, since that can move the labels. Without live objects there is no
    // centre to align.
    const std::optional<Rect> after = BoundsOfSet(contracted);
    if (!after || contracted.empty())
        return;
    // The group of the first contracted object is what moves, so neighbours that were not
    // contracted travel with the labels.
    ZVObjectSet<ZVObject*> moving;
    (*contracted.begin())->GetObjectsInSameGroup(&moving, true);
    // The shift leads from the new centre to the old one. If the selection spanned 100 to 200 and
    // the labels now span 110 to 150, tx is 150 - 130 = 20.
    const double tx = (before.left + before.right) / 2 - (after->left + after->right) / 2;
    const double ty = (before.top + before.bottom) / 2 - (after->top + after->bottom) / 2;
    // The matrix is the identity plus a translation, so sizes and angles are kept. A zero shift is
    // skipped.
    if (tx != 0 || ty != 0)
        MoveStructure(qk::MatrixTemplate2D<double>{1, 0, 0, 1, tx, ty}, moving, true);
}

}  // namespace

// Must be constructed before the contraction changes anything, because it gives each selected atom
// and bond an undo record of its properties as they are now. Without a page the command gets a
// null document.
UndoContractLabel::UndoContractLabel(const ZvSelection& selection)
    : UndoCommand(PageOf(selection) != nullptr ? PageOf(selection)->GetDocument() : nullptr, kUndoLabelContractStep)
    , m_atoms(selection.RefreshCachedAtoms())
    , m_bonds(selection.RefreshCachedBonds())
{
    for (ZVAtom* atom : m_atoms)
        atom->UndoByObject(std::make_unique<UndoAtomProperties>(atom));
    for (ZVBond* bond : m_bonds)
        bond->UndoByObject(std::make_unique<UndoBondProperties>(bond));
}

int GetResidueType(const ZVObjectSet<ZVObject*>& objects)
{
    // The first atom met decides for the whole set, and peptide is tested ahead of nucleotide. A
    // set without atoms, or a first atom in neither, gives 0.
    for (ZVObject* object : objects)
        if (const auto* atom = dynamic_cast<const ZVAtom*>(object)) {
            if (atom->IsInExpandedPeptide())
                return kResiduePeptide;
            if (atom->IsInExpandedNucleotide())
                return kResidueNucleotide;
            return 0;
        }
    return 0;
}

// Does the contraction itself, without prompting or catching exceptions. It returns -50 without a
// page, -128 for a label that is blank after trimming, and 0 when an inner bond is left out;
// otherwise the code comes from the contraction that ran.
std::int16_t ContractLabel(const ZvSelection& selection, std::string label)
{
    Page* page = PageOf(selection);
    if (page == nullptr)
        return -50;
    Document* document = page->GetDocument();
    // Lives until the function returns, on the early returns too.
    const UpdateDeferral deferUpdate;
    if (document != nullptr)
        document->UndoByObject(std::make_unique<UndoContractLabel>(selection));
    // Taken before the contraction, so that CleanupCharges can work from the charges as they were.
    // Without symbols in the selection or on the page it stays null and that step is skipped.
    const std::shared_ptr<ChargeEffects> effects = selection.RefreshCachedSymbols().empty() && page->Symbols().empty()
        ? nullptr
        : ZvServices::Tools()->MakeChargeEffects(selection);
    // The place to which SettleResidues brings the finished labels back, so it has to be measured
    // first.
    const Rect before = selection.GetObjectsRect();

    std::int16_t result = 0;
    // A missing or read-only document skips the contraction and leaves the result at 0.
    if (document != nullptr && document->Writable()) {
        page->ModifiedLasso();
        // Starts as the whole selection and loses what Excluded names; only the rest is drawn into
        // an ordinary label.
        ZVObjectSet<ZVObject*> contraction = selection.GetObjects();
        for (ZVObject* object : Excluded(selection))
            contraction.erase(object);
        // Marks the area the objects cover now, before contracting takes them away.
        page->ModifiedRect(selection.GetActualObjectsRect());

        ResidueResult residues = ContractResidues(selection, page);
        result = residues.code;
        if (!residues.objects.empty())
            SettleResidues(page, residues.objects, before);

        // A selection of captions alone leaves nothing to contract. Once a residue was contracted,
        // the label text passed in is not used.
        if (!contraction.empty() && !residues.contracted) {
            if (LeavesOutAnInnerBond(selection))
                return 0;
            label = Trimmed(label);
            if (label.empty())
                return -128;
            document->NewObjects().clear();
            // The label is created on the page of the objects it replaces; the selection's page is
            // the fallback.
            Page* target = (*contraction.begin())->GetPage();
            if (target == nullptr)
                target = page;
            ZVText* text = ZvServices::TextObjects()->MakeLabelText(target, nullptr).release();
            if (!text->IsUndoDisabled())
                text->UndoByObject(std::make_unique<UndoCreateObject>(text));
            text->SetText(label, false);
            page->ModifiedRect(selection.GetActualObjectsRect());
            result = ::ContractLabel(*text, &contraction, true);
            text->ModifiedBounds();
        }
    }
    if (effects != nullptr) {
        // Uses the symbols on the page now, not those first selected, because the contraction can
        // have changed them.
        ZVObjectSet<ZVSymbol*> symbols(std::as_const(*page).Symbols().begin(), std::as_const(*page).Symbols().end());
        CleanupCharges(symbols, *effects);
    }
    if (document != nullptr)
        document->SetUndoLabel(kUndoLabelContractLabel);
    return result;
}

// The entry point behind the command. It settles the label text and the working selection, and no
// exception leaves it: each kind becomes a return code.
std::int16_t ContractLabel(const ZvSelection& selection)
{
    try {
        // A copy, because residue captions are added to it while the caller's selection stays
        // unchanged.
        ZVObjectSet<ZVObject*> working = selection.GetObjects();
        std::string initial = theName;
        // When a single text object is selected, its own text is a better default than the
        // previous answer.
        if (auto* text = dynamic_cast<ZVText*>(selection.OneObject()))
            initial = text->GetText();
        Page* page = PageOf(selection);
        int residues = 0;
        if (page != nullptr)
            for (ZVChemicalProperty* property : page->ChemicalProperties())
                if (IsResidueProperty(property) && property->BasisWithin(selection)) {
                    // The caption joins the working selection, so the other overload treats it as
                    // part of what is being contracted.
                    if (ZVText* display = property->GetDisplay())
                        working.insert(display);
                    ++residues;
                }
        // One residue property within the selection is enough to skip the prompt. Otherwise the
        // answer replaces the remembered text, and a blank one ends as -128 in the other overload.
        if (residues == 0)
            theName = ZvServices::Dialogs()->GetInputString(initial, kPromptTitle, kPromptText);
        const ZvSetSelection contracting(page, working, false);
        return ContractLabel(contracting, theName);
    } catch (const MacError& error) {
        // Caught ahead of std::exception so that the error's own code is returned, not one made
        // from its message.
        return static_cast<std::int16_t>(error.GetCode());
    } catch (const std::exception& error) {
        return AppStringErr(error.what());
    } catch (...) {
        // Not a std::exception: it has no text to pass on.
        return -50;
    }
}

// Starts from one inner bond as the minimum, then lets each rule below withdraw the permission;
// none of the later rules can grant it again.
EnableStatus EnableIfSelectionContractable(EnableVisitor* visitor)
{
    if (visitor == nullptr)
        return kDisabled;
    const EnableStatus first = visitor->TestCallback(EnableIfSelection);
    // A refusal from the general selection test is passed on unchanged, and so is its answer when
    // there is no document to look into.
    if ((first != kEnabled && first != kEnabledUncached) || visitor->GetDocument() == nullptr)
        return first;
    const ZvSelection* selection = visitor->GetActiveSelection(false);
    if (selection == nullptr)
        return kDisabled;

    const ZVObjectSet<ZVAtom*>& atoms = selection->RefreshCachedAtoms();
    const ZVObjectSet<ZVBond*>& bonds = selection->RefreshCachedBonds();
    // At least one selected bond needs both ends selected, so a lone atom cannot be contracted.
    bool contractable = std::any_of(bonds.begin(), bonds.end(), [selection](const ZVBond* bond) {
        return selection->Contains(bond->GetAtom1()) && selection->Contains(bond->GetAtom2());
    });

    // A multiple bond out of the fragment leaves the atom rules unasked.
    bool singleOutside = true;
    for (const ZVAtom* atom : atoms)
        for (const ZVBond* bond : atom->GetBonds())
            if (!selection->Contains(bond->OtherAtom(atom)) && bond->GetOrder() >= 2)
                singleOutside = false;

    int residues = 0;
    bool expandedResidue = false;
    if (singleOutside) {
        // Counts the atoms that are not residues. With three atoms of which one is a residue it
        // ends at 2 and the command can stay enabled; with three residues it ends at 0 and the
        // command is disabled.
        std::size_t plain = atoms.size();
        for (const ZVAtom* atom : atoms) {
            if (!contractable)
                break;
            const std::int32_t type = atom->GetAtomType();
            const std::int32_t connection = atom->GetExternalConnectionType();
            // These connection kinds forbid contraction. An external connection of another kind
            // goes on to the residue test.
            if (type == kAtomExternalConnection &&
                (connection == 0 || connection == 1 || connection == 2 || connection == 4))
                contractable = false;
            else if (atom->IsResidue()) {
                ++residues;
                --plain;
            } else if (type == kAtomMultiCentreNode && atom->GetMultiCenterNode() != nullptr &&
                       atom->GetMultiCenterNode()->IsVariable())
                contractable = false;
        }
        contractable = contractable && plain > 0;
        // An atom with an expanded residue lifts the demand for a contiguous selection made below,
        // but only in a selection that mixes residues with other atoms.
        if (contractable && residues > 0)
            expandedResidue = std::any_of(atoms.begin(), atoms.end(),
                                          [](const ZVAtom* atom) { return atom->GetExpandedResidue() != nullptr; });
    }
    if (contractable && !selection->IsContiguous() && !expandedResidue)
        contractable = false;
    if (contractable && !selection->RefreshCachedBrackets().empty())
        contractable = false;
    if (contractable)
        if (const Page* page = PageOf(*selection)) {
            // One shared object is enough: a geometry or constraint that rests on a selected
            // object would lose its basis in the contraction.
            const auto touches = [selection](const std::vector<ZVObject*>& basis) {
                return std::any_of(basis.begin(), basis.end(),
                                   [selection](const ZVObject* object) { return selection->Contains(object); });
            };
            for (const ZVGeometry* geometry : page->Geometries())
                contractable = contractable && !touches(geometry->GetBasisObjects());
            for (const ZVConstraint* constraint : page->Constraints())
                contractable = contractable && !touches(constraint->GetBasisObjects());
        }
    if (contractable && !selection->RefreshCachedPictures().empty())
        contractable = false;
    return contractable ? kEnabled : kDisabled;
}

std::int16_t CheckLabelSyntaxDefault(const ZvSelection& selection)
{
    const MoleculeAnalyzer analyzer(selection, 1, 0, 0, 0);
    analyzer.CheckGraphicErrors();
    // Only errors whose object wants them highlighted are counted. If there are errors but none of
    // that sort, the user gets the "no errors" alert.
    int shown = 0;
    for (int i = 0; i < analyzer.CountErrors(); ++i) {
        const AnalysisError error = analyzer.GetError(i);
        if (error.object != nullptr && error.object->ShouldHighlightError(error))
            ++shown;
    }
    // A true answer from the dialog is reported as -128, a false one as 0.
    if (analyzer.CountErrors() > 0 && shown > 0)
        return ZvServices::Dialogs()->SDisplayMoleculeAnalyzerErrors(analyzer, 0) ? -128 : 0;
    Page* page = PageOf(selection);
    const std::string none[4];
    ZvServices::Platform()->StringAlert(-1, kNoStructureErrorsAlert, page != nullptr ? page->GetDocument() : nullptr,
                                        none);
    return 0;
}

void RegisterLabelContractionCommands()
{
    CommandStash& stash = CommandStash::Instance();
    // A handler is created only if the command has none, so an earlier one stays in place. The
    // cast picks the one-argument overload, which prompts and catches exceptions.
    if (stash.GetHandler(kContractLabelCommand) == nullptr)
        new OSErrCommandHandlerWhichobj(kContractLabelCommand, "contractLabel",
                                        static_cast<std::int16_t (*)(const ZvSelection&)>(ContractLabel),
                                        EnableIfSelectionContractable, nullptr);
    if (stash.GetHandler(kCheckStructureCommand) == nullptr)
        new OSErrCommandHandlerWhichobj(
            kCheckStructureCommand, "checkStructure", CheckLabelSyntaxDefault,
            [](EnableVisitor* visitor) -> EnableStatus {
                return ZvServices::Selection()->EnableIfAtomOrBondSelected(visitor);
            },
            nullptr);
}
