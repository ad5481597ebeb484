#pragma once
// Fills the biological-object slot with the plates.

#include <vector>

class CwFile;
class Page;
class PlateItemBase;

void InstallBioObjectServices();

// Gives the items the picture the file holds (its single picture, or a picture of its whole
// drawing), each its own copy with undo; a file or picture error is shown and changes no item.
void LoadCustomPictFromFile(Page& page, CwFile& file, const std::vector<PlateItemBase*>& items);
