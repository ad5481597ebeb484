#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ZVXColorTable.h"
#include "ZVXDrawingSettings.h"
#include "ZVXFontTable.h"
#include "ZVXObject.h"
#include "ZVXString.h"
#include "ZVXValueTypes.h"

inline constexpr ZVXDatumID kZVXProp_CreationProgram = ZVXDatumID(0x0003);
inline constexpr ZVXDatumID kZVXProp_Name = ZVXDatumID(0x0008);
inline constexpr ZVXDatumID kZVXProp_Comment = ZVXDatumID(0x0009);
inline constexpr ZVXDatumID kZVXProp_FontTable = ZVXDatumID(0x0100);
inline constexpr ZVXDatumID kZVXProp_ColorTable = ZVXDatumID(0x0300);
inline constexpr ZVXDatumID kZVXProp_MacPrintInfo = ZVXDatumID(0x0800);
inline constexpr ZVXDatumID kZVXProp_PrintMargins = ZVXDatumID(0x0802);
inline constexpr ZVXDatumID kZVXProp_Magnification = ZVXDatumID(0x080E);
inline constexpr ZVXDatumID kZVXProp_FixInPlaceExtent = ZVXDatumID(0x0824);
inline constexpr ZVXDatumID kZVXProp_FixInPlaceGap = ZVXDatumID(0x0826);
inline constexpr ZVXDatumID kZVXProp_CartridgeData = ZVXDatumID(0x0827);
inline constexpr ZVXDatumID kZVXProp_WindowIsZoomed = ZVXDatumID(0x0900);
inline constexpr ZVXDatumID kZVXProp_WindowPosition = ZVXDatumID(0x0901);
inline constexpr ZVXDatumID kZVXProp_WindowSize = ZVXDatumID(0x0902);

// The root of an exchange tree: the drawing's name and comment, its window, its drawing
// defaults and display switches, print settings, the colour and font tables that the objects
// below refer to, and chemical-property texts. Its children are pages and other top-level
// objects. A setting with a presence flag is written only when the flag is set.
class ZVXDocument : public ZVXObject {
public:
    // Size of the print record.
    static constexpr std::size_t kPrintRecordSize = 120;

    explicit ZVXDocument(std::int32_t id);
    ZVXDocument(const ZVXDocument& other) = default;
    ~ZVXDocument() override;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    // The colour table and the font table are content. While the children are written, the
    // font table is the one texts are converted with.
    bool XMLNeedToWriteContent() const override;
    void XMLWriteContent(XMLDataSink& sink) const override;
    void XMLWriteContentDone(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // Texts and bytes written when not empty.
    ZVXString creationProgram;
    ZVXString name;
    ZVXString comment;
    std::string cartridgeData;

    ZVXFlagged<ZVXRectangle> boundingBox;
    // Window placement in pixels.
    ZVXFlagged<ZVXPoint2D> windowPosition;
    ZVXFlagged<ZVXPoint2D> windowSize;
    ZVXFlagged<bool> windowIsZoomed;
    ZVXFlagged<std::int16_t> magnification;
    ZVXDrawingSettings settings;
    ZVXFlagged<ZVXRectangle> printMargins;
    ZVXFlagged<ZVXPoint2D> fixInPlaceExtent;
    ZVXFlagged<ZVXPoint2D> fixInPlaceGap;

    ZVXColorTable colorTable;
    ZVXFlagged<std::uint16_t> foregroundColor;
    ZVXFlagged<std::uint16_t> backgroundColor;
    ZVXFlagged<std::uint16_t> foregroundAlpha;
    ZVXFlagged<std::uint16_t> backgroundAlpha;
    ZVXFontTable fontTable;
    // Uninterpreted.
    ZVXFlagged<std::array<std::uint8_t, kPrintRecordSize>> printRecord;
    // Chemical-property texts, in file order; a tag may occur more than once.
    std::vector<ZVXKelmiro> chemicalProperties;
};
