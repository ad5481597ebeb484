#pragma once
// Biological drawing objects: sequences, TLC and gel plates, plasmid maps, biological shapes.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvBioObjectService {
public:
    static constexpr const char* kName = "biological drawing objects";
    virtual ~ZvBioObjectService() = default;
};
