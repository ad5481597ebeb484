#pragma once
// Built-in query texts, compiled in: the engine reads no files.

// The ring-fusion parent entries, ending at an entry beginning with "!".
const char* const* SNFusionParentTable();
// The retained-name table, one name a line, ending at an empty line.
extern const char* const sn_trivial_names[];
