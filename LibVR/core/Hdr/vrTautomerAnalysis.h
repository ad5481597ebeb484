#pragma once
// vrTautomerAnalysis: the tautomer analysis of a molecule, built by the tautomer service
// (vrServices::Tautomers), owned by the molecule and dropped on changes of bonding. It is the
// core's one source of the bonds that tautomerism smears: symmetry, the canonical code and
// hydrogen counting read its regions.

#include "vrGlobals.h"
#include "vrObject.h"
#include "vrSet.h"
#include "vrTautomericRegion.h"

#include <vector>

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

    // The regions found (empty before identification), in the order found and merged.
    virtual const std::vector<vrTautomericRegion>& GetTautomericRegions() const = 0;
    // The bonds of all regions.
    virtual const vrSet& AllTautomericBonds() const = 0;
    // Whether tautomerism or cyclic alternation smears the bond's order.
    virtual bool IsBondSmeary(int bond) const = 0;
    // The bonds at the end points of the regions, sized to the bond count: their stereo means
    // nothing.
    virtual vrSet GetStereoFreeBonds() const = 0;
    // The cyclically alternating bonds, then the regions, on vrOut.
    virtual void DumpTautomericRegions(bool verbose) const = 0;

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
