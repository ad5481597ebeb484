#pragma once

#include <cstdint>
#include <memory>

#include "XMLParser.h"

class ZVXColorTable;
class ZVXDocument;
class ZVXFontTable;

// Reads ZVXML text into an exchange tree of the standard object classes. Besides the objects it
// understands the elements that are not objects: "s" (a run of a text's characters),
// "colortable" and "color", "fonttable" and "font", and "represent" (a property that a drawn
// object shows). Other elements are swallowed with everything inside them. Feed it as any
// expatpp; a failed parse leaves expat's error code and line. One parser reads one document.
class ZVXMLParser : public XMLParser {
public:
    ZVXMLParser();
    ~ZVXMLParser() override;

    void startElement(const XML_Char* name, const XML_Char** attributes) override;
    // The attribute names of the format. A name "attrib" and four lower-case hexadecimal
    // digits, as unnamed tags are written, gives back that tag when it is an attribute tag
    // without a name; other names without a tag give 0 (the attribute is dropped).
    std::uint16_t getAttributeID(const XML_Char* name) const override;
    // True skips an object element with its content; never in this class.
    virtual bool IgnoreObject(std::uint16_t tag, const ZVXObject* object) const;

    // The root when it is a document, else null; the parser keeps it.
    ZVXDocument* GetDocument() const;
    // Hands the root over when it is a document; the caller owns it. Otherwise null, and the
    // parser keeps the root and deletes it with itself.
    std::unique_ptr<ZVXDocument> ReleaseDocument();
};

// "colortable": the innermost open object must be a document, whose colour table is cut to its
// first two entries; each "color" child appends one colour. Throws std::runtime_error
// "colortable not contained in a document" elsewhere.
class ZVXMLColorTableHandler : public XMLElementHandler {
public:
    explicit ZVXMLColorTableHandler(XMLParser& parser);

    void startElement(const XML_Char* name, const XML_Char** attributes) override;

private:
    ZVXDocument* m_document;
};

// "color" inside "colortable": appends its colour (attributes r, g, b) to the table.
class ZVXMLColorHandler : public XMLElementHandler {
public:
    ZVXMLColorHandler(XMLParser& parser, ZVXColorTable& table, const XML_Char** attributes);
};

// "fonttable": the innermost open object must be a document; each "font" child appends one
// entry to its font table (entries already there stay). Throws std::runtime_error "fonttable
// not contained in a document" elsewhere.
class ZVXMLFontTableHandler : public XMLElementHandler {
public:
    explicit ZVXMLFontTableHandler(XMLParser& parser);

    void startElement(const XML_Char* name, const XML_Char** attributes) override;

private:
    ZVXDocument* m_document;
};

// "font" inside "fonttable": appends its entry (id, charset, name) to the table.
class ZVXMLFontHandler : public XMLElementHandler {
public:
    ZVXMLFontHandler(XMLParser& parser, ZVXFontTable& table, const XML_Char** attributes);
};

// "represent": the property (attribute "attribute", a name) of an object (attribute "object", an
// id) that the innermost open object shows. Without both, or inside an object that is not
// drawn, it has no effect.
class ZVXMLPropRepHandler : public XMLElementHandler {
public:
    ZVXMLPropRepHandler(XMLParser& parser, const XML_Char** attributes);
};
