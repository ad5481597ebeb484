// The open dialog's type pop-up and the filter that decides which files it lists for the chosen
// type. Main thread only.
#pragma once

#include "FileTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CwFile;
class Document;
class Page;
class PlateItemBase;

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

// One chosen file and the pop-up's type when it was chosen.
struct OneFileWithType {
    std::shared_ptr<CwFile> file;
    FinderFileType type = 0;
};
using FileInfoTypeList = std::vector<OneFileWithType>;

// The type last chosen for opening (false) or inserting (true): 'ZVTS' and 'PDF ' at first.
FinderFileType GetLastOpenType(bool insert);
// Opens the chosen files as shown documents, each with its type ('****' gives 0 and the disk
// decides); every file is tried and only the last status is reported. The last status.
std::int16_t OpenChosenFiles(const FileInfoTypeList& files);
// Inserts the chosen files' contents into the target's main page as new, selected objects,
// centred on the visible page; the target's own file inserts a copy of its content. A file that
// cannot be opened is skipped; only the last status is reported. The last status.
std::int16_t InsertChosenFiles(Document& target, const FileInfoTypeList& files);

// The type last chosen in the custom-picture dialog ('PNGf' at first).
FinderFileType GetLastCustomPictType();
// The first chosen file (with its pop-up type, '****' giving 0) becomes the custom picture of the
// plate items; nothing for no file.
void LoadChosenCustomPict(Page& page, const std::vector<PlateItemBase*>& items, const FileInfoTypeList& files);
