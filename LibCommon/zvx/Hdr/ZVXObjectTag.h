#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "XMLPutEnum.h"
#include "ZVXGraphicObject.h"
#include "ZVXValueTypes.h"

inline constexpr ZVXDatumID kZVXObj_ObjectTag = ZVXDatumID(0x8011);

// ---- attribute tags ----

inline constexpr ZVXDatumID kZVXProp_ObjectTagType = ZVXDatumID(0x0D00);
inline constexpr ZVXDatumID kZVXProp_ObjectTagTracking = ZVXDatumID(0x0D03);
inline constexpr ZVXDatumID kZVXProp_ObjectTagPersistent = ZVXDatumID(0x0D04);
inline constexpr ZVXDatumID kZVXProp_ObjectTagValue = ZVXDatumID(0x0D05);
// How a tag, or a chemical-property display, is placed next to the object it belongs to.
inline constexpr ZVXDatumID kZVXProp_PositioningType = ZVXDatumID(0x0D06);
// Degrees times 65536.
inline constexpr ZVXDatumID kZVXProp_PositioningAngle = ZVXDatumID(0x0D07);
inline constexpr ZVXDatumID kZVXProp_PositioningOffset = ZVXDatumID(0x0D08);

// ---- enumerations ----

// The kind of value a tag holds. Other numbers may arrive in binary input; they hold no value.
enum ZVXObjectTagType : std::int32_t {
    kZVXObjectTagType_Unknown = 0,
    kZVXObjectTagType_Double = 1,
    kZVXObjectTagType_Long = 2,
    kZVXObjectTagType_String = 3,
};
// Default Unknown.
template <>
const XMLPutEnum<ZVXObjectTagType>& ZVXNames<ZVXObjectTagType>();

enum ZVXPositioningType : std::int32_t {
    kZVXPositioningType_Auto = 0,
    kZVXPositioningType_Angle = 1,
    kZVXPositioningType_Offset = 2,
    kZVXPositioningType_Absolute = 3,
};
// Default auto; object tags and chemical-property displays share it.
template <>
const XMLPutEnum<ZVXPositioningType>& ZVXNames<ZVXPositioningType>();

// A positioning angle from ZVXML: degrees, a negative angle brought into 0 to 360, then times
// 65536 rounded (saturated).
std::int32_t ZVXPositioningAngleFromText(std::string_view text);

// The value of a tag, by the kind its type names (the alternatives stand in the order of the
// type numbers): none, a double, a 32-bit integer, or a text that may be missing.
using ZVXObjectTagValue = std::variant<std::monostate, double, std::int32_t, std::optional<std::string>>;

// A named, typed value attached to the object whose child it is, drawn as text near it when
// shown. The editor uses the name as the key of what the tag means.
class ZVXObjectTag : public ZVXGraphicObject {
public:
    explicit ZVXObjectTag(std::int32_t id);
    ZVXObjectTag(const ZVXObjectTag& other) = default;
    ~ZVXObjectTag() override = default;

    // The type is written first, so that readers meet it before the value.
    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    ZVXObjectTagType TagType() const { return m_tagType; }
    // A type of another kind drops the value held (it is never reinterpreted) and starts from
    // that kind's empty value: 0, or no text. A value kept raw goes as well once the type has a
    // kind, since the tag then writes a value of its own.
    void SetTagType(ZVXObjectTagType type);
    const ZVXObjectTagValue& Value() const { return m_value; }
    // Each sets the value and the type of its kind.
    void SetDoubleValue(double value);
    void SetLongValue(std::int32_t value);
    void SetStringValue(std::string value);

    // Bytes of the program's text encoding.
    std::string Name = "unknown";
    bool Tracking = false;
    bool Persistent = true;
    ZVXPositioningType PositioningType = kZVXPositioningType_Auto;
    // Degrees times 65536.
    std::int32_t PositioningAngle = 0;
    ZVXPoint2D PositioningOffset;

protected:
    // For the classes that are tags under a tag of their own.
    ZVXObjectTag(std::uint16_t tag, std::int32_t id);

private:
    ZVXObjectTagType m_tagType = kZVXObjectTagType_Unknown;
    ZVXObjectTagValue m_value;
};
