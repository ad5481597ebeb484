// The recent files: the last six documents opened or saved, most recent first, kept as alias
// records under "Recent File List" ("File1" to "File6") and published as run-time commands of the
// list "recentDocuments". Main thread only.
#pragma once

#include "CommandStash.h"
#include "PublishedCommandLists.h"
#include "ZvGuiModelService.h"

#include <cstdint>
#include <string>
#include <vector>

class CwFile;
class Document;

// Keeps files opened for the program's own purposes out of the list while it lives (false turns
// adding off); guards nest.
class MRUDisabler {
public:
    explicit MRUDisabler(bool add);
    virtual ~MRUDisabler();
    MRUDisabler(const MRUDisabler&) = delete;
    MRUDisabler& operator=(const MRUDisabler&) = delete;

private:
    bool m_previous;
};

// Loads "File1" to "File20" (the last six found remain) and publishes the menu.
void ReadMRUList();
// The file goes to the head of the list (a listed file moves there; a seventh drops the
// oldest); the menu and the stored keys follow unless it was the head already.
void MRU_AddItem(const CwFile& file);
// Republishes the list: "&<n> " and the full path, or the name alone for the front document's
// own file.
void MRU_SetMenuNames(Document* front);
// Opens (or brings forward) the file of a recent-files command; a file that cannot be opened is
// dropped from the list and its status returned.
std::int16_t DoMRU(Document* document, CommandNumber number);
// Stores the list under "File1" to "File6" (fewer entries remove the later keys).
void WriteMRUList();
// The listed files, most recent first.
std::vector<CwFile> GetMRUFiles();
// Empties the list, giving its commands back (program end, tests).
void DisposeMRUList();
