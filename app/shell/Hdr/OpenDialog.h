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

// The dialog of type list 1: the chosen files open as documents, or with insert set go into the
// target; 0 (cancelling is silent, a failure is reported inside).
std::int16_t DoOpen(Document* target, bool insert);
// The dialog of type list 2: the settings of the first chosen file are applied to the document's
// lassoed objects (toObjects) and to the document (toDocument); 0 (reported inside).
std::int16_t DoGetParams(Document& document, bool toObjects, bool toDocument);
// The dialog of type list 3: the first chosen file becomes the plate items' custom picture.
void DoGetPlateItemsCustomPict(Page& page, const std::vector<PlateItemBase*>& items);
