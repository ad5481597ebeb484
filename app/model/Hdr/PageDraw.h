#pragma once
// Lines in document units that many object kinds draw, widened to polygons or dashed as the
// zoom asks.

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <unordered_map>

class CwPortBase;
class DocScale;
class Page;
class ZVObject;

// Set while a picture is recorded: objects off screen draw in full instead of a quick stand-in.
extern bool gAlwaysDraw;
// Set while a freshly drawn offscreen map waits to be copied to the window.
extern bool gCurRedraw;

// A line of the given width: a painted polygon when wider than 1.5 pixels (at least one pixel
// across), else a one-pixel line with both ends pulled in by a pixel.
void DrawPolyLine(const DocScale* scale, CwPortBase* port, const qk::PointTemplate3D<double>& from,
                  const qk::PointTemplate3D<double>& to, double width);
// A dashed line with dashes `dash` document units long. Anti-aliased ports dash the pen; other
// ports get explicit dashes bracketed by picture comments 140 and 141. A dash that is not a
// positive number draws nothing between the comments, one under a pixel a solid line.
void DrawPolyDash(const DocScale* scale, CwPortBase* port, const qk::PointTemplate3D<double>& from,
                  const qk::PointTemplate3D<double>& to, double width, double dash);

// Where the objects of a page went when all of them moved at once without being laid out again
// (a long file's structures moved onto the grown page): their bounds before the move, moved with
// them. The page's next drawing passes over an object whose kept bounds lie well away from what
// it draws, instead of laying out every object of the file to measure the few in view; the
// objects are laid out when they are next drawn or measured. The bounds serve that one drawing
// only, and any object moved, added, removed or made invalid meanwhile ends them.
void KeepMovedBounds(const Page& page, std::unordered_map<const ZVObject*, qk::RectTemplate<double>> bounds);
// Ends the page's kept bounds, if it has them.
void ForgetMovedBounds(const Page* page);
