#pragma once
// In-place expansion of superatoms: each superatom's inner molecule is laid out where the
// superatom stood, merged into the molecule, its connection points removed, and the bonds that
// crossed into the superatom moved onto the inner anchor atoms. Callers get the old-to-new atom
// and bond numbering to carry their own references along. Configurations whose neighbours
// change are written down as non-graphical codes, so the stereo perceptions must be installed.

#include <utility>
#include <vector>

class vrMolecule;

// True when anything was expanded (or a plain atom of the superatom type became carbon). A map
// given empty receives the numbering of the first expansion; one holding entries is composed
// with every expansion's (-1 for an item that went or lies beyond). The flag is passed on to the
// nested expansions and has no other effect. An internally invalid superatom throws vrErr2; a
// link whose outer atom is not bonded to the superatom throws std::runtime_error "Error expanding
// nickname"; either way the expansions done so far stay.
bool vrExplodeAnySuperatomsPresent(vrMolecule& mol, std::vector<int>* atomMap, std::vector<int>* bondMap, bool flag);

// The atoms of every bond of a molecule, to find the bonds again after the atoms were renumbered.
class vrCreateMap_BondFromAtom {
public:
    explicit vrCreateMap_BondFromAtom(const vrMolecule& mol);
    // Each remembered bond whose two atoms still exist becomes the bond that now joins them.
    void ApplyAtomMap(const vrMolecule& mol, const std::vector<int>& atomMap);
    const std::vector<int>& GetBondMap() const { return m_bondMap; }

private:
    std::vector<int> m_bondMap;
    std::vector<std::pair<int, int>> m_atoms;
};

// Entry i becomes values[permutation[i]], or the fill value where the permutation points
// outside; the array keeps its length.
void vrRemap_Vectors_Referent_rev_usingVec(std::vector<int>& values, const std::vector<int>& permutation, int fill,
                                           bool unused = false);
