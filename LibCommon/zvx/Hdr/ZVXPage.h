#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XMLPutEnum.h"
#include "ZVXObject.h"
#include "ZVXString.h"
#include "ZVXValueTypes.h"

// How a page is laid out by a page definition.
enum ZVXPageDefinition : std::int32_t {
    kZVXPageDefinition_Undefined = 0,
    kZVXPageDefinition_Center = 1,
    kZVXPageDefinition_TL4 = 2,
    kZVXPageDefinition_IDTerm = 3,
    kZVXPageDefinition_FlushLeft = 4,
    kZVXPageDefinition_FlushRight = 5,
    kZVXPageDefinition_Reaction1 = 6,
    kZVXPageDefinition_Reaction2 = 7,
    kZVXPageDefinition_MulticolumnTL4 = 8,
    kZVXPageDefinition_MulticolumnNonTL4 = 9,
    kZVXPageDefinition_UserDefined = 10,
};
template <>
const XMLPutEnum<ZVXPageDefinition>& ZVXNames<ZVXPageDefinition>();

// One drawing page: the objects on it, its size and layout, header and footer. A setting with a
// presence flag (has...) is written only when its flag is set; reading it sets the flag, and
// code that fills a page sets value and flag together. Lengths are fixed point (value × 65536).
class ZVXPage : public ZVXObject {
public:
    static constexpr std::uint16_t kTag = 0x8001;

    enum : std::uint16_t {
        kZVXProp_Page_BoundingBox = 0x0204,
        kZVXProp_Page_BoundsInParent = 0x0206,
        kZVXProp_Page_bgcolor = 0x0302,
        kZVXProp_Page_WidthPages = 0x080F,
        kZVXProp_Page_HeightPages = 0x0810,
        kZVXProp_Page_DrawingSpace = 0x0811,
        kZVXProp_Page_Width = 0x0812,
        kZVXProp_Page_Height = 0x0813,
        kZVXProp_Page_PageOverlap = 0x0814,
        kZVXProp_Page_Header = 0x0815,
        kZVXProp_Page_HeaderPosition = 0x0816,
        kZVXProp_Page_Footer = 0x0817,
        kZVXProp_Page_FooterPosition = 0x0818,
        kZVXProp_Page_PrintTrimMarks = 0x0819,
        kZVXProp_Page_SplitterPositions = 0x1FF0,
        kZVXProp_Page_PageDefinition = 0x1FF1,
    };

    explicit ZVXPage(std::int32_t id);
    // Fields, children and raw attributes; the copied bonds are not connected.
    ZVXPage(const ZVXPage& other);
    ~ZVXPage() override;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    // Connects the bonds among the direct children to their nodes.
    void FinishReading() override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override { return kTag; }
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    ZVXFlagged<ZVXRectangle> BoundingBox;
    ZVXFlagged<std::uint16_t> bgcolor;
    ZVXFlagged<std::int32_t> Width;
    ZVXFlagged<std::int32_t> Height;
    ZVXFlagged<std::int32_t> HeaderPosition;
    ZVXFlagged<std::int32_t> FooterPosition;
    ZVXFlagged<std::int32_t> PageOverlap;
    ZVXString Header;
    ZVXString Footer;
    ZVXFlagged<bool> PrintTrimMarks;
    // 0, or any other value for a poster.
    std::int32_t DrawingSpace = 0;
    ZVXFlagged<std::uint16_t> HeightPages;
    ZVXFlagged<std::uint16_t> WidthPages;
    std::vector<std::int32_t> SplitterPositions;
    ZVXPageDefinition PageDefinition = kZVXPageDefinition_Undefined;
    ZVXFlagged<ZVXRectangle> BoundsInParent;
};
