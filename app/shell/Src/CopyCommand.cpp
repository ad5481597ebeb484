#include "CopyCommand.h"

#include "Clipboard.h"
#include "ExportDispatcher.h"

#include "CwPict.h"
#include "MoleculeAnalyzer.h"
#include "PageDraw.h"
#include "ScrapDataList.h"
#include "ZVPictDesc.h"
#include "ZvDialogService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvToolService.h"

#include "compatCFBase.h"

#include <sstream>

namespace {

constexpr FinderFileType kFlavourPDF = FileTypeCode("PDF ");

const ZVPictDesc* OnePictureObject(const ZvSelection& selection)
{
    const ZVObjectSet<ZVObject*>& objects = selection.GetObjects();
    return objects.size() == 1 ? dynamic_cast<const ZVPictDesc*>(*objects.begin()) : nullptr;
}

}  // namespace

bool IsMetafileEmpty(const ZVPictDesc* object)
{
    return object == nullptr || object->GetPicture() == nullptr || object->GetPicture()->GetNative() == nullptr;
}

std::unique_ptr<CwPict> MakeSimplePICT(const ZvSelection& selection)
{
    const ZVPictDesc* object = OnePictureObject(selection);
    if (IsMetafileEmpty(object))
        return nullptr;
    return std::make_unique<CwPict>(*object->GetPicture());
}

std::string SelectionPDFWithZVXML(const ZvSelection& selection, bool quiet)
{
    std::ostringstream out;
    const long flags = kExportNoBackground | kExportEmbedDocument | (quiet ? kExportSilent : 0);
    if (ConvertTo(kFlavourPDF, selection, &out, flags, 0, 0) != 0)
        return {};
    return out.str();
}

void DrawObjectsIntoPicture(CwPict& picture, const ZvSelection& selection, const qk::RectTemplate<double>&,
                            std::int16_t&)
{
    const std::string pdf = SelectionPDFWithZVXML(selection, true);
    if (pdf.empty())
        return;
    const compat::CFRef<compat::CFDataRef> data(compat::CFDataCreate(pdf));
    picture.SetPDF(data.get());
}

std::int16_t MakePICT(const ZvSelection& selection, std::unique_ptr<CwPict>& picture, ZvScrapDataList& list, bool,
                      double, bool)
{
    std::int16_t status = 0;
    try {
        picture = MakeSimplePICT(selection);
        const qk::RectTemplate<double> rect = selection.GetObjectsRectForGraphicsOutput();
        list.CopyFromDocument(selection, kIterateAllQuietly);
        if (!picture) {
            picture = std::make_unique<CwPict>();
            DrawObjectsIntoPicture(*picture, selection, rect, status);
        }
    } catch (std::int16_t thrown) {
        status = thrown;
        picture.reset();
    }
    gAlwaysDraw = false;
    return status;
}

std::int16_t PutPictClipboard(const CwPict* picture, const ZvScrapDataList& list, bool promise)
{
    if (promise) {
        ClpBd_Put(0, kFlavourPDF, nullptr);
    } else if (picture != nullptr) {
        if (const std::int16_t status = ClpBd_PutPict(*picture); status != 0)
            throw status;
    }
    if (const std::int16_t status = list.PutOnClipboard(kIterateAllQuietly, promise); status != 0)
        throw status;
    return 0;
}

std::int16_t MyPutScrap(const CwPict* picture, const ZvScrapDataList& list, bool clear, bool promise)
{
    if (clear)
        if (const std::int16_t status = ClpBd_BeginPut(); status != 0)
            return status;
    std::int16_t status = 0;
    try {
        status = PutPictClipboard(picture, list, promise);
    } catch (std::int16_t thrown) {
        status = thrown;
    }
    if (clear) {
        const std::int16_t ended = ClpBd_EndPut();
        if (status == 0)
            status = ended;
    }
    return status;
}

std::int16_t Copy(const ZvSelection& selection)
{
    if (ZvServices::Preferences()->GetPrefBool("checkCopy") && selection.GetAnalyzer().inError &&
        ZvServices::Dialogs()->SDisplayMoleculeAnalyzerErrors(selection.GetAnalyzer(), 0))
        return -128;
    if (std::unique_ptr<CwPict> picture = MakeSimplePICT(selection)) {
        ZvZVXScrapFormats list;
        list.CopyFromDocument(selection, kIterateAllQuietly);
        return MyPutScrap(picture.get(), list, true, false);
    }
    std::int16_t status = 0;
    if (DoOleCopyIfIsAvailable(selection, status))
        return status;
    ZvCopyScrapFormats list(selection.OneLabel() != nullptr || selection.OneTitle() != nullptr);
    std::unique_ptr<CwPict> picture;
    status = MakePICT(selection, picture, list, false, 0, true);
    if (status == 0 && picture)
        status = MyPutScrap(picture.get(), list, true, false);
    return status;
}

DeferTask::DeferTask() { ZvServices::Tools()->DeferCrossCheck(1); }

DeferTask::~DeferTask() { ZvServices::Tools()->DeferCrossCheck(-1); }
