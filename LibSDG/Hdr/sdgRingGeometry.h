#pragma once
// Ring geometry shared by ring design: the candidate outline of a ring (SDGMacrocycle), and the
// walk round a kept ring that carries, per position, which side of the atom is its free sector
// (Transit_CFS), with the order in which the gaps round an atom are preferred (SectorCompare).

#include "qkCW_Sense.h"
#include "vrAngle.h"
#include "vrRingTransit.h"

#include <vector>

class vrMolecule;
class vrSet;

// One candidate outline of a ring: the direction in which it leaves each shape position, an
// edge-length factor per direction, and a flag for the configuration checker.
class SDGMacrocycle {
public:
    // Directions from a start and the turns (degrees) before each further edge; turns[0] is not
    // read. Clockwise (1) subtracts the turns, any other sense adds them.
    SDGMacrocycle(int count, const double* turns, double start, bool flag, qk::CW_Sense sense);
    SDGMacrocycle(const std::vector<double>& directions, bool flag);
    // What the first constructor makes, made again in this outline's room.
    void Assign(int count, const double* turns, double start, bool flag, qk::CW_Sense sense);

    std::vector<double> directions;
    std::vector<double> factors;
    bool flag = false;
    // An outline that bends the ring's straight atoms (made where no outline with them straight
    // shows the ring's double bonds): drawn and scored as it stands.
    bool bent = false;
};

// A ring walk with bond directions and one flag per position: a set flag means the atom's free
// sector is the other side, from the bond ahead round to the bond behind.
class Transit_CFS : public vrRingTransit_WithAngles {
public:
    Transit_CFS(const vrMolecule& mol, int ring, qk::CW_Sense sense);

    // The free sector of position i: from the bond behind to the bond ahead, counter-clockwise,
    // or the reverse when the position's flag is set.
    vrSector CFS_ByIndex(int i) const;
    // Its counter-clockwise size (0 .. 2π; equal directions give 0).
    double SizeByIndex(int i) const;
    // Reverses the walk; each flag stays with its atom, so every atom's sector becomes the other
    // side (a clockwise walk's inside sectors turn into the outside ones).
    void ReverseSense() override;
    // Rotates the walk to begin at the atom; the flags follow their atoms.
    void CycleToFront(int atom) override;

    std::vector<bool> m_cfsSwapped;
};

// Sorts the gaps round one atom, best first: larger (beyond 5 degrees), then along an axis,
// then facing away from the centre of the given atoms, then by direction.
class SectorCompare {
public:
    SectorCompare(const vrMolecule& mol, double tol, const vrSet* within, int atom)
        : m_mol(&mol)
        , m_tol(tol)
        , m_within(within)
        , m_atom(atom)
    {
    }
    bool operator()(const vrSector& s1, const vrSector& s2) const;

    const vrMolecule* m_mol;
    double m_tol;
    const vrSet* m_within;
    int m_atom;
};
