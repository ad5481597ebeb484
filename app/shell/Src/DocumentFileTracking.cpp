#include "DocumentFileTracking.h"

#include "AppGlobals.h"
#include "CwFile.h"
#include "Document.h"

#include "compatTicks.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::uint32_t sLastCheck = 0;
bool sChecked = false;

// Where an open descriptor's file lies now, whatever it was called when opened.
std::string PathOfDescriptor(int descriptor)
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
    return error ? std::string() : path.string();
}

}  // namespace

void MyCheckFCBs()
{
    const std::uint32_t now = compat::TickCount();
    if (sChecked && now - sLastCheck < 60)
        return;
    sChecked = true;
    sLastCheck = now;
    for (Document* document : gDocumentList) {
        CwFile* file = document ? document->GetCurFile() : nullptr;
        if (!file || !file->IsDataForkOpen())
            continue;
        const std::string path = PathOfDescriptor(file->DataForkDescriptor());
        std::error_code error;
        if (path.empty() || path == file->GetFullPathNameForExternC() || !std::filesystem::exists(path, error))
            continue;
        file->SetFullPathName(path);
        document->SetName(std::filesystem::path(path).filename().string());
    }
}

void ResetFileCheckForTesting() { sChecked = false; }
