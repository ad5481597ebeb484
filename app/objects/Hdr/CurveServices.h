#pragma once
// Fills the registry's curve members of the arrows-and-curves slot: new curves, and the end of
// a curve's editing.

#include <memory>

class Document;
class Page;
class ZVSpline;

// A curve on the page with the initial style, not yet added to it.
std::unique_ptr<ZVSpline> NewSpline(Page* page);
// The document's current curve is let go: it becomes a new object, its page has no current
// curve, and the window is redrawn without its handles.
void DeselectSpline(Document& document);

void InstallCurveServices();
