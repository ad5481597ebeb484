/*
 * Follows atom and bond indices through successive deletions, in one map each from the starting
 * index to the current one, with -1 for what is gone.
 */
#include "vrRenumberingMap.h"

#include <algorithm>
#include <numeric>

namespace {

std::vector<int> Identity(int n)
{
    std::vector<int> v(static_cast<size_t>(std::max(n, 0)));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

int Deleted(const std::vector<int>& map) { return static_cast<int>(std::count(map.begin(), map.end(), -1)); }

}  // namespace

vrRenumberingMap::vrRenumberingMap(int atoms, int bonds)
    : m_numAtoms(atoms)
    , m_numBonds(bonds)
    , m_atomMap(Identity(atoms))
    , m_bondMap(Identity(bonds))
{
}

void vrRenumberingMap::NoteDeletions(const std::vector<int>& atomMap, const std::vector<int>& bondMap)
{
    // Maps without any -1 are ignored, even if they reorder indices.
    const int atomsGone = Deleted(atomMap);
    const int bondsGone = Deleted(bondMap);
    if (atomsGone == 0 && bondsGone == 0)
        return;
    if (m_identity) {
        m_atomMap = atomMap;
        m_bondMap = bondMap;
    } else {
        // A later map is indexed by the numbering the earlier ones left. Four atoms that lose atom
        // 1 give 0, -1, 1, 2; the next map -1, 0, 1 turns this into -1, -1, 0, 1.
        RemapBoth(atomMap, bondMap);
    }
    m_numAtoms -= atomsGone;
    m_numBonds -= bondsGone;
    m_identity = false;
}

void vrRenumberingMap::RemapBoth(const std::vector<int>& atomMap, const std::vector<int>& bondMap)
{
    vrRemap_Vectors_Referent_usingVec(m_atomMap, atomMap, -1);
    vrRemap_Vectors_Referent_usingVec(m_bondMap, bondMap, -1);
}

void vrRemap_Vectors_Referent_usingVec(std::vector<int>& values, const std::vector<int>& map, int byDefault, bool, bool)
{
    for (int& v : values)
        v = v >= 0 && static_cast<size_t>(v) < map.size() ? map[static_cast<size_t>(v)] : byDefault;
}
