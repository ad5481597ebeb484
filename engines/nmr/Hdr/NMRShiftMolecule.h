#pragma once
// The shift molecule: the heavy-atom graph with hydrogen counts on which shifts are estimated,
// and its classification (bond classes, rings, aromaticity, chairs).

#include <memory>
#include <vector>

#include "NMRKeyFiles.h"

class ProtonType;

class NMRAtomType {
public:
    int atomType = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    double axialX = 0.0, axialY = 0.0;
    int hCount = 0;
    std::vector<int> neighbors;
    std::vector<int> bondOrders;  // parallel to neighbors
    int charge = 0;
    int bondClass = 0;
    int symClass = 0;
    int ringCount = 0;
    int minRing = 0;
    int chair = 0;
    int firstAssignment = 0;
    int plainAssignment = 0;
    int bangAssignment = 0;
    int targetFlag = 0;
    ProtonType* proton = nullptr;  // not owned
};

class NMRMolType {
public:
    NMRMolType() = default;
    NMRMolType(const NMRMolType&) = delete;
    NMRMolType& operator=(const NMRMolType&) = delete;

    int NewAtom();
    void ConvertNitro();
    void SortAtomNeighbors();
    static void sortNeighborsAndBonds(NMRAtomType& atom);

    int nAtoms() const { return static_cast<int>(atoms.size()); }

    int nRings = 0;
    std::vector<std::unique_ptr<NMRAtomType>> atoms;
};

void ClassifyMolecule(NMRMolType* molecule);
void AromaticRings(NMRMolType* molecule, Spinquill::RingType* first);
double GetCos(NMRMolType* molecule, Spinquill::RingType* ring, int i);
double GetSin(NMRMolType* molecule, Spinquill::RingType* ring, int i);
