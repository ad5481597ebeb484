#include "SaveRoad.h"

#include "CwAlert.h"
#include "CwFile.h"
#include "CwModal.h"
#include "CwPict.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "ErrorReporting.h"
#include "FileTypes.h"
#include "Page.h"
#include "RecentFiles.h"
#include "SpecialFolders.h"
#include "ZvDocumentIOService.h"
#include "ZvGuiModelService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvTemplateService.h"
#include "ZvViewService.h"

#include "compatCFBase.h"
#include "compatHandles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr OSErr kCancelled = -128;
constexpr OSErr kSaveRoadFileNotFound = -43;
constexpr std::uint32_t kZVTS = compat::FourCC("ZVTS");
constexpr std::uint32_t kZVTT = compat::FourCC("ZVTT");
constexpr std::uint32_t kStationeryZVTS = compat::FourCC("sVTS");
constexpr std::uint32_t kStationeryZVTT = compat::FourCC("sVTT");
constexpr std::uint32_t kZvxM = compat::FourCC("ZvxM");
constexpr std::uint32_t kCreator = compat::FourCC("ZVTD");
constexpr std::uint32_t kSaveRoadQuitCommand = 16;
constexpr std::int16_t kForeignFormatDialog = 305;
constexpr std::int16_t kNativeExistsAlert = 556;
constexpr std::int16_t kTemplatePictId = 200;
constexpr std::int16_t kTemplateGridId = 0;

// The one save in progress: the file the save must finally replace, whether it existed before
// (a temporary file was written in its place) and the document's identity before a save as
// stationery.
struct SafeSaveState {
    std::unique_ptr<CwFile> realFile;
    bool usingTemp = false;
    // A descriptor holding the lock on the temporary file, -1 for none.
    int tempLock = -1;
    std::unique_ptr<CwFile> origFile;
    bool wasUntitled = false;
};

SafeSaveState& State()
{
    static SafeSaveState state;
    return state;
}

// The lock that marks a temporary file as in use by a save that is going on; -1 when it cannot be
// taken (the save goes on unmarked).
int LockTemporaryFile(const CwFile& file)
{
    FSRef ref;
    if (file.GetFileFSRef(&ref) != 0)
        return -1;
    const int fd = ::open(ref.path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void ReleaseTemporaryFile(SafeSaveState& state)
{
    if (state.tempLock >= 0)
        ::close(state.tempLock);
    state.tempLock = -1;
}

bool IsTemporaryFileName(const std::string& name)
{
    static const std::string prefix = "ZV_Temp.";
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

// Removes the temporary files beside the saved file that no save holds: plain files of this user
// named as the safe save names them, with their resource files.
void RemoveAbandonedTemporaryFiles(const CwFile& saved)
{
    FSRef folder;
    if (saved.GetParentFSRef(&folder) != 0)
        return;
    // An autosave file is itself named as a temporary file, among the autosaves of the other
    // open documents: none of those is abandoned.
    const std::filesystem::path savedPath = saved.GetFullPathName();
    if (IsTemporaryFileName(savedPath.filename().string()))
        return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path, error)) {
        const std::string name = entry.path().filename().string();
        if (!IsTemporaryFileName(name))
            continue;
        const std::string path = entry.path().string();
        struct stat info { };
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        // A save in progress (of this program or another instance) holds its file locked.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.c_str());
            ::unlink((entry.path().parent_path() / ("." + name + ".rsrc")).c_str());
        }
        ::close(fd);
    }
}

SavePanelPresenter& Presenter()
{
    static SavePanelPresenter presenter;
    return presenter;
}

ZvPreferenceService& Preferences() { return ZvServices::Preferences().Get(); }

// Dialog 305: keep the foreign format (1), cancel (2) or save in the native format (3).
class ForeignFormatDialog : public CwModal {
public:
    ForeignFormatDialog()
        : CwModal(kForeignFormatDialog)
    {
    }
    bool ExitOnItemHit(int item) override { return item == 3; }
};

void DeleteAutosave(Document& document)
{
    if (CwFile* autosave = document.GetAutosaveFile())
        autosave->DeleteFile();
    document.SetAutosaveFile(nullptr);
}

OSErr WriteMainPage(Document& document, std::uint32_t type, CwFile* file, int warn, double first, double second)
{
    Page* page = document.GetMainPage();
    if (!page)
        return compat::paramErr;
    return ZvServices::DocumentIO()->SaveSpecifiedType(page->AllObjects(), type, file, warn, first, second, false);
}

}  // namespace

// ---- safe save ----------------------------------------------------------------------------------

OSErr PrepareWritingFile(Document& document, CwFile& file, bool asStationery)
{
    SafeSaveState& state = State();
    ZvServices::Selection()->ClearUndoStack(document);
    state.wasUntitled = document.GetCurFile() == nullptr;
    if (asStationery) {
        if (const CwFile* current = document.GetCurFile()) {
            state.origFile = std::make_unique<CwFile>(*current);
        } else {
            state.origFile = std::make_unique<CwFile>();
            state.origFile->SetName(document.GetName().substr(0, 31));
        }
    }
    const bool isTemplate = document.IsTemplate();
    if (asStationery)
        file.type = isTemplate ? kStationeryZVTT : kStationeryZVTS;
    else
        file.type = isTemplate ? kZVTT : kZVTS;
    document.SetCurFile(file);
    DeleteAutosave(document);
    return 0;
}

OSErr SafeOpen(Document& document, CwFile& file)
{
    SafeSaveState& state = State();
    if (file.IsDataForkOpen() && file.TestExist() == 0) {
        const OSErr closed = file.Close();
        if (closed != 0)
            return document.ReportDisappearingFile(&file, closed);
    }
    state.realFile = std::make_unique<CwFile>(file);
    state.usingTemp = false;
    // A new name is written through a temporary file too, so that a save cut short never leaves
    // a truncated file under the user's name. The temporary name is reserved (created
    // exclusively) in the target's folder, so no other file can take it between the choice and
    // the write; the lock held on it tells other saves in that folder that it is in use.
    FSRef folder;
    OSErr status = file.GetParentFSRef(&folder);
    if (status == 0)
        status = CwFile::GetTempFileIn(folder, file);
    if (status != 0) {
        file = *state.realFile;
        state.realFile.reset();
        return status;
    }
    state.usingTemp = true;
    state.tempLock = LockTemporaryFile(file);
    file.SetForWriting(true);
    const OSErr opened = file.Open(kCreator);
    if (opened != 0) {
        file.DeleteFile();
        ReleaseTemporaryFile(state);
    }
    return opened;
}

OSErr ExchangeTempFile(OSErr status, CwFile& file)
{
    SafeSaveState& state = State();
    if (!state.realFile)
        return status;
    if (file.IsDataForkOpen())
        file.Close();
    if (status != 0) {
        // What was written goes; a target that existed before is never touched.
        if (state.usingTemp || file.TestExist() == 0)
            file.DeleteFile();
    } else if (state.usingTemp) {
        status = file.Exchange(*state.realFile);
        if (status != 0)
            file.DeleteFile();  // the swap did not happen: the old contents stay in place
    }
    if (state.usingTemp) {
        const std::uint32_t type = file.type;
        file = *state.realFile;
        file.type = type;
    }
    ReleaseTemporaryFile(state);
    // Temporary files that an earlier save cut short left beside the document go with this
    // save's success.
    if (status == 0)
        RemoveAbandonedTemporaryFiles(*state.realFile);
    state.realFile.reset();
    state.usingTemp = false;
    return status;
}

OSErr DoneWritingFile(Document& document, CwFile* file, OSErr status, bool asStationery, bool locked)
{
    SafeSaveState& state = State();
    if (!file)
        return status;
    if (document.IsTemplate() && status == 0) {
        if (!document.GetTemplatePicture())
            ZvServices::Templates()->MakeTemplatePict(document, document.GetPort());
        // Without a picture the save goes on; a resource that cannot be written fails the whole
        // save, so the target keeps its old contents.
        OSErr resourceStatus = 0;
        if (!WritePictFile(document, *file, asStationery, nullptr, resourceStatus) && resourceStatus != 0) {
            if (file->GetResourceRefNum() != 0)
                file->CloseRsrc();
            if (file->IsDataForkOpen())
                file->Close();
            return ExchangeTempFile(resourceStatus, *file);
        }
    }
    if (file->GetResourceRefNum() != 0 && file->TestExist() == 0) {
        const OSErr closed = file->CloseRsrc();
        if (status == 0)
            status = closed;
    }
    if (file->IsDataForkOpen()) {
        const OSErr closed = file->Close();
        if (status == 0)
            status = closed;
    }
    status = ExchangeTempFile(status, *file);
    if (status == 0 && file->MakeStationery(asStationery) == 0 && locked)
        document.SetLocked(true);

    if (asStationery) {
        if (document.GetStationeryFile())
            document.SetStationeryFile(std::make_unique<CwFile>(*file));
        document.SetCurFile(nullptr);
        if (state.wasUntitled && state.origFile)
            document.SetName(state.origFile->GetName());
        else
            document.Untitled(13);
        state.origFile.reset();
    } else {
        document.SetCurFile(*file);
        CwFile* own = document.GetCurFile();
        // A new file whose write failed is gone: opening it again would create it empty.
        if (own->TestExist() == 0) {
            own->SetForWriting(status != 0);
            const OSErr reopened = own->Open(kCreator);
            if (status == 0)
                status = reopened;
        }
    }

    if (status == 0) {
        document.ClearModified();
        if (document.GetParentType() != 3) {
            if (const CwFile* current = document.GetCurFile()) {
                document.SetParentType(2);
                MRU_AddItem(*current);
            } else {
                document.SetParentType(document.GetStationeryFile() ? 1 : 0);
            }
        }
    }
    return status;
}

bool WritePictFile(Document& document, CwFile& file, bool, CwFile*, OSErr& status)
{
    const std::shared_ptr<CwPict>& picture = document.GetTemplatePicture();
    compat::Handle native = picture ? picture->GetNative() : nullptr;
    if (!native)
        return false;
    // The resource file takes a copy: the picture keeps its own data.
    compat::Handle copy = native;
    if (const OSErr copied = compat::HandToHand(&copy); copied != 0) {
        status = copied;
        return false;
    }
    status = ReplaceResource(&file, copy, compat::FourCC("PICT"), kTemplatePictId, "");
    if (status != 0)
        return false;
    // The grid's cell height and width, big-endian.
    compat::Handle grid = compat::NewHandle(4);
    if (!grid) {
        status = compat::memFullErr;
        return false;
    }
    const std::uint16_t height = static_cast<std::uint16_t>(document.GetTemplateCellHeight());
    const std::uint16_t width = static_cast<std::uint16_t>(document.GetTemplateCellWidth());
    unsigned char* bytes = reinterpret_cast<unsigned char*>(*grid);
    bytes[0] = static_cast<unsigned char>(height >> 8);
    bytes[1] = static_cast<unsigned char>(height & 0xFF);
    bytes[2] = static_cast<unsigned char>(width >> 8);
    bytes[3] = static_cast<unsigned char>(width & 0xFF);
    status = ReplaceResource(&file, grid, kZVTT, kTemplateGridId, "");
    return status == 0;
}

void ResetSafeSaveForTesting()
{
    SafeSaveState& state = State();
    ReleaseTemporaryFile(state);
    state.realFile.reset();
    state.origFile.reset();
    state.usingTemp = false;
    state.wasUntitled = false;
}

// ---- the save road -------------------------------------------------------------------------------

std::string GetDocumentsSaveName(const Document& document, bool useSourceFile)
{
    if (const CwFile* current = document.GetCurFile())
        return current->GetName();
    if (useSourceFile)
        if (const CwFile* source = document.GetStationeryFile())
            return source->GetName();
    if (!document.GetName().empty())
        return document.GetName();
    return ZvServices::GuiModel()->SGetLocalizedText("UNTITLED_DOCUMENT_NAME").value_or(std::string());
}

OSErr SaveCurrent(Document& document, bool closeWhenDone, bool autosave, std::uint32_t command)
{
    const int captionWarning = Preferences().GetPrefBool("checkCopy") ? 1 : 0;
    if (document.IsTemplate() &&
        (ZvServices::Templates()->IsTemplateEmbeddedInApplication(document) || (!document.GetCurFile() && !autosave)))
        return Save(document);
    if (!document.GetCurFile() && !autosave) {
        Page* page = document.GetMainPage();
        const bool empty = !page || page->AllObjects().Count() == 0;
        return DoSaveCocoa(document, empty, captionWarning, closeWhenDone, command == kSaveRoadQuitCommand);
    }

    std::uint32_t type = document.GetFileType();
    if (type == 0 && autosave)
        type = kZVTS;
    CwFile* file = document.GetCurFile();
    if (type != kZVTS && type != kZvxM && !document.IsTemplate() && !autosave && file) {
        // A file in a foreign format: keep it, or save in the native format beside it.
        ForeignFormatDialog dialog;
        dialog.ParamText(FileDisplayText(*file, true, false), FileDisplayText(*file, false, false), {}, {});
        const short item = dialog.DoModal(nullptr);
        if (item == 2)
            return kCancelled;
        if (item == 3) {
            CwFile native(*file);
            native.ChangeExtensionTo("zvx");
            // Asked application-modal: the answer decides before anything is written.
            if (native.TestExist() == 0 &&
                StringAlert(kCautionAlert, kNativeExistsAlert, nullptr, native.GetFullPathName()) == 2)
                return kCancelled;
            if (file->IsDataForkOpen() && file->TestExist() == 0)
                file->Close();
            native.type = kZVTS;
            document.SetCurFile(native);
            DeleteAutosave(document);
            document.SetFileType(kZVTS);
            type = kZVTS;
            file = document.GetCurFile();
        }
    }
    // The autosave file is written through a copy: the write may replace the document's own.
    CwFile autosaveFile;
    if (!file && autosave && document.GetAutosaveFile()) {
        autosaveFile = *document.GetAutosaveFile();
        file = &autosaveFile;
    }
    if (!file)
        return compat::paramErr;  // an autosave without its file: nothing to write to

    const OSErr status = WriteMainPage(document, type, file, captionWarning, autosave ? 1 : 0, 0);
    if (status != 0)
        return status;
    if (document.IsTemplate())
        ZvServices::Templates()->SetTemplateRowsAndColumns(document, document.GetTemplateRows(),
                                                           document.GetTemplateColumns());
    if (closeWhenDone)
        ZvServices::View()->CloseDocWindow(&document);
    return 0;
}

OSErr Save(Document& document)
{
    // No window here has a controller that would save under a new name itself.
    return DoSaveCocoa(document, false, Preferences().GetPrefBool("checkCopy") ? 1 : 0, false, false);
}

SavePanelPresenter SetSavePanelPresenter(SavePanelPresenter presenter)
{
    std::swap(Presenter(), presenter);
    return presenter;
}

OSErr DoSaveCocoa(Document& document, bool asStationery, int captionWarning, bool closeWhenDone, bool quitWhenDone)
{
    SaveRequest request;
    request.document = &document;
    request.proposedName = GetDocumentsSaveName(document, asStationery);
    if (const CwFile* current = document.GetCurFile()) {
        const std::string path = current->GetFullPathName();
        request.folder = path.substr(0, path.rfind('/'));
    } else if (const char* home = std::getenv("HOME")) {
        request.folder = home;
    }
    if (Preferences().GetPrefBool("promptForComment"))
        document.AskForComment();
    request.asStationery = asStationery;
    request.captionWarning = captionWarning;
    request.closeWhenDone = closeWhenDone;
    request.quitWhenDone = quitWhenDone;
    const std::uint32_t type =
        asStationery ? kStationeryZVTS : (document.GetFileType() ? document.GetFileType() : kZVTS);
    const std::string extension = ExtensionMap(type).extension;
    if (!extension.empty() && request.proposedName.find('.') == std::string::npos)
        request.proposedName += "." + extension;
    if (Presenter())
        Presenter()(request);
    return kCancelled;
}

OSErr DoSaveDocumentChemicalPropertiesCocoa(Document& document)
{
    SaveRequest request;
    request.document = &document;
    request.proposedName = "Kelmiro Report.txt";
    if (const char* home = std::getenv("HOME"))
        request.folder = home;
    request.chemicalProperties = true;
    if (Presenter())
        Presenter()(request);
    return 0;
}

OSErr CompleteSave(const SaveRequest& request, const std::string& path, std::uint32_t chosenType)
{
    Document& document = *request.document;
    const std::uint32_t type = chosenType ? chosenType : kZVTS;
    CwFile target;
    target.SetFullPathName(path);
    OSErr saveError = target.TestExist();
    if (document.GetCurFile() && *document.GetCurFile() == target) {
        CwFile* own = document.GetCurFile();
        if (own->IsDataForkOpen() && own->TestExist() == 0)
            own->Close();
        saveError = 0;
    } else if (saveError == kSaveRoadFileNotFound) {
        saveError = 0;
    }
    // A target that is a folder, or whose folder is missing or closed to us, is refused before
    // anything is written.
    if (saveError == 0) {
        FSRef folder;
        if (target.IsDirectory())
            saveError = compat::dupFNErr;
        else if (target.GetParentFSRef(&folder) != 0)
            saveError = compat::dirNFErr;
        else if (::access(folder.path.c_str(), W_OK | X_OK) != 0)
            saveError = errno == ENOENT || errno == ENOTDIR ? compat::dirNFErr : compat::permErr;
    }
    if (saveError == 0 && !IsNativeFileType(type))
        saveError = ShowDataLossDialog(IsReopenableFileType(type) ? 315 : 316, FileDisplayText(target, false, false));
    if (saveError == 0) {
        target.type = type;
        // The writers title the file with the document's name: during the write that is the name
        // it is saved under. A document that does not take the file as its own (an export, or a
        // write that failed) and was not renamed by the save (stationery) gets its name back.
        {
            // Restored on the way out too, so that a writer that throws leaves the old name.
            struct SaveRoadNameForWrite {
                Document& document;
                const CwFile& target;
                const std::string formerName;
                ~SaveRoadNameForWrite()
                {
                    const bool adopted = document.GetCurFile() && *document.GetCurFile() == target;
                    if (!adopted && document.GetName() == target.GetName())
                        document.SetName(formerName);
                }
            } nameForWrite{document, target, document.GetName()};
            document.SetName(target.GetName());
            saveError = WriteMainPage(document, type, &target, request.captionWarning, 0, 0);
        }
        if (saveError == 0 && type == kStationeryZVTS && Preferences().GetPrefBool("openingStationeryChangesDefault"))
            SaveLastStationeryPad(&target);
        if (saveError == 0 && type != compat::FourCC("ZT35") && type != kZVTS && type != kStationeryZVTS &&
            IsNativeFileType(type)) {
            document.SetFileType(type);
            document.ClearModified();
        }
    }
    ErrCheck(kStopAlert, saveError, &document);
    if (request.closeWhenDone && saveError == 0)
        saveError = ZvServices::View()->CloseDocWindow(&document);
    return saveError;
}

// ---- format options --------------------------------------------------------------------------------

int CalcCurrentTab(std::uint32_t type, bool chemicalProperties)
{
    if (chemicalProperties)
        return 5;
    static constexpr std::uint32_t kText[] = {compat::FourCC("CML "), compat::FourCC("ZvCt"), compat::FourCC("ZvxM"),
                                              compat::FourCC("InCh"), compat::FourCC("MDL~"), compat::FourCC("SLN~"),
                                              compat::FourCC("SMI~"), compat::FourCC("SVG "), compat::FourCC("TEXT"),
                                              compat::FourCC("cSmd"), compat::FourCC("m300"), compat::FourCC("mMOL"),
                                              compat::FourCC("mRXN"), compat::FourCC("mSDF"), compat::FourCC("mTGF"),
                                              compat::FourCC("msiM"), compat::FourCC("nAme"), compat::FourCC("r300")};
    static constexpr std::uint32_t kEps[] = {compat::FourCC("EPSF"), compat::FourCC("EPSI"), compat::FourCC("EPSP"),
                                             compat::FourCC("EPST")};
    if (std::find(std::begin(kText), std::end(kText), type) != std::end(kText))
        return 0;
    if (std::find(std::begin(kEps), std::end(kEps), type) != std::end(kEps))
        return 1;
    if (type == compat::FourCC("GIFf"))
        return 2;
    if (type == compat::FourCC("PNGf"))
        return 3;
    if (type == compat::FourCC("TIFF"))
        return 4;
    if (type == compat::FourCC("PDF "))
        return 6;
    return 5;
}

SaveOptions SaveOptions::FromPreferences()
{
    ZvPreferenceService& p = Preferences();
    SaveOptions options;
    options.pdfPaginated = p.GetPrefBool("paginatePDFs");
    options.pdfEmbedded = p.GetPrefBool("embedMetadataInPDFs");
    options.tiffResolution = p.GetPrefInteger("tiffResolution");
    options.tiffColor = p.GetPrefInteger("tiffColor");
    options.tiffCompression = p.GetPrefInteger("tiffCompression");
    options.epsColor = p.GetPrefInteger("epsColor");
    options.epsResolution = p.GetPrefInteger("epsResolution");
    options.pngResolution = p.GetPrefInteger("pngResolution");
    options.gifAntialiased = p.GetPrefBool("gifAntialiased");
    options.gifTransparent = p.GetPrefBool("gifTransparent");
    options.textLineEnding = p.GetPrefInteger("textFileEOL");
    return options;
}

void SaveOptions::SaveVisibleSettings(int tab) const
{
    ZvPreferenceService& p = Preferences();
    switch (tab) {
    case 0:
        p.SetPrefInteger("textFileEOL", textLineEnding);
        break;
    case 1:
        p.SetPrefInteger("epsColor", epsColor);
        p.SetPrefInteger("epsResolution", epsResolution);
        break;
    case 2:
        p.SetPrefBool("gifAntialiased", gifAntialiased);
        p.SetPrefBool("gifTransparent", gifTransparent);
        break;
    case 3:
        p.SetPrefInteger("pngResolution", pngResolution);
        break;
    case 4:
        p.SetPrefInteger("tiffResolution", tiffResolution);
        p.SetPrefInteger("tiffColor", tiffColor);
        p.SetPrefInteger("tiffCompression", tiffCompression);
        break;
    case 6:
        p.SetPrefBool("paginatePDFs", pdfPaginated);
        p.SetPrefBool("embedMetadataInPDFs", pdfEmbedded);
        break;
    default:
        break;
    }
}
