/*
 * Writes a selection or a document area to a file in the format given by a type code.
 * SaveSpecifiedType sorts the type into a road that decides how the file is prepared, closed and
 * put in place; EPS types go to Document::SaveEPSF, which may split the page into several files.
 * Both ways convert into memory first, write the bytes, and then exchange the temporary file.
 * Status codes are passed along with 0 as success, and the first failure is the one reported.
 * After a successful save, the document may take over the file and lose its modified mark.
 */
#include "SaveSpecifiedType.h"

#include "SaveAndRestoreScale.h"

#include "CwDocument.h"
#include "Document.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "PageDraw.h"
#include "ResourceStrings.h"
#include "ZvDialogService.h"
#include "ZvFileTypeService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvShellService.h"
#include "ZvTemplateService.h"

#include "CwFile.h"
#include "ErrorReporting.h"
#include "FileTypes.h"

#include "MacError.h"
#include "qkBase64.h"

#include <cmath>
#include <memory>
#include <sstream>

namespace {

// The progress title.
constexpr std::int16_t kSavingTitle = 28;
// The comment prompt: title and text.
constexpr std::int16_t kCommentTitle = 562;
constexpr std::int16_t kCommentPrompt = 563;
constexpr std::int16_t kUserCancelled = -128;

enum class Road { Native, Eps, Text, Pdf, Plain };

// Listed codes are matched first; of the rest, those IsEPSType accepts become Eps and all others
// Plain. A new text format therefore has to be listed here, or its file is given its own type code
// instead of kTypeTEXT.
Road RoadOf(FinderFileType type)
{
    switch (type) {
    case FileTypeCode("ZVTS"):
    case FileTypeCode("ZVTT"):
    case FileTypeCode("sVTS"):
    case FileTypeCode("sVTT"):
        return Road::Native;
    case FileTypeCode("CML "):
    case FileTypeCode("ZvCt"):
    case FileTypeCode("ZvxM"):
    case FileTypeCode("FAST"):
    case FileTypeCode("InCh"):
    case FileTypeCode("InCK"):
    case FileTypeCode("MDL~"):
    case FileTypeCode("SLN~"):
    case FileTypeCode("SMI~"):
    case FileTypeCode("SVG "):
    case FileTypeCode("cSmd"):
    case FileTypeCode("msiM"):
        return Road::Text;
    case FileTypeCode("PDF "):
        return Road::Pdf;
    default:
        return IsEPSType(type) ? Road::Eps : Road::Plain;
    }
}

// Opens the progress bar when none is shown and closes it when this opened it.
class StatusBar {
public:
    StatusBar(long steps)
        : m_opened(ZvServices::Platform()->NewStatusBar(Rsrc_GetString(kSavingTitle, "", "", "", ""), steps) == 0)
    {
    }
    ~StatusBar()
    {
        if (m_opened)
            ZvServices::Platform()->CloseStatusBar();
    }
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

private:
    bool m_opened;
};

// Companions are not added to the recent files.
class MRUDisabler {
public:
    MRUDisabler() { ZvServices::Shell()->SetMRUDisabled(true); }
    ~MRUDisabler() { ZvServices::Shell()->SetMRUDisabled(false); }
    MRUDisabler(const MRUDisabler&) = delete;
    MRUDisabler& operator=(const MRUDisabler&) = delete;
};

// Gives the file record back the name it had, on every way out.
class NameRestore {
public:
    // The name is copied because the file record is renamed while the guard lives. The record must
    // outlive the guard.
    explicit NameRestore(CwFile* file)
        : m_file(file)
        , m_name(file->GetName())
    {
    }
    ~NameRestore() { m_file->SetName(m_name); }
    NameRestore(const NameRestore&) = delete;
    NameRestore& operator=(const NameRestore&) = delete;
    const std::string& Name() const { return m_name; }

private:
    CwFile* m_file;
    std::string m_name;
};

// Keeps the earliest error: (-50, -36) gives -50 and (0, -36) gives -36. Both arguments are
// evaluated before the call, so a Close or exchange passed as the second one runs even after a
// failure.
std::int16_t Fold(std::int16_t first, std::int16_t next) { return first != 0 ? first : next; }

// An area of four zeros stands for "no area given"; SaveEPSF then measures the objects itself.
bool NearZero(const qk::RectTemplate<double>& r)
{
    return std::abs(r.top) < 1e-10 && std::abs(r.left) < 1e-10 && std::abs(r.bottom) < 1e-10 &&
        std::abs(r.right) < 1e-10;
}

// The objects of the page meeting the area: their bounds.
qk::RectTemplate<double> BoundsOf(const ZvSelection& selection)
{
    qk::RectTemplate<double> bounds;
    bool any = false;
    for (const ZVObject* object : selection.GetObjects()) {
        const qk::RectTemplate<double> b = object->GetBounds();
        // The first object seeds the union; starting from the default rectangle could pull the
        // bounds toward a corner no object has. An empty selection returns that default, so
        // callers check for objects first.
        if (!any) {
            bounds = b;
            any = true;
        } else {
            bounds.top = std::min(bounds.top, b.top);
            bounds.left = std::min(bounds.left, b.left);
            bounds.bottom = std::max(bounds.bottom, b.bottom);
            bounds.right = std::max(bounds.right, b.right);
        }
    }
    return bounds;
}

// Writes one area to one file. Every step after the opening runs on failure too, so the file is
// closed and exchanged and the document gets its name back whatever the status.
std::int16_t SaveEPSFRect(Page* page, CwFile* file, FinderFileType type, const qk::RectTemplate<double>& area)
{
    Document* document = page->GetDocument();
    SaveAndRestoreScale scale(page);
    StatusBar progress(2 * static_cast<long>(page->AllObjects().GetObjects().size()));
    const std::string name = document->GetName();
    // SaveEPSFStream prints the document's name in the header, so a header made while this name is
    // set carries the name of the file. The old name is put back at the end.
    document->SetName(file->GetName());
    // Only the record's type is reduced to two kinds; ConvertTo still receives the exact EPS type.
    file->type = (type == kTypeEPSF || type == kTypeEPSP) ? kTypeEPSF : kTypeTEXT;
    file->SetForWriting(true);
    ZvObjectsIntersectingRect selection(page, area);
    std::int16_t status = ZvServices::Shell()->SafeOpen(*document, *file);
    if (status == 0) {
        std::ostringstream text;
        status = ZvServices::FileTypes()->ConvertTo(type, selection, &text, 0, 0, 0);
        if (status == 0) {
            const std::string bytes = text.str();
            status = file->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        }
    }
    ZvServices::FileTypes()->SaveEPSFRectImpl(*page, file, type, area, status, selection);
    gAlwaysDraw = false;
    // The data fork is closed before the exchange, and a failed close reaches ExchangeTempFile as
    // part of the status.
    if (file->IsDataForkOpen() && file->TestExist() == 0)
        status = Fold(status, file->Close());
    status = Fold(status, ZvServices::Shell()->ExchangeTempFile(status, *file));
    document->SetName(name);
    selection.InvalAllObjects();
    return status;
}

}  // namespace

// Saves the main page, either whole or as one numbered file for each band between splitters. The
// first failing part ends the loop, and parts already written stay on disk.
std::int16_t Document::SaveEPSF(CwFile* file, std::uint32_t type, const qk::RectTemplate<double>& area)
{
    Page* main = GetMainPage();
    if (main == nullptr || file == nullptr)
        return -50;
    SaveAndRestoreScale scale(main);
    // The objects are validated and measured at scale 1; the guard above brings the page's scale
    // back on return.
    main->ChangeScale(1);
    main->AllObjects().ValidateAllObjects();
    qk::RectTemplate<double> r = NearZero(area) ? main->AllObjects().GetObjectsRect() : area;
    const std::vector<Splitter>& splitters = main->GetSplitters();
    if (!ZvServices::Preferences()->IsVoskVersion() || splitters.empty())
        return SaveEPSFRect(main, file, type, r);
    // Neighbouring cuts bound a part. With splitters at 0, 300 and 600 and an area from 0 to 500,
    // the cuts are 0, 300 and 500: the parts run 0 to 300 and 300 to 500, and 600 is dropped as
    // outside the area.
    std::vector<double> cuts{splitters.front().position};
    for (std::size_t i = 1; i < splitters.size(); ++i)
        if (splitters[i].position >= r.top && splitters[i].position <= r.bottom)
            cuts.push_back(splitters[i].position);
    cuts.push_back(r.bottom);
    const std::string name = file->GetName();
    for (std::size_t k = 1; k < cuts.size(); ++k) {
        qk::RectTemplate<double> part(cuts[k - 1], r.left, cuts[k], r.right);
        const ZvObjectsIntersectingRect meeting(main, part);
        if (!meeting.GetObjects().empty()) {
            const qk::RectTemplate<double> b = BoundsOf(meeting);
            // The band shrinks to its objects but never grows: a band of 0 to 300 with objects
            // from 40 to 350 becomes 40 to 300. Left and right stay those of the full area, and a
            // band without objects keeps its height.
            part.top = std::max(part.top, b.top);
            part.bottom = std::min(part.bottom, b.bottom);
        }
        // A flat object, say with top and bottom both at 120, would leave a part without height;
        // it becomes 120 to 121.
        if (part.top >= part.bottom)
            part.bottom = part.top + 1;
        // Each name is built from the one saved before the loop, otherwise the numbers would pile
        // up as in "a0102.eps". The record keeps the last part's name on return.
        file->SetName(EPSPartFileName(name, static_cast<int>(k)));
        if (const std::int16_t status = SaveEPSFRect(main, file, type, part))
            return status;
    }
    return 0;
}

std::int16_t CwDocument::AskForComment()
{
    // Exceptions stop here and become status codes. If the dialog call throws, the assignment does
    // not happen and the earlier comment survives.
    try {
        m_comment = ZvServices::Dialogs()->GetInputString(m_comment, Rsrc_GetString(kCommentTitle, "", "", "", ""),
                                                          Rsrc_GetString(kCommentPrompt, "", "", "", ""));
        return 0;
    } catch (const MacError& error) {
        return error.GetCode();
    } catch (const std::exception& error) {
        return AppStringErr(error.what());
    } catch (...) {
        // Not a std::exception: it has no text to pass on.
        return -50;
    }
}

void AdoptSavedFile(Document& document, const CwFile& file, FinderFileType type)
{
    // On the native road the saved file can already be the document's own record, and then it is
    // left in place. Any other record belongs to the caller, so the document gets its own copy.
    if (document.GetCurFile() != &file)
        document.SetCurFile(std::make_unique<CwFile>(file));
    if (CwFile* autosave = document.GetAutosaveFile()) {
        // The autosave file is deleted from disk while its record is still at hand; the record is
        // dropped afterwards.
        autosave->DeleteFile();
        document.SetAutosaveFile(nullptr);
    }
    document.SetFileType(type);
}

std::string Base64Lines(const std::string& bytes)
{
    char* out = nullptr;
    // The encoder sets out to an array that belongs to this function, so it is copied by its
    // returned length and then freed with delete[].
    const long n = qkBase64Encode_Ext(bytes.data(), static_cast<long>(bytes.size()), out, 72);
    std::string text(out, static_cast<std::size_t>(n));
    delete[] out;
    return text;
}

std::int16_t SaveSpecifiedType(const ZvSelection& selection, FinderFileType type, CwFile* file, int warn, double r1,
                               double r2, bool copy)
{
    Page* page = selection.GetPage();
    Document* document = page ? page->GetDocument() : nullptr;
    if (document == nullptr || file == nullptr)
        return -50;
    ZvPreferenceService& prefs = ZvServices::Preferences().Get();

    // Companion files are written before the main one, and a failure in any of them ends the save
    // before the main file is opened. They recurse with types other than ZVTS, so this block is
    // not entered again.
    if (type == FileTypeCode("ZVTS") && prefs.IsVoskVersion()) {
        if (const std::int16_t status = ZvServices::Templates()->VoskPreSaveActions(*page, file))
            return status;
        // Both guards end with this block: the main save below runs with the original file name
        // and with recent files enabled again.
        MRUDisabler noRecent;
        NameRestore name(file);
        const std::size_t dot = name.Name().rfind('.');
        // Only the last extension is cut off: "a.b.zvx" gives "a.b", and the TIFF companion
        // becomes "a.b.tif".
        const std::string base = dot == std::string::npos ? name.Name() : name.Name().substr(0, dot);
        const auto companion = [&](const char* extension, FinderFileType kind) {
            file->SetName(base + extension);
            // Passing 0 for warn keeps the analyzer's error dialog from appearing for companions.
            return SaveSpecifiedType(selection, kind, file, 0, r1, r2, false);
        };
        if (prefs.GetPrefBool("saveTIFFWithZVX"))
            if (const std::int16_t status = companion(".tif", FileTypeCode("TIFF")))
                return status;
        if (prefs.GetPrefBool("saveEPSWithZVX"))
            if (const std::int16_t status = companion(".eps", kTypeEPST))
                return status;
        std::int16_t mol = 0;
        if (prefs.GetPrefBool("saveMolFileWithZVX"))
            mol = companion(".mol", FileTypeCode("mMOL"));
        if (mol != 0)
            return mol;
    }

    const Road road = RoadOf(type);
    // SaveEPSF opens, writes and exchanges its own files, so this road leaves before the analyzer
    // check and the progress bar set up below.
    if (road == Road::Eps) {
        const std::int16_t status = document->SaveEPSF(file, type, {0, 0, 0, 0});
        ZvServices::FileTypes()->SaveSpecifiedTypeImpl(selection, type, file, warn, r1, r2, copy, document);
        return status;
    }
    // The analyzer's errors are shown only when warn is exactly 1. A nonzero answer from the
    // dialog cancels the save before the file is prepared or opened.
    if (warn == 1) {
        const MoleculeAnalyzer& analyzer = selection.GetAnalyzer();
        if (analyzer.inError && ZvServices::Dialogs()->SDisplayMoleculeAnalyzerErrors(analyzer, 0))
            return kUserCancelled;
    }
    StatusBar progress(static_cast<long>(selection.GetObjects().size()));

    const bool stationery = type == FileTypeCode("sVTS") || type == FileTypeCode("sVTT");
    CwFile* target = file;
    long flags = 0;
    switch (road) {
    case Road::Native:
        if (const std::int16_t status = ZvServices::Shell()->PrepareWritingFile(*document, *file, stationery))
            return status;
        // Once prepared, a native save goes to the document's current file if there is one, not to
        // the record passed in. Everything below must therefore use target.
        if (document->GetCurFile() != nullptr)
            target = document->GetCurFile();
        break;
    case Road::Text:
        file->type = kTypeTEXT;
        break;
    case Road::Pdf:
        // The two preferences are independent bits: both on gives 48, both off gives 0.
        flags = (prefs.GetPrefBool("paginatePDFs") ? 16 : 0) | (prefs.GetPrefBool("embedMetadataInPDFs") ? 32 : 0);
        break;
    default:
        file->type = type;
        break;
    }

    const bool reopenable = IsReopenableFileType(type);
    target->SetForWriting(true);
    std::int16_t status = ZvServices::Shell()->SafeOpen(*document, *target);
    if (status == 0) {
        // Conversion goes to memory, so a failed conversion writes no bytes to the target.
        std::ostringstream buffer;
        status = ZvServices::FileTypes()->ConvertTo(type, selection, &buffer, flags, r1, r2);
        if (status == 0) {
            std::string bytes = buffer.str();
            if (type == FileTypeCode("ZVTS") && prefs.GetPrefBool("saveZVXAsBase64"))
                bytes = Base64Lines(bytes);
            status = target->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        }
    }
    std::int16_t result = status;
    // The native road leaves closing and replacing to DoneWritingFile, which also gets a failed
    // status. The other roads do both steps here, closing first.
    if (road == Road::Native) {
        result = ZvServices::Shell()->DoneWritingFile(*document, target, status, stationery, false);
    } else {
        if (target->IsDataForkOpen() && target->TestExist() == 0)
            status = Fold(status, target->Close());
        const std::int16_t exchanged = ZvServices::Shell()->ExchangeTempFile(status, *target);
        if (status == 0 && reopenable)
            ZvServices::Shell()->MRU_AddItem(*target);
        result = Fold(status, exchanged);
    }
    // A copy, or a type that cannot be reopened, leaves the document tied to its earlier file.
    if (result == 0 && reopenable && !copy)
        AdoptSavedFile(*document, *target, type);
    // Only a native save clears the modified mark; after an export in another format the document
    // still counts as modified, even if it has adopted that file.
    if (result == 0 && IsNativeFileType(type) && !copy)
        document->ClearModified();
    return result;
}
