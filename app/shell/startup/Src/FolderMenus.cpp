/*
 * Turns files found in the items folders into menu entries: samples, stationery, settings sources
 * and scripts. A build clears the old commands of a tag, collects the files, gives them command
 * numbers with the file attached as auxiliary data, and publishes the list under the tag. A chosen
 * entry reaches its handler as a bare number, which leads back to the file through that data.
 * InstallFolderMenuSources has to come first, since SetArrayOfCommands ignores a tag without a
 * data source. SetWindowMenu can skip its rebuild when the folders have not changed since the last
 * one.
 */
#include "FolderMenus.h"

#include "AppStartup.h"
#include "MenuTitles.h"
#include "SettingsCommands.h"
#include "SpecialDocuments.h"

#include "CwDocument.h"
#include "CwFile.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "FileReference.h"
#include "FileTypes.h"
#include "GuiCommands.h"
#include "GuiStatusBroadcaster.h"
#include "MenuUtilities.h"
#include "PublishedCommandLists.h"
#include "ResourceStrings.h"
#include "SpecialFolders.h"
#include "WatchCursorTimer.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"
#include "ZvShellService.h"

#include "compatCFBase.h"
#include "compatCarbonTypes.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

namespace fs = std::filesystem;
using ToolbarContext::Command;
using ToolbarContext::DynamicCommandDefinition;
using ToolbarContext::StatusBroadcaster;

namespace {

constexpr FinderFileType kStationeryType = compat::FourCC("sVTS");
constexpr FinderFileType kTemplateStationeryType = compat::FourCC("sVTT");
constexpr FinderFileType kTemplateType = compat::FourCC("ZVTT");
constexpr FinderFileType kScriptType = compat::FourCC("PY  ");
constexpr CommandStatus kNoScriptingComponent = -3000;

EnableStatus EnableAlways(EnableVisitor*) { return kEnabled; }
EnableStatus EnableFolderIfDocOpen(EnableVisitor* visitor) { return ZvServices::Selection()->EnableIfDocOpen(visitor); }
EnableStatus EnableIfSelection(EnableVisitor* visitor) { return ZvServices::Selection()->EnableIfSelection(visitor); }
// Scripts of the scripting product do not run on this platform.
EnableStatus EnableIfDocumentOKForArdentel(EnableVisitor*) { return kDisabled; }

// Takes over the string: it is released here, so the caller must own a reference and may not use
// it afterwards. Null or a failed conversion gives an empty result.
std::string Utf8(compat::CFStringRef text)
{
    if (!text)
        return {};
    std::string bytes = compat::CFStringGetBytes(text, compat::kCFStringEncodingUTF8).value_or(std::string());
    compat::CFRelease(text);
    return bytes;
}

std::string TitleWithoutExtension(const CwFile& file)
{
    return Utf8(file.GetDisplayPathW(true, false, nullptr, nullptr));
}

// Returns what follows the last dot, so "Ring.ZVX" gives "zvx" and a name without a dot gives "".
// Just the ASCII letters are lowered. Other characters become '?', which cannot match the
// extensions tested below.
std::string LowerExtension(const std::u16string& name)
{
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos)
        return {};
    std::string extension;
    for (std::size_t i = dot + 1; i < name.size(); ++i) {
        const char16_t c = name[i];
        extension.push_back(c < 0x80 ? static_cast<char>(c >= u'A' && c <= u'Z' ? c + 32 : c) : '?');
    }
    return extension;
}

// Gives the command its file as auxiliary data; the entry itself carries the title and type.
DynamicCommandDefinition MakeFileCommand(const std::string& title, const AuxData::Properties& properties,
                                         const std::string& handlerName, FileCommandFunction function,
                                         EnableCallback enable, const CwFile& file)
{
    DynamicCommandDefinition entry;
    entry.text = title;
    entry.properties = properties;
    // An exhausted pool gives 0: the file is listed without a command of its own.
    entry.command = MenuMgr_AllocateCommandID();
    if (entry.command != 0) {
        auto* handler = new OSErrCommandHandlerDocCmd(entry.command, handlerName, function, enable, nullptr);
        handler->SetOwned(true);
        // Handlers are told nothing but the command number; this is the link by which
        // OpenSpecialFile and ScriptsMenu find the file again.
        Command::SSetAuxDataForCommand(entry.command, AuxData::SCreate(title, properties, file.GetReference()));
    }
    return entry;
}

// Every existing folder of that name along the items path.
std::vector<CwFile> FoldersNamed(const std::string& name)
{
    std::vector<CwFile> folders;
    // On an error a partly filled list is thrown away, so callers see either the full answer or no
    // folders.
    if (GetSupportingFolders(name, folders, false) != 0)
        folders.clear();
    return folders;
}

std::vector<std::shared_ptr<FileReference>> FilesOf(const CwFile& folder)
{
    std::vector<std::shared_ptr<FileReference>> files;
    // A path that is not a directory simply has no files; callers need not check.
    const std::shared_ptr<FileReference> reference = folder.IsDirectory() ? folder.GetReference() : nullptr;
    if (reference)
        reference->GetSubfiles(files);
    return files;
}

// Empty until SetWindowMenu has built once; being a function's static, it is shared by the callers
// in this file.
std::optional<fs::file_time_type>& LastFolderBuild()
{
    static std::optional<fs::file_time_type> time;
    return time;
}

// True when a folder of the active items path changed after the last build (or none was made).
bool AnItemsFolderChanged()
{
    if (!LastFolderBuild())
        return true;
    for (const CwFile& folder : GetActiveZVItemsSearchPath()) {
        std::error_code error;
        const std::string path = folder.GetFullPathNameForExternC();
        // A folder that is missing from the disk is passed over and does not count as a change.
        if (path.empty() || !fs::is_directory(path, error))
            continue;
        // A directory's time moves when entries are added, removed or renamed directly in it.
        // Editing a file's content, or changes deeper down, do not lead to a rebuild. A time that
        // cannot be read counts as a change.
        const fs::file_time_type modified = fs::last_write_time(path, error);
        if (error || *LastFolderBuild() < modified)
            return true;
    }
    return false;
}

}  // namespace

// Gives the rank by which entries are sorted: 0 without a file, 1 for something open, 2 for
// stationery, 3 for the rest. SetWindowMenu lists just the entries that share the rank of the
// first one, so a change here also changes which files appear.
int MenuFileType(const MenuWinType& entry)
{
    if (!entry.file)
        return 0;
    // A document decides the rank by itself: such an entry is 1 or 3, whatever the file's type.
    if (entry.document) {
        if (CwDocument::SIsDocumentVisible(entry.document))
            return 1;
        return 3;
    }
    if (entry.file->IsDataForkOpen() && entry.file->TestExist() == 0)
        return 1;
    if (entry.file->type == kStationeryType || entry.file->type == kTemplateStationeryType)
        return 2;
    return 3;
}

bool CompareFileNames::operator()(const MenuWinType& a, const MenuWinType& b) const
{
    const int typeA = MenuFileType(a);
    const int typeB = MenuFileType(b);
    if (typeA != typeB)
        return typeA < typeB;
    // Names matter just between entries of equal rank.
    return (*this)(a.file.get(), b.file.get());
}

bool CompareFileNames::operator()(const CwFile* a, const CwFile* b) const
{
    const std::string nameA = a ? a->GetName() : std::string();
    const std::string nameB = b ? b->GetName() : std::string();
    // A missing name sorts ahead of any other, and two missing names are equal. std::sort needs
    // this strict ordering: answering true for two empty names would break its precondition.
    if (nameA.empty() || nameB.empty())
        return nameA.empty() && !nameB.empty();
    return IU_stricmp(nameA, nameB) < 0;
}

std::map<CommandNumber, MenuWinType>& GetMenuWindowsMap()
{
    // Emptied when the program ends, with the other statics.
    static std::map<CommandNumber, MenuWinType> map;
    return map;
}

void InstallFolderMenuSources()
{
    // Later calls return at once, so the sources are installed a single time.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const char* tag : {kAvailableSamplesTag, kAvailableStationeryTag, kDocumentSettingsSourcesTag,
                            kObjectSettingsSourcesTag, kScriptMenuItemsTag, kArdentelMenuItemsTag})
        static_cast<void>(ToolbarContext::DataSourceInstaller(0, ToolbarContext::kDataSourceStringArray, tag));
    for (const char* tag : kMenuTitleSources)
        static_cast<void>(ToolbarContext::DataSourceInstaller(0, ToolbarContext::kDataSourceString, tag));
}

void CleanFileCommands(const std::string& tag)
{
    // The auxiliary data is detached while the published list can still be read for its command
    // numbers, so this has to come before CleanArrayOfCommands. Entries without a number of their
    // own carry no file and are passed over.
    if (const std::uint32_t source = StatusBroadcaster::SGetDataSourceFromTag(tag); source != 0)
        for (const DynamicCommandDefinition& entry : StatusBroadcaster::SGetSourcedStringArray(source))
            if (entry.command != 0 && entry.command != ToolbarContext::kDisabledDummyCommand)
                Command::SSetAuxDataForCommand(entry.command, nullptr);
    CleanArrayOfCommands(tag);
}

void SetArrayOfCommands(const std::string& tag, FileCommandFunction function, EnableCallback enable,
                        const std::vector<std::shared_ptr<CwFile>>& files)
{
    if (StatusBroadcaster::SGetDataSourceFromTag(tag) == 0)
        return;
    std::vector<DynamicCommandDefinition> entries;
    for (const std::shared_ptr<CwFile>& file : files) {
        if (!file)
            continue;
        // The type travels as decimal text, which OpenSpecialFile parses back into a number:
        // 0x73565453 becomes "1935037523".
        const AuxData::Properties properties{{"filesType", std::to_string(file->type)}};
        entries.push_back(MakeFileCommand(TitleWithoutExtension(*file), properties, tag + file->GetFullPathName(),
                                          function, enable, *file));
    }
    PublishCommandList(tag, entries, false);
}

void BuildSamplesMenu()
{
    // Cleaned up front, because nothing is published further down when no sample is found, and the
    // old entries must not remain.
    CleanFileCommands(kAvailableSamplesTag);
    const std::vector<CwFile> folders = FoldersNamed("Samples");
    std::vector<std::shared_ptr<CwFile>> kept;
    std::set<std::string> names;
    for (const CwFile& folder : folders) {
        for (const std::shared_ptr<FileReference>& reference : FilesOf(folder)) {
            if (!reference || reference->IsDirectory())
                continue;
            const std::string extension = LowerExtension(reference->GetName());
            if (extension != "zvx" && extension != "zvxml")
                continue;
            auto file = std::make_shared<CwFile>(reference);
            // The first file with a given display name wins. Folders are walked in the order they
            // were returned, so a sample in an earlier folder hides its namesake in a later one.
            if (!names.insert(file->GetDisplayName()).second)
                continue;
            file->GuessFileType();
            kept.push_back(std::move(file));
        }
    }
    if (!kept.empty())
        SetArrayOfCommands(kAvailableSamplesTag, OpenSpecialFile, EnableAlways, kept);
}

void BuildScriptsMenu()
{
    CleanFileCommands(kScriptMenuItemsTag);
    const std::vector<CwFile> folders = FoldersNamed("Scripts");
    if (folders.empty())
        return;
    std::vector<std::shared_ptr<CwFile>> scripts;
    for (const CwFile& folder : folders)
        for (const std::shared_ptr<FileReference>& reference : FilesOf(folder)) {
            if (!reference)
                continue;
            // Directories are not filtered out as they are for samples: an application bundle with
            // the extension "app" is itself a directory.
            const std::string extension = LowerExtension(reference->GetName());
            if (extension == "scpt" || extension == "app")
                scripts.push_back(std::make_shared<CwFile>(reference));
        }
    SetupScriptMenu(scripts);
}

void SetupScriptMenu(const std::vector<std::shared_ptr<CwFile>>& files)
{
    const std::uint32_t source = StatusBroadcaster::SGetDataSourceFromTag(kScriptMenuItemsTag);
    // An equal number of files is taken as an unchanged list. BuildScriptsMenu cleans the tag
    // before it comes here.
    if (source != 0 && StatusBroadcaster::SGetSourcedStringArray(source).size() == files.size())
        return;
    CleanFileCommands(kScriptMenuItemsTag);
    std::vector<DynamicCommandDefinition> entries;
    for (const std::shared_ptr<CwFile>& file : files)
        if (file)
            entries.push_back(MakeFileCommand(file->GetDisplayName(), {}, "", ScriptsMenu, EnableAlways, *file));
    PublishCommandList(kScriptMenuItemsTag, entries, false);
}

// A number without data gives a parameter error and a file that has vanished gives fnfErr. With
// the file present the answer is still an error, kNoScriptingComponent, as scripts are not run.
CommandStatus ScriptsMenu(Document*, CommandNumber number)
{
    const WatchCursorTimer watch(1.0);
    const std::shared_ptr<AuxData> data = Command::SGetAuxDataForCommand(number);
    if (!data)
        return kCommandParamErr;
    // The reference keeps what it saw when it was made: ask the disk.
    if (!data->GetFile() || CwFile(data->GetFile()).TestExist() != 0)
        return compat::fnfErr;
    return kNoScriptingComponent;
}

CommandStatus ArdentelsMenu(Document*, CommandNumber) { return 0; }

void ForgetFolderMenuTimeForTesting() { LastFolderBuild().reset(); }

void SetWindowMenu(Document* document)
{
    // The rebuild is skipped when the window map has entries and no items folder is newer than the
    // last build; either condition alone is not enough.
    if (!GetMenuWindowsMap().empty() && !AnItemsFolderChanged())
        return;
    // The time is taken before the folders are read. A file added during the build then makes its
    // folder newer than this mark, and the next call picks it up.
    LastFolderBuild() = fs::file_time_type::clock::now();
    std::vector<CwFile*> items;
    GetStartupItems(items);
    // The raw pointers from GetStartupItems are owned from here on and freed on return.
    std::vector<std::unique_ptr<CwFile>> owned(items.begin(), items.end());
    GetMenuWindowsMap().clear();

    std::vector<MenuWinType> entries;
    std::vector<std::shared_ptr<CwFile>> scripts;
    std::set<std::string> seen;
    for (const std::unique_ptr<CwFile>& item : owned) {
        // The first item of a name wins; the comparison is exact, including case.
        if (!seen.insert(item->GetName()).second)
            continue;
        // A copy of the item, because its type may be changed below and the entries outlive a
        // single turn of this loop through shared ownership.
        auto file = std::make_shared<CwFile>(*item);
        const bool templateByName = ExtensionMap(file->GetName()).fileType == kTemplateStationeryType;
        bool stationery = false;
        if (file->type == kTemplateStationeryType || templateByName) {
            if (file->TestStationery(&stationery) == 0 && stationery && file->type != kTemplateStationeryType)
                file->type = kStationeryType;
            // The name has the last word: an extension that maps to template stationery overrides
            // the type set from the stationery flag.
            if (templateByName)
                file->type = kTemplateStationeryType;
            entries.emplace_back(file, nullptr);
        } else if ((file->type == compat::FourCC("ZVTS") || file->type == compat::FourCC("STRU") ||
                    file->type == kStationeryType) &&
                   !FileToDocument(*file)) {
            // The flag turns an ordinary document into stationery, which moves its rank from 3 to
            // 2 and so ahead of the plain files. A file for which FileToDocument finds a document
            // does not get here.
            if (file->TestStationery(&stationery) == 0 && stationery)
                file->type = kStationeryType;
            entries.emplace_back(file, nullptr);
        } else if (file->type == kScriptType) {
            scripts.push_back(file);
        }
    }

    const std::uint32_t ardentel = StatusBroadcaster::SGetDataSourceFromTag(kArdentelMenuItemsTag);
    const std::size_t published = ardentel != 0 ? StatusBroadcaster::SGetSourcedStringArray(ardentel).size() : 0;
    // Rebuilt when the number of scripts differs, and also when there are none, so that an empty
    // list is published as well.
    if (published != scripts.size() || scripts.empty()) {
        CleanFileCommands(kArdentelMenuItemsTag);
        std::vector<DynamicCommandDefinition> list;
        for (const std::shared_ptr<CwFile>& script : scripts)
            list.push_back(MakeFileCommand(TitleWithoutExtension(*script), {}, "", ArdentelsMenu,
                                           EnableIfDocumentOKForArdentel, *script));
        PublishCommandList(kArdentelMenuItemsTag, list, true);
    }

    // Sorting puts equal ranks next to each other. The loop below relies on that, as it stops at
    // the first entry of another rank.
    std::sort(entries.begin(), entries.end(), CompareFileNames());
    CleanFileCommands(kAvailableStationeryTag);
    CleanFileCommands(kDocumentSettingsSourcesTag);
    CleanFileCommands(kObjectSettingsSourcesTag);

    // Stationery, when there is any, sorts first and is all that is listed.
    std::vector<std::shared_ptr<CwFile>> stationeryList;
    std::vector<std::shared_ptr<CwFile>> settingsList;
    // With ranks 2, 2, 3 the two stationery files are listed and the last file is not; with ranks
    // 3, 3 both files are.
    const int firstType = entries.empty() ? 0 : MenuFileType(entries.front());
    for (const MenuWinType& entry : entries) {
        const int type = MenuFileType(entry);
        if (type == 0)
            continue;
        if (type != firstType)
            break;
        if (entry.file->GetName() == "New Templates.zws")
            continue;
        stationeryList.push_back(entry.file);
        // Templates can be opened from the stationery list but are left out as sources for
        // document and object settings.
        if (entry.file->type != kTemplateType && entry.file->type != kTemplateStationeryType)
            settingsList.push_back(entry.file);
    }
    SetArrayOfCommands(kAvailableStationeryTag, OpenSpecialFile, EnableAlways, stationeryList);
    SetArrayOfCommands(kDocumentSettingsSourcesTag, ApplyDocMenu, EnableFolderIfDocOpen, settingsList);
    SetArrayOfCommands(kObjectSettingsSourcesTag, ApplyMenu, EnableIfSelection, settingsList);
    if (document)
        ZvServices::Shell()->App_CheckOpenDocuments(*document, true);
}

CommandStatus OpenSpecialFile(Document* document, CommandNumber number)
{
    CwFile file;
    // Data attached to the command comes first; the window map serves numbers that have none. If
    // neither knows a file, a default CwFile is passed on.
    if (const std::shared_ptr<AuxData> data = Command::SGetAuxDataForCommand(number)) {
        if (data->GetFile())
            file = CwFile(data->GetFile());
        const std::string type = data->GetProperty("filesType", {});
        FinderFileType parsed = 0;
        if (!type.empty()) {
            const auto [end, error] = std::from_chars(type.data(), type.data() + type.size(), parsed);
            // The whole text has to be a number that fits. For "12x" parsing stops before the end,
            // and the type the file already has is kept; the same goes for a value that overflows.
            if (error == std::errc() && end == type.data() + type.size())
                file.type = parsed;
        }
    } else if (const MenuWinType& entry = GetMenuWindowsMap()[number]; entry.file) {
        file = *entry.file;
    }
    return OpenSpecialFile(document, file);
}

CommandStatus OpenSpecialMenu(Document* document, CommandNumber number)
{
    // A document that is already open is brought to the front and not opened a second time.
    // Looking up with [] adds an empty entry for an unknown number, whose null document leads on
    // to OpenSpecialFile.
    if (Document* open = GetMenuWindowsMap()[number].document) {
        open->SelectWindow();
        return 0;
    }
    return OpenSpecialFile(document, number);
}

void RegisterFolderMenuCommands()
{
    CommandStash& stash = CommandStash::Instance();
    // The callback is entered ahead of the command that uses it, as with the help rows.
    stash.Add(EnableAlways);
    stash.Add(
        kOpenSpecialCommand, "openSpecial",
        new OSErrCommandHandlerDocCmd(kOpenSpecialCommand, "openSpecial", OpenSpecialMenu, EnableAlways, nullptr));
}
