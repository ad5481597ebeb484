/*
 * Decides whether commands that need an atom or bond free of multi-centre attachment are enabled.
 * Both callbacks first ask a broader selection test and pass its answer on unchanged when it is
 * not on. They then search the active selection, where one suitable atom or bond is enough, so a
 * mixed selection still enables the command.
 */
#include "PropertyDialogCommands.h"

#include "ContextCommands.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvSelection.h"

namespace contextmenu {

namespace {

bool IsEnabled(EnableStatus status) { return status == kEnabled || status == kEnabledUncached; }

// A null atom is neither ordinary nor external, so a bond with a missing end fails both tests at
// that end.
bool Ordinary(const ZVAtom* atom)
{
    return atom != nullptr && atom->GetAtomType() != kAtomExternalConnection && atom->GetAtomType() != kAtomMultiCenter;
}

bool External(const ZVAtom* atom) { return atom != nullptr && atom->GetAtomType() == kAtomExternalConnection; }

}  // namespace

EnableStatus EnableIfAtomWithoutMultiCenteredAttachmentSelected(EnableVisitor* visitor)
{
    if (visitor == nullptr)
        return kDisabled;
    const EnableStatus first = visitor->TestCallback(EnableIfAtomOrBondSelected);
    if (!IsEnabled(first))
        return first;
    const ZvSelection* selection = visitor->GetActiveSelection(true);
    if (selection == nullptr)
        return kDisabled;
    for (const ZVAtom* atom : selection->RefreshCachedAtoms())
        if (Ordinary(atom))
            return kEnabled;
    // Reached when no selected atom is ordinary. An external connection at either end of a
    // selected bond is enough, whether or not that atom is selected itself.
    for (const ZVBond* bond : selection->RefreshCachedBonds())
        if (External(bond->GetAtom1()) || External(bond->GetAtom2()))
            return kEnabled;
    return kDisabled;
}

EnableStatus EnableIfBondWithoutMultiCenteredAttachmentSelected(EnableVisitor* visitor)
{
    if (visitor == nullptr)
        return kDisabled;
    const EnableStatus first = visitor->TestCallback(EnableIfBondSelected);
    if (!IsEnabled(first))
        return first;
    const ZvSelection* selection = visitor->GetActiveSelection(true);
    if (selection == nullptr)
        return kDisabled;
    // Both ends must be ordinary on the same bond; one ordinary end on each of two bonds does not
    // count.
    for (const ZVBond* bond : selection->RefreshCachedBonds())
        if (Ordinary(bond->GetAtom1()) && Ordinary(bond->GetAtom2()))
            return kEnabled;
    return kDisabled;
}

}  // namespace contextmenu
