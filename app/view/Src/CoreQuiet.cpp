// Apart from the drawing model's headers: the core's and the model's names clash.
#include "vrGlobals.h"

bool ChemistryCoreIsQuiet() { return vrGlob().m_nonInteractive != 0; }
