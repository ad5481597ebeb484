#pragma once
// Symmetry classes of the shift atoms, averaged shifts of equivalent nuclei, and the
// stereocentre tests that make groups diastereotopic.

#include <cstdint>
#include <vector>

class NMRMolType;

struct SymType {
    int atom = 0;
    std::uint32_t key = 0;
};
using SymList = std::vector<SymType>;  // ascending by key

void SymmetryCorrections(NMRMolType* molecule);
void NewSymEntry(SymList& list, std::uint32_t key, int atom);
int CountSymClasses(NMRMolType* molecule, const SymList& list, int& count);
int StereocenterFound(NMRMolType* molecule, int atom);
int RelevantStereocenterFound(NMRMolType* molecule, int atom);
bool IsChiral(NMRMolType* molecule, int atom);
bool IsUpDownSubstituted(NMRMolType* molecule, int atom, const std::vector<int>& marks);
void GetSymDistances(NMRMolType* molecule, std::vector<int>& distance, int atom);
void GetRingAtoms(NMRMolType* molecule, std::vector<int>& marks, int atom);
void RingAtom(NMRMolType* molecule, int target, int size, int parent, int current, int& depth, bool& found,
              std::vector<int>& marks);
