/*
 * Stores 16-bit and 32-bit integers most significant byte first, whatever the host's byte order.
 */
#include "ByteOrder.h"

void INT16_Externalize(void* destination, std::int16_t value)
{
    auto* bytes = static_cast<unsigned char*>(destination);
    // Shifting the unsigned form gives defined bytes for negative values: -2 becomes 0xFFFE,
    // stored as FF, FE.
    const auto v = static_cast<std::uint16_t>(value);
    bytes[0] = static_cast<unsigned char>(v >> 8);
    bytes[1] = static_cast<unsigned char>(v);
}

void INT32_Externalize(void* destination, std::int32_t value)
{
    auto* bytes = static_cast<unsigned char*>(destination);
    const auto v = static_cast<std::uint32_t>(value);
    bytes[0] = static_cast<unsigned char>(v >> 24);
    bytes[1] = static_cast<unsigned char>(v >> 16);
    bytes[2] = static_cast<unsigned char>(v >> 8);
    bytes[3] = static_cast<unsigned char>(v);
}
