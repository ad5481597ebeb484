#pragma once
// Substituents of the increment tables: their line notation (C, O, C=O, 1CCCCCC-1 ...), the
// parsed graph with hydrogen counts, classes and rings, and the search for it in the shift
// molecule from the roots of a substructure match.

#include <vector>

#include "NMRKeyFiles.h"

class NMRMolType;
class NMRAtomType;
struct SubListType;

// A substituent atom has the fields of a substructure atom.
using XAtomType = SubAtomType;

struct SubstituentType {
    static constexpr int kMaxAtoms = 30;
    static constexpr int kMaxBonds = 30;
    static constexpr int kMaxRings = 4;

    int nAtoms = 0;
    int nBonds = 0;
    int nRings = 0;
    XAtomType atoms[kMaxAtoms] = {};
};

struct NMRBondType {
    int order = 1;
    int atom1 = -1;  // -1: the point of attachment to the molecule
    int atom2 = -1;
};

struct DataType {
    int assignment = 0;
    int nRoots = 0;
    std::vector<int> available;  // per shift atom
    std::vector<int> map;  // per substituent atom: its shift atom, -1 none
    int nMatches = 0;
};

// Throws -15 after reporting what is wrong with the notation.
void GetSubstituent(const char* notation, SubstituentType* substituent);
void ClassifyXAtom(SubstituentType* substituent, int atom);
// Throws -5 when the ring walk outgrows its arrays.
void ClassifyXRings(SubstituentType* substituent);
// GetSubstituent, ClassifyXAtom for every atom and ClassifyXRings.
void PrepareSubstituent(const char* notation, SubstituentType* substituent);

void AssignSubstituent(NMRMolType* molecule, SubstituentType* substituent, DataType* data, SubListType* row);
bool RoughXAssign(NMRMolType* molecule, SubstituentType* substituent, DataType* data, SubListType* row);
// Mode 0 compares bond classes, mode 3 ignores them.
bool XAssign(NMRMolType* molecule, SubstituentType* substituent, int root, std::vector<int>& available,
             std::vector<int>& map, int mode);
bool TotalXCheck(const XAtomType* x, const NMRAtomType* candidate, const NMRAtomType* parent, int k, int l, int mode);

struct SubstructureType;
struct IncLineType;
class ProtonType;

// The increments of assignment row a for the substituents at its attachment atom; gives the
// number of substituents no line explains (plain, chair and ethylene models).
int SearchSubstituents(NMRMolType* molecule, SubstructureType* substructure, int a);
void SimpleAdd(NMRMolType* molecule, int a, const IncLineType* line, int nColumns, int count, int root);
void AlphaAdd(NMRMolType* molecule, int a, const IncLineType* line, int count, int type);
// The aliphatic-carbon model: count times the line's value in the column for the observed atom
// of row a; kind chooses the protocol text (0 plain, 1 by shell, 2 steric, 3 alpha, 4 gamma).
void DeltaAdd(NMRMolType* molecule, int a, const IncLineType* line, int column, int count, int kind);
// Whether a ring row of at least six atoms, numbered below limit, holds both atoms.
bool InSameSub(NMRMolType* molecule, NMRAtomType* x, NMRAtomType* y, int limit);
// Ethylene model: 4 when the substituent at root is cis to the hydrogen of record p, 5 when trans.
int GetConfiguration(NMRMolType* molecule, const ProtonType* p, int a, int root);
// Counts, from atom on, the conjugated atoms (sp2 or sp carbons and hetero atoms, O and S) into
// count, stopping once it passes 5; unvisited holds one mark per shift atom.
void SearchNextConjugation(NMRMolType* molecule, int& count, int atom, int* unvisited);
// Whether the bond from -> to runs along ref's axial direction.
bool GetCosinus(const NMRAtomType* from, const NMRAtomType* to, const NMRAtomType* ref);
