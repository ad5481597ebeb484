/*
 * Computes CIP codes for the atoms and bonds of a table by converting it to a core molecule,
 * running the core's stereo analysis on that, and copying the codes back to the table's own
 * indices.
 */
#include "StereoCIPCodes.h"

#include "AbtBridge.h"
#include "AtomBondTable.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrStereoCIP.h"

namespace {

bool Within(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

// Up, down, either, rectangle hash, rectangle solid, hollow wedge, line dash.
bool DrawsStereo(const vrMolecule& molecule)
{
    for (int b = 0; b < molecule.GetNB(); ++b) {
        const vrBond* bond = molecule.GetBond(b);
        if (bond != nullptr && bond->GetGStereo() >= vrGStereo::Up && bond->GetGStereo() <= vrGStereo::LineDash)
            return true;
    }
    return false;
}

}  // namespace

CoreCIPCodes ComputeCoreCIPCodes(const AtomBondTable& table)
{
    CoreCIPCodes codes;
    // Both lists match the table in length from the start, so any entry not reached below reads
    // None.
    codes.atoms.assign(table.atoms.size(), vrCIPAtomTypes::None);
    codes.bonds.assign(table.bonds.size(), vrCIPBondTypes::None);
    if (table.atoms.empty())
        return codes;

    vrMolecule molecule;
    Abt2vrMol(table, molecule);
    const auto mode = DrawsStereo(molecule) ? vrStereoCIP::kUnspecifiedToo : vrStereoCIP::kSpecifiedOnly;
    vrStereoCIP cip(molecule, mode, false, false, true);
    for (int i = 0; i < molecule.GetNA() && Within(i, codes.atoms.size()); ++i)
        codes.atoms[static_cast<std::size_t>(i)] = cip.GetAtomStereo(i, true);
    // The bridge leaves out bonds that leave the table, so core bonds count only those it kept.
    int core = 0;
    for (std::size_t b = 0; b < table.bonds.size(); ++b) {
        const BondTabEntry& entry = table.bonds[b];
        if (!Within(entry.begin, table.atoms.size()) || !Within(entry.end, table.atoms.size()))
            continue;
        // The core index advances only for kept bonds: if bond 1 of three leaves the table, bond 0
        // reads core bond 0, bond 1 stays None and bond 2 reads core bond 1.
        codes.bonds[b] = cip.GetBondStereo(core++, true);
    }
    return codes;
}
