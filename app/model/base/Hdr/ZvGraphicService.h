#pragma once
// Graphic and annotation objects: shapes, orbitals, symbols, brackets, object tags, groups and colours.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvGraphicService {
public:
    static constexpr const char* kName = "graphic and annotation objects";
    virtual ~ZvGraphicService() = default;
};
