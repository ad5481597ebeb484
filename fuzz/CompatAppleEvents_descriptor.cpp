// Reads arbitrary bytes as a flattened descriptor, as an event from another program arrives.
// What reads writes back the same bytes; coercing it to the common types and resolving it as a
// specifier (with no accessors installed) fail cleanly or succeed, never crash.
#include "FuzzCheck.h"
#include "compatAEStream.h"
#include "compatAppleEvents.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AEDesc desc;
    if (compat::UnflattenDesc(data, size, &desc) != noErr) {
        fuzzkit::Check(desc.descriptorType == typeNull);
        return 0;
    }
    const std::string flat = compat::FlattenDesc(desc);
    fuzzkit::Check(flat.size() == size && flat.compare(0, size, reinterpret_cast<const char*>(data), size) == 0);
    for (DescType type : {typeChar, typeUTF16ExternalRepresentation, typeSInt32, typeIEEE64BitFloatingPoint, typeAEList,
                          typeAERecord, typeType}) {
        AEDesc out;
        if (AECoerceDesc(&desc, type, &out) != noErr)
            fuzzkit::Check(out.descriptorType == typeNull);
    }
    AEDesc token;
    AEResolve(&desc, 0, &token);
    AEDesc missed;
    AEGetAttributeDesc(&desc, keyMissedKeywordAttr, typeWildCard, &missed);
    return 0;
}
