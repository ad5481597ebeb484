/*
 * Merges three-dimensional boxes and divides their sizes axis by axis.
 */
#include "vrExtents3D.h"

#include <algorithm>
#include <cmath>

void vrExtents3D::Include(const vrExtents3D& other)
{
    top = std::min(top, other.top);
    left = std::min(left, other.left);
    bottom = std::max(bottom, other.bottom);
    right = std::max(right, other.right);
    zmin = std::min(zmin, other.zmin);
    zmax = std::max(zmax, other.zmax);
}

std::array<double, 3> vrExtents3D::Divide(const vrExtents3D& other, double byZero) const
{
    // A divisor within 1e-10 of zero is replaced by byZero: width 6 over width 0 with byZero 2
    // gives 3.
    const auto ratio = [byZero](double range, double divisor) {
        return range / (std::fabs(divisor) <= 1e-10 ? byZero : divisor);
    };
    return {ratio(Width(), other.Width()), ratio(Height(), other.Height()), ratio(Depth(), other.Depth())};
}
