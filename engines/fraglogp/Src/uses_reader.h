#pragma once
#include "FlpMacros.h"
#include "FlpCanon.h"
#include "FlpRings.h"
// Routines the SMILES reader calls that are written elsewhere in the engine.
#include <string>

namespace flp {
}  // namespace flp
