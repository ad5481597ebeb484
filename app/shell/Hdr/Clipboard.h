#pragma once
// The program's clipboard calls over the system clipboard of four-character flavours: a put is
// begun (clearing the clipboard for new data), given its flavours and finished. Main thread only.

#include "FileTypes.h"

#include <cstdint>
#include <string>

std::int16_t ClpBd_BeginPut();
// The flavour's bytes; a flavour put twice in one put is refused.
std::int16_t ClpBd_Put(long length, FinderFileType flavour, const void* bytes);
std::int16_t ClpBd_EndPut();
bool ClpBd_IsAvailable(FinderFileType flavour);
// The flavour's bytes, empty when the clipboard does not hold it.
std::string ClpBd_Get(FinderFileType flavour);
