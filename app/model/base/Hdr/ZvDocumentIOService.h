#pragma once
// Document file input and output: reading exchange trees into pages, writing selections, opening files by
// content, pasting named types, document settings, the clipboard commands.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvDocumentIOService {
public:
    static constexpr const char* kName = "document file input and output";
    virtual ~ZvDocumentIOService() = default;
};
