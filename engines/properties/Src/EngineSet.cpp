/*
 * Counts the members of an engine set from its bits.
 */
#include "EngineSet.h"

namespace PropertyEngine {

int EngineSet::Count() const { return static_cast<int>(bits_.count()); }

}  // namespace PropertyEngine
