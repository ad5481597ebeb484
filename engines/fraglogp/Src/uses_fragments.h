#pragma once
#include "FlpMacros.h"
#include "FlpCanon.h"
#include "FlpRings.h"
#include "FlpCorrections1.h"
#include "FlpDatabase.h"
#include "FlpFiles.h"
#include "FlpEngine.h"
#include "FlpScreen.h"
#include "FlpRefract.h"
#include "FlpExplain.h"
#include "FlpDriver.h"
#include "FlpFragments.h"
#include "FlpCorrections2.h"
// Routines of other parts of the engine that the fragment identification, the fragment values
// and the driver call.

#include "FlpMolecule.h"

#include <string>
#include <string_view>

namespace flp {


// Canonical numbering and unique SMILES.

// Missing-fragment estimation.
void fc_calc__(int ifrag, float& value, int report);
void fc_dump__();

// Structural corrections, in the order the driver calls them.

}  // namespace flp
