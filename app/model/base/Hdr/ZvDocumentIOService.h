#pragma once
// Document file input and output: reading exchange trees into pages, writing selections, opening files by
// content, pasting named types, document settings, the clipboard commands.

#include "ZvServices.h"

#include "qkPointTemplate.h"

#include <cstdint>
#include <map>

class Page;
class ZVObject;
class ZVXDocument;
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
    // ReadZVX: builds page objects from an exchange document, after the page's objects in
    // z-order (read type 1 reads a pasted structure; the atom map, when given, receives the
    // atoms made by exchange id).
    virtual void ReadZVX(Page&, const ZVXDocument&, int /*readType*/, int /*pastePreference*/,
                         std::map<std::int32_t, ZVObject*>* /*atomMap*/, const qk::PointTemplate3D<double>& /*offset*/)
    {
        throw MissingService(kName, "ReadZVX");
    }
};
