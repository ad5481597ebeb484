/*
 * Settles the attachments of two residues after a bond has been drawn between them.
 * CheckAttachments takes the last bond of its atom as the new one, looks for termini on both
 * residues and picks a course: join at two termini, drop one terminus, or only ask. The nickname
 * editor gives the answer, and a cancel undoes the last step on the document, so the drawing of
 * the bond must still be that step when CheckAttachments runs.
 */
#include "ResidueAttachments.h"

#include "ToolTrackersB.h"

#include "Document.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include <memory>

namespace {

constexpr int kAccepted = 1;
constexpr int kCancelled = 2;

// Takes back the drawing of the bond, on the document of the atom's page.
void UndoLastStep(const ZVAtom* atom)
{
    Page* page = atom != nullptr ? atom->GetPage() : nullptr;
    if (Document* document = page != nullptr ? page->GetDocument() : nullptr)
        ZvServices::Selection()->PerformUndo(*document);
}

// The atom at the far end of the atom's bond number i, or null.
ZVAtom* FarEnd(const ZVAtom* atom, std::size_t i)
{
    const auto& bonds = atom->GetBonds();
    return i < bonds.size() && bonds[i] != nullptr ? bonds[i]->OtherAtom(atom) : nullptr;
}

bool IsTerminus(const ZVAtom* atom) { return atom != nullptr && atom->IsTerminus(); }

// The nickname editor places the residue's new attachment: 1 accepted, 2 cancelled, 0 nothing
// to ask.
int AskEditor(ZVAtom* residue) { return ZvServices::TextObjects()->EditNicknames(*residue, {}); }

// The user placed the attachment at the residue, so the terminus it replaces goes; a cancel
// takes the bond away again.
void AskAndDropTerminus(ZVAtom* residue, ZVAtom* terminus)
{
    // An answer of 0 matches neither branch, so the bond and the terminus both stay.
    const int answer = AskEditor(residue);
    if (answer == kAccepted)
        terminus->Delete();
    else if (answer == kCancelled)
        UndoLastStep(residue);
}

void AskBoth(ZVAtom* atom, ZVAtom* other)
{
    // A 0 from the first question does not stop the second; only a cancel does, and a cancel of
    // either takes back the one bond.
    int answer = AskEditor(atom);
    if (answer != kCancelled)
        answer = AskEditor(other);
    if (answer == kCancelled)
        UndoLastStep(atom);
}

}  // namespace

void CheckAttachments(ZVAtom* atom)
{
    if (atom == nullptr || atom->IsDeleted() || !atom->IsResidue() || atom->GetBonds().empty())
        return;
    ZVBond* bond = atom->GetBonds().back();
    ZVAtom* other = bond != nullptr ? bond->OtherAtom(atom) : nullptr;
    if (other == nullptr)
        return;
    if (bond->GetConnectivity() == kConnectivityBridged || !other->IsResidue()) {
        AskBoth(atom, other);
        return;
    }
    if (atom->GetBonds().size() < 2 || other->GetBonds().size() < 2)
        return;
    ZVAtom* a0 = FarEnd(atom, 0);
    ZVAtom* a1 = FarEnd(atom, 1);
    ZVAtom* o0 = FarEnd(other, 0);
    ZVAtom* o1 = FarEnd(other, 1);
    // Pairs come before single termini. In the single cases the editor asks about the residue
    // across the bond from the terminus, not the one that carries it.
    if (IsTerminus(o0) && IsTerminus(a1))
        BondTermini(o0, a1);
    else if (IsTerminus(a0) && IsTerminus(o1))
        BondTermini(a0, o1);
    else if (IsTerminus(a1))
        AskAndDropTerminus(other, a1);
    else if (IsTerminus(o1))
        AskAndDropTerminus(atom, o1);
    else if (IsTerminus(o0))
        AskAndDropTerminus(atom, o0);
    else if (IsTerminus(a0))
        AskAndDropTerminus(other, a0);
    else
        AskBoth(atom, other);
}

void BondTermini(ZVAtom* terminus1, ZVAtom* terminus2)
{
    if (terminus1 == nullptr || terminus2 == nullptr)
        return;
    // Undone before any bond is read, so front() below sees the termini without the new bond. The
    // undo stands even when a check below returns early.
    UndoLastStep(terminus1);
    if (terminus1->GetBonds().empty() || terminus2->GetBonds().empty())
        return;
    ZVBond* kept = terminus1->GetBonds().front();
    ZVBond* dropped = terminus2->GetBonds().front();
    ZVAtom* residue2 = dropped->OtherAtom(terminus2);
    if (kept == nullptr || residue2 == nullptr)
        return;
    terminus1->UndoByObject(std::make_unique<UndoBondProperties>(kept));
    if (terminus1->GetOwnGroup() != terminus2->GetOwnGroup()) {
        if (ZVFragment* fragment = terminus2->GetFragment())
            fragment->BringToFront();
        terminus1->MergeGroups(terminus2);
        kept->SetConnectivity(kConnectivityStaggered);
    } else {
        kept->SetConnectivity(kConnectivityCyclic);
    }
    // kept hangs on terminus1 until this call, so the transfer to residue2 comes before the
    // termini are deleted.
    kept->TransferConnection(terminus1, residue2, dropped);
    terminus2->Delete();
    terminus1->Delete();
}
