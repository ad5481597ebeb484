#include "MgcFit.h"

#include <Eigen/Eigenvalues>

#include <algorithm>

namespace Mgc {

namespace {

// The mean of the points and the eigen decomposition of their scatter matrix
// sum (q - mean)(q - mean)^T, eigenvalues in increasing order.
bool Decompose(int count, const Vector3* points, Vector3& origin,
               Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d>& solver)
{
    origin = Vector3{};
    if (count <= 0 || points == nullptr)
        return false;
    Eigen::Vector3d mean = Eigen::Vector3d::Zero();
    for (int i = 0; i < count; ++i)
        mean += Eigen::Vector3d(points[i].x, points[i].y, points[i].z);
    mean /= static_cast<double>(count);
    Eigen::Matrix3d scatter = Eigen::Matrix3d::Zero();
    for (int i = 0; i < count; ++i) {
        const Eigen::Vector3d d = Eigen::Vector3d(points[i].x, points[i].y, points[i].z) - mean;
        scatter.noalias() += d * d.transpose();
    }
    origin = Vector3{mean.x(), mean.y(), mean.z()};
    solver.compute(scatter);
    return solver.info() == Eigen::Success;
}

Vector3 Column(const Eigen::Matrix3d& m, int column)
{
    const Eigen::Vector3d v = m.col(column).normalized();
    return Vector3{v.x(), v.y(), v.z()};
}

}  // namespace

void OrthogonalLineFit(int count, const Vector3* points, Vector3& origin, Vector3& direction)
{
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver;
    direction = Vector3{};
    if (Decompose(count, points, origin, solver))
        direction = Column(solver.eigenvectors(), 2);
}

double OrthogonalPlaneFit(int count, const Vector3* points, Vector3& origin, Vector3& normal)
{
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver;
    normal = Vector3{};
    if (!Decompose(count, points, origin, solver))
        return 0;
    normal = Column(solver.eigenvectors(), 0);
    // A sum of squares: rounding must not make it negative.
    return std::max(0.0, solver.eigenvalues()(0));
}

}  // namespace Mgc
