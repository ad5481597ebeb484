#pragma once
// Descriptors the atom mapper compares the two sides of a step by: drawing geometry (bond
// vectors, bond directions in the drawing plane, dihedrals) that breaks ties between equally
// good maps, and three descriptors of an atom's surroundings that feed the match potentials.
// Neighbours include explicit hydrogens unless a descriptor says otherwise.

#include "vrPoint3D.h"
#include "vrSet.h"
#include "vrSetArray.h"

#include <map>
#include <utility>
#include <vector>

class vrMolecule;

// Per bond: the second atom's coordinates minus the first's.
class BondVectors {
public:
    explicit BondVectors(const vrMolecule& mol);
    std::vector<vrPoint3D> m_vectors;
};

// Per bond: atan2(y, x) of its vector, from -pi to pi.
class BondDirections {
public:
    explicit BondDirections(const BondVectors& vectors);
    std::vector<double> m_directions;
};

// Every four-atom simple path whose ends are not explicit hydrogens, once each, lower end first.
class Dihedrals {
public:
    struct BondTrio {
        int m_bonds[3];
        double m_angle;  // radians
    };

    explicit Dihedrals(const vrMolecule& mol);

    // The lowest dihedral holding all three bonds in any positions, or -1.
    int GetIndexOfDihedral(int bond1, int bond2, int bond3) const;

    std::vector<BondTrio> m_trios;
    vrSetArray m_containing;  // per bond: the dihedrals holding it
    vrSetArray m_middle;  // per bond: the dihedrals it is the middle bond of
};

// Per type code and atom: how many neighbours of the atom have that type.
class CountOfNeighborsByType {
public:
    CountOfNeighborsByType(const vrMolecule& mol, const std::map<long, vrSet>& atomsByType);
    // 0 for a type or atom outside the table.
    int GetCount(int atom, long type) const;

    std::vector<std::vector<int>> m_counts;
};

// Per atom: byte 0 is the heavy degree; byte k the sum (mod 256) of byte k-1 over the heavy
// neighbours.
class SimpleTopology {
public:
    explicit SimpleTopology(const vrMolecule& mol);
    std::vector<unsigned> m_codes;
};

// Which atoms a heteroatom (neither carbon nor hydrogen) reaches in how many bonds, and per atom
// the heteroatoms two and three bonds away as (type x 1000^(distance-1), count) lists.
class HeteroatomDistances {
public:
    using Surroundings = std::vector<std::pair<long, int>>;  // sorted by key

    HeteroatomDistances(const vrMolecule& mol, int maxDistance, const vrSet& excludedAtoms);

    bool HasHetWithinDistance(int atom, unsigned distance) const;
    // Sum over keys present in both lists of the smaller count.
    int CountMatchingHeteroNeighbors(int atom, const Surroundings& other) const;
    const Surroundings& GetSurroundings(int atom) const;

    static const Surroundings kNoNeighbors;

    const vrMolecule* m_mol;
    bool m_hasHeteroatoms = false;
    int m_maxDistance;
    std::vector<unsigned> m_bits;
    std::vector<Surroundings> m_lists;
};
