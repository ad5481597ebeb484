#pragma once

#include <cstdint>
#include <string>

#include "ZVXObject.h"

// The definition of an object kind carried in a document. It has no settings of its own: its
// attributes stay raw and its children stay as read, so it is written back as it came.
class ZVXObjectDefinition : public ZVXObject {
public:
    static constexpr std::uint16_t kTag = 0x800F;

    explicit ZVXObjectDefinition(std::int32_t id);
    ZVXObjectDefinition(const ZVXObjectDefinition& other) = default;

    std::string XMLObjectName() const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override { return kTag; }
};
