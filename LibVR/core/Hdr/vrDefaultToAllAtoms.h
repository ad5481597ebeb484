#pragma once
// Guards for operations whose atom and bond sets are optional: a null set pointer means all
// atoms or all bonds. Each guard leaves a given set alone, otherwise fills a set of its own,
// points the caller's pointer at it and keeps it for the guard's lifetime.

#include "vrSet.h"

class vrMolecule;

class vrDefaultToAllAtoms {
public:
    vrDefaultToAllAtoms(const vrMolecule& mol, const vrSet*& atoms);
    vrDefaultToAllAtoms(const vrDefaultToAllAtoms&) = delete;
    vrDefaultToAllAtoms& operator=(const vrDefaultToAllAtoms&) = delete;

private:
    vrSet m_all;
};

class vrDefaultToAllBonds {
public:
    vrDefaultToAllBonds(const vrMolecule& mol, const vrSet*& bonds);
    vrDefaultToAllBonds(const vrDefaultToAllBonds&) = delete;
    vrDefaultToAllBonds& operator=(const vrDefaultToAllBonds&) = delete;

private:
    vrSet m_all;
};

// No atoms: all atoms, and all bonds when no bonds either. Atoms without bonds: the bonds that
// join the given atoms to each other.
class vrDefaultAtomsAndBonds {
public:
    vrDefaultAtomsAndBonds(const vrMolecule& mol, const vrSet*& atoms, const vrSet*& bonds);
    vrDefaultAtomsAndBonds(const vrDefaultAtomsAndBonds&) = delete;
    vrDefaultAtomsAndBonds& operator=(const vrDefaultAtomsAndBonds&) = delete;

private:
    vrSet m_atoms;
    vrSet m_bonds;
};
