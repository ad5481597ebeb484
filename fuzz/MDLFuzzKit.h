// What the MDL fuzz targets share: which tables the writers must give back, and a fixed header
// date so that two writes of one table can be compared.
#pragma once

#include <cstddef>

#include "ffMDL.h"

namespace mdlfuzz {

// Every listed record at its own number, as the writers number them, and for V2000 text every
// coordinate within its column (the writer writes wider values whole, shifting the line).
inline bool Writable(const MDLConnTab& table, bool v3000)
{
    if (table.atoms.size() != static_cast<std::size_t>(table.atomCount) ||
        table.bonds.size() != static_cast<std::size_t>(table.bondCount))
        return false;
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        const MDLConnTabAtom& atom = table.atoms[i];
        if (atom.number != static_cast<int>(i) + 1)
            return false;
        if (!v3000)
            for (const double value : {atom.x, atom.y, atom.z})
                if (!(value > -9999.99995 && value < 99999.99995))
                    return false;
    }
    for (std::size_t i = 0; i < table.bonds.size(); ++i)
        if (table.bonds[i].number != static_cast<int>(i) + 1)
            return false;
    return true;
}

inline qkDateTimeRec When()
{
    qkDateTimeRec when;
    when.year = 2009;
    when.month = 1;
    when.day = 5;
    return when;
}

}  // namespace mdlfuzz
