/*
 * Offers the tautomeric regions found by vrTaut_Imp through the vrTautomerAnalysis interface. The
 * getters read the current state of m_imp and do not start a search themselves.
 * vrInstallTautomerAnalysis registers a factory, so other code gets these objects through
 * vrServices.
 */
#include "vrPerceivedTautomerAnalysis.h"

#include "vrMolecule.h"
#include "vrServices.h"
#include "vrTaut_Imp.h"

vrPerceivedTautomerAnalysis::vrPerceivedTautomerAnalysis(const vrMolecule& mol, unsigned flags)
    : vrTautomerAnalysis(mol, flags)
    , m_imp(std::make_unique<vrTaut_Imp>(mol, flags))
{
}

// Defined here because unique_ptr needs the complete vrTaut_Imp type to delete it.
vrPerceivedTautomerAnalysis::~vrPerceivedTautomerAnalysis() = default;

void vrPerceivedTautomerAnalysis::IdentifyTautomericRegions() { m_imp->IdentifyTautomericRegions(); }

void vrPerceivedTautomerAnalysis::OnChangeParent(const vrMolecule* mol)
{
    vrTautomerAnalysis::OnChangeParent(mol);
    // If m_imp owns its molecule, the pointer must stay on that one; otherwise it has to follow
    // the new parent.
    if (!m_imp->m_bOwnsMolecule)
        m_imp->m_pTautMolecule = mol;
}

const std::vector<vrTautomericRegion>& vrPerceivedTautomerAnalysis::GetTautomericRegions() const
{
    return m_imp->m_regions;
}

const vrSet& vrPerceivedTautomerAnalysis::AllTautomericBonds() const { return m_imp->m_bsAllTautomeric; }

bool vrPerceivedTautomerAnalysis::IsBondSmeary(int bond) const
{
    return m_imp->m_bsAllTautomeric.IsMem(bond) || m_imp->m_bsCyclicallyAlternating.IsMem(bond);
}

// Collects the bonds at the focal atoms of the regions. The result is sized to the bond count
// whatever the sets added to it.
vrSet vrPerceivedTautomerAnalysis::GetStereoFreeBonds() const
{
    const vrMolecule& mol = *m_imp->m_pTautMolecule;
    vrSet bonds(mol.GetNB());
    for (const vrTautomericRegion& r : m_imp->m_regions)
        bonds += mol.Alpha_AB(r.m_asFocal);
    bonds.Resize(mol.GetNB());
    return bonds;
}

void vrPerceivedTautomerAnalysis::DumpTautomericRegions(bool verbose) const
{
    m_imp->m_bsCyclicallyAlternating.Dump("m_bsCyclicallyAlternating", -1);
    ::DumpTautomericRegions(m_imp->m_regions, verbose);
}

void vrInstallTautomerAnalysis()
{
    vrServices::Tautomers().Install([](const vrMolecule& mol, unsigned flags) -> std::unique_ptr<vrTautomerAnalysis> {
        return std::make_unique<vrPerceivedTautomerAnalysis>(mol, flags);
    });
}
