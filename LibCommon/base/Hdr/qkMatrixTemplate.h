// Affine transforms in row-vector form: a point is a row vector multiplied on the left.
#pragma once

#include "qkPointTemplate.h"

#include <cmath>

namespace qk {

// A point (x, y) goes to (a*x + c*y + e, b*x + d*y + f). A new matrix is the identity.
template <class T>
struct MatrixTemplate2D {
    T a{1};
    T b{0};
    T c{0};
    T d{1};
    T e{0};
    T f{0};
};

// A 4x4 matrix, row by row. A point (x, y, z) goes to (x, y, z, 1) * m; the fourth column
// is not used for points. M *= N makes M * N, the map that applies M first and then N.
// A new matrix is the identity.
template <class T>
class MatrixTemplate3D {
public:
    MatrixTemplate3D()
    {
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col)
                m[r][col] = r == col ? T(1) : T(0);
    }
    MatrixTemplate3D(const MatrixTemplate3D&) = default;
    MatrixTemplate3D& operator=(const MatrixTemplate3D&) = default;
    virtual ~MatrixTemplate3D() = default;

    MatrixTemplate3D& operator*=(const MatrixTemplate3D& other)
    {
        T product[4][4];
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col) {
                T sum{};
                for (int k = 0; k < 4; ++k)
                    sum += m[r][k] * other.m[k][col];
                product[r][col] = sum;
            }
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col)
                m[r][col] = product[r][col];
        return *this;
    }

    PointTemplate3D<T> operator*(const PointTemplate3D<T>& p) const
    {
        return PointTemplate3D<T>(p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
                                  p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
                                  p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]);
    }

    // The inverse (adjugate over determinant); the identity when the determinant is 0.
    MatrixTemplate3D GetInverseMatrix() const;

    T m[4][4];
};

// The translation by (x, y, z), and the turn by the angle (radians) about the z axis, of points
// taken as rows.
template <class T>
MatrixTemplate3D<T> Translation3D(T x, T y, T z)
{
    MatrixTemplate3D<T> m;
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

template <class T>
MatrixTemplate3D<T> RotationZ3D(T angle)
{
    MatrixTemplate3D<T> m;
    m.m[0][0] = std::cos(angle);
    m.m[0][1] = std::sin(angle);
    m.m[1][0] = -std::sin(angle);
    m.m[1][1] = std::cos(angle);
    return m;
}

// The 3-D form of a plane transform: z is kept.
template <class T>
MatrixTemplate3D<T> GetMatrix3D(const MatrixTemplate2D<T>& m2)
{
    MatrixTemplate3D<T> r;
    r.m[0][0] = m2.a;
    r.m[0][1] = m2.b;
    r.m[1][0] = m2.c;
    r.m[1][1] = m2.d;
    r.m[3][0] = m2.e;
    r.m[3][1] = m2.f;
    return r;
}

template <class T>
MatrixTemplate3D<T> MatrixTemplate3D<T>::GetInverseMatrix() const
{
    // Cofactor expansion through the 2x2 minors of the top and bottom row pairs.
    const T s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    const T s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    const T s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    const T s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    const T s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    const T s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    const T c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    const T c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    const T c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    const T c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    const T c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    const T c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    const T det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    MatrixTemplate3D inverse;
    if (det == T(0))
        return inverse;
    const T k = T(1) / det;
    T(&r)[4][4] = inverse.m;
    r[0][0] = (m[1][1] * c5 - m[1][2] * c4 + m[1][3] * c3) * k;
    r[0][1] = (-m[0][1] * c5 + m[0][2] * c4 - m[0][3] * c3) * k;
    r[0][2] = (m[3][1] * s5 - m[3][2] * s4 + m[3][3] * s3) * k;
    r[0][3] = (-m[2][1] * s5 + m[2][2] * s4 - m[2][3] * s3) * k;
    r[1][0] = (-m[1][0] * c5 + m[1][2] * c2 - m[1][3] * c1) * k;
    r[1][1] = (m[0][0] * c5 - m[0][2] * c2 + m[0][3] * c1) * k;
    r[1][2] = (-m[3][0] * s5 + m[3][2] * s2 - m[3][3] * s1) * k;
    r[1][3] = (m[2][0] * s5 - m[2][2] * s2 + m[2][3] * s1) * k;
    r[2][0] = (m[1][0] * c4 - m[1][1] * c2 + m[1][3] * c0) * k;
    r[2][1] = (-m[0][0] * c4 + m[0][1] * c2 - m[0][3] * c0) * k;
    r[2][2] = (m[3][0] * s4 - m[3][1] * s2 + m[3][3] * s0) * k;
    r[2][3] = (-m[2][0] * s4 + m[2][1] * s2 - m[2][3] * s0) * k;
    r[3][0] = (-m[1][0] * c3 + m[1][1] * c1 - m[1][2] * c0) * k;
    r[3][1] = (m[0][0] * c3 - m[0][1] * c1 + m[0][2] * c0) * k;
    r[3][2] = (-m[3][0] * s3 + m[3][1] * s1 - m[3][2] * s0) * k;
    r[3][3] = (m[2][0] * s3 - m[2][1] * s1 + m[2][2] * s0) * k;
    return inverse;
}

}  // namespace qk
