#pragma once
// The window side of a template document's pane: clamping the mouse into the pane and the cell
// size that dragging the grid gives.

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

// Cells never shrink below this many pixels.
inline constexpr long kMinTemplateCellSize = 16;

// The point clamped into the rectangle, whose bottom and right edges are outside it.
qk::PointTemplate2D<long> GetNearestPoint(const qk::RectTemplate<long>& rect, const qk::PointTemplate2D<long>& point);

// The size of a cell when the grid of `count` cells ends at offset + position (integer division,
// rounded to the nearest cell, at least kMinTemplateCellSize); a count of 0 or less keeps the
// minimum.
long TemplateCellSize(long offset, long position, long count);

// The resolution argument of a template picture: 40 for objects 2000 document units (100 points)
// wide or more, else 20.
int TemplatePictureResolution(double objectsWidth);
