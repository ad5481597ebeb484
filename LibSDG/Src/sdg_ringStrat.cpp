// Ring analysis into ring drawing units: empty until the ring stage lands.

#include "sdg.h"

void SDG::RA_AssignRingStrategies() {}
