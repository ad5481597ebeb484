#pragma once
// The chemistry core's CIP descriptors of an atom-bond table. Only forward declarations here:
// the core's headers and the model's cannot meet in one file.

#include <vector>

class AtomBondTable;

// The core's codes (vrCIPAtomType, vrCIPBondType) per table atom and per table bond. A bond the
// core does not carry (one to the outside of the table) gets 1, none.
struct CoreCIPCodes {
    std::vector<int> atoms;
    std::vector<int> bonds;
};

// The table as one core molecule through the bridge, its descriptors computed in full; centres
// without a configuration are looked at when any bond draws stereo.
CoreCIPCodes ComputeCoreCIPCodes(const AtomBondTable& table);
