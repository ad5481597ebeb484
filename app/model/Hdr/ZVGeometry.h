#pragma once
// 3D geometry objects (points, lines, planes, centroids) and constraints (distances, angles,
// exclusion spheres), both built on basis objects: when a basis object changes they are
// invalidated, and when it leaves the page they forget it.
// Declared here with what the drawing-object model asks of them; their own subsystem fills them
// in.

#include "ZVObject.h"

#include <vector>

class ZVBasisVector {
public:
    virtual ~ZVBasisVector() = default;
    virtual const std::vector<ZVObject*>& GetBasisObjects() const = 0;
    virtual void RemoveBasisObject(ZVObject* object) = 0;
};

class ZVGeometry : public ZVObject, public ZVBasisVector {
public:
    using ZVObject::ZVObject;
};

class ZVConstraint : public ZVObject, public ZVBasisVector {
public:
    using ZVObject::ZVObject;
};
