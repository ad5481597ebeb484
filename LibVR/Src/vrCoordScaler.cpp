/*
 * Maps points and boxes linearly from one window to another and picks a multiplier for turning a
 * structure's coordinates into large whole-number ranges. The set-up stores an offset, a factor
 * and a second offset per axis, and the scaling methods apply them in that order, so it has to run
 * first. Boxes go through the point mapping by two opposite corners.
 */
#include "vrCoordScaler.h"

#include "vrMolecule.h"
#include "vrSmallestBoundingRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

double kvrCoordScale_default = 100000.0;

namespace {

constexpr double kNoRange = 1e-10;

} // namespace

void vrCoordScaler::SetUp_WindowToWindow(const vrExtents3D& source, const vrExtents3D& target, bool uniform)
{
    const double byZero = uniform ? 1e30 : 1.0;
    const std::array<double, 3> f = target.Divide(source, byZero);
    std::copy(f.begin(), f.end(), m_scale);
    if (std::fabs(source.Depth()) <= kNoRange || std::fabs(target.Depth()) <= kNoRange)
        m_scale[2] = byZero;
    if (uniform) {
        // The smallest usable size serves all axes, so the picture keeps its proportions and fits;
        // signs survive. Factors 2, -3 and 1e30 become 2, -2 and 2.
        double m = 0.0;
        for (double s : m_scale)
            if (std::fabs(s) > kNoRange && (m == 0.0 || std::fabs(s) < m))
                m = std::fabs(s);
        for (double& s : m_scale)
            s = s < 0 ? -m : m;
    }
    m_preOffset[0] = -source.left;
    m_preOffset[1] = -source.top;
    m_preOffset[2] = -source.zmin;
    m_postOffset[0] = target.left;
    m_postOffset[1] = target.top;
    m_postOffset[2] = target.zmin;
}

void vrCoordScaler::ScalePoint(vrPoint3D& p) const
{
    p.x = (p.x + m_preOffset[0]) * m_scale[0] + m_postOffset[0];
    p.y = (p.y + m_preOffset[1]) * m_scale[1] + m_postOffset[1];
    p.z = (p.z + m_preOffset[2]) * m_scale[2] + m_postOffset[2];
}

void vrCoordScaler::ScaleRect(vrExtents3D& box) const
{
    vrPoint3D a(box.left, box.top, box.zmin);
    vrPoint3D b(box.right, box.bottom, box.zmax);
    ScalePoint(a);
    ScalePoint(b);
    // A negative y factor reverses the corners: top 0 and bottom 5 at factor -1 give 0 and -5,
    // swapped back to top -5, bottom 0.
    if (m_scale[1] < 0)
        std::swap(a.y, b.y);
    box = vrExtents3D(a.y, a.x, b.y, b.x, a.z, b.z);
}

void vrCoordScaler::ScaleRect(vrRect2D& rect) const
{
    vrExtents3D box(rect);
    ScaleRect(box);
    rect = box.Rect();
}

bool vrComputeCoordinateScalingFactor(const vrMoleculeOrReaction& structure, double& factor)
{
    vrExtents3D box;
    vrSmallestBoundingRect(structure, box, nullptr);
    const double a = std::max(std::fabs(box.bottom), std::fabs(box.right));
    factor = kvrCoordScale_default;
    // Lowers the factor only for large structures: an extent of 1000 keeps 100000, an extent of
    // 1000000 gives about 2147.48.
    if (a > 1e-6)
        factor = std::min(2147483392.0 / a, kvrCoordScale_default);
    bool hasZ = false;
    for (const vrMolecule* mol = structure.GetNextComponent(nullptr); mol && !hasZ; mol = structure.GetNextComponent(mol))
        for (int i = 0; i < mol->GetNA() && !hasZ; ++i)
            hasZ = mol->GetAtom(i) && !(mol->GetAtom(i)->GetPos().z == 0.0);
    return hasZ;
}
