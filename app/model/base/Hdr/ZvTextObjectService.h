#pragma once
// Text objects and atom labels: captions, label parsing, nicknames, label expansion and contraction.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvTextObjectService {
public:
    static constexpr const char* kName = "text objects and atom labels";
    virtual ~ZvTextObjectService() = default;
};
