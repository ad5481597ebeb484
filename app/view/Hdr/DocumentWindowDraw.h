#pragma once
// Painting a document window: the template pane of a template document, the page desk, the
// rulers, the drawing pane with its objects and what lies over them (lasso, splitters, header and
// footer, curve handles, mass-fragment highlights, page breaks, chemical-warning marks, hover and
// active-sequence highlights), and the scroll bars; and routing a click to the bars under it.

#include "AnalysisError.h"
#include "GraphicPrimitive.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <vector>

class CwPortBase;
class Document;

// The whole window; false only when neither the argument nor the port's window gives a document.
bool DocWindow_Draw(Document* document, CwPortBase& port);
// The drawing pane and everything over it.
void DrawContents(Document& document, CwPortBase& port);
// What lies over the objects.
void DrawOtherStuff(Document& document, CwPortBase& port, bool withLasso);
// The active-sequence highlight, primitive by primitive, handed to the highlighter.
void DrawHighlighting(const Document& document, const class ObjectHighlighterBase& highlighter);
// Recomputes and shows the chemical-warning marks.
void UpdateErrorsDisplayed(Document& document, CwPortBase& port);
// Highlights one analysis error; collected marks go to the list when the document does not own
// its drawing environment.
bool MaybeHighlightError(const Document& document, CwPortBase& port, const AnalysisError& error,
                         std::vector<GraphicPrimitive>& list);
void DrawScrollbars(Document& document, CwPortBase& port);
// Every bar whose hit test takes the point (pixels) tracks it: horizontal, vertical, template.
void HandleScrollbarClick(Document& document, const qk::PointTemplate3D<long>& point, CwPortBase& port);

// One header and footer: the page number and its rectangle (document units).
struct HeaderFooterPage {
    int number = 1;
    qk::RectTemplate<double> rect;
};
// The headers and footers to draw, in drawing order (column by column, numbered row by row).
std::vector<HeaderFooterPage> HeaderFooterPages(const Document& document);
// The dashed page breaks inside the pane (document units), each a line from (left, top) to
// (right, bottom); none when a step is not a finite positive number.
std::vector<qk::RectTemplate<double>> PageBreakLines(const Document& document);
// The pen size of the window's borders: the line width in pixels, at least 1.
unsigned BorderPenSize(const Document& document);
