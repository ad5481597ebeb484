// Ring-system design: empty until the ring stage lands.

#include "sdg.h"

void SDG::RD_DesignRings() {}
