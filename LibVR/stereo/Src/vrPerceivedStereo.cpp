#include "vrPerceivedStereo.h"

#include "vrAdj.h"
#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrSymmetry.h"

#include <typeinfo>

namespace {

// The equivalence modes and version of the symmetry that decides incapability: everything
// counts, reaction centres included (the molecule's cache shares the plain object outside a
// reaction).
constexpr unsigned kStereoSymmetryModes = vrEquivalence::kReactionCenters;
constexpr unsigned short kStereoSymmetryVersion = 0;

// The symmetry turns incapable only the capable centres that the drawing's own rules leave
// capable, and only the capable double bonds those rules leave capable that lie outside
// cyclically alternating systems (it never reads a Kekule benzene bond as stereogenic). A
// molecule with neither gains nothing from a symmetry perception. With delocalized bonds the
// symmetry reads the Kekule form's drawing, and with incomplete rings it reads nothing: both
// still ask it.
bool SymmetryMayFindIncapable(const vrMolecule& mol, const vrGraphicalStereo& drawn)
{
    vrSet atoms = drawn.GetIncapableAtoms_JustFromHighLevel();
    atoms.Resize(drawn.GetNumAtoms());
    if (!atoms.Contains(drawn.Atoms().m_capable))
        return true;
    for (int b = 0; b < mol.GetNB(); ++b)
        if (const vrBond* bond = mol.GetBond(b); bond && bond->GetCode() == vrBondCodes::Deloc)
            return true;
    const vrRingInfo* rings = mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    if (!rings || !rings->IsComplete())
        return true;
    vrSet bonds = drawn.GetIncapableBonds_JustFromHighLevel();
    bonds.Resize(drawn.GetNumBonds());
    bonds += mol.GetCyclicallyAlternatingBonds(true);
    return !bonds.Contains(drawn.Bonds().m_capable);
}

}  // namespace

vrPerceivedStereo::vrPerceivedStereo(const vrMolecule& mol, vrErr**)
    : vrStereo(mol)
{
    const vrGraphicalStereo& drawn = *mol.GetGraphicalStereo();
    m_atoms = drawn.Atoms();
    m_bonds = drawn.Bonds();
    m_numAtoms = drawn.GetNumAtoms();
    m_numBonds = drawn.GetNumBonds();
    m_adj = mol.GetAdjInfo();
    m_val = mol.GetValenceInfo();
    m_rings = mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    m_graphicalStereo = &drawn;

    // A molecule with nothing left that could be stereogenic is not worth a symmetry perception.
    if (m_atoms.m_incapable.Count() < m_numAtoms || m_bonds.m_incapable.Count() < m_numBonds) {
        vrSet atoms(m_numAtoms);
        vrSet bonds(m_numBonds);
        if (SymmetryMayFindIncapable(mol, drawn))
            if (const vrSymmetry* symmetry = mol.GetSymmetry(kStereoSymmetryModes, kStereoSymmetryVersion))
                FindIncapableBySymmetry(*symmetry, atoms, bonds);
        atoms += drawn.GetIncapableAtoms_JustFromHighLevel();
        bonds += drawn.GetIncapableBonds_JustFromHighLevel();
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            m_atoms.ConvertToIncapable(a);
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
            m_bonds.ConvertToIncapable(b);
    }

    m_specifiedNonAromaticBonds = m_bonds.m_specified;
    // Only specified bonds need the aromaticity; without any it is not built for nothing.
    if (!m_specifiedNonAromaticBonds.IsEmpty())
        m_specifiedNonAromaticBonds -= mol.GetAromaticOrGraphicallyDelocBonds();
}

void vrPerceivedStereo::FindIncapableBySymmetry(const vrSymmetry& symmetry, vrSet& atoms, vrSet& bonds) const
{
    if (!m_graphicalStereo || symmetry.TimedOut() || !symmetry.IsPerceived())
        return;
    const vrGraphicalStereo& drawn = *m_graphicalStereo;
    if (drawn.GetIncapableAtoms_HighLevel().Count() >= m_numAtoms &&
        drawn.GetIncapableBonds_HighLevel().Count() >= m_numBonds)
        return;
    // An unspecified centre is stereogenic only when the symmetry found it capable.
    atoms +=
        (symmetry.ReducedAtoms() & drawn.GetUnspecifiedAtoms_HighLevel()) - symmetry.UnspecifiedButCapableStereoAtoms();
    atoms += symmetry.FalseTetrahedralStereoAtoms();
    bonds += symmetry.FalseStereoDoubleBonds();
}

std::unique_ptr<vrStereo> vrPerceivedStereo::CopyFor(const vrMolecule& mol) const
{
    // A derived perception would lose its own part in a copy of this one; without the drawn
    // perception in the copy the results would name nothing to rebind to.
    if (typeid(*this) != typeid(vrPerceivedStereo) || !m_graphicalStereo || !mol.PeekGraphicalStereo())
        return nullptr;
    return std::unique_ptr<vrStereo>(new vrPerceivedStereo(*this, mol));
}

void vrInstallStereoPerception()
{
    vrServices::Stereo().Install(
        [](const vrMolecule& mol) { return std::make_unique<vrPerceivedStereo>(mol, static_cast<vrErr**>(nullptr)); });
}
