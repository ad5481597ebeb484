#pragma once
// The native side of a document window: placing it from saved window information, naming a
// document after a picture file it shows, and the window manager's close.

#include <cstdint>

class CwFile;
class Document;
struct WindowInfo;
namespace compat {
class Window;
}

// Places and sizes the window from saved information: a size that is not positive takes the
// standard rectangle's; a position inside the screen area within the docked palettes moves the
// window there, cut to the area (also in the information); a window that then does not lie
// wholly inside the area takes the standard rectangle (also in the information).
void SetDocumentSize(Document* document, WindowInfo& info);

// For the picture file types (EPS in its four forms, PDF, PICT, clipping files) the document is
// named after the file and the file is read as a picture into the main page, whose status goes
// to `status`; other types leave everything untouched.
void SetDocumentNameFromFile(Document* document, CwFile* file, std::int16_t* status);

// The window manager's close of a document window asks the close road (the save question); the
// window stays while the document does.
void InstallDocumentWindowCloseHandler(compat::Window* window);
