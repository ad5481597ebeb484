// Orthogonal least-squares fits of a line and of a plane through points in space.
#pragma once

namespace Mgc {

struct Vector3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

// origin: the mean of the points; direction: a unit vector along their axis of greatest
// spread. Its sign is not fixed. With no points both come out zero.
void OrthogonalLineFit(int count, const Vector3* points, Vector3& origin, Vector3& direction);

// origin: the mean of the points; normal: a unit vector along their axis of least spread
// (sign not fixed). Returns the smallest eigenvalue of the scatter matrix, that is the sum
// of the squared distances of the points from the fitted plane. With no points: all zero.
double OrthogonalPlaneFit(int count, const Vector3* points, Vector3& origin, Vector3& normal);

}  // namespace Mgc
