#pragma once
// A group of atoms inside brackets as the bracket analyzer finds it: its brackets, each with
// the atoms inside it and the bonds that cross it, and the groups nested in it.

#include "ZVObjectSet.h"

#include <cstdint>
#include <memory>
#include <vector>

class ZVAtom;
class ZVBond;
class ZVObject;

struct ParsedBracket {
    // The bracket object, whose "bracketusage" tag holds the usage text.
    const ZVObject* bracket = nullptr;
    // The bracket's usage, repeat pattern and flip type (0 for none).
    std::int32_t usage = 0;
    std::int32_t repeatPattern = 0;
    std::int32_t flipType = 0;
    ZVObjectSet<const ZVAtom*> insideAtoms;
    // The bonds crossing the bracket, in the bracket's order.
    std::vector<const ZVBond*> crossingBonds;
};

class BracketedGroup {
public:
    // A copy of the first bracket's inside atoms; empty without brackets.
    ZVObjectSet<const ZVAtom*> InsideAtoms() const
    {
        return brackets.empty() ? ZVObjectSet<const ZVAtom*>() : brackets.front().insideAtoms;
    }

    std::vector<ParsedBracket> brackets;
    std::vector<std::unique_ptr<BracketedGroup>> nested;
};
