// Opens each file named on the command line through the program's open road, with the headless
// start-up's services, and saves the document through Save As as ZVX and as ZVXML into the folder
// given first: <folder>/<file name>.zvx and .zvxml. Two builds' folders can then be compared byte
// for byte (tools/opened/compare_saved.sh), which is how a speed change to the open road is
// checked to leave what is read unchanged.
#include "AppStartup.h"

#include "CwFile.h"
#include "Document.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "compatAlerts.h"
#include "compatDataTree.h"
#include "compatEvents.h"
#include "compatFileDialogs.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool SendSavedCommand(CommandNumber command)
{
    compat::Event event;
    event.eventClass = kEventClassCommand;
    event.kind = kEventCommandProcess;
    event.command = command;
    const bool handled = AppEventHandler(nullptr, event) == compat::noErr;
    compat::ProcessPendingEvents();
    return handled;
}

// The place of a format in the save sheet's list, or -1.
int SheetFormatIndex(const std::string& name)
{
    compat::PushSaveSheetReply({});
    SendSavedCommand(kSaveDocumentAsCommand);
    const std::vector<std::string>& formats = compat::LastSaveSheetRequest().formats;
    const auto found = std::find(formats.begin(), formats.end(), name);
    return found == formats.end() ? -1 : static_cast<int>(found - formats.begin());
}

bool SaveThroughSheet(const std::string& format, const fs::path& target)
{
    const int index = SheetFormatIndex(format);
    if (index < 0)
        return false;
    compat::SaveSheetReply reply;
    reply.accepted = true;
    reply.path = target.string();
    reply.formatIndex = index;
    compat::PushSaveSheetReply(reply);
    compat::GetHeadless().PushAnswer(1);
    SendSavedCommand(kSaveDocumentAsCommand);
    (void)compat::GetHeadless().TakeAnswer();
    return fs::exists(target);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: save_opened <folder> <file>...\n";
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    const fs::path profile = fs::temp_directory_path() / ("tolvarine-save-opened-" + std::to_string(getpid()));
    fs::create_directories(profile / ".config");
    setenv("HOME", profile.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (profile / ".config").c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    compat::StartPlatform({"save_opened", "--headless"});
    compat::OpenApplicationResourceFile(compat::DataTreeDirectory());
    compat::SetAlertsToStandardError(true);
    SetUp(true);
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        const fs::path source = argv[i];
        CwFile file;
        file.SetFullPathName(source.string());
        Document* document = nullptr;
        if (ZvServices::View()->App_OpenDocument(&document, &file, 0, 0) != 0 || !document) {
            std::cerr << source << ": did not open\n";
            ++failed;
            continue;
        }
        const std::string stem = source.filename().string();
        for (const auto& [format, extension] : {std::pair{"Zelvane", ".zvx"}, std::pair{"Zelvane XML", ".zvxml"}})
            if (!SaveThroughSheet(format, folder / (stem + extension))) {
                std::cerr << source << ": not saved as " << format << "\n";
                ++failed;
            }
        if (ZvServices::View()->FrontDocument() != nullptr) {
            ZvServices::View()->FrontDocument()->ClearModified();
            SendSavedCommand(kCloseDocumentCommand);
        }
    }
    App_Exit();
    fs::remove_all(profile);
    return failed == 0 ? 0 : 1;
}
