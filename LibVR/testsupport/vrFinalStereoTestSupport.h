#pragma once
// Every perception the final stereo perception needs (rings, aromaticity, drawn stereo,
// symmetry) and the stereo perception itself, or a stand-in factory for it, installed for the
// life of the object; the previous factories are put back afterwards.

#include "vrPerceivedStereo.h"
#include "vrSymmetry.h"
#include "vrSymmetryTestSupport.h"

#include <memory>
#include <utility>

class StereoPerceptionsInstalled {
public:
    using StereoFactory = vrService<std::unique_ptr<vrStereo>(const vrMolecule&)>::Factory;

    explicit StereoPerceptionsInstalled(StereoFactory stereo = nullptr)
        : m_symmetry(vrServices::Symmetry().Install(nullptr))
        , m_stereo(vrServices::Stereo().Install(nullptr))
    {
        vrInstallSymmetryPerception();
        if (stereo)
            vrServices::Stereo().Install(std::move(stereo));
        else
            vrInstallStereoPerception();
    }
    ~StereoPerceptionsInstalled()
    {
        vrServices::Symmetry().Install(std::move(m_symmetry));
        vrServices::Stereo().Install(std::move(m_stereo));
    }
    StereoPerceptionsInstalled(const StereoPerceptionsInstalled&) = delete;
    StereoPerceptionsInstalled& operator=(const StereoPerceptionsInstalled&) = delete;

private:
    PerceptionsInstalled m_perceptions;
    vrService<std::unique_ptr<vrSymmetry>(const vrMolecule&, unsigned, unsigned short)>::Factory m_symmetry;
    StereoFactory m_stereo;
};
