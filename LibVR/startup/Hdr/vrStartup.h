#pragma once
// The chemistry core's start-up. The core reaches its later parts through service slots that
// are filled at run time (a static registration object would be dropped by the linker), so every
// program, tool, test and fuzz target calls this once before it uses a molecule. A part that
// provides a new service adds its installer here.

// Installs ring, aromaticity, drawn and final stereo, symmetry and canonical-order perception,
// the formula builder and the SMILES writer, and makes the exchange text writers end lines
// with LF. Calling it again installs the same providers again.
void vrInstallCoreServices();
