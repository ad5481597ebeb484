#include "ClipboardPaste.h"

#include "Clipboard.h"
#include "PDFExtender.h"

#include "CwFile.h"
#include "CwPict.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "PasteFrom.h"
#include "PictureScrapData.h"
#include "ScrapDataList.h"
#include "ZVPictDesc.h"
#include "ZvPlatformService.h"
#include "ZvToolService.h"

#include "compatCFBase.h"
#include "compatHandles.h"
#include "compatScrap.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr FinderFileType kTypePDF = FileTypeCode("PDF ");
constexpr FinderFileType kTypePICT = FileTypeCode("PICT");
constexpr std::size_t kPictFileHeader = 512;
constexpr short kPlacePictureAlert = 534;
constexpr short kPasteCautionAlert = 2;
// A picture's frame in pixels becomes document units at the screen scale.
constexpr double kPixelsToUnits = kScreenScale;

// The picture starts as a version-1 or version-2 legacy picture.
bool IsLegacyPicture(const std::string& bytes)
{
    if (bytes.size() >= 12 && static_cast<unsigned char>(bytes[10]) == 0x11 && bytes[11] == 0x01)
        return true;
    return bytes.size() >= 14 && bytes[10] == 0x00 && static_cast<unsigned char>(bytes[11]) == 0x11 &&
        bytes[12] == 0x02 && static_cast<unsigned char>(bytes[13]) == 0xFF;
}

bool ReadWholeFile(const CwFile& file, std::string& bytes)
{
    std::ifstream in(file.GetFullPathName(), std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Raises the document's undo-disable count while it lives.
class UndoDisabled {
public:
    explicit UndoDisabled(Document* document)
        : m_document(document)
    {
        if (m_document)
            m_document->RaiseUndoDisableCount();
    }
    ~UndoDisabled()
    {
        if (m_document)
            m_document->LowerUndoDisableCount();
    }
    UndoDisabled(const UndoDisabled&) = delete;
    UndoDisabled& operator=(const UndoDisabled&) = delete;

private:
    Document* m_document;
};

}  // namespace

std::int16_t GetClipboardFlavours(std::vector<std::uint32_t>& flavours)
{
    flavours.clear();
    compat::ScrapRef scrap = nullptr;
    std::vector<compat::ScrapFlavorInfo> infos;
    if (const compat::OSStatus status = compat::GetCurrentScrap(scrap); status != 0)
        return static_cast<std::int16_t>(status);
    if (const compat::OSStatus status = compat::GetScrapFlavorInfoList(scrap, infos); status != 0)
        return static_cast<std::int16_t>(status);
    for (const compat::ScrapFlavorInfo& info : infos)
        flavours.push_back(info.type);
    return 0;
}

bool PasteFromClipboard(Page& page, int preference)
{
    ZvPasteScrapFormats list;
    return list.PasteFromClipboard(&page, preference);
}

bool PastePictureStructureData(Page& page, const CwPict& picture, int preference)
{
    if (compat::CFDataRef pdf = picture.GetPDF()) {
        const std::optional<std::string> xml = FindExtendedPDFXMLData(compat::CFDataGetBytes(pdf));
        if (xml && StringAppearsToBeZVXML(*xml) &&
            PasteFrom(&page, *xml, "<pdf clipboard>", FileTypeCode("ZvxM"), true, 4, nullptr, false) == 0)
            return true;
    }
    return PastePictureCommentStructure(page, picture, preference);
}

bool PasteClipboardPicture(Page& page, int preference, bool flag, double resolution)
{
    long length = 0;
    std::unique_ptr<CwPict> picture = ClpBd_GetPict(length);
    if (!picture)
        return false;
    ZvPictureScrapData data(std::move(picture));
    return data.PasteImage(page, preference, flag, resolution);
}

std::int16_t OpenPictFile(Page& page, CwFile& file)
{
    auto picture = std::make_unique<CwPict>();
    ZvPictureScrapFormats list;
    std::string bytes;
    if (file.type == kTypePDF) {
        if (!ReadWholeFile(file, bytes))
            return -36;  // I/O error
        const compat::CFRef<compat::CFDataRef> data(compat::CFDataCreate(bytes));
        picture->SetPDF(data.get());
        auto copy = std::make_unique<CwPict>();
        copy->SetPDF(data.get());
        list.Add(ZvPictureScrapData::SCreate(std::move(copy)));
    } else if (file.type == kTypePICT) {
        if (!ReadWholeFile(file, bytes))
            return -36;
        if (bytes.size() <= kPictFileHeader)
            return 1;
        bytes.erase(0, kPictFileHeader);
        if (!IsLegacyPicture(bytes))
            return 1;
        compat::Handle handle = compat::NewHandle(bytes.size());
        if (handle == nullptr)
            return -108;
        std::memcpy(*handle, bytes.data(), bytes.size());
        picture->SetNative(handle, true, false);
    } else {
        // Clippings and EPS previews live in resource forks, which files here do not have.
        return -50;
    }
    Document* document = page.GetDocument();
    if (const std::int16_t status = GetPictStructureData(picture.get(), list); status != 0)
        return status;
    bool pasted = false;
    {
        const UndoDisabled quiet(document);
        pasted = list.PasteInDocument(&page, 3);
    }
    if (pasted) {
        if (document)
            document->NothingLassoed();
        return 0;
    }
    const std::string texts[4] = {file.GetName(), {}, {}, {}};
    if (ZvServices::Platform()->StringAlert(kPasteCautionAlert, kPlacePictureAlert, document, texts) == 2)
        return -128;
    const UndoDisabled quiet(document);
    ZVPictDesc* object = page.MakeZVPictDesc(-1);
    if (object == nullptr)
        return -128;
    if (picture->GetPDF() == nullptr)
        CwPict::CheckPICT(picture->GetNative());
    const qk::RectTemplate<long> frame = picture->GetFrame();
    object->SetInternalRect({frame.top * kPixelsToUnits, frame.left * kPixelsToUnits, frame.bottom * kPixelsToUnits,
                             frame.right * kPixelsToUnits});
    object->SetPicture(std::move(picture));
    ZvServices::Tools()->CenterOnVisiblePage(page, *object);
    if (document)
        document->NothingLassoed();
    return 0;
}
