#pragma once
// Document file input and output: reading exchange trees into pages, writing selections, opening files by
// content, pasting named types, document settings, the clipboard commands.

#include "ZvServices.h"

#include <cstdint>

class ZVObject;
class ZVXGraphicObject;
class ZvSelection;

class ZvDocumentIOService {
public:
    static constexpr const char* kName = "document file input and output";
    virtual ~ZvDocumentIOService() = default;

    // WriteZVObjectToZVX: adds what every object writes (tags, settings, colour ...) to its node.
    virtual void WriteZVObjectToZVX(const ZVObject&, ZVXGraphicObject&, const ZvSelection&, std::int32_t&)
    {
        throw MissingService(kName, "WriteZVObjectToZVX");
    }
};
