#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "XMLObjectIDTranslator.h"

class XMLDataSink;
class ZVXObject;

// ---- document text ----

// Where the DOCTYPE line of a ZVXML document says its document type definition lies. The
// address is never opened; the content sniffer recognises ZVXML by the same line.
extern const char kZVXMLDocTypeSystemID[];
// The DOCTYPE line up to and including the closing quote of the address, as the sniffer
// looks for it within the first 256 characters.
std::string ZVXMLDocTypeStart();
// The XML declaration and the DOCTYPE line, each followed by the end-of-line string.
void ZVXMLWriteDocumentStart(XMLDataSink& sink);
// The document text: its start, then the root's element with everything below it.
void ZVXMLWriteDocument(XMLDataSink& sink, const ZVXObject& root);

// ---- attribute names ----

// The name of an attribute tag: from the format's table, else "attrib" and the tag as four
// lower-case hexadecimal digits (remembered per tag for the rest of the run).
const std::string& ZVXMLAttributeName(std::uint16_t tag);
// The tag of a name in the format's table, or 0 (generated names are not mapped back).
std::uint16_t ZVXMLAttributeID(std::string_view name);
// Builds the two maps on first use; later calls return at once.
void InitAttributeMapsIfNeeded();
// Number of names in the format's table.
std::size_t ZVXMLAttributeNameCount();

// ---- element names ----

// The element names of the object classes. Made once on first use and shared.
class ZVXMLObjectIDTranslator : public XMLObjectIDTranslator {
public:
    static const ZVXMLObjectIDTranslator& Get();

private:
    ZVXMLObjectIDTranslator();
};

// The element name of an object tag; "unknown" for a tag without one (0x8012, unknown objects).
const char* ZVXMLElementName(std::uint16_t tag);
