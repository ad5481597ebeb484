#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XMLPutEnum.h"
#include "ZVXGraphicObject.h"
#include "ZVXObject.h"

inline constexpr ZVXDatumID kZVXObj_Border = ZVXDatumID(0x801A);

inline constexpr ZVXDatumID kZVXProp_Side = ZVXDatumID(0x0825);

// Which side of a page a border line is on.
enum ZVXSideType : std::int32_t {
    kZVXSideType_Undefined = 0,
    kZVXSideType_Top = 1,
    kZVXSideType_Left = 2,
    kZVXSideType_Bottom = 3,
    kZVXSideType_Right = 4,
};
// Lower-case names; default undefined.
template <>
const XMLPutEnum<ZVXSideType>& ZVXNames<ZVXSideType>();

// One side of a page's border: its line type, width, colour and opacity. Width, colour and
// opacity are written only when their flags say they are set.
class ZVXBorder : public ZVXObject {
public:
    explicit ZVXBorder(std::int32_t id);
    ZVXBorder(const ZVXBorder& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    ZVXLineType LineType = kZVXLineType_Solid;
    // Points times 65536.
    ZVXFlagged<std::int32_t> LineWidth{1};
    // Index into the document's colour table.
    ZVXFlagged<std::int32_t> color;
    // 0 transparent to 65535 opaque.
    ZVXFlagged<std::uint16_t> alpha;
    ZVXSideType Side = kZVXSideType_Undefined;
};
