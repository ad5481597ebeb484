#pragma once
// MDL molfile, RXN and SD formats, where the app needs more than the filters of LibCommon.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvMDLService {
public:
    static constexpr const char* kName = "MDL molfile, RXN and SD formats";
    virtual ~ZvMDLService() = default;
};
