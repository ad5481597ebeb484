/*
 * Works out where a geometric object built on atoms or on other objects lies at present, as a
 * point, a line or a plane. The three vrGeometryPositionAs functions switch on the geometry type
 * and ask the coordinate source for the points, lines or planes it rests on; the point form calls
 * the other two for objects that are lines or planes. Results are not kept, so a call reflects
 * what the source returns at that moment. For planes the corners of a rectangle to draw can be had
 * too, using the turns of vrGeometry.cpp.
 */
#include "vrGeometryPosition.h"

#include "qkGeometry.h"
#include "vrCoordinateSource.h"
#include "vrGeom3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNoLength = 1e-10;
// Half the side of the square drawn for a plane through a point and a line.
constexpr double kHalfSquare = 1.5;

std::vector<vrPoint3D> PointsOf(const vrSet& atoms, vrCoordinateSource_Geom& source)
{
    std::vector<vrPoint3D> points;
    for (int i = atoms.NextMem(-1); i >= 0; i = atoms.NextMem(i))
        points.push_back(source.GetPoint(i));
    return points;
}

vrPoint3D Direction(const vrSegment& line)
{
    // Only the direction is kept, so a value multiplied by it is a distance in coordinate units,
    // counted from start toward end.
    vrPoint3D d = line.end - line.start;
    d.Normalize();
    return d;
}

}  // namespace

bool vrFigureLineFromPoints(const vrPoint3D* points, int count, vrSegment& line, vrErr** errors)
{
    if (count < 2) {
        line = vrSegment();
        SetFRE(errors, std::string("Not enough points"));
        return false;
    }
    // Two points become the ends exactly as given, in their order; three or more go through a fit,
    // whose ends need not be input points.
    if (count == 2) {
        line = vrSegment{points[0], points[1]};
        return true;
    }
    qk::LineFromPoints(std::vector<vrPoint3D>(points, points + count), line.start, line.end);
    return true;
}

bool vrFigurePlaneFromPoints(const std::vector<vrPoint3D>& points, vrPlane& plane, vrErr** /*errors*/)
{
    qk::PlaneFromPoints(points, plane.point, plane.normal);
    return true;
}

double vrPlaneToPlane_Angle(const vrPlane& a, const vrPlane& b)
{
    // The normals must have unit length for the dot product to be a cosine. The clamp keeps
    // rounding from pushing it outside the domain of acos. Planes facing opposite ways give pi,
    // not 0.
    return std::acos(std::clamp(qk::Dot(a.normal, b.normal), -1.0, 1.0));
}

vrPoint3D vrGeometryPositionAsPoint(const vrGeom3d& geom, vrCoordinateSource_Geom& source)
{
    // What these mean depends on the type: b1 names a point in the cases below, b2 a point or a
    // line, and v is a distance or a fraction.
    const int b1 = geom.GetBasis1();
    const int b2 = geom.GetBasis2();
    const double v = geom.GetValue();
    switch (geom.GetGeometryType()) {
    case vrGeom3d::kNormalFromPointPlane:
        return source.GetPoint(b1);
    case vrGeom3d::kCentroidFromPoints: {
        const std::vector<vrPoint3D> points = PointsOf(geom.GetCentroidPoints().GetAtoms(), source);
        // A centroid of nothing stays where it was drawn.
        if (points.empty())
            return geom.GetPos();
        vrPoint3D sum;
        for (const vrPoint3D& p : points)
            sum += p;
        return sum * (1.0 / static_cast<double>(points.size()));
    }
    case vrGeom3d::kPlaneFromPoints:
    case vrGeom3d::kPlaneFromPointLine:
        return vrGeometryPositionAsPlane(geom, source).point;
    case vrGeom3d::kLineFromPoints: {
        const vrSegment line = vrGeometryPositionAsLine(geom, source);
        // A line is represented as a point by its middle.
        return (line.start + line.end) * 0.5;
    }
    case vrGeom3d::kPointFromPointNormalDistance:
        return source.GetPoint(b1) + Direction(source.GetLine(b2)) * v;
    case vrGeom3d::kPointFromPointPointPercentage: {
        const vrPoint3D p1 = source.GetPoint(b1);
        // v is a fraction, not a number out of 100: from (0, 0, 0) to (4, 0, 0), 0.25 gives (1, 0,
        // 0). Values outside 0 to 1 land beyond the points.
        return p1 + (source.GetPoint(b2) - p1) * v;
    }
    case vrGeom3d::kPointFromPointPointDistance: {
        // At distance v from the first point toward the second.
        const vrPoint3D p1 = source.GetPoint(b1);
        const vrPoint3D p2 = source.GetPoint(b2);
        vrPoint3D d = p2 - p1;
        // Normalize also returns the length, which decides whether there is a direction at all.
        // Points that coincide have none, and the second then serves as the answer.
        if (d.Normalize() <= kNoLength)
            return p2;
        return p1 + d * v;
    }
    }
    // A type without a case above keeps its stored position.
    return geom.GetPos();
}

vrSegment vrGeometryPositionAsLine(const vrGeom3d& geom, vrCoordinateSource_Geom& source)
{
    switch (geom.GetGeometryType()) {
    case vrGeom3d::kNormalFromPointPlane: {
        const vrPoint3D p = source.GetPoint(geom.GetBasis1());
        // The segment starts at the basis point and is as long as the plane's normal.
        return vrSegment{p, p + source.GetPlane(geom.GetBasis2()).normal};
    }
    case vrGeom3d::kLineFromPoints: {
        const std::vector<vrPoint3D> points = PointsOf(geom.GetAtoms(), source);
        vrSegment line;
        // No error is passed on here: with fewer than two atoms the caller gets the default
        // segment.
        vrFigureLineFromPoints(points.data(), static_cast<int>(points.size()), line, nullptr);
        return line;
    }
    default:
        return vrSegment();
    }
}

vrPlane vrGeometryPositionAsPlane(const vrGeom3d& geom, vrCoordinateSource_Geom& source,
                                  std::vector<vrPoint3D>* corners)
{
    vrPlane plane;
    double a = 0.0;
    double b = 0.0;
    switch (geom.GetGeometryType()) {
    case vrGeom3d::kPlaneFromPointLine: {
        plane.point = source.GetPoint(geom.GetBasis1());
        const vrSegment line = source.GetLine(geom.GetBasis2());
        // The line is perpendicular to the plane. The normal keeps the line's length; the corners
        // do not depend on it, since the rotation angles come from a normalized copy.
        plane.normal = line.end - line.start;
        if (corners) {
            *corners = {{-kHalfSquare, -kHalfSquare, 0},
                        {-kHalfSquare, kHalfSquare, 0},
                        {kHalfSquare, kHalfSquare, 0},
                        {kHalfSquare, -kHalfSquare, 0}};
            // The square is laid out flat around the origin, turned so that z falls on the normal,
            // and only then moved to the point. Moving first would swing it around the origin.
            vrGetRotationOfLineToZAxis(plane.normal, a, b);
            vrRotatePoints(*corners, a, b);
            for (vrPoint3D& c : *corners)
                c += plane.point;
        }
        return plane;
    }
    case vrGeom3d::kPlaneFromPoints: {
        std::vector<vrPoint3D> points = PointsOf(geom.GetAtoms(), source);
        vrFigurePlaneFromPoints(points, plane, nullptr);
        if (corners) {
            corners->clear();
            // Leaves corners empty, and keeps the division by the count and the reads of points[0]
            // below from running on nothing.
            if (points.empty())
                return plane;
            vrPoint3D c;
            for (const vrPoint3D& p : points)
                c += p;
            c *= 1.0 / static_cast<double>(points.size());
            vrGetRotationOfLineToZAxis(plane.normal, a, b);
            // Undo the turn that brings z onto the normal (about y by b, then about z by a): the
            // points then lie flat, at the height of their mean.
            vrRotatePoints_Z(points, -a, &c);
            vrRotatePoints_Y(points, -b, &c);
            // The box follows the x and y axes of the flattened frame, so it encloses the points
            // without being the smallest rectangle that could. points is a local copy, so
            // flattening it does not affect the source.
            double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
            for (const vrPoint3D& p : points) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            *corners = {{minX, minY, c.z}, {minX, maxY, c.z}, {maxX, maxY, c.z}, {maxX, minY, c.z}};
            // The flattening is undone with opposite signs in the opposite order, y before z,
            // about the same centre; swapping the two calls would tilt the rectangle off the
            // plane.
            vrRotatePoints_Y(*corners, b, &c);
            vrRotatePoints_Z(*corners, a, &c);
        }
        return plane;
    }
    default:
        if (corners)
            corners->clear();
        return plane;
    }
}
