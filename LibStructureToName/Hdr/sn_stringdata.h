#pragma once
// Built-in query texts, compiled in: the engine reads no files.

// The ring-fusion parent entries, ending at an entry beginning with "!".
const char* const* SNFusionParentTable();
