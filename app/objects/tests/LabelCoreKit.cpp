/*
 * Counts the elements of a label's fragment in two ways that a test can compare: one builds a core
 * molecule and lets its valence rules supply the hydrogens, the other adds up the hydrogen counts
 * stored in the table.
 */
#include "LabelCoreKit.h"

#include "AtomBondTable.h"
#include "vrAtom.h"
#include "vrFormula.h"
#include "vrMolecule.h"

#include "qkPeriodicTable.h"

namespace labelkit {

std::map<std::string, double> CoreCounts(const AtomBondTable& table)
{
    vrMolecule molecule;
    for (const AtomTabEntry& atom : table.atoms) {
        vrAtom* made = vrMolecule::MakeAtom(atom.element, atom.position[0], atom.position[1], 0);
        made->SetCharge(atom.charge);
        // Atoms go in by table order because the bonds below name them by index; caps are appended
        // later and shift none of them.
        molecule.AddAtom(made);
    }
    for (const BondTabEntry& bond : table.bonds) {
        if (bond.begin >= 0 && bond.end >= 0) {
            molecule.AddBond(vrMolecule::MakeBond(bond.begin, bond.end, static_cast<vrBondCode>(bond.order)));
            continue;
        }
        const int cap = molecule.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
        molecule.AddBond(
            vrMolecule::MakeBond(bond.begin >= 0 ? bond.begin : bond.end, cap, static_cast<vrBondCode>(bond.order)));
    }
    molecule.Modified();
    std::map<std::string, double> counts;
    const vrFormula formula(molecule, nullptr);
    for (const auto& [key, count] : formula.GetElementCounts())
        counts[key.GetSymbol()] += count;
    return counts;
}

std::map<std::string, double> TableCounts(const AtomBondTable& table)
{
    std::map<std::string, double> counts;
    const qk::qkPeriodicTable& elements = *qk::qkPeriodicTable::m_pActiveTable;
    for (const AtomTabEntry& atom : table.atoms) {
        counts[elements.GetSymbol(atom.element)] += 1;
        if (atom.hydrogens > 0)
            counts["H"] += atom.hydrogens;
    }
    for (const BondTabEntry& bond : table.bonds)
        if (bond.begin < 0 || bond.end < 0) {
            counts["C"] += 1;
            // Carbon has four valences: a single bond leaves a cap with 3 hydrogens, a double bond
            // with 2.
            counts["H"] += 4 - bond.order;
        }
    return counts;
}

}  // namespace labelkit
