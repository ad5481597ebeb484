#pragma once
// What the chemistry core counts for the fragment of a label's table. The core's headers cannot
// be included next to the model's, so the counting lives in a file of its own.

#include <map>
#include <string>

class AtomBondTable;

namespace labelkit {

// Element symbol to count: the table's atoms with their charges and bonds, every bond to the
// outside capped by a carbon, the hydrogens as the core's valence rules give them.
std::map<std::string, double> CoreCounts(const AtomBondTable& table);
// The same counts from the table's own hydrogen counts (each cap a methyl).
std::map<std::string, double> TableCounts(const AtomBondTable& table);

}  // namespace labelkit
