#pragma once
// A graphic shape: rectangle, ellipse, orbital, biological shape.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

#include <cstdint>

class ZVGraphic : public ZVObject {
public:
    using ZVObject::ZVObject;

    virtual bool IsOrbital() const = 0;
    virtual bool IsShaded() const = 0;
    virtual bool IsFaded() const = 0;
    virtual void SetShaded(bool shaded) = 0;
    virtual void SetFaded(bool faded) = 0;
};

// Rectangles and ellipses are planar shapes about their centre (SetPos): each axis is stored as
// its end minus the centre. An ellipse spans the two axes; a rectangle's corners are the centre
// plus or minus the major axis plus or minus the minor one.
class ZVGraphicRectangle : public ZVGraphic {
public:
    using ZVGraphic::ZVGraphic;
    virtual void SetMajorAxisEnd(const Point& end) = 0;
    virtual void SetMinorAxisEnd(const Point& end) = 0;
};

class ZVGraphicEllipse : public ZVGraphic {
public:
    using ZVGraphic::ZVGraphic;
    virtual void SetMajorAxisEnd(const Point& end) = 0;
    virtual void SetMinorAxisEnd(const Point& end) = 0;
};

class ZVGraphicOrbital : public ZVGraphic {
public:
    using ZVGraphic::ZVGraphic;

    // The exchange format's orbital type code.
    virtual std::int32_t GetOrbitalType() const = 0;
};

// A biological shape (enzyme, receptor, membrane, DNA ...).
class ZVBioShapeBase : public ZVGraphic {
public:
    using ZVGraphic::ZVGraphic;
};
