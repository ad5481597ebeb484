#pragma once
// A drawing's ZVXML carried inside the PDF the program writes: a compressed XML metadata stream
// that the catalog's "/Metadata" entry refers to, added as a rewrite of the file's last
// cross-reference section, so that other programs still see an ordinary PDF.

#include <optional>
#include <string>
#include <string_view>

// The vendor id of the metadata stream: the maker's reverse domain and the format's name.
extern const char* const kPDFVendorID;

// The PDF with the XML added, or the PDF unchanged when it cannot be extended (too short, no
// cross-reference table or trailer size, no catalog).
std::string ExtendPDFWithXMLData(std::string_view pdf, std::string_view xml, std::string_view vendor);

// The XML that ExtendPDFWithXMLData put into the PDF (inflated), or none.
std::optional<std::string> FindExtendedPDFXMLData(std::string_view pdf);
// The text begins as ZVXML does: the XML declaration, and the ZVXML document type within its
// first 256 characters.
bool StringAppearsToBeZVXML(std::string_view text);

// zlib format at the default level; the input itself when the compressor cannot start.
std::string DataCompressed(std::string_view data);
