// What the MDL writers add to the connection-table model: the text of one kind of V2000 atom
// property line. Building a table from an exchange tree is MDLMolFile's tree constructor
// (ffMDL.h).
#pragma once

#include <string>
#include <vector>

#include "ZVXTextEOL.h"

// One kind of V2000 atom property ("M  CHG", "M  RAD", "M  ISO", ...): entries of
// extraValues + 1 values each (atom, value for the usual pairs), written entriesPerLine to a
// line.
struct MDLAtomProperty {
    std::string name;  // "CHG", "RAD", "ISO", "RBC", "SUB", "UNS", "RGP", ...
    int extraValues = 1;
    int entriesPerLine = 8;
    std::vector<int> values;  // the entries one after another

    // The property lines, each "M  " + name + the entry count and the values in 3 columns, then
    // the line end; empty without values.
    std::string str(EOLIndex eol = kDefaultEOL) const;
};
