// Reads arbitrary bytes with the file readers the paste road offers (the program's own formats,
// molfiles, SMILES and the others) and builds whatever exchange tree comes out on the page of a
// document, with every service of the program installed as at start-up: inserted as a paste
// (first byte even) or read as the document (odd). Nothing may crash, hang or leave the page in
// a state its own clean-up cannot take down.
#include "AppStartup.h"
#include "Document.h"
#include "OpenFile.h"
#include "Page.h"
#include "PasteFrom.h"
#include "ZVXReader.h"
#include "ZvServices.h"

#include "ZVXDocument.h"
#include "ffReadAnyFile.h"

#include "compatAlerts.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The largest input the open road would take in one piece here; longer ones cost time only.
constexpr std::size_t kMaxInput = 1 << 20;

bool StartProgram()
{
    // A profile of its own: the run neither reads nor changes the user's preferences.
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "tolvarine-fuzz-page-read";
    std::filesystem::create_directories(profile);
    setenv("HOME", profile.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (profile / ".config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (profile / "Documents").c_str(), 1);
    compat::StartPlatform({"fuzz", "--headless"});
    compat::OpenApplicationResourceFile(TOLVARINE_DATA_DIR);
    compat::SetAlertsToStandardError(true);
    // The program's own start-up: every slot filled, the element table, nicknames and generic
    // groups read. What it keeps for the life of the process (its untitled window among it) is
    // no input's leak.
    __lsan_disable();
    SetUp(true);
    __lsan_enable();
    return true;
}

}  // namespace

// fontconfig keeps the blocks of its font cache to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = StartProgram();
    (void)started;
    if (size < 1 || size > kMaxInput)
        return 0;
    const bool asDocument = (data[0] & 1) != 0;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

    std::unique_ptr<ZVXObject> tree;
    std::string errorText;
    try {
        // The open road's own limits: an input past them is refused by its reader, as it is there.
        ffReadAnyFile(&in, std::string(), PasteAcceptedMimeTypes(), tree, 0, &errorText,
                      ffReadLimits{kMaxOpenFileSize, kMaxOpenObjects});
    } catch (const std::exception&) {
        return 0;
    }
    const auto* document = dynamic_cast<const ZVXDocument*>(tree.get());
    if (!document)
        return 0;

    const TemporaryDocument target = Document::CreateTemporaryDocument(nullptr);
    Page* page = target->GetMainPage();
    // A failed read reports a status; the objects built so far stay and go with the document. A
    // part of the program that is not built yet is no fault of the input.
    try {
        (void)ReadZVX(page, document, asDocument ? kZVXReadDocument : kZVXReadInsert, asDocument ? 3 : 2, nullptr,
                      {0, 0, 0});
    } catch (const MissingService&) {
    } catch (const NotBuilt&) {
    }
    return 0;
}
