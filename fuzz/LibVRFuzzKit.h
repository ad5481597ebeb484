// What the chemistry-core fuzz targets share: property checks, a core whose diagnostic output
// goes nowhere (it would otherwise flood the fuzzer's log), and the core's perceptions.
#pragma once

#include <streambuf>

#include "FuzzCheck.h"
#include "vrFormula.h"
#include "vrGraphicalStereo.h"
#include "vrOutput.h"
#include "vrPerceivedAromaticity.h"
#include "vrRingInfo.h"
#include "vrStereo.h"
#include "vrSymmetry.h"

namespace fuzzkit {

inline void SilenceCoreOutput()
{
    struct NullBuffer : std::streambuf
    {
        int overflow(int c) override { return c; }
    };
    static NullBuffer quiet;
    vrOut.Init(&quiet);
}

// Rings, aromaticity, drawn and final stereo, symmetry and formulas, as the program installs them.
inline void InstallPerceptions()
{
    vrInstallRingPerception();
    vrInstallAromaticityPerception();
    vrInstallDrawnStereoPerception();
    vrInstallSymmetryPerception();
    vrInstallStereoPerception();
    vrInstallFormulaBuilder();
}

} // namespace fuzzkit
