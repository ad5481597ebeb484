/*
 * Decides which files an open or insert dialog lists and which type its pop-up starts on, then
 * opens or inserts the files picked. The selected type and the last types used live in
 * function-local statics, so they carry over from one dialog to the next. Opening hands each file
 * to the view service. Inserting brings each file into a second document, copies that document's
 * page into the target through an exchange tree, closes it again and lassoes the result.
 */
#include "OpenRoad.h"

#include "CwAlert.h"
#include "CwFile.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "ErrorReporting.h"
#include "Page.h"
#include "PasteFrom.h"
#include "ZVObject.h"
#include "ZVXWriter.h"
#include "ZvBioObjectService.h"
#include "ZvDocumentIOService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "compatCarbonTypes.h"

#include "ZVXDocument.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr FinderFileType kAllFiles = compat::FourCC("****");
constexpr FinderFileType kNative = compat::FourCC("ZVTS");

FinderFileType& SelectedType()
{
    static FinderFileType selected = kNative;
    return selected;
}

// Keyed by the insert flag: false for opening, true for inserting. Both keys are seeded, so
// indexing with either one finds an entry and never adds a zero type.
std::map<bool, FinderFileType>& LastTypes()
{
    static std::map<bool, FinderFileType> types = {{false, kNative}, {true, compat::FourCC("PDF ")}};
    return types;
}

FinderFileType& LastCustomPictType()
{
    static FinderFileType type = compat::FourCC("PNGf");
    return type;
}

// The window kind and view of a document made only to be read from.
constexpr short kHiddenWindowKind = 12;
constexpr int kHiddenView = 2;

// The page's objects as one exchange tree, read into the other page; the reader's status.
std::int16_t CopyPageInto(const Page& from, Page& into, ZVXWriteType write, int read, int preference)
{
    std::unique_ptr<ZVXDocument> tree;
    std::int16_t status = WriteZVX(from.AllObjects(), tree, write);
    // A writer that reports success but leaves no tree counts as paramErr, so the dereference
    // below has an object to work on.
    if (status != 0 || !tree)
        return status != 0 ? status : compat::paramErr;
    // The reader reports failure by throwing its 16-bit status, which is turned back into a return
    // value here. Exceptions of other types pass through.
    try {
        ZvServices::DocumentIO()->ReadZVX(into, *tree, read, preference, nullptr, {0, 0, 0});
    } catch (std::int16_t failed) {
        status = failed;
    }
    return status;
}

void LassoNewObjects(Document& document)
{
    for (ZVObject* object : document.NewObjects())
        object->SetLassoed(true);
}

// One inserted file: its document (a fresh copy for the target's own file, else opened unseen),
// read into the target's main page and closed again.
std::int16_t InsertOneFile(Document& target, CwFile& file)
{
    Page* into = target.GetMainPage();
    if (!into)
        return compat::paramErr;
    Document* opened = nullptr;
    std::int16_t status = 0;
    // The target is already open, so its live page is copied into a new hidden document instead of
    // opening the file a second time. Either branch leaves the source in opened, and the code
    // after them treats both alike.
    if (FileToDocument(file) == &target) {
        status = ZvServices::View()->NewDocWindow(&opened, nullptr, kHiddenWindowKind, kHiddenView, 0);
        if (status == 0 && opened && opened->GetMainPage())
            status = CopyPageInto(*into, *opened->GetMainPage(), kZVXWriteDocument, 0, 1);
        else if (status == 0)
            status = compat::paramErr;
        // The hidden window may exist although a later step failed, so it is closed here before
        // the early return.
        if (status != 0) {
            if (opened)
                ZvServices::View()->CloseDocWindow(opened);
            return status;
        }
    } else {
        status = ZvServices::View()->App_OpenDocument(&opened, &file, kHiddenView, file.type);
        if (status != 0 || !opened)
            return status != 0 ? status : compat::fnfErr;
    }
    if (Page* from = opened->GetMainPage())
        status = CopyPageInto(*from, *into, kZVXWriteSelection, 1, 0);
    // These read from opened and must come before CloseDocWindow. The target takes over the page
    // layout of each inserted file, so with several files the last one opened decides.
    target.SetPagesDown(opened->GetPagesDown());
    target.SetPagesAcross(opened->GetPagesAcross());
    target.SetPageRect(opened->GetPageRect());
    ZvServices::View()->CloseDocWindow(opened);
    // Checked only after closing, so a failed copy does not leave the hidden document open.
    if (status != 0)
        return status;
    LassoNewObjects(target);
    const ZvSetSelection inserted(into, target.NewObjects(), false);
    ScaleAndRecenter(inserted, 1, false, false);
    into->ModifiedRect(target.NewObjects().GetRect());
    return 0;
}

bool OneOf(FinderFileType type, std::initializer_list<FinderFileType> codes)
{
    return std::find(codes.begin(), codes.end(), type) != codes.end();
}

}  // namespace

FinderFileType GetOpenSelectedType() { return SelectedType(); }

// An index outside the list, such as -1 for no choice, keeps the earlier selection.
void OpenPopupMenuSelect(int index, const std::vector<FinderFileType>& types)
{
    if (index >= 0 && static_cast<std::size_t>(index) < types.size())
        SelectedType() = types[static_cast<std::size_t>(index)];
}

// The rules run from general to special, and the first one that applies decides. Folders and items
// outside the file system are shown whatever the type; after them the type code is compared, and
// then the filter numbers that ExtensionMap gives for the name and for the selected type.
bool OpenDialogShows(FinderFileType selected, const OpenDialogItem& item)
{
    using compat::FourCC;
    if (!item.fileSystemItem || item.folder)
        return true;
    if (selected == kAllFiles || item.type == selected)
        return true;
    std::int32_t fileFilter = item.name.empty() ? 0 : ExtensionMap(item.name).filter;
    // Names with either native extension get filter 1 in place of their own, so the comparisons
    // below treat the two alike.
    if (fileFilter != 0 && (fileFilter == ExtensionMap("zvt").filter || fileFilter == ExtensionMap("zvx").filter))
        fileFilter = 1;
    const std::int32_t selectedFilter = ExtensionMap(selected).filter;
    // Plain text carries no telling type code, so for these formats the extension decides. A name
    // without a known filter (0) is still listed, and this return keeps such files from the rules
    // further down.
    if ((item.type == 0 || item.type == FourCC("TEXT")) &&
        OneOf(selected,
              {FourCC("CML "), FourCC("ZvCt"), FourCC("cSmd"), FourCC("m300"), FourCC("mMOL"), FourCC("mRXN"),
               FourCC("msiM"), FourCC("r300")})) {
        // The two reaction-file versions list each other.
        return fileFilter == selectedFilter || fileFilter == 0 || (fileFilter == 28 && selectedFilter == 29) ||
            (fileFilter == 29 && selectedFilter == 28);
    }
    if (selected == kNative &&
        (OneOf(item.type,
               {FourCC("ZVTH"), FourCC("ZVTS"), FourCC("STRU"), FourCC("sVTS"), FourCC("ZVTT"), FourCC("sVTT")}) ||
         item.nativeByExtension))
        return true;
    if (selected == FourCC("JDX ") && item.jcamp)
        return true;
    if (selected == FourCC("SPC ") && !item.name.empty() && ExtensionMap(item.name).fileType == FourCC("SPC "))
        return true;
    // An EPS file with a preview is listed under plain EPS.
    return (fileFilter == 17 && selectedFilter == 8) || (fileFilter == selectedFilter && fileFilter != 0);
}

// Three sources are tried in order: the stored preference, the requested type itself, and the
// first type that shares its extension. With three types and a stored index of 5, the preference
// is passed over and the search goes on; if nothing matches, the first entry is used.
int OpenInitialIndex(FinderFileType requested, const std::vector<FinderFileType>& types)
{
    ZvPreferenceService& preferences = ZvServices::Preferences().Get();
    int index = -1;
    if (preferences.GetPrefBool("useOpenFormat")) {
        const int stored = preferences.GetPrefInteger("openFormat");
        if (stored >= 0 && static_cast<std::size_t>(stored) < types.size())
            index = stored;
    }
    if (index < 0) {
        const auto found = std::find(types.begin(), types.end(), requested);
        if (found != types.end())
            index = static_cast<int>(found - types.begin());
    }
    if (index < 0) {
        const std::string extension = ExtensionMap(requested).extension;
        index = 0;
        // An empty extension skips the loop, since otherwise two types without an extension would
        // count as a match.
        for (std::size_t i = 0; !extension.empty() && i < types.size(); ++i) {
            if (ExtensionMap(types[i]).extension == extension) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    // The dialog's default selection value matches no index.
    return index > 0 ? index : 0;
}

FinderFileType GetLastOpenType(bool insert) { return LastTypes()[insert]; }

std::int16_t OpenChosenFiles(const FileInfoTypeList& files)
{
    std::int16_t status = 0;
    for (const OneFileWithType& entry : files) {
        // Remembered before the file is looked at, so an entry without a file still updates the
        // last type.
        LastTypes()[false] = entry.type;
        if (!entry.file)
            continue;
        CwFile& file = *entry.file;
        // Type 0 stands for no particular type, which is what lets the disk lookup below take over
        // for an all-files choice.
        file.type = entry.type == kAllFiles ? 0 : entry.type;
        // The type chosen in the pop-up wins; without one the disk decides.
        FinderFileType type = file.type;
        if (FinderFileType disk = 0; type == 0 && file.GetFileTypeFromDisk(&disk) == 0)
            type = disk;
        Document* document = nullptr;
        status = ZvServices::View()->App_OpenDocument(&document, &file, 0, type);
    }
    // Earlier failures stay unreported: the last file's status speaks for the choice.
    ErrCheck(kStopAlert, status, nullptr);
    return status;
}

std::int16_t InsertChosenFiles(Document& target, const FileInfoTypeList& files)
{
    std::int16_t status = 0;
    // Cleared once per choice and not per file; an empty choice leaves the set as it was.
    if (!files.empty())
        target.NewObjects().clear();
    // A file that fails does not stop the ones after it, and each result replaces the one before,
    // so the last file's status is reported.
    for (const OneFileWithType& entry : files) {
        LastTypes()[true] = entry.type;
        if (!entry.file)
            continue;
        entry.file->type = entry.type == kAllFiles ? 0 : entry.type;
        status = InsertOneFile(target, *entry.file);
    }
    if (!files.empty())
        LassoNewObjects(target);
    ErrCheck(kStopAlert, status, nullptr);
    return status;
}

FinderFileType GetLastCustomPictType() { return LastCustomPictType(); }

// Uses the first entry only. The remembered type is the one chosen, kAllFiles included, and not
// the 0 that is stored in the file for it.
void LoadChosenCustomPict(Page& page, const std::vector<PlateItemBase*>& items, const FileInfoTypeList& files)
{
    if (files.empty() || !files.front().file)
        return;
    const OneFileWithType& entry = files.front();
    entry.file->type = entry.type == kAllFiles ? 0 : entry.type;
    ZvServices::BioObjects()->LoadCustomPictFromFile(page, *entry.file, items);
    LastCustomPictType() = entry.type;
}
