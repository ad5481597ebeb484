/*
 * Implements the ZvFileTypeService interface on top of the program's raster, PostScript, PDF,
 * export and clipboard code. Most methods pass their arguments on to a free function of the same
 * name, so a change of behavior usually belongs in that function. Nothing reaches these methods
 * through ZvServices::FileTypes() until InstallFileTypeServices has put an object there.
 */
#include "FileTypeServices.h"

#include "Clipboard.h"
#include "ClipboardPaste.h"
#include "CopyCommand.h"
#include "ExportDispatcher.h"
#include "PDFGeneration.h"
#include "PDFSink.h"
#include "PostScriptStreamSinkMac.h"
#include "RasterImageMac.h"
#include "SDFilePages.h"
#include "ZvFileTypeService.h"

#include "CwPict.h"
#include "ZVText.h"

namespace {

// Has no fields, so one shared object can serve all callers; state lives in the functions it
// calls.
class FileTypeServices : public ZvFileTypeService {
public:
    std::optional<double> GetMaxClipMargin(const ZVText& label, const qk::PointTemplate3D<double>& p,
                                           const qk::PointTemplate3D<double>& direction, double length, double halfBand,
                                           double pixelSize) const override
    {
        // A label without a raster image gives no value at all, which callers must keep apart from
        // a margin of 0.
        const std::shared_ptr<RasterImage>& raster = label.GetRasterImage();
        if (raster == nullptr)
            return std::nullopt;
        // The order differs from this method's own: direction and pixel size come first, and
        // halfBand goes before length. Several of these are plain doubles, so a swapped pair would
        // still compile.
        return raster->GetMaxClipMargin(direction.x, direction.y, pixelSize, raster->GetInternalRect(), p, halfBand,
                                        length);
    }
    std::shared_ptr<RasterImage> MakeRasterImage(const qk::RectTemplate<long>& rect) override
    {
        return std::make_shared<RasterImageMac>(rect);
    }
    std::shared_ptr<PostScriptStreamSink> MakePostScriptStreamSink() override
    {
        return std::make_shared<PostScriptStreamSinkMac>();
    }
    std::shared_ptr<StackMachineGraphicSink> MakePDFSink(const qk::RectTemplate<double>& rect,
                                                         compat::CGContext* context) override
    {
        // CGRectMake wants an origin and a size, not two corners: left 10 and right 110 become x
        // 10 and width 100.
        return std::make_shared<PDFSink>(
            compat::CGRectMake(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), context);
    }
    compat::CFDataRef GetPDF(const ZvSelection& selection, bool transparent, bool quiet, bool paginate,
                             double scale) override
    {
        // The leading :: matters in this class. Without it the name would find the member itself,
        // and the call would recurse without end.
        return ::GetPDF(selection, transparent, quiet, paginate, scale);
    }
    compat::CFDataRef GetTemplateGridPDF(Document& document) override { return ::GetTemplateGridPDF(document); }
    std::int16_t ConvertTo(std::uint32_t type, const ZvSelection& selection, std::ostream* out, long flags, double r1,
                           double r2) override
    {
        // The free function does the choosing of the writer; its status, -50 included, goes back
        // unchanged.
        return ::ConvertTo(type, selection, out, flags, r1, r2);
    }
    void SaveEPSFStreamImpl(const ZvSelection& selection, std::ostream* out, std::uint32_t type, std::int16_t& status,
                            const std::string& text, const qk::RectTemplate<double>& drawRect,
                            const qk::RectTemplate<double>& rect) override
    {
        ::SaveEPSFStreamImpl(selection, out, type, status, text, drawRect, rect);
    }
    void SaveEPSFRectImpl(Page& page, CwFile* file, std::uint32_t type, const qk::RectTemplate<double>& area,
                          std::int16_t& status, const ZvSelection& selection) override
    {
        ::SaveEPSFRectImpl(page, file, type, area, status, selection);
    }
    void SaveSpecifiedTypeImpl(const ZvSelection& selection, std::uint32_t type, CwFile* file, int warn, double r1,
                               double r2, bool copy, Document* document) override
    {
        ::SaveSpecifiedTypeImpl(selection, type, file, warn, r1, r2, copy, document);
    }
    // No metafiles on this platform: nothing is pasted.
    std::int16_t PasteMetafileOrEnhMetafile(Page&, std::istream&, bool, int, std::uint32_t) override { return 0; }
    std::int16_t ReadSDFile(Page& page, std::istream& in, bool lasso, int preference) override
    {
        return ::ReadSDFile(page, in, lasso, preference);
    }
    std::int16_t ClpBd_BeginPut() override { return ::ClpBd_BeginPut(); }
    std::int16_t ClpBd_Put(long length, std::uint32_t flavour, const void* bytes) override
    {
        return ::ClpBd_Put(length, flavour, bytes);
    }
    std::int16_t ClpBd_EndPut() override { return ::ClpBd_EndPut(); }
    bool ClpBd_IsAvailable(std::uint32_t flavour) override { return ::ClpBd_IsAvailable(flavour); }
    std::string ClpBd_Get(std::uint32_t flavour) override { return ::ClpBd_Get(flavour); }
    std::int16_t ClpBd_PutPict(const CwPict& picture) override { return ::ClpBd_PutPict(picture); }
    std::unique_ptr<CwPict> ClpBd_GetPict() override
    {
        // The free function insists on reporting a length. This interface has no place for it, so
        // it is dropped.
        long length = 0;
        return ::ClpBd_GetPict(length);
    }
    std::int16_t GetClipboardFlavours(std::vector<std::uint32_t>& flavours) override
    {
        return ::GetClipboardFlavours(flavours);
    }
    std::int16_t Copy(const ZvSelection& selection) override { return ::Copy(selection); }
    std::int16_t MakePICT(const ZvSelection& selection, std::unique_ptr<CwPict>& picture, ZvScrapDataList& list,
                          bool delay, double resolution, bool flag) override
    {
        return ::MakePICT(selection, picture, list, delay, resolution, flag);
    }
    std::string MakeClipboardPDF(const ZvSelection& selection, bool quiet) override
    {
        // Goes to a function of another name, unlike GetPDF above, so the two can give different
        // PDFs for one selection.
        return SelectionPDFWithZVXML(selection, quiet);
    }
    bool PasteFromClipboard(Page& page, int preference) override { return ::PasteFromClipboard(page, preference); }
    bool PastePictureStructureData(Page& page, const CwPict& picture, int preference) override
    {
        return ::PastePictureStructureData(page, picture, preference);
    }
    bool PasteImage(Page& page, int preference, bool flag, double resolution) override
    {
        // Also forwards under another name: the picture is taken from the clipboard, not from an
        // argument.
        return PasteClipboardPicture(page, preference, flag, resolution);
    }
    std::int16_t OpenPictFile(Page& page, CwFile& file) override { return ::OpenPictFile(page, file); }
};

}  // namespace

// Install receives a shared_ptr to the base interface, so callers see only what ZvFileTypeService
// declares.
void InstallFileTypeServices() { ZvServices::FileTypes().Install(std::make_shared<FileTypeServices>()); }
