#include "RecentFiles.h"

#include "CwFile.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "ErrorReporting.h"
#include "MenuUtilities.h"
#include "PreferenceStore.h"
#include "ZvViewService.h"

#include "compatCFBase.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr const char* kSection = "Recent File List";
constexpr const char* kRecentTag = "recentDocuments";
constexpr std::size_t kMaxEntries = 6;
constexpr int kStoredKeysRead = 20;

struct RecentState {
    std::vector<std::unique_ptr<CwFile>> files;
    bool addToList = true;
    bool reading = false;
    // The file behind each recent-files command.
    std::map<CommandNumber, CwFile> commandFiles;
};

RecentState& State()
{
    static RecentState state;
    return state;
}

std::string Key(std::size_t n) { return "File" + std::to_string(n); }

std::string DisplayPath(const CwFile& file, bool fullPath, const std::string& prefix)
{
    const compat::CFRef<compat::CFStringRef> before(
        compat::CFStringCreateWithBytes(prefix, compat::kCFStringEncodingUTF8));
    const compat::CFRef<compat::CFStringRef> text(file.GetDisplayPathW(false, fullPath, before.get(), nullptr));
    return text ? compat::CFStringToUTF8(text.get()) : std::string();
}

EnableStatus EnableAlways(EnableVisitor*) { return kEnabled; }

CommandStatus RunRecentFile(Document* document, CommandNumber number) { return DoMRU(document, number); }

void Changed()
{
    MRU_SetMenuNames(ZvServices::View()->FrontDocument());
    WriteMRUList();
}

}  // namespace

MRUDisabler::MRUDisabler(bool add)
    : m_previous(State().addToList)
{
    State().addToList = add;
}

MRUDisabler::~MRUDisabler() { State().addToList = m_previous; }

void ReadMRUList()
{
    RecentState& state = State();
    state.reading = true;
    for (int n = 1; n <= kStoredKeysRead; ++n) {
        const CwFile file = ReadPrefFile(Key(n).c_str(), kSection);
        if (!file.GetName().empty())
            MRU_AddItem(file);
    }
    state.reading = false;
    std::reverse(state.files.begin(), state.files.end());
    MRU_SetMenuNames(ZvServices::View()->FrontDocument());
}

void MRU_AddItem(const CwFile& file)
{
    RecentState& state = State();
    if (!state.addToList)
        return;
    auto& files = state.files;
    const auto found = std::find_if(files.begin(), files.end(), [&](const auto& entry) { return *entry == file; });
    if (found == files.begin() && found != files.end())
        return;
    if (found != files.end()) {
        std::rotate(files.begin(), found, found + 1);
    } else {
        files.insert(files.begin(), std::make_unique<CwFile>(file));
        if (files.size() > kMaxEntries)
            files.pop_back();
    }
    Changed();
}

void MRU_SetMenuNames(Document* front)
{
    RecentState& state = State();
    ZvGuiModelService& gui = ZvServices::GuiModel().Get();
    const int source = gui.SGetDataSourceFromTag(kRecentTag);
    if (source == 0)
        return;
    CleanArrayOfCommands(kRecentTag);
    state.commandFiles.clear();
    const CwFile* frontFile = front ? front->GetCurFile() : nullptr;
    const std::string frontPath = frontFile ? frontFile->GetFullPathName() : std::string();
    std::vector<ToolbarContext::DynamicCommandDefinition> entries;
    for (std::size_t i = 0; i < state.files.size(); ++i) {
        const CwFile& file = *state.files[i];
        const std::string prefix = "&" + std::to_string(i + 1) + " ";
        const bool nameOnly = !frontPath.empty() && file.GetFullPathName() == frontPath;
        ToolbarContext::DynamicCommandDefinition entry;
        entry.text = DisplayPath(file, !nameOnly, prefix);
        entry.properties["filesType"] = std::to_string(file.type);
        // An exhausted pool gives 0: the entry is listed without a command.
        entry.command = MenuMgr_AllocateCommandID();
        if (entry.command != 0) {
            auto* handler = new OSErrCommandHandlerDocCmd(entry.command, "", &RunRecentFile, &EnableAlways, nullptr);
            handler->SetOwned(true);
            state.commandFiles[entry.command] = file;
        }
        entries.push_back(std::move(entry));
    }
    PublishCommandList(kRecentTag, entries, false);
}

std::int16_t DoMRU(Document*, CommandNumber number)
{
    RecentState& state = State();
    const auto found = state.commandFiles.find(number);
    if (found == state.commandFiles.end())
        return 0;
    CwFile file = found->second;
    if (Document* open = FileToDocument(file)) {
        open->SelectWindow();
        MRU_AddItem(file);
        return 0;
    }
    file.GuessFileType();
    Document* opened = nullptr;
    std::int16_t status = ZvServices::View()->App_OpenDocument(&opened, &file, 0, file.type);
    if (status == 0) {
        if (opened)
            opened->SelectWindow();
        return 0;
    }
    if (status == -1)
        status = AppFileErr(file, 532, -43);
    auto& files = state.files;
    files.erase(std::remove_if(files.begin(), files.end(), [&](const auto& entry) { return *entry == file; }),
                files.end());
    Changed();
    return status;
}

void WriteMRUList()
{
    RecentState& state = State();
    if (state.reading)
        return;
    for (std::size_t n = 1; n <= kMaxEntries; ++n)
        WritePref(Key(n).c_str(), n <= state.files.size() ? state.files[n - 1].get() : nullptr, kSection);
    WriteDirtyPreferences();
}

std::vector<CwFile> GetMRUFiles()
{
    std::vector<CwFile> files;
    for (const auto& file : State().files)
        files.push_back(*file);
    return files;
}

void DisposeMRUList()
{
    CleanArrayOfCommands(kRecentTag);
    State().commandFiles.clear();
    State().files.clear();
}
