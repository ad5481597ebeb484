#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXGraphicObject.h"

// The alternatives of a generic structure (fragments, and a text child with the group's name),
// with the frames around the name and around the group, and its valence.
class ZVXNamedAlternativeGroup : public ZVXGraphicObject {
public:
    static constexpr std::uint16_t kTag = 0x800A;

    enum : std::uint16_t {
        kZVXProp_NamedAlternativeGroup_TextFrame = 0x0B00,
        kZVXProp_NamedAlternativeGroup_GroupFrame = 0x0B01,
        kZVXProp_NamedAlternativeGroup_Valence = 0x0B02,
    };

    explicit ZVXNamedAlternativeGroup(std::int32_t id);
    ZVXNamedAlternativeGroup(const ZVXNamedAlternativeGroup& other);
    ~ZVXNamedAlternativeGroup() override;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override { return kTag; }
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // A frame is written only when it has been read or set (its flag).
    void SetTextFrame(const ZVXRectangle& frame);
    void SetGroupFrame(const ZVXRectangle& frame);

    ZVXFlagged<ZVXRectangle> TextFrame;
    ZVXFlagged<ZVXRectangle> GroupFrame;
    std::int16_t Valence = 0;
};
