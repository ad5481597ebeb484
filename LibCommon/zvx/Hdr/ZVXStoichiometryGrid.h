#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXGraphicObject.h"

inline constexpr ZVXDatumID kZVXObj_StoichiometryGrid = ZVXDatumID(0x8022);
inline constexpr ZVXDatumID kZVXObj_SGComponent = ZVXDatumID(0x8023);
inline constexpr ZVXDatumID kZVXObj_SGDatum = ZVXDatumID(0x8024);

inline constexpr ZVXDatumID kZVXProp_SGComponent_Width = ZVXDatumID(0x0812);
inline constexpr ZVXDatumID kZVXProp_SGDataType = ZVXDatumID(0x1200);
inline constexpr ZVXDatumID kZVXProp_SGPropertyType = ZVXDatumID(0x1201);
inline constexpr ZVXDatumID kZVXProp_SGDataValue = ZVXDatumID(0x1202);
inline constexpr ZVXDatumID kZVXProp_ComponentIsReactant = ZVXDatumID(0x1203);
inline constexpr ZVXDatumID kZVXProp_ComponentIsHeader = ZVXDatumID(0x1204);
inline constexpr ZVXDatumID kZVXProp_SGDatum_IsHidden = ZVXDatumID(0x1205);
inline constexpr ZVXDatumID kZVXProp_SGDatum_IsReadOnly = ZVXDatumID(0x1206);
inline constexpr ZVXDatumID kZVXProp_SGDatum_IsEdited = ZVXDatumID(0x1207);
inline constexpr ZVXDatumID kZVXProp_ComponentReferenceID = ZVXDatumID(0x1208);

// Which quantity of a component a cell holds: a code of the editor's grid, stored as it is.
using ZVXSGPropertyType = std::int32_t;

// The kind of a cell's value. Only Text keeps the value as text; every other kind as a real
// (yes or no as 1.0 or 0.0).
enum ZVXSGDataType : std::int32_t {
    kZVXSGDataType_None = 0,
    kZVXSGDataType_Boolean = 1,
    kZVXSGDataType_Integer = 2,
    kZVXSGDataType_Real = 3,
    kZVXSGDataType_Text = 4,
    kZVXSGDataType_SystemText = 5,
    kZVXSGDataType_Color = 6,
    kZVXSGDataType_ThreeState = 7,
};

// A stoichiometry grid: one component child per reactant or product. It has no attributes
// beyond the graphic base.
class ZVXStoichiometryGrid : public ZVXGraphicObject {
public:
    explicit ZVXStoichiometryGrid(std::int32_t id);
    ZVXStoichiometryGrid(const ZVXStoichiometryGrid& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
};

// One reactant or product of a grid; its children are its cells. Its own attributes are
// written before the graphic base's.
class ZVXSGComponent : public ZVXGraphicObject {
public:
    explicit ZVXSGComponent(std::int32_t id);
    ZVXSGComponent(const ZVXSGComponent& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // Column width, points times 65536.
    std::int32_t Width = 0;
    bool IsReactant = false;
    bool IsHeader = false;
    // The editor's reference number of the component; -1 for none.
    std::int16_t ReferenceID = -1;
};

// One cell of a component. Its own attributes are written before the graphic base's, the data
// type first, so that the value that follows reads back as text or as a real as it was written.
class ZVXSGDatum : public ZVXGraphicObject {
public:
    explicit ZVXSGDatum(std::int32_t id);
    ZVXSGDatum(const ZVXSGDatum& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    ZVXSGPropertyType PropertyType = 0;
    ZVXSGDataType DataType = kZVXSGDataType_None;
    // The value of a Text datum.
    std::string TextValue;
    // The value of every other datum.
    double RealValue = 0.0;
    bool IsEdited = false;
    bool IsReadOnly = false;
    bool IsHidden = false;
};
