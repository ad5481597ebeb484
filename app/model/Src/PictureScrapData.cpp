#include "PictureScrapData.h"

#include "CwPict.h"
#include "DocScale.h"
#include "Page.h"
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

bool ZvPictureScrapData::PasteInDocument(Page* page, PastePreference preference) const
{
    if (!m_picture || page == nullptr)
        return false;
    return ZvServices::FileTypes()->PastePictureStructureData(*page, *m_picture, preference);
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
    const double dpi = resolution != 0 ? resolution : kTwipsPerInch / kScreenScale;
    const double factor = kTwipsPerInch / dpi;
    const qk::RectTemplate<long> frame = m_picture->GetFrame();
    object->SetInternalRect({frame.top * factor, frame.left * factor, frame.bottom * factor, frame.right * factor});
    object->SetPicture(std::move(m_picture));
    object->SetGroupWithUndo(nullptr);
    ZvServices::Tools()->CenterOnVisiblePage(page, *object);
    object->ModifiedBounds();
    return true;
}

void Page::PastePicture(std::unique_ptr<CwPict> picture, int preference, double resolution)
{
    ZvPictureScrapData data(std::move(picture));
    if (!data.PasteInDocument(this, preference))
        data.PasteImage(*this, preference, false, resolution);
}
