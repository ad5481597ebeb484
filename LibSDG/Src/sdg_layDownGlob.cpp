// Storing and laying down globs: empty until the ring stage lands, so a kept piece is not stored.

#include "sdg.h"

void GlobOrganizer::Store(const vrSet&, const vrSet&, bool) {}

void GlobOrganizer::Dump() const {}
