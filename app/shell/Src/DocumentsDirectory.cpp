/*
 * Keeps one process-wide documents folder and copies each change of it into the saved preferences.
 */
#include "DocumentsDirectory.h"

#include "CwFile.h"
#include "FileNameText.h"
#include "FileReference.h"
#include "PreferenceStore.h"

namespace {

std::shared_ptr<FileReference>& Held()
{
    static std::shared_ptr<FileReference> folder;
    return folder;
}

}  // namespace

std::shared_ptr<FileReference> GetDocumentsDirectory() { return Held(); }

void SetDocumentsDirectory(const std::shared_ptr<FileReference>& folder)
{
    if (folder == Held())
        return;
    // The held folder changes first. Clearing it hands WritePref a null file; a path that does not
    // convert hands it a CwFile with no path set.
    Held() = folder;
    CwFile file;
    if (folder)
        if (const std::optional<std::string> path = FileTextToBytes(folder->GetFilePath()))
            file.SetFullPathName(*path);
    WritePref("Documents Directory", folder ? &file : nullptr, "General");
    WriteDirtyPreferences();
}

void ResetDocumentsDirectoryForTesting() { Held().reset(); }
