#pragma once
// vrPerceivedStereo: the final stereo perception (see vrStereo), made by the stereo service. It
// reads the molecule's symmetry to find the centres and double bonds that cannot be stereogenic.

#include "vrStereo.h"

class vrErr;

class vrPerceivedStereo : public vrStereo {
public:
    // Runs the whole perception; the molecule's drawn-stereo perception must exist. The error
    // sink is not used: a symmetry that failed only leaves its incapability out.
    vrPerceivedStereo(const vrMolecule& mol, vrErr** errors);

    void FindIncapableBySymmetry(const vrSymmetry& symmetry, vrSet& atoms, vrSet& bonds) const override;
    std::unique_ptr<vrStereo> CopyFor(const vrMolecule& mol) const override;

private:
    vrPerceivedStereo(const vrPerceivedStereo& other, const vrMolecule& mol)
        : vrStereo(other, mol)
    {
    }
};

// Fills the stereo slot of vrServices with this perception; call once at start-up, next to
// the drawn-stereo and symmetry installers.
void vrInstallStereoPerception();
