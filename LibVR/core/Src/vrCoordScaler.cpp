/*
 * Maps coordinates from one box to another with a separate offset, scale and second offset for
 * each axis. vrCoordScaler_BondLength first works out a target box that gives the structure the
 * wanted median bond length, then hands source and target to the same mapping. The last function
 * finds a factor for storing coordinates as large whole numbers.
 */
#include "vrCoordScaler.h"

#include "vrMolecule.h"
#include "vrSmallestBoundingRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

double kvrCoordScale_default = 100000.0;

namespace {

constexpr double kScalerNoRange = 1e-10;

}  // namespace

void vrCoordScaler::SetUp_WindowToWindow(const vrExtents3D& source, const vrExtents3D& target, bool uniform)
{
    // Stands in for the z scale when either box is flat. In uniform mode it is huge so that it
    // loses the search for the smallest scale; otherwise 1 leaves z sizes unchanged.
    const double byZero = uniform ? 1e30 : 1.0;
    const std::array<double, 3> f = target.Divide(source, byZero);
    std::copy(f.begin(), f.end(), m_scale);
    if (std::fabs(source.Depth()) <= kScalerNoRange || std::fabs(target.Depth()) <= kScalerNoRange)
        m_scale[2] = byZero;
    if (uniform) {
        // The smallest magnitude wins so that the result fits on every axis, and each axis keeps
        // its sign to preserve flips. Scales 2, -3 and 1e30 become 2, -2 and 2.
        double m = 0.0;
        for (double s : m_scale)
            if (std::fabs(s) > kScalerNoRange && (m == 0.0 || std::fabs(s) < m))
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
    // With source x from 10 to 20 and target x from 0 to 100 the scale is 10, so 15 becomes (15 -
    // 10) * 10 + 0 = 50.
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
    // A negative y scale reverses the two edges; swapping them back keeps top and bottom in their
    // original order.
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

void vrCoordScaler_BondLength::SetUp(const vrMoleculeOrReaction& structure, bool flipVertically,
                                     const double* bondLength, const vrExtents3D* target)
{
    m_flip = flipVertically;
    m_factor = 1.0;
    vrSmallestBoundingRect(structure, m_source, nullptr);
    m_target = target ? *target : m_source;
    const double anchorX = target ? target->left : 0.0;
    const double anchorY = target ? target->top : 0.0;
    // Exchanging the edges makes the target height negative relative to the source, which is what
    // turns the y scale negative.
    if (m_flip)
        std::swap(m_target.top, m_target.bottom);

    if (bondLength) {
        constexpr double kTooShort = 1e-5;
        const bool depth = target && target->Depth() > kTooShort;
        const double median = structure.MedianBondLength(nullptr, depth ? k3Dimensions : k2Dimensions);
        // A structure with no measurable bond length keeps the factor 1 and avoids a division by
        // almost zero.
        if (median >= kTooShort) {
            m_factor = *bondLength / median;
            if (target) {
                const std::array<double, 3> room = target->Divide(m_source, 1e-10);
                // The target caps the enlargement: a wanted length of 30 over a median of 1.5 asks
                // for 20, but room for only 15 in x lowers it to 15.
                m_factor = std::min({m_factor, std::fabs(room[0]), std::fabs(room[1])});
                if (depth)
                    m_factor = std::min(m_factor, std::fabs(room[2]));
            }
        }
        m_target.right = m_target.left + m_source.Width() * m_factor;
        m_target.zmax = m_target.zmin + m_source.Depth() * m_factor;
        if (m_flip)
            m_target.top = m_target.bottom + m_source.Height() * m_factor;
        else
            m_target.bottom = m_target.top + m_source.Height() * m_factor;
        // Moves the resized box to the target's corner, or to the origin without a target. When
        // flipped, the bottom field holds the smaller y, so that edge is the one anchored.
        const double dx = anchorX - m_target.left;
        const double dy = anchorY - (m_flip ? m_target.bottom : m_target.top);
        m_target.left += dx;
        m_target.right += dx;
        m_target.top += dy;
        m_target.bottom += dy;
    }
    m_scaler.SetUp_WindowToWindow(m_source, m_target, false);
}

bool vrComputeCoordinateScalingFactor(const vrMoleculeOrReaction& structure, double& factor)
{
    vrExtents3D box;
    vrSmallestBoundingRect(structure, box, nullptr);
    const double a = std::max(std::fabs(box.bottom), std::fabs(box.right));
    factor = kvrCoordScale_default;
    // Keeps the scaled right and bottom edges just under 2^31. An extent of 50000 gives about
    // 42949.67, while 100 keeps the default; a near-zero extent skips the division.
    if (a > 1e-6)
        factor = std::min(2147483392.0 / a, kvrCoordScale_default);
    return structure.HasZCoordinates();
}
