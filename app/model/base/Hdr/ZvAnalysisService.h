#pragma once
// Chemical analysis front ends: property texts, CIP display, mass fragmentation, the naming, NMR and
// clean-up commands.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvAnalysisService {
public:
    static constexpr const char* kName = "chemical analysis front ends";
    virtual ~ZvAnalysisService() = default;
};
