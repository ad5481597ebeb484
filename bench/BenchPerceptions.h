#pragma once
// The core's perceptions installed as the program's start-up installs them, so that a benchmark
// measures molecules the way the program perceives them.

#include "vrGraphicalStereo.h"
#include "vrPerceivedAromaticity.h"
#include "vrPerceivedStereo.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"

namespace benchsupport {

inline void InstallCorePerceptions()
{
    vrEnsureElementTable();
    vrInstallRingPerception();
    vrInstallAromaticityPerception();
    vrInstallDrawnStereoPerception();
    vrInstallSymmetryPerception();
    vrInstallStereoPerception();
}

}  // namespace benchsupport
