#pragma once
// Lines in document units that many object kinds draw, widened to polygons or dashed as the
// zoom asks.

#include "qkPointTemplate.h"

class CwPortBase;
class DocScale;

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
