#pragma once
// The lasso (the user's selection) of pages and documents outside the selection classes: the
// minimum size and margin of lasso boxes, clearing the lasso, and the document's set of new
// objects, which clearing the lasso refills with what was lassoed. Main thread only.

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

class CwPortBase;
class DocScale;
class Document;
class Page;
class ZVObject;

// Grows the box on every side to at least 9 pixels wide and high; true when it changed.
bool EnforceMinimumLassoSize(qk::RectTemplate<long>& box);
// The same in document units: the minimum is 9 pixels at the scale, truncated.
bool EnforceMinimumLassoSize(qk::RectTemplate<double>& box, const DocScale* scale);
// The margin round lasso boxes in pixels: 1.5 times the tolerance; with always false only in
// the custom installation kind, else 0.
int GetLassoMargin(bool always);

// Nothing when the page's own lasso holds nothing; else the lasso area is redrawn, the
// document's new objects become the lassoed ones, the centroid is unset and every object is
// unlassoed.
void PageNothingLassoed(Page& page);
// Clears the lasso of the page the document's lasso lies on.
void DocumentNothingLassoed(Document& document);
// Marks the bonds whose drawing depends on the lasso and the lasso area changed.
void PageModifiedLasso(Page& page);
// Adds the object to the new ones; an object of another page starts a new set.
void DocumentAddNewObject(Document& document, ZVObject* object);

// The lasso highlight of the page's lasso on the port: the rotation handle and centre, the
// boxes and handles of fragments held only in part, and every selected object's own highlight.
// Nothing while the lasso is suppressed or empty.
void DrawLasso(Page* page, CwPortBase& port);
// DrawLasso of the page of the document's lasso, clipped to the document's content area.
void DocumentDrawLasso(Document& document, CwPortBase& port);
// The lasso handle under the window point: 0 none, 2 the rotation handle, 3 the rotation
// centre, 100 + the corner or side of a resize handle.
int PageResizing(Page& page, const qk::PointTemplate3D<long>& point);
