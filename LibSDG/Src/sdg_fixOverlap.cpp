// Overlap repair: empty until the overlap stage lands.

#include "sdg.h"

void SDG::Fix_Overlap(int, int, const vrSet&, const vrSet&, bool) {}
