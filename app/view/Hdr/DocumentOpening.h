#pragma once
// Opening a file as a document (or bringing the document that already shows it to the front), a
// new document from the last stationery pad, and going back to a document's saved file.

#include "qkRectTemplate.h"

#include <cstdint>

class CwFile;
class Document;

// The file is an SVG picture, which is not opened as a document.
inline constexpr std::int16_t kErrSVGPicture = 537;
// The printer checks that opening does not report: no printer, and the print system's own.
inline constexpr std::int16_t kErrNoPrinter = 549;

// A new document with the settings of the last stationery pad, else with the default
// new-document settings; arguments as NewDocWindow's.
std::int16_t NewDocWindowFromStationery(Document** out, const qk::RectTemplate<short>* frame, short kind, int viewType,
                                        std::uint32_t fileType);

// Opens the file as a document of the view type (2: not shown, window kind 12) and file type; a
// document that already shows the file comes to the front (offering to revert when modified).
// One empty, unmodified untitled window alone on screen is replaced by the new one. 0 with the
// document in `out`; 537 for an SVG picture; else the status of the step that failed, with
// nothing left open.
std::int16_t App_OpenDocument(Document** out, CwFile* file, int viewType, std::uint32_t fileType);

// Asks whether to go back to the saved file (or the stationery pad the document came from) and
// does so: 0 when the user agreed, -128 when not, -43 for a document without either file.
std::int16_t DoRevert(Document& document);
