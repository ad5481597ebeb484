// Points and vectors in two and three dimensions over a coordinate type.
#pragma once

#include <cmath>

namespace qk {

template <class T>
struct PointTemplate2D {
    T x{};
    T y{};

    PointTemplate2D() = default;
    PointTemplate2D(T x_, T y_)
        : x(x_)
        , y(y_)
    {
    }
};

template <class T>
struct PointTemplate3D {
    T x{};
    T y{};
    T z{};

    PointTemplate3D() = default;
    PointTemplate3D(T x_, T y_, T z_)
        : x(x_)
        , y(y_)
        , z(z_)
    {
    }

    PointTemplate3D& operator+=(const PointTemplate3D& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    PointTemplate3D& operator-=(const PointTemplate3D& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    PointTemplate3D& operator*=(T s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    friend PointTemplate3D operator+(PointTemplate3D a, const PointTemplate3D& b) { return a += b; }
    friend PointTemplate3D operator-(PointTemplate3D a, const PointTemplate3D& b) { return a -= b; }
    friend PointTemplate3D operator*(PointTemplate3D a, T s) { return a *= s; }
    friend bool operator==(const PointTemplate3D& a, const PointTemplate3D& b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }

    // Scales the vector to unit length and returns the length it had. A vector no
    // longer than 1e-10 is left as it is.
    T Normalize()
    {
        const T length = std::sqrt(x * x + y * y + z * z);
        if (length > 1e-10) {
            x /= length;
            y /= length;
            z /= length;
        }
        return length;
    }

    // Every component within the tolerance of 0.
    bool IsNull(double tolerance) const
    {
        return std::fabs(x) <= tolerance && std::fabs(y) <= tolerance && std::fabs(z) <= tolerance;
    }

    // Rescales the vector to the given length (a negative length reverses it). A vector no
    // longer than 1e-10 has no direction and is left as it is.
    void ScaleTo(T length)
    {
        const T present = std::sqrt(x * x + y * y + z * z);
        if (present > 1e-10)
            *this *= length / present;
    }
};

template <class T>
T Dot(const PointTemplate3D<T>& a, const PointTemplate3D<T>& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

template <class T>
PointTemplate3D<T> Cross(const PointTemplate3D<T>& a, const PointTemplate3D<T>& b)
{
    return PointTemplate3D<T>(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The angle between two vectors, 0 to π; the cosine is clamped to -1 .. 1 so that rounding
// cannot leave the domain of acos. A null vector gives π/2.
template <class T>
T GetAngle3D(const PointTemplate3D<T>& a, const PointTemplate3D<T>& b)
{
    const T lengths = std::sqrt(Dot(a, a) * Dot(b, b));
    if (!(lengths > 0))
        return std::acos(T(0));
    T c = Dot(a, b) / lengths;
    if (c > 1)
        c = 1;
    else if (c < -1)
        c = -1;
    return std::acos(c);
}

}  // namespace qk
