#pragma once
// The page rectangle of a document from its page layout and printer, and the window sizes that
// follow from it.

#include "qkPointTemplate.h"

class Document;
namespace compat {
class Window;
}

// Sets the page rectangle's bottom and right: the poster size, the main page's own rectangle
// when there is no printer to ask, or pages across and down of the printer's (or the standard
// 10800 x 14400) page less their overlaps. Top and left stay.
void UpdatePageRect(Document* document);
// The page rectangle from (0, 0), kept as it was when it would come out empty; passed to the
// main page and the window.
void CalcPageRect(Document* document);
// The standard (zoomed) window size (width, height, 0); zero without a document or for one that
// does not own its drawing environment.
qk::PointTemplate3D<long> DocWindow_ComputeStdState(const Document* document, compat::Window* window);
// Pixels of free room around the page.
long GetMinDocumentBorder(const Document* document);
// The bars show unless the application is in the background.
bool ScrollBarsShowing(const Document* document);
