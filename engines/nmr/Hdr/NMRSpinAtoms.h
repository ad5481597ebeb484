#pragma once
// The exchange atoms as the simulator's spin-system writer sees them: an indexable list of atoms
// with shifts, proton counts, symmetry classes and coupling lists.

#include <cstddef>

#include "NMRExchange.h"

struct SpinAtoms {
    const ExchangeType* exchange;

    std::size_t size() const { return exchange->a.size(); }
    const AtomExchangeType& operator[](std::size_t i) const { return *exchange->a[i]; }
};
