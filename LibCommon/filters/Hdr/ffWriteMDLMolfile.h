// What the MDL writers add to the connection-table model: the text of one kind of V2000 atom
// property line and the V3000 line primitives. Building a table from an exchange tree is
// MDLMolFile's tree constructor, its text MDLMolFile::str (ffMDL.h).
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
    std::string str(const std::string& eol = EOLText(kDefaultEOL)) const;
};

// Whether a V3000 value must be quoted: it holds a byte that is not an ASCII letter or digit.
bool V3000StringNeedsQuotes(const std::string& value);
// Appends the value, in double quotes with inner quotes doubled when it needs quotes.
void AddV3000String(std::string& line, const std::string& value);
// Appends the content as "M  V30 " lines of at most 79 characters before the line end, split
// after a blank (or after 71 characters) with "-" continuation marks.
void AddV3000Line(std::string& out, std::string content, const std::string& eol);
