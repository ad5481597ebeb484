#pragma once
// Context menus of clicked objects.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvContextMenuService {
public:
    static constexpr const char* kName = "context menus";
    virtual ~ZvContextMenuService() = default;
};
