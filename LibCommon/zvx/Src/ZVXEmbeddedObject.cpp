/*
 * Stores and writes an embedded picture or object that may be held in several data formats at
 * once. One table ties each format's tag to the member holding its bytes and, for compressed
 * formats, to the member holding the uncompressed size. Reading and writing, binary and XML alike,
 * walk that table, so a format is handled the same way everywhere once it has a row. Tags outside
 * the table, apart from the rotation angle, go on to ZVXGraphicObject. The data is carried as it
 * is; nothing here compresses or expands it.
 */
#include "ZVXEmbeddedObject.h"

#include <memory>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXNumberText.h"
#include "ZVXText.h"
#include "qkBase64.h"

namespace {

using Bytes = ZVXEmbeddedObject::Bytes;

// One data form in writing order; a compressed form has its uncompressed size beside it.
struct Form {
    std::uint16_t tag;
    // A pointer to member, bound to an object with this->*, so one constant table serves all
    // objects.
    Bytes ZVXEmbeddedObject::*bytes;
    std::uint16_t sizeTag = 0;
    // Null marks an uncompressed form; IsCompressed tests nothing else.
    std::int32_t ZVXEmbeddedObject::*size = nullptr;
};

const Form kForms[] = {
    {kZVXProp_MacPICT, &ZVXEmbeddedObject::MacPICT},
    {kZVXProp_PDF, &ZVXEmbeddedObject::PDF},
    {kZVXProp_WindowsMetafile, &ZVXEmbeddedObject::WindowsMetafile},
    {kZVXProp_EnhancedMetafile, &ZVXEmbeddedObject::EnhancedMetafile},
    {kZVXProp_OLEObject, &ZVXEmbeddedObject::OLEObject},
    {kZVXProp_CompressedMacPICT, &ZVXEmbeddedObject::CompressedMacPICT, kZVXProp_UncompressedMacPICTSize,
     &ZVXEmbeddedObject::MacPICTSize},
    {kZVXProp_CompressedWindowsMetafile, &ZVXEmbeddedObject::CompressedWindowsMetafile,
     kZVXProp_UncompressedWindowsMetafileSize, &ZVXEmbeddedObject::WindowsMetafileSize},
    {kZVXProp_CompressedEnhancedMetafile, &ZVXEmbeddedObject::CompressedEnhancedMetafile,
     kZVXProp_UncompressedEnhancedMetafileSize, &ZVXEmbeddedObject::EnhancedMetafileSize},
    {kZVXProp_CompressedOLEObject, &ZVXEmbeddedObject::CompressedOLEObject, kZVXProp_UncompressedOLEObjectSize,
     &ZVXEmbeddedObject::OLEObjectSize},
    {kZVXProp_GIF, &ZVXEmbeddedObject::GIF},
    {kZVXProp_TIFF, &ZVXEmbeddedObject::TIFF},
    {kZVXProp_PNG, &ZVXEmbeddedObject::PNG},
    {kZVXProp_JPEG, &ZVXEmbeddedObject::JPEG},
    {kZVXProp_BMP, &ZVXEmbeddedObject::BMP},
};

bool IsCompressed(const Form& form) { return form.size != nullptr; }

// Base64 in lines of 72 characters, each ending in CR LF.
std::string ToBase64(const Bytes& bytes)
{
    char* text = nullptr;
    // The encoder hands its buffer back through text. The owner takes it before the string is
    // built, so it is released with delete[] even if that construction throws.
    const long length =
        qkBase64Encode_Ext(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()), text, 72);
    const std::unique_ptr<char[]> owned(text);
    return std::string(text, static_cast<std::size_t>(length));
}

// Empty for text that is not Base64.
Bytes FromBase64(const std::string& text)
{
    char* bytes = nullptr;
    const long length = qkBase64Decode(text.data(), static_cast<long>(text.size()), bytes);
    const std::unique_ptr<char[]> owned(bytes);
    // Covers both a failed decoding and an empty result. The buffer already has its owner, so this
    // early return releases it too.
    if (length <= 0)
        return {};
    return Bytes(bytes, bytes + length);
}

}  // namespace

ZVXEmbeddedObject::ZVXEmbeddedObject(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_EmbeddedObject, id)
{
}

// Gives a pointer into this object, to be written through, or null if the tag names no data form.
Bytes* ZVXEmbeddedObject::FormOf(std::uint16_t tag)
{
    for (const Form& form : kForms)
        if (form.tag == tag)
            return &(this->*form.bytes);
    return nullptr;
}

std::int32_t* ZVXEmbeddedObject::SizeOf(std::uint16_t tag)
{
    // The compression test has to come first: uncompressed rows have size tag 0 and a null member
    // pointer, which must not be followed for a tag of 0.
    for (const Form& form : kForms)
        if (IsCompressed(form) && form.sizeTag == tag)
            return &(this->*form.size);
    return nullptr;
}

void ZVXEmbeddedObject::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    // Data tags are tried first, then size tags, then the angle. Data arriving again under the
    // same tag replaces the earlier bytes.
    if (Bytes* form = FormOf(tag))
        *form = source.GetByteVector(length);
    else if (std::int32_t* size = SizeOf(tag))
        *size = source.GetINT(length);
    else if (tag == kZVXProp_RotationAngle)
        RotationAngle = static_cast<std::int32_t>(source.GetUINT(length));
    else
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXEmbeddedObject::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    // A form without bytes is skipped together with its size, so a size whose data never came is
    // not written. For compressed forms the size precedes the data.
    for (const Form& form : kForms) {
        const Bytes& bytes = this->*form.bytes;
        if (bytes.empty())
            continue;
        if (IsCompressed(form))
            ZVXPutSizedInteger(sink, form.sizeTag, static_cast<std::uint32_t>(this->*form.size), 4);
        sink.PutAttribute(form.tag, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }
    if (RotationAngle != 0)
        ZVXPutSizedInteger(sink, kZVXProp_RotationAngle, static_cast<std::uint32_t>(RotationAngle), 4);
}

std::string ZVXEmbeddedObject::XMLObjectName() const { return "embeddedobject"; }

void ZVXEmbeddedObject::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    for (const Form& form : kForms) {
        const Bytes& bytes = this->*form.bytes;
        if (bytes.empty())
            continue;
        // Uncompressed forms are written as hexadecimal digits and compressed ones as Base64;
        // XMLStoreAttribute makes the same choice when reading. Here the size follows its data.
        if (!IsCompressed(form)) {
            ZVXMLPutAttributeStart(sink, form.tag);
            sink << BinaryToHex(bytes.data(), bytes.size());
            ZVXMLPutAttributeEnd(sink);
            continue;
        }
        ZVXMLPutAttribute(sink, form.tag, std::string_view(ToBase64(bytes)));
        ZVXMLPutAttribute(sink, form.sizeTag, this->*form.size);
    }
    // Written as unsigned: an angle of -1 appears as 4294967295, and XMLStoreAttribute casts that
    // back to -1. Zero is left out.
    if (RotationAngle != 0)
        ZVXMLPutAttribute(sink, kZVXProp_RotationAngle, static_cast<std::uint32_t>(RotationAngle));
}

std::unique_ptr<ZVXObject> ZVXEmbeddedObject::Clone() const { return std::make_unique<ZVXEmbeddedObject>(*this); }

std::uint16_t ZVXEmbeddedObject::GetTag() const { return kZVXObj_EmbeddedObject; }

void ZVXEmbeddedObject::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    // Compressed text that is not Base64 leaves the form empty, so the writers then skip it along
    // with its size.
    for (const Form& form : kForms) {
        if (form.tag != tag)
            continue;
        // An odd hexadecimal text throws before the form changes.
        this->*form.bytes = IsCompressed(form) ? FromBase64(value) : HexToBinary(value);
        return;
    }
    if (std::int32_t* size = SizeOf(tag))
        *size = ZVXMLTextToInteger<std::int32_t>(value);
    else if (tag == kZVXProp_RotationAngle)
        // Unsigned text; a leading minus sign wraps modulo 2^32.
        RotationAngle = static_cast<std::int32_t>(static_cast<std::uint32_t>(ZVXMLTextToLongLong(value)));
    else
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}
