#pragma once
// Choosing the one current drawing tool: what a switch does to the documents (editing ends,
// lassoes go or stay, the pages leave the old tool and enter the new one, the objects just drawn
// may become lassoed), the cursors, and the XML GUI's pressed tool. The Tab key toggles between
// the selection tool and the last drawing tool. Main thread only.

#include "CurrentTool.h"
#include "ToolBarCollection.h"

#include <cstdint>

class Document;
class ZVObject;

// Puts a single object straight into editing when the current tool suits it: a curve with the
// curve tool, a text with the text or alternative-group tool, an atom's label with the text tool.
void CurDoc_SelectObjectToEdit(ZVObject* object);

// The Tab key: from the selection tool back to the last drawing tool (a single lassoed object
// chooses its own tool first and goes into editing), from any other tool to the selection tool.
void DoCommandTab(Document* document);

// Fills the front-end slot: tool selection, the Tab key and borrowing a tool. The greeting window
// lives in the palettes, above this layer: the start-up hands in what closes it; without that
// there is none to close (as in the plug-in).
void InstallFrontEndServices(void (*closeGreeting)() = nullptr);
