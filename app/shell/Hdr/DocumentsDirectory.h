#pragma once
// The documents folder the preferences remember ("Documents Directory", section "General").

#include <memory>

class FileReference;

// The folder held; empty until one is set.
std::shared_ptr<FileReference> GetDocumentsDirectory();
// Holds the folder and writes it with every other changed preference; nothing when it is the
// very folder already held.
void SetDocumentsDirectory(const std::shared_ptr<FileReference>& folder);
// Forgets the folder; for tests.
void ResetDocumentsDirectoryForTesting();
