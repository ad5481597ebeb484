#include "Clipboard.h"

#include "CwPict.h"
#include "FinderFileType.h"
#include "ScrapTextStyle.h"

#include "compatCFBase.h"
#include "compatHandles.h"
#include "compatScrap.h"

#include <cstring>
#include <string>

namespace {

constexpr long kNoData = -108;
constexpr FinderFileType kFlavourPICT = FileTypeCode("PICT");
constexpr FinderFileType kFlavourPDF = FileTypeCode("PDF ");
constexpr FinderFileType kFlavourTIFF = FileTypeCode("TIFF");
constexpr FinderFileType kFlavourCsty = FileTypeCode("Csty");

}  // namespace

std::int16_t ClpBd_BeginPut() { return static_cast<std::int16_t>(compat::ClearCurrentScrap()); }

std::int16_t ClpBd_Put(long length, FinderFileType flavour, const void* bytes)
{
    compat::ScrapRef scrap = nullptr;
    if (const compat::OSStatus got = compat::GetCurrentScrap(scrap); got != 0)
        return static_cast<std::int16_t>(got);
    if (length <= 0) {
        compat::PutScrapFlavor(scrap, flavour, compat::kScrapFlavorMaskNone, compat::kScrapFlavorSizeUnknown, nullptr);
    } else if (flavour == kFlavourCsty) {
        // The program's own style record travels big-endian; the caller's copy stays as it was.
        std::string record(static_cast<const char*>(bytes), static_cast<std::size_t>(length));
        ConvertInternalClipboardStylesEndianess(record.data(), record.size(), true);
        compat::PutScrapFlavor(scrap, flavour, compat::kScrapFlavorMaskNone, length, record.data());
    } else {
        compat::PutScrapFlavor(scrap, flavour, compat::kScrapFlavorMaskNone, length, bytes);
    }
    return 0;
}

// The flavours are on the clipboard as soon as they are put.
std::int16_t ClpBd_EndPut() { return 0; }

bool ClpBd_IsAvailable(FinderFileType flavour)
{
    compat::ScrapRef scrap = nullptr;
    compat::ScrapFlavorFlags flags = 0;
    std::size_t size = 0;
    return compat::GetCurrentScrap(scrap) == 0 && compat::GetScrapFlavorFlags(scrap, flavour, flags) == 0 &&
        compat::GetScrapFlavorSize(scrap, flavour, size) == 0 && size > 0;
}

std::string ClpBd_Get(FinderFileType flavour, long& length)
{
    length = kNoData;
    compat::ScrapRef scrap = nullptr;
    std::string bytes;
    if (compat::GetCurrentScrap(scrap) != 0 || compat::GetScrapFlavorData(scrap, flavour, bytes) != 0)
        return {};
    length = static_cast<long>(bytes.size());
    if (flavour == kFlavourCsty)
        ConvertInternalClipboardStylesEndianess(bytes.data(), bytes.size(), false);
    return bytes;
}

std::string ClpBd_Get(FinderFileType flavour)
{
    long length = 0;
    return ClpBd_Get(flavour, length);
}

std::int16_t ClpBd_PutPict(const CwPict& picture) { return static_cast<std::int16_t>(picture.PutToClipboard()); }

std::unique_ptr<CwPict> ClpBd_GetPict(long& length)
{
    std::unique_ptr<CwPict> legacy;
    const std::string pict = ClpBd_Get(kFlavourPICT, length);
    if (!pict.empty()) {
        compat::Handle handle = compat::NewHandle(pict.size());
        if (handle != nullptr) {
            std::memcpy(*handle, pict.data(), pict.size());
            legacy = std::make_unique<CwPict>(handle, true, false);
            // A picture drawn by this program is used unchanged.
            if (legacy->WasGeneratedByZelvane())
                return legacy;
        }
    }
    const std::string pdf = ClpBd_Get(kFlavourPDF, length);
    if (!pdf.empty()) {
        auto picture = std::make_unique<CwPict>();
        const compat::CFRef<compat::CFDataRef> data(compat::CFDataCreate(pdf));
        picture->SetPDF(data.get());
        return picture;
    }
    long tiffLength = 0;
    const std::string tiff = ClpBd_Get(kFlavourTIFF, tiffLength);
    if (!tiff.empty()) {
        // A small bitmap of a foreign picture is kept beside it; a larger one replaces it.
        auto fresh = std::make_unique<CwPict>();
        qk::RectTemplate<long> frame;
        // Asking for the frame decodes the image, so unreadable data is refused here.
        if (fresh->SetTIFFData(tiff, &frame) == 0) {
            if (legacy == nullptr || tiff.size() <= pict.size()) {
                length = tiffLength;
                return fresh;
            }
            legacy->SetTIFFData(tiff);
        }
    }
    return legacy;
}
