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

bool PointBetween(const Point& p, const Point& a, const Point& b)
{
    const auto sq = [](const Point& u, const Point& v) {
        const double dx = u.x - v.x;
        const double dy = u.y - v.y;
        const double dz = u.z - v.z;
        return dx * dx + dy * dy + dz * dz;
    };
    const double bp = sq(b, p);
    const double ap = sq(a, p);
    const double ab = sq(b, a);
    return bp + ab > ap && bp < ap + ab;
}

Point FixedScale2D(const Point& p, const Point& origin, double length)
{
    const double dx = p.x - origin.x;
    const double dy = p.y - origin.y;
    if (dx == 0)
        return Point(origin.x, origin.y + (dy > 0 ? length : -length), p.z);
    if (dy == 0)
        return Point(origin.x + (dx > 0 ? length : -length), origin.y, p.z);
    const double f = length / std::sqrt(dx * dx + dy * dy);
    return Point(origin.x + dx * f, origin.y + dy * f, p.z);
}

double DistToLineSegment2D(const Point& p, const Point& a, const Point& b)
{
    const double abx = b.x - a.x;
    const double aby = b.y - a.y;
    const double len2 = abx * abx + aby * aby;
    const double apx = p.x - a.x;
    const double apy = p.y - a.y;
    const double bpx = p.x - b.x;
    const double bpy = p.y - b.y;
    // Coincident ends, or p beyond b: the distance to b; beyond a: to a.
    if (len2 == 0 || apx * abx + apy * aby >= len2)
        return std::hypot(bpx, bpy);
    if (apx * abx + apy * aby <= 0)
        return std::hypot(apx, apy);
    return std::fabs(apx * aby - apy * abx) / std::sqrt(len2);
}

template <>
double DistRectToLine2D<double>(const RectTemplate<double>& r, const PointTemplate2D<double>& p1,
                                const PointTemplate2D<double>& p2, bool flagOnly)
{
    const auto across = [](double near, double far) {
        return near * far <= 0 ? 0.0 : std::min(std::fabs(near), std::fabs(far));
    };
    if (p1.x == p2.x)
        return across(r.left - p1.x, r.right - p1.x);
    if (p1.y == p2.y)
        return across(r.top - p1.y, r.bottom - p1.y);
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    const double corners[4][2] = {{r.right, r.top}, {r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
    int below = 0;
    double least = 0;
    for (int i = 0; i < 4; ++i) {
        const double c = (corners[i][0] - p1.x) * dy - (corners[i][1] - p1.y) * dx;
        below += c < 0 ? 1 : 0;
        least = i == 0 ? std::fabs(c) : std::min(least, std::fabs(c));
    }
    if (below != 0 && below != 4)
        return 0;
    return flagOnly ? 1 : least / std::sqrt(dx * dx + dy * dy);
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

void LineDelta(double x1, double y1, double x2, double y2, double width, qk::PointTemplate3D<double>* delta)
{
    double dx = y1 - y2;
    double dy = x2 - x1;
    if (dx == 0 && dy == 0)
        dx = 1000;
    if (width != 0) {
        const qk::PointTemplate3D<double> origin(x1, y1, 0);
        const qk::PointTemplate3D<double> scaled =
            qk::FixedScale2D(qk::PointTemplate3D<double>(x1 + dx, y1 + dy, 0), origin, width / 2);
        dx = scaled.x - x1;
        dy = scaled.y - y1;
    } else {
        dx /= 24;
        dy /= 24;
    }
    delta->x = dx;
    delta->y = dy;
}

void InsetPoints(double x1, double y1, double x2, double y2, qk::PointTemplate3D<double>* p1,
                 qk::PointTemplate3D<double>* p2, double inset)
{
    p1->x = x1;
    p1->y = y1;
    p2->x = x2;
    p2->y = y2;
    const double ax = std::fabs(x1 - x2);
    const double ay = std::fabs(y1 - y2);
    if (ax > ay / 2) {
        const double s = x1 > x2 ? -inset : inset;
        p1->x += s;
        p2->x -= s;
    }
    if (ay > ax / 2) {
        const double s = y1 > y2 ? -inset : inset;
        p1->y += s;
        p2->y -= s;
    }
}

void CompLineWavy(double, const qk::PointTemplate3D<double>* start, const qk::PointTemplate3D<double>* end,
                  const qk::PointTemplate3D<double>& offset, std::vector<qk::PointTemplate3D<double>>& points)
{
    using P = qk::PointTemplate3D<double>;
    const P S = *start;
    const P E = *end;
    const P& O = offset;
    P s;
    if (O.y == 0) {
        s = P(0, S.y <= E.y ? std::fabs(O.x) : -std::fabs(O.x), 0);
    } else {
        s = P(O.y, -O.x, 0);
        if ((s.x > 0) != (S.x <= E.x))
            s = P(-O.y, O.x, 0);
    }
    const double L = std::hypot(E.x - S.x, E.y - S.y);
    const double r = std::hypot(s.x, s.y);
    // Whole half waves where the length allows: the step shrinks so that the last one ends at E.
    if (std::isfinite(L) && std::isfinite(r) && r > 0 && 2 * r + 0.5 < 2e9 && L + 0.5 < 2e9) {
        const long t = static_cast<long>(2 * r + 0.5);
        if (t > 0 && static_cast<long>(L + 0.5) % t != 0) {
            const double f = (L / (L + r));
            s = P(s.x * f, s.y * f, 0);
        }
    }
    constexpr double k = 0.55197;
    const P hO(k * O.x, k * O.y, k * O.z);
    const P hS(k * s.x, k * s.y, 0);
    const bool alongY = std::fabs(s.y) > std::fabs(s.x);
    const auto passed = [&](const P& p) {
        if (alongY)
            return s.y > 0 ? p.y > E.y : p.y < E.y;
        return s.x > 0 ? p.x > E.x : p.x < E.x;
    };
    // A step that does not advance would never pass the end.
    const bool moves = alongY ? s.y != 0 : s.x != 0;
    P p = S;
    double sigma = 1;
    // Bounded so that a huge line with a tiny amplitude cannot fill memory.
    for (int guard = 0; guard < 100000; ++guard) {
        const P a(p.x, p.y, 0);
        points.push_back(P(a.x - sigma * hO.x, a.y - sigma * hO.y, -sigma * hO.z));
        points.push_back(a);
        points.push_back(P(a.x + sigma * hO.x, a.y + sigma * hO.y, sigma * hO.z));
        p = P(p.x + s.x, p.y + s.y, p.z);
        if (!moves || passed(p))
            return;
        const P c(p.x + sigma * O.x, p.y + sigma * O.y, 0);
        points.push_back(P(c.x - hS.x, c.y - hS.y, 0));
        points.push_back(c);
        points.push_back(P(c.x + hS.x, c.y + hS.y, 0));
        sigma = -sigma;
        p = P(p.x + s.x, p.y + s.y, p.z);
        if (passed(p))
            return;
    }
}
