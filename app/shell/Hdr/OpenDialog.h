// The open dialog of the "openDocument" command: the file chooser with the pop-up of type list 1,
// listing what the filter of the chosen type shows, and the chosen files opened as documents.
#pragma once

#include "OpenRoad.h"

#include <cstdint>
#include <string>

class Document;

// The item the filter judges for a path (the type from the file's Finder information; the
// extension and content tests asked only when the selected type needs them).
OpenDialogItem OpenDialogItemFor(const std::string& path, bool folder, FinderFileType selected);

// Shows the dialog and opens the chosen files, each with the pop-up's type when they were chosen;
// 0 (cancelling is silent, a failure is reported inside).
std::int16_t DoOpen(Document* target);
