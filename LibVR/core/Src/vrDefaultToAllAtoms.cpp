/*
 * Replaces a null atom or bond set pointer with one to a full set held in the helper object, which
 * must therefore outlive every use of that pointer. A pointer that is already set stays untouched.
 */
#include "vrDefaultToAllAtoms.h"

#include "vrAdj.h"
#include "vrMolecule.h"

vrDefaultToAllAtoms::vrDefaultToAllAtoms(const vrMolecule& mol, const vrSet*& atoms)
    : m_all(0)
{
    if (atoms)
        return;
    m_all.Fill(mol.GetNA());
    atoms = &m_all;
}

vrDefaultToAllBonds::vrDefaultToAllBonds(const vrMolecule& mol, const vrSet*& bonds)
    : m_all(0)
{
    if (bonds)
        return;
    m_all.Fill(mol.GetNB());
    bonds = &m_all;
}

vrDefaultAtomsAndBonds::vrDefaultAtomsAndBonds(const vrMolecule& mol, const vrSet*& atoms, const vrSet*& bonds)
    : m_atoms(0)
    , m_bonds(0)
{
    if (!atoms) {
        m_atoms.Fill(mol.GetNA());
        atoms = &m_atoms;
        if (!bonds) {
            m_bonds.Fill(mol.GetNB());
            bonds = &m_bonds;
        }
    } else if (!bonds) {
        // Given atoms but no bonds, the default is the bonds joining those atoms, not all bonds.
        m_bonds = mol.GetAdjInfo()->JoiningBonds(*atoms);
        bonds = &m_bonds;
    }
}
