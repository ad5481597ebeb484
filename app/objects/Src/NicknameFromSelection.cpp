/*
 * Turns the current selection into a nickname: it asks for a name, writes the structure as a ZVX
 * document, then adds it to the dictionary and saves it. The attachment point can come from three
 * places, tried in a fixed order: an electron symbol, a bullet in a label, or the selection's own
 * connection points and outside bonds. The page is altered briefly while the document is written,
 * then put back, so undoing each change must stay close to the write. Failures inside the helpers
 * travel as thrown statuses, which Nicknames_addNicknameFromSelection turns into its return value.
 */
#include "NicknameFromSelection.h"

#include "CwAlert.h"
#include "EnableVisitor.h"
#include "NicknameDictionary.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZVXWriter.h"
#include "ZvDialogService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"
#include "ZvToolService.h"
#include "compatErrorLog.h"

#include "MoleculeAnalyzer.h"
#include "ZVXDocument.h"
#include "ZVXGraphicObject.h"
#include "ZVXPage.h"

#include <algorithm>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kMultiCentreNode = 17;
constexpr std::int32_t kElectron = 1;
constexpr char kBullet = static_cast<char>(0xA5);

// A status the command ends with wherever it is met.
struct Stop {
    // Its own type lets a helper deep in the work end the command with a chosen status, while
    // other exceptions are handled separately.
    std::int16_t status;
};

bool IsConnectionPoint(const ZVAtom* atom, std::initializer_list<std::int32_t> kinds)
{
    // The kind is looked at only for atoms that are external connections, so an ordinary atom
    // fails whatever kind it stores.
    return atom->GetAtomType() == kAtomExternalConnection &&
        std::find(kinds.begin(), kinds.end(), atom->GetExternalConnectionType()) != kinds.end();
}

bool HasBullet(const ZVAtom* atom)
{
    return atom->IsLabeled() && atom->GetLabel() != nullptr &&
        atom->GetLabel()->GetText().find(kBullet) != std::string::npos;
}

ZVAtom* OwnerOf(const ZvSelection& selection, ZVSymbol& symbol)
{
    // The cast gives null both when nothing is found and when the closest object is not an atom;
    // callers skip the symbol in either case.
    return dynamic_cast<ZVAtom*>(ZvServices::Tools()->FindClosestChargeableObject(selection, symbol));
}

// The far atom of a new bond becomes a "Diamond" attachment point.
ZVAtom* MakeAttachmentOf(ZVBond* bond, ZVAtom* from)
{
    ZVAtom* far = bond->OtherAtom(from);
    far->SetType(kAtomExternalConnection, kConnectionUnspecified);
    // Stored after SetType because that call is given the unspecified kind.
    far->StoreExternalConnectionType(kConnectionDiamond);
    return far;
}

// Written, it is one page whose first child is a drawing object; an empty page gives none.
std::unique_ptr<ZVXDocument> Checked(std::unique_ptr<ZVXDocument> document)
{
    if (document == nullptr || document->Children().size() != 1)
        throw Stop{kNicknameBadShapeAlert};
    const auto* page = dynamic_cast<const ZVXPage*>(document->Children().begin()->second);
    if (page == nullptr)
        throw Stop{kNicknameBadShapeAlert};
    // An empty page is not an error here. The electron and bullet ways go on to their next
    // candidate, while FromSelection turns the null into a bad shape status.
    if (!page->HasChildren())
        return nullptr;
    if (dynamic_cast<const ZVXGraphicObject*>(page->Children().begin()->second) == nullptr)
        throw Stop{kNicknameBadShapeAlert};
    return document;
}

std::int16_t Write(Page* page, const ZVObjectSet<ZVObject*>& objects, std::unique_ptr<ZVXDocument>& document)
{
    // This selection exists only for the write, so the objects written can differ from what the
    // user has selected.
    const ZvSetSelection written(page, objects, false);
    return WriteZVX(written, document, kZVXWriteDocument);
}

void Define(const std::string& name, std::unique_ptr<ZVXDocument> document)
{
    CNicknameParser* dictionary = CNicknameParser::GetInstance();
    auto* nickname = new CNickname(name, document.release());
    // The dictionary owns the nickname from here on, and an older entry of the same name is
    // replaced. Saving comes second and reports nothing, so the nickname is usable in memory even
    // if its file cannot be written.
    dictionary->AddNickname(nickname);
    dictionary->SaveNicknameToFolder(nickname);
}

// Way B: a bond drawn from the atom an electron symbol belongs to ends at the attachment point.
std::optional<std::int16_t> FromElectrons(const ZvSelection& selection, Page* page, const std::string& name)
{
    for (ZVSymbol* symbol : selection.RefreshCachedSymbols()) {
        if (symbol->GetSymbolType() != kElectron)
            continue;
        ZVAtom* atom = OwnerOf(selection, *symbol);
        if (atom == nullptr)
            continue;
        // A copy, so that the added bond and atom and the removed symbol do not disturb the user's
        // selection.
        ZVObjectSet<ZVObject*> objects = selection.GetObjects();
        ZVAtom* far = nullptr;
        if (ZVBond* bond = ZvServices::Tools()->DropBond(*page, *atom, atom->GetPos(), false)) {
            far = MakeAttachmentOf(bond, atom);
            objects.insert(bond);
            objects.insert(far);
            // The new bond takes the symbol's place in the written structure. If no bond could be
            // dropped, the symbol stays and the selection is written unchanged.
            objects.erase(symbol);
        }
        std::unique_ptr<ZVXDocument> document;
        const std::int16_t status = Write(page, objects, document);
        // Removed before Checked, which may throw, so the helper atom does not stay on the page
        // when the command stops there.
        if (far != nullptr)
            far->Delete();
        if (std::unique_ptr<ZVXDocument> made = Checked(std::move(document))) {
            Define(name, std::move(made));
            return status;
        }
    }
    // No value means that no electron symbol led to a nickname, and the caller then tries the
    // bullets.
    return std::nullopt;
}

// Way C: a bullet in a label marks where a new bond leaves the atom.
std::optional<std::int16_t> FromBullets(const ZvSelection& selection, Page* page, const std::string& name)
{
    for (ZVAtom* atom : selection.RefreshCachedAtoms()) {
        if (!HasBullet(atom))
            continue;
        ZVObjectSet<ZVObject*> objects = selection.GetObjects();
        const std::string text = atom->GetLabel()->GetText();
        std::string without = text;
        // Only the first bullet goes: a bullet followed by "OMe" is written as "OMe". The position
        // is valid because HasBullet has just found one.
        without.erase(without.find(kBullet), 1);
        atom->SetLabel(without);
        ZVBond* bond = ZvServices::Tools()->DropBond(*page, *atom, atom->GetPos(), false);
        if (bond == nullptr) {
            // The label is put back before the next atom is tried, as nothing will be written for
            // this one.
            atom->SetLabel(text);
            continue;
        }
        ZVAtom* far = MakeAttachmentOf(bond, atom);
        objects.insert(bond);
        objects.insert(far);
        std::unique_ptr<ZVXDocument> document;
        const std::int16_t status = Write(page, objects, document);
        // The helper atom is deleted and the label restored before Checked can throw, so both the
        // normal way and a refusal leave the user's text as it was.
        far->Delete();
        atom->SetLabel(text);
        if (std::unique_ptr<ZVXDocument> made = Checked(std::move(document))) {
            Define(name, std::move(made));
            return status;
        }
    }
    return std::nullopt;
}

// Way A: the selection itself; the outer atoms of its outside bonds stand in as attachment points
// while it is written.
std::int16_t FromSelection(const ZvSelection& selection, Page* page, const std::string& name)
{
    ZVObjectSet<ZVObject*> objects;
    // Each entry changes its atom when built and restores it when destroyed. A list builds entries
    // in place and does not move them as it grows, so no restore happens before the write.
    std::list<SaveAndRestoreAtomData> converted;
    ZVObjectSet<ZVAtom*> outer;
    const ZVObjectSet<ZVAtom*>& atoms = selection.RefreshCachedAtoms();
    for (ZVAtom* atom : atoms) {
        // Selected connection points are not inserted themselves; their selected bonds to other
        // chosen atoms are picked up by the bond loop further down.
        if (atom->GetAtomType() == kAtomExternalConnection)
            continue;
        if (atom->GetAtomType() == kMultiCentreNode)
            throw Stop{kNicknameBadShapeAlert};
        objects.insert(atom);
        for (ZVBond* bond : atom->GetBonds())
            if (ZVAtom* other = bond->OtherAtom(atom); other != nullptr && atoms.count(other) == 0) {
                objects.insert(bond);
                // An outer atom bonded to two selected atoms is met twice but must be converted
                // once. A second entry would record the converted state as the original, and,
                // being destroyed last, would leave the atom that way.
                if (outer.insert(other).second)
                    converted.emplace_back(other);
            }
    }
    // One chosen end is enough, which brings in bonds leading to a selected connection point.
    for (ZVBond* bond : selection.RefreshCachedBonds())
        if (objects.count(bond->GetAtom1()) != 0 || objects.count(bond->GetAtom2()) != 0)
            objects.insert(bond);
    const ZvSetSelection written(page, objects, false);
    auto& analyzer = const_cast<MoleculeAnalyzer&>(written.GetAnalyzer());
    // The dialog is shown only if there are errors, and a true answer from it ends the command.
    // The throw also destroys the entries in converted, which restores the outer atoms.
    if (analyzer.CountErrors() > 0 && ZvServices::Dialogs()->SDisplayMoleculeAnalyzerErrors(analyzer, 0))
        throw Stop{kNicknameStoppedAtWarnings};
    std::unique_ptr<ZVXDocument> document;
    const std::int16_t status = WriteZVX(written, document, kZVXWriteDocument);
    // Clearing runs the destructors, so the outer atoms have their type, kind and label back
    // before the document is checked or the dictionary changes.
    converted.clear();
    std::unique_ptr<ZVXDocument> made = Checked(std::move(document));
    if (made == nullptr)
        throw Stop{kNicknameBadShapeAlert};
    Define(name, std::move(made));
    return status;
}

}  // namespace

// Records type, connection kind and label, then makes the atom a connection point without a label.
// The label pointer is kept here for the destructor to hand back, so the atom must outlive this
// object. A null atom makes both ends do nothing.
SaveAndRestoreAtomData::SaveAndRestoreAtomData(ZVAtom* atom)
    : m_atom(atom)
{
    if (m_atom == nullptr)
        return;
    m_type = m_atom->GetAtomType();
    m_connection = m_atom->GetExternalConnectionType();
    m_label = m_atom->GetLabel();
    m_atom->StoreAtomType(kAtomExternalConnection);
    m_atom->StoreExternalConnectionType(kConnectionDiamond);
    m_atom->AdoptLabel(nullptr);
}

SaveAndRestoreAtomData::~SaveAndRestoreAtomData()
{
    if (m_atom == nullptr)
        return;
    m_atom->StoreAtomType(m_type);
    m_atom->StoreExternalConnectionType(m_connection);
    m_atom->AdoptLabel(m_label);
}

bool ContainsObjectsThatCannotBeInNickname(const ZvSelection& selection)
{
    // Compares totals instead of testing each object. With three atoms, one bond and one text
    // selected, the count is 5 but only 4 are of an allowed kind, so the selection is refused.
    const std::size_t allowed = selection.RefreshCachedAtoms().size() + selection.RefreshCachedBonds().size() +
        selection.RefreshCachedGroups().size() + selection.RefreshCachedSymbols().size();
    return static_cast<std::size_t>(selection.Count()) > allowed;
}

EnableStatus EnableIfSelectionCanBeMadeIntoNickname(EnableVisitor* visitor)
{
    ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(true) : nullptr;
    if (selection == nullptr || selection->RefreshCachedAtoms().empty())
        return kDisabled;
    if (selection->GetObjects().empty() || ContainsObjectsThatCannotBeInNickname(*selection))
        return kDisabled;
    const ZVObjectSet<ZVAtom*>& atoms = selection->RefreshCachedAtoms();
    if (!selection->RefreshCachedPartialFragments().empty()) {
        // When only part of a fragment is selected, the cut bonds serve as attachments, so no mark
        // is needed. A cut bond of order above 1 disables the command; a single one does not.
        for (const ZVAtom* atom : atoms)
            for (const ZVBond* bond : atom->GetBonds())
                if (!selection->Contains(bond) && bond->GetOrder() > 1)
                    return kDisabled;
        return kEnabled;
    }
    // Whole fragments have no cut bond to attach by, so one of three marks is required: a
    // connection point of kind 0 or 1, a bullet, or an electron symbol with an owning atom.
    for (const ZVAtom* atom : atoms)
        if (IsConnectionPoint(atom, {0, 1}))
            return kEnabled;
    for (const ZVAtom* atom : atoms)
        if (HasBullet(atom))
            return kEnabled;
    for (ZVSymbol* symbol : selection->RefreshCachedSymbols())
        if (symbol->GetSymbolType() == kElectron && OwnerOf(*selection, *symbol) != nullptr)
            return kEnabled;
    return kDisabled;
}

std::int16_t Nicknames_addNicknameFromSelection(const ZvSelection& selection)
{
    if (ContainsObjectsThatCannotBeInNickname(selection))
        return kNicknameBadShapeAlert;
    try {
        const ZVObjectSet<ZVAtom*>& atoms = selection.RefreshCachedAtoms();
        int outside = 0;
        for (const ZVAtom* atom : atoms)
            for (const ZVBond* bond : atom->GetBonds())
                if (!selection.Contains(bond) || atoms.count(bond->OtherAtom(atom)) == 0)
                    ++outside;
        Page* page = selection.GetPage();
        // This only warns; the command carries on to the name dialog whatever the count.
        if (outside >= 2)
            StringAlert(2, kNicknameTwoOrMoreAttachments, page != nullptr ? page->GetDocument() : nullptr);
        const std::string name = ZvServices::Dialogs()->Nicknames_GetName(selection);
        // An empty name ends the command with its own status before anything on the page is
        // touched.
        if (name.empty())
            return -128;
        if (page == nullptr)
            return kNicknameBadShapeAlert;
        // This accepts more connection kinds than the enabling test does. An atom of one of them
        // already marks the attachment, so the electron and bullet ways are left out.
        const bool marked = std::any_of(atoms.begin(), atoms.end(), [](const ZVAtom* atom) {
            return IsConnectionPoint(atom, {0, 1, 2, 4});
        });
        if (!marked && selection.RefreshCachedPartialFragments().empty()) {
            // Electrons come before bullets, and the first way to give a status wins. If neither
            // does, the selection is written as it stands.
            if (const std::optional<std::int16_t> status = FromElectrons(selection, page, name))
                return *status;
            if (const std::optional<std::int16_t> status = FromBullets(selection, page, name))
                return *status;
        }
        return FromSelection(selection, page, name);
    } catch (const Stop& stop) {
        return stop.status;
    } catch (std::int16_t status) {
        return status;
    } catch (const MissingService&) {
        // Rethrown by name, because the catch-all below would otherwise log these two and turn
        // them into an ordinary status.
        throw;
    } catch (const NotBuilt&) {
        throw;
    } catch (...) {
        compat::LogCurrentError("defining a nickname");
        return -108;
    }
}

// The handler repeats the check for objects a nickname cannot hold, so a call that bypasses the
// enabling test is refused in the same way.
void RegisterDefineNicknameCommand()
{
    // The handler registers itself and lives as long as the program.
    new OSErrCommandHandlerWhichobj(366, "showDefineNicknameDialog", Nicknames_addNicknameFromSelection,
                                    EnableIfSelectionCanBeMadeIntoNickname, nullptr);
}
