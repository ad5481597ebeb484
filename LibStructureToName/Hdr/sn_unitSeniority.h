#pragma once

// Which unit of a molecule (a ring system or a chain piece) holding groups of the name's
// principal kind is the parent of a name built on one of them, the groups on the other units
// then its prefixes ("5-(4-sulfophenyl)thiophene-2-sulfonic acid", "2-((acetyloxy)methyl)
// cyclohexyl acetate"). One rule for every road that makes that choice.

#include "vrSet.h"

#include <vector>

class vrMolecule;

struct SNGroupUnit {
    vrSet atoms;  // a ring system's ring atoms, or a chain piece's atoms
    bool ring = false;  // a ring system
    int groups = 0;  // the groups of the principal kind it holds
};

// The ring system (ring atoms joined by ring bonds) that holds the ring atom `start`.
vrSet SNRingSystemOf(const vrMolecule& mol, int start);

// The index of the senior unit: the most groups, then a ring system before a chain; of ring
// systems the one the ring rules rank first (any heterocycle before a carbocycle, nitrogen, the
// senior heteroatom, more rings, more ring atoms ...), of chains the one with the most atoms.
// -1 where two tie, or where ring units to be weighed are not single ring systems.
int SNSeniorGroupUnit(const vrMolecule& mol, const std::vector<SNGroupUnit>& units);
