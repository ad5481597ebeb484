#pragma once
// vrGaussianRingEliminator: incremental Gaussian elimination over GF(2) on ring bond sets. Each
// row is the sum (symmetric difference) of some rings' bond sets, keyed by its lowest bond; it
// tells whether a new bond set is independent of the rings seen so far, and if not, which rings
// it is the sum of.

#include "vrSet.h"

#include <vector>

class vrRingInfo;

class vrGaussianRingEliminator {
public:
    struct RBPair {
        int pivot = -1;  // lowest bond of bonds, -1 when empty
        vrSet rings;
        vrSet bonds;
    };

    explicit vrGaussianRingEliminator(bool tidy = false);
    // Rows from the given ring indices, or from the SSSR rings when none are given.
    vrGaussianRingEliminator(const vrRingInfo& info, const vrSet* rings, bool tidy = false);

    // True when the bonds are independent of the rows (and, with add, now a row for ring);
    // false when they are a sum of rows, out (when given) then naming the rings of that sum.
    bool DoEverything(bool add, int ring, const vrSet& bonds, vrSet* out);
    bool FindComposingRings(const vrSet& bonds, vrSet& out) { return !DoEverything(false, -1, bonds, &out); }
    bool FindOrAddRing(int ring, const vrSet& bonds, vrSet& out) { return DoEverything(true, ring, bonds, &out); }
    bool AddRing(int ring, const vrSet& bonds) { return DoEverything(true, ring, bonds, nullptr); }
    // Takes the ring out of every row; returns the number of rows that became empty.
    int RemoveRing(int ring, const vrSet& bonds);
    // Restores increasing pivots without empty rows; returns the number of rows dropped.
    int NormalizeAndDeleteEmpties();

    const std::vector<RBPair>& Rows() const { return m_rows; }

private:
    std::vector<RBPair> m_rows;
};
