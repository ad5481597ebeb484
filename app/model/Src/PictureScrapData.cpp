/*
 * Carries one owned picture between a document selection, the clipboard and a page.
 * CopyFromDocument and GetFromClipboard fill an empty scrap and leave a picture already held as it
 * is. PastePicture first tries to rebuild objects from the structure data that came with the
 * picture, then falls back to PasteImage, which places the picture itself as one new object. That
 * step moves the picture out, so the scrap is empty afterwards.
 */
#include "PictureScrapData.h"

#include "CwPict.h"
#include "DocScale.h"
#include "Page.h"
#include "ScrapDataList.h"
#include "ZVPictDesc.h"
#include "ZvFileTypeService.h"
#include "ZvPlatformService.h"
#include "ZvToolService.h"

#include <cmath>

namespace {

// The preference under which a paste that makes nothing is answered with the alert sound.
constexpr PastePreference kPasteBeepsOnFailure = 4;

// Twips per inch: a frame in pixels at a resolution becomes document units by 1440 / dpi.
constexpr double kTwipsPerInch = 1440;

// Only a picture whose one form is the native one has native data to repair; asking another for
// its native form would convert it.
bool HoldsOnlyNativeForm(const CwPict& picture)
{
    return picture.GetPDF() == nullptr && picture.GetGIFData().empty() && picture.GetTIFFData().empty() &&
        picture.GetPNGData().empty() && picture.GetJPEGData().empty() && picture.GetBMPData().empty();
}

}  // namespace

ZvPictureScrapData::ZvPictureScrapData(std::unique_ptr<CwPict> picture)
    : m_picture(std::move(picture))
{
}

ZvPictureScrapData::~ZvPictureScrapData() = default;

ZvPictureScrapData* ZvPictureScrapData::SCreate(std::unique_ptr<CwPict> picture)
{
    return new PDFPictureScrapData(std::move(picture));
}

std::int16_t ZvPictureScrapData::CopyFromDocument(const ZvSelection& selection)
{
    if (m_picture)
        return 0;
    ZvZVXScrapFormats list;
    return ZvServices::FileTypes()->MakePICT(selection, m_picture, list, false, 0, false);
}

bool ZvPictureScrapData::GetFromClipboard()
{
    if (!m_picture)
        m_picture = ZvServices::FileTypes()->ClpBd_GetPict();
    return HasData();
}

std::int16_t ZvPictureScrapData::PutOnClipboard(bool) const
{
    return m_picture ? ZvServices::FileTypes()->ClpBd_PutPict(*m_picture) : 0;
}

bool ZvPictureScrapData::PasteInDocument(Page* page, PastePreference preference) const
{
    if (!m_picture || page == nullptr)
        return false;
    return PastePictureCommentStructure(*page, *m_picture, preference);
}

// The file type service does the structure paste here, where the base class replays the picture's
// comments into a list. PastePicture builds this type, so this is the version it runs.
bool PDFPictureScrapData::PasteInDocument(Page* page, PastePreference preference) const
{
    if (!GetPict() || page == nullptr)
        return false;
    return ZvServices::FileTypes()->PastePictureStructureData(*page, *GetPict(), preference);
}

namespace {

// The list the comment walk of GetPictStructureData fills.
ZvScrapDataList* gCommentTarget = nullptr;

}  // namespace

std::int16_t GetPictStructureData(const CwPict* picture, ZvScrapDataList& list)
{
    if (picture == nullptr)
        return 0;
    // DoMyComment has no parameter for the list, so the target travels through gCommentTarget. The
    // previous target is put back on return and on a throw; otherwise a walk started inside
    // another would cut the outer one off from its list.
    ZvScrapDataList* const outer = gCommentTarget;
    gCommentTarget = &list;
    try {
        picture->ProcessComments(&DoMyComment);
    } catch (...) {
        gCommentTarget = outer;
        throw;
    }
    gCommentTarget = outer;
    return 0;
}

void DoMyComment(std::int16_t kind, std::int16_t size, const unsigned char* data)
{
    // Outside a walk there is no list to fill, and a comment without data bytes is skipped.
    if (gCommentTarget != nullptr && size > 0)
        gCommentTarget->RebuildFromData(kind, size, data);
}

bool PastePictureCommentStructure(Page& page, const CwPict& picture, PastePreference preference)
{
    ZvPictureScrapFormats list;
    if (GetPictStructureData(&picture, list) != 0)
        return false;
    return list.PasteInDocument(&page, preference);
}

bool ZvPictureScrapData::PasteImage(Page& page, PastePreference preference, bool /*flag*/, double resolution)
{
    if (!m_picture)
        return false;
    if (PasteImageIfOLEAvailable())
        return true;
    ZVPictDesc* object = page.MakeZVPictDesc(-1);
    if (object == nullptr) {
        if (preference == kPasteBeepsOnFailure)
            ZvServices::Platform()->PlayAlertSound();
        return false;
    }
    if (HoldsOnlyNativeForm(*m_picture))
        CwPict::CheckPICT(m_picture->GetNative());
    else
        m_picture->GetCGImageRef();  // a bitmap's pixel size is known once its image is made
    // With resolution 0 the factor comes out as kScreenScale. A resolution of 144 gives 1440 / 144
    // = 10, so a frame 288 pixels wide becomes 2880 units.
    const double dpi = resolution != 0 ? resolution : kTwipsPerInch / kScreenScale;
    const double factor = kTwipsPerInch / dpi;
    // The frame is read after the image is made above and before SetPicture takes m_picture away.
    const qk::RectTemplate<long> frame = m_picture->GetFrame();
    object->SetInternalRect({frame.top * factor, frame.left * factor, frame.bottom * factor, frame.right * factor});
    object->SetPicture(std::move(m_picture));
    object->SetGroupWithUndo(nullptr);
    ZvServices::Tools()->CenterOnVisiblePage(page, *object);
    object->ModifiedBounds();
    return true;
}

// A null picture fails both attempts and leaves the page as it was.
void Page::PastePicture(std::unique_ptr<CwPict> picture, int preference, double resolution)
{
    PDFPictureScrapData data(std::move(picture));
    if (!data.PasteInDocument(this, preference))
        data.PasteImage(*this, preference, false, resolution);
}
