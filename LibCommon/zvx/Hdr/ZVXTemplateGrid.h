/*
 * Declares the exchange object holding a template document's pane layout. Its public fields are
 * filled one attribute at a time through the store methods, binary or ZVXML, and go out again
 * through the matching write methods, with the tags below naming each value in the binary form.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXObject.h"
#include "ZVXValueTypes.h"

inline constexpr ZVXDatumID kZVXObj_TemplateGrid = ZVXDatumID(0x800B);

inline constexpr ZVXDatumID kZVXProp_TemplateGrid_Extent = ZVXDatumID(0x0202);
inline constexpr ZVXDatumID kZVXProp_TemplateGrid_PaneHeight = ZVXDatumID(0x1000);
inline constexpr ZVXDatumID kZVXProp_TemplateGrid_NumRows = ZVXDatumID(0x1001);
inline constexpr ZVXDatumID kZVXProp_TemplateGrid_NumColumns = ZVXDatumID(0x1002);

// The grid layout of a template document: panes in rows and columns.
class ZVXTemplateGrid : public ZVXObject {
public:
    explicit ZVXTemplateGrid(std::int32_t id);
    ZVXTemplateGrid(const ZVXTemplateGrid& other) = default;

    // An extent whose value is not 8 bytes long throws invalid_zvx_error.
    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // Every layout value starts at zero, so a grid that has read no attributes reports no rows and
    // no columns; test before dividing by either.
    std::int32_t PaneHeight = 0;
    std::int16_t NumRows = 0;
    std::int16_t NumColumns = 0;
    ZVXPoint2D Extent;
};
