#pragma once
#include "FlpMacros.h"
#include "FlpCanon.h"
#include "FlpRings.h"
#include "FlpDatabase.h"
#include "FlpFiles.h"
#include "FlpEngine.h"
#include "FlpScreen.h"
#include "FlpRefract.h"
#include "FlpCorrections2.h"
#include "FlpExplain.h"
#include "FlpDriver.h"
#include "FlpFragments.h"
#include "FlpMolecule.h"
// Routines of other parts of the engine that refractivity, the screen and the host call.

#include <string>
#include <string_view>

namespace flp {
}  // namespace flp
