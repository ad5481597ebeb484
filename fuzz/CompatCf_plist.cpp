// Reads arbitrary bytes as an XML property list; what reads writes, and what it writes reads
// back equal and writes the same text again.
#include "FuzzCheck.h"
#include "compatCFPropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace compat;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CFRef<CFTypeRef> value(CFPropertyListCreateWithData(text, kCFPropertyListMutableContainers));
    if (!value)
        return 0;
    const auto xml = CFPropertyListCreateXMLData(value.get());
    if (!xml)
        return 0;  // texts XML cannot carry (a control character given as a reference)
    std::string error;
    CFRef<CFTypeRef> back(CFPropertyListCreateWithData(*xml, kCFPropertyListImmutable, &error));
    fuzzkit::Check(back && CFEqual(back.get(), value.get()) == (xml->find("<real>nan</real>") == std::string::npos));
    fuzzkit::Check(CFPropertyListCreateXMLData(back.get()) == xml);
    return 0;
}
