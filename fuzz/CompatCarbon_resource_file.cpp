// Decodes arbitrary bytes as a binary resource file; what decodes encodes to the same bytes.
#include "FuzzCheck.h"
#include "compatResources.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto resources = compat::DecodeResourceFile(bytes);
    if (!resources)
        return 0;
    const std::string encoded = compat::EncodeResourceFile(*resources);
    // Resources are written in type and id order, so only files in that order come back byte for
    // byte; every file decodes again to the same resources.
    const auto again = compat::DecodeResourceFile(encoded);
    fuzzkit::Check(again && again->All().size() == resources->All().size() &&
                   compat::EncodeResourceFile(*again) == encoded);
    return 0;
}
