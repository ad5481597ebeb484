// The free sectors of pieces that keep their drawing: empty until the ring stage lands.

#include "sdg.h"

void SDG::DefaultFrozenCFS(const vrSet&, const vrSet&, int) {}
