#pragma once
// vrStereo: the stereo perception of a molecule, built by the stereo service
// (vrServices::Stereo) once the drawn-stereo perception exists, owned by the molecule and
// dropped on changes of bonding or coordinates.

#include "vrObject.h"

class vrMolecule;

class vrStereo : public vrObject
{
public:
    ~vrStereo() override = default;
    const vrMolecule* GetMolecule() const { return m_mol; }

protected:
    explicit vrStereo(const vrMolecule& mol) : m_mol(&mol) {}

private:
    const vrMolecule* m_mol;
};
