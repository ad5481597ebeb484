#pragma once
// Structure diagram generation: 2D layout and clean-up of structures.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvLayoutService {
public:
    static constexpr const char* kName = "structure diagram generation";
    virtual ~ZvLayoutService() = default;
};
