#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXGraphicObject.h"

inline constexpr ZVXDatumID kZVXObj_EmbeddedObject = ZVXDatumID(0x8009);

inline constexpr ZVXDatumID kZVXProp_MacPICT = ZVXDatumID(0x0A62);
inline constexpr ZVXDatumID kZVXProp_WindowsMetafile = ZVXDatumID(0x0A63);
inline constexpr ZVXDatumID kZVXProp_OLEObject = ZVXDatumID(0x0A64);
inline constexpr ZVXDatumID kZVXProp_EnhancedMetafile = ZVXDatumID(0x0A65);
inline constexpr ZVXDatumID kZVXProp_CompressedMacPICT = ZVXDatumID(0x0A66);
inline constexpr ZVXDatumID kZVXProp_CompressedWindowsMetafile = ZVXDatumID(0x0A67);
inline constexpr ZVXDatumID kZVXProp_CompressedOLEObject = ZVXDatumID(0x0A68);
inline constexpr ZVXDatumID kZVXProp_CompressedEnhancedMetafile = ZVXDatumID(0x0A69);
inline constexpr ZVXDatumID kZVXProp_UncompressedMacPICTSize = ZVXDatumID(0x0A6A);
inline constexpr ZVXDatumID kZVXProp_UncompressedWindowsMetafileSize = ZVXDatumID(0x0A6B);
inline constexpr ZVXDatumID kZVXProp_UncompressedOLEObjectSize = ZVXDatumID(0x0A6C);
inline constexpr ZVXDatumID kZVXProp_UncompressedEnhancedMetafileSize = ZVXDatumID(0x0A6D);
inline constexpr ZVXDatumID kZVXProp_GIF = ZVXDatumID(0x0A6E);
inline constexpr ZVXDatumID kZVXProp_TIFF = ZVXDatumID(0x0A6F);
inline constexpr ZVXDatumID kZVXProp_PNG = ZVXDatumID(0x0A70);
inline constexpr ZVXDatumID kZVXProp_JPEG = ZVXDatumID(0x0A71);
inline constexpr ZVXDatumID kZVXProp_BMP = ZVXDatumID(0x0A72);
inline constexpr ZVXDatumID kZVXProp_PDF = ZVXDatumID(0x0A73);

// A picture or foreign object held in one or more data forms at once, each as opaque bytes (an
// empty form is absent). Four forms also come compressed, with their uncompressed sizes. In
// ZVXML the plain forms are hexadecimal and the compressed ones Base64.
class ZVXEmbeddedObject : public ZVXGraphicObject {
public:
    using Bytes = std::vector<std::uint8_t>;

    explicit ZVXEmbeddedObject(std::int32_t id);
    ZVXEmbeddedObject(const ZVXEmbeddedObject& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    // Each uncompressed size right before its compressed form.
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    // Each uncompressed size right after its compressed form.
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;

    Bytes MacPICT;
    Bytes PDF;
    Bytes WindowsMetafile;
    Bytes EnhancedMetafile;
    Bytes OLEObject;
    Bytes CompressedMacPICT;
    Bytes CompressedWindowsMetafile;
    Bytes CompressedEnhancedMetafile;
    Bytes CompressedOLEObject;
    Bytes GIF;
    Bytes TIFF;
    Bytes PNG;
    Bytes JPEG;
    Bytes BMP;
    // Uncompressed sizes in bytes, written only with their compressed forms.
    std::int32_t MacPICTSize = 0;
    std::int32_t WindowsMetafileSize = 0;
    std::int32_t EnhancedMetafileSize = 0;
    std::int32_t OLEObjectSize = 0;
    // Degrees times 65536.
    std::int32_t RotationAngle = 0;

private:
    Bytes* FormOf(std::uint16_t tag);
    std::int32_t* SizeOf(std::uint16_t tag);
};
