// Fragment repositioning: empty until the repositioning stage lands.

#include "sdg.h"

void SDG::Reposition(const vrSet*) { }
