#pragma once
// vrStereo: the stereo perception of a molecule, built by the stereo service
// (vrServices::Stereo) once the drawn-stereo perception exists, owned by the molecule and
// dropped on changes of bonding or coordinates. Its results share the form of the drawn-stereo
// perception's (vrCommonStereoAnalysis_Interface).

#include "vrCommonStereoAnalysis.h"
#include "vrObject.h"

class vrMolecule;

class vrStereo : public vrObject, public vrCommonStereoAnalysis_Interface
{
public:
    ~vrStereo() override = default;
    const vrMolecule* GetMolecule() const { return m_mol; }
    // Re-points the perception at the molecule that now owns it (after two molecules swap).
    virtual void OnChangeParent(const vrMolecule* mol) { m_mol = mol; }

protected:
    // Packets sized to the molecule, every code unperceived.
    explicit vrStereo(const vrMolecule& mol);

private:
    const vrMolecule* m_mol;
};
