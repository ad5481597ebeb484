#pragma once
// Small value types for callers of the chemistry core: running sums of a series of numbers,
// one index set per component molecule of a molecule or reaction, and an atom or bond named
// by its molecule and index.

#include "vrSet.h"

#include <functional>
#include <map>
#include <vector>

class vrAtom;
class vrBond;
class vrMolecule;
class vrMoleculeOrReaction;

class vrStatistics {
public:
    vrStatistics() = default;

    // Clears the sums, extremes and count; kept values stay.
    void Init();
    void AddDatum(double x);
    // 0 for fewer than 2 values; otherwise the sample or population standard deviation.
    static double StandardDeviation(int n, double sum, double sumOfSquares, bool sample);

    bool m_keepValues = false;
    std::vector<double> m_values;
    double m_sum = 0.0;
    double m_sumOfSquares = 0.0;
    double m_min = 0.0;
    double m_max = 0.0;
    int m_count = 0;
};

// One set per component molecule (not owned), ordered by the molecule's address.
class vrSetPerMolecule : public std::map<const vrMolecule*, vrSet> {
public:
    // How Dump writes the sets: atoms or bonds numbered through all components, or one line
    // per component.
    enum DumpConversionType : int { kSeparate = 0, kAtoms = 1, kBonds = 2 };

    static const vrSetPerMolecule kNullSet;

    vrSetPerMolecule& operator|=(const vrSetPerMolecule& other);
    void Dump(const vrMoleculeOrReaction& owner, const char* title, DumpConversionType type, int width,
              bool skipWhenEmpty) const;
};

// Ordered by the molecule's address, then by the index (the order of reaction atom maps).
struct vrComponentAtom {
    const vrMolecule* m_mol = nullptr;
    int m_index = -1;

    static const vrComponentAtom kNullComponentAtom;
    bool IsLegal() const;
    const vrAtom* GetAtom() const;

    friend bool operator==(const vrComponentAtom& a, const vrComponentAtom& b)
    {
        return a.m_mol == b.m_mol && a.m_index == b.m_index;
    }
    friend bool operator<(const vrComponentAtom& a, const vrComponentAtom& b)
    {
        if (a.m_mol != b.m_mol)
            return std::less<const vrMolecule*>()(a.m_mol, b.m_mol);
        return a.m_index < b.m_index;
    }
};

struct vrComponentBond {
    const vrMolecule* m_mol = nullptr;
    int m_index = -1;

    static const vrComponentBond kNullComponentBond;
};
