// The orientation record of a fragment and its primary ring block: until the orientation stage
// lands nothing is recorded, turned or moved, and a fragment has no primary ring block.

#include "sdgPMM.h"

SDG::PMM::PMM(SDG* sdg) : m_sdg(sdg) {}

SDG::PMM::~PMM() = default;

void SDG::PMM::RestoreRotation() {}

void SDG::PMM::Recenter() {}

int SDG::FindPrimaryRingBlock()
{
    return -1;
}
