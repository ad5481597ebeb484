// The helix protein: cylinders of real size, as many as the major axis holds, with upper and
// lower links, tails, and a style curve per part that survives shortening and lengthening.

#include "BioShapes.h"

#include "CwPoly.h"
#include "Document.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "ZVXBioShape.h"

#include <cmath>

namespace {

// Lays a row of cylinders along the major axis, joins neighbours with links on alternating sides
// and adds tails. CalcSplines adds the curves in a fixed order: the upper parts, two curves per
// cylinder, then the lower parts. GetStyleSpline and UpperCount depend on that order to get from a
// curve id to the style curve of its part. The setters change the style curves and DrawShapes
// copies them onto the real curves, so a part's look outlives each rebuild. The scripts name their
// parameters D, L, W, d and E in the order of m_params.
const char* const kCylinder = "250 D 400 L 0 0 moveto 0 L line 0 D 4 div D D 4 div D 0 curve 0 L neg line finishy "
                              "0 L neg moveto 0 D 4 div D D 4 div D 0 curve 0 D 4 div neg  D neg D 4 div neg D neg 0 "
                              "curve ";
const char* const kTail = "250 D 400 L 150 W 50 d 0 E 0 0 moveto D W add d add 2 div D W add d add 2 div gxcurveto "
                          "E 2 mul vline 0 d d neg d d neg 0 curve E 2 mul neg vline "
                          "D W add d sub 2 div neg D W add d sub 2 div neg gycurve d 10 mul neg hline d neg vline "
                          "0 0 lineto ";
const char* const kLink = "250 D 400 L 150 W 50 d 0 E 1 D L 0 control 2 0 L neg 0 control 3 D W add L 0 control "
                          "4 D 2 div L 0 control 0 E neg moveto D W add d add 2 div D W add d add 2 div gxcurveto "
                          "0 d d neg d d neg 0 curve D W add d sub 2 div neg D W add d sub 2 div neg E sub gycurve "
                          "finishx ";

void Offset(std::vector<ShapeDescr>& outlines, double dx, double dy)
{
    for (ShapeDescr& outline : outlines)
        outline.Offset(dx, dy);
}

void FlipAll(std::vector<ShapeDescr>& outlines, bool horizontal, bool vertical)
{
    for (ShapeDescr& outline : outlines)
        outline.Flip(horizontal, vertical);
}

}  // namespace

ZVGraphicHelixProtein::ZVGraphicHelixProtein(Page* page)
    : BioPartsShape(page, kZVXBioShapeType_HelixProtein)
{
    const double bl = BondLength();
    // The sizes follow the bond length. For a bond length of 1000 they are 300, 500, 180, 60 and
    // 250, and d may grow to 300, the starting value of D.
    m_params = {ZVPParam(0.3 * bl, 0, 1e100), ZVPParam(0.5 * bl, 0, 1e100), ZVPParam(0.18 * bl, 0, 1e100),
                ZVPParam(0.06 * bl, 0, 0.3 * bl), ZVPParam(0.25 * bl, 0, 1e100)};
}

ZVGraphicHelixProtein::~ZVGraphicHelixProtein()
{
    // The style curves are released by hand while undo is off. Left to the member destructors,
    // they would go after this guard had ended.
    UndoDisabler quiet(DocumentOf(this));
    m_lowerStyles.clear();
    m_upperStyles.clear();
    m_cylinderStyles.clear();
}

int ZVGraphicHelixProtein::UpperCount() const
{
    const int b = static_cast<int>(m_curves.size());
    // With n cylinders there are 2n cylinder curves and an equal number of upper and lower parts,
    // n/2 rounded up. For n = 5 that makes 16 curves: 16 / 3 gives 5 cylinders, and (16 - 10) / 2
    // gives 3 upper parts. For n = 4 it is 12 curves and 2 upper parts.
    return (b - 2 * (b / 3)) / 2;
}

bool ZVGraphicHelixProtein::IsCylinder(std::int32_t id) const
{
    // The high 16 bits of an id hold the curve's number, counted from 1.
    const int p = id >> 16;
    const int k = UpperCount();
    return k + 1 <= p && p <= k + 2 * CylinderCount();
}

SplineCurve* ZVGraphicHelixProtein::GetStyleSpline(std::int32_t id) const
{
    const int p = id >> 16;
    const int k = UpperCount();
    const int cylinders = CylinderCount();
    // A style list can be shorter than the curves call for, so an index outside it gives null.
    const auto at = [](const std::vector<std::unique_ptr<SplineCurve>>& list, int i) -> SplineCurve* {
        return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].get() : nullptr;
    };
    // Both curves of a cylinder share one style. With 4 cylinders and k = 2, numbers 3 to 10 are
    // cylinder curves, 5 and 6 both give index 1, and the lower parts start at 11.
    if (IsCylinder(id))
        return at(m_cylinderStyles, (p - k - 1) / 2);
    // An id without a curve number has p = 0 and would pass the first test, so the second one
    // keeps it out.
    if (p <= k && id > 0xFFFF)
        return at(m_upperStyles, p - 1);
    if (p >= k + 2 * cylinders + 1)
        return at(m_lowerStyles, p - (k + 2 * cylinders + 1));
    return nullptr;
}

std::unique_ptr<SplineCurve> ZVGraphicHelixProtein::CreateDefaultStyleSpline() const
{
    UndoDisabler quiet(DocumentOf(this));
    auto curve = std::make_unique<SplineCurve>(GetPage());
    StyleCurve(*curve);
    curve->SetColor(GetColor());
    curve->SetParent(const_cast<ZVGraphicHelixProtein*>(this));
    return curve;
}

void ZVGraphicHelixProtein::CreateStyleSplines() const
{
    const std::size_t k = static_cast<std::size_t>(UpperCount());
    const std::size_t cylinders = static_cast<std::size_t>(CylinderCount());
    // The lists only grow here. When the helix gets shorter the surplus styles stay, and the parts
    // find them again when it gets longer. The counts come from m_curves, so callers validate
    // first.
    while (m_lowerStyles.size() < k)
        m_lowerStyles.push_back(CreateDefaultStyleSpline());
    while (m_upperStyles.size() < k)
        m_upperStyles.push_back(CreateDefaultStyleSpline());
    while (m_cylinderStyles.size() < cylinders)
        m_cylinderStyles.push_back(CreateDefaultStyleSpline());
}

void ZVGraphicHelixProtein::CalcSplines()
{
    const double D = m_params[0].value;
    const double L = m_params[1].value;
    const double W = m_params[2].value;
    const double d = m_params[3].value;
    const double E = m_params[4].value;
    const double p = D + W;
    std::vector<ShapeDescr> cylinder, tail, raised, plain;
    ProcessAlgorithm(kCylinder, m_params, cylinder, m_controls, nullptr);
    m_controls.clear();
    ProcessAlgorithm(kTail, m_params, tail, m_controls, nullptr);
    m_controls.clear();
    ProcessAlgorithm(kLink, m_params, raised, m_controls, nullptr);
    std::vector<ZVPParam> flat = m_params;
    // With E at zero the same script gives the plain link. The version with E is the raised one.
    flat[4].Set(0);
    // Clearing before each further run leaves just the handles of this last one for
    // TransformControls.
    m_controls.clear();
    ProcessAlgorithm(kLink, flat, plain, m_controls, nullptr);

    const Point a = GetMajorAxisEnd();
    const Point c = m_centre;
    // The full axis length is divided by the pitch, one cylinder plus one gap. A half axis of 1000
    // with D = 300 and W = 180 passes 2000 / 480, about 4.17.
    const int n = RepeatCount(2 * std::hypot(a.x - c.x, a.y - c.y) / p);
    // The matrix starts with y mirrored and is turned to the axis. The translation is assigned
    // after the rotation so that it is not turned as well.
    BioMatrix m{1, 0, 0, -1, 0, 0};
    RotateMatrix(m, std::atan2(a.y - c.y, a.x - c.x));
    m.e = c.x - m_major.x + m_minor.x;
    m.f = c.y - m_major.y + m_minor.y;
    ClearSplines();

    // Half a gap to the left puts the link's origin midway between two cylinders, so after i steps
    // it sits between cylinders i - 1 and i.
    Offset(plain, -W / 2, 0);
    FlipAll(plain, false, true);
    Offset(plain, 0, L);
    Offset(raised, -W / 2, 0);
    FlipAll(raised, false, true);
    // The raised link does not move along with the loop below, so it goes straight to slot 3, the
    // one place where it is used.
    Offset(raised, 3 * p, L + E);
    const auto add = [this, &m](const std::vector<ShapeDescr>& outlines) {
        for (const ShapeDescr& outline : outlines)
            AddShape(outline, m);
    };
    // The loop runs through n so that plain has moved exactly n + 1 pitches, whether or not a link
    // was added. The offset after the loop takes back that same distance, so the two must change
    // together.
    for (int i = 0; i <= n; ++i) {
        if (i % 2 == 1 && i < n)
            add(i == 3 && n == 7 ? raised : plain);
        Offset(plain, p, 0);
    }
    Offset(plain, -(n + 1) * p, -L);
    FlipAll(plain, false, true);
    FlipAll(tail, false, true);
    Offset(tail, (n - 1) * p - W / 2, L);
    // An odd count leaves the last cylinder without an upper link, and the tail fills that slot.
    // This keeps the upper and lower parts equal in number: for n = 3, a link and a tail above, a
    // tail and a link below.
    if (n % 2 == 1)
        add(tail);
    for (int j = 0; j < n; ++j) {
        // Offset changes the outlines in place, so each cylinder starts from a fresh copy at its
        // full distance j * p.
        std::vector<ShapeDescr> copy = cylinder;
        Offset(copy, j * p, 0);
        add(copy);
    }
    Offset(plain, 0, -L - p / 2 - d);
    FlipAll(tail, true, true);
    if (!tail.empty()) {
        const qk::RectTemplate<double> frame = tail.front().Frame();
        // After the flip the tail is brought back to the origin by its frame, so the next offset
        // is an absolute position.
        Offset(tail, -frame.left, -frame.top);
    }
    Offset(tail, (D - d) / 2, -L - 2 * E - p / 2 - d);
    add(tail);
    for (int i = 0; i < n; ++i) {
        // The lower links take the even slots, where the upper row has none. Slot 0 is left out
        // because no cylinder stands before the first.
        if (i % 2 == 0 && i > 0)
            add(plain);
        Offset(plain, p, 0);
    }
    TransformControls(m);
}

void ZVGraphicHelixProtein::DrawShapes(const CwPortScript& target) const
{
    Validate();
    // The curves must be valid before this call, as the number of styles is taken from them.
    CreateStyleSplines();
    UndoDisabler quiet(DocumentOf(this));
    for (std::size_t k = 0; k < m_curves.size(); ++k) {
        SplineCurve& curve = *m_curves[k];
        curve.SetDrawSettings(GetOwnDrawSettings());
        if (const SplineCurve* style = GetStyleSpline(CurveId(k))) {
            curve.SetColor(style->GetColor());
            curve.SetShaded(style->IsShaded());
            curve.SetFilled(style->IsFilled());
            curve.SetBold(style->IsBold());
            curve.SetFadePercent(static_cast<int>(style->GetFadePercent()));
            curve.SetFillType(style->GetFillType());
            curve.SetDashed(style->IsDashed());
        }
        curve.SetClosed(m_style.closed);
        target.Draw(curve);
    }
}

template <class Apply>
bool ZVGraphicHelixProtein::StyleParts(Apply apply)
{
    Validate();
    CreateStyleSplines();
    const std::set<int>& selected = GetSelectedSet().Numbers();
    // Part ids have their low 16 bits clear. The set is sorted, so its first number tells whether
    // parts are selected or the whole object is.
    if (!selected.empty() && (*selected.begin() & 0xFFFF) == 0) {
        for (int id : selected)
            if (SplineCurve* style = GetStyleSpline(id))
                apply(*style);
        Invalidate();
        return true;
    }
    // Without selected parts every style curve changes, because DrawShapes takes the look from
    // them. Returning false tells the caller to set the shape's own value too.
    for (auto* list : {&m_upperStyles, &m_lowerStyles, &m_cylinderStyles})
        for (const auto& style : *list)
            apply(*style);
    return false;
}

void ZVGraphicHelixProtein::SetBold(bool on)
{
    if (!StyleParts([on](SplineCurve& style) { style.SetBold(on); }))
        BioShapeObject::SetBold(on);
}

void ZVGraphicHelixProtein::SetDashed(bool on)
{
    if (!StyleParts([on](SplineCurve& style) { style.SetDashed(on); }))
        BioShapeObject::SetDashed(on);
}

void ZVGraphicHelixProtein::SetFilled(bool on)
{
    if (!StyleParts([on](SplineCurve& style) { style.SetFilled(on); }))
        BioShapeObject::SetFilled(on);
}

void ZVGraphicHelixProtein::SetShaded(bool on)
{
    if (!StyleParts([on](SplineCurve& style) { style.SetShaded(on); }))
        BioShapeObject::SetShaded(on);
}

void ZVGraphicHelixProtein::SetFaded(bool on)
{
    const int percent = static_cast<int>(on ? m_style.fadePercent : 100);
    if (!StyleParts([percent](SplineCurve& style) { style.SetFadePercent(percent); }))
        BioShapeObject::SetFaded(on);
}

void ZVGraphicHelixProtein::SetColor(const ZVColor& color)
{
    // The shape's own colour stays as it is when just some parts were recoloured.
    if (StyleParts([&color](SplineCurve& style) { style.SetColor(color); }))
        NotePartsRecoloured();
    else
        ZVObject::SetColor(color);
}

std::set<ZVColor> ZVGraphicHelixProtein::GetSelectedColorSet() const
{
    Validate();
    if (m_curves.empty())
        return ZVObject::GetSelectedColorSet();
    CreateStyleSplines();
    // Without numbers in the selection, all parts count as selected.
    const bool all = !GetSelectedSet().HasNumbers();
    std::set<ZVColor> colors;
    for (std::size_t k = 0; k < m_curves.size(); ++k)
        if (all || IsSubObjectLassoed(CurveId(k)))
            if (const SplineCurve* style = GetStyleSpline(CurveId(k)))
                colors.insert(style->GetColor());
    return colors;
}

ZVObject::Rect ZVGraphicHelixProtein::GetSubselectionBounds() const
{
    const std::set<int>& selected = GetSelectedSet().Numbers();
    if (selected.empty())
        return GetBoundsWithoutTags();
    return CurveBounds([&selected](std::int32_t id) { return selected.count(id) != 0; });
}

void ZVGraphicHelixProtein::DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const
{
    if (!GetSelectedSet().HasNumbers())
        ZVObject::DrawLassoHighlight(highlighter);
    else
        highlighter.Frame(GetSubselectionBounds());
}

const SubIndex& ZVGraphicHelixProtein::GetSubObjectsInPolygon(const CwPoly& polygon) const
{
    SubIndex& set = const_cast<ZVGraphicHelixProtein*>(this)->GetSelectedSet();
    set.Clear();
    Validate();
    // A polygon round the whole shape selects the object's own id instead of a list of its curves.
    if (polygon.IsInside(m_bounds)) {
        set.Insert(GetID());
        return set;
    }
    for (std::size_t k = 0; k < m_curves.size(); ++k)
        if (polygon.IsInside(m_curves[k]->GetBoundsWithoutTags()))
            set.Insert(CurveId(k));
    return set;
}

void ZVGraphicHelixProtein::Transform(const qk::MatrixTemplate2D<double>& m)
{
    BioShapeObject::Transform(m);
    RecordUndo<UndoMoveBioShapeBase>(*this, *this);
    const double along = std::sqrt(m.a * m.a + m.c * m.c);
    const double across = std::sqrt(m.b * m.b + m.d * m.d);
    // Parameter 1, the cylinder length L, runs across the axis and the others follow it. Scaling x
    // by 2 and y by 3 turns D = 300 into 600 and L = 500 into 1500. A pure rotation gives two
    // factors of 1 and changes no size.
    for (std::size_t i = 0; i < m_params.size(); ++i)
        m_params[i].Set(m_params[i].value * (i == 1 ? across : along));
    Invalidate();
}

void ZVGraphicHelixProtein::ControlPointChanged(int hit, const Point& newPoint, const Point& oldPoint)
{
    const int handle = hit & 0xFFFF;
    BioPartsShape::ControlPointChanged(handle, newPoint, oldPoint);
    // Parameter handles are numbered from 3, so handle 3 belongs to m_controls[0].
    if (handle >= 3 && static_cast<std::size_t>(handle - 3) < m_controls.size() &&
        m_controls[static_cast<std::size_t>(handle - 3)].param == 1 && m_params.size() > 3)
        m_params[3].max = m_params[0].value;
}

void ZVGraphicHelixProtein::DrawTrackingInfo(TrackingHandlerBase& tracker) const
{
    Validate();
    DrawCountLabel(tracker, CylinderCount(), m_centre);
}

void ZVGraphicHelixProtein::WriteChildren(ZVXBioShape& node, const ZvSelection& selection, std::int32_t& nextID) const
{
    // The order upper, lower, cylinder must match the lists in StyleCurvesToRead, which assigns
    // its groups by position.
    for (const auto* list : {&m_upperStyles, &m_lowerStyles, &m_cylinderStyles})
        for (const auto& style : *list)
            node.AddChild(style->WriteZVX(selection, nextID));
}

std::vector<ZVObject*> ZVGraphicHelixProtein::StyleCurvesToRead(const std::vector<std::size_t>& groups)
{
    std::vector<ZVObject*> curves;
    UndoDisabler quiet(DocumentOf(this));
    std::vector<std::unique_ptr<SplineCurve>>* lists[] = {&m_upperStyles, &m_lowerStyles, &m_cylinderStyles};
    for (std::size_t g = 0; g < 3; ++g) {
        lists[g]->clear();
        // A group that is absent leaves its list empty, and CreateStyleSplines fills it with
        // defaults later. The returned pointers belong to the lists and end with them.
        const std::size_t wanted = g < groups.size() ? groups[g] : 0;
        for (std::size_t i = 0; i < wanted; ++i) {
            lists[g]->push_back(CreateDefaultStyleSpline());
            curves.push_back(lists[g]->back().get());
        }
    }
    Invalidate();
    return curves;
}
