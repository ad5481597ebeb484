#pragma once
// A curve.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"
#include "ZVXGraphicObject.h"

#include <vector>

class ZVSpline : public ZVObject {
public:
    using ZVObject::ZVObject;

    // Gives a new curve the current curve style.
    virtual void SetDefaults() = 0;
    // The curve marks a mass-fragmentation cut.
    void SetMassFragmentation(bool on) { m_massFragmentation = on; }
    bool IsMassFragmentation() const { return m_massFragmentation; }

    // ---- what arrows ask of their curves ----
    virtual void SetBold(bool bold) = 0;
    virtual void SetDashed(bool dashed) = 0;
    virtual void SetShadowed(bool shadowed) = 0;
    virtual void SetClosed(bool closed) = 0;
    virtual void SetFilled(bool filled) = 0;
    virtual void SetShaded(bool shaded) = 0;
    virtual void SetFaded(bool faded) = 0;
    virtual void SetFillType(const ZVXFillType& type) = 0;
    // Appends a sharp corner: the point three times.
    virtual void AppendCorner(const Point& point) = 0;
    // Appends every point as a sharp corner.
    virtual void SetCorners(const std::vector<Point>& points) = 0;
    // Replaces the points by a circular arc about the centre through the radius of the point,
    // from the start angle (degrees) over the sweep (degrees, signed).
    virtual void ComputeArc(const Point& centre, const Point& point, double start, double sweep) = 0;
    // The Bezier points, three per corner (incoming handle, anchor, outgoing handle); setting
    // replaces them and invalidates the curve.
    virtual const std::vector<Point>& GetControlPoints() const = 0;
    virtual void SetControlPoints(std::vector<Point> points) = 0;
    // The polyline the curve draws, in order along it (the curve is validated first).
    virtual const std::vector<Point>& GetDrawnPoints() const = 0;

private:
    bool m_massFragmentation = false;
};
