#pragma once
// vrAromaticityInfo: a molecule's aromaticity data, built from its connection table by the
// aromaticity service (vrServices::Aromaticity), owned by the molecule and dropped on every
// change of bonding.

#include "vrObject.h"

class vrAdj;
class vrMolecule;

class vrAromaticityInfo : public vrObject
{
public:
    ~vrAromaticityInfo() override;
    const vrMolecule* GetMolecule() const { return m_mol; }

protected:
    explicit vrAromaticityInfo(const vrAdj& adj);

private:
    const vrMolecule* m_mol;
};
