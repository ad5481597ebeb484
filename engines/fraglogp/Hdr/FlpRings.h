#pragma once
// Ring perception and aromaticity of the molecule in the work area.
//
// The ring list is a set of smallest rings, one per independent cycle, found part by part on a
// pruned copy of the molecule; aromaticity is then decided from the Kekule bond orders by a
// 4n+2 count per ring and per pair of rings sharing an atom.

#include "FlpWork.h"

namespace flp {

// Builds the ring list (nrings, cylen, cycle, cmap, cybond). ok becomes 0 when a ring longer
// than 64 atoms would be needed or the molecule has more independent cycles than the list holds;
// otherwise ok is left as it was.
void rfindr_(int& ok);
// Adds the rings of the current, compacted part; count is the number of listed rings, or -1.
void rfindp_(int& count);
// Prunes the current structure to the atoms on cycles or on paths between them.
void chew_();
// Chooses the next ring (members in ring[0..length-1], room for kMaxAtoms + 1 atoms), the
// number of its branch atoms nb and the bond k1-k2 to cut.
void select_(int* ring, int& length, int& nb, int& k1, int& k2);
// The smallest ring through atom b; length is above natoms when there is none.
void loop_(int b, int* ring, int& length);

// Aromatic flags of rings, atoms and bonds from the Kekule structure and the ring list.
void arodef_();
// Per atom (entry a-1 for atom a, natoms entries): sp2 flag and pi-electron count.
void mkapie_(int* sp2, int* pi);
// For the rings rings[0..count-1]: pio 0 and aromatic 0 as soon as a member is not sp2;
// otherwise pio 1 and aromatic 1 when the pi electrons of the members sum to 4n+2.
void huckel_(const int* rings, int count, const int* sp2, const int* pi, int& pio, int& aromatic);

}  // namespace flp
