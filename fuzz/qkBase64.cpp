// Decodes arbitrary text and checks that encoding and decoding round-trip.
#include "qkBase64.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const long length = static_cast<long>(size);

    char* decoded = nullptr;
    const long n = qkBase64Decode(text, length, decoded);
    // A count of zero or less may leave the pointer null, which delete[] accepts.
    if (n > 0 && !decoded)
        __builtin_trap();
    delete[] decoded;

    // The first byte doubles as the line length: input starting with 'A' asks for 65, empty input
    // for 0.
    const unsigned int lineLength = size ? data[0] : 0;
    char* encoded = nullptr;
    const long m = qkBase64Encode_Ext(text, length, encoded, lineLength);
    if (encoded[m] != '\0' || std::strlen(encoded) != static_cast<size_t>(m))
        __builtin_trap();
    char* back = nullptr;
    const long k = qkBase64Decode(encoded, m, back);
    // For empty input k must be 0, and testing k > 0 first keeps memcmp off a null back.
    if (k != length || (k > 0 && std::memcmp(back, data, size) != 0))
        __builtin_trap();
    delete[] encoded;
    delete[] back;
    return 0;
}
