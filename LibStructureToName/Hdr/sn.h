#pragma once
// The entry points of the structure-to-name engine. GetName never throws: a failure comes back
// as a text beginning "%Failure%".

#include "sn_config.h"

#include <string>

class vrMolecule;

bool StructureToName_Initialize(const unsigned long& queryTimeout, const unsigned long& namingTimeout);
void StructureToName_Dispose();
// The engine's live options; creates the engine (time limits 0 and 1000) when needed.
SNConfig* StructureToName_GetConfig();
std::string StructureToName_GetName(const vrMolecule& mol);
