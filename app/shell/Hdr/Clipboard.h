#pragma once
// The program's clipboard calls over the system clipboard of four-character flavours: a put is
// begun (clearing the clipboard for new data), given its flavours and finished; reading takes a
// flavour's bytes or the best of the picture flavours. Main thread only.

#include "FileTypes.h"

#include <cstdint>
#include <memory>
#include <string>

class CwPict;

std::int16_t ClpBd_BeginPut();
// The flavour's bytes; a length of 0 promises the flavour (the clipboard's promise keeper
// supplies it on request). 0 once the clipboard could be had, whatever the put itself answered.
std::int16_t ClpBd_Put(long length, FinderFileType flavour, const void* bytes);
std::int16_t ClpBd_EndPut();
// The clipboard holds the flavour with at least one byte (a promise not yet kept does not count).
bool ClpBd_IsAvailable(FinderFileType flavour);
// The flavour's bytes, empty when the clipboard does not hold it; length is their count, or -108
// when there are none.
std::string ClpBd_Get(FinderFileType flavour, long& length);
std::string ClpBd_Get(FinderFileType flavour);
// The picture's PDF data as 'PDF '; -50 without PDF data.
std::int16_t ClpBd_PutPict(const CwPict& picture);
// The best picture flavour: a legacy picture drawn by this program, else PDF, else TIFF (kept
// with a foreign legacy picture no smaller than it), else a foreign legacy picture; null when none.
std::unique_ptr<CwPict> ClpBd_GetPict(long& length);
