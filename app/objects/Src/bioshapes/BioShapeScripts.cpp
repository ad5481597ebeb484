// The shape-script interpreter: a stack of numbers, variables named by the script (the shape's
// parameters override the first of them), and drawing words that build Bezier outlines.

#include "BioShapeScripts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// The position in the list matters as much as the name: parameter i overrides variable i, so a
// script has to define its names in the order of the shape's parameters.
struct Variable {
    std::string name;
    double value;
};

// Holds the state of one run. Token sorts each piece of text into number, known variable, word or
// new name, and Word takes its operands from the stack and appends to the caller's outlines. An
// outline is a start point followed by groups of three, two Bezier controls and an end, so a
// complete one has 3k + 1 points.
class Interpreter {
public:
    Interpreter(const std::vector<ZVPParam>& params, std::vector<ShapeDescr>& outlines,
                std::vector<ZVPControl>& controls, const ParamProvider* provider)
        : m_params(params)
        , m_outlines(outlines)
        , m_controls(controls)
        , m_provider(provider)
    {
    }

    void Run(const char* script)
    {
        const char* p = script;
        while (*p) {
            while (*p == ' ' || *p == '\n' || *p == '\r')
                ++p;
            const char* start = p;
            while (*p && *p != ' ' && *p != '\n' && *p != '\r')
                ++p;
            if (p > start)
                Token(std::string(start, p));
        }
    }

private:
    // A missing operand reads as 0: the built-in scripts never run the stack dry.
    double Pop()
    {
        if (m_stack.empty())
            return 0;
        const double v = m_stack.back();
        m_stack.pop_back();
        return v;
    }
    void Push(double v) { m_stack.push_back(v); }
    std::vector<BioPoint>& Points() { return GetPoints(m_outlines); }
    // Returns a copy, which stays valid while a word appends to the same vector. With no outline
    // yet, the call also creates one at the origin through GetPoints.
    BioPoint Current()
    {
        std::vector<BioPoint>& points = Points();
        return points.empty() ? BioPoint() : points.back();
    }

    // A name that already exists is read, not assigned again. With the single parameter 30, "10 w
    // 20 h w h" stores w = 10 and h = 20, then pushes 30 for w, because parameter 0 overrides it,
    // and 20 for h.
    void Token(const std::string& token)
    {
        const char first = token[0];
        // A number has to start with a digit or a sign: 0.5 is a number, while .5 would be taken
        // for a name.
        if ((first >= '0' && first <= '9') || first == '+' || first == '-') {
            Push(std::strtod(token.c_str(), nullptr));
            return;
        }
        for (std::size_t i = 0; i < m_variables.size(); ++i)
            if (m_variables[i].name == token) {
                if (i < m_params.size())
                    Push(m_provider ? m_provider->GetValue(m_params, i) : m_params[i].value);
                else
                    Push(m_variables[i].value);
                return;
            }
        // Word must leave the stack alone when it returns false, since the new variable's value is
        // still on top.
        if (!Word(token))
            m_variables.push_back(Variable{token, Pop()});
    }

    void Segment(const BioPoint& c1, const BioPoint& c2, const BioPoint& end)
    {
        std::vector<BioPoint>& points = Points();
        points.push_back(c1);
        points.push_back(c2);
        points.push_back(end);
    }

    // A line is stored as a Bezier whose controls sit on its two ends; Cap recognises a straight
    // segment by that pattern.
    void Straight(const BioPoint& end)
    {
        const BioPoint start = Current();
        Segment(start, end, end);
    }

    // Completes a symmetrical outline by appending its mirror image in reverse order. The last
    // point is not repeated, so it should lie on the mirror axis. For finishy, (0,5) (1,5) (3,2)
    // (3,0) gains (3,-2) (1,-5) (0,-5), which makes 7 points and keeps the groups of three intact.
    void Finish(bool negateX)
    {
        std::vector<BioPoint>& points = Points();
        if (points.size() < 2)
            return;
        for (std::size_t i = points.size() - 1; i-- > 0;) {
            BioPoint q = points[i];
            if (negateX)
                q.x = -q.x;
            else
                q.y = -q.y;
            points.push_back(q);
        }
    }

    void Mirror(bool negateX)
    {
        // The count is fixed first so that the copies are not mirrored in turn. Afterwards the
        // last copy is the outline that drawing words extend.
        const std::size_t count = m_outlines.size();
        for (std::size_t i = 0; i < count; ++i) {
            ShapeDescr copy = m_outlines[i];
            for (BioPoint& q : copy.points)
                (negateX ? q.x : q.y) = -(negateX ? q.x : q.y);
            m_outlines.push_back(std::move(copy));
        }
    }

    // Joins the current point to target with a rounded end that carries on in the direction of the
    // last segment. After a line from (0,0) to (10,0), the target (10,4) gives r = 4 and crossings
    // (6,0) and (14,0); the one farther from t wins, so the controls are (14,0) and (14,4).
    void Cap(const BioPoint& target)
    {
        std::vector<BioPoint>& points = Points();
        if (points.empty())
            return;
        const std::size_t n = points.size();
        const BioPoint l = points[n - 1];
        BioPoint t = l;
        if (n >= 4) {
            t = points[n - 2];
            // In a straight segment the second control equals the end and gives no direction, so
            // the segment's start is used instead.
            if (points[n - 1] == points[n - 2] && points[n - 4] == points[n - 3])
                t = points[n - 4];
        }
        const double r = std::hypot(target.x - l.x, target.y - l.y);
        BioPoint a, b;
        const int crossings = CircleIntersectsLine2D(l, r, l, t, &a, &b);
        if (crossings == 0)
            return;
        BioPoint c = a;
        if (crossings == 2 && std::hypot(b.x - t.x, b.y - t.y) > std::hypot(a.x - t.x, a.y - t.y))
            c = b;
        Segment(c, target + (c - l), target);
    }

    // Builds one closed outline from the whole stack, read in pairs from the bottom; an odd last
    // value is dropped. The first pair is the control that leads back into the start point, so it
    // moves to the end: pairs 0 1 2 3 4 5 become 1 2 3 4 5 0 1, two segments that return to pair
    // 1.
    void CurvePoints()
    {
        std::vector<BioPoint> all;
        for (std::size_t i = 0; i + 1 < m_stack.size(); i += 2)
            all.emplace_back(m_stack[i], m_stack[i + 1], 0);
        m_stack.clear();
        ShapeDescr outline;
        for (std::size_t i = 1; i < all.size(); ++i)
            outline.points.push_back(all[i]);
        if (!all.empty())
            outline.points.push_back(all[0]);
        if (all.size() > 1)
            outline.points.push_back(all[1]);
        m_outlines.push_back(std::move(outline));
    }

    // Operands come off the stack last first, hence y before x: "10 4 sub" gives 6 and "3 4 sinxy"
    // gives 0.8.
    bool Word(const std::string& w)
    {
        if (w == "add" || w == "sub" || w == "mul" || w == "div") {
            const double s1 = Pop();
            const double s2 = Pop();
            Push(w == "add" ? s2 + s1 : w == "sub" ? s2 - s1 : w == "mul" ? s2 * s1 : s2 / s1);
        } else if (w == "sin") {
            Push(std::sin(Pop() * kRadiansPerDegree));
        } else if (w == "cos") {
            Push(std::cos(Pop() * kRadiansPerDegree));
        } else if (w == "tan") {
            Push(std::tan(Pop() * kRadiansPerDegree));
        } else if (w == "neg") {
            Push(-Pop());
        } else if (w == "sqrt") {
            Push(std::sqrt(Pop()));
        } else if (w == "dist" || w == "sinxy" || w == "cosxy") {
            const double y = Pop();
            const double x = Pop();
            const double d = std::sqrt(x * x + y * y);
            Push(w == "dist" ? d : w == "sinxy" ? y / d : x / d);
        } else if (w == "move" || w == "moveto") {
            const double y = Pop();
            const double x = Pop();
            ShapeDescr outline;
            outline.points.emplace_back(x, y, 0);
            m_outlines.push_back(std::move(outline));
        } else if (w == "curve" || w == "curveto") {
            double v[6];
            for (int i = 5; i >= 0; --i)
                v[i] = Pop();
            // All three points are relative to the point where the segment starts, not to one
            // another.
            const BioPoint base = w == "curve" ? Current() : BioPoint();
            Segment(BioPoint(v[0], v[1], 0) + base, BioPoint(v[2], v[3], 0) + base, BioPoint(v[4], v[5], 0) + base);
        } else if (w == "gxcurve" || w == "gxcurveto" || w == "gycurve" || w == "gycurveto") {
            const double ey = Pop();
            const double ex = Pop();
            const BioPoint p = Current();
            const bool relative = w == "gxcurve" || w == "gycurve";
            const BioPoint e = relative ? BioPoint(p.x + ex, p.y + ey, p.z) : BioPoint(ex, ey, 0);
            // The x forms leave horizontally and arrive vertically, the y forms the reverse. From
            // (0,0) to (10,6) the controls are (5,0) and (10,3) for x, (0,3) and (5,6) for y.
            if (w[1] == 'x')
                Segment(BioPoint((p.x + e.x) / 2, p.y, 0), BioPoint(e.x, (p.y + e.y) / 2, 0), e);
            else
                Segment(BioPoint(p.x, (p.y + e.y) / 2, 0), BioPoint((p.x + e.x) / 2, e.y, 0), e);
        } else if (w == "line" || w == "lineto") {
            const double y = Pop();
            const double x = Pop();
            const BioPoint p = Current();
            Straight(w == "line" ? BioPoint(p.x + x, p.y + y, p.z) : BioPoint(x, y, 0));
        } else if (w == "hline" || w == "vline") {
            const double d = Pop();
            const BioPoint p = Current();
            Straight(w == "hline" ? BioPoint(p.x + d, p.y, p.z) : BioPoint(p.x, p.y + d, p.z));
        } else if (w == "cap" || w == "capto") {
            const double y = Pop();
            const double x = Pop();
            const BioPoint p = Current();
            Cap(w == "cap" ? BioPoint(p.x + x, p.y + y, p.z) : BioPoint(x, y, 0));
        } else if (w == "finishx" || w == "finishy") {
            Finish(w == "finishx");
        } else if (w == "flipx" || w == "flipy") {
            Mirror(w == "flipx");
        } else if (w == "offsetpoints") {
            const double dy = Pop();
            const double dx = Pop();
            for (ShapeDescr& outline : m_outlines)
                outline.Offset(dx, dy);
            for (ZVPControl& control : m_controls) {
                control.position.x += dx;
                control.position.y += dy;
            }
        } else if (w == "curvepoints") {
            CurvePoints();
        } else if (w == "control") {
            const double dir = Pop();
            const double y = Pop();
            const double x = Pop();
            const double param = Pop();
            m_controls.emplace_back(static_cast<std::int32_t>(param), BioPoint(x, y, 0),
                                    static_cast<std::int32_t>(dir));
        } else {
            return false;
        }
        return true;
    }

    const std::vector<ZVPParam>& m_params;
    std::vector<ShapeDescr>& m_outlines;
    std::vector<ZVPControl>& m_controls;
    const ParamProvider* m_provider;
    std::vector<double> m_stack;
    std::vector<Variable> m_variables;
};

}  // namespace

// Bezier controls count too, so the frame can be larger than the visible curve.
qk::RectTemplate<double> ShapeDescr::Frame() const
{
    if (points.empty())
        return {};
    qk::RectTemplate<double> r(points[0].y, points[0].x, points[0].y, points[0].x);
    for (const BioPoint& p : points) {
        r.top = std::min(r.top, p.y);
        r.bottom = std::max(r.bottom, p.y);
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
    }
    return r;
}

// The frame has to be measured before a point moves. It is the same afterwards: between left 2 and
// right 10, x = 3 becomes 9.
void ShapeDescr::Flip(bool horizontal, bool vertical)
{
    const qk::RectTemplate<double> r = Frame();
    for (BioPoint& p : points) {
        if (horizontal)
            p.x = r.right - (p.x - r.left);
        if (vertical)
            p.y = r.bottom - (p.y - r.top);
    }
}

void ShapeDescr::Offset(double dx, double dy)
{
    for (BioPoint& p : points) {
        p.x += dx;
        p.y += dy;
    }
}

// Puts the first two parameters in order: {3, 8} and {8, 3} both give 3 for index 0 and 8 for
// index 1. A missing parameter counts as 0.
double BioShape1SubstrateEnzymeParamProvider::GetValue(const std::vector<ZVPParam>& params, std::size_t index) const
{
    const double first = params.size() > 0 ? params[0].value : 0;
    const double second = params.size() > 1 ? params[1].value : 0;
    return index == 1 ? std::max(first, second) : std::min(first, second);
}

std::vector<BioPoint>& GetPoints(std::vector<ShapeDescr>& outlines)
{
    if (outlines.empty()) {
        outlines.emplace_back();
        outlines.back().points.emplace_back(0, 0, 0);
    }
    return outlines.back().points;
}

// A null script leaves both lists untouched. Otherwise results are added after what the lists
// already hold, so a caller who wants a fresh result clears them first.
void ProcessAlgorithm(const char* script, const std::vector<ZVPParam>& params, std::vector<ShapeDescr>& outlines,
                      std::vector<ZVPControl>& controls, const ParamProvider* provider)
{
    if (script)
        Interpreter(params, outlines, controls, provider).Run(script);
}

// Takes p and q as points on an endless line and returns the number of crossings. With one
// crossing only a is written, with none neither is, and either pointer may be null. With two, a
// lies on the q side of the foot and b on the p side.
int CircleIntersectsLine2D(const BioPoint& centre, double r, const BioPoint& p, const BioPoint& q, BioPoint* a,
                           BioPoint* b)
{
    // The foot of the perpendicular from the centre; a degenerate line is its one point.
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? ((centre.x - p.x) * dx + (centre.y - p.y) * dy) / len2 : 0;
    const BioPoint f(p.x + t * dx, p.y + t * dy, 0);
    const double c = std::hypot(f.x - centre.x, f.y - centre.y);
    if (r < c)
        return 0;
    // Taking equality here also keeps a zero radius away from the division c / r below.
    if (r == c) {
        if (a)
            *a = f;
        return 1;
    }
    // This is half the chord, the root of r * r - c * c: r = 5 and c = 3 give 4.
    const double h = r * std::cos(std::asin(c / r));
    BioPoint v((q.x - p.x) / 2, (q.y - p.y) / 2, 0);
    const double length = std::hypot(v.x, v.y);
    if (length > 1e-10) {
        v.x *= h / length;
        v.y *= h / length;
    }
    if (a)
        *a = BioPoint(f.x + v.x, f.y + v.y, 0);
    if (b)
        *b = BioPoint(f.x - v.x, f.y - v.y, 0);
    return 2;
}
