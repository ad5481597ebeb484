#pragma once
// vrTautomerAnalysis: the tautomer analysis of a molecule, built by the tautomer service
// (vrServices::Tautomers), owned by the molecule and dropped on changes of bonding.

#include "vrObject.h"

class vrMolecule;

class vrTautomerAnalysis : public vrObject
{
public:
    ~vrTautomerAnalysis() override = default;
    const vrMolecule* GetMolecule() const { return m_mol; }
    unsigned GetOptionFlags() const { return m_flags; }

protected:
    vrTautomerAnalysis(const vrMolecule& mol, unsigned flags) : m_mol(&mol), m_flags(flags) {}

private:
    const vrMolecule* m_mol;
    unsigned m_flags;
};
