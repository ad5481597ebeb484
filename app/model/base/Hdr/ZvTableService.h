#pragma once
// Tables, spectra and plots: the table object, the spectrum objects and their readers.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvTableService {
public:
    static constexpr const char* kName = "tables, spectra and plots";
    virtual ~ZvTableService() = default;
};
