#pragma once
// Records of the substructure and increment key files.

#include <list>
#include <memory>
#include <string>
#include <vector>

struct IncLineType {
    std::string name;  // at most 70 characters
    std::vector<int> values;  // 5000 = no value
};

struct IncTableType {
    int nColumns = 0;
    int nLines = 0;
    std::vector<IncLineType> lines;
};

struct SubAtomType {
    int element = 0;
    int freeValence = 0;
    int nNeighbors = 0;
    int neighbors[6] = {0, 0, 0, 0, 0, 0};
    int bondOrders[6] = {0, 0, 0, 0, 0, 0};
    int atomClass = 0;
    int nRings = 0;
    int smallestRing = 0;
    char posLetter = 0;
    int baseShift = 5000;  // hundredths of ppm for 1H, tenths for 13C
    int baseShift2 = 0;
};

struct SubstructureType {
    std::string name;
    int nAtoms = 0;
    int nBonds = 0;
    int nRings = 0;
    std::vector<SubAtomType> atoms;
    bool relaxedMatch = false;
    int configKind = 0;
    int attachAtom = -1;
    std::list<std::string> corrections;
    std::unique_ptr<IncTableType> incTable;
    SubstructureType* next = nullptr;  // not owned: DeleteSub frees a whole list
};

// Read cursor over one deciphered file; the buffer holds one zero byte after `end`.
struct Refdata {
    const char* start = nullptr;
    const char* cursor = nullptr;
    const char* end = nullptr;
};

namespace Spinquill {

// One ring of a substructure or of the shift molecule.
struct RingType {
    std::vector<int> atoms;
    int size = 0;
    RingType* next = nullptr;
};

}  // namespace Spinquill
