#pragma once
// Positions of 3D geometry objects: the point, line or plane that a geometry object stands for,
// from the atoms and other geometry objects it is defined on. Basis objects are read through the
// coordinate source, which caches them, so chains of geometry objects resolve recursively.

#include "vrErr.h"
#include "vrGeometry.h"

#include <vector>

class vrCoordinateSource_Geom;
class vrGeom3d;

// The segment from the first to the second of two points, or the least-squares line through
// more. Fewer than two: "Not enough points" to the sink, the zero segment and false.
bool vrFigureLineFromPoints(const vrPoint3D* points, int count, vrSegment& line, vrErr** errors);
// The least-squares plane through the points: their mean and a unit normal.
bool vrFigurePlaneFromPoints(const std::vector<vrPoint3D>& points, vrPlane& plane, vrErr** errors);
// The angle between the two normals as stored, 0 to π.
double vrPlaneToPlane_Angle(const vrPlane& a, const vrPlane& b);

vrPoint3D vrGeometryPositionAsPoint(const vrGeom3d& geom, vrCoordinateSource_Geom& source);
// Lines of other geometry types are the zero segment.
vrSegment vrGeometryPositionAsLine(const vrGeom3d& geom, vrCoordinateSource_Geom& source);
// Planes of other geometry types are all zeros, without corners. The corners, when asked for,
// are those of a rectangle in the plane for drawing it.
vrPlane vrGeometryPositionAsPlane(const vrGeom3d& geom, vrCoordinateSource_Geom& source,
                                  std::vector<vrPoint3D>* corners = nullptr);
