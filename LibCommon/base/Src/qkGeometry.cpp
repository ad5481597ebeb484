#include "qkGeometry.h"

#include "MgcFit.h"

#include <algorithm>

namespace qk {

namespace {

using Point = PointTemplate3D<double>;
using Matrix = MatrixTemplate3D<double>;

std::vector<Mgc::Vector3> ToMgc(const std::vector<Point>& points)
{
    std::vector<Mgc::Vector3> out;
    out.reserve(points.size());
    for (const Point& p : points)
        out.push_back(Mgc::Vector3{p.x, p.y, p.z});
    return out;
}

Point FromMgc(const Mgc::Vector3& v) { return Point(v.x, v.y, v.z); }

void Translate(Matrix& m, const Point& by)
{
    m.m[3][0] += by.x;
    m.m[3][1] += by.y;
    m.m[3][2] += by.z;
}

}  // namespace

double Distance2D(const PointTemplate2D<double>& a, const PointTemplate2D<double>& b)
{
    if (a.x == b.x)
        return std::fabs(a.y - b.y);
    if (a.y == b.y)
        return std::fabs(a.x - b.x);
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool LineFromPoints(const std::vector<Point>& points, Point& first, Point& second)
{
    const std::vector<Mgc::Vector3> kit = ToMgc(points);
    Mgc::Vector3 origin;
    Mgc::Vector3 direction;
    Mgc::OrthogonalLineFit(static_cast<int>(kit.size()), kit.data(), origin, direction);
    first = FromMgc(origin);
    second = first + FromMgc(direction);

    // Map the line onto the x axis, the mean at the origin, to find the extent of the points.
    Matrix m;
    Translate(m, Point() - first);
    const double theta = std::atan2(direction.y, direction.x);
    Matrix aboutZ;
    aboutZ.m[0][0] = std::cos(theta);
    aboutZ.m[0][1] = -std::sin(theta);
    aboutZ.m[1][0] = std::sin(theta);
    aboutZ.m[1][1] = std::cos(theta);
    m *= aboutZ;
    const Point delta = m * second - m * first;
    const double phi = std::atan2(delta.z, delta.x);
    Matrix aboutY;
    aboutY.m[0][0] = std::cos(phi);
    aboutY.m[0][2] = -std::sin(phi);
    aboutY.m[2][0] = std::sin(phi);
    aboutY.m[2][2] = std::cos(phi);
    m *= aboutY;

    first = m * first;
    second = m * second;
    for (const Point& q : points) {
        const double x = (m * q).x;
        first.x = std::min(first.x, x);
        second.x = std::max(second.x, x);
    }
    const Matrix back = m.GetInverseMatrix();
    first = back * first;
    second = back * second;
    return true;
}

double PlaneFromPoints(const std::vector<Point>& points, Point& origin, Point& normal)
{
    if (points.empty()) {
        origin = Point();
        normal = Point();
        return 0;
    }
    const std::vector<Mgc::Vector3> kit = ToMgc(points);
    Mgc::Vector3 o;
    Mgc::Vector3 n;
    const double residual = Mgc::OrthogonalPlaneFit(static_cast<int>(kit.size()), kit.data(), o, n);
    origin = FromMgc(o);
    normal = FromMgc(n);
    return residual;
}

double GetDihedral3D(const Point& p1, const Point& p2, const Point& p3, const Point& p4)
{
    const Point n1 = Cross(p1 - p2, p3 - p2);
    const Point n2 = Cross(p2 - p3, p4 - p3);
    const double angle = GetAngle3D(n1, n2);
    return Dot(p2 - p4, n1) < 0 ? -angle : angle;
}

Point PointToPlane(const Point& p, const Point& q, const Point& n)
{
    const double s = Dot(p - q, n) / std::sqrt(Dot(n, n));
    return n * s;
}

int LineIntersectionOfCircle(const Point& p1, const Point& p2, const Point& c, double r, Point& out1, Point& out2)
{
    const Point d = p2 - p1;
    const double a = Dot(d, d);
    const double b = 2 * Dot(p1 - c, d);
    const double cc = Dot(p1, p1) + Dot(c, c) - 2 * Dot(p1, c) - r * r;
    const double disc = b * b - 4 * a * cc;
    if (disc < 0)
        return 0;
    if (disc == 0) {
        out1 = p1 + d * (-b / (2 * a));
        return 1;
    }
    const double root = std::sqrt(disc);
    out1 = p1 + d * ((-b + root) / (2 * a));
    out2 = p1 + d * ((-b - root) / (2 * a));
    return 2;
}

int LineIntersectionOfPlanes(const Point& p1, const Point& n1, const Point& p2, const Point& n2, Point& point,
                             Point& direction)
{
    const Point k = Cross(n1, n2);
    if (k.x == 0 && k.y == 0 && k.z == 0) {
        point = p1;
        direction = p2 - p1;
        direction.Normalize();
        return 0;
    }
    const double d1 = Dot(p1, n1);
    const double d2 = Dot(p2, n2);
    const double n11 = Dot(n1, n1);
    const double n22 = Dot(n2, n2);
    const double n12 = Dot(n1, n2);
    const double w = n11 * n22 - n12 * n12;
    const double c1 = (d1 * n22 - d2 * n12) / w;
    const double c2 = (n11 * d2 - d1 * n12) / w;
    point = n1 * c1 + n2 * c2;
    direction = k;
    direction.Normalize();
    return 1;
}

Point FindIntersection3D(const Point& a1, const Point& a2, const Point& b1, const Point& b2)
{
    Point origin;
    Point normal;
    PlaneFromPoints({a1, a2, b1}, origin, normal);

    // Map the plane onto z = 0 with its origin at 0.
    Matrix m;
    Translate(m, Point() - origin);
    const double theta = std::atan2(normal.y, normal.z);
    Matrix aboutX;
    aboutX.m[1][1] = std::cos(theta);
    aboutX.m[1][2] = std::sin(theta);
    aboutX.m[2][1] = -std::sin(theta);
    aboutX.m[2][2] = std::cos(theta);
    m *= aboutX;
    const Point n = m * (origin + normal);
    const double phi = std::atan2(n.x, n.z);
    Matrix aboutY;
    aboutY.m[0][0] = std::cos(phi);
    aboutY.m[0][2] = std::sin(phi);
    aboutY.m[2][0] = -std::sin(phi);
    aboutY.m[2][2] = std::cos(phi);
    m *= aboutY;

    Point crossing;
    FindIntersection2D(m * a1, m * a2, m * b1, m * b2, &crossing);
    return m.GetInverseMatrix() * crossing;
}

}  // namespace qk
