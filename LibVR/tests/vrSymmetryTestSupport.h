#pragma once
// Services the symmetry tests need installed: ring perception and aromaticity (the cyclically
// alternating bonds), each put back as it was afterwards.

#include "vrPerceivedAromaticity.h"
#include "vrRingTestSupport.h"
#include "vrServices.h"

class AromaticityPerceptionInstalled
{
public:
    AromaticityPerceptionInstalled() : m_previous(vrServices::Aromaticity().Install(nullptr))
    {
        vrInstallAromaticityPerception();
    }
    ~AromaticityPerceptionInstalled() { vrServices::Aromaticity().Install(std::move(m_previous)); }

private:
    RingPerceptionInstalled m_rings;
    vrService<std::unique_ptr<vrAromaticityInfo>(const vrAdj&)>::Factory m_previous;
};
