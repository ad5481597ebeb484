#pragma once
// Fitting an embedded drawing to the fixed rectangle it has in the page: shrink or enlarge it,
// wrap its reactions, then centre it or bring it into view, choosing between scroll bars and a
// changed zoom. And the three small answers the document window's plug-in branches ask for.

#include "qkRectTemplate.h"

#include <functional>
#include <vector>

class Document;
class RxnNeatener;

// Fits the document's main page into the view of the instance that shows it (nothing for a
// document no instance shows). forceShrink shrinks an outgrown drawing even without the
// instance's shrink flag; pass 1 is the second round after a scale change.
void CenterObjectsForPlugin(Document* document, bool forceShrink, int pass);

// False while the application is in the background or for an empty drawing; otherwise whether
// the drawing reaches beyond the pane.
bool ScrollBarsNeeded(const Document* document);
// The bounds of the main page's objects and the drawing pane as it would be without scroll bars,
// both in document units.
void GetPaneAndObjectRects(const Document* document, qk::RectTemplate<double>& pane, qk::RectTemplate<double>& objects);
// A view-only document's page: from the origin, at least 1000 points each way.
void UpdateViewOnlyPageRect(Document* document);

// How well a layout would fill the box once scaled to fit it: ten points per extra row plus the
// percentage of the box left empty, as a whole number; lower is better.
double ScoreFitToBox(const qk::RectTemplate<double>& layout, const qk::RectTemplate<double>& box, int rows);
// Wraps the straightened reaction into the rows that best fill the box (document units): ever
// narrower widths are tried until the score gets worse, and the last of the first run of layouts
// that did not get worse is applied.
void WrapToBox(RxnNeatener& neatener, const qk::RectTemplate<double>& box);
// The search of WrapToBox over the parts' bounds in drawing order, with the wrap test of the
// neatener (width, layout rectangle in and out, row count out; 0 laid out, 1 too narrow, 2
// rejected): the width to apply.
using WrapTest = std::function<int(double width, qk::RectTemplate<double>& layout, int* rows)>;
double ChooseWrapWidth(const std::vector<qk::RectTemplate<double>>& parts, const qk::RectTemplate<double>& box,
                       const WrapTest& test);
