// Points and vectors in two and three dimensions over a coordinate type.
#pragma once

#include <cmath>

namespace qk {

template <class T>
struct PointTemplate2D {
    T x{};
    T y{};

    PointTemplate2D() = default;
    PointTemplate2D(T x_, T y_) : x(x_), y(y_) {}
};

template <class T>
struct PointTemplate3D {
    T x{};
    T y{};
    T z{};

    PointTemplate3D() = default;
    PointTemplate3D(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}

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
};

} // namespace qk
