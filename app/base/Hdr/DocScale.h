#pragma once
// The mapping of one page between document units (doubles, kScreenScale to the point) and
// window pixels (long integers). Every conversion between the two goes through here so that
// objects, hit tests and redraw rectangles land on the same pixels everywhere.

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

// Document units per point, and per pixel at 100 % zoom.
inline constexpr double kScreenScale = 20.0;

class DocScale {
public:
    DocScale() = default;
    explicit DocScale(double scale)
        : scale(scale)
    {
    }
    DocScale(const DocScale&) = default;
    DocScale& operator=(const DocScale&) = default;
    virtual ~DocScale() = default;

    // Document coordinate of a pixel: (px - current x) * scale + document x.
    double CurToInternXCoord(long px) const;
    double CurToInternYCoord(long py) const;
    // Pixel of a document coordinate, rounded half away from zero, plus the current origin.
    int InternToCurXCoord(double x) const;
    int InternToCurYCoord(double y) const;
    // The same without rounding.
    double InternToPortXCoord(double x) const;
    double InternToPortYCoord(double y) const;
    // A pixel offset from the origin, rounded half away from zero, without the current origin.
    int InternToLCurXCoord(double x) const;
    int InternToLCurYCoord(double y) const;
    // Rounded outwards, with a bias of 0.01 pixel towards the inside so that an edge just past
    // a pixel boundary does not pull in another row or column.
    qk::RectTemplate<long> InternToCurRect(const qk::RectTemplate<double>& r) const;
    qk::RectTemplate<long> InternToLCurRect(const qk::RectTemplate<double>& r) const;
    qk::RectTemplate<double> CurToInternRect(const qk::RectTemplate<long>& r) const;
    // The pixel rectangle at 100 % zoom.
    qk::RectTemplate<long> CurToScreenRect(const qk::RectTemplate<long>& r) const;

    // Document units per pixel; 0 means unscaled (no division).
    double scale = kScreenScale;
    // The pixel at which the document origin is shown.
    qk::PointTemplate3D<long> currentOrigin;
    // The document coordinates shown at the current origin.
    qk::PointTemplate3D<double> documentOrigin;
};

// round-away: adds 0.5 when the sign value is 0 or more, else subtracts it, then truncates
// toward zero; values beyond the int range saturate and NaN gives 0.
int RoundAwayFromZero(double value, double sign);
// A double as a long: saturated beyond the range, 0 for NaN.
long SaturateToLong(double value);

// A rectangle of pixels at 100 % in document units (no origin).
qk::RectTemplate<double> ScreenToInternRect(const qk::RectTemplate<long>& r);

// Each of x and y of p within the tolerance of q's (z is ignored; a NaN gives false).
bool Near(const qk::PointTemplate3D<double>& p, const qk::PointTemplate3D<double>& q, double tolerance);
