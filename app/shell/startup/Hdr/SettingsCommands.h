#pragma once
// The commands that apply settings from another document or a style sheet to the current one:
// the lassoed objects' settings from the document itself (273), or from a chosen file to the
// objects (272) or to the document (274), asking first whether the other side is meant too.

#include "CommandStash.h"

class Document;

inline constexpr CommandNumber kGrabObjectSettingsCommand = 272;
inline constexpr CommandNumber kApplyCurrentDocumentSettingsCommand = 273;
inline constexpr CommandNumber kGrabDocumentSettingsCommand = 274;

CommandStatus ApplyMenu(Document* document, CommandNumber command);
CommandStatus ApplyDocMenu(Document* document, CommandNumber command);
void RegisterSettingsCommands();
