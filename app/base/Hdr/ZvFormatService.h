#pragma once
// File-format detection and the text formats, where the app needs more than the filters of LibCommon.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvFormatService {
public:
    static constexpr const char* kName = "file-format detection and text formats";
    virtual ~ZvFormatService() = default;
};
