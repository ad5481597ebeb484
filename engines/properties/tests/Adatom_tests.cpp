/*
 * Tests Wm44::Adatom, which places a point D from three points A, B, C, a bond length C-D, an
 * angle B-C-D and a torsion A-B-C-D in degrees. Some tests compare D with points worked out by
 * hand; another measures length, angle and torsion back from D with independent vector helpers.
 * The last ones cover frames in which the torsion or the angle has no natural reference.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "Wm44.h"

namespace {

using Vec = std::array<double, 3>;

Vec Sub(Vec a, Vec b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(Vec a, Vec b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(Vec a, Vec b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
double Norm(Vec a) { return std::sqrt(Dot(a, a)); }
constexpr double kDeg = 180 / 3.14159265358979323846;

double AngleDeg(Vec b, Vec c, Vec d)
{
    Vec const u = Sub(b, c), v = Sub(d, c);
    return std::acos(Dot(u, v) / (Norm(u) * Norm(v))) * kDeg;
}

// The usual signed dihedral A-B-C-D.
double TorsionDeg(Vec a, Vec b, Vec c, Vec d)
{
    Vec const b1 = Sub(b, a), b2 = Sub(c, b), b3 = Sub(d, c);
    Vec const n1 = Cross(b1, b2), n2 = Cross(b2, b3);
    // Both arguments carry the same factor, the product of the lengths of n1 and n2, so no
    // division is needed and the sign of the torsion survives. The result lies between -180 and
    // 180.
    return std::atan2(Norm(b2) * Dot(b1, n2), Dot(n1, n2)) * kDeg;
}

Vec Place(Vec a, Vec b, Vec c, double bond, double angle, double torsion)
{
    Vec d{};
    Wm44::Adatom(a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2], bond, angle, torsion, d[0], d[1], d[2]);
    return d;
}

void ExpectPoint(Vec got, Vec want)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[static_cast<size_t>(i)], want[static_cast<size_t>(i)], 1e-6) << "coordinate " << i;
}

TEST(Adatom, HandComputedPoints)
{
    // A lies on the +y side of B-C, so torsion 0 puts D at C + (0, 1, 0) and torsion 180 at C -
    // (0, 1, 0).
    Vec const a{1, 1, 0}, b{0, 0, 0}, c{1, 0, 0};
    ExpectPoint(Place(a, b, c, 1, 90, 0), {1, 1, 0});
    ExpectPoint(Place(a, b, c, 1, 90, 180), {1, -1, 0});
    ExpectPoint(Place(a, b, c, 1, 90, 90), {1, 0, 1});
    ExpectPoint(Place(a, b, c, 2, 180, 37), {3, 0, 0});  // on the extension of B-C
    ExpectPoint(Place(a, b, c, 0.5, 0, 37), {0.5, 0, 0});  // back towards B
    // An angle of 270 is expected to act as its unsigned counterpart 360 - 270 = 90.
    ExpectPoint(Place(a, b, c, 1, 270, 0), Place(a, b, c, 1, 90, 0));
}

TEST(Adatom, PlacedAtomHasTheAskedBondAngleAndTorsion)
{
    struct Case {
        Vec a, b, c;
        double bond, angle, torsion;
    };
    Case const cases[] = {
        {{0.3, -1.2, 0.8}, {1.1, 0.4, -0.5}, {2.0, 1.3, 0.2}, 1.09, 109.47, 60},  // a general frame
        {{1.0, 2.0, 3.0}, {-0.5, 0.2, 0.9}, {-1.4, -0.6, 1.8}, 1.54, 120, -150},
        {{1.0, 0.0, 0.5}, {0.0, 0.0, 0.0}, {0.0, 1.5, 0.0}, 1.0, 110, 75},  // B-C along y: no first rotation
        {{0.0, -1.0, 2.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, -1.4}, 1.2, 100, -40},
    };
    for (Case const& k : cases) {
        Vec const d = Place(k.a, k.b, k.c, k.bond, k.angle, k.torsion);
        EXPECT_NEAR(Norm(Sub(d, k.c)), k.bond, 1e-6);
        EXPECT_NEAR(AngleDeg(k.b, k.c, d), k.angle, 1e-5);
        EXPECT_NEAR(TorsionDeg(k.a, k.b, k.c, d), k.torsion, 1e-5);
    }
}

TEST(Adatom, ReferenceOnTheBondAxisMeasuresTheTorsionFromAFixedDirection)
{
    // A on the line B-C: the torsion starts from the horizontal normal (-w.z, 0, w.x) / rho.
    Vec const b{0, 0, 0}, c{1, 0, 0};
    // Here w is (1, 0, 0), so the normal is (0, 0, 1) and D becomes C + (0, 0, 1).
    ExpectPoint(Place({2, 0, 0}, b, c, 1, 90, 0), {1, 0, 1});
    // B-C along y as well: from (0, 0, 1).
    ExpectPoint(Place({0, 3, 0}, b, {0, 1, 0}, 1, 90, 0), {0, 1, 1});
}

TEST(Adatom, CoincidingBAndCStillGiveAPointAtBondLength)
{
    Vec const c{0.5, 0.5, 0.5};
    Vec const d = Place({1, 1, 0}, c, c, 1.1, 109.5, 60);
    // B-C has no direction here, so only finiteness and the bond length can be checked.
    for (double x : d)
        EXPECT_TRUE(std::isfinite(x));
    EXPECT_NEAR(Norm(Sub(d, c)), 1.1, 1e-9);
}

}  // namespace
