#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXGraphic.h"
#include "ZVXObject.h"

inline constexpr ZVXDatumID kZVXObj_BracketedGroup = ZVXDatumID(0x8017);
inline constexpr ZVXDatumID kZVXObj_BracketAttachment = ZVXDatumID(0x8018);
inline constexpr ZVXDatumID kZVXObj_CrossingBond = ZVXDatumID(0x8019);

inline constexpr ZVXDatumID kZVXProp_BracketedObjectIDs = ZVXDatumID(0x0A27);
inline constexpr ZVXDatumID kZVXProp_RepeatCount = ZVXDatumID(0x0A28);
inline constexpr ZVXDatumID kZVXProp_ComponentOrder = ZVXDatumID(0x0A29);
inline constexpr ZVXDatumID kZVXProp_SRULabel = ZVXDatumID(0x0A2A);
inline constexpr ZVXDatumID kZVXProp_GraphicID = ZVXDatumID(0x0A2B);
inline constexpr ZVXDatumID kZVXProp_BondID = ZVXDatumID(0x0A2C);
inline constexpr ZVXDatumID kZVXProp_InnerAtomID = ZVXDatumID(0x0A2D);

// The meaning of a pair of brackets around part of a structure: the objects it encloses, its
// usage, the repeat pattern and flip of a polymer unit, a repeat count and a label. Its
// children are one bracket attachment per bracket graphic. Usage, repeat pattern and flip take
// the enumerations of bracket graphics.
class ZVXBracketedGroup : public ZVXObject {
public:
    explicit ZVXBracketedGroup(std::int32_t id);
    ZVXBracketedGroup(const ZVXBracketedGroup& other) = default;

    // A binary list of ids is appended to the list, so repeated attributes add up; a
    // RepeatCount of a length other than 8 throws invalid_zvx_error.
    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // The enclosed objects (usually nodes), in order.
    std::vector<std::int32_t> BracketedObjectIDs;
    ZVXBracketUsage BracketUsage = kZVXBracketUsage_Unspecified;
    ZVXPolymerRepeatPattern PolymerRepeatPattern = kZVXPolymerRepeatPattern_HeadToTail;
    ZVXPolymerFlipType PolymerFlipType = kZVXPolymerFlipType_Unspecified;
    // Written only for a multiple group.
    double RepeatCount = 2.0;
    // Order number of a mixture component; 0 for none.
    std::int32_t ComponentOrder = 0;
    // Label of a structural repeating unit, in the legacy encoding.
    std::string SRULabel;
};

// One bracket of a bracketed group: the id of its graphic. Its children are the bonds that
// cross that bracket.
class ZVXBracketAttachment : public ZVXObject {
public:
    explicit ZVXBracketAttachment(std::int32_t id);
    ZVXBracketAttachment(const ZVXBracketAttachment& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // Written always, also when 0.
    std::int32_t GraphicID = 0;
};

// A bond that crosses a bracket, and its node inside the brackets.
class ZVXCrossingBond : public ZVXObject {
public:
    explicit ZVXCrossingBond(std::int32_t id);
    ZVXCrossingBond(const ZVXCrossingBond& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // Both written always, also when 0.
    std::int32_t BondID = 0;
    std::int32_t InnerAtomID = 0;
};
