#pragma once
// Scripting: the handlers of scripting events and the object model they address.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvScriptingService {
public:
    static constexpr const char* kName = "scripting";
    virtual ~ZvScriptingService() = default;
};
