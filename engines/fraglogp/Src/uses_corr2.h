#pragma once
#include "FlpCorrections1.h"
// Routines of other areas of the engine that the corrections of this area call.
#include <string>

namespace flp {
}  // namespace flp
