#pragma once
// File types, export and clipboard: the file type table, export, clipboard data, drag and drop,
// and the raster images of labels. Members are added here by the app issue that needs one (see
// ZvServices.h).

#include "ZvServices.h"

#include "compatCFBase.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CwPortBase;
class ZVText;
class CwFile;
class CwPict;
class Document;
class Page;
class PostScriptStreamSink;
class StackMachineGraphicSink;
namespace compat {
struct CGContext;
}
class ZvScrapDataList;
class ZvSelection;

// An off-screen ARGB bitmap of a pixel rectangle with a drawing port over it: texts keep one as
// the cached drawing of a caption or label. Made through the file-types slot.
class RasterImage {
public:
    using PixelRect = qk::RectTemplate<long>;

    explicit RasterImage(const PixelRect& rect)
        : m_rect(rect)
    {
    }
    RasterImage(const RasterImage&) = delete;
    RasterImage& operator=(const RasterImage&) = delete;
    virtual ~RasterImage() = default;

    // The port that draws into the bitmap (made on first use; y down, pixel (rect.left, rect.top)
    // at the bitmap's top left).
    virtual std::shared_ptr<CwPortBase> GetPort() = 0;
    // A new image of the same rectangle with the same pixels and owner's rectangle.
    virtual std::shared_ptr<RasterImage> Clone() = 0;
    // Copies the pixels of source (in this image's pixels) onto the port's pixels at destination.
    virtual void DrawIntoPort(CwPortBase* port, const PixelRect& source, const PixelRect& destination, bool noFlip) = 0;
    // Over the pixels whose alpha is not 0: u = internal.left - origin.x + column * step, v the
    // same down from internal.top; the largest projection p = (u dx + v dy) / norm (at least 0)
    // of those with radius^2 > u^2 + v^2 - p^2.
    virtual double GetMaxClipMargin(double dx, double dy, double step, const qk::RectTemplate<double>& internal,
                                    const qk::PointTemplate3D<double>& origin, double radius, double norm) = 0;
    // The first pixel (32-bit ARGB, premultiplied) of the row, null outside the bitmap.
    virtual const std::uint32_t* GetRowPixels(long row) = 0;
    // Makes every pixel transparent.
    virtual void Clear() = 0;

    const PixelRect& GetRect() const { return m_rect; }
    long Width() const { return m_rect.right - m_rect.left; }
    long Height() const { return m_rect.bottom - m_rect.top; }
    // The document rectangle the owner drew into the image (a clone copies it).
    const qk::RectTemplate<double>& GetInternalRect() const { return m_internal; }
    void SetInternalRect(const qk::RectTemplate<double>& rect) { m_internal = rect; }

    // Null for null, else a clone.
    static std::shared_ptr<RasterImage> SClone(const std::shared_ptr<RasterImage>& image)
    {
        return image ? image->Clone() : nullptr;
    }
    // A new image when there is none or its rectangle differs; else the same one, cleared.
    static std::shared_ptr<RasterImage> SRecreateIfNeeded(const std::shared_ptr<RasterImage>& image,
                                                          const PixelRect& rect);

private:
    PixelRect m_rect;
    qk::RectTemplate<double> m_internal;
};

class ZvFileTypeService {
public:
    static constexpr const char* kName = "file types, export and clipboard";
    virtual ~ZvFileTypeService() = default;

    // The clearance of a label's ink along a bond: over the inked pixels (32-bit value at least
    // 0x01000000) of the label's raster within halfBand of the line through p along direction,
    // the largest projection onto direction divided by length; 0 when none. No value when the
    // label has no raster image. pixelSize is document units per device pixel.
    virtual std::optional<double> GetMaxClipMargin(const ZVText& /*label*/, const qk::PointTemplate3D<double>& /*p*/,
                                                   const qk::PointTemplate3D<double>& /*direction*/, double /*length*/,
                                                   double /*halfBand*/, double /*pixelSize*/) const
    {
        throw MissingService(kName, "RasterImageMac::GetMaxClipMargin");
    }
    // A new, transparent raster image of the pixel rectangle.
    virtual std::shared_ptr<RasterImage> MakeRasterImage(const qk::RectTemplate<long>& /*rect*/)
    {
        throw MissingService(kName, "RasterImageMac::RasterImageMac");
    }
    // Drag_GetDropPoint: the window point of the drag being dropped; none while no drop is under
    // way (and without drag and drop at all).
    virtual std::optional<qk::PointTemplate3D<long>> Drag_GetDropPoint() const { return std::nullopt; }
    // PostScriptStreamSink::SCreate: the platform stream sink, with an empty font list and the
    // font substitutions loaded.
    virtual std::shared_ptr<PostScriptStreamSink> MakePostScriptStreamSink()
    {
        throw MissingService(kName, "PostScriptStreamSink::SCreate");
    }
    // ConvertTo: the selection in the format of the type (a four-character code) to the stream;
    // flags 4 no background and 8 silent for EPS, 16 paginate and 32 embed the document for
    // PDF; the doubles are raster resolutions (0: the preferences). -50 for a type not handled.
    virtual std::int16_t ConvertTo(std::uint32_t /*type*/, const ZvSelection& /*selection*/, std::ostream* /*out*/,
                                   long /*flags*/, double /*r1*/, double /*r2*/)
    {
        throw MissingService(kName, "ConvertTo");
    }
    // PDFSink: the sink that executes the objects' PostScript-style drawing on the context; without
    // a context on a PDF context of its own whose media box is the rectangle (points).
    virtual std::shared_ptr<StackMachineGraphicSink> MakePDFSink(const qk::RectTemplate<double>& /*rect*/,
                                                                 compat::CGContext* /*context*/)
    {
        throw MissingService(kName, "PDFSink::PDFSink");
    }
    // The flavours (four-character codes) on the clipboard, in its order; a platform error
    // as the status (then no flavours).
    virtual std::int16_t GetClipboardFlavours(std::vector<std::uint32_t>& /*flavours*/)
    {
        throw MissingService(kName, "GetCurrentScrap");
    }
    // ZvScrapDataList::PasteFromClipboard of the paste list (ZvPasteScrapFormats): the first entry
    // whose flavour is on the clipboard and that pastes into the page wins; true when one did.
    virtual bool PasteFromClipboard(Page& /*page*/, int /*preference*/)
    {
        throw MissingService(kName, "ZvScrapDataList::PasteFromClipboard");
    }
    // ZvPictureScrapData::PasteInDocument: pastes the structure data a picture carries (its
    // comments through GetPictStructureData and a ZvPictureScrapFormats list, or the ZVXML text
    // embedded in its PDF); true when something was pasted.
    virtual bool PastePictureStructureData(Page& /*page*/, const CwPict& /*picture*/, int /*preference*/)
    {
        throw MissingService(kName, "ZvPictureScrapData::PasteInDocument");
    }
    // ZvPictureScrapData::PasteImage: the clipboard picture as a picture object.
    virtual bool PasteImage(Page& /*page*/, int /*preference*/, bool /*flag*/, double /*value*/)
    {
        throw MissingService(kName, "ZvPictureScrapData::PasteImage");
    }
    // SaveEPSFStreamImpl: writes the EPS text, when not empty, to the stream (and whatever
    // preview the platform adds).
    virtual void SaveEPSFStreamImpl(const ZvSelection& /*selection*/, std::ostream* /*out*/, std::uint32_t /*type*/,
                                    std::int16_t& /*status*/, const std::string& /*text*/,
                                    const qk::RectTemplate<double>& /*drawRect*/,
                                    const qk::RectTemplate<double>& /*rect*/)
    {
        throw MissingService(kName, "SaveEPSFStreamImpl");
    }
    // SaveEPSFRectImpl: the platform's preview of an 'EPSP' file after a successful write.
    virtual void SaveEPSFRectImpl(Page& /*page*/, CwFile* /*file*/, std::uint32_t /*type*/,
                                  const qk::RectTemplate<double>& /*area*/, std::int16_t& /*status*/,
                                  const ZvSelection& /*selection*/)
    {
        throw MissingService(kName, "SaveEPSFRectImpl");
    }
    // SaveSpecifiedTypeImpl: the platform's bookkeeping after an EPS save.
    virtual void SaveSpecifiedTypeImpl(const ZvSelection& /*selection*/, std::uint32_t /*type*/, CwFile* /*file*/,
                                       int /*warn*/, double /*r1*/, double /*r2*/, bool /*copy*/,
                                       Document* /*document*/)
    {
        throw MissingService(kName, "SaveSpecifiedTypeImpl");
    }
    // GetPDF: PDF data of the selection (a new reference the caller releases), or null.
    virtual compat::CFDataRef GetPDF(const ZvSelection&, bool, bool, bool, double)
    {
        throw MissingService(kName, "GetPDF");
    }
    // GetTemplateGridPDF: PDF data of a template document's grid (the caller releases), or null.
    virtual compat::CFDataRef GetTemplateGridPDF(Document&) { throw MissingService(kName, "GetTemplateGridPDF"); }
    // OpenPictFile: reads a picture file into a picture object on the page; a status.
    virtual std::int16_t OpenPictFile(Page&, CwFile&) { throw MissingService(kName, "OpenPictFile"); }
    // ReadSDFile: reads an SD file onto the page, each structure with its data fields; a status.
    virtual std::int16_t ReadSDFile(Page& /*page*/, std::istream& /*in*/, bool /*lasso*/, int /*preference*/)
    {
        throw MissingService(kName, "ReadSDFile");
    }
    // PasteMetafileOrEnhMetafile: pastes nothing on this platform; 0.
    virtual std::int16_t PasteMetafileOrEnhMetafile(Page& /*page*/, std::istream& /*in*/, bool /*lasso*/,
                                                    int /*preference*/, std::uint32_t /*type*/)
    {
        throw MissingService(kName, "PasteMetafileOrEnhMetafile");
    }
    // The clipboard: BeginPut clears it for new data, Put adds one flavour's bytes, EndPut
    // finishes (each a status); IsAvailable tells whether it holds the flavour, Get gives the
    // flavour's bytes (empty when absent).
    virtual std::int16_t ClpBd_BeginPut() { throw MissingService(kName, "ClpBd_BeginPut"); }
    virtual std::int16_t ClpBd_Put(long /*length*/, std::uint32_t /*flavour*/, const void* /*bytes*/)
    {
        throw MissingService(kName, "ClpBd_Put");
    }
    virtual std::int16_t ClpBd_EndPut() { throw MissingService(kName, "ClpBd_EndPut"); }
    virtual bool ClpBd_IsAvailable(std::uint32_t /*flavour*/) { throw MissingService(kName, "ClpBd_IsAvailable"); }
    virtual std::string ClpBd_Get(std::uint32_t /*flavour*/) { throw MissingService(kName, "ClpBd_Get"); }
    // Copy: the selection to the clipboard in every copy flavour; a status.
    virtual std::int16_t Copy(const ZvSelection& /*selection*/) { throw MissingService(kName, "Copy"); }
    // MakePICT: the clipboard picture of the selection (a single picture object's own picture, or
    // the PDF of the drawing with its ZVXML embedded) after the list's members took their copies;
    // a status (then no picture).
    virtual std::int16_t MakePICT(const ZvSelection& /*selection*/, std::unique_ptr<CwPict>& /*picture*/,
                                  ZvScrapDataList& /*list*/, bool /*delay*/, double /*resolution*/, bool /*flag*/)
    {
        throw MissingService(kName, "MakePICT");
    }
    // ClpBd_PutPict: the picture's PDF on the clipboard as 'PDF '; -50 without PDF data.
    virtual std::int16_t ClpBd_PutPict(const CwPict& /*picture*/) { throw MissingService(kName, "ClpBd_PutPict"); }
    // ClpBd_GetPict: the best picture flavour of the clipboard, or null.
    virtual std::unique_ptr<CwPict> ClpBd_GetPict() { throw MissingService(kName, "ClpBd_GetPict"); }
    // The PDF of the selection with its ZVXML embedded, as a drag offers it (quiet: the drawing
    // notifies nobody); empty when no PDF can be made.
    virtual std::string MakeClipboardPDF(const ZvSelection& /*selection*/, bool /*quiet*/)
    {
        throw MissingService(kName, "DrawObjectsIntoPicture");
    }
};

inline std::shared_ptr<RasterImage> RasterImage::SRecreateIfNeeded(const std::shared_ptr<RasterImage>& image,
                                                                   const PixelRect& rect)
{
    const PixelRect& r = image ? image->GetRect() : rect;
    if (image == nullptr || r.top != rect.top || r.left != rect.left || r.bottom != rect.bottom ||
        r.right != rect.right)
        return ZvServices::FileTypes()->MakeRasterImage(rect);
    image->Clear();
    return image;
}
