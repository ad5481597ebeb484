#pragma once
// What the palettes ask of the front document.

class Document;
class ZVText;

namespace palettes {

// The front document, or null.
Document* FrontPaletteDocument();
// The caption being edited in the front document, or null.
ZVText* FrontCaptionBeingEdited();
// Types one byte into the front document's edited caption (both modifier flags off).
void TypeIntoCaption(Document& document, unsigned char byte);

}  // namespace palettes
