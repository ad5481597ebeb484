#pragma once
// How atom and bond indices moved through a series of deletions: for each atom and bond before
// the first one, its index now, or -1 once deleted.

#include <vector>

class vrRenumberingMap {
public:
    // Identity maps over the counts.
    vrRenumberingMap(int atoms, int bonds);

    // One deletion step, as maps from the present numbering to the next (-1 deleted). Maps that
    // delete nothing change nothing.
    void NoteDeletions(const std::vector<int>& atomMap, const std::vector<int>& bondMap);
    // Composes both maps with the given ones.
    void RemapBoth(const std::vector<int>& atomMap, const std::vector<int>& bondMap);

    int GetNumAtoms() const { return m_numAtoms; }
    int GetNumBonds() const { return m_numBonds; }
    const std::vector<int>& GetAtomMap() const { return m_atomMap; }
    const std::vector<int>& GetBondMap() const { return m_bondMap; }
    bool IsIdentity() const { return m_identity; }

private:
    int m_numAtoms;
    int m_numBonds;
    std::vector<int> m_atomMap;
    std::vector<int> m_bondMap;
    bool m_identity = true;
};

// Every entry v becomes map[v], or the default when v is outside the map; the two flags are
// not used by this form.
void vrRemap_Vectors_Referent_usingVec(std::vector<int>& values, const std::vector<int>& map, int byDefault,
                                       bool flag1 = false, bool flag2 = false);
