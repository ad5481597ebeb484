#pragma once

#include "ZVXObject.h"

// An object whose tag no creator is registered for: its attributes stay raw and its children
// are kept, and it is written back with the tag it was read with.
class ZVXUnknownObject : public ZVXObject {
public:
    // A tag without the object bit is kept as kZVXObj_Unknown.
    ZVXUnknownObject(std::uint16_t tag, std::int32_t id);
    ZVXUnknownObject(const ZVXUnknownObject& other) = default;

    std::string XMLObjectName() const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override { return m_tag; }

private:
    std::uint16_t m_tag;
};
