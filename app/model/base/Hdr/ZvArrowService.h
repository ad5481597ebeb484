#pragma once
// Arrows and curves: the arrow object with its heads and kinds, the curve object.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvArrowService {
public:
    static constexpr const char* kName = "arrows and curves";
    virtual ~ZvArrowService() = default;
};
