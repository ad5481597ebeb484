/*
 * Keeps a document and its file in step: names untitled drawings, gets write access to a file,
 * finds the document of a file or window, and warns about data loss. CwDocument::Writable runs
 * SetWritable, which for a vanished file goes through ReportDisappearingFile to Untitled and may
 * then cut the document loose. The last stationery pad lives in one static slot that the
 * stationery functions read and replace. The menu title is computed from that slot only when an
 * update function runs, so a change of pad needs UpdateNewDocumentTitle after it.
 */
#include "DocumentFiles.h"

#include "AppGlobals.h"
#include "CwAlert.h"
#include "CwDocument.h"
#include "CwFile.h"
#include "CwModal.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "PreferenceStore.h"
#include "ResourceStrings.h"
#include "ZvGuiModelService.h"
#include "ZvPreferenceService.h"

#include "compatCFBase.h"

#include <cctype>
#include <optional>

// Shared count for the "#" of untitled names. Untitled raises it before use, so the first name
// gets 1, and raises it even for patterns without "#".
std::int16_t gWindowNumber = 0;

namespace {

constexpr std::int16_t kDocFileNotFound = -43;
constexpr std::int16_t kCancelled = -128;
constexpr std::int16_t kVanishedFileString = 559;
constexpr std::int16_t kUntitledBaseString = 54;
constexpr std::int16_t kUntitledPrefixList = 4;
constexpr std::int16_t kCannotWriteAlert = 88;
constexpr const char* kStationeryKey = "Last Used Stationery";

std::unique_ptr<CwFile>& LastStationeryPad()
{
    static std::unique_ptr<CwFile> pad;
    return pad;
}

bool StartsWithNoCase(const std::string& text, const std::string& start)
{
    if (start.size() > text.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(start[i])))
            return false;
    return true;
}

// The name of a "^" pattern for a base file without a name: the "^" goes, with the blanks after
// it when it leads the pattern, else with the blanks before it.
std::string DropPlaceholder(std::string pattern)
{
    // The pattern must contain a "^", as Untitled has checked. "Copy of ^" has it at 8; the blank
    // at 7 goes too and "Copy of" is left, while "^ copy" leaves "copy".
    const std::size_t caret = pattern.find('^');
    if (caret == 0) {
        std::size_t end = 1;
        while (end < pattern.size() && pattern[end] == ' ')
            ++end;
        return pattern.erase(0, end);
    }
    std::size_t begin = caret;
    while (begin > 0 && pattern[begin - 1] == ' ')
        --begin;
    return pattern.erase(begin, caret + 1 - begin);
}

void UpdateFileTitle(const CwFile* file, const char* noFileKey, const char* prefixKey, const char* source)
{
    ZvGuiModelService& gui = ZvServices::GuiModel().Get();
    if (!gui.SHasContext())
        return;
    std::optional<std::string> title;
    if (!file || file->TestExist() != 0) {
        title = gui.SGetLocalizedText(noFileKey);
    } else {
        const std::string name = FileDisplayText(*file, true, false);
        const std::string prefix = gui.SGetLocalizedText(prefixKey).value_or(std::string());
        std::string plainPrefix;
        // The name is compared with the prefix stripped of "&", so a name that already starts with
        // it is not prefixed twice: "&New " and "New Card" give "New Card".
        for (char c : prefix)
            if (c != '&')
                plainPrefix += c;
        if (!prefix.empty() && name.compare(0, plainPrefix.size(), plainPrefix) == 0)
            title = name;
        else if (!prefix.empty())
            title = prefix + name;
    }
    gui.SSetSourcedString(gui.SGetDataSourceFromTag(source), title);
}

}  // namespace

std::string FileDisplayText(const CwFile& file, bool withoutExtension, bool fullPath)
{
    const compat::CFRef<compat::CFStringRef> text(file.GetDisplayPathW(withoutExtension, fullPath, nullptr, nullptr));
    return text ? compat::CFStringToUTF8(text.get()) : std::string();
}

// ---- the document's file -------------------------------------------------------------------------

void CwDocument::Untitled(std::int16_t patternId)
{
    // With gWindowNumber going to 3, the pattern "^-#", the stationery "MyCard.abc" and a list
    // entry "my" yield "Card-3": prefix and extension come off the base name, and the rest
    // replaces "^".
    std::string pattern = Rsrc_GetString(patternId);
    CwFile base;
    if (m_stationeryFile)
        base = *m_stationeryFile;
    else
        base.SetName(Rsrc_GetString(kUntitledBaseString));
    const std::string baseName = base.GetName();

    std::string prefix;
    // The first matching entry wins, so a longer entry must stand before a shorter one that it
    // starts with.
    for (const std::string& entry : Rsrc_GetStringList(kUntitledPrefixList)) {
        if (!entry.empty() && StartsWithNoCase(baseName, entry)) {
            prefix = baseName.substr(0, entry.size());
            break;
        }
    }
    const std::size_t dot = baseName.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : baseName.substr(dot);

    ++gWindowNumber;
    // The number goes in before the stem, so a "#" inside the file's own name is left alone, and
    // "^" is looked up only after this replacement may have shifted it.
    if (const std::size_t hash = pattern.find('#'); hash != std::string::npos)
        pattern.replace(hash, 1, std::to_string(gWindowNumber));
    const std::size_t caret = pattern.find('^');
    if (caret == std::string::npos) {
        SetName(pattern);
        return;
    }
    if (baseName.empty()) {
        SetName(DropPlaceholder(pattern));
        return;
    }
    std::string stem = baseName.substr(prefix.size());
    // The prefix may have taken part of the extension: "My.abc" less "My.a" leaves "bc", which is
    // shorter than ".abc" and stays as it is.
    if (!extension.empty() && stem.size() >= extension.size() &&
        stem.compare(stem.size() - extension.size(), extension.size(), extension) == 0)
        stem.erase(stem.size() - extension.size());
    // The name goes to a copy: renaming the source file's own object would make a later revert
    // look for a file that does not exist.
    pattern.replace(caret, 1, stem);
    base.SetName(pattern);
    SetName(base.GetName());
}

std::int16_t CwDocument::ReportDisappearingFile(const CwFile* file, std::int16_t status)
{
    const std::string name = file ? FileDisplayText(*file, false, false) : std::string();
    Untitled(13);
    return AppStringErr(Rsrc_GetString(kVanishedFileString, name, std::to_string(status)));
}

// Returns 0 if the caller may go on, also after the document has been cut loose from its file, and
// an error code otherwise. Without a report function the user is not asked and an open error goes
// straight back.
std::int16_t CwDocument::SetWritable(ReportFunction report)
{
    auto* self = dynamic_cast<Document*>(this);
    const int parentType = GetParentType();
    if (parentType == 0 || parentType == 1)
        return 0;
    if (parentType == 3)
        return 0;  // another owner keeps the file: nothing to unlock here
    // Frees the document from its file: it goes on as an untitled drawing.
    auto release = [this] {
        SetCurFile(nullptr);
        m_parentType = 0;
    };
    CwFile* file = m_curFile.get();
    if (file && file->IsDataForkOpen() && file->IsForWriting())
        return 0;
    if (!file || file->TestExist() != 0) {
        ReportDisappearingFile(file, kDocFileNotFound);
        if (report)
            ReportError(kCautionAlert, kOneStringError, self);
        release();
        return 0;
    }
    if (m_locked)
        return 0;  // no lock of a document's own here
    // Write access needs a fresh open, so the existing one is closed first. A failed close is
    // reported but does not stop the attempt.
    if (file->IsDataForkOpen()) {
        const OSErr closed = file->Close();
        if (report && closed != 0)
            report(kStopAlert, closed, self);
    }
    file->SetForWriting(true);
    const OSErr opened = file->Open(compat::FourCC("ZVTD"));
    if (opened == 0)
        return 0;
    file->SetForWriting(false);
    // The file may have vanished since the first check, which needs another message than a file
    // that is there but refuses writing.
    if (file->TestExist() != 0) {
        ReportDisappearingFile(file, opened);
        if (report)
            ReportError(kCautionAlert, kOneStringError, self);
        return kOneStringError;
    }
    if (!report)
        return opened;
    const std::string title = SGetUserVisibleTitle(this);
    const compat::CFRef<compat::CFStringRef> text(
        compat::CFStringCreateWithBytes(title, compat::kCFStringEncodingUTF8));
    // Application-modal: the answer decides here whether the document keeps its file.
    if (StringAlertWide(kNoteAlert, kCannotWriteAlert, nullptr, text.get(), text.get()) == 2)
        return opened;
    // Any answer but 2 gives up the file, and with no file left to write-enable the result is
    // success.
    release();
    return 0;
}

// More than a query: it may reopen the file, show alerts or detach the document. m_viewOnly is
// tested first, so a view-only document sets off none of this.
bool CwDocument::Writable() const { return !m_viewOnly && const_cast<CwDocument*>(this)->SetWritable(&ErrCheck) == 0; }

// ---- documents of files and windows --------------------------------------------------------------

Document* FileToDocument(const CwFile& file)
{
    for (Document* document : gDocumentList)
        if (document && document->GetCurFile() && *document->GetCurFile() == file)
            return document;
    return nullptr;
}

Document* WindowToDocument(const compat::Window* window)
{
    if (!window)
        return nullptr;
    for (Document* document : gDocumentList)
        if (CwDocument::SIsDocumentAssociatedWithWindow(document, window))
            return document;
    return nullptr;
}

// ---- the last stationery pad and the titles made from files --------------------------------------

std::int16_t GetLastStationeryPad(CwFile& file)
{
    const std::unique_ptr<CwFile>& pad = LastStationeryPad();
    if (!pad)
        return kDocFileNotFound;
    // The caller's file is filled in even when the pad is gone from disk, and the returned status
    // tells. Only without a pad is it left untouched.
    file = *pad;
    return file.TestExist();
}

void SaveLastStationeryPad(const CwFile* file)
{
    if (file) {
        LastStationeryPad() = std::make_unique<CwFile>(*file);
        WritePref(kStationeryKey, file, kGeneralSection);
        WriteDirtyPreferences();
    }
    UpdateNewDocumentTitle();
}

std::int16_t GetLastSuccessfullArdentel(CwFile&) { return kDocFileNotFound; }

void ForgetLastStationeryPad() { LastStationeryPad().reset(); }

void SetLastStationeryPadForTesting(const CwFile* file)
{
    LastStationeryPad() = file ? std::make_unique<CwFile>(*file) : nullptr;
}

void UpdateNewDocumentTitle()
{
    UpdateFileTitle(LastStationeryPad().get(), "MenuItem_File_New_Document", "MenuItem_NewDocumentPrefix",
                    "newDocumentTitle");
}

void UpdateReRunArdentelTitle()
{
    UpdateFileTitle(nullptr, "MenuItem_File_ReRun_Ardentel", "MenuItem_ReRunArdentelPrefix", "reRunArdentelTitle");
}

// ---- the data-loss warning -----------------------------------------------------------------------

std::int16_t ShowDataLossDialog(std::int16_t dialogId, const std::string& name)
{
    ZvPreferenceService& preferences = ZvServices::Preferences().Get();
    if (!preferences.GetPrefBool("warnAboutDataLoss"))
        return 0;
    CheckMark keepWarning = kCheckOn;
    CwModal dialog(dialogId);
    dialog.ParamText(name, {}, {}, {});
    dialog.AssignCheck(3, &keepWarning);
    if (dialog.DoModal(nullptr) != 1)
        return kCancelled;
    // Reached only after button 1, so clearing the box and then cancelling leaves the warning on.
    preferences.SetPrefBool("warnAboutDataLoss", keepWarning != kCheckOff);
    return 0;
}
