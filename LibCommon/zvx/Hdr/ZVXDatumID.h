#pragma once

#include <cstdint>

// Tags of the exchange format. Object tags have bit 0x8000 set, attribute tags have it clear;
// tag 0 ends an object's content in binary form and is never a valid tag. The attribute names
// are added by the object classes that read and write them.
enum ZVXDatumID : std::uint16_t {
    kZVXObj_Document = 0x8000,
    kZVXObj_Page = 0x8001,
    kZVXObj_Group = 0x8002,
    kZVXObj_Fragment = 0x8003,
    kZVXObj_Node = 0x8004,
    kZVXObj_Unknown = 0x8FFF,
};

inline constexpr std::uint16_t kZVXObjectTagBit = 0x8000;

inline constexpr bool ZVXIsObjectTag(std::uint16_t tag) { return (tag & kZVXObjectTagBit) != 0; }
