#pragma once
// Settings and object dialogs: document settings, property reports, object-setting dialogs.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvDialogService {
public:
    static constexpr const char* kName = "settings and object dialogs";
    virtual ~ZvDialogService() = default;
};
