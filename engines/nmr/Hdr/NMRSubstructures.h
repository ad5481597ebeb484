#pragma once
// Base shifts from the substructures of the key file: every accepted match becomes a numbered
// assignment row and writes its base values into the proton records of the matched atoms.

#include <vector>

class NMRAtomType;
class NMRMolType;
struct SubstructureType;

void AssignSubstructures(NMRMolType* molecule);
bool TotalCheck(SubstructureType* sub, int entry, NMRAtomType* candidate, NMRAtomType* parent, int k, int l);
bool AllBondsEquivalent(NMRMolType* molecule, SubstructureType* sub, std::vector<int>& map);
bool NewOverlappingSub(NMRMolType* molecule, SubstructureType* sub, std::vector<int>& map, int n);
void SetAssignFlags(NMRMolType* molecule, SubstructureType* sub, std::vector<int>& map, int n);
void CorrespondingSearch(NMRMolType* molecule, SubstructureType* parent, int& n, int nLeft);
bool CorrCheck(NMRMolType* molecule, SubstructureType* corresponding, int entry, int candidate, int parentAtom, int k,
               int l, int parentRow, SubstructureType* parent);
