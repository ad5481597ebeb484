#pragma once
// vrTautomerAnalysis: the tautomer analysis of a molecule, built by the tautomer service
// (vrServices::Tautomers), owned by the molecule and dropped on changes of bonding.

#include "vrGlobals.h"
#include "vrObject.h"

class vrMolecule;

class vrTautomerAnalysis : public vrObject {
public:
    ~vrTautomerAnalysis() override = default;
    const vrMolecule* GetMolecule() const { return m_mol; }
    unsigned GetOptionFlags() const { return m_flags; }

    // Finds the tautomeric regions; runs once.
    virtual void IdentifyTautomericRegions() = 0;
    // Re-points the analysis at the molecule that now owns it (after two molecules swap).
    virtual void OnChangeParent(const vrMolecule* mol) { m_mol = mol; }

    // The tautomer flags and version word of the current settings; an analysis made under
    // another word is out of date.
    static int GetTautomerFlagsAndVersion() { return vrGlob().m_tautomerFlagsAndVersion; }

protected:
    vrTautomerAnalysis(const vrMolecule& mol, unsigned flags)
        : m_mol(&mol)
        , m_flags(flags)
    {
    }

private:
    const vrMolecule* m_mol;
    unsigned m_flags;
};
