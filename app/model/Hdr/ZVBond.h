#pragma once
// A bond between two atoms.
// Declared here with what the rest of the model asks of it; a later issue of the model builds it.

#include "ZVObject.h"

#include <cstdint>

class ZVAtom;

class ZVBond : public ZVObject {
public:
    using ZVObject::ZVObject;

    virtual ZVAtom* GetAtom1() const = 0;
    virtual ZVAtom* GetAtom2() const = 0;
    // The legacy order code: 1 single, 2 double, 3 triple, 4 quadruple ...
    virtual std::int8_t GetOrder() const = 0;
    // The bond carries a "query" tag.
    virtual bool GetBondQueryTag() const = 0;
    // The bonds it crosses.
    virtual const ZVObjectSet<ZVBond*>& GetCrossings() const = 0;
};
