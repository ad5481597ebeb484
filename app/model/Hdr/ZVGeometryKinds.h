#pragma once
// The kinds of 3D geometry object that enabling tells apart (points, lines with the normals
// among them, planes). Declared here so that the model can tell them apart; the query and
// generic-structure subsystem derives its objects from them.

#include "ZVGeometry.h"

class ZVGeometryPoint : public ZVGeometry {
public:
    using ZVGeometry::ZVGeometry;
};

class ZVGeometryLine : public ZVGeometry {
public:
    using ZVGeometry::ZVGeometry;
};

// A line normal to a plane through a point: a kind of line.
class ZVGeometryNormalFromPointPlane : public ZVGeometryLine {
public:
    using ZVGeometryLine::ZVGeometryLine;
};

class ZVGeometryPlane : public ZVGeometry {
public:
    using ZVGeometry::ZVGeometry;
};
