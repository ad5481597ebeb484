#pragma once
// vrGraphicalStereo: the perception of a molecule's drawn stereo, built by the stereo service
// (vrServices::GraphicalStereo), owned by the molecule and dropped on changes of bonding or
// coordinates.

#include "vrObject.h"

class vrMolecule;

class vrGraphicalStereo : public vrObject
{
public:
    ~vrGraphicalStereo() override = default;
    const vrMolecule* GetMolecule() const { return m_mol; }

protected:
    explicit vrGraphicalStereo(const vrMolecule& mol) : m_mol(&mol) {}

private:
    const vrMolecule* m_mol;
};
