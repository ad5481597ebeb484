#pragma once
// XML-configured GUI model: toolbars, menus, commands and themes of the GUI description.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvGuiModelService {
public:
    static constexpr const char* kName = "XML-configured GUI model";
    virtual ~ZvGuiModelService() = default;
};
