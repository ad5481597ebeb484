#pragma once
// File types, export and clipboard: the file type table, export, clipboard data, drag and drop.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvFileTypeService {
public:
    static constexpr const char* kName = "file types, export and clipboard";
    virtual ~ZvFileTypeService() = default;
};
