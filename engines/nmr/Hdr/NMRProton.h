#pragma once
// Per-prediction records: proton records with their estimates and increments, substructure
// assignment rows and protocol entries. The resource manager owns all of them for the length
// of one prediction.

#include <string>
#include <vector>

struct IncType {
    int entryId = -1;
    int value = 5000;
};

class ProtonType {
public:
    // Without previous the record heads the proton list; otherwise it follows previous and
    // takes its atom (and, with copy, its estimate and increments).
    ProtonType(ProtonType* previous, bool copy);

    int atom = -1;
    int kind = 0;  // 0 none, 3 gamma, 4 cis, 5 trans, 6 axial, 7 equatorial
    char label = 0;
    int estimate = 5000;
    IncType increments[15];
    int missingAlpha = 0;
    int missingBeta = 0;
    double position[3] = {5000.0, 5000.0, 5000.0};
    int count = 0;
    ProtonType* nextProton = nullptr;
};

// One substructure assignment row; rows are numbered from 1 (row 0 is never used).
struct SubListType {
    std::string name;
    int nAtoms = 0;
    std::vector<int> atoms;
    int configKind = 0;
    int attachAtom = -1;
    int roots[6] = {-1, -1, -1, -1, -1, -1};
    int rootDone[6] = {0, 0, 0, 0, 0, 0};
    int nMissing = 0;  // substituents left without an increment line
};

// One protocol entry of an increment or correction; its id is its position in the list.
struct XNameType {
    int id = 0;
    std::string text;  // at most 79 characters
    int assignment = 0;  // assignment row it belongs to, 0 or less for none
};
