#pragma once
// 1H coupling constants: every bond path of one to five bonds from a proton to another proton, a
// fluorine or a phosphorus is described by a short text and looked up in the coupling table;
// vicinal couplings between saturated carbons are then recomputed from the geometry.

#include <string>
#include <vector>

#include "NMREngine.h"

class ExchangeType;
class NMRMolType;

// Exchange indices of one path: [0] the proton (an explicit hydrogen, or -2 - i for the
// hydrogens of atom i), [1] its host, then the path; -1 after the last entry.
using CouplingPath = int[8];

void EstimateCouplingConstants(NMRMolType* molecule, ExchangeType* exchange);
void FindCouplingWays(NMRMolType* molecule, ExchangeType* exchange, CouplingPath& path, int depth, int target);
void CreateCouplingVector(NMRMolType* molecule, ExchangeType* exchange, CouplingPath& path);
int NextBondType(NMRMolType* molecule, ExchangeType* exchange, const CouplingPath& path, int position,
                 std::string& text);
int FindAtomIndex(const ExchangeType* exchange, int index);
int FindLastBondtype(const std::string& text);
void CorrectCouplingConstants(ExchangeType* exchange, Spinquill::Molecule* molecule);

struct Vector3D {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct Bond_t;

struct Atom_t {
    int atomId = 0;
    Vector3D pos;
    int element = 0;
    std::vector<Bond_t*> bonds;  // not owned

    Atom_t* getNeighbor(int i) const;
    void collectProtons(std::vector<Atom_t*>& protons) const;
};

struct Bond_t {
    Atom_t* end1 = nullptr;
    Atom_t* end2 = nullptr;
    int order = 1;
    int attr = 0;
};

// The torsion correction's own connection table; it owns its atoms and bonds.
struct MolCT_t {
    MolCT_t() = default;
    MolCT_t(const MolCT_t&) = delete;
    MolCT_t& operator=(const MolCT_t&) = delete;
    ~MolCT_t();

    std::vector<Atom_t*> atoms;
    std::vector<Bond_t*> bonds;
};

// Element code of a label: 6 C, 1 H, 7 N, 8 O, 9 F, 15 P, 16 S, 17 Cl, 35 Br, 0 anything else.
int CouplingElement(const std::string& label);
// Electronegativity minus that of hydrogen (2.1); 0 above iodine.
double ElectronegativityDifference(int element);
int LoopOverNeighbors(const Atom_t* c, const Atom_t* other, const Atom_t* h, int start, std::vector<double>& deltaChi,
                      std::vector<int>& xi);
double CalcTorsionAngle(const Vector3D& p1, const Vector3D& p2, const Vector3D& p3, const Vector3D& p4, bool degrees);
// Vicinal H-C-C-H constant from the generalised Karplus equation with substituent terms.
double VicinalCoupling(const Atom_t* h1, const Atom_t* c1, const Atom_t* c2, const Atom_t* h2);
