#pragma once
// Native front end: toolbars, menus, palettes, the document view and the dialog controllers.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvFrontEndService {
public:
    static constexpr const char* kName = "native front end";
    virtual ~ZvFrontEndService() = default;
};
