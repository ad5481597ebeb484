// What every biological shape shares: placing outlines into curves fitted to the frame, the
// handles and their drags, bounds, hits, drawing, flipping, deletion, styles and the exchange
// node.

#include "BioShapes.h"

#include "CwPoly.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "PostScriptSink.h"
#include "ZVObjectUndo.h"
#include "ZVXBioShape.h"
#include "ZVXDrawingSettings.h"
#include "ZvDocumentIOService.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

constexpr double kBioShapePi = std::numbers::pi;

// Measures in the page plane only; z is ignored.
double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Converts a length to 16.16 fixed point at 20 units to the point, so 20 becomes 65536 and 30
// becomes 98304. The cast drops the fraction, and the result fits 32 bits only while the length
// stays below 655360 either way.
std::int32_t Exchange(double value) { return static_cast<std::int32_t>(value * 65536.0 / 20.0); }

ZVXPoint3D ExchangePoint(const Point& p) { return ZVXPoint3D{Exchange(p.x), Exchange(p.y), Exchange(p.z)}; }

// Moves all four edges outwards by d. A negative d shrinks the rectangle, which
// TransformShapesToSplines uses to take the line width off again.
void Grow(Rect& r, double d)
{
    r.top -= d;
    r.left -= d;
    r.bottom += d;
    r.right += d;
}

}  // namespace

// ---- free helpers ----

void CwPortScript::Draw(const ZVObject& curve) const
{
    if (port) {
        // DrawGraphicQD takes the pointer by non-const reference, and the member is const in this
        // method, so a local copy is passed. A port takes precedence over a sink, and with neither
        // nothing is drawn.
        CwPortBase* p = port;
        curve.DrawGraphicQD(p);
    } else if (sink) {
        curve.DrawGraphicPS(sink);
    }
}

// The y terms are subtracted, so y changes its sign between script and page: with the matrix {20,
// 0, 0, 20, 0, 0} the point (1, 2) becomes (20, -40). z passes through unchanged.
BioPoint MapScriptPoint(const BioMatrix& m, const BioPoint& p)
{
    return BioPoint(m.a * p.x - m.c * p.y + m.e, m.b * p.x - m.d * p.y + m.f, p.z);
}

// Adds a rotation after everything the matrix already does. The translation turns as well, so the
// pivot is the origin and a shape has to be centred there first.
void RotateMatrix(BioMatrix& m, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const auto turn = [c, s](double& x, double& y) {
        // The new x waits in nx because the next line still needs the old one.
        const double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
    };
    turn(m.a, m.b);
    turn(m.c, m.d);
    turn(m.e, m.f);
}

// Turns a computed count into a whole number from 1 to 10000: 3.9 gives 3 and 0.2 gives 1. The
// negated comparison also catches NaN, and the limit is applied before the cast so that a huge
// value cannot overflow the int.
int RepeatCount(double count)
{
    constexpr double kMost = 10000;
    if (!(count >= 1))
        return 1;
    return static_cast<int>(std::min(count, kMost));
}

// Turns a handle's direction, given relative to the major axis, into one of eight page directions,
// counted from 0 for right in steps of 45 degrees towards smaller y.
int ControlMoveDirection(const BioPoint& axisEnd, const BioPoint& centre, int direction)
{
    const double theta = std::atan2(axisEnd.y - centre.y, axisEnd.x - centre.x);
    // The angle is negated because y is reversed, and the added eighth of pi centres each octant
    // on its direction. An axis towards larger y has theta = pi/2, so t is 13 pi/8 and the octant
    // 6; with a handle direction of 2 the result is 8 % 8 = 0.
    const double t = theta > 0 ? 2 * kBioShapePi - theta + kBioShapePi / 8 : -theta + kBioShapePi / 8;
    const int octant = static_cast<int>(t / (kBioShapePi / 4));
    // A tiny positive theta yields octant 8, which the remainder folds to 0. The second remainder
    // does the same for a negative direction.
    return ((octant + direction) % 8 + 8) % 8;
}

// Projects a drag onto the direction in which the handle moves and returns the change for its
// parameter. Movement across that direction cancels out: in direction 1 a drag by (10, -6) gives
// dx = 10 and dy = 6, so the change is 8, while a drag by (5, 5) gives 0.
double ParamChange(const BioPoint& axisEnd, const BioPoint& centre, int direction, const BioPoint& newPoint,
                   const BioPoint& oldPoint)
{
    const double dx = newPoint.x - oldPoint.x;
    const double dy = oldPoint.y - newPoint.y;
    switch (ControlMoveDirection(axisEnd, centre, direction)) {
    case 0:
        return dx;
    case 1:
        return (dx + dy) / 2;
    case 2:
        return dy;
    case 3:
        return (dy - dx) / 2;
    case 4:
        return -dx;
    case 5:
        return (-dx - dy) / 2;
    case 6:
        return -dy;
    default:
        return (dx - dy) / 2;
    }
}

// ---- undo steps ----

UndoMoveBioShapeBase::UndoMoveBioShapeBase(BioShapeObject& shape)
    : UndoCommand(DocumentOf(&shape), kUndoLabelMoveBioShape)
    , m_shape(&shape)
    , m_values(shape.ParamValues())
{
}

// Records the current values as a new step before the old ones are put back, so that the step
// recorded here can reverse this one. In the other order it would save the values just restored.
void UndoMoveBioShapeBase::Perform()
{
    m_shape->UndoByObject(std::make_unique<UndoMoveBioShapeBase>(*m_shape));
    m_shape->SetParamValues(m_values);
}

UndoDeleteBioShape::UndoDeleteBioShape(BioShapeObject& shape)
    : UndoCommand(DocumentOf(&shape), kUndoLabelDeleteBioShape)
    , m_shape(&shape)
{
}

// While the step exists unperformed it owns the deleted shape, and discarding the step destroys
// the shape with it.
UndoDeleteBioShape::~UndoDeleteBioShape() { delete m_shape; }

void UndoDeleteBioShape::Perform()
{
    BioShapeObject* shape = m_shape;
    // Ownership goes back to the page, so the pointer is cleared before anything else; otherwise
    // the destructor of this step would delete the revived shape.
    m_shape = nullptr;
    shape->SetDeleted(false);
    shape->UndoByObject(std::make_unique<UndoCreateObject>(shape));
    if (Page* page = shape->GetPage())
        page->InsertObject(static_cast<ZVGraphic*>(shape));
    shape->ChemistryChanged();
}

UndoBioShapeStyle::UndoBioShapeStyle(BioShapeObject& shape)
    : UndoCommand(DocumentOf(&shape), kUndoLabelBioShapeStyle)
    , m_shape(&shape)
    , m_style(shape.Style())
{
}

// Works like the parameter step above. It restores through SetStyleDirect because the single
// setters would each record a further undo step.
void UndoBioShapeStyle::Perform()
{
    m_shape->UndoByObject(std::make_unique<UndoBioShapeStyle>(*m_shape));
    m_shape->SetStyleDirect(m_style);
}

// ---- the shape ----

BioShapeObject::BioShapeObject(Page* page, ZVXBioShapeType kind)
    : ZVBioShapeBase(page)
    , m_kind(kind)
{
}

BioShapeObject::~BioShapeObject()
{
    // The curves were never page objects: they go without undo.
    UndoDisabler quiet(GetPage() ? GetPage()->GetDocument() : nullptr);
    // Emptied here and not left to member destruction, which runs after this body, when the guard
    // that disables undo is already gone.
    m_curves.clear();
}

std::vector<double> BioShapeObject::ParamValues() const
{
    std::vector<double> values;
    for (const ZVPParam& p : m_params)
        values.push_back(p.value);
    return values;
}

// Values are matched by position, and surplus ones on either side are ignored. Invalidating makes
// the next Validate rebuild the outline from them.
void BioShapeObject::SetParamValues(const std::vector<double>& values)
{
    for (std::size_t i = 0; i < values.size() && i < m_params.size(); ++i)
        m_params[i].Set(values[i]);
    Invalidate();
}

// Falls back to 1 when there is no scale or the scale is zero, so callers get a usable size in
// both cases.
double BioShapeObject::PixelSize() const
{
    const DocScale* scale = GetScale();
    return scale && scale->scale != 0 ? scale->scale : 1.0;
}

double BioShapeObject::BondLength() const { return GetDrawSetting(kZVXProp_BondLength).AsDouble(); }

bool BioShapeObject::ValidSetting(ZVXDatumID id) const
{
    return id == kZVXProp_BoldWidth || id == kZVXProp_LineWidth || id == ZVXDatumID(2057) ||
        id == kZVXProp_BondLength || ZVObject::ValidSetting(id);
}

// ---- styles ----

void BioShapeObject::RecordStyle() { RecordUndo<UndoBioShapeStyle>(*this, *this); }

// Replaces the whole style without recording undo; UndoBioShapeStyle has already recorded its own
// reverse step when it calls this.
void BioShapeObject::SetStyleDirect(const BioShapeStyle& style)
{
    m_style = style;
    Invalidate();
}

void BioShapeObject::SetBold(bool on)
{
    if (on == m_style.bold)
        return;
    RecordStyle();
    m_style.bold = on;
    Invalidate();
}

void BioShapeObject::SetDashed(bool on)
{
    if (on == m_style.dashed)
        return;
    RecordStyle();
    m_style.dashed = on;
    Invalidate();
}

void BioShapeObject::SetFilled(bool on)
{
    if (on == m_style.filled)
        return;
    RecordStyle();
    m_style.filled = on;
    Invalidate();
}

void BioShapeObject::SetShaded(bool on)
{
    if (on == m_style.shaded)
        return;
    RecordStyle();
    m_style.shaded = on;
    Invalidate();
}

void BioShapeObject::SetFaded(bool on)
{
    if (on == m_style.faded)
        return;
    RecordStyle();
    m_style.faded = on;
    Invalidate();
}

void BioShapeObject::SetFadePercent(double percent)
{
    if (percent == m_style.fadePercent)
        return;
    RecordStyle();
    m_style.fadePercent = percent;
    Invalidate();
}

void BioShapeObject::SetFillType(ZVXFillType type) { m_style.fillType = type; }

void BioShapeObject::SetClosed(bool closed)
{
    m_style.closed = closed;
    Invalidate();
}

// Copies the shape's style onto one curve. The stored fade percentage applies only while fading is
// on; otherwise 100 overrides it, and the stored value is kept for when fading is switched on
// again.
void BioShapeObject::StyleCurve(SplineCurve& curve) const
{
    curve.SetDrawSettings(GetOwnDrawSettings());
    curve.SetFadePercent(static_cast<int>(m_style.fadePercent));
    curve.SetShaded(m_style.shaded);
    curve.SetDashed(m_style.dashed);
    curve.SetFilled(m_style.filled);
    curve.SetBold(m_style.bold);
    curve.SetClosed(m_style.closed);
    if (!m_style.faded)
        curve.SetFadePercent(100);
    curve.SetFillType(m_style.fillType);
}

// ---- placing ----

void BioShapeObject::AddShape(const ShapeDescr& outline, const BioMatrix& m)
{
    // The curves are private parts of the shape, so creating them must not reach the document's
    // undo list.
    UndoDisabler quiet(GetPage() ? GetPage()->GetDocument() : nullptr);
    auto curve = std::make_unique<SplineCurve>(GetPage());
    curve->SetDrawSettings(GetOwnDrawSettings());
    std::vector<Point> points;
    if (!outline.points.empty()) {
        points.reserve(outline.points.size() + 2);
        // The first and the last point are entered twice, which gives each end anchor a handle on
        // both sides. An outline of anchor, two handles and anchor becomes six control points, two
        // complete groups of three. An empty outline still adds a curve, so curves and outlines
        // keep the same index.
        points.push_back(MapScriptPoint(m, outline.points.front()));
        for (const BioPoint& p : outline.points)
            points.push_back(MapScriptPoint(m, p));
        points.push_back(MapScriptPoint(m, outline.points.back()));
    }
    curve->SetControlPoints(std::move(points));
    m_curves.push_back(std::move(curve));
}

void BioShapeObject::ClearSplines()
{
    UndoDisabler quiet(GetPage() ? GetPage()->GetDocument() : nullptr);
    while (!m_curves.empty())
        m_curves.pop_back();
}

// Overwrites the positions in place. They must still be in script coordinates when this is called,
// and a second call would map them twice.
void BioShapeObject::TransformControls(const BioMatrix& m)
{
    for (ZVPControl& control : m_controls)
        control.position = MapScriptPoint(m, control.position);
}

// Builds the curves twice: once at a plain scale of 20 to measure them, then with a matrix that
// fits the measured box to the axes. Measuring real curves is needed because control points can
// lie outside the outline they shape.
void BioShapeObject::TransformShapesToSplines(const std::vector<ShapeDescr>& outlines)
{
    BioMatrix m{20, 0, 0, 20, 0, 0};
    ClearSplines();
    for (const ShapeDescr& outline : outlines)
        AddShape(outline, m);
    // Curve bounds are taken to include half the line width and one pixel. Removing both fits the
    // outline itself to the axes, whatever the line width.
    const double d = GetPropLineWid() / 2 + PixelSize();
    Rect b;
    bool first = true;
    for (const auto& curve : m_curves) {
        Rect r = curve->GetBoundsWithoutTags();
        Grow(r, -d);
        // The first curve supplies the starting box, so the default rectangle does not enter the
        // minimum and maximum.
        if (first) {
            b = r;
            first = false;
        } else {
            b = Rect(std::min(b.top, r.top), std::min(b.left, r.left), std::max(b.bottom, r.bottom),
                     std::max(b.right, r.right));
        }
    }
    const double w = b.right - b.left;
    const double h = b.bottom - b.top;
    const Point p = m_centre;
    const Point a = GetMajorAxisEnd();
    const Point n = GetMinorAxisEnd();
    // The axes are half lengths, hence the factor 2. A box 400 wide on a major axis of length 100
    // gives sx = 0.5, and m.a drops from 20 to 10. The division relies on outlines that extend in
    // both directions.
    const double sx = 2 * Distance(a, p) / w;
    const double sy = 2 * Distance(n, p) / h;
    m.a *= sx;
    m.c *= sx;
    m.b *= sy;
    m.d *= sy;
    // Brings the middle of the measured box to the origin. With b.left = 0 and w = 400 at sx =
    // 0.5, m.e becomes -100 and the box spans -100 to 100. Only then can RotateMatrix turn it
    // about its own centre, after which the shape's centre is added.
    m.e = (m.e - b.left - w / 2) * sx;
    m.f = (m.f - b.top - h / 2) * sy;
    RotateMatrix(m, std::atan2(a.y - p.y, a.x - p.x));
    m.e += p.x;
    m.f += p.y;
    ClearSplines();
    for (const ShapeDescr& outline : outlines)
        AddShape(outline, m);
    // The handles go through the same final matrix as the outlines, and only once, so that they
    // stay on the features they control.
    TransformControls(m);
}

// ---- bounds, hits ----

void BioShapeObject::Validate() const
{
    if (IsValid())
        return;
    // Look valid to the curves and settings asked while the outline is built.
    SetValidFlag(true);
    // The flag raised above keeps calls made during the build from entering this method again. The
    // cast is needed because the outline is a cache that const queries fill on demand.
    const_cast<BioShapeObject*>(this)->CalcSplines();
    Rect bounds;
    for (const auto& curve : m_curves)
        bounds = bounds | curve->GetBoundsWithoutTags();
    // Empty bounds are not widened, since that would give a shape without an outline an area.
    if (m_style.bold && !(bounds.IsNull(1e-10)))
        Grow(bounds, GetPropBoldWid());
    m_bounds = bounds;
    // The flag was raised only for the build, so the base class gets it back as it was on entry.
    SetValidFlag(false);
    ZVObject::Validate();
}

ZVObject::Rect BioShapeObject::GetBoundsWithoutTags() const
{
    Validate();
    return m_bounds;
}

// Returns 0 for no hit and 3 + i for handle i, which is why callers test for more than 2 and
// subtract 3 to get the index. The test is a square around each handle, and where squares overlap
// the first handle wins.
int BioShapeObject::GetSubObjectHit(const Point& point) const
{
    Validate();
    if (m_major.x == 0 && m_major.y == 0 && m_major.z == 0)
        return 0;
    const double tolerance = HandleTolerance();
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const Point& h = m_controls[i].position;
        if (std::abs(point.x - h.x) < tolerance && std::abs(point.y - h.y) < tolerance)
            return 3 + static_cast<int>(i);
    }
    return 0;
}

// Appends to the caller's list. Validating first matters because the handle positions are mapped
// to the page only when the outline is built.
void BioShapeObject::GetAdjustmentPoints(bool, bool, std::vector<Point>& points) const
{
    Validate();
    for (const ZVPControl& control : m_controls)
        points.push_back(control.position);
}

// Handles count as part of the shape even when they lie off the outline. The handle test also
// validates, so the curves searched afterwards are current.
bool BioShapeObject::Near(const Point& point) const
{
    if (GetSubObjectHit(point) > 2)
        return true;
    return std::any_of(m_curves.begin(), m_curves.end(), [&](const auto& curve) { return curve->Near(point); });
}

// Every curve has to lie inside; a shape without curves counts as inside.
bool BioShapeObject::IsInPolygon(const CwPoly& polygon) const
{
    Validate();
    return std::all_of(m_curves.begin(), m_curves.end(),
                       [&](const auto& curve) { return curve->IsInPolygon(polygon); });
}

bool BioShapeObject::IsHitByTool(ToolID tool, const Point&, bool, bool) const
{
    return tool == GetPaletteTool() || tool == biotool::kDelete || tool == biotool::kLasso;
}

// The shape's own palette tool can start a drag wherever the shape is hit, the lasso only on a
// handle. The delete tool counts as a hit but starts no drag.
bool BioShapeObject::WillTrack(const Point& point, int, bool, bool, bool, bool) const
{
    const ToolID tool = ToolID(ZvServices::Tools()->GetCurrentTool());
    if (!IsHitByTool(tool, point, false, false) || tool == biotool::kDelete)
        return false;
    return tool != biotool::kLasso || GetSubObjectHit(point) > 2;
}

void BioShapeObject::UpdateCursor(short& cursor, ToolID, const Point& point, bool, bool) const
{
    const int hit = GetSubObjectHit(point) & 0xFFFF;
    if (hit == 0 || hit < 3 || static_cast<std::size_t>(hit - 3) >= m_controls.size()) {
        cursor = 2;
        return;
    }
    // A handle moves both ways along its line, so opposite directions such as 0 and 4 share a
    // cursor.
    switch (
        ControlMoveDirection(GetMajorAxisEnd(), m_centre, m_controls[static_cast<std::size_t>(hit - 3)].direction)) {
    case 0:
    case 4:
        cursor = 323;
        break;
    case 1:
    case 5:
        cursor = 314;
        break;
    case 2:
    case 6:
        cursor = 322;
        break;
    case 3:
    case 7:
        cursor = 313;
        break;
    default:
        cursor = 317;
    }
}

// Adds one drag step to the parameter behind a handle. The change is relative to oldPoint, so each
// call must continue from where the previous one ended. Handles count from 3 and parameters from
// 1: hit 4 is m_controls[1], and if its param is 2 it changes m_params[1]. A param of 0 changes
// nothing.
void BioShapeObject::ControlPointChanged(int hit, const Point& newPoint, const Point& oldPoint)
{
    if (hit < 3 || static_cast<std::size_t>(hit - 3) >= m_controls.size())
        return;
    const ZVPControl& control = m_controls[static_cast<std::size_t>(hit - 3)];
    if (control.param < 1 || static_cast<std::size_t>(control.param) > m_params.size())
        return;
    ZVPParam& param = m_params[static_cast<std::size_t>(control.param - 1)];
    param.Set(param.value + ParamChange(GetMajorAxisEnd(), m_centre, control.direction, newPoint, oldPoint));
    Invalidate();
}

// ---- moves ----

void BioShapeObject::Flip(FlipType type, const Point& point, bool)
{
    // The bounds give the centre used below, so they have to be current first.
    Validate();
    const double cx = (m_bounds.left + m_bounds.right) / 2;
    const double cy = (m_bounds.top + m_bounds.bottom) / 2;
    BioMatrix move;
    // Moves the centre to its mirror image about the point: with cx = 30 and point.x = 50 the
    // shift is 40 and the centre lands on 70. Type 0 moves along x, any other type along y.
    if (static_cast<int>(type) == 0)
        move.e = 2 * point.x - 2 * cx;
    else
        move.f = 2 * point.y - 2 * cy;
    Transform(move);
    ZVObject::Flip(type, point, false);
    Invalidate();
}

// The base class transforms its own data first, then the centre and axes follow through
// TransformFrame. The 3D overload keeps the same order.
void BioShapeObject::Transform(const qk::MatrixTemplate2D<double>& m)
{
    ZVObject::Transform(m);
    TransformFrame(m);
}

void BioShapeObject::Transform(const qk::MatrixTemplate3D<double>& m)
{
    ZVObject::Transform(m);
    TransformFrame(m);
}

// ---- drawing ----

void BioShapeObject::DrawShapesQD(CwPortBase* port) const { DrawShapes(CwPortScript{port, nullptr}); }

void BioShapeObject::DrawShapesPS(PostScriptSink* sink) const { DrawShapes(CwPortScript{nullptr, sink}); }

void BioShapeObject::DrawGraphicQD(CwPortBase*& port) const
{
    if (!port || !WillDraw())
        return;
    // The two picture comments bracket the drawing and have to stay paired, so the early return
    // comes before the first one.
    port->InsertPictureComment(140, 0, nullptr);
    DrawShapesQD(port);
    port->InsertPictureComment(141, 0, nullptr);
}

void BioShapeObject::DrawGraphicPS(PostScriptSink* sink) const
{
    if (!sink || !WillDraw())
        return;
    // The curves drawn next are built by Validate, so a changed shape would otherwise be drawn
    // with its old outline.
    Validate();
    DrawShapesPS(sink);
}

// ---- page membership ----

void BioShapeObject::SetPaletteTool() const
{
    ZvServices::Tools()->SetLastTool(static_cast<std::int32_t>(GetPaletteTool()), static_cast<std::int16_t>(m_kind));
}

void BioShapeObject::AddToPage(Page& page) { page.InsertObject(static_cast<ZVGraphic*>(this)); }

// Takes the shape off the page's list without destroying it. The document's hot key pointer is
// cleared as well if it refers to this shape, so that it does not outlive the membership.
void BioShapeObject::RemoveFromPage()
{
    if (Page* page = GetPage()) {
        std::erase(page->Graphics(), static_cast<ZVGraphic*>(this));
        if (Document* document = page->GetDocument(); document && document->GetHotKeyObject() == this)
            document->SetHotKeyObject(nullptr);
    }
}

// With undo enabled the undo step takes ownership and the shape lives on, marked as deleted. With
// undo disabled the shape destroys itself at the end, so callers must not use it afterwards. The
// check on entry keeps a second call from recording a second owner.
void BioShapeObject::Delete()
{
    if (IsDeleted())
        return;
    const bool keep = !IsUndoDisabled();
    if (keep)
        UndoByObject(std::make_unique<UndoDeleteBioShape>(*this));
    // Reported while the shape still counts as present, before the deleted flag is set and the
    // outline is invalidated.
    ModifiedBounds();
    SetDeleted(true);
    Invalidate();
    if (Page* page = GetPage())
        page->RemoveObject(this);
    if (!keep)
        delete this;
}

// ---- exchange ----

void BioShapeObject::WriteKindAttributes(ZVXBioShape& node) const
{
    // Parameters are read by position, so the indices below must match the order in which each
    // kind defines its own. A missing one is written as 0.
    const auto param = [this](std::size_t i) { return i < m_params.size() ? m_params[i].value : 0.0; };
    switch (m_kind) {
    case kZVXBioShapeType_1SubstrateEnzyme:
        node.EnzymeReceptorSize.Set(Exchange(param(0)));
        break;
    case kZVXBioShapeType_Receptor:
        node.NeckWidth.Set(Exchange(param(1)));
        break;
    case kZVXBioShapeType_GProteinGamma:
        node.GproteinUpperHeight.Set(Exchange(param(0)));
        break;
    case kZVXBioShapeType_MembraneLine:
    case kZVXBioShapeType_MembraneEllipse:
    case kZVXBioShapeType_MembraneMicelle:
        node.MembraneElementSize.Set(Exchange(param(0)));
        break;
    case kZVXBioShapeType_MembraneArc: {
        node.MembraneElementSize.Set(Exchange(param(0)));
        const auto degrees = [](double radians) {
            double a = radians * 180 / kBioShapePi;
            while (a < 0)
                a += 360;
            return a;
        };
        // Angles are plain 16.16 degrees, without the division by 20 that lengths get. Adding 0.5
        // rounds correctly because degrees() has already made the value non-negative.
        const auto rounded = [](double v) { return static_cast<std::int32_t>(v * 65536 + 0.5); };
        // The sign turns the sense of rotation round, so start and end change places: parameter 4
        // is the start and parameter 3 the end. A parameter of -pi/2 becomes 270 degrees and is
        // written as -17694720.
        node.MembraneStartAngle.Set(-rounded(degrees(param(4))));
        node.MembraneEndAngle.Set(-rounded(degrees(param(3))));
        break;
    }
    case kZVXBioShapeType_DNA:
        node.DNAWaveHeight.Set(Exchange(param(0)));
        // The parameter holds half a wave, so it is doubled here, as is the cylinder height below.
        node.DNAWaveLength.Set(Exchange(2 * param(1)));
        node.DNAWaveWidth.Set(Exchange(param(2)));
        node.DNAWaveOffset.Set(Exchange(param(3)));
        break;
    case kZVXBioShapeType_HelixProtein:
        node.CylinderWidth.Set(Exchange(param(0)));
        node.CylinderHeight.Set(Exchange(2 * param(1)));
        node.CylinderDistance.Set(Exchange(param(2)));
        node.PipeWidth.Set(Exchange(param(3)));
        node.HelixProteinExtra.Set(Exchange(param(4)));
        break;
    default:
        break;
    }
}

std::unique_ptr<ZVXObject> BioShapeObject::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    // Brings m_bounds up to date before the bounding box is written.
    Validate();
    auto node = std::make_unique<ZVXBioShape>(GetID());
    if (GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(GetIndex()));
    node->position3D.Set(ExchangePoint(m_centre));
    node->MajorAxisEnd3D.Set(ExchangePoint(GetMajorAxisEnd()));
    node->MinorAxisEnd3D.Set(ExchangePoint(GetMinorAxisEnd()));
    node->boundingBox.Set(ZVXRectangle{Exchange(m_bounds.top), Exchange(m_bounds.left), Exchange(m_bounds.bottom),
                                       Exchange(m_bounds.right)});
    node->BioShapeType = m_kind;
    // Shading takes precedence over a solid fill when both are set, while dashed and bold are
    // combined as flags in the line type.
    node->fillType = m_style.shaded ? kZVXFillType_Shaded : m_style.filled ? kZVXFillType_Solid : kZVXFillType_None;
    node->lineType = ZVXLineType((m_style.dashed ? kZVXLineType_Dashed : 0) | (m_style.bold ? kZVXLineType_Bold : 0));
    // Written in tenths of a percent, so 50 becomes 500.
    node->FadePercent.Set(static_cast<std::int16_t>(m_style.fadePercent * 10));
    WriteKindAttributes(*node);
    WriteChildren(*node, selection, nextID);
    ZvServices::DocumentIO()->WriteZVObjectToZVX(*this, *node, selection, nextID);
    return node;
}

// ---- the kinds ----

std::unique_ptr<BioShapeObject> NewBioShape(Page* page, ZVXBioShapeType kind)
{
    // The caller owns the result and puts it on a page itself. Undefined yields null, so the
    // result needs a check. The four membrane kinds share one class and pass their kind on, as do
    // the kinds without a case of their own.
    switch (kind) {
    case kZVXBioShapeType_Undefined:
        return nullptr;
    case kZVXBioShapeType_Mitochondrion:
        return std::make_unique<ZVMitochondrion>(page);
    case kZVXBioShapeType_tRNA:
        return std::make_unique<ZVGraphictRNA>(page);
    case kZVXBioShapeType_DNA:
        return std::make_unique<ZVGraphicDNA>(page);
    case kZVXBioShapeType_HelixProtein:
        return std::make_unique<ZVGraphicHelixProtein>(page);
    case kZVXBioShapeType_MembraneLine:
    case kZVXBioShapeType_MembraneArc:
    case kZVXBioShapeType_MembraneEllipse:
    case kZVXBioShapeType_MembraneMicelle:
        return std::make_unique<ZVOrnamentedShape>(page, kind);
    default:
        return std::make_unique<ZVBioShape>(page, kind);
    }
}
