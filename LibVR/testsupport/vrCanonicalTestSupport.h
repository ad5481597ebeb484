#pragma once
// Services canonical codes need installed: ring, aromaticity, drawn-stereo, symmetry and stereo
// perception, each put back as it was afterwards.

#include "vrPerceivedStereo.h"
#include "vrSymmetry.h"
#include "vrSymmetryTestSupport.h"

class CodePerceptionsInstalled {
public:
    CodePerceptionsInstalled()
        : m_symmetry(vrServices::Symmetry().Install(nullptr))
        , m_stereo(vrServices::Stereo().Install(nullptr))
    {
        vrInstallSymmetryPerception();
        vrInstallStereoPerception();
    }
    ~CodePerceptionsInstalled()
    {
        vrServices::Symmetry().Install(std::move(m_symmetry));
        vrServices::Stereo().Install(std::move(m_stereo));
    }

private:
    PerceptionsInstalled m_perceptions;
    vrService<std::unique_ptr<vrSymmetry>(const vrMolecule&, unsigned, unsigned short)>::Factory m_symmetry;
    vrService<std::unique_ptr<vrStereo>(const vrMolecule&)>::Factory m_stereo;
};
