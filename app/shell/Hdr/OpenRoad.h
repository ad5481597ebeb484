// The open dialog's type pop-up and the filter that decides which files it lists for the chosen
// type. Main thread only.
#pragma once

#include "FileTypes.h"

#include <string>
#include <vector>

// One listed item as the filter sees it: what the dialog knows and what the file's content says.
struct OpenDialogItem {
    bool fileSystemItem = true;
    bool folder = false;
    FinderFileType type = 0;
    std::string name;
    // The extension marks a native document; the content is JCAMP-DX.
    bool nativeByExtension = false;
    bool jcamp = false;
};

// The type the filter lists ('ZVTS' at start, '****' all files); it outlives each dialog.
FinderFileType GetOpenSelectedType();
// The pop-up's choice: an index within the list of types sets the type, any other changes
// nothing.
void OpenPopupMenuSelect(int index, const std::vector<FinderFileType>& types);
// Whether the dialog lists the item for the selected type.
bool OpenDialogShows(FinderFileType selected, const OpenDialogItem& item);
// The pop-up item the dialog starts with: the "openFormat" preference while "useOpenFormat" is
// on, else the requested type, else the first type with the requested type's extension; an index
// of 0 or less gives 0.
int OpenInitialIndex(FinderFileType requested, const std::vector<FinderFileType>& types);
