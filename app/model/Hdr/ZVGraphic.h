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
};

class ZVGraphicRectangle : public ZVGraphic {
public:
    using ZVGraphic::ZVGraphic;
};

class ZVGraphicEllipse : public ZVGraphic {
public:
    using ZVGraphic::ZVGraphic;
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
