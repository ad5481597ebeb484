#pragma once
// Routines the SMILES reader calls that are written elsewhere in the engine.
#include <string>

namespace flp {
void macsmi_(std::string& line);
void rfindr_(int& ok);
void arodef_();
}  // namespace flp
