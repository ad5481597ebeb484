#pragma once
// A mapping path: the atom mapper's working partial map between the reactant and the product
// gestalt of one step. It is an ordered list of atom pairs, each with the pair of bonds it was
// reached through, and keeps both directions of the map and both atom sets in step with the
// entries so that membership tests and partner look-ups stay cheap during the search.

#include "vrSet.h"
#include "vrStatistics.h"

#include <vector>

// One step of a path, in gestalt indices. A bond is -1 for a seed or for a known pair not
// reached through a bond.
struct PathEntry {
    int m_reactantAtom = -1;
    int m_productAtom = -1;
    int m_reactantBond = -1;  // to an atom already in the path
    int m_productBond = -1;  // the corresponding product bond
};

class vrAAMapper_Path {
public:
    // A snapshot to cut the path back to; only meaningful for the path it was taken from.
    struct PathFreezeStruct {
        explicit PathFreezeStruct(const vrAAMapper_Path& path);

        int m_entryCount;
        vrSet m_reactantAtoms;
        vrSet m_productAtoms;
        std::vector<int> m_reactantToProduct;
        std::vector<int> m_productToReactant;
    };

    vrAAMapper_Path(int reactantAtomCount, int productAtomCount, int initialEntryCount = 0);

    // Appends the entry and records both atoms; a later entry for the same atom wins in the
    // partner vectors.
    void Add(const PathEntry& entry);
    // Drops every entry; the partner vectors keep their lengths, all -1.
    void Empty();
    // Entries first..last (last -1: the last entry) as a new path sized like this one; empty
    // when last < first.
    vrAAMapper_Path Subrange(int first, int last = -1) const;
    // The product atoms of the entries of the fragment being mapped.
    vrSet AtomsInPathFrag_P() const;
    // True when the paths share a reactant atom or a product atom.
    bool Intersects(const vrAAMapper_Path& other) const;
    void UnwindTo(const PathFreezeStruct& snapshot);

    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    const std::vector<PathEntry>& Entries() const { return m_entries; }
    const PathEntry& operator[](int i) const { return m_entries[static_cast<size_t>(i)]; }

    // Partners, -1 when unmapped or beyond the vector.
    int ProductOf(int reactantAtom) const;
    int ReactantOf(int productAtom) const;
    const std::vector<int>& ReactantToProduct() const { return m_reactantToProduct; }
    const std::vector<int>& ProductToReactant() const { return m_productToReactant; }
    const vrSet& ReactantAtoms() const { return m_reactantAtoms; }
    const vrSet& ProductAtoms() const { return m_productAtoms; }

    int m_fragmentStart = 0;  // first entry of the fragment being mapped

private:
    std::vector<PathEntry> m_entries;
    std::vector<int> m_reactantToProduct;
    std::vector<int> m_productToReactant;
    vrSet m_reactantAtoms;
    vrSet m_productAtoms;
};

// A pair in gestalt terms.
struct vrSimplePair {
    int m_reactantAtom = -1;
    int m_productAtom = -1;
};

// A pair in reaction terms: the way maps leave the mapper. Ordered by reactant component atom,
// then product component atom (molecule first, then atom index).
struct vrSimpleAtomPair {
    vrComponentAtom m_reactant;
    vrComponentAtom m_product;

    friend bool operator<(const vrSimpleAtomPair& a, const vrSimpleAtomPair& b)
    {
        if (a.m_reactant < b.m_reactant)
            return true;
        if (b.m_reactant < a.m_reactant)
            return false;
        return a.m_product < b.m_product;
    }
    friend bool operator==(const vrSimpleAtomPair& a, const vrSimpleAtomPair& b)
    {
        return a.m_reactant == b.m_reactant && a.m_product == b.m_product;
    }
};
