#pragma once
// Query and generic-structure objects: geometry objects, constraints, alternative groups, R-logic.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvQueryService {
public:
    static constexpr const char* kName = "query and generic-structure objects";
    virtual ~ZvQueryService() = default;
};
