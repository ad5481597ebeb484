#pragma once
// The structure that a ring mark (an aromatic circle or a closed curve) belongs to, from the
// bonds it marks.

#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObject.h"

#include <map>

// The group that holds most of the marked bonds; among groups holding as many, the mark's own
// group, else the one made first. Never the bonds' addresses: where structures are drawn over one
// another a mark catches bonds of both, and the order of addresses, which follows the heap's
// history, would hand the circle to either.
template <class Bonds>
ZVGroupLikeThing* RingMarkOwner(const Bonds& bonds, ZVGroupLikeThing* current)
{
    std::map<ZVGroupLikeThing*, int, ZVless> held;
    for (const ZVBond* bond : bonds)
        if (bond != nullptr)
            ++held[bond->GetOwnGroup()];
    ZVGroupLikeThing* owner = nullptr;
    int most = 0;
    for (const auto& [group, count] : held)
        if (count > most || (count == most && group == current)) {
            owner = group;
            most = count;
        }
    return owner;
}
