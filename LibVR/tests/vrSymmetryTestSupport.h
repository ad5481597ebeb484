#pragma once
// Services the symmetry tests need installed: ring perception, aromaticity (the cyclically
// alternating bonds) and drawn stereo, each put back as it was afterwards.

#include "vrGraphicalStereo.h"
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

class PerceptionsInstalled
{
public:
    PerceptionsInstalled() : m_previous(vrServices::GraphicalStereo().Install(nullptr))
    {
        vrInstallDrawnStereoPerception();
    }
    ~PerceptionsInstalled() { vrServices::GraphicalStereo().Install(std::move(m_previous)); }

private:
    AromaticityPerceptionInstalled m_aromaticity;
    vrService<std::unique_ptr<vrGraphicalStereo>(const vrMolecule&)>::Factory m_previous;
};
