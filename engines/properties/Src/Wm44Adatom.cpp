/*
 * Computes the position of an atom D from three placed atoms: D lies at distance Bond from C, with
 * angle B-C-D and torsion A-B-C-D given in degrees.
 */
#include "Wm44.h"

#include <cmath>

#include "Wm01.h"
#include "Wm159.h"
#include "Wm22.h"

namespace Wm44 {

namespace {
constexpr double kAdatomPi = 3.141592653;
constexpr double kSmall = 0.001;
}  // namespace

// Two rotations carry B->C onto the x axis; D is placed there and rotated back.
void Adatom(double xA, double yA, double zA, double xB, double yB, double zB, double xC, double yC, double zC,
            double Bond, double Angle, double Torsion, double& xD, double& yD, double& zD)
{
    double const theta = Angle * kAdatomPi / 180;
    double const tau = Torsion * kAdatomPi / 180;
    double const ux = xA - xB, uy = yA - yB, uz = zA - zB;
    double wx = xC - xB, wy = yC - yB, wz = zC - zB;
    double const distance = std::sqrt(wy * wy + wx * wx + wz * wz);
    // Coinciding B and C leave no direction, so the x axis is used; this also keeps the division
    // by axis below defined.
    if (distance == 0) {
        wx = 1;
        wy = wz = 0;
    }

    double rho = std::sqrt(wx * wx + wz * wz);
    double c1 = 1, s1 = 0;
    // B->C runs along y here, so the first rotation stays the identity.
    if (rho < kSmall)
        rho = 0;
    else {
        c1 = wx / rho;
        s1 = -wz / rho;
    }
    double const u1x = ux * c1 - uz * s1;
    double const u1z = ux * s1 + uz * c1;

    double const axis = std::sqrt(wy * wy + wx * wx + wz * wz);
    double const s2 = -wy / axis;
    double const c2 = rho / axis;
    double const p = u1x * s2 + uy * c2;
    double const q = u1z;

    double const sigma = std::sqrt(p * p + q * q);
    double cy = 0, cz = 1;
    // With A on the line through B and C the torsion has no reference, and the z direction
    // replaces it.
    if (sigma >= kSmall) {
        cy = p / sigma;
        cz = q / sigma;
    }

    double const h = std::abs(std::sin(theta) * Bond);
    double const xl = distance - std::cos(theta) * Bond;
    // Torsion 0 gives m = 0 and n = h, which puts D on the same side as A.
    double const m = -std::sin(tau) * h;
    double const n = std::cos(tau) * h;
    double const y1 = m * cz + n * cy;
    double const z1 = n * cz - m * cy;

    double const x2 = xl * c2 + y1 * s2;
    double const y2 = y1 * c2 - xl * s2;
    xD = x2 * c1 + z1 * s1 + xB;
    yD = y2 + yB;
    zD = z1 * c1 - x2 * s1 + zB;
}

void init()
{
    Wm01::init();
    Wm159::init();
    Wm22::init();
}

}  // namespace Wm44
