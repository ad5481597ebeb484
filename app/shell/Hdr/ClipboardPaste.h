#pragma once
// Pasting from the clipboard and from picture files: the paste list takes the first flavour on
// the clipboard that pastes; a picture gives back the structure it carries (the ZVXML embedded in
// its PDF, or its comments) before it is placed as a picture itself.

#include <cstdint>
#include <vector>

class CwFile;
class CwPict;
class Page;

// The flavours on the clipboard, in its order; the clipboard's status.
std::int16_t GetClipboardFlavours(std::vector<std::uint32_t>& flavours);
bool PasteFromClipboard(Page& page, int preference);
// The structure of a picture: its PDF's embedded ZVXML, else the data of its comments.
bool PastePictureStructureData(Page& page, const CwPict& picture, int preference);
// The clipboard's picture as a picture object.
bool PasteClipboardPicture(Page& page, int preference, bool flag, double resolution);
// A PDF or legacy picture file onto the page: the structure it carries, or (when the user agrees)
// the picture itself; -50 for a type not opened here, -128 when declined.
std::int16_t OpenPictFile(Page& page, CwFile& file);
