// Reads arbitrary bytes as a PDF that may carry a drawing's ZVXML in its metadata, and checks
// that what the extender adds to a PDF the reader finds again, byte for byte.
#include "FuzzCheck.h"
#include "PDFExtender.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view pdf(reinterpret_cast<const char*>(data), size);
    (void)StringAppearsToBeZVXML(pdf);
    // The extender itself: the document reader in front of it is the PDF library's.
    if (const auto xml = PDFExtender(pdf).FindMetadataText())
        (void)StringAppearsToBeZVXML(*xml);

    // A file with metadata of its own may be found before ours: only plain ones round-trip.
    if (pdf.find("/Metadata") != std::string_view::npos || pdf.find("/MetaData") != std::string_view::npos)
        return 0;
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<!DOCTYPE ZVXML>\n<ZVXML/>\n";
    const std::string extended = ExtendPDFWithXMLData(pdf, xml, kPDFVendorID);
    if (extended == pdf)
        return 0;
    // The new catalog names the stream; when the trailer's root is another object, the scan of
    // the table finds it, ours being the only one.
    auto found = PDFExtender(extended).ExtractCatalogMetadataStream();
    if (found != xml)
        found = PDFExtender(extended).ExtractMetadataStream();
    fuzzkit::Check(found.has_value() && *found == xml);
    return 0;
}
