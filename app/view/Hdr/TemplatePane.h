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

class CwPortBase;
class Document;

// The picture of the whole template grid (PDF) becomes the document's template picture when the
// grid renders; the port and rectangle are not used.
void DrawTemplates(Document& document, CwPortBase* port, const qk::RectTemplate<long>& rect);
// The split bar: the rectangle erased and framed.
void DrawRect(CwPortBase& port, const qk::RectTemplate<long>& rect);
// Draws the whole window with the template pane held back.
void DrawAllComponents(Document& document, CwPortBase& port);
// Resizes the grid's cells while the mouse is down: the grid image (of the size, drawn once
// offscreen) is shown stretched to the cells the mouse asks for (clamped into the pane, never
// below kMinTemplateCellSize), the strips the grid leaves are painted light grey; on release the
// template pictures are dropped and the pane is redrawn.
void TrackResize(Document& document, CwPortBase& port, const qk::PointTemplate2D<long>& gridImageSize,
                 const qk::RectTemplate<long>& pane, const qk::PointTemplate2D<long>& offset,
                 const qk::RectTemplate<long>& gridRect);
