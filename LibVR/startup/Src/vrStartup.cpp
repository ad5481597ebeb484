#include "vrStartup.h"

#include "ZvxTreeLayout.h"
#include "vrAAMapper.h"
#include "vrFormula.h"
#include "vrGraphicalStereo.h"
#include "vrMolToSmiles.h"
#include "vrPerceivedAromaticity.h"
#include "vrPerceivedCanonicalOrder.h"
#include "vrPerceivedStereo.h"
#include "vrPerceivedTautomerAnalysis.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"

void vrInstallCoreServices()
{
    vrInstallRingPerception();
    vrInstallAromaticityPerception();
    vrInstallDrawnStereoPerception();
    vrInstallStereoPerception();
    vrInstallSymmetryPerception();
    vrInstallCanonicalOrdering();
    vrInstallTautomerAnalysis();
    // The formula lives in the molecule model's own cache, not in a vrServices slot.
    vrInstallFormulaBuilder();
    vrInstallSmilesWriter();
    vrInstallAtomMapper();
    // The MDL writers lay out structures drawn without coordinates.
    vrInstallTreeLayout();
}
