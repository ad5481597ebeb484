#pragma once
// Templates and page definitions: the template manager, page definitions and splitters.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

#include <cstdint>

class CwFile;
class Page;

class ZvTemplateService {
public:
    static constexpr const char* kName = "templates and page definitions";
    virtual ~ZvTemplateService() = default;
    // VoskPreSaveActions: what the custom installation does to a page before it is saved; a
    // status.
    virtual std::int16_t VoskPreSaveActions(Page&, CwFile*) { throw MissingService(kName, "VoskPreSaveActions"); }
};
