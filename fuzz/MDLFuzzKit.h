// What the MDL fuzz targets share: which tables the writers must give back, and a fixed header
// date so that two writes of one table can be compared.
#pragma once

#include <algorithm>
#include <cstddef>

#include "ffMDL.h"

namespace mdlfuzz {

// Every listed record at its own number, as the writers number them. A V2000 coordinate too wide
// for its column is not exempt: the writer refuses such a table with a message.
inline bool Writable(const MDLConnTab& table)
{
    if (table.atoms.size() != static_cast<std::size_t>(table.atomCount) ||
        table.bonds.size() != static_cast<std::size_t>(table.bondCount))
        return false;
    for (std::size_t i = 0; i < table.atoms.size(); ++i)
        if (table.atoms[i].number != static_cast<int>(i) + 1)
            return false;
    for (std::size_t i = 0; i < table.bonds.size(); ++i)
        if (table.bonds[i].number != static_cast<int>(i) + 1)
            return false;
    return true;
}

// A hydrogen of mass 2 or 3 read from "D" or "T" has no alias, but read back from the hydrogen
// with a mass difference that the writer writes it gets its isotope label as alias, so such a
// file's second write differs by design.
inline bool GainsIsotopeAlias(const MDLConnTab& table)
{
    return std::any_of(table.atoms.begin(), table.atoms.end(), [](const MDLConnTabAtom& atom) {
        return atom.symbol == "H" && (atom.mass == 2 || atom.mass == 3) && (!atom.alias || atom.alias->empty());
    });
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
