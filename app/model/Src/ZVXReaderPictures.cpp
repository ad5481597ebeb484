// Building the embedded pictures of a read: the picture object, its rectangle and group, the
// platform picture with its PDF, native and bitmap forms, and the finishing steps.

#include "ZVXReader.h"

#include "CwPict.h"
#include "ErrorReporting.h"
#include "Page.h"
#include "ZVGroupLikeThing.h"
#include "ZVPictDesc.h"

#include "ZVXEmbeddedObject.h"

#include <cmath>
#include <cstring>
#include <new>
#include <numbers>
#include <string>
#include <utility>

namespace {

constexpr std::int16_t kOutOfMemory = -108;
constexpr std::int16_t kUnreadableContent = 535;
// The size word and the frame come before the version opcode.
constexpr std::size_t kPictHeaderLength = 14;

// Copies by range, so zero bytes within the data are kept.
std::string Bytes(const ZVXEmbeddedObject::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

bool HasBitmap(const ZVXEmbeddedObject& tree)
{
    return !tree.GIF.empty() || !tree.TIFF.empty() || !tree.PNG.empty() || !tree.JPEG.empty() || !tree.BMP.empty();
}

// Version 1 (0x11 0x01) or version 2 (0x00 0x11 0x02 0xFF) after the size word and frame. Data too
// short to hold the header are refused before anything is read.
bool IsReadablePictHeader(const ZVXEmbeddedObject::Bytes& data)
{
    // The checks below read up to index 13, so 14 bytes are the least that will do.
    if (data.size() < kPictHeaderLength)
        return false;
    // The 2-byte size and 8-byte frame put the opcode at index 10.
    if (data[10] == 0x11 && data[11] == 0x01)
        return true;
    return data[10] == 0x00 && data[11] == 0x11 && data[12] == 0x02 && data[13] == 0xFF;
}

}  // namespace

// Makes the object, places it, fills a platform picture and hands that over before the attributes
// are read. Null means that the tree holds no form from which an object could be made.
ZVPictLikeThing* ZVXReaderMac::BuildZVPicture(const ZVXEmbeddedObject* tree, Page* page, bool placed)
{
    ZVPictLikeThing* object = nullptr;
    // Either of these forms is enough for a picture object; without them CreatePictLikeThing looks
    // for a bitmap.
    if (!tree->MacPICT.empty() || !tree->PDF.empty())
        object = page->MakeZVPictDesc(tree->GetID());
    if (!object)
        object = CreatePictLikeThing(tree, page);
    if (!object)
        return nullptr;
    GetInternalRectangle(tree, object, placed);

    std::unique_ptr<CwPict> picture;
    // Turns a failed allocation into the program's own error. The code below uses the picture
    // untested, so it counts on ZVCheckError not returning.
    try {
        picture = std::make_unique<CwPict>();
    } catch (const std::bad_alloc&) {
        ZVCheckError(kOutOfMemory);
    }
    // PDF wins over the native form; when both are present the native data are neither checked nor
    // used.
    if (!tree->PDF.empty()) {
        compat::CFDataRef data = compat::CFDataCreate(Bytes(tree->PDF));
        if (!data)
            ZVCheckError(kOutOfMemory);
        picture->SetPDF(data);
        // Gives up the reference that CFDataCreate returned to this function; the picture has to
        // hold its own.
        compat::CFRelease(data);
    } else if (!tree->MacPICT.empty()) {
        if (!IsReadablePictHeader(tree->MacPICT))
            ZVCheckError(kUnreadableContent);
        compat::Handle native = compat::NewHandle(tree->MacPICT.size());
        if (!native)
            ZVCheckError(kOutOfMemory);
        std::memcpy(*native, tree->MacPICT.data(), tree->MacPICT.size());
        picture->SetNative(native, true, false);
    }
    SetPicture(tree, std::move(picture), dynamic_cast<ZVPictDesc*>(object));
    DoReadZVX(tree, object, page, placed);
    return object;
}

ZVPictLikeThing* ZVXReader::CreatePictLikeThing(const ZVXEmbeddedObject* tree, Page* page)
{
    return HasBitmap(*tree) ? page->MakeZVPictDesc(tree->GetID()) : nullptr;
}

ZVXReader::Rect ZVXReader::GetInternalRectangle(const ZVXEmbeddedObject* tree, ZVPictLikeThing* object, bool placed)
{
    object->SetGroup(CurrentGroup());
    // The rectangle used when the tree has no bounding box.
    Rect rect(0, 0, 300, 300);
    if (tree->boundingBox.present) {
        rect = ConvertToPageCoords(tree->boundingBox.value, placed, false);
        // Mapping can turn the box over, so the edges are put in order: left 80 and right 20
        // become 20 and 80.
        if (rect.right < rect.left)
            std::swap(rect.left, rect.right);
    }
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    object->SetInternalRect(rect);
    return rect;
}

// Takes over the picture. The bitmap forms do not exclude one another, and they come on top of a
// PDF or native form set earlier. With a null object the picture is destroyed on return.
void ZVXReader::SetPicture(const ZVXEmbeddedObject* tree, std::unique_ptr<CwPict> picture, ZVPictDesc* object)
{
    if (!tree->GIF.empty())
        picture->SetGIFData(Bytes(tree->GIF));
    if (!tree->TIFF.empty())
        picture->SetTIFFData(Bytes(tree->TIFF));
    if (!tree->PNG.empty())
        picture->SetPNGData(Bytes(tree->PNG));
    if (!tree->JPEG.empty())
        picture->SetJPEGData(Bytes(tree->JPEG));
    if (!tree->BMP.empty())
        picture->SetBMPData(Bytes(tree->BMP));
    if (object)
        object->SetPicture(std::move(picture));
}

void ZVXReader::DoReadZVX(const ZVXEmbeddedObject* tree, ZVPictLikeThing* object, Page* page, bool placed)
{
    if (tree->zOrder.present)
        NoteZOrder(tree->zOrder.value, object);
    // The angle comes in 65536ths of a degree and is set in radians: 5898240 is 90 degrees, or
    // half of pi.
    if (auto* picture = dynamic_cast<ZVPictDesc*>(object))
        picture->SetRotationAngle(tree->RotationAngle / 65536.0 * std::numbers::pi / 180.0);
    BuildZVTags(tree, object, page, placed);
    object->ReadZVX(tree, *fonts);
}
