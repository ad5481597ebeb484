/*
 * Holds one picture in several forms (native PICT handle, PDF data with its parsed document,
 * undecoded bitmap bytes, decoded image) and converts between them when a caller needs another
 * form. Setters mostly store bytes; the const getters pick a source through OpenImporter, convert
 * it and cache the result in the object, so even a const call can change its state. A PDF ranks
 * before a native picture, and that before bitmap bytes. Handles, images and documents handed out
 * are not retained for the caller. The clipboard, comment and CheckPICT code works on the raw
 * bytes instead.
 */
#include "CwPict.h"

#include "CwPortMacCarbon.h"
#include "FileReference.h"
#include "HandleUtilities.h"

#include "compatCFURL.h"
#include "compatFiles.h"
#include "compatResources.h"
#include "compatScrap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::uint32_t kImporterPDF = 0x50444620;  // 'PDF '
constexpr std::uint32_t kImporterPICT = 0x50494354;  // 'PICT'
// The largest PDF file read from disk, and the largest side of a PDF page rendered to pixels
// (the legacy picture's row-bytes field holds no wider row of 32-bit pixels).
constexpr std::size_t kMaxPDFFile = 256u << 20;
// A row of 4095 pixels at 4 bytes each takes 16380 bytes.
constexpr int kMaxRenderedSide = 4095;

// The process-wide flag of the signature walk.
bool gFoundSignature = false;

// Gives a view into the handle's own block, not a copy, so it must not be used after the handle is
// resized or disposed. A null handle or a null block gives an empty view.
std::string_view HandleBytes(compat::Handle handle)
{
    if (!handle || !*handle)
        return {};
    return std::string_view(*handle, compat::GetHandleSize(handle));
}

// Knows the five bitmap types alone. The PDF and PICT tags give nullopt, so callers must deal with
// those two before they dereference the result.
std::optional<compat::ImageFormat> FormatOf(std::uint32_t type)
{
    switch (type) {
    case kPictImporterGIF:
        return compat::ImageFormat::GIF;
    case kPictImporterTIFF:
        return compat::ImageFormat::TIFF;
    case kPictImporterPNG:
        return compat::ImageFormat::PNG;
    case kPictImporterJPEG:
        return compat::ImageFormat::JPEG;
    case kPictImporterBMP:
        return compat::ImageFormat::BMP;
    default:
        return std::nullopt;
    }
}

// Keeps "too large" apart from other failures, which all become kPictBadData.
short StatusOf(compat::ImageStatus status)
{
    switch (status) {
    case compat::ImageStatus::Ok:
        return 0;
    case compat::ImageStatus::TooLarge:
        return kPictTooLarge;
    default:
        return kPictBadData;
    }
}

// Page 1 at 72 dpi on white, its larger side at most kMaxRenderedSide pixels.
compat::CGImageRef RenderFirstPage(compat::CGPDFDocumentRef document)
{
    const compat::CGRect box = CGPDFDocumentGetMediaBox(document, 1);
    // Written as a negated test so that a NaN side is turned away along with zero and negative
    // ones.
    if (!(box.size.width > 0) || !(box.size.height > 0))
        return nullptr;
    // Shrinks but never enlarges. A 612 x 792 page keeps scale 1; an 8190 x 4095 page gets 4095 /
    // 8190 = 0.5 and becomes 4095 x 2048, the height rounded up from 2047.5.
    const double scale = std::min(1.0, kMaxRenderedSide / std::max(box.size.width, box.size.height));
    const int width = std::max(1, static_cast<int>(std::ceil(box.size.width * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(box.size.height * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    compat::CGContextRef context = compat::CGContextCreateForSurface(surface, height, true);
    // The white goes down before the scale is applied, because this rectangle is measured in
    // pixels while the page is drawn in points.
    CGContextSetRGBFillColor(context, 1, 1, 1, 1);
    CGContextFillRect(context, compat::CGRectMake(0, 0, width, height));
    CGContextScaleCTM(context, scale, scale);
    CGContextDrawPDFPage(context, document, 1);
    CGContextRelease(context);
    // Drawing must have reached the pixel memory before the image is made from the surface.
    cairo_surface_flush(surface);
    compat::CGImageRef image = compat::CGImageCreateWithSurface(surface);
    cairo_surface_destroy(surface);
    return image;
}

// Borrows the image and returns a new handle that the caller owns, or null when there is no image,
// no surface, no encoded bytes or no memory.
compat::Handle PictureFromImage(compat::CGImageRef image)
{
    cairo_surface_t* surface = image ? CGImageGetSurface(image) : nullptr;
    if (!surface)
        return nullptr;
    cairo_surface_flush(surface);
    const std::string bytes = pict::WriteDirectPixelsPicture(
        cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
        cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface));
    if (bytes.empty())
        return nullptr;
    compat::Handle handle = Handle_New(static_cast<std::int32_t>(bytes.size()));
    if (handle)
        std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

}  // namespace

// Returns null when the frame can't be read. Otherwise the bytes are copied, so the result stays
// usable after the handle is changed or disposed.
QDPictRef QDPictCreateWithHandle(compat::Handle handle)
{
    const std::string_view bytes = HandleBytes(handle);
    auto picture = std::make_shared<QDPicture>();
    if (!pict::ReadFrame(bytes, picture->frame))
        return nullptr;
    picture->bytes.assign(bytes);
    pict::Resolution(bytes, picture->hRes, picture->vRes);
    return picture;
}

// ---- life ----

CwPict::CwPict(CwPortBase*, const qk::RectTemplate<long>&, int, int) { }

// Stores the handle itself without copying it. With ownsNative false the caller must keep it alive
// for as long as this object uses it.
CwPict::CwPict(compat::Handle native, bool ownsNative, bool nativeIsResource)
    : m_native(native)
    , m_ownsNative(ownsNative)
    , m_nativeIsResource(nativeIsResource)
{
}

// Takes its own reference, so the caller still has to release the one it holds.
CwPict::CwPict(compat::CGImageRef image)
    : m_image(CGImageRetain(image))
{
}

CwPict::CwPict(const CwPict& other) { CopyFrom(other); }

CwPict& CwPict::operator=(const CwPict& other)
{
    // Without this test, self-assignment would release the very data that is about to be copied.
    if (this != &other) {
        Release();
        CopyFrom(other);
    }
    return *this;
}

CwPict::~CwPict() { Release(); }

// Frees the handle if owned, through the resource call or the plain one according to where it came
// from, then clears the flags and the picture reference built from it. A borrowed handle is merely
// forgotten.
void CwPict::DropNative()
{
    if (m_native && m_ownsNative) {
        if (m_nativeIsResource)
            compat::ReleaseResource(m_native);
        else
            Handle_Dispose(m_native);
    }
    m_native = nullptr;
    m_ownsNative = m_nativeIsResource = false;
    m_pictRef.reset();
}

// Leaves each released pointer null, so a second call frees nothing twice. The bitmap strings stay
// as they are: CopyFrom overwrites them, and otherwise the destructor ends them.
void CwPict::Release()
{
    DropNative();
    CGImageRelease(m_image);
    m_image = nullptr;
    m_importerData.clear();
    if (m_pdf)
        CFRelease(m_pdf);
    m_pdf = nullptr;
    CGPDFDocumentRelease(m_pdfDocument);
    m_pdfDocument = nullptr;
}

// Expects an object with nothing to free, either new or just released, since it overwrites the
// pointers without releasing them. The native handle is duplicated; image, PDF data and document
// are shared by taking references.
void CwPict::CopyFrom(const CwPict& other)
{
    if (other.m_native) {
        compat::Handle copy = other.m_native;
        // Handle_NewFromHandle replaces its argument with the duplicate. If it fails, this copy
        // simply has no native form; keeping the other's handle would make two owners dispose of
        // it. The duplicate is a plain handle even when the source was a resource, so the resource
        // flag stays false.
        if (Handle_NewFromHandle(copy) == 0 && copy != other.m_native) {
            m_native = copy;
            m_ownsNative = true;
        }
    }
    // The shared picture reference holds its own bytes, so it outlives the other's handle.
    m_pictRef = m_native ? other.m_pictRef : nullptr;
    m_image = CGImageRetain(other.m_image);
    m_pdf = other.m_pdf ? static_cast<compat::CFDataRef>(CFRetain(other.m_pdf)) : nullptr;
    m_pdfDocument = CGPDFDocumentRetain(other.m_pdfDocument);
    m_importerData = other.m_importerData;
    m_gif = other.m_gif;
    m_tiff = other.m_tiff;
    m_png = other.m_png;
    m_jpeg = other.m_jpeg;
    m_bmp = other.m_bmp;
}

// ---- forms ----

void CwPict::SetNative(compat::Handle native, bool ownsNative, bool nativeIsResource)
{
    // Setting the handle already held must not dispose of it; then just the flags change.
    if (native != m_native)
        DropNative();
    m_native = native;
    m_ownsNative = ownsNative;
    m_nativeIsResource = nativeIsResource;
    // Dropped even for the same handle, as its bytes may have been edited since the reference was
    // made.
    m_pictRef.reset();
}

void CwPict::SetPDF(compat::CFDataRef data)
{
    // Retain comes before release so that passing the data already held can't destroy it in
    // between.
    if (data)
        CFRetain(data);
    if (m_pdf)
        CFRelease(m_pdf);
    m_pdf = data;
    // The parsed document belongs to the old data; GetPDFDocument parses the new data when first
    // asked.
    CGPDFDocumentRelease(m_pdfDocument);
    m_pdfDocument = nullptr;
}

// The old PDF is dropped first, so any failure on the way (no URL, no path, a file that is empty,
// unreadable or over the limit, or bytes that don't parse) leaves the object without a PDF.
void CwPict::SetPDFDocumentFromFile(const std::shared_ptr<FileReference>& file)
{
    SetPDF(nullptr);
    compat::CFURLRef url = MacFileReference::SGetCFURL(file, true);
    if (!url)
        return;
    const std::optional<std::string> path = CFURLGetFileSystemRepresentation(url);
    CFRelease(url);
    if (!path)
        return;
    const std::optional<std::string> bytes = compat::ReadFileLimited(*path, kMaxPDFFile);
    if (!bytes || bytes->empty())
        return;
    compat::CFDataRef data = compat::CFDataCreate(*bytes);
    SetPDF(data);
    // SetPDF took its own reference, so the one from creation is given up here.
    CFRelease(data);
    // Parses at once, so that unusable bytes are not kept and later preferred over the other
    // forms.
    if (!GetPDFDocument())
        SetPDF(nullptr);
}

short CwPict::SetGIFData(const std::string& b, qk::RectTemplate<long>* f) { return LoadBitmap(b, kPictImporterGIF, f); }
short CwPict::SetTIFFData(const std::string& b, qk::RectTemplate<long>* f)
{
    return LoadBitmap(b, kPictImporterTIFF, f);
}
short CwPict::SetPNGData(const std::string& b, qk::RectTemplate<long>* f) { return LoadBitmap(b, kPictImporterPNG, f); }
short CwPict::SetJPEGData(const std::string& b, qk::RectTemplate<long>* f)
{
    return LoadBitmap(b, kPictImporterJPEG, f);
}
short CwPict::SetBMPData(const std::string& b, qk::RectTemplate<long>* f) { return LoadBitmap(b, kPictImporterBMP, f); }

// Stores the bytes under one format and clears the other four, so at most one bitmap string is
// filled. Empty input returns 0 and changes nothing. Without a frame pointer nothing is decoded,
// so bad data goes unreported here; with one, a failed measurement returns its status, leaves the
// frame untouched and still keeps the bytes.
short CwPict::LoadBitmap(const std::string& bytes, std::uint32_t type, qk::RectTemplate<long>* frame)
{
    if (bytes.empty())
        return 0;
    if (!FormatOf(type))
        return kPictNoImporter;
    m_importerData.clear();
    m_gif.clear();
    m_tiff.clear();
    m_png.clear();
    m_jpeg.clear();
    m_bmp.clear();
    switch (type) {
    case kPictImporterGIF:
        m_gif = bytes;
        break;
    case kPictImporterTIFF:
        m_tiff = bytes;
        break;
    case kPictImporterPNG:
        m_png = bytes;
        break;
    case kPictImporterJPEG:
        m_jpeg = bytes;
        break;
    default:
        m_bmp = bytes;
        break;
    }
    if (!frame)
        return 0;
    Source source;
    if (OpenImporter(source) != 0)
        return 0;
    qk::RectTemplate<long> bounds;
    const short status = NaturalBounds(source, bounds);
    if (status == 0)
        *frame = bounds;
    return status;
}

// Copies the bytes of the highest-ranking form into source and tags them with their type. The
// decoded image is not a source: an object holding nothing else gets kPictNothingToConvert.
short CwPict::OpenImporter(Source& source) const
{
    if (m_pdf) {
        source = Source{kImporterPDF, std::string(CFDataGetBytes(m_pdf))};
    } else if (m_native) {
        source = Source{kImporterPICT, std::string(HandleBytes(m_native))};
    } else {
        const std::pair<const std::string*, std::uint32_t> bitmaps[] = {{&m_gif, kPictImporterGIF},
                                                                        {&m_tiff, kPictImporterTIFF},
                                                                        {&m_png, kPictImporterPNG},
                                                                        {&m_jpeg, kPictImporterJPEG},
                                                                        {&m_bmp, kPictImporterBMP}};
        const auto* found =
            std::find_if(std::begin(bitmaps), std::end(bitmaps), [](const auto& b) { return !b.first->empty(); });
        if (found == std::end(bitmaps))
            return kPictNothingToConvert;
        source = Source{found->second, *found->first};
    }
    m_importerData = source.bytes;
    return 0;
}

// Measures the source with its origin moved to (0, 0). Rectangles are ordered top, left, bottom,
// right, so a PICT frame of {10, 20, 110, 220} gives {0, 0, 100, 200}.
short CwPict::NaturalBounds(const Source& source, qk::RectTemplate<long>& bounds) const
{
    if (source.type == kImporterPDF) {
        compat::CGPDFDocumentRef document = GetPDFDocument();
        const compat::CGRect box = CGPDFDocumentGetMediaBox(document, 1);
        if (!(box.size.width > 0))
            return kPictBadData;
        bounds = {0, 0, static_cast<long>(box.size.height), static_cast<long>(box.size.width)};
        return 0;
    }
    if (source.type == kImporterPICT) {
        pict::Frame f;
        if (!pict::ReadFrame(source.bytes, f))
            return kPictBadData;
        // The frame's sides are widened to long before subtracting.
        bounds = {0, 0, static_cast<long>(f.bottom) - f.top, static_cast<long>(f.right) - f.left};
        return 0;
    }
    compat::ImageStatus status = compat::ImageStatus::Ok;
    // Dereferencing FormatOf relies on OpenImporter, which gives just the five bitmap types
    // besides the PDF and PICT handled above.
    const std::optional<compat::ImageSize> size = ImageDataSize(source.bytes, *FormatOf(source.type), &status);
    if (!size)
        return StatusOf(status);
    bounds = {0, 0, size->height, size->width};
    return 0;
}

// The caller receives a reference to release or to keep. GetCGImageRef keeps it as m_image;
// GetNative releases it after conversion.
compat::CGImageRef CwPict::ImportImage(const Source& source) const
{
    if (source.type == kImporterPDF)
        return RenderFirstPage(GetPDFDocument());
    if (source.type == kImporterPICT)
        return nullptr;  // legacy pictures are not rendered here
    return CGImageCreateFromData(source.bytes, *FormatOf(source.type));
}

// Returns the native handle, making it from the best other source if there is none. The new handle
// belongs to this object, so callers must not dispose of it.
compat::Handle CwPict::GetNative() const
{
    if (m_native)
        return m_native;
    Source source;
    if (OpenImporter(source) != 0)
        return nullptr;
    // An image already decoded is reused. It gets an extra reference so that the release below
    // balances both branches.
    compat::CGImageRef image = m_image ? CGImageRetain(m_image) : ImportImage(source);
    compat::Handle picture = PictureFromImage(image);
    CGImageRelease(image);
    if (!picture)
        return nullptr;
    // From here on the handle outranks any bitmap bytes in OpenImporter and Draw, and GetSize
    // stops returning 0.
    m_native = picture;
    m_ownsNative = true;
    m_nativeIsResource = false;
    m_pictRef.reset();
    return m_native;
}

// Wraps an existing native handle but does not convert other forms into one; a caller who wants
// that must call GetNative first.
QDPictRef CwPict::GetPictRef() const
{
    if (!m_pictRef && m_native)
        m_pictRef = QDPictCreateWithHandle(m_native);
    return m_pictRef;
}

// Decodes on first use and keeps the result. A null result is not remembered as a failure, so the
// next call tries again. A picture with nothing but a native handle gives null.
compat::CGImageRef CwPict::GetCGImageRef() const
{
    if (m_image)
        return m_image;
    Source source;
    if (OpenImporter(source) != 0)
        return nullptr;
    m_image = ImportImage(source);
    return m_image;
}

compat::CGPDFDocumentRef CwPict::GetPDFDocument() const
{
    if (!m_pdfDocument && m_pdf)
        m_pdfDocument = compat::CGPDFDocumentCreateWithData(CFDataGetBytes(m_pdf));
    return m_pdfDocument;
}

long CwPict::GetSize() const { return m_native ? static_cast<long>(compat::GetHandleSize(m_native)) : 0; }

// Converts nothing: bitmap bytes that were neither decoded nor made native give an empty frame.
// PDF sizes lose their fraction, so 595.28 x 841.89 becomes 595 x 841. Unlike NaturalBounds, a
// native frame keeps its origin.
qk::RectTemplate<long> CwPict::GetFrame() const
{
    if (m_pdf) {
        const compat::CGRect box = CGPDFDocumentGetMediaBox(GetPDFDocument(), 1);
        return {0, 0, static_cast<long>(box.size.height), static_cast<long>(box.size.width)};
    }
    if (m_image)
        return {0, 0, static_cast<long>(CGImageGetHeight(m_image)), static_cast<long>(CGImageGetWidth(m_image))};
    pict::Frame f;
    if (m_native && pict::ReadFrame(HandleBytes(m_native), f))
        return {f.top, f.left, f.bottom, f.right};
    return {0, 0, 0, 0};
}

// Centres the frame in the box, shrinking it in proportion if it doesn't fit and never enlarging
// it. A 200 x 100 picture in a 100 x 100 box has aspect 2 against the box's 1, so the width
// decides: 100 x 50, moved down by 25 to {25, 0, 75, 100}.
qk::RectTemplate<long> CwPict::CalcScaledFrame(const qk::RectTemplate<long>& box) const
{
    qk::RectTemplate<long> r = GetFrame();
    const long width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return {0, 0, 0, 0};
    const long boxWidth = box.right - box.left, boxHeight = box.bottom - box.top;
    if (boxWidth < width || boxHeight < height) {
        const double aspect = static_cast<double>(width) / static_cast<double>(height);
        // The height test also keeps a box of zero height from dividing by zero.
        if (boxHeight > 0 && static_cast<double>(boxWidth) / static_cast<double>(boxHeight) >= aspect)
            r = {0, 0, boxHeight, static_cast<long>(static_cast<double>(boxHeight) * aspect)};
        else
            r = {0, 0, static_cast<long>(static_cast<double>(boxWidth) / aspect), boxWidth};
    }
    const long dh = (box.left + box.right) / 2 - (r.left + r.right) / 2;
    const long dv = (box.top + box.bottom) / 2 - (r.top + r.bottom) / 2;
    return {r.top + dv, r.left + dh, r.bottom + dv, r.right + dh};
}

// ---- drawing ----

void CwPict::Draw(CwPortBase* port, const qk::RectTemplate<short>& rect, double angle) const
{
    auto* quartz = dynamic_cast<CwPortMacCarbon*>(port);
    if (!quartz)
        return;
    const compat::Rect r{rect.top, rect.left, rect.bottom, rect.right};
    if (compat::CGPDFDocumentRef document = GetPDFDocument())
        quartz->RenderPDFDocument(document, r, angle);
    else if (m_native)
        quartz->RenderQDPicture(GetPictRef(), r, angle);
    else if (compat::CGImageRef image = GetCGImageRef())
        quartz->RenderNativeImage(image, r, angle);
    else if (GetNative())
        quartz->RenderQDPicture(GetPictRef(), r, angle);
}

void CwPict::Draw(CwPortBase* port, const qk::RectTemplate<long>& rect, const qk::PointTemplate3D<long>&,
                  double angle) const
{
    // Clamps before narrowing: 40000 becomes 32767, where a bare cast would wrap to -25536.
    const auto to16 = [](long v) { return static_cast<short>(std::clamp<long>(v, -32768, 32767)); };
    Draw(port, qk::RectTemplate<short>(to16(rect.top), to16(rect.left), to16(rect.bottom), to16(rect.right)), angle);
}

// Returns true once a form was handed to the sink. A native picture whose frame can't be read
// gives no reference here, and the image is tried next.
bool CwPict::DrawNativePS(PictureSink* sink, const qk::RectTemplate<double>& rect, double angle) const
{
    if (!sink)
        return false;
    if (compat::CGPDFDocumentRef document = GetPDFDocument())
        sink->DrawPDFDocument(document, rect, angle);
    else if (QDPictRef picture = GetPictRef())
        sink->DrawQDPicture(picture, rect, angle);
    else if (compat::CGImageRef image = GetCGImageRef())
        sink->DrawImage(image, rect, angle);
    else
        return false;
    return true;
}

// Offers PDF data alone; a picture in any other form returns paramErr.
int CwPict::PutToClipboard() const
{
    if (!m_pdf)
        return compat::paramErr;
    compat::ScrapRef scrap = nullptr;
    if (const compat::OSStatus status = GetCurrentScrap(scrap))
        return status;
    const std::string_view bytes = CFDataGetBytes(m_pdf);
    return PutScrapFlavor(scrap, kImporterPDF, 0, static_cast<long>(bytes.size()), bytes.data());
}

// ---- comments ----

void CwPict::ProcessComments(const pict::CommentProc& proc) const
{
    if (m_native)
        pict::WalkComments(HandleBytes(m_native), proc);
}

void CwPict::LookForZelvaneSignature(std::int16_t kind, std::int16_t size, const unsigned char* data)
{
    // The size is compared as unsigned, so a length above 32767, which arrives negative, still
    // counts as long enough. The signature needs at least 4 bytes to be compared.
    if (kind == 498 && static_cast<std::uint16_t>(size) >= 4 && data && std::memcmp(data, "ZVTD", 4) == 0)
        gFoundSignature = true;
}

bool CwPict::WasGeneratedByZelvane() const
{
    if (!m_native)
        return false;
    // The callback can report through this flag alone, so it is cleared before the walk, or a hit
    // from an earlier picture would count for this one. Two walks must not overlap.
    gFoundSignature = false;
    ProcessComments(&CwPict::LookForZelvaneSignature);
    return gFoundSignature;
}

// Makes sure the picture sets a 1 x 1 pen size as its first opcode after the header, inserting
// that opcode if another one stands there. Pictures that are null, too short or of neither known
// version stay unchanged.
void CwPict::CheckPICT(compat::Handle picture)
{
    const std::size_t size = picture && *picture ? compat::GetHandleSize(picture) : 0;
    // Byte 12 is the last one read for version 1; the version 2 tests read up to byte 41 and check
    // for 42 bytes themselves.
    if (size < 13)
        return;
    const auto* b = reinterpret_cast<const unsigned char*>(*picture);
    const bool v2 = size >= 42 && b[10] == 0x00 && b[11] == 0x11 && b[12] == 0x02 && b[13] == 0xFF;
    const bool v1 = b[10] == 0x11 && b[11] == 0x01;
    std::size_t at = 0, grow = 0;
    // A version 2 picture has a 2-byte size, an 8-byte frame, 4 version bytes and a 26-byte header
    // opcode, so drawing starts at 40. Its opcodes take two bytes, hence 6 bytes to insert;
    // version 1 starts at 12 with one-byte opcodes and needs 5.
    if (v2 && !(b[40] == 0x00 && b[41] == 0x07)) {
        at = 40;
        grow = 6;
    } else if (v1 && b[12] != 0x07) {
        at = 12;
        grow = 5;
    }
    if (grow == 0 || compat::SetHandleSize(picture, size + grow) != compat::noErr)
        return;
    // Growing the handle may have moved its block, so the pointer is fetched again. The old and
    // new places of the tail overlap, hence memmove.
    auto* p = reinterpret_cast<unsigned char*>(*picture);
    std::memmove(p + at + grow, p + at, size - at);
    static constexpr unsigned char kPenSize2[6] = {0x00, 0x07, 0x00, 0x01, 0x00, 0x01};
    static constexpr unsigned char kPenSize1[5] = {0x07, 0x00, 0x01, 0x00, 0x01};
    std::memcpy(p + at, grow == 6 ? kPenSize2 : kPenSize1, grow);
    // The size field holds just the low 16 bits: 0xFFFE + 6 is stored as 0x0004.
    const unsigned picSize = ((static_cast<unsigned>(p[0]) << 8) | p[1]) + static_cast<unsigned>(grow);
    p[0] = static_cast<unsigned char>((picSize >> 8) & 0xFF);
    p[1] = static_cast<unsigned char>(picSize & 0xFF);
}
