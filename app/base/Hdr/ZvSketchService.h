#pragma once
// MDL sketch format: the sketch record model, reader and writer.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvSketchService {
public:
    static constexpr const char* kName = "MDL sketch format";
    virtual ~ZvSketchService() = default;
};
