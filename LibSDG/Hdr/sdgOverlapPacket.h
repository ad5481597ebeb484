#pragma once
// One contact found by the overlap potentials: two atoms, an atom and a bond, or two bonds that
// crowd or overlap, with what the contact added to the potential.

struct OverlapPacket {
    static constexpr int kBondBond = 0;
    static constexpr int kAtomBond = 1;
    static constexpr int kAtomAtom = 2;

    int type = kAtomAtom;
    int id1 = -1;  // bond, atom, atom
    int id2 = -1;  // bond, bond, atom
    int rblock1 = -1;  // ring block of id1, -1 outside rings
    int rblock2 = -1;
    double distSq = 0.0;  // squared distance in bond lengths; 0 for crossings and overlapping rings
    double potent = 0.0;
    bool intersects = false;  // the elements really touch

    // Worse first: touching, then potent beyond 0.001, then ring blocks, then the smaller id.
    bool operator>(const OverlapPacket& other) const;
};
